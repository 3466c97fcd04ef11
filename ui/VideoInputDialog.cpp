/*
 * Edits a copy of SourceOptions' video input block, port by port. LoadFrom and StoreTo copy the
 * eleven per-port arrays and the default slot through the kPortArrays member-pointer table, so the
 * caller decides whether edits reach the options. The controls show one port at a time: shownPort_
 * names it, SaveTab reads the controls into that port's entries, and LoadTab fills them from the
 * next port. Slot boxes live in slotUse_ and become vpUse only at OK, through SlotOfPort.
 */
#include "ui/VideoInputDialog.h"

#include <algorithm>

#include "dialogs/CommonControls.h"
#include "dialogs/Resources.h"
#include "model/BoardTables.h"
#include "res/SheetLayouts.h"
#include "ui/BoardLists.h"

namespace tessel {

using namespace res::video;
using dialogs::DropDownList;
using dialogs::Notification;
using dialogs::TabStrip;
using dialogs::UpDownControl;

namespace {

// The captions of slots 2 to 5 on products other than Qx530.
constexpr const char* kNtscCaptions[] = {"NTSCﾎﾟｰﾄ0", "NTSCﾎﾟｰﾄ1", "NTSCﾎﾟｰﾄ2", "NTSCﾎﾟｰﾄ3"};

// The up-down ranges: the delays are 16-bit positions, the shutter speed a 32-bit one.
constexpr int kHDelayMax = 1600;
constexpr int kVDelayMax = 1021;
constexpr int kShutterMin = 10;
constexpr int kShutterMax = 640000;

}  // namespace

// qx530_ is computed from productName_, which the header declares first and so is initialized
// first; the productName parameter has already been moved from by then.
VideoInputDialog::VideoInputDialog(dialogs::DialogHost& host, std::string productName,
                                   QWidget* parent)
    : Dialog(dialogs::DialogResource(res::kVideoDialog), host, parent),
      productName_(std::move(productName)),
      qx530_(IsQx530Product(productName_)) {
  for (int slot = 0; slot < kPortSlotCount; ++slot) {
    OnCommand(kSlotChecks[slot], [this, slot] { OnPortCheck(slot); });
  }
  OnCommand(kDelayCheck, [this] { OnDelayCheck(); });
  OnCommand(kTriggerCheck, [this] { OnTriggerCheck(); });
  OnNotify(kPortTabs, Notification::SelChange, [this] { OnTabChanged(); });
}

namespace {

// The eleven per-port arrays, in the record and in the dialog.
struct PortArray {
  // Member pointers let one loop copy between the record's C arrays and the dialog's std::arrays;
  // both hold kVideoPortCount entries, so std::copy stays inside either.
  std::int32_t (SourceOptions::*options)[kVideoPortCount];
  VideoInputDialog::PortValues VideoInputDialog::*dialog;
};
constexpr PortArray kPortArrays[] = {
    {&SourceOptions::vpCamType, &VideoInputDialog::vpCamType},
    {&SourceOptions::vpVfSize, &VideoInputDialog::vpVfSize},
    {&SourceOptions::vpItlMode, &VideoInputDialog::vpItlMode},
    {&SourceOptions::vpDelayEn, &VideoInputDialog::vpDelayEn},
    {&SourceOptions::vpHDelay, &VideoInputDialog::vpHDelay},
    {&SourceOptions::vpVDelay, &VideoInputDialog::vpVDelay},
    {&SourceOptions::vpTrigEn, &VideoInputDialog::vpTrigEn},
    {&SourceOptions::vpTrigMd, &VideoInputDialog::vpTrigMd},
    {&SourceOptions::vpTrigTh, &VideoInputDialog::vpTrigTh},
    {&SourceOptions::vpSSpeed, &VideoInputDialog::vpSSpeed},
    {&SourceOptions::vpUse, &VideoInputDialog::vpUse},
};

}  // namespace

void VideoInputDialog::LoadFrom(const SourceOptions& o) {
  for (const PortArray& array : kPortArrays) {
    std::copy(std::begin(o.*array.options), std::end(o.*array.options),
              (this->*array.dialog).begin());
  }
  vpDefPort = o.vpDefPort;
}

void VideoInputDialog::StoreTo(SourceOptions& o) const {
  for (const PortArray& array : kPortArrays) {
    std::copy((this->*array.dialog).begin(), (this->*array.dialog).end(),
              std::begin(o.*array.options));
  }
  o.vpDefPort = vpDefPort;
}

int VideoInputDialog::SlotOfPort(int port) const {
  if (port < 0 || port >= kVideoPortCount) return -1;
  // Under qx530_, ports 0 to 3 keep their number and port 4 has no slot; otherwise slot 1 is
  // skipped, so port 2 is slot 3 and port 4 is slot 5.
  if (qx530_) return port <= 3 ? port : -1;
  return port == 0 ? 0 : port + 1;
}

int VideoInputDialog::PortOfSlot(int slot) const {
  if (slot < 0 || slot >= kPortSlotCount) return -1;
  if (qx530_) return slot <= 3 ? slot : -1;
  if (slot == 1) return -1;
  return slot == 0 ? 0 : slot - 1;
}

void VideoInputDialog::ExchangeValues(dialogs::DataExchange& dx) {
  for (int slot = 0; slot < kPortSlotCount; ++slot) dx.Check(kSlotChecks[slot], slotUse_[slot]);
  dx.Radio(kSlotRadios[0], defaultSlot_);
  dx.Check(kDelayCheck, delayEnable_);
  dx.Check(kTriggerCheck, triggerEnable_);
  dx.Check(kDiThroughCheck, diThrough_);
}

bool VideoInputDialog::Initialize() {
  // The product's slots: each port has the slot of its own, the other slots are hidden.
  for (int slot = 0; slot < kPortSlotCount; ++slot) {
    const int port = PortOfSlot(slot);
    ShowItem(kSlotChecks[slot], port >= 0);
    ShowItem(kSlotRadios[slot], port >= 0);
    // Hidden slots start unticked, so UpdateDefaultRadios and the tick count in OnPortCheck ignore
    // them.
    slotUse_[slot] = port >= 0 ? vpUse[port] : 0;
  }
  if (qx530_) {
    vpUse[4] = 0;  // a Qx530 board has no port 4
  } else {
    for (int slot = 2; slot < kPortSlotCount; ++slot) {
      SetItemText(kSlotChecks[slot], kNtscCaptions[slot - 2]);
      SetItemText(kSlotRadios[slot], kNtscCaptions[slot - 2]);
    }
  }
  // This must follow the slot loop, because UpdateDefaultRadios counts slotUse_, which that loop
  // fills.
  defaultSlot_ = vpDefPort;
  UpdateDefaultRadios();

  auto& tabs = *Control<TabStrip>(kPortTabs);
  for (const VideoPort& port : VideoPortTable(productName_)) {
    // Ports with an empty label get no tab; OnTabChanged uses the tab index directly as the port
    // number.
    if (!port.label.empty()) tabs.InsertItem(tabs.ItemCount(), port.label);
  }
  tabs.SetCurSel(0);
  shownPort_ = 0;

  FillList(*Control<DropDownList>(kCameraList), CameraTypeTable(productName_));
  FillList(*Control<DropDownList>(kFrameSizeList), VideoFrameSizeTable(productName_));
  FillList(*Control<DropDownList>(kInterlaceList), InterlaceModeTable(productName_));
  FillList(*Control<DropDownList>(kTriggerModeList), TriggerModeTable());
  Control<UpDownControl>(kHDelaySpin)->SetRange(0, kHDelayMax);
  Control<UpDownControl>(kVDelaySpin)->SetRange(0, kVDelayMax);
  Control<UpDownControl>(kShutterSpin)->SetRange(kShutterMin, kShutterMax);
  // LoadTab runs after FillList and SetRange so that port 0's codes and positions can be set; it
  // also sets the flags that the Show below puts into the check boxes.
  LoadTab(0);

  UpdateData(dialogs::Exchange::Show);
  return true;
}

void VideoInputDialog::UpdateDefaultRadios() {
  const auto ticked = std::count(slotUse_.begin(), slotUse_.end(), 1);
  for (int slot = 0; slot < kPortSlotCount; ++slot) {
    // Example: with slots 0 and 2 ticked, those two radios are enabled; with one ticked slot,
    // which is then the default, no radio is enabled.
    EnableItem(kSlotRadios[slot], ticked >= 2 && slotUse_[slot] == 1);
  }
}

void VideoInputDialog::EnableDelayFields(bool enable) {
  for (const int id : {kHDelayEdit, kHDelaySpin, kVDelayEdit, kVDelaySpin}) EnableItem(id, enable);
}

void VideoInputDialog::EnableTriggerFields(bool enable) {
  for (const int id : {kShutterEdit, kShutterSpin, kTriggerModeList, kDiThroughCheck}) {
    EnableItem(id, enable);
  }
}

void VideoInputDialog::EnablePortControls(int used) {
  const bool on = used == 1;
  for (const int id : {kCameraList, kFrameSizeList, kInterlaceList, kDelayCheck, kTriggerCheck}) {
    EnableItem(id, on);
  }
  EnableDelayFields(on && delayEnable_ == 1);
  EnableTriggerFields(on && triggerEnable_ == 1);
}

void VideoInputDialog::SaveTab(int port) {
  TakeCode(*Control<DropDownList>(kCameraList), CameraTypeTable(productName_), vpCamType[port]);
  TakeCode(*Control<DropDownList>(kFrameSizeList), VideoFrameSizeTable(productName_),
           vpVfSize[port]);
  TakeCode(*Control<DropDownList>(kInterlaceList), InterlaceModeTable(productName_),
           vpItlMode[port]);
  TakeCode(*Control<DropDownList>(kTriggerModeList), TriggerModeTable(), vpTrigMd[port]);
  // These flags are current only after an UpdateData(Collect); each caller collects before calling
  // SaveTab.
  vpDelayEn[port] = delayEnable_;
  vpTrigEn[port] = triggerEnable_;
  vpTrigTh[port] = diThrough_;
  const std::pair<int, PortValues*> numbers[] = {
      {kHDelayEdit, &vpHDelay}, {kVDelayEdit, &vpVDelay}, {kShutterEdit, &vpSSpeed}};
  for (const auto& [edit, values] : numbers) {
    // An edit with no number in it (the test's "abc") leaves the port's previous value; no range
    // is checked, so a typed 900000 is stored.
    if (const auto typed = ItemInt(edit)) (*values)[port] = *typed;
  }
}

void VideoInputDialog::LoadTab(int port) {
  SelectCode(*Control<DropDownList>(kCameraList), CameraTypeTable(productName_), vpCamType[port]);
  SelectCode(*Control<DropDownList>(kFrameSizeList), VideoFrameSizeTable(productName_),
             vpVfSize[port]);
  SelectCode(*Control<DropDownList>(kInterlaceList), InterlaceModeTable(productName_),
             vpItlMode[port]);
  Control<UpDownControl>(kHDelaySpin)->SetPos(vpHDelay[port]);
  Control<UpDownControl>(kVDelaySpin)->SetPos(vpVDelay[port]);
  delayEnable_ = vpDelayEn[port];
  // This runs before triggerEnable_ is read, so an NTSC port always shows the box unticked and the
  // next SaveTab stores 0 for it; ports never shown keep their value.
  if (IsNtscPort(port)) vpTrigEn[port] = 0;
  Control<UpDownControl>(kShutterSpin)->SetPos(vpSSpeed[port]);
  triggerEnable_ = vpTrigEn[port];
  SelectCode(*Control<DropDownList>(kTriggerModeList), TriggerModeTable(), vpTrigMd[port]);
  diThrough_ = vpTrigTh[port];
  const int slot = SlotOfPort(port);
  // A port without a slot is treated as unused, and its controls are disabled.
  EnablePortControls(slot >= 0 ? slotUse_[slot] : 0);
  if (IsNtscPort(port)) EnableItem(kTriggerCheck, false);
}

void VideoInputDialog::OnPortCheck(int slot) {
  UpdateData(dialogs::Exchange::Collect);
  const auto ticked = std::count(slotUse_.begin(), slotUse_.end(), 1);
  // Example: slots 0 and 2 ticked and slot 0 cleared leaves one, so the default becomes slot 2
  // whatever it was.
  if (ticked == 1) {
    defaultSlot_ =
        static_cast<int>(std::find(slotUse_.begin(), slotUse_.end(), 1) - slotUse_.begin());
    UpdateData(dialogs::Exchange::Show);
    UpdateDefaultRadios();
  } else if (ticked == 0) {
    UpdateDefaultRadios();
  } else {
    UpdateDefaultRadios();
    // Example: with slots 0, 2 and 3 ticked and default 2, clearing slot 2 moves the default to
    // the lowest ticked slot, 0, while clearing slot 0 instead would keep 2.
    if (slotUse_[slot] == 0 && defaultSlot_ == slot) {
      defaultSlot_ =
          static_cast<int>(std::find(slotUse_.begin(), slotUse_.end(), 1) - slotUse_.begin());
    }
    UpdateData(dialogs::Exchange::Show);
  }
  // Hidden slots give -1, which never equals shownPort_, so only the shown port's controls follow
  // its box.
  if (PortOfSlot(slot) == shownPort_) {
    EnablePortControls(slotUse_[slot]);
    if (IsNtscPort(shownPort_)) EnableItem(kTriggerCheck, false);
  }
}

void VideoInputDialog::OnDelayCheck() {
  UpdateData(dialogs::Exchange::Collect);
  EnableDelayFields(delayEnable_ == 1);
}

void VideoInputDialog::OnTriggerCheck() {
  UpdateData(dialogs::Exchange::Collect);
  EnableTriggerFields(triggerEnable_ == 1);
}

void VideoInputDialog::OnTabChanged() {
  // The tab strip has already moved on; the port being left is the one still shown.
  UpdateData(dialogs::Exchange::Collect);
  // Collecting first makes the flags saved for the port being left its own, and SaveTab runs
  // before CurSel is read because shownPort_ still names that port.
  SaveTab(shownPort_);
  shownPort_ = Control<TabStrip>(kPortTabs)->CurSel();
  LoadTab(shownPort_);
  UpdateData(dialogs::Exchange::Show);
}

void VideoInputDialog::OnOK() {
  UpdateData(dialogs::Exchange::Collect);
  SaveTab(shownPort_);
  for (int port = 0; port < kVideoPortCount; ++port) {
    const int slot = SlotOfPort(port);
    // vpUse is rebuilt from the slots only here, so slot clicks before Cancel never touch it;
    // ports without a slot, such as port 4 under qx530_, get 0.
    vpUse[port] = slot >= 0 ? slotUse_[slot] : 0;
  }
  vpDefPort = defaultSlot_;
  EndDialog(dialogs::IDOK);
}

}  // namespace tessel
