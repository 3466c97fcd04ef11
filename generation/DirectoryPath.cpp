#include "generation/DirectoryPath.h"

#include "platform/Codepage.h"

namespace tessel {

int CreateDirectoryPath(FileSystem& files, std::string_view path) {
  // The limit is the original's MAX_PATH buffer, counted in CP932 bytes.
  if (Cp932Length(path) >= 256) return 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] != '\\' && i + 1 != path.size()) continue;
    const std::string_view level = path.substr(0, i + 1);
    if (files.Kind(level) != PathKind::Missing) continue;
    if (!files.CreateDirectory(level)) return 0;
  }
  return 1;
}

}  // namespace tessel
