// Paths given on the command line: Windows paths as the program keeps them, or host
// paths, which are turned into their Windows form through the prefix's drives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/WinPath.h"

namespace tessel {

// Whether `text` reads as a Windows path: it starts with a drive letter and a colon or
// with a backslash, or it holds backslashes and no slash.
bool LooksLikeWindowsPath(std::string_view text);

// The Windows form of `text`: a Windows path with '/' as '\\', a host path made absolute against
// the working directory and mapped through `drives`. nullopt when no drive holds it.
std::optional<std::string> WindowsPathArgument(std::string_view text, const DriveMap& drives);

}  // namespace tessel
