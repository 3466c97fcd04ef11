// The system's words for an error number as the program's messages give them: glibc's
// Japanese messages, whatever the locale the tests run in.
#pragma once

#include <cstring>
#include <string>

#include "platform/LocaleText.h"

namespace tessel::test {

inline std::string SystemWords(int error) {
  static const bool japanese = [] {
    UseJapaneseSystemMessages();
    return true;
  }();
  (void)japanese;
  return std::strerror(error);
}

}  // namespace tessel::test
