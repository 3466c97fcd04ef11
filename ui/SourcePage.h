// The sheet's page "ソースファイル" (layout 134): whether main.c is written and which
// templates it holds, and the buttons that open the display, video input and allocation
// dialogs. The page works on workingOptions, its own copy of the record's template block;
// a generation run copies it into the record.
#pragma once

#include "dialogs/PropertySheet.h"
#include "model/ProjectSettings.h"
#include "ui/SheetOwner.h"

namespace tessel {

class SourcePage final : public dialogs::PropertyPage {
 public:
  SourcePage(SheetOwner& owner, dialogs::DialogHost& host);

  // The working copy of the template block. The main dialog fills it from the record
  // before the sheet is created; the check boxes write into it on every click.
  SourceOptions workingOptions{};

  // Enables the template controls as the five flags of workingOptions say; never changes
  // a check state.
  void UpdateTemplateControls();

 protected:
  bool Initialize() override;
  void ExchangeValues(dialogs::DataExchange& exchange) override;

 private:
  void OnTemplateCheck(int check, int button);
  // Opens a settings dialog on its group of workingOptions; only OK gives the group back.
  template <class SettingsDialog, class... Args>
  void EditGroup(Args&&... args);

  SheetOwner& owner_;
};

}  // namespace tessel
