// Any bytes as a prefix's system.reg: reading it must neither crash nor hang, and the SDK
// that register-sdk then writes into it must be what the next start-up reads, wherever the
// file's own lines put the key (twice, with broken lines or hex lists around it), unless
// register-sdk refuses the edit because it does not read back (a damaged file).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "model/SdkEnvironment.h"
#include "platform/Codepage.h"
#include "platform/RegistryFileEditor.h"
#include "platform/WinePrefixSetup.h"
#include "platform/WineRegistry.h"

namespace tessel {
namespace {

// The key as Wine spells it in its files, and what register-sdk stores: a product and a
// path with backslashes, a blank and characters beyond ASCII, as escapes must carry them
// (a quote is no longer one: no Windows path holds it, and start-up refuses it).
constexpr const char* kSdkFileKey = "Software\\SOLKARN\\TQ510SYS\\SDK";
constexpr const char* kProduct = "Qx530";
constexpr const char* kPath = "C:\\\xE8\xA1\xA8\\SDK 1\\";

void Check(bool condition, const char* what) { fuzz::Check(condition, "registry reader", what); }

// What start-up reads from a registry that parsed: either nothing, or values that fit the
// program's buffers, with the SDK path ending in a backslash.
void CheckStartUp(const WineRegistry& registry) {
  ProjectSettings s;
  if (ReadSdkEnvironment(s, registry) != 0) return;
  Check(Cp932Length(s.productName) < kProductNameCapacity, "the product does not fit");
  Check(!s.sdkPath.empty() && s.sdkPath.back() == '\\', "the SDK path has no final backslash");
  // At most 255 bytes as read, and the closing backslash that start-up adds.
  Check(Cp932Length(s.sdkPath) <= kSdkPathCapacity, "the SDK path does not fit");
}

const std::vector<RegistryStringValue>& SdkValues() {
  static const std::vector<RegistryStringValue> values = {
      {kSdkFileKey, "Product", kProduct},
      {std::string(kSdkFileKey) + "\\" + kProduct, "Path", kPath}};
  return values;
}

std::string Register(std::string_view text) {
  auto editor = RegistryFileEditor::Open(text);
  if (!editor) return {};
  const auto when = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
  for (const RegistryStringValue& v : SdkValues()) editor->SetString(v.key, v.name, v.value, when);
  return editor->Text();
}

}  // namespace
}  // namespace tessel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessel;
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckStartUp(WineRegistry::FromText(text));

  // register-sdk refuses a file that does not start with Wine's signature; give the
  // editor one that does as well, so that the fuzzer reaches the edit with any body.
  for (const std::string& file : {text, std::string(kWineRegistrySignature) + "\n" + text}) {
    const std::string edited = Register(file);
    if (edited.empty()) continue;
    // What does not read back, register-sdk refuses, leaving the file as it was.
    if (FirstValueNotReadBack(edited, SdkValues())) continue;
    ProjectSettings s;
    Check(ReadSdkEnvironment(s, WineRegistry::FromText(edited)) == 0,
          "the registered SDK is not read back");
    Check(s.productName == kProduct, "the product read back differs");
    Check(s.sdkPath == kPath, "the path read back differs");
    Check(Register(edited) == edited, "registering the same SDK again changed the file");
  }
  return 0;
}
