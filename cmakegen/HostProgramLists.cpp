/*
 * Reads the host program's include, definition and library lists from ProjectSettings through
 * SplitList. Entries holding a Visual Studio macro are recorded in leftOut under their list's
 * words. Library entries are split into paths and bare names, and a bare name loses its ".lib".
 * The file also finds the source folder's relative path below the project root, and picks a target
 * name that CMake accepts.
 */
#include "cmakegen/HostProgramLists.h"

#include <algorithm>

#include "model/ListSyntax.h"
#include "platform/Codepage.h"

namespace tessel {
namespace {

// "C:\SDK\SDK\VC\lib\qx500sgl.lib" names a folder, so it is linked by its path; "ws2_32.lib" does
// not, and becomes the name "ws2_32".
bool NamesAFolder(std::string_view entry) {
  return entry.find_first_of("\\/") != std::string_view::npos ||
         (entry.size() >= 2 && entry[1] == ':');
}

// The names CMake keeps for its own targets, and this project's run target.
constexpr const char* kReservedTargets[] = {
    "all",        "ALL_BUILD",     "clean",         "edit_cache", "help",       "install",
    "INSTALL",    "install/local", "install/strip", "package",    "PACKAGE",    "package_source",
    "preinstall", "rebuild_cache", "RUN_TESTS",     "test",       "ZERO_CHECK", "run"};

}  // namespace

// A ")" must come after the "$("; "$(SolutionDir)include" counts, while "$(" alone or ")$(" does
// not.
bool HoldsVisualStudioMacro(std::string_view entry) {
  const std::size_t open = entry.find("$(");
  return open != std::string_view::npos && entry.find(')', open) != std::string_view::npos;
}

HostProgramLists ReadHostProgramLists(const ProjectSettings& s) {
  HostProgramLists lists;
  // Each non-empty entry goes either to leftOut, after the list's words ("include folder
  // $(SolutionDir)include"), or to that list's add function. Entries keep their order.
  const auto take = [&](const std::string& list, const char* words, auto&& add) {
    for (const std::string_view entry : SplitList(list, EmptyEntries::Drop)) {
      if (HoldsVisualStudioMacro(entry)) {
        lists.leftOut.push_back(std::string(words) + " " + std::string(entry));
      } else {
        add(std::string(entry));
      }
    }
  };
  take(s.vcInclude, "include folder",
       [&](std::string entry) { lists.includeFolders.push_back(std::move(entry)); });
  take(s.vcDefine, "definition",
       [&](std::string entry) { lists.definitions.push_back(std::move(entry)); });
  take(s.vcLibrary, "library", [&](std::string entry) {
    if (NamesAFolder(entry)) {
      lists.libraryFiles.push_back(std::move(entry));
      return;
    }
    // kernel32.lib is MinGW-w64's libkernel32.a; the linker finds either by the name.
    if (entry.size() > 4 &&
        EqualsIgnoreAsciiCase(std::string_view(entry).substr(entry.size() - 4), ".lib")) {
      entry.resize(entry.size() - 4);
    }
    lists.libraryNames.push_back(std::move(entry));
  });
  return lists;
}

std::string SourceFolderBelowRoot(const ProjectSettings& s) {
  const std::string root = ProjectRoot(s);
  std::string below;
  // A backslash must follow the root, so C:\Work\DemoX\src is not taken as lying below
  // C:\Work\Demo. A srcDir equal to the root, or outside it, gives "".
  if (s.srcDir.size() > root.size() && s.srcDir.compare(0, root.size(), root) == 0 &&
      s.srcDir[root.size()] == '\\') {
    below = s.srcDir.substr(root.size() + 1);
  }
  std::replace(below.begin(), below.end(), '\\', '/');
  return below;
}

std::string HostTargetName(const ProjectSettings& s) {
  const std::string& name = s.projectName;
  // The name must be non-empty and use only these ASCII characters; "my demo" fails because of its
  // space.
  const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '+' || c == '-';
  });
  const bool reserved = std::any_of(std::begin(kReservedTargets), std::end(kReservedTargets),
                                    [&](const char* taken) { return name == taken; }) ||
                        name.rfind("__cmake", 0) == 0;
  return plain && !reserved ? name : "host_program";
}

}  // namespace tessel
