/*
 * Checks the option-line code only through its output. A parameterised suite feeds each fragment
 * builder a list and compares what it appends after a fixed prefix. Three plain tests build whole
 * lines to pin down how fragments meet their neighbouring tokens and which tokens depend on the
 * configuration. The expected strings are spelled out in full, so any change in spacing, escaping
 * or order fails a test.
 */
#include <gtest/gtest.h>

#include "hewgen/HewOptionLines.h"

namespace tessel {
namespace {

// what names the case; build is one of the four builders, which all share the (std::string,
// std::string&) signature; fragment is the exact text expected after the prefix.
struct FragmentCase {
  const char* what;
  void (*build)(std::string, std::string&);
  std::string list;
  std::string fragment;
};

// googletest calls this overload to print the parameter, so failure reports show the case
// description instead of raw struct bytes.
void PrintTo(const FragmentCase& c, std::ostream* os) { *os << c.what; }

class FragmentTest : public ::testing::TestWithParam<FragmentCase> {};

TEST_P(FragmentTest, AppendsItsFragmentToTheLine) {
  const FragmentCase& c = GetParam();
  // A non-empty starting line shows that the builder appends rather than overwrites; an empty
  // expected fragment means the line must come back unchanged.
  std::string line = "[V|VERSION|7]";
  c.build(c.list, line);
  EXPECT_EQ(line, "[V|VERSION|7]" + c.fragment);
}

// A shared directory prefix; each escaped backslash is one backslash in the string.
const std::string kLib = "C:\\S\\SDK\\SH\\lib\\";

// Input cases cover ordering (lib before rel, whatever the list order), case-insensitive
// extensions, entries dropped for other or missing extensions, the lone space when nothing
// qualifies, kept duplicates and quote escaping.
INSTANTIATE_TEST_SUITE_P(
    Input, FragmentTest,
    ::testing::Values(
        FragmentCase{"empty list", BuildInputOption, "", ""},
        FragmentCase{"defaults: libraries before the relocatable, in list order", BuildInputOption,
                     kLib + "volfs2.lib;" + kLib + "clibx2.rel;" + kLib + "osbase2.lib",
                     " [S|INPUTLIBRARY|^\"" + kLib + "volfs2.lib^\"|^\"" + kLib +
                         "osbase2.lib^\"] [S|INPUT|^\"" + kLib + "clibx2.rel^\"] "},
        FragmentCase{"extensions in any case", BuildInputOption, "A\\X.LIB;B\\y.Rel;c.lIb",
                     " [S|INPUTLIBRARY|^\"A\\X.LIB^\"|^\"c.lIb^\"] [S|INPUT|^\"B\\y.Rel^\"] "},
        FragmentCase{"only other extensions give one blank", BuildInputOption,
                     "a.obj;noext;b.library;c.lib.bak", " "},
        FragmentCase{"the last dot decides", BuildInputOption, "C:\\v1.rel\\osbase3", " "},
        FragmentCase{"only relocatables", BuildInputOption, "a.rel;b.rel",
                     " [S|INPUT|^\"a.rel^\"|^\"b.rel^\"] "},
        FragmentCase{"empty entries and a closing ';' add nothing", BuildInputOption,
                     ";a.lib;;b.lib;", " [S|INPUTLIBRARY|^\"a.lib^\"|^\"b.lib^\"] "},
        FragmentCase{"repeated entries stay", BuildInputOption, "a.lib;a.lib",
                     " [S|INPUTLIBRARY|^\"a.lib^\"|^\"a.lib^\"] "},
        FragmentCase{"multi-byte names", BuildInputOption, "D:\\表示ソフト\\画像.lib",
                     " [S|INPUTLIBRARY|^\"D:\\表示ソフト\\画像.lib^\"] "},
        FragmentCase{"a quote inside an entry is ^\"", BuildInputOption, "C:\\a\"b.lib",
                     " [S|INPUTLIBRARY|^\"C:\\a^\"b.lib^\"] "}));

// These cases pin down which list shapes keep empty items: a leading or inner empty entry gives
// ^"^", a trailing ';' gives nothing, and ";" alone is one empty directory.
INSTANTIATE_TEST_SUITE_P(
    Include, FragmentTest,
    ::testing::Values(FragmentCase{"empty list", BuildIncludeOption, "", ""},
                      FragmentCase{"one directory", BuildIncludeOption, "C:\\S\\SDK\\SH\\inc",
                                   " [S|INCLUDE|^\"C:\\S\\SDK\\SH\\inc^\"] "},
                      FragmentCase{"two directories", BuildIncludeOption, "C:\\a;C:\\b",
                                   " [S|INCLUDE|^\"C:\\a^\"|^\"C:\\b^\"] "},
                      FragmentCase{"a closing ';' adds no entry", BuildIncludeOption, "C:\\a;",
                                   " [S|INCLUDE|^\"C:\\a^\"] "},
                      FragmentCase{"empty entries are kept", BuildIncludeOption, ";C:\\a;;C:\\b",
                                   " [S|INCLUDE|^\"^\"|^\"C:\\a^\"|^\"^\"|^\"C:\\b^\"] "},
                      FragmentCase{"a lone ';' is one empty entry", BuildIncludeOption, ";",
                                   " [S|INCLUDE|^\"^\"] "},
                      FragmentCase{"multi-byte directory", BuildIncludeOption,
                                   "D:\\表示ソフト\\inc",
                                   " [S|INCLUDE|^\"D:\\表示ソフト\\inc^\"] "}));

// Define items are not wrapped in ^"; a '|' inside a value such as M=(2|3) is written unchanged,
// while a quote still becomes ^".
INSTANTIATE_TEST_SUITE_P(
    Define, FragmentTest,
    ::testing::Values(FragmentCase{"empty list", BuildDefineOption, "", ""},
                      FragmentCase{"one define", BuildDefineOption, "MULTI_BOARD_CONFIG",
                                   " [S|DEFINE|MULTI_BOARD_CONFIG] "},
                      FragmentCase{"A;;B", BuildDefineOption, "A;;B", " [S|DEFINE|A||B] "},
                      FragmentCase{"values stay as typed", BuildDefineOption, "N=1;M=(2|3)",
                                   " [S|DEFINE|N=1|M=(2|3)] "},
                      FragmentCase{"a quote inside a define is ^\"", BuildDefineOption,
                                   "NAME=\"x y\"", " [S|DEFINE|NAME=^\"x y^\"] "}));

// Start is the only fragment that ends with a newline; a ';' typed inside a placement splits it,
// and the parts are rejoined with '|'.
INSTANTIATE_TEST_SUITE_P(
    Start, FragmentTest,
    ::testing::Values(FragmentCase{"empty list", BuildStartOption, "", ""},
                      FragmentCase{"default of other products", BuildStartOption,
                                   "P,C,D,B(08800000)", " [S|START|P,C,D,B(08800000)]\n"},
                      FragmentCase{"two placements keep their own |", BuildStartOption,
                                   "P,C,D,B(08800000)|X,Y(0A000000)",
                                   " [S|START|P,C,D,B(08800000)|X,Y(0A000000)]\n"},
                      FragmentCase{"a ';' typed into a placement splits it and joins with |",
                                   BuildStartOption, "P,C;D(08800000)",
                                   " [S|START|P,C|D(08800000)]\n"}));

// Only the four list fields are set; every other ProjectSettings field keeps its default.
ProjectSettings Lists(std::string library, std::string include, std::string define,
                      std::string section) {
  ProjectSettings s;
  s.shLibrary = std::move(library);
  s.shInclude = std::move(include);
  s.shDefine = std::move(define);
  s.shSection = std::move(section);
  return s;
}

// The Debug linker tokens between the Inputs and Starts fragments, joined by single spaces;
// OPTIMIZE|0 is the Debug-only one.
const std::string kLinkerTail =
    "[S|BYTE_COUNT_VALUE|FF] [B|DEBUG|1] [B|LIST|1] "
    "[S|LIST|^\"$(CONFIGDIR)\\$(PROJECTNAME).map^\"] "
    "[S|OUTPUT|^\"$(CONFIGDIR)\\$(PROJECTNAME).abs^\"] [I|SPACE|^\"FF^\"] [B|OPTIMIZE|0] "
    "[I|CACHESIZE|000000008] [I|CACHELINE|000000020]";

TEST(HewOptionLine, LinkerFragmentsTouchTheirNeighbours) {
  // Without libraries the two tokens touch; without sections the line has no line end.
  EXPECT_EQ(HewOptionLine(HewTool::OptLinker, HewConfiguration::Debug, Lists("", "", "", "")),
            "[V|VERSION|6]" + kLinkerTail);
  // a.obj has neither a lib nor a rel extension, so the input fragment is a lone space, and
  // VERSION and the tail end up one space apart.
  EXPECT_EQ(
      HewOptionLine(HewTool::OptLinker, HewConfiguration::Debug, Lists("a.obj", "", "", "P(0)")),
      "[V|VERSION|6] " + kLinkerTail + " [S|START|P(0)]\n");
  // b.lib is listed second yet is written first, because libraries precede relocatables.
  EXPECT_EQ(HewOptionLine(HewTool::OptLinker, HewConfiguration::Debug,
                          Lists("a.rel;b.lib", "", "", "P(0)")),
            "[V|VERSION|6] [S|INPUTLIBRARY|^\"b.lib^\"] [S|INPUT|^\"a.rel^\"] " + kLinkerTail +
                " [S|START|P(0)]\n");
}

TEST(HewOptionLine, CompilerIncludeAndDefineFragmentsMeet) {
  // The line is cut at OUTPUTPATH so that only VERSION and the include and define fragments are
  // compared.
  const auto compilerHead = [](std::string include, std::string define) {
    const std::string line =
        HewOptionLine(HewTool::Compiler, HewConfiguration::Release, Lists("", include, define, ""));
    return line.substr(0, line.find("[S|OUTPUTPATH|"));
  };
  EXPECT_EQ(compilerHead("C:\\i", ""), "[V|VERSION|7] [S|INCLUDE|^\"C:\\i^\"] ");
  // The include fragment's trailer and the define fragment's leading blank make two.
  EXPECT_EQ(compilerHead("C:\\i", "X"), "[V|VERSION|7] [S|INCLUDE|^\"C:\\i^\"]  [S|DEFINE|X] ");
  EXPECT_EQ(compilerHead("", "X"), "[V|VERSION|7] [S|DEFINE|X] ");
  // With both lists empty, VERSION and OUTPUTPATH touch, so the cut leaves VERSION with no
  // trailing space.
  EXPECT_EQ(compilerHead("", ""), "[V|VERSION|7]");
}

TEST(HewOptionLine, ConfigurationsDifferOnlyWhereTheToolsSay) {
  const ProjectSettings s = Lists("a.lib", "C:\\i", "X", "P(0)");
  const auto line = [&s](HewTool tool, HewConfiguration c) { return HewOptionLine(tool, c, s); };
  using enum HewConfiguration;
  // The assembler and library generator tables hold no Debug-only or Release-only piece, so their
  // lines are the same in both configurations.
  EXPECT_EQ(line(HewTool::Assembler, Debug), line(HewTool::Assembler, Release));
  EXPECT_EQ(line(HewTool::LibraryGenerator, Debug), line(HewTool::LibraryGenerator, Release));
  // The assembler table has no LineEnd, so its line ends with the closing bracket of its last
  // token.
  EXPECT_EQ(line(HewTool::Assembler, Debug).back(), ']');
  EXPECT_EQ(line(HewTool::LibraryGenerator, Debug).back(), '\n');

  std::string linker = line(HewTool::OptLinker, Release);
  // In Release, OPTIMIZEITEMS takes OPTIMIZE's place between SPACE and CACHESIZE;
  // "OPTIMIZEITEMS|SAFE" does not contain "OPTIMIZE|0", so the next check isolates the Debug
  // token.
  EXPECT_NE(linker.find("[I|SPACE|^\"FF^\"] [S|OPTIMIZEITEMS|SAFE] [I|CACHESIZE|"),
            std::string::npos);
  EXPECT_EQ(linker.find("OPTIMIZE|0"), std::string::npos);

  const std::string debug = line(HewTool::Compiler, Debug);
  const std::string release = line(HewTool::Compiler, Release);
  // DEBUG follows OUTPUTPATH only in Debug; in Release, TBR follows OUTPUTPATH directly with one
  // space.
  EXPECT_NE(debug.find(".obj^\"] [B|DEBUG|1] [B|TBR|0]"), std::string::npos);
  EXPECT_NE(release.find(".obj^\"] [B|TBR|0]"), std::string::npos);
  EXPECT_NE(debug.find("[B|LIST|0] [B|OPTIMIZE|2] [S|GBR|AUTO]"), std::string::npos);
  EXPECT_NE(release.find("[B|LIST|0] [B|GOPTIMIZE|1] [S|GBR|AUTO]"), std::string::npos);
  // No other compiler token contains DEBUG, so this checks that the Debug-only token is gone
  // entirely.
  EXPECT_EQ(release.find("DEBUG"), std::string::npos);
}

}  // namespace
}  // namespace tessel
