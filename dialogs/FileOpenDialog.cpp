/*
 * Translates between Windows file-dialog conventions and a host file picker. ParseFileFilter
 * splits a "text|patterns|…" string into FileFilter entries, and QtNameFilter rewrites each entry
 * in Qt's "text (patterns)" form. OpenWindowsFile runs the picker in a loop. Each pick gets the
 * default extension and is mapped to a Windows path through the DriveMap. That path is returned,
 * or, when the create question is refused, the pick as typed becomes the picker's next start.
 */
#include "dialogs/FileOpenDialog.h"

#include <system_error>

namespace tessel::dialogs {

namespace {

// Always yields at least one part: "" gives one empty part, and "a|" gives "a" followed by an
// empty part. This is how the closing "||" of a filter string reaches the caller.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

std::vector<FileFilter> ParseFileFilter(std::string_view filter) {
  std::vector<FileFilter> filters;
  const std::vector<std::string_view> parts = Split(filter, '|');
  // Steps over text/patterns pairs. A trailing text without patterns is dropped, so "A|*.a|B"
  // yields one entry.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty() || parts[i + 1].empty()) break;
    FileFilter entry{std::string(parts[i]), {}};
    for (std::string_view pattern : Split(parts[i + 1], ';')) {
      if (!pattern.empty()) entry.patterns.emplace_back(pattern);
    }
    filters.push_back(std::move(entry));
  }
  return filters;
}

std::string QtNameFilter(const FileFilter& filter) {
  std::string text = filter.text;
  if (!text.empty() && text.back() == ')') {
    if (const std::size_t open = text.rfind('('); open != std::string::npos) text.erase(open);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  std::string patterns;
  for (const std::string& pattern : filter.patterns) {
    if (!patterns.empty()) patterns += ' ';
    patterns += pattern == "*.*" ? "*" : pattern;
  }
  return text + " (" + patterns + ")";
}

std::filesystem::path WithDefaultExtension(const std::filesystem::path& file,
                                           std::string_view extension) {
  // Only the file name is searched for a dot, so "/x.d/qx500" still gets the extension.
  if (extension.empty() || file.filename().string().find('.') != std::string::npos) return file;
  std::filesystem::path extended = file;
  extended += ".";
  extended += std::string(extension);
  return extended;
}

std::string CreateFileQuestion(std::string_view windowsPath) {
  return std::string(windowsPath) + "\nこのファイルは存在しません。作成しますか？";
}

std::optional<std::string> OpenWindowsFile(const DriveMap& drives, const FileOpenRequest& request,
                                           const HostFilePicker& pick,
                                           const CreateQuestion& askCreate) {
  std::filesystem::path start;
  for (;;) {
    const auto picked = pick(start);
    if (!picked) return std::nullopt;
    const std::filesystem::path file = WithDefaultExtension(*picked, request.defaultExtension);
    auto windows = drives.ToWindows(file);
    if (!windows) return std::nullopt;
    std::error_code error;
    // askCreate runs only when the prompt is on and the file is missing. With the error_code
    // overload, an existence check that fails reads as missing.
    if (!request.createPrompt || std::filesystem::exists(file, error) || askCreate(*windows)) {
      return windows;
    }
    start = *picked;  // as typed, before the default extension
  }
}

}  // namespace tessel::dialogs
