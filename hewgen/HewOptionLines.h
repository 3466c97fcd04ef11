// The option lines of the SuperH tool chain that a HEW project file holds, one per build
// tool and configuration. An option line is a row of tokens "[type|KEYWORD|value]"; the
// libraries, include directories, defines and section placements of the settings reach
// the line through four fragments built from the on-board lists.
#pragma once

#include <string>

#include "model/ProjectSettings.h"

namespace tessel {

enum class HewConfiguration { Debug, Release };

enum class HewTool { OptLinker, Assembler, Compiler, LibraryGenerator };

// Each builder appends its fragment to `line`, and appends nothing at all for an empty
// list. Lists are split at ';' (a ';' at the very end adds no entry; empty entries in
// between are kept). A double quote inside an entry is written as ^", the format's own
// escape, so that it cannot end the option record early.

// The ".lib" entries as one INPUTLIBRARY token, then the ".rel" entries as one INPUT
// token (extensions compared without regard to case; other entries are left out), then
// one space — the space also when no entry qualified.
void BuildInputOption(std::string shLibrary, std::string& line);
// " [S|INCLUDE|^"dir^"|^"dir^"] "
void BuildIncludeOption(std::string shInclude, std::string& line);
// " [S|DEFINE|A|B] "
void BuildDefineOption(std::string shDefine, std::string& line);
// " [S|START|placements]" and a line end.
void BuildStartOption(std::string shSection, std::string& line);

// The whole option line of `tool` in `configuration`. The compiler's and the library
// generator's lines end with a line end, the linker's only when shSection is not empty,
// the assembler's never.
std::string HewOptionLine(HewTool tool, HewConfiguration configuration,
                          const ProjectSettings& settings);

}  // namespace tessel
