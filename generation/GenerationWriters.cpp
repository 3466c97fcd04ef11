#include "generation/GenerationWriters.h"

#include "cmakegen/CMakeListsWriter.h"
#include "cmakegen/EditorFilesWriter.h"
#include "cmakegen/ToolchainWriter.h"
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
// The CMake project stays outside the tree rules of the other kinds: its files lie in the
// project root and name the sources from there.
bool CMakeChosen(const ProjectSettings& s) { return s.projectCmake == 1; }

// A writer that needs nothing but the record.
WriterFunction FromRecord(GeneratedFile (*file)(const ProjectSettings&)) {
  return [file](const ProjectSettings& s, const WriterViews&) { return file(s); };
}

GeneratedFile HewWorkspaceFromRegistry(const ProjectSettings& s, const WriterViews& views) {
  return HewWorkspaceFile(s, views.registry);
}

// The editors' database names host paths, found through the drives of the file system
// the run writes to.
GeneratedFile CompileCommandsFromDrives(const ProjectSettings& s, const WriterViews& views) {
  return CompileCommandsFile(s, [&files = views.files](std::string_view windowsPath) {
    return files.HostPath(windowsPath);
  });
}

}  // namespace

const GenerationWriters& DefaultWriters() {
  static const GenerationWriters kWriters{
      {"sln", VisualStudioChosen, kSolutionFailedMessage, FromRecord(SolutionFile)},
      {"vcproj", VisualStudioChosen, kVcProjectFailedMessage, FromRecord(VcProjectFile)},
      {"hws", HewChosen, kHewWorkspaceFailedMessage, HewWorkspaceFromRegistry},
      {"hwp", HewChosen, kHewProjectFailedMessage, FromRecord(HewProjectFile)},
      {"main.c", MainSourceChosen, kMainSourceFailedMessage, FromRecord(MainSourceFile)},
      {"CMakeLists.txt", CMakeChosen, kCMakeListsFailedMessage, FromRecord(CMakeListsFile)},
      {"toolchain", CMakeChosen, kToolchainFailedMessage, FromRecord(ToolchainFile)},
      {"compile_commands.json", CMakeChosen, kCompileCommandsFailedMessage,
       CompileCommandsFromDrives},
      {".clangd", CMakeChosen, kClangdConfigFailedMessage, FromRecord(ClangdConfigFile)},
  };
  return kWriters;
}

}  // namespace tessel
