// The syntax of the record's list values: ';' lists (include folders, defines, libraries)
// and the SH linker's section placements `names(address)` joined by '|'. Values are UTF-8,
// where no byte of a multi-byte character is ever ';', '|', '(' or ')', so byte searches
// cannot cut a character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessel {

// Whether the empty entries of a list (`a;;b`, a lone `;`) are entries of their own.
enum class EmptyEntries { Keep, Drop };

// The entries of a ';' list, in order. A ';' at the very end closes the last entry rather
// than opening an empty one, so "a;" is one entry and "" none; spaces are kept as typed.
// The views point into `list`.
std::vector<std::string_view> SplitList(std::string_view list,
                                        EmptyEntries empties = EmptyEntries::Keep);

// One placement of the SH linker's section list: the section names and their address.
struct SectionPlacement {
  std::string_view names;
  std::string_view address;
};

// The placements of a '|'-separated section list. A piece without an address in
// parentheses is left out; the address ends at the first ')' after the '('.
std::vector<SectionPlacement> ParseSections(std::string_view sections);
// One placement as the list holds it: `names(address)`.
std::string FormatSection(std::string_view names, std::string_view address);

}  // namespace tessel
