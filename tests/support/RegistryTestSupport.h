// Registries for tests: what the program's own registry reader finds in a prefix, and a
// registry in memory with an SDK registered.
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

// A registry as read from a prefix where the SDK of `product` is installed in C:\SDK.
inline WineRegistry RegistryWithSdk(std::string_view product = "Qx530") {
  const std::string name(product);
  return WineRegistry::FromText(
      "WINE REGISTRY Version 2\n\n[Software\\\\SOLKARN\\\\TQ510SYS\\\\SDK] 1700000000\n"
      "\"Product\"=\"" +
      name + "\"\n\n[Software\\\\SOLKARN\\\\TQ510SYS\\\\SDK\\\\" + name +
      "] 1700000000\n\"Path\"=\"C:\\\\SDK\"\n");
}

}  // namespace tessel::test
