#pragma once

#include <string_view>

#include "platform/FileSystem.h"

namespace tessel {

// Creates every missing level of `path` (C:\a\b tries C:\, C:\a\ and C:\a\b in turn;
// existing levels, files included, are left alone). Fails when the path has 256 or more
// characters (ENAMETOOLONG) or a level cannot be created. An empty path succeeds.
FileStatus CreateDirectoryPath(FileSystem& files, std::string_view path);

}  // namespace tessel
