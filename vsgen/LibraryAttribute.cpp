#include "vsgen/LibraryAttribute.h"

#include <algorithm>
#include <vector>

#include "model/ListSyntax.h"
#include "platform/Codepage.h"

namespace tessel {

std::string BuildLibraryAttribute(std::string_view list, LibraryAttributeMode mode) {
  const bool names = mode == LibraryAttributeMode::Names;
  // The list is UTF-8, where no byte of a multi-byte character is ever ';' or '\', and
  // folding only ASCII letters leaves every Japanese character as it is.
  std::vector<std::string_view> taken;
  std::string value;
  for (const std::string_view entry : SplitList(list, EmptyEntries::Drop)) {
    std::string_view contribution = entry;
    if (const std::size_t slash = entry.rfind('\\'); slash != std::string_view::npos) {
      contribution = names ? entry.substr(slash + 1) : entry.substr(0, slash);
    }
    const bool repeat = std::any_of(taken.begin(), taken.end(), [&](std::string_view earlier) {
      return EqualsIgnoreAsciiCase(earlier, contribution);
    });
    if (repeat) continue;
    if (!taken.empty()) value += names ? ' ' : ';';
    value += contribution;
    taken.push_back(contribution);
  }
  return value;
}

}  // namespace tessel
