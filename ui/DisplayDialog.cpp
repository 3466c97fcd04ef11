/*
 * Edits the seven display values held in DisplayDialog's fields. LoadFrom and StoreTo copy them
 * between SourceOptions and the fields. Initialize pushes them into four up-down controls and
 * three code lists, and OnOK reads them back. OnOK checks the two planes before it reads the
 * palette and the numbers. A refused OK therefore leaves those four numbers and the palette
 * untouched.
 */
#include "ui/DisplayDialog.h"

#include "dialogs/CommonControls.h"
#include "dialogs/Resources.h"
#include "model/BoardTables.h"
#include "res/SheetLayouts.h"
#include "ui/BoardLists.h"

namespace tessel {

using namespace res::disp;
using dialogs::DropDownList;
using dialogs::UpDownControl;

namespace {

// Ties one number to its up-down control, its edit, its field and the range the arrows keep.
// Initialize and OnOK walk the same table.
struct NumberField {
  int spin;
  int edit;
  std::int32_t DisplayDialog::*value;
  int lower;
  int upper;
};
// The display limits are one below the board's sizes.
constexpr NumberField kNumbers[] = {
    {kSizeXSpin, kSizeXEdit, &DisplayDialog::dispSizeX, 1, 2046},
    {kSizeYSpin, kSizeYEdit, &DisplayDialog::dispSizeY, 1, 1023},
    {kStartXSpin, kStartXEdit, &DisplayDialog::dispStartX, 0, 2046},
    {kStartYSpin, kStartYEdit, &DisplayDialog::dispStartY, 0, 1023},
};

BoardTable PlaneTable() { return DisplayPlaneTable(PlaneList::Display); }
BoardTable OverlayTable() { return DisplayPlaneTable(PlaneList::Overlay); }

}  // namespace

DisplayDialog::DisplayDialog(dialogs::DialogHost& host, QWidget* parent)
    : Dialog(dialogs::DialogResource(res::kDisplayDialog), host, parent) {}

void DisplayDialog::LoadFrom(const SourceOptions& o) {
  dispSizeX = o.dispSizeX;
  dispSizeY = o.dispSizeY;
  dispStartX = o.dispStartX;
  dispStartY = o.dispStartY;
  dispPlane = o.dispPlane;
  dispOvlPlane = o.dispOvlPlane;
  dispPalette = o.dispPalette;
}

void DisplayDialog::StoreTo(SourceOptions& o) const {
  o.dispSizeX = dispSizeX;
  o.dispSizeY = dispSizeY;
  o.dispStartX = dispStartX;
  o.dispStartY = dispStartY;
  o.dispPlane = dispPlane;
  o.dispOvlPlane = dispOvlPlane;
  o.dispPalette = dispPalette;
}

bool DisplayDialog::Initialize() {
  for (const NumberField& field : kNumbers) {
    auto* spin = Control<UpDownControl>(field.spin);
    // The range is set before the position, so a stored 9999 opens as 2046.
    spin->SetRange(field.lower, field.upper);
    spin->SetPos(this->*field.value);
  }
  const std::pair<int, BoardTable> lists[] = {{kPlaneList, PlaneTable()},
                                              {kOverlayPlaneList, OverlayTable()},
                                              {kPaletteList, PaletteTable()}};
  // Same order as lists, so index i pairs each list with its field.
  std::int32_t* values[] = {&dispPlane, &dispOvlPlane, &dispPalette};
  for (int i = 0; i < 3; ++i) {
    auto* list = Control<DropDownList>(lists[i].first);
    FillList(*list, lists[i].second);
    SelectCode(*list, lists[i].second, *values[i]);
  }
  return true;
}

void DisplayDialog::OnOK() {
  TakeCode(*Control<DropDownList>(kPlaneList), PlaneTable(), dispPlane);
  TakeCode(*Control<DropDownList>(kOverlayPlaneList), OverlayTable(), dispOvlPlane);
  // Overlay code 0 means no overlay and is never refused; otherwise overlay 1 over display 1 is
  // refused and 5 over 6 is accepted.
  if (dispOvlPlane != 0 && dispOvlPlane >= dispPlane) {
    Host().MessageBox(this,
                      "オーバレイ表示プレーン番号は、映像表示プレーン番号よりも小さい番号を"
                      "指定してください。",
                      MessageKind::Error);
    // Returning without EndDialog keeps the dialog open, with the palette and the numbers not yet
    // read.
    return;
  }
  TakeCode(*Control<DropDownList>(kPaletteList), PaletteTable(), dispPalette);
  for (const NumberField& field : kNumbers) {
    // An edit with no leading number keeps its field, and a number outside the arrows' range is
    // stored as typed.
    if (const auto typed = ItemInt(field.edit)) this->*field.value = *typed;
  }
  EndDialog(dialogs::IDOK);
}

}  // namespace tessel
