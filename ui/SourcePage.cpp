/*
 * Wires the page's check boxes and buttons to workingOptions. A check-box click collects all five
 * flags into workingOptions before any enabling is recomputed. A button opens a settings dialog on
 * a copy of its group, and the copy comes back only on OK. Initialize shows the flags first,
 * because UpdateTemplateControls reads workingOptions and not the controls.
 */
#include "ui/SourcePage.h"

#include "dialogs/Resources.h"
#include "res/SheetLayouts.h"
#include "ui/DisplayDialog.h"
#include "ui/ScreenAllocationDialog.h"
#include "ui/VideoInputDialog.h"

namespace tessel {

using namespace res::srcpage;
using dialogs::Exchange;

SourcePage::SourcePage(SheetOwner& owner, dialogs::DialogHost& host)
    : PropertyPage(dialogs::DialogResource(res::kSourcePage), host), owner_(owner) {
  for (const int check : {kEnableCheck, kInitCheck}) {
    OnCommand(check, [this] {
      // Without this collect, UpdateTemplateControls would enable controls from the state before
      // this click.
      UpdateData(Exchange::Collect);
      UpdateTemplateControls();
    });
  }
  OnCommand(kDisplayCheck, [this] { OnTemplateCheck(kDisplayCheck, kDisplayButton); });
  OnCommand(kVideoCheck, [this] { OnTemplateCheck(kVideoCheck, kVideoButton); });
  OnCommand(kAllocCheck, [this] { OnTemplateCheck(kAllocCheck, kAllocButton); });
  OnCommand(kDisplayButton, [this] { EditGroup<DisplayDialog>(Host(), this); });
  // The video dialog also gets the record's productName, which decides its slots, tabs and lists.
  OnCommand(kVideoButton,
            [this] { EditGroup<VideoInputDialog>(Host(), owner_.Record().productName, this); });
  OnCommand(kAllocButton, [this] { EditGroup<ScreenAllocationDialog>(Host(), this); });
}

bool SourcePage::Initialize() {
  UpdateData(Exchange::Show);
  UpdateTemplateControls();
  return true;
}

void SourcePage::ExchangeValues(dialogs::DataExchange& dx) {
  dx.Check(kEnableCheck, workingOptions.srcEnable);
  dx.Check(kInitCheck, workingOptions.srcInit);
  dx.Check(kDisplayCheck, workingOptions.srcDisp);
  dx.Check(kVideoCheck, workingOptions.srcVideo);
  dx.Check(kAllocCheck, workingOptions.srcAlloc);
}

void SourcePage::UpdateTemplateControls() {
  const SourceOptions& o = workingOptions;
  const bool enabled = o.srcEnable != 0;
  // Example: srcEnable 1 with srcInit 0 disables all three template boxes and all three buttons,
  // while their check states are kept.
  const bool templates = enabled && o.srcInit != 0;
  EnableItem(kInitCheck, enabled);
  for (const int check : {kDisplayCheck, kVideoCheck, kAllocCheck}) EnableItem(check, templates);
  EnableItem(kDisplayButton, templates && o.srcDisp != 0);
  EnableItem(kVideoButton, templates && o.srcVideo != 0);
  EnableItem(kAllocButton, templates && o.srcAlloc != 0);
}

void SourcePage::OnTemplateCheck(int check, int button) {
  UpdateData(Exchange::Collect);
  EnableItem(button, IsChecked(check) == 1);
}

template <class SettingsDialog, class... Args>
void SourcePage::EditGroup(Args&&... args) {
  SettingsDialog dialog(std::forward<Args>(args)...);
  dialog.LoadFrom(workingOptions);
  // Cancel leaves workingOptions as it was.
  if (dialog.DoModal() == dialogs::IDOK) dialog.StoreTo(workingOptions);
}

}  // namespace tessel
