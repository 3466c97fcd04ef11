/*
 * Checks BrowseWindowsFolder against a real prefix with scripted pickers: where the picker starts,
 * what comes back, the refusal and reopening for a folder no drive maps, and the CP932 cut of the
 * start.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/FolderBrowser.h"
#include "tests/support/TestPrefix.h"

namespace tessel::dialogs {
namespace {

namespace fs = std::filesystem;

TEST(FolderBrowserTest, StartsAtTheHostFolderAndReturnsTheChoiceAsAWindowsPath) {
  test::TestPrefix prefix;
  fs::create_directories(prefix.HostC("SDK/Users"));
  fs::create_directories(prefix.HostC("Work"));
  const DriveMap drives = prefix.Drives();

  struct Case {
    const char* what;
    std::string start;
    fs::path expectedStart;
    std::optional<fs::path> chosen;
    std::optional<std::string> expected;
  };
  // The first start differs from the host folder only in case. Each expected start is canonical,
  // as the mapped start is in these cases.
  const Case cases[] = {
      {"a folder on C:, matched without regard to case", "c:\\sdk\\users",
       fs::canonical(prefix.HostC("SDK/Users")), fs::canonical(prefix.HostC("Work")), "C:\\Work"},
      {"a host folder outside the prefix is on Z:", "C:\\SDK", fs::canonical(prefix.HostC("SDK")),
       fs::path("/usr/share"), "Z:\\usr\\share"},
      {"an unmapped drive starts the picker at its default", "Q:\\x", fs::path(), fs::path("/"),
       "Z:\\"},
      {"cancel", "C:\\SDK", fs::canonical(prefix.HostC("SDK")), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No real start equals this value, so the check below also shows that the picker ran.
    fs::path started = "not called";
    const auto result = BrowseWindowsFolder(
        drives, c.start,
        [&](const fs::path& start) {
          started = start;
          return c.chosen;
        },
        [](const fs::path& refused) { ADD_FAILURE() << refused; });
    EXPECT_EQ(started, c.expectedStart);
    EXPECT_EQ(result, c.expected);
  }
}

// A folder outside every drive is no answer: the user is told why and chooses again,
// starting at that folder, until a usable folder or Cancel.
TEST(FolderBrowserTest, AFolderNoDriveReachesIsRefusedWithAMessageAndTheBrowserReopens) {
  test::TestPrefix prefix;
  fs::create_directories(prefix.HostC("Work"));
  // Without the z: link, /usr/share lies outside every drive.
  fs::remove(prefix.Root() / "dosdevices" / "z:");
  for (const bool cancelAfterwards : {false, true}) {
    SCOPED_TRACE(cancelAfterwards);
    std::vector<fs::path> starts;
    std::vector<std::string> messages;
    // The first pick is always refused; the second either maps to C:\Work or cancels.
    std::vector<std::optional<fs::path>> picks = {fs::path("/usr/share")};
    picks.push_back(cancelAfterwards ? std::nullopt
                                     : std::optional(fs::canonical(prefix.HostC("Work"))));
    const auto result = BrowseWindowsFolder(
        prefix.Drives(), "C:\\",
        [&](const fs::path& start) {
          starts.push_back(start);
          // at() throws if the browser asks for more picks than were scripted.
          auto pick = picks.at(starts.size() - 1);
          return pick;
        },
        [&](const fs::path& refused) { messages.push_back(UnreachableFolderMessage(refused)); });
    EXPECT_EQ(result, cancelAfterwards ? std::nullopt : std::optional<std::string>("C:\\Work"));
    EXPECT_EQ(
        messages,
        std::vector<std::string>{
            "\"/usr/share\" は Wine プレフィックスのどのドライブにもないため選択できません！"});
    ASSERT_EQ(starts.size(), 2u);
    // The reopened picker starts at the refused folder.
    EXPECT_EQ(starts[1], fs::path("/usr/share"));
  }
}

TEST(FolderBrowserTest, TheStartIsCutAt255Cp932BytesWithoutSplittingACharacter) {
  const std::string ascii(254, 'a');
  // 254 + 1 bytes reach 255 exactly; the "c" would make 256.
  EXPECT_EQ(TruncateCp932(ascii + "bc", 255), ascii + "b");
  EXPECT_EQ(TruncateCp932(ascii + "表", 255), ascii);  // 表 takes two bytes in CP932
  // 253 + 2 bytes for "表" make 255, so "x" is cut.
  EXPECT_EQ(TruncateCp932(std::string(253, 'a') + "表x", 255), std::string(253, 'a') + "表");
  // A short start passes whole.
  EXPECT_EQ(TruncateCp932("C:\\短い", 255), "C:\\短い");
}

}  // namespace
}  // namespace tessel::dialogs
