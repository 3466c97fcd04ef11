/*
 * Checks SolutionFile against golden files for a plain name beside the solution and for a Japanese
 * name in a folder of its own, comparing both the path and the encoded bytes.
 */
#include <gtest/gtest.h>

#include "tests/support/Golden.h"
#include "vsgen/SolutionWriter.h"
#include "vsgen/VsTestSupport.h"

namespace tessel {
namespace {

struct SolutionCase {
  const char* golden;
  const char* projectName;
  int createSln;
};

// The project reference follows createSln; a Japanese name stays UTF-8 behind the BOM.
const SolutionCase kSolutions[] = {
    {"vsgen/Sample.sln", "Sample", 0},
    {"vsgen/JapaneseNameOwnFolder.sln", "画像処理", 1},
};

TEST(SolutionFileTest, MatchesGoldenFiles) {
  for (const SolutionCase& c : kSolutions) {
    SCOPED_TRACE(c.golden);
    // Only the fields these cases vary are overwritten; everything else comes from the shared
    // sample settings.
    ProjectSettings s = test::SampleSettings();
    s.projectName = c.projectName;
    s.createSln = c.createSln;
    s.vcSolutionDir = R"(C:\out\P)";

    const GeneratedFile file = SolutionFile(s);
    EXPECT_EQ(file.path, std::string(R"(C:\out\P\)") + c.projectName + ".sln");
    // Comparing encoded bytes also checks the byte-order mark and the encoding, not just the text.
    EXPECT_TRUE(test::MatchesGolden(EncodeTextFile(file.text, file.encoding), c.golden));
  }
}

}  // namespace
}  // namespace tessel
