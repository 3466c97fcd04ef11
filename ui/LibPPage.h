// The sheet's page "ライブラリ" (layout 106): the remote-command interface and the on-board
// system libraries. Every click goes to the record at once, through the main dialog's
// list editors.
#pragma once

#include "platform/dialogs/PropertySheet.h"
#include "ui/SheetOwner.h"

namespace tessel {

class CLibPPage final : public dialogs::PropertyPage {
 public:
  CLibPPage(SheetOwner& owner, dialogs::DialogHost& host);

  // The page's own choices: read from the record when the page is created, changed only
  // by clicks on its controls since.
  int boardSystem = 0;  // 0: radio 1003 "デバイスID なし", 1: radio 1004 "デバイスID あり"
  int useNetLib = 0;  // check box 1024
  int useUsbLib = 0;  // check box 1025, only for Qx530

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(dialogs::DataExchange& exchange) override;

 private:
  SheetOwner& owner_;
};

}  // namespace tessel
