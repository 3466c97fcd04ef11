/*
 * Shows the library choices of the owner's record and passes every click straight to the owner.
 * The two radios go through SetBoardSystem, and the two check boxes go together through
 * SetOnboardLibraries. Initialize reads the record once; after that the three fields change only
 * when a handler collects the controls.
 */
#include "ui/LibraryPage.h"

#include "dialogs/Resources.h"
#include "res/SheetLayouts.h"

namespace tessel {

using namespace res::libpage;
using dialogs::Exchange;

LibraryPage::LibraryPage(SheetOwner& owner, dialogs::DialogHost& host)
    : PropertyPage(dialogs::DialogResource(res::kLibraryPage), host), owner_(owner) {
  for (const int radio : {kNoDeviceIdRadio, kDeviceIdRadio}) {
    OnCommand(radio, [this] {
      // Collecting first makes the fields hold the click before they are sent; clicking the radio
      // already chosen sends the same value again.
      UpdateData(Exchange::Collect);
      owner_.SetBoardSystem(boardSystem);
    });
  }
  for (const int check : {kNetLibCheck, kUsbLibCheck}) {
    OnCommand(check, [this] {
      UpdateData(Exchange::Collect);
      owner_.SetOnboardLibraries(useNetLib, useUsbLib);
    });
  }
}

bool LibraryPage::Initialize() {
  const ProjectSettings& record = owner_.Record();
  boardSystem = record.boardSystem;
  useNetLib = record.useNetLib;
  useUsbLib = record.useUsbLib;
  // Only a Qx530 board has the USB library; the record keeps its flag all the same.
  if (!IsQx530Product(record.productName)) {
    EnableItem(kUsbLibCheck, false);
    // The zero only sets what the box shows and what later clicks send; the record keeps its flag.
    useUsbLib = 0;
  }
  UpdateData(Exchange::Show);
  return true;
}

void LibraryPage::ExchangeValues(dialogs::DataExchange& dx) {
  dx.Radio(kNoDeviceIdRadio, boardSystem);
  dx.Check(kNetLibCheck, useNetLib);
  dx.Check(kUsbLibCheck, useUsbLib);
}

}  // namespace tessel
