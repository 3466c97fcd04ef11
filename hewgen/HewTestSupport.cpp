/*
 * Parses generated HEW bytes back into sections and records so tests can assert on structure, and
 * builds settings as start-up would leave them. ReadHewFile converts from CP932 and checks every
 * line end first. It then walks the lines, opening a Section for each header and appending records
 * to the latest one. HewFile::Records and Has search those sections by name. HewDefaults seeds a
 * MemoryRegistry for ReadSdkEnvironment and derives the HEW directories from the outputDir it
 * yields.
 */
#include "hewgen/HewTestSupport.h"

#include "model/SdkEnvironment.h"
#include "platform/Codepage.h"

namespace tessel::test {
namespace {

// Counts the LF bytes before `at` to give a 1-based line number for failure messages. An offset
// past the end counts the whole text.
std::string LineNumber(std::string_view text, std::size_t at) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < at && i < text.size(); ++i) line += text[i] == '\n';
  return "line " + std::to_string(line) + ": ";
}

}  // namespace

const std::vector<std::vector<std::string>>& HewFile::Records(std::string_view name) const {
  // A function-local static lets a missing section return a reference that stays valid after the
  // call.
  static const std::vector<std::vector<std::string>> none;
  for (const Section& s : sections) {
    if (s.name == name) return s.records;
  }
  return none;
}

bool HewFile::Has(std::string_view name) const {
  for (const Section& s : sections) {
    if (s.name == name) return true;
  }
  return false;
}

::testing::AssertionResult ReadHewFile(std::string_view bytes, HewFile& file) {
  const std::string text = Cp932ToUtf8(bytes);
  const auto fail = [&](std::size_t at, std::string_view why) {
    return ::testing::AssertionFailure() << LineNumber(text, at) << why;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Line ends are all checked before parsing, so the loop below only has to look for CR LF. An
    // LF at offset 0 fails here because nothing precedes it.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return fail(i, "LF without CR");
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) {
      return fail(i, "CR without LF");
    }
  }
  file.sections.clear();
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t eol = text.find("\r\n", pos);
    if (eol == std::string::npos) return fail(pos, "last line without CR LF");
    // A header must be the whole line with its only ']' as the last byte, so "[a]b" and "[a]]"
    // both fail.
    if (text[pos] == '[') {
      const std::string_view line(text.data() + pos, eol - pos);
      if (line.back() != ']' || line.find(']') != line.size() - 1) {
        return fail(pos, "header line is not \"[name]\" alone: " + std::string(line));
      }
      file.sections.push_back({std::string(line.substr(1, line.size() - 2)), {}});
      pos = eol + 2;
      // The version line after [HIMDBVersion] carries no trailing space, so it is consumed here
      // instead of being parsed as a record.
      if (file.sections.back().name == "HIMDBVersion") {
        if (text.compare(pos, 5, "2.0\r\n") != 0) return fail(pos, "version line is not 2.0");
        pos += 5;
      }
      continue;
    }
    if (file.sections.empty()) return fail(pos, "record before the first section");
    std::vector<std::string> record;
    while (true) {
      std::size_t end = pos;
      if (text[pos] == '"') {
        // A text runs to the next quote that is not the ^" escape; it may hold line ends
        // (option lines).
        end = pos + 1;
        while (end < text.size() && !(text[end] == '"' && text[end - 1] != '^')) ++end;
        if (end == text.size()) return fail(pos, "unterminated text");
        ++end;
      } else {
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end == pos) return fail(pos, "value is neither a text nor a number");
      }
      record.push_back(text.substr(pos, end - pos));
      // Each value, the last one included, must be followed by exactly one space. After that
      // space, either CR LF ends the record or another value starts.
      if (end >= text.size() || text[end] != ' ')
        return fail(end, "value not followed by one space");
      pos = end + 1;
      // Reaching CR LF here ends the record; a quoted text may already have crossed CR LF inside
      // it, which the quote scan allows.
      if (text.compare(pos, 2, "\r\n") == 0) break;
      if (text[pos] == ' ') return fail(pos, "two spaces in a record");
    }
    pos += 2;
    file.sections.back().records.push_back(std::move(record));
  }
  // The last section must be an empty [END], and the text must stop right after it: the 7 bytes
  // are "[END]" plus CR LF.
  if (file.sections.empty() || file.sections.back().name != "END" ||
      !file.sections.back().records.empty() || text.size() < 7 ||
      text.compare(text.size() - 7, 7, "[END]\r\n") != 0) {
    return ::testing::AssertionFailure() << "the file does not end with [END] and CR LF";
  }
  return ::testing::AssertionSuccess();
}

ProjectSettings HewDefaults(std::string_view product, std::string_view sdkPath,
                            std::string_view projectName, int createSln) {
  MemoryRegistry registry;
  registry.Set(kSdkRegistryKey, "Product", product);
  registry.Set(std::string(kSdkRegistryKey) + "\\" + std::string(product), "Path", sdkPath);
  ProjectSettings s;
  s.projectVc = 0;
  s.projectHew = 1;
  s.createSln = createSln;
  // outputDir, which the directories below are built from, comes from ReadSdkEnvironment, so this
  // call must come first.
  EXPECT_TRUE(ReadSdkEnvironment(s, registry));
  s.projectName = projectName;
  s.hewWorkspaceDir = s.outputDir + "\\" + s.projectName;
  // With createSln 1 the project gets a folder named after the project inside the workspace
  // folder; any other value puts both files in the workspace folder. For example, outputDir
  // C:\out, name P and createSln 1 give C:\out\P\P.
  s.hewProjectDir = createSln == 1 ? s.hewWorkspaceDir + "\\" + s.projectName : s.hewWorkspaceDir;
  s.srcDir = s.hewProjectDir + "\\src";
  return s;
}

}  // namespace tessel::test
