/*
 * Checks filter parsing and the Qt filter form, the default extension, and OpenWindowsFile. The
 * picker and create question are scripted over a real prefix directory, and every start the picker
 * got and every question asked are recorded.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "dialogs/FileOpenDialog.h"
#include "tests/support/TestPrefix.h"

namespace tessel::dialogs {
namespace {

namespace fs = std::filesystem;

TEST(FileOpenDialogTest, FilterStringsBecomeChoicesAndQtFilters) {
  // The closing "||" ends the list after two pairs. The parentheses inside the texts stay in
  // FileFilter::text.
  const auto onboard = ParseFileFilter("ﾗｲﾌﾞﾗﾘ ﾌｧｲﾙ (*.lib;*.rel)|*.lib;*.rel|全て (*.*)|*.*||");
  ASSERT_EQ(onboard.size(), 2u);
  EXPECT_EQ(onboard[0], (FileFilter{"ﾗｲﾌﾞﾗﾘ ﾌｧｲﾙ (*.lib;*.rel)", {"*.lib", "*.rel"}}));
  EXPECT_EQ(onboard[1], (FileFilter{"全て (*.*)", {"*.*"}}));
  // Qt reads the patterns from the parentheses and splits them at blanks only.
  EXPECT_EQ(QtNameFilter(onboard[0]), "ﾗｲﾌﾞﾗﾘ ﾌｧｲﾙ (*.lib *.rel)");
  EXPECT_EQ(QtNameFilter(onboard[1]), "全て (*)");
  EXPECT_EQ(QtNameFilter({"Text", {"*.txt"}}), "Text (*.txt)");

  // The list ends at the first empty text, and with a text that has no patterns.
  EXPECT_EQ(ParseFileFilter("A|*.a||B|*.b|").size(), 1u);
  // The trailing "B" has no patterns and is dropped.
  EXPECT_EQ(ParseFileFilter("A|*.a|B").size(), 1u);
  // An empty string splits into one empty part, which forms no pair.
  EXPECT_TRUE(ParseFileFilter("").empty());
}

TEST(FileOpenDialogTest, TheDefaultExtensionGoesOnlyToANameWithoutOne) {
  EXPECT_EQ(WithDefaultExtension("/x/qx500", "lib"), fs::path("/x/qx500.lib"));
  EXPECT_EQ(WithDefaultExtension("/x/qx500.rel", "lib"), fs::path("/x/qx500.rel"));
  EXPECT_EQ(WithDefaultExtension("/x.d/qx500", "lib"), fs::path("/x.d/qx500.lib"));
  EXPECT_EQ(WithDefaultExtension("/x/qx500", ""), fs::path("/x/qx500"));
}

// The picker and the create question, scripted; the file system is a real prefix.
class OpenWindowsFileTest : public ::testing::Test {
 protected:
  OpenWindowsFileTest() {
    fs::create_directories(prefix.HostC("SDK/lib"));
    // This is the file the existing-file test picks; the names picked in the other tests are not
    // created.
    std::ofstream(prefix.HostC("SDK/lib/qx500sgl.lib")) << "x";
  }

  std::optional<std::string> Open(const FileOpenRequest& request) {
    return OpenWindowsFile(
        prefix.Drives(), request,
        [this](const fs::path& start) -> std::optional<fs::path> {
          starts.push_back(start);
          // Running out of scripted picks acts as Cancel, which ends the loop.
          if (picks.empty()) return std::nullopt;
          auto next = picks.front();
          picks.erase(picks.begin());
          return next;
        },
        [this](const std::string& windowsPath) {
          questions.push_back(windowsPath);
          // A question without a scripted answer is answered yes.
          const bool yes = answers.empty() ? true : answers.front();
          if (!answers.empty()) answers.erase(answers.begin());
          return yes;
        });
  }

  test::TestPrefix prefix;
  std::vector<std::optional<fs::path>> picks;
  std::vector<bool> answers;
  std::vector<fs::path> starts;
  std::vector<std::string> questions;
};

TEST_F(OpenWindowsFileTest, AnExistingFileComesBackAsAWindowsPathWithoutAQuestion) {
  picks = {prefix.HostC("SDK/lib/qx500sgl")};  // typed without its extension
  // The typed name gets ".lib" and the file exists, so no question is asked.
  EXPECT_EQ(Open({"L|*.lib||", "lib", true}), "C:\\SDK\\lib\\qx500sgl.lib");
  EXPECT_TRUE(questions.empty());
}

TEST_F(OpenWindowsFileTest, AMissingFileIsTakenAfterAYesAndPickedAgainAfterANo) {
  // The first pick becomes new.lib, which is missing, so the No sends the picker back. The second
  // pick is also missing and is taken after the Yes.
  picks = {prefix.HostC("SDK/lib/new"), prefix.HostC("SDK/lib/other.lib")};
  answers = {false, true};
  EXPECT_EQ(Open({"L|*.lib||", "lib", true}), "C:\\SDK\\lib\\other.lib");
  EXPECT_EQ(questions,
            (std::vector<std::string>{"C:\\SDK\\lib\\new.lib", "C:\\SDK\\lib\\other.lib"}));
  // After the No the picker opens again with the name as the user typed it.
  EXPECT_EQ(starts, (std::vector<fs::path>{fs::path(), prefix.HostC("SDK/lib/new")}));
  EXPECT_FALSE(fs::exists(prefix.HostC("SDK/lib/other.lib")));  // the dialog creates nothing
  EXPECT_EQ(CreateFileQuestion("C:\\a.lib"),
            "C:\\a.lib\nこのファイルは存在しません。作成しますか？");
}

TEST_F(OpenWindowsFileTest, WithoutTheCreatePromptAMissingFileIsTakenAsItIs) {
  picks = {prefix.HostC("SDK/lib/new.lib")};
  // With no default extension and no prompt, the missing new.lib comes back unchanged.
  EXPECT_EQ(Open({"L|*.lib||", "", false}), "C:\\SDK\\lib\\new.lib");
  EXPECT_TRUE(questions.empty());
}

TEST_F(OpenWindowsFileTest, CancelAndAFileNoDriveReachesGiveNothing) {
  // No picks are scripted, so the first pick cancels.
  EXPECT_EQ(Open({"L|*.lib||", "lib", true}), std::nullopt);
  // With the z: link gone, a host path outside the prefix maps to no drive, so the pick counts as
  // cancelled.
  fs::remove(prefix.Root() / "dosdevices" / "z:");
  picks = {fs::path("/usr/lib/x.lib")};
  EXPECT_EQ(Open({"L|*.lib||", "lib", true}), std::nullopt);
  EXPECT_TRUE(questions.empty());
}

}  // namespace
}  // namespace tessel::dialogs
