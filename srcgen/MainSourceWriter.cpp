#include "srcgen/MainSourceWriter.h"

namespace tessel {

// Not written yet: fails like a writer that cannot create its file, so that no run
// claims a file it did not write.
int WriteMainSourceFile(const ProjectSettings&, const Services&) { return -1; }

}  // namespace tessel
