// The library page's list operations on any lists, as the detail dialog lets a user type
// them. Adding a choice twice changes nothing; choosing it and taking it back gives the
// lists back; and a removal never leaves a leading, trailing or doubled ';' where the
// entry stood, so a list without empty entries keeps having none.
//
// Input: a first byte of switches, then four lines (LF-separated): shLibrary, vcLibrary,
// vcDefine, shDefine.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "model/LibraryLists.h"
#include "model/SdkEnvironment.h"

namespace tessel {
namespace {

constexpr std::string_view kDefine = "MULTI_BOARD_CONFIG";

void Check(bool condition, const char* what) { fuzz::Check(condition, "list operations", what); }

// No empty entry: no leading, trailing or doubled ';'.
bool WellFormed(std::string_view list) {
  return list.empty() ||
         (list.front() != ';' && list.back() != ';' && list.find(";;") == std::string_view::npos);
}

std::size_t Occurrences(std::string_view list, std::string_view name) {
  std::size_t n = 0;
  for (auto at = list.find(name); at != std::string_view::npos; at = list.find(name, at + 1)) ++n;
  return n;
}

bool SameLists(const ProjectSettings& a, const ProjectSettings& b) {
  return a.shLibrary == b.shLibrary && a.vcLibrary == b.vcLibrary && a.vcDefine == b.vcDefine &&
         a.shDefine == b.shDefine;
}

using fuzz::NextLine;

// The removal on its own, with a name taken from the list itself.
void CheckRemoval(const std::string& list, std::string_view name) {
  if (name.empty() || name.find(';') != std::string_view::npos) return;
  std::string after = list;
  ListRemoveEntryContaining(after, name);
  const auto at = list.find(name);
  if (at == std::string::npos) {
    Check(after == list, "a removal without a match changed the list");
    return;
  }
  Check(after.size() < list.size(), "a removal kept the whole list");
  // The entries before the one that held the name stay as they were.
  const auto separator = list.rfind(';', at);
  if (WellFormed(list)) {
    Check(WellFormed(after), "a removal left an empty entry");
    if (separator != std::string::npos) {
      Check(after.starts_with(std::string_view(list).substr(0, separator)),
            "a removal changed the entries before");
    }
  }
}

}  // namespace
}  // namespace tessel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessel;
  if (size == 0) return 0;
  const std::uint8_t switches = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);

  ProjectSettings s;
  s.productName = (switches & 1) ? "Qx530" : "qX510";
  s.sdkPath = "C:\\\xE8\xA1\xA8\\SDK\\";
  s.shLibrary = NextLine(rest);
  s.vcLibrary = NextLine(rest);
  s.vcDefine = NextLine(rest);
  s.shDefine = NextLine(rest);
  const bool qx530 = IsQx530Product(s.productName);
  const std::string net = NetworkLibraryName(s.productName);

  // Removal of any part of an entry, as the name; the two bytes pick where it starts and
  // how long it is.
  if (!s.shLibrary.empty()) {
    const std::size_t from = (switches >> 1) % s.shLibrary.size();
    const std::size_t length = 1 + (switches >> 4) % 12;
    CheckRemoval(s.shLibrary, std::string_view(s.shLibrary).substr(from, length));
  }
  CheckRemoval(s.shLibrary, net);

  // Adding twice changes nothing; the libraries are then listed.
  ProjectSettings on = s;
  SetOnboardLibraries(on, 1, 1);
  Check(HasNetworkLibrary(on), "the network library is not listed");
  Check(!qx530 || HasUsbLibrary(on), "the USB library is not listed");
  if (WellFormed(s.shLibrary)) Check(WellFormed(on.shLibrary), "adding made an empty entry");
  ProjectSettings twice = on;
  SetOnboardLibraries(twice, 1, 1);
  Check(SameLists(twice, on), "adding the libraries twice changed the lists");
  if (!qx530) {
    Check(Occurrences(on.shLibrary, kUsbLibraryName) == Occurrences(s.shLibrary, kUsbLibraryName),
          "the USB library was touched for a product without one");
  }

  SetBoardSystem(on, 1);
  Check(!ListContains(on.vcLibrary, "qx500sgl.lib"), "the single-board library stayed");
  Check(ListContains(on.vcDefine, kDefine) && ListContains(on.shDefine, kDefine),
        "MULTI_BOARD_CONFIG is missing");
  twice = on;
  SetBoardSystem(twice, 1);
  Check(SameLists(twice, on), "choosing the device ID twice changed the lists");

  // Taking both choices back gives back lists that held none of the names before.
  ProjectSettings off = on;
  SetOnboardLibraries(off, 0, 0);
  SetBoardSystem(off, 0);
  Check(!ListContains(off.vcLibrary, "qx500mul.lib"), "the multi-board library stayed");
  const bool hadNone = !ListContains(s.shLibrary, net) &&
                       !ListContains(s.shLibrary, kUsbLibraryName) &&
                       !ListContains(s.vcLibrary, "qx500mul.lib") &&
                       !ListContains(s.vcDefine, kDefine) && !ListContains(s.shDefine, kDefine);
  if (hadNone && WellFormed(s.shLibrary) && WellFormed(s.vcDefine) && WellFormed(s.shDefine)) {
    Check(SameLists(off, s), "taking the choices back did not give the lists back");
  }
  // One MULTI_BOARD_CONFIG in a list without empty entries leaves none behind.
  for (const std::string* defines : {&on.vcDefine, &on.shDefine}) {
    if (!WellFormed(*defines) || Occurrences(*defines, kDefine) != 1) continue;
    std::string cut = *defines;
    ListReplaceAll(cut, kDefine, "");
    ListTidy(cut);
    Check(WellFormed(cut), "removing MULTI_BOARD_CONFIG left an empty entry");
  }
  return 0;
}
