/*
 * Builds the text of the host program's CMakeLists.txt from the project settings by running a
 * fixed sequence of element functions, each writing one block into a shared TextOutput.
 * CMakeListsText writes the header and then each element in order, and CMakeListsFile places that
 * text in the project root. Most elements copy fixed CMake text through Lines, while Lists,
 * CaseFolding, Sources and Program build their lines from the settings. The emitted script relies
 * on this order: the HOST_* lists, WINE_PREFIX and the WINE_CASE tables must exist before the path
 * functions run, and WINE_PROGRAM must be set before Program tests it.
 */
#include "cmakegen/CMakeListsWriter.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "cmakegen/CMakeListsElements.h"
#include "cmakegen/CMakeText.h"
#include "cmakegen/HostProgramLists.h"
#include "cmakegen/ToolchainWriter.h"
#include "platform/Codepage.h"
#include "platform/WineCase.h"

namespace tessel {
namespace cmakelists {
namespace {

// Lines of CMake that are the same in every project, each written as it stands.
void Lines(TextOutput& out, std::string_view text) {
  // Each '\n'-ended piece goes out through RawLine, so the block keeps its own indentation. A
  // trailing newline ends the loop after it is removed, so no empty last line is written, and an
  // empty text writes nothing. For example, "a\n\nb" writes "a", "" and "b".
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    out.RawLine(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// set(NAME ...) with one argument a line.
void SetList(TextOutput& out, const char* name, const std::vector<std::string>& values) {
  out.Line(std::string("set(") + name);
  out.Indent();
  // Each value goes through cmake::Argument, so an empty list gives just "set(NAME" and ")" on two
  // lines.
  for (const std::string& value : values) out.Line(cmake::Argument(value));
  out.Outdent();
  out.Line(")");
}

// The characters of a UTF-8 text, each as its own UTF-8 sequence.
std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> characters;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 1;
    // length starts at 1, so the byte at `at` is always taken whatever it is. The bytes after it
    // join it while their top two bits are 10. For example, "Σa" (CE A3 61) gives "Σ" (two bytes)
    // and then "a".
    while (at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
      ++length;
    }
    characters.emplace_back(text.substr(at, length));
    at += length;
  }
  return characters;
}

// Every letter beyond ASCII that Wine upper-cases, under the upper case it gets.
const std::map<std::string, std::vector<std::string>>& LettersByUpperCase() {
  // Built once, on the first call, and kept for the life of the process. Keys are what
  // WineFoldCase gives, and each value lists the letters that fold to that key, in code-point
  // order. Letters the fold leaves unchanged are not recorded, and code points above 0xFFFF are
  // not covered.
  static const auto* const letters = [] {
    auto* map = new std::map<std::string, std::vector<std::string>>;
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
      // Surrogate code points are skipped, since they are not characters of their own in UTF-8.
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      std::string letter;
      AppendUtf8(letter, c);
      std::string upper = WineFoldCase(letter);
      if (upper != letter) (*map)[std::move(upper)].push_back(std::move(letter));
    }
    return map;
  }();
  return *letters;
}

// CMake's TOUPPER changes ASCII letters only, so each WINE_CASE_FROM/WINE_CASE_TO pair that
// CaseFolding writes handles one other letter. With no pairs, both lists are unset and the loop
// does nothing.
constexpr std::string_view kCaseFoldFunction = R"(function(wine_fold_case out text)
  string(TOUPPER "${text}" text)
  foreach(from to IN ZIP_LISTS WINE_CASE_FROM WINE_CASE_TO)
    string(REPLACE "${from}" "${to}" text "${text}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction())";

// Ends by calling the functions it defines. This leaves host_include_folders, host_library_files
// and host_library_folders (the files' folders, without repeats) for Program. Once one name fails
// to match in any case, the rest of the path is appended exactly as written.
constexpr std::string_view kHostPathFunctions =
    R"(# wine_host_path(OUT PATH): the host path of the Windows path PATH, as Wine finds it: a
# drive through the prefix's dosdevices links (without that folder, C: is drive_c and
# Z: is /), a path without a drive on Z:, a relative path from the project root, each
# existing name matched without regard to case. Empty when the drive is not mapped.
function(wine_host_path out path)
  set(${out} "" PARENT_SCOPE)
  string(REPLACE "\\" "/" path "${path}")
  if(path MATCHES "^([A-Za-z]):(.*)$")
    string(TOLOWER "${CMAKE_MATCH_1}" drive)
    set(rest "${CMAKE_MATCH_2}")
    if(IS_DIRECTORY "${WINE_PREFIX}/dosdevices")
      if(NOT IS_DIRECTORY "${WINE_PREFIX}/dosdevices/${drive}:")
        return()
      endif()
      file(REAL_PATH "${WINE_PREFIX}/dosdevices/${drive}:" root)
    elseif(drive STREQUAL "c")
      set(root "${WINE_PREFIX}/drive_c")
    elseif(drive STREQUAL "z")
      set(root "/")
    else()
      return()
    endif()
  elseif(path MATCHES "^//")
    return()
  elseif(path MATCHES "^/")
    set(root "/")
    set(rest "${path}")
  else()
    set(root "/")
    set(rest "${CMAKE_CURRENT_SOURCE_DIR}/${path}")
  endif()
  string(REPLACE "/" ";" parts "${rest}")
  set(names)
  foreach(part IN LISTS parts)
    if(part STREQUAL ".." AND names)
      list(POP_BACK names)
    elseif(NOT part STREQUAL "" AND NOT part STREQUAL "." AND NOT part STREQUAL "..")
      list(APPEND names "${part}")
    endif()
  endforeach()
  string(REGEX REPLACE "/$" "" host "${root}")
  set(matching TRUE)
  foreach(name IN LISTS names)
    if(matching AND NOT EXISTS "${host}/${name}" AND NOT IS_SYMLINK "${host}/${name}")
      wine_fold_case(wanted "${name}")
      file(GLOB entries LIST_DIRECTORIES true RELATIVE "${host}/" "${host}/*")
      list(SORT entries)
      set(matching FALSE)
      foreach(entry IN LISTS entries)
        wine_fold_case(folded "${entry}")
        if(folded STREQUAL wanted)
          set(name "${entry}")
          set(matching TRUE)
          break()
        endif()
      endforeach()
    endif()
    string(APPEND host "/${name}")
  endforeach()
  if(host STREQUAL "")
    set(host "/")
  endif()
  set(${out} "${host}" PARENT_SCOPE)
endfunction()

# wine_host_paths(OUT WHAT PATHS...): the host paths of PATHS; one that no drive maps is
# left out, and one that is not there is named, with WHAT saying what it is.
function(wine_host_paths out what)
  set(hosts)
  foreach(path IN LISTS ARGN)
    wine_host_path(host "${path}")
    if(host STREQUAL "")
      message(WARNING "${what} ${path}: no drive of the Wine prefix ${WINE_PREFIX} holds it")
      continue()
    endif()
    if(NOT EXISTS "${host}")
      message(WARNING "${what} ${path}: ${host} is not there")
    endif()
    list(APPEND hosts "${host}")
  endforeach()
  set(${out} "${hosts}" PARENT_SCOPE)
endfunction()

wine_host_paths(host_include_folders "Include folder" ${HOST_INCLUDE_FOLDERS})
wine_host_paths(host_library_files "Library" ${HOST_LIBRARY_FILES})
set(host_library_folders)
foreach(file IN LISTS host_library_files)
  get_filename_component(folder "${file}" DIRECTORY)
  list(APPEND host_library_folders "${folder}")
endforeach()
list(REMOVE_DUPLICATES host_library_folders))";

// Runs at configure time. Each library path is cut at its last backslash to give its folder, and
// the resulting CMake list becomes WINEPATH. Every single quote turns into '\'' so the values stay
// inside the launcher's single-quoted shell words. Making the launcher the crosscompiling emulator
// is what lets the run target's COMMAND start the .exe through Wine.
constexpr std::string_view kEmulator =
    R"(# Wine runs the program (the run target, and whatever CMake runs of it), in the prefix,
# with the folders of the SDK's libraries on WINEPATH so that the SDK's DLLs are found.
find_program(WINE_PROGRAM NAMES wine wine64)
if(WINE_PROGRAM)
  set(wine_path ${HOST_LIBRARY_FILES})
  list(TRANSFORM wine_path REPLACE "\\\\[^\\\\]*$" "")
  list(REMOVE_DUPLICATES wine_path)
  set(launcher "${CMAKE_CURRENT_BINARY_DIR}/wine-run")
  string(REPLACE "'" "'\\''" quoted_prefix "${WINE_PREFIX}")
  string(REPLACE "'" "'\\''" quoted_path "${wine_path}")
  string(REPLACE "'" "'\\''" quoted_wine "${WINE_PROGRAM}")
  file(WRITE "${launcher}" "#!/bin/sh\n"
    "WINEPREFIX='${quoted_prefix}' WINEPATH='${quoted_path}' exec '${quoted_wine}' \"$@\"\n")
  file(CHMOD "${launcher}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
       GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${launcher}")
else()
  message(WARNING "Wine is not installed: the program is built, and the run target is left out")
endif())";

}  // namespace

// For every character of every path, looks up all letters whose upper case matches the character's
// own, and adds each (letter, upper) pair the first time it is seen. An upper-case letter is found
// through its fold, so "ｓ" and "Ｓ" yield the same pair. A character with no entry, such as an
// ASCII letter or a character without case, adds nothing.
std::vector<std::pair<std::string, std::string>> CaseFoldPairs(
    const std::vector<std::string>& paths) {
  std::vector<std::pair<std::string, std::string>> pairs;
  const auto& letters = LettersByUpperCase();
  for (const std::string& path : paths) {
    for (const std::string& character : Characters(path)) {
      const auto found = letters.find(WineFoldCase(character));
      if (found == letters.end()) continue;
      for (const std::string& letter : found->second) {
        std::pair<std::string, std::string> pair{letter, found->first};
        // The duplicate check compares whole pairs, so the order of first appearance across all
        // paths is the order written.
        if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) pairs.push_back(pair);
      }
    }
  }
  return pairs;
}

// Writes only comment lines, so the project name appears in them without escaping.
void Header(TextOutput& out, const ProjectSettings& s) {
  out.Line("# The host program " + s.projectName +
           ": a Windows console program built with MinGW-w64 and run under");
  out.Line("# Wine, written by Tessel2 from the project's settings.");
  out.Line("#");
  out.Line("#   cmake -S . -B build                   configure (i686, the default of MINGW_ARCH)");
  out.Line("#   cmake --build build                   build " + s.projectName + ".exe");
  out.Line("#   cmake --build build --target run      start it under Wine");
  out.Line("#");
  out.Line("# The Windows paths below are found in the Wine prefix ($WINEPREFIX, or ~/.wine) each");
  out.Line("# time CMake configures, so the project moves between machines with its prefix.");
}

// The toolchain file is set before project() because CMake reads CMAKE_TOOLCHAIN_FILE at the first
// project() call; a toolchain given on the command line is kept. Debug is forced into the cache
// only when no build type is set and the generator has a single configuration.
void Project(TextOutput& out, const ProjectSettings& s) {
  out.Line("cmake_minimum_required(VERSION 3.20)");
  out.Line("");
  out.Line("if(NOT CMAKE_TOOLCHAIN_FILE)");
  out.Indent();
  out.Line("set(CMAKE_TOOLCHAIN_FILE \"${CMAKE_CURRENT_SOURCE_DIR}/" +
           std::string(kToolchainFileName) + "\")");
  out.Outdent();
  out.Line("endif()");
  out.Line("");
  // HostTargetName gives the project name, or "host_program" for names CMake cannot take as a
  // target, as the tests show.
  out.Line("project(" + HostTargetName(s) + " LANGUAGES C)");
  out.Line("");
  out.Line("# Debug unless chosen otherwise, as the Visual Studio project starts.");
  out.Line("if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)");
  out.Indent();
  out.Line("set(CMAKE_BUILD_TYPE Debug CACHE STRING \"Debug or Release\" FORCE)");
  out.Outdent();
  out.Line("endif()");
  out.Line("set(CMAKE_EXPORT_COMPILE_COMMANDS ON)");
}

// Entries holding a macro are kept out of the set() lists and appear only as comment lines. They
// go unescaped, which is harmless inside a comment.
void Lists(TextOutput& out, const ProjectSettings& s) {
  const HostProgramLists lists = ReadHostProgramLists(s);
  out.Line("# The host-side lists of the project's settings.");
  SetList(out, "HOST_INCLUDE_FOLDERS", lists.includeFolders);
  SetList(out, "HOST_DEFINITIONS", lists.definitions);
  SetList(out, "HOST_LIBRARY_FILES", lists.libraryFiles);
  SetList(out, "HOST_LIBRARY_NAMES", lists.libraryNames);
  if (lists.leftOut.empty()) return;
  out.Line("# Left out, as CMake knows no Visual Studio macro:");
  for (const std::string& entry : lists.leftOut) out.Line("#   " + entry);
}

// FORCE makes a set $WINEPREFIX replace the cached value on every configure, while a configure
// without it keeps the cached prefix.
void WinePrefix(TextOutput& out, const ProjectSettings&) {
  Lines(out,
        R"(# The Wine prefix: $WINEPREFIX when set, otherwise the one of the last configuration,
# otherwise ~/.wine (a rebuild that configures again may run without $WINEPREFIX).
if(NOT "$ENV{WINEPREFIX}" STREQUAL "")
  set(WINE_PREFIX "$ENV{WINEPREFIX}" CACHE PATH "The Wine prefix of the SDK" FORCE)
elseif(NOT WINE_PREFIX)
  set(WINE_PREFIX "$ENV{HOME}/.wine" CACHE PATH "The Wine prefix of the SDK" FORCE)
endif())");
}

// Pairs come only from the include folders and library files, the only paths wine_host_path
// resolves. For example, "C:\ｉｎｃ" and "C:\Ｌ\x.lib" give FROM ｉ ｎ ｃ ｌ and TO Ｉ Ｎ Ｃ Ｌ.
void CaseFolding(TextOutput& out, const ProjectSettings& s) {
  const HostProgramLists lists = ReadHostProgramLists(s);
  std::vector<std::string> paths = lists.includeFolders;
  paths.insert(paths.end(), lists.libraryFiles.begin(), lists.libraryFiles.end());
  std::string from = "set(WINE_CASE_FROM";
  std::string to = "set(WINE_CASE_TO";
  for (const auto& [letter, upper] : CaseFoldPairs(paths)) {
    from += " " + letter;
    to += " " + upper;
  }
  out.Line("# Names match without regard to case, as Wine matches them: ASCII letters, and each");
  out.Line("# other letter of these paths with its upper case.");
  out.Line(from + ")");
  out.Line(to + ")");
  out.Line("");
  Lines(out, kCaseFoldFunction);
}

void HostPaths(TextOutput& out, const ProjectSettings&) { Lines(out, kHostPathFunctions); }

// An empty folder means the sources sit in the project root itself, giving "*.c". Quoted escapes
// \, " and $ so that a folder such as "My $P" is not expanded.
void Sources(TextOutput& out, const ProjectSettings& s) {
  const std::string folder = SourceFolderBelowRoot(s);
  out.Line(
      "# The program: every .c file of the source folder, found again at each build, so files");
  out.Line("# added there are built too.");
  out.Line("file(GLOB HOST_SOURCES CONFIGURE_DEPENDS " +
           cmake::Quoted(folder.empty() ? "*.c" : folder + "/*.c") + ")");
}

void Emulator(TextOutput& out, const ProjectSettings&) { Lines(out, kEmulator); }

// The lower-case host_* variables are the resolved host paths from the path functions, while
// HOST_DEFINITIONS and HOST_LIBRARY_NAMES go in unchanged. _DEBUG is defined in Debug, NDEBUG
// otherwise, and _CONSOLE always. The run target exists only when Wine was found.
void Program(TextOutput& out, const ProjectSettings& s) {
  const std::string target = HostTargetName(s);
  out.Line("add_executable(" + target + " ${HOST_SOURCES})");
  out.Line("set_target_properties(" + target + " PROPERTIES OUTPUT_NAME " +
           cmake::Quoted(s.projectName) + ")");
  out.Line("target_include_directories(" + target + " PRIVATE ${host_include_folders})");
  out.Line("target_compile_definitions(" + target + " PRIVATE ${HOST_DEFINITIONS}");
  out.Line("  $<$<CONFIG:Debug>:_DEBUG> $<$<NOT:$<CONFIG:Debug>>:NDEBUG> _CONSOLE)");
  out.Line("target_link_directories(" + target + " PRIVATE ${host_library_folders})");
  out.Line("target_link_libraries(" + target +
           " PRIVATE ${host_library_files} ${HOST_LIBRARY_NAMES})");
  out.Line("");
  out.Line("if(WINE_PROGRAM)");
  out.Indent();
  out.Line("add_custom_target(run COMMAND " + target +
           " WORKING_DIRECTORY \"${CMAKE_CURRENT_SOURCE_DIR}\"");
  out.Line("                  USES_TERMINAL VERBATIM)");
  out.Outdent();
  out.Line("endif()");
}

}  // namespace cmakelists

// Only the function pointer is compared against kElements[0], so Project alone gets no blank line
// before it. The indent unit is two spaces.
std::string CMakeListsText(const ProjectSettings& settings) {
  using namespace cmakelists;
  // The header leads straight into the first lines; a blank line parts the others.
  constexpr Element kElements[] = {Project,   Lists,   WinePrefix, CaseFolding,
                                   HostPaths, Sources, Emulator,   Program};
  TextOutput out("  ");
  Header(out, settings);
  for (const Element element : kElements) {
    if (element != kElements[0]) out.RawLine("");
    element(out, settings);
  }
  return out.Text();
}

GeneratedFile CMakeListsFile(const ProjectSettings& settings) {
  // The path is in Windows form, joined with a backslash onto ProjectRoot.
  return {ProjectRoot(settings) + "\\CMakeLists.txt", CMakeListsText(settings),
          TextEncoding::Utf8Lf};
}

}  // namespace tessel
