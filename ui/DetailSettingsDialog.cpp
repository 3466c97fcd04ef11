/*
 * Edits the per-tool-chain compiler and linker lists. The VC/SH tab and the compiler/linker tab
 * choose one of four pairs, and the item drop-down chooses a list within the pair. Current maps
 * these to one string member and its kind. ShowSelectedList rebuilds the view's columns and rows
 * from that string, and each add, edit and delete writes the whole view back into it. Plain lists
 * are ';'-separated and the section list is '|'-separated. lastItemIndex remembers the chosen item
 * for each pair.
 */
#include "ui/DetailSettingsDialog.h"

#include <string_view>

#include "dialogs/CommonControls.h"
#include "dialogs/Resources.h"
#include "model/ListSyntax.h"
#include "platform/Codepage.h"
#include "res/ResourceIds.h"
#include "ui/EntryDialog.h"
#include "ui/SectionEntryDialog.h"

namespace tessel {

using dialogs::DropDownList;
using dialogs::ListView;
using dialogs::Notification;
using dialogs::TabStrip;

namespace {

constexpr const char* kIncludeItem = "インクルードファイルディレクトリ";
constexpr const char* kDefineItem = "マクロ定義";
constexpr const char* kLibraryItem = "ライブラリファイル";
constexpr const char* kSectionItem = "セクション";

constexpr const char* kHostLibraryFilter = "ﾗｲﾌﾞﾗﾘ ﾌｧｲﾙ (*.lib)|*.lib|全て (*.*)|*.*||";
constexpr const char* kOnboardLibraryFilter =
    "ﾗｲﾌﾞﾗﾘ ﾌｧｲﾙ (*.lib;*.rel)|*.lib;*.rel|全て (*.*)|*.*||";

// A path longer than this does not fit the program's path buffers (CP932 bytes).
constexpr std::size_t kMaxPathBytes = 255;

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// What a plain-list entry typed into the entry dialog becomes. The settings file keeps
// each list on one line, so a line break cannot be stored: one typed inside the text
// separates entries, as ';' does, and breaks at either end are dropped.
std::string PlainEntry(std::string_view typed) {
  while (!typed.empty() && IsLineBreak(typed.front())) typed.remove_prefix(1);
  while (!typed.empty() && IsLineBreak(typed.back())) typed.remove_suffix(1);
  std::string entry;
  // A lone '\r' or '\n' becomes ';' and "\r\n" counts once: "a\r\nb\nc" gives "a;b;c", and
  // "a\n\nb" gives "a;;b".
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (!IsLineBreak(typed[i])) {
      entry += typed[i];
    } else if (!(typed[i] == '\r' && i + 1 < typed.size() && typed[i + 1] == '\n')) {
      entry += ';';  // "\r\n" is one break
    }
  }
  return entry;
}

// A section entry's texts lose their line breaks: a break has no meaning in an address
// or in a list of section names.
std::string SectionPart(std::string_view typed) {
  std::string part;
  for (const char c : typed) {
    // Breaks are dropped, not replaced: "0x10\n00" becomes "0x1000".
    if (!IsLineBreak(c)) part += c;
  }
  return part;
}

}  // namespace

DetailSettingsDialog::DetailSettingsDialog(dialogs::DialogHost& host, QWidget* parent)
    : Dialog(dialogs::DialogResource(res::kDetailSettingsDialog), host, parent) {
  DragAcceptFiles(true);
  // Either tab first refills the item list for the new pair, restoring its remembered item, and
  // then shows the chosen list.
  const auto tabChanged = [this] {
    RefillItemCombo();
    ShowSelectedList();
  };
  OnNotify(res::kToolChainTab, Notification::SelChange, tabChanged);
  OnNotify(res::kToolTab, Notification::SelChange, tabChanged);
  OnNotify(res::kItemCombo, Notification::SelChange, [this] { ShowSelectedList(); });
  OnCommand(res::kAddEntryButton, [this] { AddEntry(); });
  OnCommand(res::kEditEntryButton, [this] { EditEntry(); });
  OnCommand(res::kDeleteEntryButton, [this] { DeleteEntry(); });
}

ListView& DetailSettingsDialog::View() const { return *Control<ListView>(res::kEntryList); }

bool DetailSettingsDialog::Initialize() {
  Dialog::Initialize();
  auto& toolChain = *Control<TabStrip>(res::kToolChainTab);
  toolChain.InsertItem(0, "VC");
  toolChain.InsertItem(1, "SH");
  toolChain.SetCurSel(0);
  auto& tool = *Control<TabStrip>(res::kToolTab);
  tool.InsertItem(0, "コンパイラ");
  tool.InsertItem(1, "リンカ");
  tool.SetCurSel(0);
  auto& items = *Control<DropDownList>(res::kItemCombo);
  items.AddString(kIncludeItem);
  items.AddString(kDefineItem);

  // Every pair starts at its first item.
  lastItemIndex = {0, 0, 0, 0};
  items.SetCurSel(0);

  ListView& view = View();
  view.SetExtendedStyle(ListView::kFullRowSelect | ListView::kGridLines);
  // The width is kept so that later column rebuilds size to it.
  listWidth = view.ClientWidth();
  // The rows of a list view live in its first column, so the column comes before the
  // include list is loaded into it. Only this first view is headed "Path".
  view.InsertColumn(0, "Path", listWidth);
  LoadListView(vcInclude);
  return true;
}

int DetailSettingsDialog::TabPair() const {
  const int toolChain = Control<TabStrip>(res::kToolChainTab)->CurSel();
  const int tool = Control<TabStrip>(res::kToolTab)->CurSel();
  // Example: SH with linker gives 2 + 1 = 3, and VC with compiler gives 0.
  return (toolChain == 1 ? 2 : 0) + (tool == 1 ? 1 : 0);
}

// Pair 1 (VC linker) has only the library list, so the item is ignored there. The SH pairs (2 and
// the default 3) are marked onboard.
DetailSettingsDialog::ChosenList DetailSettingsDialog::Current() {
  const int item = Control<DropDownList>(res::kItemCombo)->CurSel();
  switch (TabPair()) {
    case 0:
      return item == 1 ? ChosenList{&vcDefine, ListKind::Define, false}
                       : ChosenList{&vcInclude, ListKind::Include, false};
    case 1:
      return {&vcLibrary, ListKind::Library, false};
    case 2:
      return item == 1 ? ChosenList{&shDefine, ListKind::Define, true}
                       : ChosenList{&shInclude, ListKind::Include, true};
    default:
      return item == 1 ? ChosenList{&shSection, ListKind::Section, true}
                       : ChosenList{&shLibrary, ListKind::Library, true};
  }
}

void DetailSettingsDialog::RefillItemCombo() {
  auto& items = *Control<DropDownList>(res::kItemCombo);
  items.ResetContent();
  const int pair = TabPair();
  switch (pair) {
    case 0:
    case 2:
      items.AddString(kIncludeItem);
      items.AddString(kDefineItem);
      break;
    case 1:
      items.AddString(kLibraryItem);
      break;
    default:
      items.AddString(kLibraryItem);
      items.AddString(kSectionItem);
      break;
  }
  items.SetCurSel(lastItemIndex[pair]);
}

void DetailSettingsDialog::ShowSelectedList() {
  const ChosenList list = Current();
  ListView& view = View();
  while (view.ColumnCount() > 0) view.DeleteColumn(0);
  view.DeleteAllItems();
  switch (list.kind) {
    case ListKind::Include:
      view.InsertColumn(0, "Include Path", listWidth);
      break;
    case ListKind::Define:
      view.InsertColumn(0, "Define", listWidth);
      break;
    case ListKind::Library:
      view.InsertColumn(0, "Library Path", listWidth);
      break;
    case ListKind::Section:
      // Column 0 holds the address and column 1 the section names, each at half width.
      view.InsertColumn(0, "Address", listWidth / 2);
      view.InsertColumn(1, "Section", listWidth / 2);
      break;
  }
  if (list.kind == ListKind::Section) {
    LoadSectionView(*list.text);
  } else {
    LoadListView(*list.text);
  }
  // Recorded after showing, so that RefillItemCombo can come back to this item for the pair.
  lastItemIndex[TabPair()] = Control<DropDownList>(res::kItemCombo)->CurSel();
}

void DetailSettingsDialog::LoadListView(const std::string& list) {
  // An empty string leaves the view as it is, and callers have already emptied it.
  if (list.empty()) return;
  ListView& view = View();
  view.DeleteAllItems();
  for (const std::string_view entry : SplitList(list)) view.InsertItem(view.ItemCount(), entry);
}

void DetailSettingsDialog::LoadSectionView(const std::string& sections) {
  if (sections.empty()) return;
  ListView& view = View();
  view.DeleteAllItems();
  for (const SectionPlacement& placement : ParseSections(sections)) {
    // One row per placement, with the address in column 0 and the names in column 1.
    const int row = view.InsertItem(view.ItemCount(), placement.address);
    view.SetItemText(row, 1, placement.names);
  }
}

void DetailSettingsDialog::StoreListView(std::string& list) {
  const ListView& view = View();
  list.clear();
  for (int row = 0; row < view.ItemCount(); ++row) {
    // ';' goes only between rows, so an empty view gives an empty string.
    if (row > 0) list += ';';
    list += view.ItemText(row, 0);
  }
}

void DetailSettingsDialog::StoreSectionView() {
  const ListView& view = View();
  shSection.clear();
  for (int row = 0; row < view.ItemCount(); ++row) {
    if (row > 0) shSection += '|';
    // FormatSection gets the names before the address, and the rows are joined by '|'.
    shSection += FormatSection(view.ItemText(row, 1), view.ItemText(row, 0));
  }
}

// The section kind always writes shSection; the other kinds write through the chosen pointer.
void DetailSettingsDialog::Store(const ChosenList& list) {
  if (list.kind == ListKind::Section) {
    StoreSectionView();
  } else {
    StoreListView(*list.text);
  }
}

bool DetailSettingsDialog::BrowseIncludeFolder() {
  const auto chosen = Host().BrowseForFolder(
      this, "インクルードファイルディレクトリを選択してください。", browsePath);
  // A cancel or a path over 255 CP932 bytes adds nothing and keeps browsePath; an accepted folder
  // becomes the start of the next browse.
  if (!chosen || Cp932Length(*chosen) > kMaxPathBytes) return false;
  browsePath = *chosen;
  return true;
}

void DetailSettingsDialog::AddEntry() {
  const ChosenList list = Current();
  ListView& view = View();
  switch (list.kind) {
    case ListKind::Include:
      if (!BrowseIncludeFolder()) return;
      view.InsertItem(view.ItemCount(), browsePath);
      break;
    case ListKind::Define: {
      EntryDialog edit(Host(), this);
      // A new define starts from an empty text.
      edit.entryText.clear();
      edit.captionText = kDefineItem;
      if (edit.DoModal() != dialogs::IDOK) return;
      const std::string entry = PlainEntry(edit.entryText);
      // Text made only of line breaks ends empty, and nothing is added.
      if (entry.empty()) return;
      view.InsertItem(view.ItemCount(), entry);
      break;
    }
    case ListKind::Library: {
      const dialogs::FileOpenRequest request{
          list.onboard ? kOnboardLibraryFilter : kHostLibraryFilter, "lib", true};
      const auto file = Host().OpenFileName(this, request);
      if (!file) return;
      view.InsertItem(view.ItemCount(), *file);
      break;
    }
    case ListKind::Section: {
      SectionEntryDialog edit(Host(), this);
      edit.captionText = kSectionItem;
      if (edit.DoModal() != dialogs::IDOK) return;
      const std::string address = SectionPart(edit.addressText);
      const std::string names = SectionPart(edit.sectionText);
      // A row needs both an address and names.
      if (address.empty() || names.empty()) return;
      const int row = view.InsertItem(view.ItemCount(), address);
      view.SetItemText(row, 1, names);
      break;
    }
  }
  // This is reached only when a row was added; every early return leaves the string unchanged.
  Store(list);
}

void DetailSettingsDialog::EditEntry() {
  ListView& view = View();
  const int row = view.SelectedItem();
  // Without a selected row there is nothing to edit.
  if (row < 0) return;
  const ChosenList list = Current();
  if (list.kind == ListKind::Section) {
    SectionEntryDialog edit(Host(), this);
    edit.addressText = view.ItemText(row, 0);
    edit.sectionText = view.ItemText(row, 1);
    edit.captionText = kSectionItem;
    if (edit.DoModal() != dialogs::IDOK) return;
    // Unlike adding, an edit may leave the address or the names empty.
    view.SetItemText(row, 0, SectionPart(edit.addressText));
    view.SetItemText(row, 1, SectionPart(edit.sectionText));
    StoreSectionView();
    return;
  }
  EntryDialog edit(Host(), this);
  edit.entryText = view.ItemText(row, 0);
  edit.captionText = list.kind == ListKind::Include  ? kIncludeItem
                     : list.kind == ListKind::Define ? kDefineItem
                                                     : kLibraryItem;
  if (edit.DoModal() != dialogs::IDOK) return;
  const std::string entry = PlainEntry(edit.entryText);
  // The on-board define and library lists keep an entry that was emptied.
  if (entry.empty() && list.onboard && list.kind != ListKind::Include) return;
  view.SetItemText(row, 0, entry);
  // An emptied row stays and is stored between separators: rows "a", "" and "b" become "a;;b".
  StoreListView(*list.text);
}

void DetailSettingsDialog::DeleteEntry() {
  ListView& view = View();
  const int row = view.SelectedItem();
  if (row < 0) return;
  const std::string question = "\"" + view.ItemText(row, 0) + "\"を削除しますか？";
  // Only an explicit No keeps the row; any other answer deletes it.
  if (Host().MessageBox(this, question, MessageKind::QuestionYesNo) == MessageAnswer::No) return;
  view.DeleteItem(row);
  Store(Current());
}

void DetailSettingsDialog::DropEntry(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  const ChosenList list = Current();
  // Drops go only to include and library lists, and only the first dropped path is used.
  if (list.kind == ListKind::Define || list.kind == ListKind::Section) return;
  // A path cut to fit would name another file; such a drop adds nothing.
  const std::string& path = paths.front();
  if (Cp932Length(path) > kMaxPathBytes) return;
  ListView& view = View();
  view.InsertItem(view.ItemCount(), path);
  // The string is extended directly instead of being rebuilt from the view, with ';' added only
  // when the list is not empty: "a" plus "b" gives "a;b".
  if (!list.text->empty()) *list.text += ';';
  *list.text += path;
}

}  // namespace tessel
