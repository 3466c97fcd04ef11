// The layouts of the settings sheet's two pages and of the video input, display and
// allocation dialogs, with the ids of their controls. FindDialogResource looks through
// them after the main window's own.
//
// Control ids are those of the dialog resources; several dialogs reuse the same numbers
// for different controls, so each dialog's ids live in a namespace of their own.
#pragma once

#include <span>

#include "dialogs/DialogTemplate.h"

namespace tessel::res {

// Dialogs.
inline constexpr int kLibraryPage = 106;       // "ライブラリ"
inline constexpr int kSourcePage = 134;        // "ソースファイル"
inline constexpr int kVideoDialog = 136;       // "映像入力設定"
inline constexpr int kDisplayDialog = 137;     // "映像表示設定"
inline constexpr int kAllocationDialog = 138;  // "画面確保"

namespace libpage {
inline constexpr int kNoDeviceIdRadio = 1003;  // "デバイスID なし", starts the group
inline constexpr int kDeviceIdRadio = 1004;    // "デバイスID あり"
inline constexpr int kNetLibCheck = 1024;      // "netstk.lib"
inline constexpr int kUsbLibCheck = 1025;      // "busio.lib"
}  // namespace libpage

namespace srcpage {
inline constexpr int kEnableCheck = 1027;    // "ソースファイル（main.c）作成"
inline constexpr int kInitCheck = 1028;      // "画像処理システム初期化"
inline constexpr int kDisplayCheck = 1029;   // "映像表示"
inline constexpr int kVideoCheck = 1030;     // "映像入力"
inline constexpr int kAllocCheck = 1031;     // "画面確保"
inline constexpr int kAllocButton = 1032;    // "設定..." of the allocation
inline constexpr int kDisplayButton = 1033;  // "設定..." of the display
inline constexpr int kVideoButton = 1005;    // "設定..." of the video input
}  // namespace srcpage

namespace video {
// The port slots: check box and radio button of each slot 0 to 5.
inline constexpr int kSlotChecks[6] = {1047, 1048, 1050, 1051, 1053, 1054};
inline constexpr int kSlotRadios[6] = {1003, 1049, 1004, 1052, 1005, 1055};
inline constexpr int kPortTabs = 1046;
inline constexpr int kCameraList = 1349;
inline constexpr int kFrameSizeList = 1346;
inline constexpr int kInterlaceList = 1347;
inline constexpr int kDelayCheck = 1398;  // "遅延ｻｲｽﾞ設定"
inline constexpr int kHDelayEdit = 1341;
inline constexpr int kHDelaySpin = 1350;
inline constexpr int kVDelayEdit = 1293;
inline constexpr int kVDelaySpin = 1295;
inline constexpr int kTriggerCheck = 1400;  // "トリガ入力"
inline constexpr int kTriggerModeList = 1351;
inline constexpr int kDiThroughCheck = 1403;  // "DIｽﾙｰ"
inline constexpr int kShutterEdit = 1401;
inline constexpr int kShutterSpin = 1402;
}  // namespace video

namespace disp {
inline constexpr int kSizeXEdit = 1034;
inline constexpr int kSizeXSpin = 1041;
inline constexpr int kSizeYEdit = 1036;
inline constexpr int kSizeYSpin = 1042;
inline constexpr int kStartXEdit = 1059;
inline constexpr int kStartXSpin = 1043;
inline constexpr int kStartYEdit = 1060;
inline constexpr int kStartYSpin = 1044;
inline constexpr int kPlaneList = 1037;
inline constexpr int kOverlayPlaneList = 1038;
inline constexpr int kPaletteList = 1039;
}  // namespace disp

namespace alloc {
inline constexpr int kCountEdit = 1040;
inline constexpr int kCountSpin = 1035;
inline constexpr int kSizeList = 1288;
inline constexpr int kAttributeList = 1344;
}  // namespace alloc

std::span<const dialogs::DialogTemplate* const> SheetDialogLayouts();

}  // namespace tessel::res
