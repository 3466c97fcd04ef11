// The files that editors read through clangd (VS Code, Neovim, Qt Creator, CLion): the
// compilation database compile_commands.json, which Tessel2 writes from the settings so
// that an editor knows the SDK's headers before any build, and .clangd, which makes clang
// take MinGW-w64's headers. Both lie in the project root.
#pragma once

#include <string>

#include "cmakegen/HostProgramLists.h"
#include "model/ProjectSettings.h"
#include "platform/TextFile.h"

namespace tessel {

// compile_commands.json: one entry, main.c of the source folder, compiled as the CMake
// project's Debug configuration compiles it for i686, with the include folders as host
// paths found now through `hostPathOf` (a relative one from the project root). A folder
// that no drive holds, and an entry with a Visual Studio macro, are left out.
std::string CompileCommandsText(const ProjectSettings& settings, const HostPathOf& hostPathOf);
GeneratedFile CompileCommandsFile(const ProjectSettings& settings, const HostPathOf& hostPathOf);

// .clangd: the MinGW-w64 target for every file of the project.
std::string ClangdConfigText();
GeneratedFile ClangdConfigFile(const ProjectSettings& settings);

// `text` as a JSON string, quotes included.
std::string JsonString(std::string_view text);

}  // namespace tessel
