/*
 * Rewrites the record's ';'-separated library and define lists when the library page's choices
 * change, using substring-based list primitives. SetBoardSystem swaps the host library name and
 * adds or cuts MULTI_BOARD_CONFIG; SetOnboardLibraries stores its flags, then adds or removes
 * shLibrary entries through SetOnboardLibrary.
 */
#include "model/LibraryLists.h"

#include "model/SdkEnvironment.h"

namespace tessel {
namespace {

constexpr std::string_view kMultiBoardDefine = "MULTI_BOARD_CONFIG";
constexpr std::string_view kSingleBoardLibrary = "qx500sgl.lib";
constexpr std::string_view kMultiBoardLibrary = "qx500mul.lib";

// On: add the library's entry unless the list already names it. Off: remove the entry.
void SetOnboardLibrary(ProjectSettings& s, int on, const std::string& fileName) {
  // Only 1 means on; any other value removes. The presence check looks for the bare file name, so
  // a listed copy in any folder counts, while the added entry is the full path from
  // OnboardLibraryPath.
  if (on == 1) {
    if (!ListContains(s.shLibrary, fileName))
      ListAppend(s.shLibrary, OnboardLibraryPath(s, fileName));
  } else {
    ListRemoveEntryContaining(s.shLibrary, fileName);
  }
}

}  // namespace

bool ListContains(std::string_view list, std::string_view name) {
  return list.find(name) != std::string_view::npos;
}

void ListAppend(std::string& list, std::string_view entry) {
  if (!list.empty()) list += ';';
  list += entry;
}

void ListReplaceAll(std::string& list, std::string_view from, std::string_view to) {
  // An empty `from` would match at the same position forever, so the loop would never end.
  if (from.empty()) return;
  std::string result;
  std::size_t done = 0;
  // Each search restarts after the previous match: ";;" in "a;;;b" matches once, giving "a;;b".
  for (std::size_t at = list.find(from); at != std::string::npos; at = list.find(from, done)) {
    result.append(list, done, at - done);
    result += to;
    done = at + from.size();
  }
  result.append(list, done);
  list = std::move(result);
}

void ListTidy(std::string& list) {
  ListReplaceAll(list, ";;", ";");
  if (!list.empty() && list.front() == ';') list.erase(0, 1);
  if (!list.empty() && list.back() == ';') list.pop_back();
}

void ListRemoveEntryContaining(std::string& list, std::string_view name) {
  const std::size_t at = list.find(name);
  if (at == std::string::npos) return;
  const std::size_t end = at + name.size();
  // Erasing starts at the ';' before the match, so "A;x\netstk3.lib;B" loses ";x\netstk3.lib" and
  // keeps ";B"; with no earlier ';' it starts at 0, and ListTidy drops the ';' left in front.
  const std::size_t separator = end == 0 ? std::string::npos : list.rfind(';', end - 1);
  const std::size_t from = separator == std::string::npos ? 0 : separator;
  list.erase(from, end - from);
  ListTidy(list);
}

bool HasNetworkLibrary(const ProjectSettings& s) {
  return ListContains(s.shLibrary, NetworkLibraryName(s.productName));
}

bool HasUsbLibrary(const ProjectSettings& s) {
  return IsQx530Product(s.productName) && ListContains(s.shLibrary, kUsbLibraryName);
}

void SetBoardSystem(ProjectSettings& s, int boardSystem) {
  s.boardSystem = boardSystem;
  if (boardSystem != 0) {
    ListReplaceAll(s.vcLibrary, kSingleBoardLibrary, kMultiBoardLibrary);
    for (std::string* defines : {&s.vcDefine, &s.shDefine}) {
      if (!ListContains(*defines, kMultiBoardDefine)) ListAppend(*defines, kMultiBoardDefine);
    }
  } else {
    ListReplaceAll(s.vcLibrary, kMultiBoardLibrary, kSingleBoardLibrary);
    for (std::string* defines : {&s.vcDefine, &s.shDefine}) {
      // Replacing with nothing leaves ";;" or an edge ';', which ListTidy removes:
      // "A;MULTI_BOARD_CONFIG;B" becomes "A;;B", then "A;B".
      ListReplaceAll(*defines, kMultiBoardDefine, "");
      ListTidy(*defines);
    }
  }
}

void SetOnboardLibraries(ProjectSettings& s, int useNetLib, int useUsbLib) {
  s.useNetLib = useNetLib;
  s.useUsbLib = useUsbLib;
  SetOnboardLibrary(s, useNetLib, NetworkLibraryName(s.productName));
  // On other products the USB entry is neither added nor removed, yet useUsbLib is still stored.
  if (IsQx530Product(s.productName)) SetOnboardLibrary(s, useUsbLib, kUsbLibraryName);
}

}  // namespace tessel
