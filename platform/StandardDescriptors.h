// The standard descriptors of a process that started with some of them closed.
#pragma once

namespace tessel {

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, so that no file
// the program opens later (a project file, a lock, a temporary file) can become one of
// them and receive the messages or the output meant for it. Called first thing in main;
// a closed standard error then only loses the messages.
void OpenClosedStandardDescriptors();

}  // namespace tessel
