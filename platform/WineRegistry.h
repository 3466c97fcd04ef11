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
#include <vector>

#include "platform/Registry.h"

namespace tessel {

// A key path as keys are compared: every name folded as Wine folds it (WineFoldCase), the
// names joined by one backslash. Wine skips doubled, leading and trailing backslashes, so
// "Software\\X\" is the key Software\X.
std::string NormaliseRegistryKeyPath(std::string_view path);

// Whether a registry file's text says that its prefix is 64-bit: a line "#arch=win64"
// before the first key. Wine takes a file without an "#arch=" line for a 32-bit one.
bool DeclaresWin64(std::string_view systemRegText);

// Where a 32-bit program's key lies on a 64-bit prefix: a key below HKLM\Software lies
// in the 32-bit view, Software\Wow6432Node\..., as Wine keeps it for the program's
// installers. nullopt for a key that has no 32-bit view (outside Software, Software
// itself, or a path that names Wow6432Node already). The names keep their spelling.
std::optional<std::string> Wow64KeyPath(std::string_view path);

// One registry file. The program reads a few keys of a file that holds thousands, so the
// file is indexed by its section lines only, and a key's values are parsed when it is
// first opened. Lines the parser does not understand are skipped, so a damaged file loses
// only those lines.
//
// Tessel2 reads the registry as the 32-bit Windows program it stands in for: on a 64-bit
// prefix each key below HKLM\Software opens in the 32-bit view when it exists there, and
// in the 64-bit view otherwise (values written there before, or by a 64-bit installer);
// the values are those of the key that opened.
class WineRegistry final : public Registry {
 public:
  // An empty registry.
  WineRegistry() : WineRegistry(std::string()) {}
  // Reads `systemReg`. A missing or unreadable file gives an empty registry.
  static WineRegistry FromFile(const std::filesystem::path& systemReg);
  // The registry of the text of a system.reg file (UTF-8 or plain ASCII with \x escapes).
  static WineRegistry FromText(std::string_view text);

  std::unique_ptr<RegistryKey> OpenLocalMachineKey(std::string_view path) const override;

  // Whether the file is of a 64-bit prefix ("#arch=win64").
  bool Win64() const { return win64_; }

  // A value's data as the ANSI query sees it: UTF-8 text that may hold NUL characters
  // (the query returns the text up to the first one, but needs room for all of it).
  using Values = std::map<std::string, std::string>;  // folded name -> data

 private:
  struct Key {
    bool exists = false;
    std::shared_ptr<const Values> values;  // null when no section of the key has values
  };
  explicit WineRegistry(std::string text);
  // The key at a normalised path: whether a section names it or a key below it, and the
  // values of its sections (Wine merges a key written twice; the later value wins).
  const Key& Find(const std::string& normalisedPath) const;

  std::shared_ptr<const std::string> text_;
  std::vector<std::size_t> sections_;  // where each section line starts (its '[')
  bool win64_ = false;
  mutable std::map<std::string, Key> found_;  // normalised path -> key, as looked up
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
