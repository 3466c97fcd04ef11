// The command line of the window, read before any window (or display) is needed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "window/TesselMain.h"

namespace tessel {
namespace {

using Action = WindowCommandLine::Action;
using ::testing::HasSubstr;

TEST(WindowCommandLineTest, HelpVersionQtOptionsAndErrors) {
  struct Case {
    std::vector<std::string> args;  // after the program name
    Action action;
    std::string part;  // of the text printed
  };
  const std::string version = std::string("tessel2 (Tessel2) ") + TESSEL_VERSION + "\n";
  const Case cases[] = {
      {{}, Action::Run, ""},
      {{"--help"}, Action::Help, "-V, --version"},
      {{"-h"}, Action::Help, "使い方: tessel2 [オプション]..."},
      {{"--version"}, Action::Version, version},
      {{"-V"}, Action::Version, version},
      // Qt's own options reach Qt, in any of the forms it takes them.
      {{"-platform", "offscreen"}, Action::Run, ""},
      {{"--style=Fusion", "-reverse"}, Action::Run, ""},
      {{"--bogus"}, Action::UsageError, "tessel2: オプション '--bogus' はありません！\n"},
      {{"-x"}, Action::UsageError, "'-x'"},
      {{"project.ini"}, Action::UsageError, "余分な引数 'project.ini' があります！"},
      {{"-platform"}, Action::UsageError, "値がありません"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"tessel2"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const WindowCommandLine line = ParseWindowCommandLine(args);
    const std::string what = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(line.action, c.action) << what;
    EXPECT_THAT(line.text, HasSubstr(c.part)) << what;
    if (c.action == Action::UsageError) {
      EXPECT_THAT(line.text, ::testing::EndsWith("詳しくは 'tessel2 --help' を実行して下さい。\n"))
          << what;
    }
  }
}

// The desktop entry starts the window with its settings in the user's configuration
// folder: the Exec line of the entry that is installed must mean that to the program.
TEST(WindowCommandLineTest, TheDesktopEntryKeepsTheSettingsInTheConfigurationFolder) {
  std::ifstream entry(TESSEL_TESTDATA_DIR "/../packaging/tessel2.desktop");
  ASSERT_TRUE(entry) << "packaging/tessel2.desktop";
  std::vector<std::string> exec;
  for (std::string line; std::getline(entry, line);) {
    if (!line.starts_with("Exec=")) continue;
    std::istringstream words(line.substr(5));
    for (std::string word; words >> word;) exec.push_back(word);
  }
  ASSERT_FALSE(exec.empty());
  const WindowCommandLine read = ParseWindowCommandLine(exec);
  EXPECT_EQ(read.action, Action::Run);
  EXPECT_TRUE(read.userSettings);
  EXPECT_FALSE(ParseWindowCommandLine({"tessel2"}).userSettings);

  // $XDG_CONFIG_HOME when it is absolute, else ~/.config, as the XDG rules say.
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string savedConfig = oldConfig ? oldConfig : "";
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  ::setenv("HOME", "/home/someone", 1);
  ::setenv("XDG_CONFIG_HOME", "/elsewhere/config", 1);
  EXPECT_EQ(UserSettingsDirectory(), "/elsewhere/config/tessel2");
  ::setenv("XDG_CONFIG_HOME", "relative", 1);
  EXPECT_EQ(UserSettingsDirectory(), "/home/someone/.config/tessel2");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(UserSettingsDirectory(), "/home/someone/.config/tessel2");
  if (oldConfig) ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace tessel
