// The settings file, Tessel2.ini: the record's lists, check boxes and template values kept
// from one program run to the next, in the host folder that was the working directory at
// start-up, whatever the drives of the Wine prefix map.
//
// The file is CP932 text with CR LF line ends (UTF-8 is read as well, see below): 86 items, each a
// header line such as
// "[VC INCLUDE]" and one value line. LoadSettings runs once at start-up, after the product
// defaults are set, and lets every item it finds override its default; SaveSettings runs
// when the program closes and the user wants the settings kept. A file written for another
// product is ignored as a whole.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/ProjectSettings.h"
#include "platform/FileSystem.h"

namespace tessel {

inline constexpr const char* kSettingsFileName = "Tessel2.ini";
// What the window shows, with FailureReason below it, when SaveSettings fails.
inline constexpr const char* kSettingsSaveFailedMessage = "設定ファイルの保存に失敗しました。";

// The largest settings file that is read. A real one holds a few kilobytes; a file of
// megabytes is no settings file (or a mistake), and reading it would only cost memory.
inline constexpr std::size_t kSettingsFileSizeLimit = 1024 * 1024;
// What the programs say at start-up, with the file's path for %s, when they ignore a
// settings file that is there but cannot be read (SettingsIgnoredNote).
inline constexpr const char* kSettingsIgnoredMessage =
    "設定ファイル \"%s\" を読み込めませんでした。既定の設定を使用します。";

// What LoadSettings found: no file; a file it could not read (a fifo, a device, a folder,
// a file larger than kSettingsFileSizeLimit, no read permission); a file it read and
// refused (see ApplySettingsFile); or a file it read completely.
enum class SettingsFileState { Missing, Unreadable, Refused, Read };

struct SettingsLoad {
  SettingsFileState state = SettingsFileState::Missing;
  std::string reason;  // for Refused: why, naming the line or the item
};

// Sets `settings.appDir` to the host working directory and reads appDir/Tessel2.ini over the
// defaults in `settings`. A missing, unreadable or refused file, or one of another
// product, leaves the record as it is. Only a regular file of at most
// kSettingsFileSizeLimit bytes is read. `settingsFileRead` tells afterwards whether the
// file was read completely (only then may SaveSettings replace it). `useNetLib` and
// `useUsbLib` are set to 1 when "[SH LIBRARY]" holds those libraries (never back to 0).
SettingsLoad LoadSettings(ProjectSettings& settings, const FileSystem& files);

// What the user is told when LoadSettings did not use a file that is there (unreadable or
// refused): kSettingsIgnoredMessage with its path, then the reason on the next line when
// the file was refused. Empty when the file was read or is missing. The start goes on
// with the defaults, and a later save does not replace that file.
std::string SettingsIgnoredNote(const ProjectSettings& settings, const SettingsLoad& load);

// Writes the record to appDir/Tessel2.ini, replacing the old file only when the new one
// was written whole. With an empty `outputDir` nothing is written and the result is a
// success. The save is refused, writing nothing, when a file is there that this start did
// not read completely (`settingsFileRead`), or when a value holds a control character or
// a character that code page 932 cannot hold (it would be read back as something else).
// On failure the old file is left as it was and `error` says why (the window shows it
// under kSettingsSaveFailedMessage); on success the file counts as read from then on.
FileStatus SaveSettings(ProjectSettings& settings, FileSystem& files);

// Reads the bytes of a settings file over the record by the rules of LoadSettings (a file
// of another product is ignored); `appDir` stays as it is. The file is decoded by the
// rule of DetectSettingsEncoding and never with replacement characters: a line that is
// not valid in the file's encoding, a line of the other encoding, or a control character
// (a NUL byte included) in a line, refuses the whole file, the record stays as it was and the
// failure says which line or item.
[[nodiscard]] FileStatus ApplySettingsFile(ProjectSettings& settings, std::string_view bytes);

// The text that SaveSettings writes, before it becomes CP932 with CR LF: every item in
// table order, each header and value line ending with LF, in UTF-8.
std::string SettingsText(const ProjectSettings& settings);

// The host path of the settings file in `appDir`.
std::string SettingsFilePath(const std::string& appDir);

// The encoding of a settings file's bytes. The program saves CP932. A file that starts with
// the UTF-8 signature is UTF-8. Otherwise a file is UTF-8 when it is valid UTF-8 and holds a
// character from U+0800 up (every kana, kanji and full-width form lies there): what
// `tessel2-cli show` prints, saved by an editor. Everything else is CP932, so that a file
// the program saved with half-width kana only (whose bytes can form UTF-8 below U+0800)
// reads back as it was written. Two kinds of file remain ambiguous; see docs/decisions.md.
enum class SettingsEncoding { Cp932, Utf8 };
SettingsEncoding DetectSettingsEncoding(std::string_view bytes);

// Reads one line from the front of `rest` (the unread bytes of the file, in `encoding`)
// into `line`, as UTF-8 without its line end, and moves `rest` past it. CR LF, a lone LF
// and a lone CR each end a line; a last line without a line end is a line like any other.
// Every other byte stays in the line, NUL included.
// Says which: a line, the end of the file (`rest` was empty), or one of the two lines no
// encoding reads right. For those `line` is empty and `rest` has moved past the line.
enum class LineRead {
  Line,
  End,
  NotInEncoding,  // the line is not valid in the encoding
  // A line of a CP932 file that is UTF-8 from U+0800 up: a file of two encodings.
  SecondEncoding,
};
LineRead ReadSettingsLine(std::string_view& rest, std::string& line,
                          SettingsEncoding encoding = SettingsEncoding::Cp932);

// One item of the settings file.
enum class SettingsForm { Text, Decimal, Hex };

struct SettingsItem {
  std::string header;  // the header line, e.g. "[SRC VP2 HDELAY]"
  SettingsForm form;
  // Text items: the string field. Number items: nullptr.
  std::string ProjectSettings::*text = nullptr;
  // Number items: the field, given the record and `port`.
  std::int32_t& (*number)(ProjectSettings&, int port) = nullptr;
  // The video port of the item, -1 for the items outside the port blocks.
  int port = -1;
  // Written only when the port is in use (every port item but USE).
  bool onlyWhenPortUsed = false;
  // Written only when the field is not 0 or the file read at start-up held the item
  // ([PROJECT CMAKE], which files from before that project kind do not have).
  bool onlyWhenOnOrRead = false;
};

inline constexpr std::size_t kSettingsItemCount = 86;

// The 86 items in the order they are written and matched.
const std::array<SettingsItem, kSettingsItemCount>& SettingsHeaderTable();

}  // namespace tessel
