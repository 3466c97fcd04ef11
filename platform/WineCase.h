// Names that Wine decides: file names and registry keys match without regard to case as
// Wine matches them, through Unicode's simple upper-case mapping of the BMP (full-width
// and Greek letters included), not through ASCII alone. The program's own texts (product
// names, extensions, list entries) keep their ASCII-only comparisons (platform/Codepage.h).
#pragma once

#include <string>
#include <string_view>

namespace tessel {

// The upper case of `c` as Wine maps it; `c` itself when Wine keeps it.
char32_t WineUpperCase(char32_t c);

// `utf8` with every character mapped by WineUpperCase. Bytes that are not UTF-8 stay as
// they are, so two names fold alike only when Wine would take them for the same name.
std::string WineFoldCase(std::string_view utf8);

// Whether `a` and `b` name the same file or key for Wine.
bool WineEqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace tessel
