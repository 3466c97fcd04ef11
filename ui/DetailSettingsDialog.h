// Dialog 140, "詳細設定": edits the seven lists of the settings record that go into the
// generated projects. Two tab strips (VC/SH, コンパイラ/リンカ) and the item list choose
// one list, which the list view shows one entry to a row; the buttons add, edit and
// delete entries, and files dropped on the dialog are added to include and library lists.
//
// The caller sets the seven strings from the record, runs the dialog, and after OK copies
// them back. Every change rewrites the affected string at once, so OK has nothing left to
// collect; after Cancel the caller ignores the strings.
//
// Plain lists are entries joined by ';'. The section list is entries joined by '|', each
// the section names followed by the start address in parentheses: "P,C,D,B(08800000)".
#pragma once

#include <array>
#include <string>
#include <vector>

#include "dialogs/Dialog.h"

namespace tessel {

namespace dialogs {
class ListView;
}

class DetailSettingsDialog final : public dialogs::Dialog {
 public:
  explicit DetailSettingsDialog(dialogs::DialogHost& host, QWidget* parent = nullptr);

  // Copies of the record's lists.
  std::string vcInclude;
  std::string vcDefine;
  std::string vcLibrary;
  std::string shInclude;
  std::string shDefine;
  std::string shLibrary;
  std::string shSection;

  // The folder last chosen in the include-folder browser, where the next browse starts.
  std::string browsePath;
  // The item last shown for each tab pair: VC/コンパイラ, VC/リンカ, SH/コンパイラ, SH/リンカ.
  std::array<int, 4> lastItemIndex{};
  // The list view's client width in pixels, measured when the dialog opens.
  int listWidth = 0;

  // Fills the item list with the items of the current tab pair and selects the one last
  // shown for that pair.
  void RefillItemCombo();
  // Shows the list chosen by the tabs and the item, with its columns, and remembers the
  // item for the tab pair.
  void ShowSelectedList();
  // Fills the list view from a plain list string, one row per entry: "a;;b" gives a, an
  // empty row and b; a ';' at the end gives no row of its own. An empty string adds
  // nothing (and removes nothing).
  void LoadListView(const std::string& list);
  // Fills the list view from a section string: per entry the address and the section
  // names. An entry without "(" and a ")" after it is not shown, nor is text after ")".
  void LoadSectionView(const std::string& sections);
  // Rebuilds `list` from the first column of the rows.
  void StoreListView(std::string& list);
  // Rebuilds shSection from the rows.
  void StoreSectionView();
  // Lets the user choose an include folder: whether one was chosen (it is then in
  // browsePath); false when the browser was cancelled or the choice has no path that fits
  // the list.
  bool BrowseIncludeFolder();

  // The buttons and the drop.
  void AddEntry();
  void EditEntry();
  void DeleteEntry();
  // Adds the first dropped path to an include or library list; other lists ignore drops.
  void DropEntry(const std::vector<std::string>& paths);

 protected:
  bool Initialize() override;
  void OnDropFiles(const std::vector<std::string>& paths) override { DropEntry(paths); }

 private:
  enum class ListKind { Include, Define, Library, Section };
  struct ChosenList {
    std::string* text;
    ListKind kind;
    bool onboard;  // one of the SH lists
  };
  // The list that the tab pair and the item choose now.
  ChosenList Current();
  int TabPair() const;
  dialogs::ListView& View() const;
  // Rebuilds the string of `list` from the rows.
  void Store(const ChosenList& list);
};

}  // namespace tessel
