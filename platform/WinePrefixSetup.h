// What the register commands do to a Wine prefix: make the parts the program relies on
// and write registry values into its system.reg.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace tessel {

// Creates, each only when missing: the prefix folder, drive_c, and dosdevices with the
// links c: -> ../drive_c and z: -> /, as Wine makes them for a new prefix. Whatever
// exists is left as it is.
FileStatus PrepareWinePrefix(const std::filesystem::path& prefix);

struct RegistryStringValue {
  std::string key;  // relative to HKEY_LOCAL_MACHINE, backslash-separated
  std::string name;
  std::string value;  // UTF-8
};

// Sets `values` in <prefix>/system.reg, keeping every other line of the file, and
// replaces the file atomically (a new file when there is none). Fails, leaving the file
// untouched, when it cannot be read or written or is not a Wine registry file.
FileStatus WriteRegistryValues(const std::filesystem::path& prefix,
                               const std::vector<RegistryStringValue>& values,
                               std::chrono::system_clock::time_point when);

// Whether a wineserver is running for `prefix`: it keeps the registry in memory and
// writes it back over any change made to system.reg meanwhile.
bool WineServerRunning(const std::filesystem::path& prefix);

}  // namespace tessel
