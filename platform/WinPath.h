// The drive mapping of a Wine prefix: Windows paths to host paths and back.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessel {

// The prefix that Wine itself would use: $WINEPREFIX, or $HOME/.wine when unset.
std::filesystem::path DefaultWinePrefix();

// Whether Windows refuses the last name of `windowsPath`, the one that creating the path
// would make: it holds a control character or one of < > : " | ? *. Linux takes such a
// name, but no Windows tool can open it, and a '"' in it would cut short the quoted
// paths of the project files.
bool WindowsRefusesName(std::string_view windowsPath);

// Whether `text` holds a character that no Windows path can: a control character (a line
// break included) or one of < > " | ? *. A registry value with one is no path: it would
// break the quoted fields and lines of the project files it reaches.
bool NoWindowsPathHolds(std::string_view text);

// `windowsPath` with each '/' as '\\'. Windows takes both as separators; the program
// writes the paths it resolves itself (output folder, SDK path, HEW location, path
// options) with backslashes only, so that what a dry run plans, what a run makes and what
// the project files name are one path.
std::string WithBackslashes(std::string_view windowsPath);

class DriveMap {
 public:
  explicit DriveMap(std::filesystem::path prefix);

  const std::filesystem::path& Prefix() const { return prefix_; }

  // The host path of a Windows path. A drive letter resolves through
  // <prefix>/dosdevices/<letter>: (without that folder, c: is <prefix>/drive_c and z: is
  // /); a path without a drive (\x\y) is on drive Z:; a relative path is relative to the
  // working directory. Existing components are matched without regard to case, as Wine
  // does. nullopt when the drive is not mapped.
  std::optional<std::filesystem::path> ToHost(std::string_view windowsPath) const;

  // The Windows path of a host path: the drive whose target is the longest prefix of the
  // (absolute, lexically normalised) path. nullopt when no drive covers it.
  std::optional<std::string> ToWindows(const std::filesystem::path& hostPath) const;

  // The working directory of the process in Windows form (what GetCurrentDirectoryA
  // gives a Windows program).
  std::string CurrentDirectory() const;

 private:
  // The folder of drive `letter` (lower case), nullopt when the drive is not mapped.
  std::optional<std::filesystem::path> Root(char letter) const;

  // Drive folders found before, each with the target of the dosdevices link it came
  // from: one is used again while its link names the same target and the folder still
  // exists, as finding it anew takes a dozen system calls and every path asks for it.
  struct KnownRoot {
    bool known = false;
    std::string target;  // of the link
    std::filesystem::path root;
  };
  mutable std::array<KnownRoot, 26> roots_;
  std::filesystem::path prefix_;
};

}  // namespace tessel
