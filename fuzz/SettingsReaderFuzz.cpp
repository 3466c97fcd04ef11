// Any bytes as Tessel2.ini: the load must neither crash nor hang, and what it read must
// survive a save and a second load. The first byte picks the installed product, so both
// families and the product check are reached.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "model/LibraryLists.h"
#include "model/SdkEnvironment.h"
#include "model/SettingsFile.h"
#include "platform/Codepage.h"
#include "platform/WineRegistry.h"
#include "tests/support/MemoryFileSystem.h"

namespace tessel {
namespace {

const char* const kIniPath = "/work/Tessel2.ini";  // the host working directory's

void Check(bool condition, const char* what) { fuzz::Check(condition, "settings reader", what); }

const WineRegistry& Sdk(bool qx530) {
  auto make = [](const char* product) {
    return WineRegistry::FromText(fuzz::SdkRegistryText(product, "C:\\\\\xE8\xA1\xA8\\\\SDK"));
  };
  static const WineRegistry qx530Sdk = make("Qx530");
  static const WineRegistry otherSdk = make("Qx510");
  return qx530 ? qx530Sdk : otherSdk;
}

// The record as the main dialog's start-up has it, with `file` as the settings file.
ProjectSettings Load(bool qx530, test::MemoryFileSystem& files) {
  ProjectSettings s;
  s.projectVc = s.projectHew = 1;
  Check(static_cast<bool>(ReadSdkEnvironment(s, Sdk(qx530))), "the SDK registry is not read");
  LoadSettings(s, files);
  return s;
}

std::size_t CountLines(const std::string& bytes) {
  std::size_t lines = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
       at = bytes.find("\r\n", at + 2)) {
    ++lines;
  }
  return lines;
}

// What a save and a load give back: every stored item, its text in the CP932 repertoire
// (a character CP932 cannot hold, such as U+FFFD for an undecodable byte, is saved as
// '?'); the items of an unused port are not saved and come back as the defaults.
void CheckSameRecord(ProjectSettings& first, ProjectSettings& second) {
  for (const SettingsItem& item : SettingsHeaderTable()) {
    if (item.form == SettingsForm::Text) {
      Check(ToCp932Repertoire(first.*item.text) == second.*item.text, item.header.c_str());
    } else if (!item.onlyWhenPortUsed || first.options.vpUse[item.port] != 0) {
      Check(item.number(first, item.port) == item.number(second, item.port), item.header.c_str());
    }
  }
  Check(second.useNetLib == (HasNetworkLibrary(second) ? 1 : 0), "useNetLib");
  Check(second.useUsbLib == (HasUsbLibrary(second) ? 1 : 0), "useUsbLib");
}

}  // namespace
}  // namespace tessel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessel;
  const bool qx530 = size > 0 && (data[0] & 1) != 0;
  const std::string input(reinterpret_cast<const char*>(data), size);

  test::MemoryFileSystem files;
  files.AddDirectories("C:\\work");
  Check(files.WriteHostFile(kIniPath, input).ok, "the input is not stored");
  ProjectSettings first = Load(qx530, files);

  Check(SaveSettings(first, files).ok, "the save failed");
  const std::string saved = files.Contents(kIniPath);
  if (first.outputDir.empty()) {
    Check(saved == input, "a save without an output directory changed the file");
    return 0;
  }
  int usedPorts = 0;
  for (int port = 0; port < kVideoPortCount; ++port) usedPorts += first.options.vpUse[port] != 0;
  Check(CountLines(saved) == 2 * (35 + 10 * static_cast<std::size_t>(usedPorts)),
        "the saved file does not hold one header and one value line per item");

  // A CP932 file whose bytes also form UTF-8 beyond ASCII (half-width kana such as "ﾃｱ"
  // are C3 B1) is read back as UTF-8: the encoding rule cannot tell the two apart, so
  // such a file has no round trip to check (a known limit, docs/decisions.md).
  if (DetectSettingsEncoding(saved) == SettingsEncoding::Utf8) return 0;
  ProjectSettings second = Load(qx530, files);
  CheckSameRecord(first, second);

  Check(SaveSettings(second, files).ok, "the second save failed");
  Check(files.Contents(kIniPath) == saved, "a second save wrote other bytes");
  return 0;
}
