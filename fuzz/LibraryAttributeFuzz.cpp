// The linker's library attributes from any host library list. Repeats are dropped without
// regard to ASCII case, so a list given twice (or again in upper case) gives the same
// value; empty entries count for nothing; the directories are distinct; a name never
// holds a backslash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/Codepage.h"
#include "vsgen/LibraryAttribute.h"

namespace tessel {
namespace {

void Check(bool condition, const char* what) { fuzz::Check(condition, "library attribute", what); }

std::string UpperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::vector<std::string_view> Split(std::string_view value, char separator) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  for (std::size_t at = value.find(separator); at != std::string_view::npos;
       at = value.find(separator, start)) {
    items.push_back(value.substr(start, at - start));
    start = at + 1;
  }
  items.push_back(value.substr(start));
  return items;
}

}  // namespace
}  // namespace tessel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessel;
  const std::string list(reinterpret_cast<const char*>(data), size);
  for (LibraryAttributeMode mode :
       {LibraryAttributeMode::Names, LibraryAttributeMode::Directories}) {
    const std::string value = BuildLibraryAttribute(list, mode);
    if (list.empty()) Check(value.empty(), "an empty list gave a value");
    Check(BuildLibraryAttribute(list + ";" + list, mode) == value,
          "a repeated list changed the value");
    Check(BuildLibraryAttribute(list + ";" + UpperAscii(list), mode) == value,
          "a repeat in other letter case changed the value");
    Check(BuildLibraryAttribute(";;" + list + ";", mode) == value,
          "empty entries changed the value");
    if (mode == LibraryAttributeMode::Names) {
      Check(value.find('\\') == std::string::npos, "a name holds a backslash");
      continue;
    }
    if (value.empty()) continue;
    const auto directories = Split(value, ';');
    for (std::size_t i = 0; i < directories.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        Check(!EqualsIgnoreAsciiCase(directories[i], directories[j]), "a directory is repeated");
      }
    }
  }
  return 0;
}
