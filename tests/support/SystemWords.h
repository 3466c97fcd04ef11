// The system's words for an error number as the program's messages give them: glibc's
// Japanese messages, whatever the locale the tests run in.
#pragma once

#include <string>

#include "platform/LocaleText.h"

namespace tessel::test {

inline std::string SystemWords(int error) { return SystemErrorText(error); }

}  // namespace tessel::test
