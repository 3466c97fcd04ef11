#include "hewgen/HewWorkspaceWriter.h"

namespace tessel {

// Not written yet: fails like a writer that cannot create its file, so that no run
// claims a file it did not write.
int WriteHewWorkspaceFile(const ProjectSettings&, const Services&) { return -1; }

}  // namespace tessel
