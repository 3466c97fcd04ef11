/*
 * Checks that a PlanningFileSystem laid over an in-memory disk records each folder creation and
 * write as a step string ("mkdir", "write", "overwrite") instead of doing it, answers reads and
 * kinds from what it has planned, and fails the same calls the disk would fail. Each test starts
 * from a disk holding C:\out\Old\main.c with its log cleared, so an empty log at the end shows the
 * disk was never touched.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "generation/DirectoryPath.h"
#include "platform/PlanningFileSystem.h"
#include "tests/support/MemoryFileSystem.h"

namespace tessel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PlanningFileSystemTest : public ::testing::Test {
 protected:
  PlanningFileSystemTest() {
    disk.AddDirectories("C:\\out\\Old");
    (void)disk.WriteFile("C:\\out\\Old\\main.c", "old");
    // Cleared after the setup's own writes, so the log holds only what reaches the disk during a
    // test.
    disk.log.clear();
  }

  test::MemoryFileSystem disk;
  PlanningFileSystem plan{disk};
};

TEST_F(PlanningFileSystemTest, PlansDirectoriesLevelByLevelAndLeavesTheDiskAlone) {
  ASSERT_TRUE(CreateDirectoryPath(plan, "C:\\out\\New\\src"));
  EXPECT_THAT(plan.Steps(), ElementsAre("mkdir C:\\out\\New", "mkdir C:\\out\\New\\src"));
  // Planned folders are found regardless of ASCII case and of a closing backslash, as Windows
  // finds them.
  EXPECT_EQ(plan.Kind("c:\\OUT\\new\\SRC\\"), PathKind::Directory);
  EXPECT_EQ(disk.Kind("C:\\out\\New"), PathKind::Missing);
  EXPECT_THAT(disk.log, IsEmpty());
}

TEST_F(PlanningFileSystemTest, TellsNewFilesFromOverwrittenOnes) {
  ASSERT_TRUE(plan.CreateDirectory("C:\\out\\New"));
  ASSERT_TRUE(plan.WriteFile("C:\\out\\New\\a.sln", "1"));
  ASSERT_TRUE(plan.WriteFile("C:\\out\\Old\\MAIN.C", "2"));
  // A file planned earlier counts as existing, so this write is an overwrite; MAIN.C matches
  // main.c on disk regardless of case, and each step keeps the spelling its caller gave.
  ASSERT_TRUE(plan.WriteFile("C:\\out\\New\\a.sln", "3"));  // planned earlier in the run
  EXPECT_THAT(plan.Steps(),
              ElementsAre("mkdir C:\\out\\New", "write C:\\out\\New\\a.sln",
                          "overwrite C:\\out\\Old\\MAIN.C", "overwrite C:\\out\\New\\a.sln"));
  EXPECT_EQ(plan.ReadFile("C:\\out\\new\\A.SLN"), "3");
  EXPECT_EQ(disk.Contents("C:\\out\\Old\\main.c"), "old");
  EXPECT_THAT(disk.log, IsEmpty());
}

TEST_F(PlanningFileSystemTest, FailsWhereTheRealCallsWouldAndPlansNothingThen) {
  EXPECT_FALSE(plan.CreateDirectory("C:\\out\\Old"));          // exists
  EXPECT_FALSE(plan.CreateDirectory("C:\\out\\Old\\main.c"));  // a file is there
  EXPECT_FALSE(plan.CreateDirectory("C:\\none\\x"));           // parent missing
  EXPECT_FALSE(plan.WriteFile("C:\\out\\Old", "x"));           // a folder is there
  EXPECT_FALSE(plan.WriteFile("C:\\none\\x.c", "x"));          // folder missing
  // Names holding a quote or a question mark fail like the other cases here, and none of these
  // failed calls leaves a step behind.
  EXPECT_FALSE(plan.CreateDirectory("C:\\out\\a\"b"));         // no name for Windows
  EXPECT_FALSE(plan.WriteFile("C:\\out\\Old\\a?.c", "x"));
  EXPECT_THAT(plan.Steps(), IsEmpty());
}

TEST_F(PlanningFileSystemTest, ReportsEachStepAsItIsPlanned) {
  std::vector<std::string> heard;
  plan.OnStep([&heard](const std::string& step) { heard.push_back(step); });
  ASSERT_TRUE(plan.CreateDirectory("C:\\out\\New\\"));
  ASSERT_TRUE(plan.WriteFile("C:\\out\\New\\main.c", ""));
  EXPECT_EQ(heard, plan.Steps());
  EXPECT_THAT(heard, ElementsAre("mkdir C:\\out\\New", "write C:\\out\\New\\main.c"));
}

}  // namespace
}  // namespace tessel
