/*
 * Checks the compilation database against a golden file and the .clangd file's text, path and
 * encoding. FakeHostPath stands for a prefix in which only drive C: is mapped, under
 * /wine/drive_c. Sample holds one include folder of each kind: one on C:, one with a macro, one
 * relative, and one on an unmapped drive. A second test gives a host path and a definition that
 * need JSON escapes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "cmakegen/EditorFilesWriter.h"
#include "tests/support/Golden.h"

namespace tessel {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Drive C: of a prefix in /wine; no other drive is mapped.
std::optional<std::string> FakeHostPath(std::string_view windows) {
  if (windows.size() < 2 || (windows[0] != 'C' && windows[0] != 'c') || windows[1] != ':') {
    return std::nullopt;
  }
  // C:\SDK\SDK\VC\inc becomes /wine/drive_c/SDK/SDK/VC/inc.
  std::string host = "/wine/drive_c" + std::string(windows.substr(2));
  std::replace(host.begin(), host.end(), '\\', '/');
  return host;
}

ProjectSettings Sample() {
  ProjectSettings s;
  s.outputDir = R"(C:\Work)";
  s.projectName = "Demo";
  s.srcDir = R"(C:\Work\Demo\src)";
  // The expected file paths show that the project root is C:\Work\Demo, so "..\common" is taken
  // from there.
  s.vcInclude = R"(C:\SDK\SDK\VC\inc;$(SolutionDir)include;..\common;D:\unmapped)";
  s.vcDefine = "WINVER=0x0501;_CRT_SECURE_NO_DEPRECATE;WIN32";
  s.vcLibrary = R"(C:\SDK\SDK\VC\lib\qx500sgl.lib;ws2_32.lib)";
  return s;
}

TEST(EditorFilesWriterTest, CompileCommandsMatchTheGoldenFile) {
  // The macro entry and the folder on an unmapped drive are left out.
  EXPECT_TRUE(test::MatchesGolden(CompileCommandsText(Sample(), FakeHostPath),
                                  "cmakegen/Sample.compile_commands.json"));
  const GeneratedFile file = CompileCommandsFile(Sample(), FakeHostPath);
  EXPECT_EQ(file.path, R"(C:\Work\Demo\compile_commands.json)");
  EXPECT_EQ(file.encoding, TextEncoding::Utf8Lf);
}

TEST(EditorFilesWriterTest, MainSourceInTheRootAndPathsThatNeedEscapes) {
  ProjectSettings s;
  s.outputDir = R"(C:\Out)";
  s.projectName = "P";
  s.srcDir = R"(C:\Out\P)";
  s.vcDefine = R"(NAME="a\b")";
  // Only the source folder maps, to a host path holding a quote, a backslash and a tab, so every
  // kind of escape shows in "directory" and "file".
  const HostPathOf quoting = [](std::string_view windows) -> std::optional<std::string> {
    return windows == R"(C:\Out\P)" ? std::optional<std::string>("/h/\"q\"\\p\t") : std::nullopt;
  };
  const std::string text = CompileCommandsText(s, quoting);
  EXPECT_THAT(text, HasSubstr(R"("directory": "/h/\"q\"\\p\t",)"));
  EXPECT_THAT(text, HasSubstr(R"("file": "/h/\"q\"\\p\t/main.c",)"));
  // The quotes and the backslash of the definition are each escaped once.
  EXPECT_THAT(text, HasSubstr(R"("-DNAME=\"a\\b\"",)"));
  // No vcInclude is set, so no -I argument can appear.
  EXPECT_THAT(text, Not(HasSubstr("-I")));
  EXPECT_EQ(JsonString(std::string("\x01\x1f") + "é"), "\"\\u0001\\u001fé\"");
}

TEST(EditorFilesWriterTest, ClangdTakesTheMinGwTarget) {
  // clangd's configuration is YAML: CompileFlags.Add is a list of flags added to every
  // compile command.
  EXPECT_EQ(ClangdConfigText(), "CompileFlags:\n  Add: [--target=i686-w64-mingw32]\n");
  const GeneratedFile file = ClangdConfigFile(Sample());
  EXPECT_EQ(file.path, R"(C:\Work\Demo\.clangd)");
  EXPECT_EQ(file.encoding, TextEncoding::Utf8Lf);
}

}  // namespace
}  // namespace tessel
