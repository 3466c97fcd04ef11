/*
 * Connects the page's flag check boxes and dialog buttons to workingOptions. Each check-box click
 * first collects the flags into workingOptions, and enabling is then worked out from them. Each
 * button runs a settings dialog over a copy of its group and takes the copy back only on OK.
 * OnInitDialog must show the flags before enabling, as UpdateTemplateControls looks only at
 * workingOptions.
 */
#include "ui/SrcPPage.h"

#include "platform/dialogs/Resources.h"
#include "res/SheetLayouts.h"
#include "ui/AllocDlg.h"
#include "ui/DispDlg.h"
#include "ui/VideoDlg.h"

namespace tessel {

using namespace res::srcpage;
using dialogs::Exchange;

CSrcPPage::CSrcPPage(SheetOwner& owner, dialogs::DialogHost& host)
    : PropertyPage(dialogs::DialogResource(res::kSourcePage), host), owner_(owner) {
  for (const int check : {kEnableCheck, kInitCheck}) {
    OnCommand(check, [this] {
      // Collecting first matters, because UpdateTemplateControls would otherwise work from the
      // flags of the previous click.
      UpdateData(Exchange::Collect);
      UpdateTemplateControls();
    });
  }
  OnCommand(kDisplayCheck, [this] { OnTemplateCheck(kDisplayCheck, kDisplayButton); });
  OnCommand(kVideoCheck, [this] { OnTemplateCheck(kVideoCheck, kVideoButton); });
  OnCommand(kAllocCheck, [this] { OnTemplateCheck(kAllocCheck, kAllocButton); });
  OnCommand(kDisplayButton, [this] { EditGroup<CDispDlg>(Host(), this); });
  // productName from the record decides which slots, tabs and lists the video dialog offers.
  OnCommand(kVideoButton,
            [this] { EditGroup<CVideoDlg>(Host(), owner_.Record().productName, this); });
  OnCommand(kAllocButton, [this] { EditGroup<CAllocDlg>(Host(), this); });
}

bool CSrcPPage::OnInitDialog() {
  UpdateData(Exchange::Show);
  UpdateTemplateControls();
  return true;
}

void CSrcPPage::DoDataExchange(dialogs::DataExchange& dx) {
  dx.Check(kEnableCheck, workingOptions.srcEnable);
  dx.Check(kInitCheck, workingOptions.srcInit);
  dx.Check(kDisplayCheck, workingOptions.srcDisp);
  dx.Check(kVideoCheck, workingOptions.srcVideo);
  dx.Check(kAllocCheck, workingOptions.srcAlloc);
}

void CSrcPPage::UpdateTemplateControls() {
  const SourceOptions& o = workingOptions;
  const bool enabled = o.srcEnable != 0;
  // Example: srcEnable 1 and srcInit 0 give templates false, which disables the three template
  // boxes and buttons without unticking them.
  const bool templates = enabled && o.srcInit != 0;
  EnableItem(kInitCheck, enabled);
  for (const int check : {kDisplayCheck, kVideoCheck, kAllocCheck}) EnableItem(check, templates);
  EnableItem(kDisplayButton, templates && o.srcDisp != 0);
  EnableItem(kVideoButton, templates && o.srcVideo != 0);
  EnableItem(kAllocButton, templates && o.srcAlloc != 0);
}

void CSrcPPage::OnTemplateCheck(int check, int button) {
  UpdateData(Exchange::Collect);
  EnableItem(button, IsChecked(check) == 1);
}

template <class SettingsDialog, class... Args>
void CSrcPPage::EditGroup(Args&&... args) {
  SettingsDialog dialog(std::forward<Args>(args)...);
  dialog.LoadFrom(workingOptions);
  // On Cancel, workingOptions is left untouched.
  if (dialog.DoModal() == dialogs::IDOK) dialog.StoreTo(workingOptions);
}

}  // namespace tessel
