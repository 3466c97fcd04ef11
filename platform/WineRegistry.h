// The registry of a Wine prefix: HKEY_LOCAL_MACHINE as Wine keeps it in
// $WINEPREFIX/system.reg ("WINE REGISTRY Version 2" text format).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Registry.h"

namespace tessel {

// One parsed registry file. Keys and value names are stored folded to ASCII lower case
// for lookup; values keep their data as UTF-8 text (strings decoded, numbers in decimal).
// Lines the parser does not understand are skipped, so a damaged file loses only those
// lines; parsing takes time linear in the size of the file.
class WineRegistry final : public Registry {
 public:
  // Reads `systemReg`. A missing or unreadable file gives an empty registry.
  static WineRegistry FromFile(const std::filesystem::path& systemReg);
  // Parses the text of a system.reg file (UTF-8 or plain ASCII with \x escapes).
  static WineRegistry FromText(std::string_view text);

  std::unique_ptr<RegistryKey> OpenLocalMachineKey(std::string_view path) const override;

  // A value's data as the ANSI query sees it: UTF-8 text that may hold NUL characters
  // (the query returns the text up to the first one, but needs room for all of it).
  using Values = std::map<std::string, std::string>;  // folded name -> data

 private:
  // Folded key path (components joined by one backslash) -> values. A key also exists
  // when only its subkeys have sections of their own.
  std::map<std::string, std::shared_ptr<Values>> keys_;
};

// The registry of a prefix as its system.reg now stands: every key opened reads the file
// again when it has changed since the last read, so a value that Wine (or an installer
// running in Wine) writes while the program runs is seen by the next query, as a Windows
// program sees the live registry. Wine writes the file back a while after a change.
class WineRegistryFile final : public Registry {
 public:
  explicit WineRegistryFile(std::filesystem::path systemReg);

  std::unique_ptr<RegistryKey> OpenLocalMachineKey(std::string_view path) const override;

 private:
  struct Stamp {
    bool exists = false;
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t seconds = 0, nanoseconds = 0;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp StampOf(const std::filesystem::path& file);

  std::filesystem::path systemReg_;
  mutable Stamp stamp_;
  mutable WineRegistry registry_;
};

// Decodes a name or string as Wine writes it in its registry files, from `pos` (just
// after the opening quote or bracket) up to the unescaped `end` character, and moves
// `pos` past that character. \xHHHH escapes are UTF-16 code units; plain bytes are taken
// as UTF-8. nullopt when the text ends before `end`.
std::optional<std::string> ParseRegistryEscapes(std::string_view text, std::size_t& pos, char end);

}  // namespace tessel
