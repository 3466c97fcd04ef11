#include <gtest/gtest.h>

#include "tests/support/Golden.h"
#include "tests/support/MemoryFileSystem.h"
#include "vsgen/SolutionWriter.h"
#include "vsgen/VsTestSupport.h"

namespace tessel {
namespace {

using test::MemoryFileSystem;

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

TEST(WriteSolutionFileTest, MatchesGoldenFiles) {
  for (const SolutionCase& c : kSolutions) {
    SCOPED_TRACE(c.golden);
    MemoryFileSystem files;
    files.AddDirectories(R"(C:\out\P)");
    test::MemoryRegistry registry;  // empty
    test::FixedUuidSource uuids;
    const Services services{registry, files, uuids};
    ProjectSettings s = test::SampleSettings();
    s.projectName = c.projectName;
    s.createSln = c.createSln;
    s.vcSolutionDir = R"(C:\out\P)";

    ASSERT_EQ(WriteSolutionFile(s, services), 0);
    const std::string path = std::string(R"(C:\out\P\)") + c.projectName + ".sln";
    EXPECT_EQ(files.log, std::vector<std::string>{"write " + path});
    EXPECT_TRUE(test::MatchesGolden(files.Contents(path), c.golden));
  }
}

TEST(WriteSolutionFileTest, FailsWithoutItsFolder) {
  MemoryFileSystem files;
  test::MemoryRegistry registry;  // empty
  test::FixedUuidSource uuids;
  ProjectSettings s = test::SampleSettings();
  s.projectName = "Sample";
  s.vcSolutionDir = R"(C:\missing)";

  std::string reason;
  EXPECT_EQ(WriteSolutionFile(s, {registry, files, uuids}, &reason), -1);
  EXPECT_EQ(reason, files.WriteFile(R"(C:\missing\Sample.sln)", "x").error);
  EXPECT_TRUE(files.log.empty());
}

}  // namespace
}  // namespace tessel
