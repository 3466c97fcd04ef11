// What the fuzz targets share: failing with a message, and taking an input apart.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tessel::fuzz {

// Ends the run with `what` when `condition` does not hold; libFuzzer then saves the input.
inline void Check(bool condition, const char* target, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "%s: %s\n", target, what);
  std::abort();
}

// The text up to the next LF (or the end), taken off the front of `rest`.
inline std::string NextLine(std::string_view& rest) {
  const auto end = rest.find('\n');
  const std::string line(rest.substr(0, end));
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return line;
}

// A system.reg that registers `product` with its SDK in `path` (as written in the file, its
// backslashes escaped), and `more` after it.
inline std::string SdkRegistryText(std::string_view product, std::string_view path,
                                   std::string_view more = {}) {
  const std::string p(product);
  return "WINE REGISTRY Version 2\n\n[Software\\\\SOLKARN\\\\TQ510SYS\\\\SDK] 1700000000\n"
         "\"Product\"=\"" +
         p + "\"\n\n[Software\\\\SOLKARN\\\\TQ510SYS\\\\SDK\\\\" + p + "] 1700000000\n\"Path\"=\"" +
         std::string(path) + "\"\n" + std::string(more);
}

}  // namespace tessel::fuzz
