// The writers of a run, as a table: which file each makes, when, and the message that
// stops the run when its file cannot be written. A writer is a pure function from the
// record (and read-only views of the registry and the drives) to its file; it touches no
// file.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "model/ProjectSettings.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "platform/TextFile.h"

namespace tessel {

// What a writer may look at besides the record, read-only: the registry (the HEW workspace
// names the tool chain's folders) and the drives (the editors' compilation database names
// host paths).
struct WriterViews {
  const Registry& registry;
  const FileSystem& files;
};

using WriterFunction = std::function<GeneratedFile(const ProjectSettings&, const WriterViews&)>;

struct GenerationWriter {
  std::string_view name;  // the file's kind, as tests name it: "sln", "vcproj", ...
  // Whether the record's choices make this file.
  bool (*chosen)(const ProjectSettings& settings);
  // The failure message when the file cannot be written (RunMessages.h).
  const char* failureMessage;
  WriterFunction make;
};

// The writers in the order a run calls them (and writes their files).
using GenerationWriters = std::vector<GenerationWriter>;

// The program's writers: solution, Visual Studio project, HEW workspace, HEW project,
// main.c, then the CMake project's CMakeLists.txt, tool chain file, compilation database
// and .clangd. Tests copy the table and replace a writer's `make`.
const GenerationWriters& DefaultWriters();

}  // namespace tessel
