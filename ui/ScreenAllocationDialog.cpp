/*
 * Edits the three screen allocation values. LoadFrom and StoreTo copy them between SourceOptions
 * and the fields. Initialize puts the count into the up-down control and the size and attribute
 * codes into their lists. OnOK reads all three back without any check and ends with OK.
 */
#include "ui/ScreenAllocationDialog.h"

#include "dialogs/CommonControls.h"
#include "dialogs/Resources.h"
#include "model/BoardTables.h"
#include "res/SheetLayouts.h"
#include "ui/BoardLists.h"

namespace tessel {

using namespace res::alloc;
using dialogs::DropDownList;

ScreenAllocationDialog::ScreenAllocationDialog(dialogs::DialogHost& host, QWidget* parent)
    : Dialog(dialogs::DialogResource(res::kAllocationDialog), host, parent) {}

void ScreenAllocationDialog::LoadFrom(const SourceOptions& o) {
  allocNum = o.allocNum;
  allocSize = o.allocSize;
  allocAttr = o.allocAttr;
}

void ScreenAllocationDialog::StoreTo(SourceOptions& o) const {
  o.allocNum = allocNum;
  o.allocSize = allocSize;
  o.allocAttr = allocAttr;
}

bool ScreenAllocationDialog::Initialize() {
  auto* spin = Control<dialogs::UpDownControl>(kCountSpin);
  // The range stops only the arrows; a count typed in the edit, such as 0, is stored by OnOK.
  spin->SetRange(1, 256);
  spin->SetPos(allocNum);
  auto* sizes = Control<DropDownList>(kSizeList);
  FillList(*sizes, ImageSizeTable());
  // A size code found in no row opens on row 0, "256 x 256", and OK then stores that row's code.
  SelectCode(*sizes, ImageSizeTable(), allocSize);
  auto* attributes = Control<DropDownList>(kAttributeList);
  FillList(*attributes, ScreenAttributeTable());
  SelectCode(*attributes, ScreenAttributeTable(), allocAttr);
  return true;
}

void ScreenAllocationDialog::OnOK() {
  // A count edit with no leading number keeps allocNum.
  if (const auto typed = ItemInt(kCountEdit)) allocNum = *typed;
  TakeCode(*Control<DropDownList>(kSizeList), ImageSizeTable(), allocSize);
  TakeCode(*Control<DropDownList>(kAttributeList), ScreenAttributeTable(), allocAttr);
  EndDialog(dialogs::IDOK);
}

}  // namespace tessel
