/*
 * Sorts a command-line path into Windows or host form, and converts a host path through the given
 * drives.
 */
#include "cli/PathArgument.h"

namespace tessel {

bool LooksLikeWindowsPath(std::string_view text) {
  const bool drive = text.size() >= 2 && text[1] == ':' &&
                     ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
  if (drive || text.starts_with('\\')) return true;
  // Mixed separators, as in a/b\c, count as a host path, so the text is mapped.
  return text.find('\\') != std::string_view::npos && text.find('/') == std::string_view::npos;
}

std::optional<std::string> WindowsPathArgument(std::string_view text, const DriveMap& drives) {
  if (text.empty() || LooksLikeWindowsPath(text)) return WithBackslashes(text);
  return drives.ToWindows(std::filesystem::path(text));
}

}  // namespace tessel
