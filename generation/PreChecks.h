// What a generation run checks before it creates anything: settings values that would
// break the files they reach, names that Windows takes for devices or changes, and paths
// longer than the Windows programs that open the project can open.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generation/RunInputs.h"
#include "generation/RunMessages.h"
#include "model/ProjectSettings.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"

namespace tessel {

// The longest path that Visual Studio 2005 and HEW open: MAX_PATH less its terminating
// zero, counted in CP932 bytes as those programs count.
inline constexpr std::size_t kLongestWindowsPath = 259;

// Whether Windows takes `name` for a device rather than a file: CON, PRN, AUX, NUL,
// COM1 to COM9 and LPT1 to LPT9, in any case, alone or with an extension ("nul.txt").
// Blanks before the extension do not change that ("CON .txt").
bool IsWindowsDeviceName(std::string_view name);

// The first text value of the record, among those the project files receive, that holds
// a control character (any byte below 0x20, or 0x7F): its name as the user finds it, the
// settings file's header after it ("VC マクロ定義 [VC DEFINE]"). Empty when none does.
// No value that the record receives legitimately holds one: the settings file keeps each
// value on one line, and the dialogs turn line breaks into separators.
std::string ItemWithControlCharacter(const ProjectSettings& settings);

// The refusal of the first text of the record that reaches the project files and holds a
// character code page 932 cannot hold, naming the item and the character; then the same
// for HEW's folder from `registry` when the HEW project is chosen. Empty when there is none.
std::string ItemNotInCp932(const ProjectSettings& settings, const Registry& registry);

// Why the folders that creating `path` level by level would make cannot be made as
// Windows makes them: a new level (one that does not exist yet) whose name is a device
// name or ends in a dot or a blank, which Windows would take for a device or strip. A
// success when nothing stands in the way. Existing levels are used whatever their names.
FileStatus RefusedNewFolder(const FileSystem& files, std::string_view path);

// The files a run writes with these settings (projectName, projectVc, projectHew,
// createSln, options.srcEnable and projectCmake), relative to the project root, with backslashes,
// in the order they are written.
std::vector<std::string> ProjectFiles(const ProjectSettings& settings);

// The longest path that the project at `projectRoot` with the files `relativeFiles` can
// need, as Windows programs see it: `projectRoot`, then "\.tessel2\", the longest of the
// relative paths (in CP932 bytes) and ".orig". That bounds the files themselves, the
// ".new" and ".orig" companions that a later run may put beside them, and the copies
// kept in the record folder ".tessel2". A relative root is taken from `currentDirectory`.
std::string LongestProjectPath(std::string_view projectRoot,
                               const std::vector<std::string>& relativeFiles,
                               std::string_view currentDirectory);

// The checks of the run that need no question and create nothing, in order: a control
// character in a settings value (kControlCharacterMessage), then a character that code
// page 932 lacks in a text that reaches the project files (ItemNotInCp932), then a
// project whose longest
// path (LongestProjectPath) passes kLongestWindowsPath (kPathTooLongMessage). The refusal
// of the first that fails; nullopt when the run may go on. The record's output directory,
// project name and kinds must be taken from the inputs already.
std::optional<Refusal> RefuseBeforeCreating(const ProjectSettings& settings,
                                            const FileSystem& files, const Registry& registry);

}  // namespace tessel
