// The sheet's page "ライブラリ" (layout 106): the remote-command interface and the on-board
// system libraries. Every click goes to the record at once, through the main dialog's
// list editors.
#pragma once

#include "dialogs/PropertySheet.h"
#include "ui/SheetOwner.h"

namespace tessel {

class LibraryPage final : public dialogs::PropertyPage {
 public:
  LibraryPage(SheetOwner& owner, dialogs::DialogHost& host);

  // The page's own choices: read from the record when the page is created, changed only
  // by clicks on its controls since.
  int boardSystem = 0;  // 0: res::kNoDeviceIdRadio, 1: res::kDeviceIdRadio
  int useNetLib = 0;    // res::kNetLibCheck
  int useUsbLib = 0;    // res::kUsbLibCheck, only for Qx530

 protected:
  bool Initialize() override;
  void ExchangeValues(dialogs::DataExchange& exchange) override;

 private:
  SheetOwner& owner_;
};

}  // namespace tessel
