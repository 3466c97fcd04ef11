#include "model/ListSyntax.h"

#include <algorithm>

namespace tessel {
namespace {

// The pieces of `text` between `separator`s; a separator at the very end opens no piece.
std::vector<std::string_view> Pieces(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

}  // namespace

std::vector<std::string_view> SplitList(std::string_view list, EmptyEntries empties) {
  std::vector<std::string_view> entries = Pieces(list, ';');
  if (empties == EmptyEntries::Drop) std::erase(entries, std::string_view{});
  return entries;
}

std::vector<SectionPlacement> ParseSections(std::string_view sections) {
  std::vector<SectionPlacement> placements;
  for (const std::string_view piece : Pieces(sections, '|')) {
    // The address is inside the parentheses; a ')' before the '(' does not close them.
    const std::size_t open = piece.find('(');
    const std::size_t close = open == std::string_view::npos ? open : piece.find(')', open);
    if (close == std::string_view::npos) continue;
    placements.push_back({piece.substr(0, open), piece.substr(open + 1, close - open - 1)});
  }
  return placements;
}

std::string FormatSection(std::string_view names, std::string_view address) {
  std::string text;
  text.reserve(names.size() + address.size() + 2);
  text.append(names).append("(").append(address).append(")");
  return text;
}

}  // namespace tessel
