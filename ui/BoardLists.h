// Drop-down lists of board values: filled with a table's labels in table order, selected
// by a stored code and read back as a code (BoardTables.h).
#pragma once

#include <cstdint>

#include "dialogs/CommonControls.h"
#include "model/BoardTables.h"

namespace tessel {

// Replaces the entries of `list` by the labels of `table`, in table order.
void FillList(dialogs::DropDownList& list, BoardTable table);

// Selects the entry of `value` (SelectByCode: a code the table does not offer becomes
// the first entry's code).
void SelectCode(dialogs::DropDownList& list, BoardTable table, std::int32_t& value);

// Takes the code of the selected entry into `value`; with no selection it stays
// (CodeAtSelection).
void TakeCode(const dialogs::DropDownList& list, BoardTable table, std::int32_t& value);

}  // namespace tessel
