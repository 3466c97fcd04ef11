// The file-open dialog works on host files; the program speaks Windows paths and Windows
// filter strings. These helpers translate both ways and hold the dialog's rules (default
// extension, creating a missing file after a question) apart from the picker itself.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/DialogHost.h"
#include "platform/WinPath.h"

namespace tessel::dialogs {

// One choice of a filter: what the user reads and the patterns it stands for.
struct FileFilter {
  std::string text;
  std::vector<std::string> patterns;
  friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

// The pairs of a Windows filter string, "text|patterns|text|patterns||", in order; the
// patterns of a pair are separated by ';'. An empty text ends the list, as does a text
// without its patterns.
std::vector<FileFilter> ParseFileFilter(std::string_view filter);

// The filter as a Qt file dialog takes it: the display text without a trailing
// "(...)" of its own, then the patterns in parentheses, separated by blanks. "*.*" means
// every file on Windows, "*" here.
std::string QtNameFilter(const FileFilter& filter);

// `file` with "." and `extension` appended when its name has no extension and
// `extension` is not empty.
std::filesystem::path WithDefaultExtension(const std::filesystem::path& file,
                                           std::string_view extension);

// Lets the user choose a host file. `start` is empty (the picker opens wherever it likes)
// or a file: the picker opens in its folder with its name already typed in. nullopt when
// cancelled.
using HostFilePicker =
    std::function<std::optional<std::filesystem::path>(const std::filesystem::path& start)>;
// Asks whether the missing file (a Windows path) should be created; true for yes.
using CreateQuestion = std::function<bool(const std::string& windowsPath)>;

// One run of the file-open dialog. The picked file gets the default extension. Without
// createPrompt a missing file is taken as it is; with it, only when `askCreate` agrees,
// and otherwise the picker opens again with the name the user had typed. A file that no drive
// reaches counts as cancelled, since the program could not use it.
std::optional<std::string> OpenWindowsFile(const DriveMap& drives, const FileOpenRequest& request,
                                           const HostFilePicker& pick,
                                           const CreateQuestion& askCreate);

// The question before a missing file is taken.
std::string CreateFileQuestion(std::string_view windowsPath);

}  // namespace tessel::dialogs
