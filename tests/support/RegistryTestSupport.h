// For the CLI's tests: what the program's own registry reader finds in a prefix.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/WineRegistry.h"

namespace tessel::test {

// The text of value `name` of `key` in <prefix>/system.reg, or "(no key)" / "(no value)".
inline std::string ReadRegistryValue(const std::filesystem::path& prefix, std::string_view key,
                                     std::string_view name) {
  const auto registry = WineRegistry::FromFile(prefix / "system.reg");
  const auto opened = registry.OpenLocalMachineKey(key);
  if (!opened) return "(no key)";
  return opened->QueryText(name, 256).value_or("(no value)");
}

}  // namespace tessel::test
