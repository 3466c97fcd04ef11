/*
 * Ties drop-down lists to board tables: it fills them with the labels, selects an entry by code
 * and reads the selection back as a code.
 */
#include "ui/BoardLists.h"

namespace tessel {

void FillList(dialogs::DropDownList& list, BoardTable table) {
  list.ResetContent();
  for (const BoardValue& entry : table) list.AddString(entry.label);
}

void SelectCode(dialogs::DropDownList& list, BoardTable table, std::int32_t& value) {
  // SelectByCode can rewrite `value` as well as give the index.
  list.SetCurSel(SelectByCode(table, value));
}

void TakeCode(const dialogs::DropDownList& list, BoardTable table, std::int32_t& value) {
  CodeAtSelection(table, list.CurSel(), value);
}

}  // namespace tessel
