// The writers of a run, as a table: which file each makes, when, and the message that
// stops the run when its file cannot be written. A writer is a pure function from the
// record (and a read-only view of the registry) to its file; it touches no file.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "model/ProjectSettings.h"
#include "platform/Registry.h"
#include "platform/TextFile.h"

namespace tessel {

using WriterFunction = std::function<GeneratedFile(const ProjectSettings&, const Registry&)>;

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
// main.c. Tests copy the table and replace a writer's `make`.
const GenerationWriters& DefaultWriters();

}  // namespace tessel
