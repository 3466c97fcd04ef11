// The main.c skeleton: a program for the board SDK that starts the image-processing
// system, sets up what the source template flags ask for, and releases the system.
#pragma once

#include <string>

#include "model/ProjectSettings.h"
#include "platform/TextFile.h"
#include "platform/TextOutput.h"

namespace tessel {

// Appends the whole text of main.c to `out` (UTF-8, LF line ends). The plain form starts
// the system with StartIP; with boardSystem not 0 the device-ID form opens a device
// handle and passes it to every call. Codes the value tables do not know are written as
// the empty text (interlace and trigger modes fall back to NONINTERLACE and NOTRIGER).
void WriteMainSource(const ProjectSettings& settings, TextOutput& out);

// The whole text of main.c (WriteMainSource into an empty output). Touches no file.
std::string MainSourceText(const ProjectSettings& settings);

// main.c as the run writes it: srcDir\main.c, MainSourceText, CP932.
GeneratedFile MainSourceFile(const ProjectSettings& settings);

}  // namespace tessel
