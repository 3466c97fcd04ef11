// Any bytes as Tessel2.ini: the load must neither crash nor hang; a file it refused is
// never replaced by a save; and every file a save writes reads back as the same settings.
// The first byte picks the installed product, so both families and the product check are
// reached.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
ProjectSettings Load(bool qx530, test::MemoryFileSystem& files, SettingsLoad* load = nullptr) {
  ProjectSettings s;
  s.projectVc = s.projectHew = 1;
  Check(static_cast<bool>(ReadSdkEnvironment(s, Sdk(qx530))), "the SDK registry is not read");
  const SettingsLoad loaded = LoadSettings(s, files);
  if (load) *load = loaded;
  return s;
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string_view rest = bytes;
  for (std::size_t end; (end = rest.find("\r\n")) != std::string_view::npos;) {
    lines.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end + 2);
  }
  Check(rest.empty(), "the saved file does not end with CR LF");
  return lines;
}

// What a save and a load give back: every stored item as it was; the items of an unused
// port are not saved and come back as the defaults.
void CheckSameRecord(ProjectSettings& first, ProjectSettings& second) {
  for (const SettingsItem& item : SettingsHeaderTable()) {
    if (item.form == SettingsForm::Text) {
      Check(first.*item.text == second.*item.text, item.header.c_str());
    } else if (!item.onlyWhenPortUsed || first.options.vpUse[item.port] != 0) {
      Check(item.number(first, item.port) == item.number(second, item.port), item.header.c_str());
    }
  }
  Check(second.useNetLib == (HasNetworkLibrary(second) ? 1 : 0), "useNetLib");
  Check(second.useUsbLib == (HasUsbLibrary(second) ? 1 : 0), "useUsbLib");
}

// Class (a), checked apart: a file whose every line is valid UTF-8 reads as UTF-8 (its
// ASCII values unchanged); a file in which only some lines are is refused as a file of two
// encodings.
void CheckResidualClassA(bool qx530, test::MemoryFileSystem& files, ProjectSettings& first,
                         const std::vector<std::string>& lines) {
  SettingsLoad load;
  ProjectSettings second = Load(qx530, files, &load);
  const bool allUtf8 =
      std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return IsValidUtf8(l); });
  if (!allUtf8) {
    Check(load.state == SettingsFileState::Refused, "a file of two encodings was not refused");
    Check(load.reason.find("UTF-8 で書かれていて") != std::string::npos, "the refusal's reason");
    return;
  }
  Check(load.state == SettingsFileState::Read, "a UTF-8 file was not read");
  for (const SettingsItem& item : SettingsHeaderTable()) {
    const std::string& value = first.*item.text;
    if (item.form == SettingsForm::Text && std::all_of(value.begin(), value.end(), [](char c) {
          return static_cast<unsigned char>(c) < 0x80;
        })) {
      Check(value == second.*item.text, item.header.c_str());
    }
  }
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
  SettingsLoad load;
  ProjectSettings first = Load(qx530, files, &load);
  Check(load.state == SettingsFileState::Read || load.state == SettingsFileState::Refused,
        "a small regular file was neither read nor refused");
  Check(load.state == SettingsFileState::Read || !load.reason.empty(), "a refusal without reason");

  const FileStatus saved = SaveSettings(first, files);
  const std::string bytes = files.Contents(kIniPath);
  if (first.outputDir.empty() || !saved) {
    // Nothing written: a record without output directory, a refused file (never replaced),
    // or a value a save cannot write faithfully.
    Check(bytes == input, "a save that wrote nothing changed the file");
    Check(load.state == SettingsFileState::Read || !saved, "a refused file was replaced");
    return 0;
  }
  Check(load.state == SettingsFileState::Read, "a refused file was replaced");
  const std::vector<std::string> lines = Lines(bytes);
  int usedPorts = 0;
  for (int port = 0; port < kVideoPortCount; ++port) usedPorts += first.options.vpUse[port] != 0;
  Check(lines.size() == 2 * (35 + 10 * static_cast<std::size_t>(usedPorts)),
        "the saved file does not hold one header and one value line per item");

  // The residual class (a) of the encoding rule: a saved line that is also UTF-8 from
  // U+0800 up (a rare kanji followed by a half-width kana).
  if (std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return IsWideUtf8(l); })) {
    CheckResidualClassA(qx530, files, first, lines);
    return 0;
  }
  SettingsLoad second;
  ProjectSettings again = Load(qx530, files, &second);
  Check(second.state == SettingsFileState::Read, "a saved file was not read back");
  CheckSameRecord(first, again);

  Check(SaveSettings(again, files).ok, "the second save failed");
  Check(files.Contents(kIniPath) == bytes, "a second save wrote other bytes");
  return 0;
}
