// "画面確保" (dialog 138): the number of screens with up-down arrows, the screen size and
// the screen attribute. Works on its own copy of the three allocation values.
#pragma once

#include <cstdint>

#include "dialogs/Dialog.h"
#include "model/ProjectSettings.h"

namespace tessel {

class ScreenAllocationDialog final : public dialogs::Dialog {
 public:
  explicit ScreenAllocationDialog(dialogs::DialogHost& host, QWidget* parent = nullptr);

  std::int32_t allocNum = 0;
  std::int32_t allocSize = 0;
  std::int32_t allocAttr = 0;

  // The allocation group of `options` into the dialog, and back.
  void LoadFrom(const SourceOptions& options);
  void StoreTo(SourceOptions& options) const;

 protected:
  bool Initialize() override;
  // Takes the number and the two lists, unchecked, and ends with OK.
  void OnOK() override;
};

}  // namespace tessel
