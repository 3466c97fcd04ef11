// Numeric ids of the program's resources and of the controls in its layouts.
#pragma once

namespace tessel::res {

// Dialogs.
inline constexpr int kAboutDialog = 100;
inline constexpr int kMainDialog = 102;

// Texts.
inline constexpr int kAboutMenuText = 101;  // "About Tessel2(&A)..."
inline constexpr int kAppTitle = 57344;     // "Tessel2": the caption of every message box

// Icons.
inline constexpr int kProgramIcon = 128;

// The window-menu command of the About item.
inline constexpr int kAboutCommand = 16;
inline constexpr int kPreviewCommand = 32;  // window menu "プレビュー(&P)..."

// Controls of the main dialog.
inline constexpr int kProjectNameEdit = 1000;
inline constexpr int kOutputDirEdit = 1001;
inline constexpr int kBrowseButton = 1002;
inline constexpr int kDetailButton = 1005;
inline constexpr int kProjectVcCheck = 1025;
inline constexpr int kSheetFrame = 1026;
inline constexpr int kProjectHewCheck = 1030;
inline constexpr int kCreateSlnCheck = 1032;
inline constexpr int kSaveOnExitCheck = 1045;
// The third project kind, the CMake project of the host program; below kProjectHewCheck.
inline constexpr int kProjectCmakeCheck = 1061;

// The detail settings dialog and its two entry dialogs (res/DetailLayouts.cpp).
inline constexpr int kDetailSettingsDialog = 140;
inline constexpr int kEntryDialog = 141;
inline constexpr int kSectionEntryDialog = 142;
inline constexpr int kToolChainTab = 1012;  // "VC", "SH"
inline constexpr int kItemCombo = 1013;     // "項目"
inline constexpr int kToolTab = 1014;       // "コンパイラ", "リンカ"
inline constexpr int kEntryList = 1015;
inline constexpr int kAddEntryButton = 1017;
inline constexpr int kEditEntryButton = 1005;
inline constexpr int kDeleteEntryButton = 1018;
inline constexpr int kAddressEdit = 1020;
inline constexpr int kSectionEdit = 1021;
inline constexpr int kEntryEdit = 1022;

}  // namespace tessel::res
