#include "platform/WineCase.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/Codepage.h"
#include "platform/WineCaseTable.h"

namespace tessel {
namespace {

// An invalid byte decodes to a value beyond Unicode that keeps the byte, so that it folds
// to itself and compares equal only to the same byte.
constexpr char32_t kInvalidByte = 0x110000;

// Decodes the character at `pos` and moves `pos` past it.
char32_t Next(std::string_view s, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  const std::size_t length = (lead >> 5) == 0x6    ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
  if (length == 0 || pos + length > s.size()) {
    ++pos;
    return kInvalidByte + lead;
  }
  char32_t c = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto trail = static_cast<unsigned char>(s[pos + i]);
    if ((trail & 0xC0) != 0x80) {
      ++pos;
      return kInvalidByte + lead;
    }
    c = (c << 6) | (trail & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters either.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[length] || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) {
    ++pos;
    return kInvalidByte + lead;
  }
  pos += length;
  return c;
}

void Append(std::string& out, char32_t c) {
  if (c >= kInvalidByte) {
    out += static_cast<char>(c - kInvalidByte);
  } else {
    AppendUtf8(out, c);
  }
}

}  // namespace

char32_t WineUpperCase(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
  if (c > 0xFFFF) return c;  // two UTF-16 units, neither of which maps
  // The last run that starts at or before `c`.
  const auto* run =
      std::upper_bound(std::begin(kWineCaseRanges), std::end(kWineCaseRanges), c,
                       [](char32_t value, const WineCaseRange& r) { return value < r.first; });
  if (run == std::begin(kWineCaseRanges)) return c;
  --run;
  if (c > run->last || (c - run->first) % run->step != 0) return c;
  return static_cast<char32_t>(static_cast<std::int32_t>(c) + run->delta);
}

std::string WineFoldCase(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) Append(out, WineUpperCase(Next(utf8, pos)));
  return out;
}

bool WineEqualsIgnoreCase(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (WineUpperCase(Next(a, i)) != WineUpperCase(Next(b, j))) return false;
  }
  return i == a.size() && j == b.size();
}

}  // namespace tessel
