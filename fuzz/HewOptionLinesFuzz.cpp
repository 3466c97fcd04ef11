// The HEW option lines from any on-board lists. A fragment is appended whole or not at all,
// it never holds a bare double quote (the project file keeps the line between quotes),
// splitting at ';' composes (a list A;B gives A's items, then B's), and each tool's line
// ends with a line end exactly where the project file expects one.
//
// Input: four lines (LF-separated): shLibrary, shInclude, shDefine, shSection; the rest of
// the input is the text that stands in the line before the fragment.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "hewgen/HewOptionLines.h"

namespace tessel {
namespace {

void Check(bool condition, const char* what) { fuzz::Check(condition, "HEW option lines", what); }

using fuzz::NextLine;

using Builder = void (*)(std::string, std::string&);

std::string Fragment(Builder build, const std::string& list) {
  std::string line;
  build(list, line);
  return line;
}

bool NoBareQuote(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"' && (i == 0 || text[i - 1] != '^')) return false;
  }
  return true;
}

struct ListForm {
  Builder build;
  std::string_view opening, separator, ending;  // ending: closing text and trailer
};

const ListForm kForms[] = {
    {BuildIncludeOption, " [S|INCLUDE|^\"", "^\"|^\"", "^\"] "},
    {BuildDefineOption, " [S|DEFINE|", "|", "] "},
    {BuildStartOption, " [S|START|", "|", "]\n"},
};

// What `build` appends to a line that holds `before`: nothing for an empty list, and
// never a bare double quote.
std::string AppendedFragment(Builder build, const std::string& list, const std::string& before) {
  std::string line = before;
  build(list, line);
  Check(line.starts_with(before), "the builder changed the line before its fragment");
  const std::string fragment = line.substr(before.size());
  Check(NoBareQuote(fragment), "a bare double quote in the fragment");
  Check(!list.empty() || fragment.empty(), "an empty list gave a fragment");
  return fragment;
}

void CheckListForm(const ListForm& form, const std::string& list, const std::string& other,
                   const std::string& before) {
  const std::string fragment = AppendedFragment(form.build, list, before);
  if (list.empty()) return;
  Check(fragment.starts_with(form.opening) && fragment.ends_with(form.ending),
        "the fragment is not one whole token");
  if (list.back() == ';' || other.empty()) return;
  // A ';' at the very end adds no item; A;B is A's items, the separator, B's items.
  Check(Fragment(form.build, list + ";") == fragment, "a final ';' added an item");
  const std::string second = Fragment(form.build, other);
  const std::string joined = fragment.substr(0, fragment.size() - form.ending.size()) +
                             std::string(form.separator) + second.substr(form.opening.size());
  Check(Fragment(form.build, list + ";" + other) == joined, "splitting at ';' does not compose");
}

void CheckInputs(const std::string& list, const std::string& before) {
  const std::string fragment = AppendedFragment(BuildInputOption, list, before);
  if (list.empty()) return;
  Check(fragment.ends_with(' '), "the inputs do not end with their space");
  Check(fragment == " " || fragment.starts_with(" [S|INPUTLIBRARY|^\"") ||
            fragment.starts_with(" [S|INPUT|^\""),
        "the inputs do not start with a group");
  if (list.back() == ';') return;
  // Entries of other kinds take no part.
  Check(Fragment(BuildInputOption, list + ";readme.txt;noextension") == fragment,
        "an entry that is neither .lib nor .rel changed the inputs");
}

std::size_t LineEnds(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) n += c == '\n' || c == '\r';
  return n;
}

}  // namespace
}  // namespace tessel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessel;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  ProjectSettings s;
  s.shLibrary = NextLine(rest);
  s.shInclude = NextLine(rest);
  s.shDefine = NextLine(rest);
  s.shSection = NextLine(rest);
  const std::string before(rest);

  CheckInputs(s.shLibrary, before);
  CheckListForm(kForms[0], s.shInclude, s.shDefine, before);
  CheckListForm(kForms[1], s.shDefine, s.shInclude, before);
  CheckListForm(kForms[2], s.shSection, s.shDefine, before);

  // Each tool's whole line: the fragments stand in it as the builders make them, and
  // the only line end is the last character, where the tool has one.
  std::string inputs, includes, defines, starts;
  BuildInputOption(s.shLibrary, inputs);
  BuildIncludeOption(s.shInclude, includes);
  BuildDefineOption(s.shDefine, defines);
  BuildStartOption(s.shSection, starts);
  const bool listsHoldLineEnds =
      LineEnds(s.shLibrary) + LineEnds(s.shInclude) + LineEnds(s.shDefine) + LineEnds(s.shSection) >
      0;
  for (HewConfiguration configuration : {HewConfiguration::Debug, HewConfiguration::Release}) {
    struct Expected {
      HewTool tool;
      bool endsLine;
      std::string fragments;
    };
    const Expected tools[] = {
        {HewTool::Assembler, false, ""},
        {HewTool::OptLinker, !s.shSection.empty(), inputs},
        {HewTool::Compiler, true, includes + defines},
        {HewTool::LibraryGenerator, true, ""},
    };
    for (const Expected& tool : tools) {
      const std::string line = HewOptionLine(tool.tool, configuration, s);
      Check(NoBareQuote(line), "a bare double quote in an option line");
      Check(line.find(tool.fragments) != std::string::npos, "a fragment is missing from its line");
      if (tool.tool == HewTool::OptLinker) {
        Check(line.ends_with(starts), "the linker line does not end with the start fragment");
      }
      if (listsHoldLineEnds) continue;
      Check(LineEnds(line) == (tool.endsLine ? 1u : 0u) && (!tool.endsLine || line.back() == '\n'),
            "a line end where the tool has none");
    }
  }
  return 0;
}
