// The command line of the window, read before any window (or display) is needed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tessel
