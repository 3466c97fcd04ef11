// The elements of the host program's CMakeLists.txt, in the order CMakeListsText writes
// them. Each appends its lines to `out`; tests check one element at a time through them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/ProjectSettings.h"
#include "platform/TextOutput.h"

namespace tessel::cmakelists {

using Element = void (*)(TextOutput& out, const ProjectSettings& s);

// What the file is and the three commands that build and run the program.
void Header(TextOutput& out, const ProjectSettings& s);
// The minimum CMake, the toolchain file beside it, project(), Debug by default.
void Project(TextOutput& out, const ProjectSettings& s);
// The host-side lists of the settings, and a comment naming the entries left out.
void Lists(TextOutput& out, const ProjectSettings& s);
// The Wine prefix, from $WINEPREFIX when CMake configures.
void WinePrefix(TextOutput& out, const ProjectSettings& s);
// The letters beyond ASCII that Wine matches without regard to case, for the names of
// these paths, and the function that folds a name with them.
void CaseFolding(TextOutput& out, const ProjectSettings& s);
// The functions that find a Windows path in the prefix, and the lists found with them.
void HostPaths(TextOutput& out, const ProjectSettings& s);
// The .c files of the source folder.
void Sources(TextOutput& out, const ProjectSettings& s);
// Wine as the emulator that runs the program, with the SDK's library folders on WINEPATH.
void Emulator(TextOutput& out, const ProjectSettings& s);
// The console program and its settings, and the run target.
void Program(TextOutput& out, const ProjectSettings& s);

// The pairs (letter, the upper case Wine gives it) that folding a name of `paths` needs
// beyond ASCII: every letter that Wine takes for the same as a letter of the paths. In
// the order the letters first appear, each pair once.
std::vector<std::pair<std::string, std::string>> CaseFoldPairs(
    const std::vector<std::string>& paths);

}  // namespace tessel::cmakelists
