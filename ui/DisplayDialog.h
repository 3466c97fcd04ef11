// "映像表示設定" (dialog 137): the display size and start position with up-down arrows,
// and the display plane, overlay plane and overlay palette lists. Works on its own copy of
// the seven display values.
#pragma once

#include <cstdint>

#include "dialogs/Dialog.h"
#include "model/ProjectSettings.h"

namespace tessel {

class DisplayDialog final : public dialogs::Dialog {
 public:
  explicit DisplayDialog(dialogs::DialogHost& host, QWidget* parent = nullptr);

  std::int32_t dispSizeX = 0;
  std::int32_t dispSizeY = 0;
  std::int32_t dispStartX = 0;
  std::int32_t dispStartY = 0;
  std::int32_t dispPlane = 0;
  std::int32_t dispOvlPlane = 0;
  std::int32_t dispPalette = 0;

  // The display group of `options` into the dialog, and back.
  void LoadFrom(const SourceOptions& options);
  void StoreTo(SourceOptions& options) const;

 protected:
  bool Initialize() override;
  // Refuses an overlay plane that is not below the display plane, with a message;
  // otherwise takes the lists and the four numbers and ends with OK.
  void OnOK() override;
};

}  // namespace tessel
