#include "generation/GenerationWriters.h"

#include "generation/RunMessages.h"
#include "hewgen/HewProjectWriter.h"
#include "hewgen/HewWorkspaceWriter.h"
#include "srcgen/MainSourceWriter.h"
#include "vsgen/SolutionWriter.h"
#include "vsgen/VcProjectWriter.h"

namespace tessel {
namespace {

bool VisualStudioChosen(const ProjectSettings& s) { return s.projectVc == 1; }
bool HewChosen(const ProjectSettings& s) { return s.projectHew == 1; }
bool MainSourceChosen(const ProjectSettings& s) { return s.options.srcEnable == 1; }

// A writer that needs no registry.
WriterFunction FromRecord(GeneratedFile (*file)(const ProjectSettings&)) {
  return [file](const ProjectSettings& s, const Registry&) { return file(s); };
}

}  // namespace

const GenerationWriters& DefaultWriters() {
  static const GenerationWriters kWriters{
      {"sln", VisualStudioChosen, kSolutionFailedMessage, FromRecord(SolutionFile)},
      {"vcproj", VisualStudioChosen, kVcProjectFailedMessage, FromRecord(VcProjectFile)},
      {"hws", HewChosen, kHewWorkspaceFailedMessage, HewWorkspaceFile},
      {"hwp", HewChosen, kHewProjectFailedMessage, FromRecord(HewProjectFile)},
      {"main.c", MainSourceChosen, kMainSourceFailedMessage, FromRecord(MainSourceFile)},
  };
  return kWriters;
}

}  // namespace tessel
