#include "cmakegen/CMakeText.h"

#include <algorithm>

namespace tessel::cmake {

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"' || c == '$') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string Bracket(std::string_view text) {
  // The first closing bracket of the chosen level must be the one after the text: none
  // inside it, and none made of its last characters and the closing one.
  std::string equals;
  for (;;) {
    const std::string close = "]" + equals + "]";
    if ((std::string(text) + close).find(close) == text.size()) break;
    equals += '=';
  }
  return "[" + equals + "[" + std::string(text) + "]" + equals + "]";
}

std::string Argument(std::string_view text) {
  const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("_.+-=/:,").find(c) != std::string_view::npos;
  });
  return plain ? std::string(text) : Bracket(text);
}

}  // namespace tessel::cmake
