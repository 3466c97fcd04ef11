#include "res/DetailLayouts.h"

#include <array>

#include "res/ResourceIds.h"

namespace tessel::res {
namespace {

using namespace tessel::dialogs;

// Dialog 140, "詳細設定": two tab strips choose the tool chain and the tool, the item list
// one of their lists; the list view lies on the inner tab strip's page area.
constexpr std::array kSetParamControls = {
    ControlTemplate{kToolChainTab, ControlKind::TabStrip, "", {7, 7, 306, 174}},
    ControlTemplate{kToolTab, ControlKind::TabStrip, "", {14, 26, 292, 148}},
    ControlTemplate{kNoId, ControlKind::Label, "項目", {22, 48, 22, 8}},
    ControlTemplate{kItemCombo, ControlKind::DropDownList, "", {46, 46, 190, 80}},
    ControlTemplate{kEntryList, ControlKind::ListView, "", {22, 64, 276, 102}, kSingleSelection},
    ControlTemplate{kAddEntryButton, ControlKind::PushButton, "追加", {7, 187, 50, 14}},
    ControlTemplate{kEditEntryButton, ControlKind::PushButton, "編集", {61, 187, 50, 14}},
    ControlTemplate{kDeleteEntryButton, ControlKind::PushButton, "削除", {115, 187, 50, 14}},
    ControlTemplate{IDOK, ControlKind::PushButton, "OK", {209, 187, 50, 14}, kDefault},
    ControlTemplate{IDCANCEL, ControlKind::PushButton, "キャンセル", {263, 187, 50, 14}},
};
constexpr DialogTemplate kSetParamLayout{kDetailSettingsDialog,  "詳細設定",       320, 208, 8,
                                         kCaption | kSystemMenu, kSetParamControls};

// Dialog 141: one text entry. The program puts its own caption over "マクロ定義".
constexpr std::array kEditControls = {
    ControlTemplate{kEntryEdit, ControlKind::Edit, "", {7, 7, 246, 36}, kMultiLine},
    ControlTemplate{IDOK, ControlKind::PushButton, "OK", {149, 49, 50, 14}, kDefault},
    ControlTemplate{IDCANCEL, ControlKind::PushButton, "キャンセル", {203, 49, 50, 14}},
};
constexpr DialogTemplate kEditLayout{kEntryDialog,           "マクロ定義", 260, 70, 8,
                                     kCaption | kSystemMenu, kEditControls};

// Dialog 142: one section entry, its start address and its section names.
constexpr std::array kEditSectControls = {
    ControlTemplate{kNoId, ControlKind::Label, "アドレス\n（16進数）", {7, 7, 44, 18}},
    ControlTemplate{kAddressEdit, ControlKind::Edit, "", {54, 9, 70, 12}, kAutoHScroll},
    ControlTemplate{kNoId, ControlKind::Label, "セクション", {7, 32, 44, 8}},
    ControlTemplate{kSectionEdit, ControlKind::Edit, "", {54, 30, 173, 12}, kAutoHScroll},
    ControlTemplate{IDOK, ControlKind::PushButton, "OK", {123, 51, 50, 14}, kDefault},
    ControlTemplate{IDCANCEL, ControlKind::PushButton, "キャンセル", {177, 51, 50, 14}},
};
constexpr DialogTemplate kEditSectLayout{kSectionEntryDialog,    "セクション設定", 234, 72, 8,
                                         kCaption | kSystemMenu, kEditSectControls};

constexpr std::array<const DialogTemplate*, 3> kLayouts = {&kSetParamLayout, &kEditLayout,
                                                           &kEditSectLayout};

}  // namespace

std::span<const DialogTemplate* const> DetailDialogLayouts() { return kLayouts; }

}  // namespace tessel::res
