// The registry of a Wine prefix: HKEY_LOCAL_MACHINE as Wine keeps it in
// $WINEPREFIX/system.reg ("WINE REGISTRY Version 2" text format).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/Registry.h"

namespace tessel {

// One parsed registry file. Keys and value names are stored folded to ASCII lower case
// for lookup; values keep their text form (strings decoded, numbers as the registry
// shows them as text).
class WineRegistry final : public Registry {
 public:
  // Reads `systemReg`. A missing or unreadable file gives an empty registry.
  static WineRegistry FromFile(const std::filesystem::path& systemReg);
  // Parses the text of a system.reg file (UTF-8 or plain ASCII with \x escapes).
  static WineRegistry FromText(std::string_view text);

  std::unique_ptr<RegistryKey> OpenLocalMachineKey(std::string_view path) const override;

 private:
  using Values = std::map<std::string, std::string>;  // folded name -> UTF-8 text
  std::map<std::string, Values> keys_;                 // folded key path -> values
};

}  // namespace tessel
