#pragma once

#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace tessel {

// Creates every missing level of `path` (C:\a\b tries C:\, C:\a\ and C:\a\b in turn;
// existing levels, files included, are left alone). Returns 1 on success, 0 when the path
// has 256 or more characters or a level cannot be created; then *reason, when `reason` is
// not null, says why. An empty path succeeds.
int CreateDirectoryPath(FileSystem& files, std::string_view path, std::string* reason = nullptr);

}  // namespace tessel
