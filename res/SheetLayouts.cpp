/*
 * Describes five windows as constant tables: the library and source-file pages, and the video
 * input, display and screen allocation dialogs. Each window is a std::array of ControlTemplate
 * entries, with id, kind, text, four layout numbers and optional style flags, wrapped in a
 * DialogTemplate that adds the window's id, caption, sizes, style and control list.
 * SheetDialogLayouts hands out pointers to the five in one span. The tables are built at compile
 * time and never change, so the span can be held for the life of the program. Control ids come
 * from the per-dialog namespaces of res/SheetLayouts.h, so the same number can name different
 * controls in different windows.
 */
#include "res/SheetLayouts.h"

#include <array>

namespace tessel::res {
namespace {

using namespace tessel::dialogs;

// One control per line, as the layouts read.
// clang-format off

// Page 106, "ライブラリ": the remote-command interface and the on-board libraries.
constexpr std::array kLibraryPageControls = {
    ControlTemplate{kNoId, ControlKind::GroupBox, "リモートコマンドAPI インタフェース",
                    {8, 8, 180, 44}},
    ControlTemplate{libpage::kNoDeviceIdRadio, ControlKind::RadioButton, "デバイスID なし",
                    {20, 22, 100, 10}, kGroup},
    ControlTemplate{libpage::kDeviceIdRadio, ControlKind::RadioButton, "デバイスID あり",
                    {20, 36, 100, 10}},
    ControlTemplate{kNoId, ControlKind::GroupBox, "オンボードシステムライブラリ", {8, 60, 180, 44}},
    ControlTemplate{libpage::kNetLibCheck, ControlKind::CheckBox, "netstk.lib", {20, 74, 100, 10}},
    ControlTemplate{libpage::kUsbLibCheck, ControlKind::CheckBox, "busio.lib", {20, 88, 100, 10}},
};
// kChild instead of kCaption | kSystemMenu gives the page no title bar of its own, so it is meant
// to be shown inside another window rather than on its own.
constexpr DialogTemplate kLibraryPageLayout{kLibraryPage, "ライブラリ", 196, 150, 8, kChild,
                                            kLibraryPageControls};

// Page 134, "ソースファイル": whether main.c is written, and its templates with the buttons
// that open their settings.
constexpr std::array kSourcePageControls = {
    ControlTemplate{srcpage::kEnableCheck, ControlKind::CheckBox, "ソースファイル（main.c）作成",
                    {8, 8, 150, 10}},
    ControlTemplate{kNoId, ControlKind::GroupBox, "テンプレート", {8, 24, 180, 90}},
    ControlTemplate{srcpage::kInitCheck, ControlKind::CheckBox, "画像処理システム初期化",
                    {20, 38, 150, 10}},
    ControlTemplate{srcpage::kDisplayCheck, ControlKind::CheckBox, "映像表示", {32, 56, 70, 10}},
    ControlTemplate{srcpage::kDisplayButton, ControlKind::PushButton, "設定...", {120, 54, 50, 14}},
    ControlTemplate{srcpage::kVideoCheck, ControlKind::CheckBox, "映像入力", {32, 74, 70, 10}},
    ControlTemplate{srcpage::kVideoButton, ControlKind::PushButton, "設定...", {120, 72, 50, 14}},
    ControlTemplate{srcpage::kAllocCheck, ControlKind::CheckBox, "画面確保", {32, 92, 70, 10}},
    ControlTemplate{srcpage::kAllocButton, ControlKind::PushButton, "設定...", {120, 90, 50, 14}},
};
// Same size and child style as the library page, so either page can take the same place in the
// window that holds them.
constexpr DialogTemplate kSourcePageLayout{kSourcePage, "ソースファイル", 196, 150, 8, kChild,
                                           kSourcePageControls};

// Dialog 136, "映像入力設定": the ports used and the default port above, the settings of
// the port whose tab is chosen on the tab strip's page area below. The radio buttons
// form one group in the order of the port slots.
using namespace video;
// Read as x, y, width and height, the tab strip spans y 102 to 264. The per-port controls at y 125
// to 239 therefore fall on its page area, and OK and Cancel at y 268 sit just below it. The check
// boxes and radio buttons are laid out by column: slots 0 and 1 at x 30, 2 and 3 at x 103, 4 and 5
// at about x 172. The radio entries are listed in slot order, not row order, so kGroup on slot 0
// starts a group that runs through slot 5 in index order. Each UpDown entry has an all-zero
// rectangle and comes directly after the edit box it goes with; keep that order when adding or
// moving controls. The frame-size label holds a line break and is 16 high, two rows of 8.
constexpr std::array kVideoControls = {
    ControlTemplate{kNoId, ControlKind::GroupBox, "使用するﾋﾞﾃﾞｵﾎﾟｰﾄ", {12, 6, 258, 42}},
    ControlTemplate{kSlotChecks[0], ControlKind::CheckBox, "ﾋﾞﾃﾞｵﾎﾟｰﾄ0", {30, 18, 55, 10}},
    ControlTemplate{kSlotChecks[1], ControlKind::CheckBox, "ﾋﾞﾃﾞｵﾎﾟｰﾄ1", {30, 33, 55, 10}},
    ControlTemplate{kSlotChecks[2], ControlKind::CheckBox, "ﾋﾞﾃﾞｵﾎﾟｰﾄ2", {103, 17, 55, 10}},
    ControlTemplate{kSlotChecks[3], ControlKind::CheckBox, "ﾋﾞﾃﾞｵﾎﾟｰﾄ3", {103, 33, 55, 10}},
    ControlTemplate{kSlotChecks[4], ControlKind::CheckBox, "ﾋﾞﾃﾞｵﾎﾟｰﾄ4", {172, 17, 55, 10}},
    ControlTemplate{kSlotChecks[5], ControlKind::CheckBox, "ﾋﾞﾃﾞｵﾎﾟｰﾄ5", {172, 33, 55, 10}},
    ControlTemplate{kNoId, ControlKind::GroupBox, "ﾃﾞﾌｫﾙﾄ ﾋﾞﾃﾞｵﾎﾟｰﾄ", {12, 54, 257, 41}},
    ControlTemplate{kSlotRadios[0], ControlKind::RadioButton, "ﾋﾞﾃﾞｵﾎﾟｰﾄ0", {30, 66, 55, 10},
                    kGroup},
    ControlTemplate{kSlotRadios[1], ControlKind::RadioButton, "ﾋﾞﾃﾞｵﾎﾟｰﾄ1", {30, 81, 55, 10}},
    ControlTemplate{kSlotRadios[2], ControlKind::RadioButton, "ﾋﾞﾃﾞｵﾎﾟｰﾄ2", {103, 65, 55, 10}},
    ControlTemplate{kSlotRadios[3], ControlKind::RadioButton, "ﾋﾞﾃﾞｵﾎﾟｰﾄ3", {103, 80, 55, 10}},
    ControlTemplate{kSlotRadios[4], ControlKind::RadioButton, "ﾋﾞﾃﾞｵﾎﾟｰﾄ4", {171, 65, 55, 10}},
    ControlTemplate{kSlotRadios[5], ControlKind::RadioButton, "ﾋﾞﾃﾞｵﾎﾟｰﾄ5", {171, 80, 55, 10}},
    ControlTemplate{kPortTabs, ControlKind::TabStrip, "", {7, 102, 266, 162}},
    ControlTemplate{kNoId, ControlKind::Label, "ｶﾒﾗﾀｲﾌﾟ", {18, 127, 50, 8}},
    ControlTemplate{kCameraList, ControlKind::DropDownList, "", {72, 125, 91, 60}},
    ControlTemplate{kNoId, ControlKind::Label, "ﾋﾞﾃﾞｵﾌﾚｰﾑ\nｻｲｽﾞ", {18, 143, 50, 16}},
    ControlTemplate{kFrameSizeList, ControlKind::DropDownList, "", {72, 145, 91, 100}},
    ControlTemplate{kNoId, ControlKind::Label, "ｲﾝﾀﾚｰｽﾓｰﾄﾞ", {18, 168, 50, 8}},
    ControlTemplate{kInterlaceList, ControlKind::DropDownList, "", {72, 166, 91, 60}},
    ControlTemplate{kDelayCheck, ControlKind::CheckBox, "遅延ｻｲｽﾞ設定", {18, 194, 70, 10}},
    ControlTemplate{kNoId, ControlKind::Label, "H", {102, 193, 8, 8}},
    ControlTemplate{kHDelayEdit, ControlKind::Edit, "", {112, 191, 40, 12}},
    ControlTemplate{kHDelaySpin, ControlKind::UpDown, "", {0, 0, 0, 0}},
    ControlTemplate{kNoId, ControlKind::Label, "V", {177, 193, 8, 8}},
    ControlTemplate{kVDelayEdit, ControlKind::Edit, "", {187, 191, 40, 12}},
    ControlTemplate{kVDelaySpin, ControlKind::UpDown, "", {0, 0, 0, 0}},
    ControlTemplate{kTriggerCheck, ControlKind::CheckBox, "トリガ入力", {18, 216, 60, 10}},
    ControlTemplate{kNoId, ControlKind::Label, "ﾓｰﾄﾞ", {78, 217, 18, 8}},
    ControlTemplate{kTriggerModeList, ControlKind::DropDownList, "", {96, 215, 67, 60}},
    ControlTemplate{kDiThroughCheck, ControlKind::CheckBox, "DIｽﾙｰ", {174, 216, 50, 10}},
    ControlTemplate{kNoId, ControlKind::Label, "ｼｬｯﾀｽﾋﾟｰﾄﾞ", {60, 239, 50, 8}},
    ControlTemplate{kShutterEdit, ControlKind::Edit, "", {112, 236, 40, 14}},
    ControlTemplate{kShutterSpin, ControlKind::UpDown, "", {0, 0, 0, 0}},
    ControlTemplate{kNoId, ControlKind::Label, "(10-640000us)", {156, 239, 60, 8}},
    ControlTemplate{IDOK, ControlKind::PushButton, "OK", {70, 268, 50, 14}, kDefault},
    ControlTemplate{IDCANCEL, ControlKind::PushButton, "キャンセル", {124, 268, 50, 14}},
};
// A free-standing dialog: title bar and system menu, 287 by 289, which leaves room for the OK row
// at y 268 plus its height of 14.
constexpr DialogTemplate kVideoLayout{kVideoDialog, "映像入力設定", 287, 289, 8,
                                      kCaption | kSystemMenu, kVideoControls};

// Dialog 137, "映像表示設定": four numbers with up-down arrows, three lists.
constexpr std::array kDisplayControls = {
    ControlTemplate{kNoId, ControlKind::Label, "X方向の表示サイズ", {10, 10, 110, 8}},
    ControlTemplate{disp::kSizeXEdit, ControlKind::Edit, "", {124, 8, 50, 12}},
    ControlTemplate{disp::kSizeXSpin, ControlKind::UpDown, "", {0, 0, 0, 0}},
    ControlTemplate{kNoId, ControlKind::Label, "Y方向の表示サイズ", {10, 27, 110, 8}},
    ControlTemplate{disp::kSizeYEdit, ControlKind::Edit, "", {124, 25, 50, 12}},
    ControlTemplate{disp::kSizeYSpin, ControlKind::UpDown, "", {0, 0, 0, 0}},
    ControlTemplate{kNoId, ControlKind::Label, "X方向の表示開始位置", {10, 44, 110, 8}},
    ControlTemplate{disp::kStartXEdit, ControlKind::Edit, "", {124, 42, 50, 12}},
    ControlTemplate{disp::kStartXSpin, ControlKind::UpDown, "", {0, 0, 0, 0}},
    ControlTemplate{kNoId, ControlKind::Label, "Y方向の表示開始位置", {10, 61, 110, 8}},
    ControlTemplate{disp::kStartYEdit, ControlKind::Edit, "", {124, 59, 50, 12}},
    ControlTemplate{disp::kStartYSpin, ControlKind::UpDown, "", {0, 0, 0, 0}},
    ControlTemplate{kNoId, ControlKind::Label, "映像表示プレーン番号", {10, 80, 110, 8}},
    ControlTemplate{disp::kPlaneList, ControlKind::DropDownList, "", {124, 78, 90, 90}},
    ControlTemplate{kNoId, ControlKind::Label, "オーバレイ表示プレーン番号", {10, 98, 110, 8}},
    ControlTemplate{disp::kOverlayPlaneList, ControlKind::DropDownList, "", {124, 96, 90, 100}},
    ControlTemplate{kNoId, ControlKind::Label, "オーバレイ表示パレット番号", {10, 116, 110, 8}},
    ControlTemplate{disp::kPaletteList, ControlKind::DropDownList, "", {124, 114, 90, 70}},
    ControlTemplate{IDOK, ControlKind::PushButton, "OK", {60, 138, 50, 14}, kDefault},
    ControlTemplate{IDCANCEL, ControlKind::PushButton, "キャンセル", {114, 138, 50, 14}},
};
// The four number fields follow the edit-then-UpDown pattern of the video dialog. The three lists
// get heights of 70 to 100, the room their drop-down part takes.
constexpr DialogTemplate kDisplayLayout{kDisplayDialog, "映像表示設定", 224, 160, 8,
                                        kCaption | kSystemMenu, kDisplayControls};

// Dialog 138, "画面確保": the number of screens with up-down arrows, size and attribute.
constexpr std::array kAllocationControls = {
    ControlTemplate{kNoId, ControlKind::Label, "確保画面数", {10, 10, 60, 8}},
    ControlTemplate{alloc::kCountEdit, ControlKind::Edit, "", {74, 8, 50, 12}},
    ControlTemplate{alloc::kCountSpin, ControlKind::UpDown, "", {0, 0, 0, 0}},
    ControlTemplate{kNoId, ControlKind::Label, "画面ｻｲｽﾞ", {10, 28, 60, 8}},
    ControlTemplate{alloc::kSizeList, ControlKind::DropDownList, "", {74, 26, 80, 120}},
    ControlTemplate{kNoId, ControlKind::Label, "画面属性", {10, 46, 60, 8}},
    ControlTemplate{alloc::kAttributeList, ControlKind::DropDownList, "", {74, 44, 80, 40}},
    ControlTemplate{IDOK, ControlKind::PushButton, "OK", {34, 68, 50, 14}, kDefault},
    ControlTemplate{IDCANCEL, ControlKind::PushButton, "キャンセル", {88, 68, 50, 14}},
};
// The smallest of the five windows: one number with arrows and two lists above the OK row at y 68.
constexpr DialogTemplate kAllocationLayout{kAllocationDialog, "画面確保", 172, 90, 8,
                                           kCaption | kSystemMenu, kAllocationControls};

// Pointers to namespace-scope constexpr objects, so they stay valid for the whole run. The array
// has five entries, one per window above, in a fixed order that callers may walk in turn.
constexpr std::array<const DialogTemplate*, 5> kLayouts = {
    &kLibraryPageLayout, &kSourcePageLayout, &kVideoLayout, &kDisplayLayout, &kAllocationLayout};

// clang-format on

}  // namespace

// The std::array converts to a span of its five pointers; the span is never empty and refers to
// static storage, so returning it by value is enough.
std::span<const DialogTemplate* const> SheetDialogLayouts() { return kLayouts; }

}  // namespace tessel::res
