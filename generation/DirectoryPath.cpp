#include "generation/DirectoryPath.h"

#include <cerrno>
#include <string>

#include "platform/Codepage.h"

namespace tessel {

FileStatus CreateDirectoryPath(FileSystem& files, std::string_view path) {
  // Windows programs in the prefix hold a path in a 256-byte buffer (MAX_PATH), counted in
  // CP932 bytes: a longer folder could be made here but not opened by HEW or Visual Studio.
  // The system's own words for a path past it are those of ENAMETOOLONG.
  if (Cp932Length(path) >= 256) {
    return FileStatus::SystemError(FileOperation::CreateFolder, std::string(path), {},
                                   ENAMETOOLONG);
  }
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] != '\\' && i + 1 != path.size()) continue;
    const std::string_view level = path.substr(0, i + 1);
    if (files.Kind(level) != PathKind::Missing) continue;
    if (FileStatus made = files.CreateDirectory(level); !made) return made;
  }
  return FileStatus::Success();
}

}  // namespace tessel
