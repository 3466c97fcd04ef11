// The folder browser works on host folders; the program speaks Windows paths. These
// conversions go through the Wine prefix's drive mapping in both directions.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/WinPath.h"

namespace tessel::dialogs {

// Lets the user choose a host folder, starting at `start` (empty: wherever the picker
// likes). nullopt when cancelled.
using HostFolderPicker =
    std::function<std::optional<std::filesystem::path>(const std::filesystem::path& start)>;

// Tells the user that the chosen host folder lies outside every drive.
using UnreachableFolderNotice = std::function<void(const std::filesystem::path& hostFolder)>;

// The browser starts at the first 255 characters (CP932 bytes) of `startFolder`, as
// the shell's browser takes its preselection; a start that no drive maps starts the
// picker at its default. The chosen host folder comes back as a Windows path. A folder
// that no drive reaches cannot be used by the program: `refuse` tells the user so, and
// the picker opens again at that folder.
std::optional<std::string> BrowseWindowsFolder(const DriveMap& drives, std::string_view startFolder,
                                               const HostFolderPicker& pick,
                                               const UnreachableFolderNotice& refuse);

// The message for a chosen folder outside every drive.
std::string UnreachableFolderMessage(const std::filesystem::path& hostFolder);

// The longest beginning of `utf8` whose CP932 form has at most `maxBytes` bytes, never
// cutting a character.
std::string TruncateCp932(std::string_view utf8, std::size_t maxBytes);

}  // namespace tessel::dialogs
