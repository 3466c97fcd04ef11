// "映像入力設定" (dialog 136): which video ports main.c sets up, the default port, and per
// port the camera, frame size, interlace mode, capture delay and trigger. Works on its own
// copy of the video input group; what it shows depends on the product.
//
// The dialog has six port slots, each a check box and a radio button. On Qx530 slots 0 to
// 3 are ports 0 to 3; on other products slot 0 is port 0, slot 1 is unused and slots 2 to
// 5 are the NTSC ports 1 to 4. vpDefPort holds the default port's slot.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dialogs/Dialog.h"
#include "model/ProjectSettings.h"

namespace tessel {

inline constexpr int kPortSlotCount = 6;

class VideoInputDialog final : public dialogs::Dialog {
 public:
  using PortValues = std::array<std::int32_t, kVideoPortCount>;

  VideoInputDialog(dialogs::DialogHost& host, std::string productName, QWidget* parent = nullptr);

  // The working values: eleven per-port arrays and the default port's slot.
  PortValues vpCamType{};
  PortValues vpVfSize{};
  PortValues vpItlMode{};
  PortValues vpDelayEn{};
  PortValues vpHDelay{};
  PortValues vpVDelay{};
  PortValues vpTrigEn{};
  PortValues vpTrigMd{};
  PortValues vpTrigTh{};
  PortValues vpSSpeed{};
  PortValues vpUse{};
  std::int32_t vpDefPort = 0;

  // The video input group of `options` into the dialog, and back.
  void LoadFrom(const SourceOptions& options);
  void StoreTo(SourceOptions& options) const;

  // The slot of `port`, and the port of `slot` (-1 when the product has none there).
  int SlotOfPort(int port) const;
  int PortOfSlot(int slot) const;

  // The controls of the port whose tab is shown, into port `port`'s working values.
  void SaveTab(int port);
  // Port `port`'s working values into the controls.
  void LoadTab(int port);
  // Enables the per-port controls as the shown port is used (`used` 1) or not.
  void EnablePortControls(int used);
  // Enables the radio buttons of the ticked slots, or none when fewer than two are.
  void UpdateDefaultRadios();
  // The check box of `slot` was clicked.
  void OnPortCheck(int slot);

 protected:
  bool Initialize() override;
  // The slot check boxes and the default radio button, and the delay, trigger and
  // DI-through check boxes of the shown port.
  void ExchangeValues(dialogs::DataExchange& exchange) override;
  void OnOK() override;

 private:
  void OnTabChanged();
  void OnDelayCheck();
  void OnTriggerCheck();
  void EnableDelayFields(bool enable);
  void EnableTriggerFields(bool enable);
  // The trigger check box of an NTSC port is always off.
  bool IsNtscPort(int port) const { return !qx530_ && port >= 1; }

  std::string productName_;
  bool qx530_;
  // The state of the open dialog.
  std::array<int, kPortSlotCount> slotUse_{};
  int defaultSlot_ = 0;
  int delayEnable_ = 0;
  int triggerEnable_ = 0;
  int diThrough_ = 0;
  int shownPort_ = 0;
};

}  // namespace tessel
