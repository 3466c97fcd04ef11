/*
 * Converts between Windows folder paths and a host folder picker through the DriveMap. The start
 * folder is first cut to 255 CP932 bytes, and the picker reopens whenever the chosen folder maps
 * to no drive.
 */
#include "dialogs/FolderBrowser.h"

#include <algorithm>

#include "platform/Codepage.h"

namespace tessel::dialogs {

std::string TruncateCp932(std::string_view utf8, std::size_t maxBytes) {
  std::string kept;
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    // One UTF-8 sequence: its lead byte says how long it is.
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // Continuation bytes and malformed lead bytes count as one-byte characters, so the loop always
    // advances.
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC0 ? 2
                                        : 1;
    // A sequence cut off by the end of the input is taken as far as it goes.
    length = std::min(length, utf8.size() - i);
    const std::string_view character = utf8.substr(i, length);
    bytes += Cp932Length(character);
    // Stops at the first character that does not fit. For 254 'a' followed by "表", its 2 bytes
    // make 256, so "表" is dropped.
    if (bytes > maxBytes) break;
    kept += character;
    i += length;
  }
  return kept;
}

std::optional<std::string> BrowseWindowsFolder(const DriveMap& drives, std::string_view startFolder,
                                               const HostFolderPicker& pick,
                                               const UnreachableFolderNotice& refuse) {
  const std::string start = TruncateCp932(startFolder, 255);
  std::filesystem::path hostStart;
  if (!start.empty()) hostStart = drives.ToHost(start).value_or(std::filesystem::path());
  for (;;) {
    const auto chosen = pick(hostStart);
    if (!chosen) return std::nullopt;
    if (auto windows = drives.ToWindows(*chosen)) return windows;
    refuse(*chosen);
    hostStart = *chosen;
  }
}

std::string UnreachableFolderMessage(const std::filesystem::path& hostFolder) {
  return "\"" + hostFolder.string() +
         "\" は Wine プレフィックスのどのドライブにもないため選択できません！";
}

}  // namespace tessel::dialogs
