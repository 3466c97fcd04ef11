// A temporary Wine-style prefix for tests: a folder with drive_c, a dosdevices folder
// whose c: points at ../drive_c and z: at /, and a system.reg written by the test.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WinPath.h"

namespace tessel::test {

class TestPrefix {
 public:
  TestPrefix();
  ~TestPrefix();
  TestPrefix(const TestPrefix&) = delete;
  TestPrefix& operator=(const TestPrefix&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path DriveC() const { return root_ / "drive_c"; }
  DriveMap Drives() const { return DriveMap(root_); }

  // Writes system.reg with Wine's header followed by `body` (key sections and values).
  void WriteSystemReg(std::string_view body) const;
  // Registers an SDK: "Product" and "<product>\Path" under the SDK key.
  void RegisterSdk(std::string_view product, std::string_view windowsPath) const;

  // The host path of C:\<relative> (relative uses backslashes).
  std::filesystem::path HostC(std::string_view relative) const;

 private:
  std::filesystem::path root_;
};

// Escapes a value for a "..." string in system.reg (backslash and double quote).
std::string RegEscape(std::string_view text);

// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& file);
// The names in the folder `dir`, sorted.
std::vector<std::string> Entries(const std::filesystem::path& dir);

}  // namespace tessel::test
