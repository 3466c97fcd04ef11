// Any bytes as Tessel2.ini, then a generation run of both kinds with every file: a value
// that would break a project file must stop the run before anything is written, and a
// run that goes on must write files whose only control characters are the line ends (CR
// LF, never one alone) and tabs. The first byte picks the installed product and the
// project's kinds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "generation/GenerationRun.h"
#include "model/SdkEnvironment.h"
#include "model/SettingsFile.h"
#include "platform/Uuid.h"
#include "platform/WineRegistry.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/ScriptedPrompt.h"

namespace tessel {
namespace {

void Check(bool condition, const char* what) { fuzz::Check(condition, "generation run", what); }

const WineRegistry& SdkRegistry(bool qx530) {
  auto make = [](const char* product) {
    return WineRegistry::FromText(
        fuzz::SdkRegistryText(product, "C:\\\\SDK",
                              "\n[Software\\\\Renesas\\\\AutoUpdate\\\\HEW] 1700000000\n"
                              "\"Location\"=\"C:\\\\Renesas\\\\Hew\"\n"));
  };
  static const WineRegistry qx530Registry = make("Qx530");
  static const WineRegistry otherRegistry = make("Qx510");
  return qx530 ? qx530Registry : otherRegistry;
}

// Whether every control character of `bytes` is a tab or part of a CR LF pair.
bool OnlyLineEndsAndTabs(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      ++i;
    } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
      return false;
    }
  }
  return true;
}

// A UUID source that always gives the same UUID: the run is the same for the same input.
class FixedUuids final : public UuidSource {
 public:
  UuidStatus Create(Uuid& out) override {
    out = Uuid{0x01234567, 0x89AB, 0xCDEF, {1, 2, 3, 4, 5, 6, 7, 8}};
    return kUuidOk;
  }
};

}  // namespace
}  // namespace tessel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessel;
  const std::uint8_t choice = size > 0 ? data[0] : 0;
  const std::string input(reinterpret_cast<const char*>(data), size);

  test::MemoryFileSystem files;
  files.AddDirectories("C:\\work");
  files.AddDirectories("C:\\out");
  Check(files.WriteFile("C:\\work\\Tessel2.ini", input).ok, "the input is not stored");
  files.log.clear();

  ProjectSettings s;
  SetStartValues(s);
  const WineRegistry& registry = SdkRegistry((choice & 1) != 0);
  Check(static_cast<bool>(ReadSdkEnvironment(s, registry)), "the SDK registry is not read");
  LoadSettings(s, files);

  GenerationInputs in;
  in.projectVc = (choice >> 1) & 1;
  in.projectHew = (choice >> 2) & 1;
  in.createSln = (choice >> 3) & 1;
  in.outputDirText = s.outputDir.empty() ? "C:\\out" : s.outputDir;
  in.projectNameText = s.projectName.empty() ? "P" : s.projectName;
  in.workingOptions = s.options;
  in.workingOptions.srcEnable = 1;
  FixedUuids uuids;
  const Services services{registry, files, uuids};
  test::ScriptedPrompt prompt;
  const GenerationResult result = RunGeneration(s, in, services, prompt);

  bool wroteFiles = false;
  for (const std::string& step : files.log) {
    if (!step.starts_with("write ")) continue;
    wroteFiles = true;
    const std::string path = step.substr(6);
    // The project's record (.tessel2) is the run's own file, not one a tool opens.
    if (path.find("\\.tessel2\\") != std::string::npos) continue;
    Check(OnlyLineEndsAndTabs(files.Contents(path)), "a written file holds a control character");
  }
  Check(!prompt.shown.empty(), "the run ended without a message");
  const std::string& last = prompt.shown.back().text;
  if (last.find("制御文字") != std::string::npos || last.find("259バイト") != std::string::npos) {
    Check(files.log.empty(), "a refused run created something");
  }
  Check(!result.completed || wroteFiles, "a completed run wrote nothing");
  return 0;
}
