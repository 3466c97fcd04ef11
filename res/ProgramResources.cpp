// The resource table of the program: dialog layouts, texts and the program icon.
#include "res/ProgramResources.h"

#include <QIcon>
#include <array>
#include <vector>

#include "res/DetailLayouts.h"
#include "res/ResourceIds.h"
#include "res/SheetLayouts.h"

// Qt's resource initialiser must be called outside any namespace.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace tessel::dialogs {
namespace {

using namespace tessel::res;

// Dialog 102: the main window.
constexpr std::array kMainDialogControls = {
    ControlTemplate{kNoId, ControlKind::Label, "出力ディレクトリ名", {6, 8, 60, 8}},
    ControlTemplate{kOutputDirEdit, ControlKind::Edit, "", {66, 6, 126, 12}, kAutoHScroll},
    ControlTemplate{kBrowseButton, ControlKind::PushButton, "...", {192, 6, 12, 12}},
    ControlTemplate{kNoId, ControlKind::Label, "プロジェクト名", {6, 25, 42, 8}},
    ControlTemplate{kProjectNameEdit, ControlKind::Edit, "", {66, 24, 84, 12}, kAutoHScroll},
    ControlTemplate{kDetailButton, ControlKind::PushButton, "詳細", {168, 339, 36, 14}},
    ControlTemplate{IDOK, ControlKind::PushButton, "作成", {60, 339, 50, 14}, kDefault},
    ControlTemplate{IDCANCEL, ControlKind::PushButton, "終了", {111, 339, 50, 14}},
    ControlTemplate{kSheetFrame, ControlKind::Frame, "", {10, 136, 210, 186}, kBlackFrame},
    ControlTemplate{kNoId, ControlKind::GroupBox, "プロジェクト構成", {18, 44, 192, 86}},
    ControlTemplate{kProjectVcCheck,
                    ControlKind::CheckBox,
                    "Visual Studio 2005 プロジェクト作成",
                    {32, 59, 126, 10}},
    ControlTemplate{
        kProjectHewCheck, ControlKind::CheckBox, "HEW Ver9.0 プロジェクト作成", {32, 75, 107, 10}},
    ControlTemplate{kProjectCmakeCheck,
                    ControlKind::CheckBox,
                    "CMake プロジェクト作成 (MinGW-w64)",
                    {32, 91, 126, 10}},
    ControlTemplate{kNoId, ControlKind::Frame, "", {27, 108, 174, 1}, kEtchedLine},
    ControlTemplate{kCreateSlnCheck,
                    ControlKind::CheckBox,
                    "ソリューション/ワークスペース ディレクトリを作成する",
                    {32, 114, 171, 10}},
    ControlTemplate{kSaveOnExitCheck,
                    ControlKind::CheckBox,
                    "終了時にプロジェクトの設定を保存する",
                    {12, 325, 137, 10}},
};

// The main window, 233 by 359 dialog units; kMinimizeBox gives it a minimize entry in Dialog's
// window menu beside close.
constexpr DialogTemplate kMainDialogLayout{
    kMainDialog,        "Tessel2", 233, 359, 8, kCaption | kSystemMenu | kMinimizeBox | kAppWindow,
    kMainDialogControls};

// Dialog 100: the About box.
constexpr std::array kAboutDialogControls = {
    ControlTemplate{kNoId, ControlKind::Icon, "", {11, 14, 0, 0}, kNoStyle, kProgramIcon},
    ControlTemplate{kNoId, ControlKind::Label, "Tessel2", {40, 8, 120, 8}},
    ControlTemplate{kNoId, ControlKind::Label, "Version " TESSEL_VERSION, {40, 20, 120, 8}},
    ControlTemplate{
        kNoId, ControlKind::Label, "画像処理ボード用プロジェクト ジェネレータ", {40, 32, 170, 8}},
    ControlTemplate{IDOK, ControlKind::PushButton, "OK", {178, 7, 50, 14}, kDefault},
};

// The About box has no minimize box, so its window menu only offers close.
constexpr DialogTemplate kAboutDialogLayout{
    kAboutDialog,           "Tessel2 のバージョン情報", 235, 50, 8,
    kCaption | kSystemMenu, kAboutDialogControls};

// Only the title and the About menu text exist; any other id yields an empty string, which callers
// take as no such text.
std::string LoadProgramString(int id) {
  switch (id) {
    case kAppTitle:
      return "Tessel2";
    case kAboutMenuText:
      return "About Tessel2(&A)...";
    default:
      return {};
  }
}

// Registers the compiled icon resource before the ":/" paths are read; each size is added as its
// own file, letting QIcon pick the nearest one for a requested size.
QIcon LoadProgramIcon(int id) {
  if (id != kProgramIcon) return {};
  InitIconResources();
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 256}) {
    icon.addFile(QStringLiteral(":/tessel2/icons/tessel2-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

// Every layout of the program, gathered once.
std::vector<const DialogTemplate*> AllLayouts() {
  // The main window and About box come first, followed by the detail-dialog layouts and then the
  // sheet layouts.
  std::vector<const DialogTemplate*> layouts = {&kMainDialogLayout, &kAboutDialogLayout};
  for (auto group : {DetailDialogLayouts(), SheetDialogLayouts()}) {
    layouts.insert(layouts.end(), group.begin(), group.end());
  }
  return layouts;
}

}  // namespace
}  // namespace tessel::dialogs

namespace tessel::res {

// Both statics are built once, on the first call; the layout vector is static too, so whatever the
// table keeps of it stays valid for the rest of the program.
const dialogs::ResourceTable& ProgramResources() {
  static const std::vector<const dialogs::DialogTemplate*> layouts = dialogs::AllLayouts();
  static const dialogs::ResourceTable table{layouts, &dialogs::LoadProgramString,
                                            &dialogs::LoadProgramIcon};
  return table;
}

}  // namespace tessel::res
