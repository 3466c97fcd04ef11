/*
 * Unit tests of the writer and its helpers, none of which run CMake. They include a golden
 * comparison of the whole text for the Sample settings and the file locations and encodings. They
 * also cover cmake::Argument and Quoted on edge cases, how ReadHostProgramLists splits and filters
 * entries, and the source folder and target name rules. Single elements are rendered alone through
 * ElementText, so each can be checked without the rest of the file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cmakegen/CMakeListsElements.h"
#include "cmakegen/CMakeListsWriter.h"
#include "cmakegen/CMakeText.h"
#include "cmakegen/HostProgramLists.h"
#include "cmakegen/ToolchainWriter.h"
#include "tests/support/Golden.h"

namespace tessel {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pair;

// The settings behind the golden files: an SDK in C:\SDK, a list entry with a Visual
// Studio macro, a relative include folder and a system library; both project kinds.
ProjectSettings Sample() {
  // The project root here is outputDir\projectName, C:\Work\Demo, so the sources lie in its "src"
  // folder.
  ProjectSettings s;
  s.outputDir = R"(C:\Work)";
  s.projectName = "Demo";
  s.srcDir = R"(C:\Work\Demo\src)";
  s.projectVc = 1;
  s.projectHew = 1;
  s.vcInclude = R"(C:\SDK\SDK\VC\inc;$(SolutionDir)include;..\common)";
  s.vcDefine = "WINVER=0x0501;_CRT_SECURE_NO_DEPRECATE;WIN32";
  s.vcLibrary = R"(C:\SDK\SDK\VC\lib\qx500sgl.lib;ws2_32.lib)";
  return s;
}

// Uses the same two-space indent as CMakeListsText, so an element's text matches its part of the
// full file, without the blank separating lines.
template <typename ElementFunction>
std::string ElementText(ElementFunction element, const ProjectSettings& s) {
  TextOutput out("  ");
  element(out, s);
  return out.Text();
}

TEST(CMakeListsWriterTest, MatchesGoldenFiles) {
  EXPECT_TRUE(test::MatchesGolden(CMakeListsText(Sample()), "cmakegen/Sample.CMakeLists.txt"));
  EXPECT_TRUE(test::MatchesGolden(ToolchainText(), "cmakegen/toolchain-mingw-w64.cmake"));
}

TEST(CMakeListsWriterTest, FilesLieInTheProjectRootAsUtf8WithLf) {
  const ProjectSettings s = Sample();
  const GeneratedFile lists = CMakeListsFile(s);
  // The project root is outputDir joined with projectName.
  EXPECT_EQ(lists.path, R"(C:\Work\Demo\CMakeLists.txt)");
  EXPECT_EQ(lists.encoding, TextEncoding::Utf8Lf);
  const GeneratedFile toolchain = ToolchainFile(s);
  EXPECT_EQ(toolchain.path, R"(C:\Work\Demo\toolchain-mingw-w64.cmake)");
  EXPECT_EQ(toolchain.encoding, TextEncoding::Utf8Lf);
}

TEST(CMakeTextTest, ArgumentsKeepTheirTextExactly) {
  struct Case {
    const char* text;
    const char* argument;
  };
  // Plain characters stay unquoted, and anything else goes in brackets. "a]]b" needs one '=',
  // because the text holds "]]". "a]" also needs one, because "a]" followed by "]]" would close at
  // index 1 rather than 2. "a]=" needs none, because the first "]]" in "a]=]]" falls at index 3,
  // the text's size. An empty text becomes "[[]]" because an empty unquoted argument would vanish.
  const Case cases[] = {
      {"WINVER=0x0501", "WINVER=0x0501"},
      {"a/b:c,d+e-f.g", "a/b:c,d+e-f.g"},
      {R"(C:\SDK\inc)", R"([[C:\SDK\inc]])"},
      {"VERSION=\"1 0\"", "[[VERSION=\"1 0\"]]"},
      {"X=${Y}", "[[X=${Y}]]"},
      {"a]]b", "[=[a]]b]=]"},
      {"a]", "[=[a]]=]"},
      {"a]=", "[[a]=]]"},
      {"", "[[]]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(cmake::Argument(c.text), c.argument);
  }
  // Only \, " and $ get a backslash; ';' is kept as it is.
  EXPECT_EQ(cmake::Quoted(R"(a$b"c\d;e)"), R"("a\$b\"c\\d;e")");
}

TEST(HostProgramListsTest, SplitsTheListsAndLeavesOutVisualStudioMacros) {
  ProjectSettings s;
  // Empty entries are dropped, and complete $(...) macros go to leftOut. "$(broken" has no closing
  // parenthesis and stays. Entries with a drive or a slash are library files. Others become
  // library names, losing their .lib in either case, except ".lib" itself.
  s.vcInclude = R"(;C:\inc;;$(ProjectDir)inc;$(broken;inc\rel)";
  s.vcDefine = "A=1;$(Defs);B";
  s.vcLibrary = R"(C:\lib\x.lib;K32.LIB;user32.lib;C:y.lib;sub/z.lib;$(OutDir)\w.lib;plain;.lib)";
  const HostProgramLists lists = ReadHostProgramLists(s);
  EXPECT_THAT(lists.includeFolders, ElementsAre(R"(C:\inc)", "$(broken", R"(inc\rel)"));
  EXPECT_THAT(lists.definitions, ElementsAre("A=1", "B"));
  EXPECT_THAT(lists.libraryFiles, ElementsAre(R"(C:\lib\x.lib)", "C:y.lib", "sub/z.lib"));
  EXPECT_THAT(lists.libraryNames, ElementsAre("K32", "user32", "plain", ".lib"));
  EXPECT_THAT(lists.leftOut, ElementsAre("include folder $(ProjectDir)inc", "definition $(Defs)",
                                         R"(library $(OutDir)\w.lib)"));
}

TEST(HostProgramListsTest, SourceFolderAndTargetName) {
  struct Folder {
    const char* srcDir;
    const char* below;
  };
  // A srcDir equal to the root gives "", and a deeper one gives its path below the root with
  // forward slashes.
  for (const Folder& f : {Folder{R"(C:\Out\P)", ""}, Folder{R"(C:\Out\P\src)", "src"},
                          Folder{R"(C:\Out\P\P\src)", "P/src"}}) {
    ProjectSettings s;
    s.outputDir = R"(C:\Out)";
    s.projectName = "P";
    s.srcDir = f.srcDir;
    EXPECT_EQ(SourceFolderBelowRoot(s), f.below) << f.srcDir;
  }
  struct Name {
    const char* project;
    const char* target;
  };
  // Names with non-ASCII characters, spaces or '$', the names run, all and test, and names
  // starting with __cmake all fall back to host_program.
  for (const Name& n :
       {Name{"Demo", "Demo"}, Name{"a.b+c-d_1", "a.b+c-d_1"}, Name{"デモ", "host_program"},
        Name{"my demo", "host_program"}, Name{"run", "host_program"}, Name{"all", "host_program"},
        Name{"test", "host_program"}, Name{"__cmake_x", "host_program"},
        Name{"a$b", "host_program"}}) {
    ProjectSettings s;
    s.projectName = n.project;
    EXPECT_EQ(HostTargetName(s), n.target) << n.project;
  }
}

// A definition holding a quote and a space becomes a bracket argument.
TEST(CMakeListsElementsTest, ListsWithoutEntriesOrMacros) {
  ProjectSettings s;
  s.vcDefine = R"(NAME="a b")";
  EXPECT_EQ(ElementText(cmakelists::Lists, s),
            "# The host-side lists of the project's settings.\n"
            "set(HOST_INCLUDE_FOLDERS\n)\n"
            "set(HOST_DEFINITIONS\n  [[NAME=\"a b\"]]\n)\n"
            "set(HOST_LIBRARY_FILES\n)\n"
            "set(HOST_LIBRARY_NAMES\n)\n");
}

// The '$' of the project name must come out escaped as \$ in the quoted pattern.
TEST(CMakeListsElementsTest, SourcesAreFoundRelativeToTheProjectRoot) {
  struct Case {
    const char* srcDir;
    const char* pattern;
  };
  for (const Case& c :
       {Case{R"(C:\Out\My $P)", "\"*.c\""}, Case{R"(C:\Out\My $P\src)", "\"src/*.c\""},
        Case{R"(C:\Out\My $P\My $P\src)", "\"My \\$P/src/*.c\""}}) {
    ProjectSettings s;
    s.outputDir = R"(C:\Out)";
    s.projectName = "My $P";
    s.srcDir = c.srcDir;
    EXPECT_THAT(
        ElementText(cmakelists::Sources, s),
        HasSubstr(std::string("file(GLOB HOST_SOURCES CONFIGURE_DEPENDS ") + c.pattern + ")\n"))
        << c.srcDir;
  }
}

// The target falls back to host_program, but OUTPUT_NAME keeps the real name, quoted and escaped,
// for the .exe.
TEST(CMakeListsElementsTest, ProgramWithANameCMakeCannotTake) {
  ProjectSettings s;
  s.projectName = "画像 $x";
  const std::string program = ElementText(cmakelists::Program, s);
  EXPECT_THAT(program, HasSubstr("add_executable(host_program ${HOST_SOURCES})\n"));
  EXPECT_THAT(
      program,
      HasSubstr("set_target_properties(host_program PROPERTIES OUTPUT_NAME \"画像 \\$x\")"));
  EXPECT_THAT(program, HasSubstr("add_custom_target(run COMMAND host_program "));
  EXPECT_THAT(ElementText(cmakelists::Project, s), HasSubstr("project(host_program LANGUAGES C)"));
}

TEST(CMakeListsElementsTest, CaseFoldingCoversTheLettersWineTakesForTheSame) {
  // ASCII needs no pair: CMake's TOUPPER folds it, and Wine maps no other letter to it.
  EXPECT_THAT(cmakelists::CaseFoldPairs({R"(C:\SDK\inc\Iis)"}), IsEmpty());
  // A full-width letter in either case, and a Greek one.
  EXPECT_THAT(cmakelists::CaseFoldPairs({"C:\\ｓｄｋ", "D:\\Ｓ"}),
              ElementsAre(Pair("ｓ", "Ｓ"), Pair("ｄ", "Ｄ"), Pair("ｋ", "Ｋ")));
  EXPECT_THAT(cmakelists::CaseFoldPairs({"C:\\Σ"}), ElementsAre(Pair("σ", "Σ")));
  // CJK characters have no case, so they add no pair.
  EXPECT_THAT(cmakelists::CaseFoldPairs({"C:\\画像"}), IsEmpty());

  ProjectSettings s;
  s.vcInclude = "C:\\ｉｎｃ";
  s.vcLibrary = "ws2_32.lib;C:\\Ｌ\\x.lib";
  // Include folders come first and then library files. ws2_32.lib is a library name, so it adds
  // nothing.
  EXPECT_THAT(ElementText(cmakelists::CaseFolding, s),
              HasSubstr("set(WINE_CASE_FROM ｉ ｎ ｃ ｌ)\nset(WINE_CASE_TO Ｉ Ｎ Ｃ Ｌ)\n"));
}

}  // namespace
}  // namespace tessel
