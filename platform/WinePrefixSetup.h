// What the register commands do to a Wine prefix: make the parts the program relies on
// and write registry values into its system.reg.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/UserPrompt.h"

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

// Whether a new system.reg is of a 64-bit prefix: what Wine makes for $WINEARCH, 32 bits
// for "win32" and 64 bits otherwise (unset included), as Debian's 64-bit Wine does.
bool NewPrefixIsWin64();

// The first of `values` that the registry file text `systemRegText` does not give back
// as written, read as start-up reads the prefix's registry (the 32-bit view first); nullopt
// when every value reads back.
std::optional<RegistryStringValue> FirstValueNotReadBack(
    std::string_view systemRegText, const std::vector<RegistryStringValue>& values);

// Sets `values` in <prefix>/system.reg as a 32-bit program sets them (on a 64-bit prefix
// the keys below Software go to the 32-bit view, RegistryFileEditor::KeyInFile), keeping
// every other line of the file, and replaces the file atomically; a new file gets the
// "#arch=" line of NewPrefixIsWin64. The read, the edit and the replacement happen here
// and nowhere else, so that one lock can cover them. `keysInFile`, when given, receives
// the key of each value as the file names it. Fails, leaving the file untouched, when it
// cannot be read or written or is not a Wine registry file, and when the edited text does
// not give back every value as written through the reader start-up uses (a damaged file).
//
// Another registration holding the lock is waited for through `wait` (see
// UserPrompt::Wait), told kRegistryBusyMessage with the prefix's folder for %s; without
// `wait`, or when the wait ends first, nothing is written and the failure says why.
FileStatus WriteRegistryValues(const std::filesystem::path& prefix,
                               const std::vector<RegistryStringValue>& values,
                               std::chrono::system_clock::time_point when,
                               std::vector<std::string>* keysInFile = nullptr,
                               UserPrompt* wait = nullptr);

// What a registration says while another one writes the prefix's registry (%s: the prefix).
inline constexpr const char* kRegistryBusyMessage =
    "別の登録が Wine プレフィックス %s のレジストリに書き込んでいます。終わるのを待っています…";

// Whether a wineserver is running for `prefix`: it keeps the registry in memory and
// writes it back over any change made to system.reg meanwhile. A running server holds a
// lock on the file "lock" of its folder server-<device>-<inode> (the prefix folder's
// numbers in hex). Upstream Wine keeps that folder in /tmp/.wine-<uid>; Debian's Wine in
// /run/user/<uid>/wine when that runtime folder exists, else in a folder wine-XXXXXX made
// under the server's $TMPDIR (or /tmp), whose name it writes into the prefix's file
// "wineserver", which stays after the server ends. Every place is
// asked whether its lock is held; a lock file left by a server that ended is free.
bool WineServerRunning(const std::filesystem::path& prefix);

}  // namespace tessel
