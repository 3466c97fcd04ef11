// Every text that a generation run shows, in one place (listed in docs/messages.md). A
// failure's message is followed, on the next line, by FailureReason of its status.
#pragma once

#include <string>
#include <string_view>

namespace tessel {

// `format` with `text` in place of its "%s".
inline std::string MessageWith(std::string_view format, std::string_view text) {
  std::string message(format);
  message.replace(message.find("%s"), 2, text);
  return message;
}

// The inputs refused before anything else.
inline constexpr const char* kOutputDirMissingMessage = "出力ディレクトリ名を入力して下さい！";
inline constexpr const char* kProjectNameMissingMessage = "プロジェクト名を入力して下さい！";
inline constexpr const char* kProjectNameInvalidMessage =
    "プロジェクト名に使用できない文字が含まれています！";
// With the item's name for %s: a settings value holds a control character.
inline constexpr const char* kControlCharacterMessage = "%s に制御文字が含まれています！";
// With the longest path and its length below it: a project's paths would be longer than
// the Windows programs that open it can open.
inline constexpr const char* kPathTooLongMessage = "作成するファイルのパスが259バイトを超えます！";

// The questions, with the folder for %s.
inline constexpr const char* kCreateOutputDirQuestion = "\"%s\" は存在しません。作成しますか？";
inline constexpr const char* kOverwriteProjectQuestion =
    "\"%s\" は既に存在します。上書きしますか？";

// The failures.
inline constexpr const char* kDirectoryFailedMessage = "ディレクトリの作成に失敗しました！";
inline constexpr const char* kSolutionFailedMessage = "slnファイル(VC2005)の作成に失敗しました！";
inline constexpr const char* kVcProjectFailedMessage =
    "vcprojファイル(VC2005)の作成に失敗しました！";
inline constexpr const char* kHewWorkspaceFailedMessage =
    "hwsファイル(HEW ver9.0)の作成に失敗しました！";
inline constexpr const char* kHewProjectFailedMessage =
    "hwpファイル(HEW ver9.0)の作成に失敗しました！";
inline constexpr const char* kMainSourceFailedMessage = "main.cの作成に失敗しました！";
// The CMake project's files.
inline constexpr const char* kCMakeListsFailedMessage = "CMakeLists.txtの作成に失敗しました！";
inline constexpr const char* kToolchainFailedMessage =
    "toolchain-mingw-w64.cmakeの作成に失敗しました！";
inline constexpr const char* kCompileCommandsFailedMessage =
    "compile_commands.jsonの作成に失敗しました！";
inline constexpr const char* kClangdConfigFailedMessage = ".clangdの作成に失敗しました！";
// The record cannot be saved (the run stops before the first file, or after the last).
inline constexpr const char* kRecordFailedMessage = "記録ファイル(.tessel2)の作成に失敗しました！";

// The end of a run, and the lists that follow it for an existing project's files.
inline constexpr const char* kCompletedMessage = "完了しました！";
inline constexpr const char* kMergedHeading = "次のファイルは編集内容を残して更新しました：";
inline constexpr const char* kConflictHeading =
    "次のファイルは編集内容と競合したため、そのまま残しました。新しい内容は .new "
    "のファイルにあります：";
inline constexpr const char* kBackupHeading =
    "次のファイルは置き換え、元の内容を .orig のファイルに残しました：";
inline constexpr const char* kLeftBehindHeading =
    "次のファイルは今回は作成しないため、そのまま残しました：";
inline constexpr const char* kKeptNewHeading =
    "次の .new のファイルは編集されていたため、新しい内容で置き換える前に .orig "
    "のファイルに残しました：";

// Another run holds the project: said at once while the run waits for it (the window's
// wait note, tessel2-cli's standard error), and the stop when the wait ended first.
inline constexpr const char* kProjectBusyMessage =
    "別の実行がこのプロジェクトに書き込んでいます。終わるのを待っています…";
inline constexpr const char* kProjectBusyStoppedMessage =
    "別の実行がこのプロジェクトに書き込み中のため、中止しました！";

}  // namespace tessel
