// Editing a Wine registry file (system.reg) as text: string values are set in place and
// every other line of the file is kept as it was, so that Wine reads the result as before
// plus the values set.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

// The first line of every registry file Wine writes and reads.
inline constexpr std::string_view kWineRegistrySignature = "WINE REGISTRY Version 2";

// A name or string as Wine writes it between delimiters: backslash and the characters of
// `delimiters` get a backslash, control characters become \n, \t ... or octal escapes,
// and every character beyond ASCII becomes \x followed by its UTF-16 code unit in hex.
// ParseRegistryEscapes (platform/WineRegistry.h) reads it back.
std::string EscapeRegistryText(std::string_view utf8, std::string_view delimiters);

class RegistryFileEditor {
 public:
  // An editor for `text`, the file as it is; an empty text starts a new file, of a
  // 64-bit prefix ("#arch=win64") when `newFileWin64`, else of a 32-bit one. nullopt
  // when a non-empty text does not begin with Wine's signature line.
  static std::optional<RegistryFileEditor> Open(std::string_view text, bool newFileWin64 = true);

  // Where SetString puts `keyPath`: in the 32-bit view (Software\Wow6432Node\...) for
  // a key below Software of a 64-bit prefix, where a 32-bit installer writes it and the
  // program reads it first; `keyPath` itself otherwise.
  std::string KeyInFile(std::string_view keyPath) const;

  // Sets the string value `name` of the key `keyPath` (backslash-separated, relative to
  // HKEY_LOCAL_MACHINE, as a 32-bit program names it: see KeyInFile) to `value` and stamps
  // the key with `when`. An existing key and value are found without regard to case as
  // Wine finds them and keep their spelling; the value line is replaced where it stands
  // (a value of another type included). A missing key gets a section of its own at the
  // end of the file.
  void SetString(std::string_view keyPath, std::string_view name, std::string_view value,
                 std::chrono::system_clock::time_point when);

  // The whole file, every line ending with LF.
  std::string Text() const;

 private:
  RegistryFileEditor() = default;
  std::vector<std::string> lines_;  // without their LF
  bool win64_ = false;
};

}  // namespace tessel
