#include <gtest/gtest.h>

#include "cli/CliArguments.h"

namespace tessel {
namespace {

using Args = std::vector<std::string>;

CliCommand Parsed(const Args& args) {
  const CliParseResult result = ParseCliArguments(args);
  EXPECT_TRUE(result.command) << result.error;
  return result.command.value_or(CliCommand{});
}

TEST(CliArgumentsTest, TakesEveryGenerateOption) {
  const CliCommand c =
      Parsed({"generate", "--settings", "a.ini", "--output-dir=C:\\out", "--project-name", "P",
              "--no-vc", "--hew", "--sln", "--no-main", "--device-id", "on", "--net-lib=off",
              "--usb-lib", "on", "--yes", "--dry-run", "--save"});
  EXPECT_EQ(c.kind, CliCommandKind::Generate);
  EXPECT_EQ(c.settingsFile, "a.ini");
  EXPECT_EQ(c.outputDir, "C:\\out");
  EXPECT_EQ(c.projectName, "P");
  EXPECT_EQ(c.projectVc, false);
  EXPECT_EQ(c.projectHew, true);
  EXPECT_EQ(c.createSln, true);
  EXPECT_EQ(c.writeMain, false);
  EXPECT_EQ(c.deviceId, true);
  EXPECT_EQ(c.netLib, false);
  EXPECT_EQ(c.usbLib, true);
  EXPECT_TRUE(c.yes && c.dryRun && c.save);
}

TEST(CliArgumentsTest, LeavesWhatIsNotGivenUnset) {
  const CliCommand c = Parsed({"generate"});
  EXPECT_FALSE(c.settingsFile || c.outputDir || c.projectName || c.projectVc || c.projectHew ||
               c.createSln || c.writeMain || c.deviceId || c.netLib || c.usbLib);
  EXPECT_FALSE(c.yes || c.dryRun || c.save);
  // An empty value is a value: the run itself then asks for the name.
  EXPECT_EQ(Parsed({"generate", "--project-name", ""}).projectName, "");
}

TEST(CliArgumentsTest, TakesTheOtherCommands) {
  CliCommand c = Parsed({"register-sdk", "--path", "/opt/sdk", "--product", "Qx530"});
  EXPECT_EQ(c.kind, CliCommandKind::RegisterSdk);
  EXPECT_EQ(c.product, "Qx530");
  EXPECT_EQ(c.path, "/opt/sdk");
  c = Parsed({"register-hew", "--location", "C:\\Renesas\\Hew"});
  EXPECT_EQ(c.kind, CliCommandKind::RegisterHew);
  EXPECT_EQ(c.path, "C:\\Renesas\\Hew");
  c = Parsed({"show", "--settings", "x.ini"});
  EXPECT_EQ(c.kind, CliCommandKind::Show);
  EXPECT_EQ(c.settingsFile, "x.ini");
  EXPECT_EQ(Parsed({"--version"}).kind, CliCommandKind::Version);
  EXPECT_EQ(Parsed({"--help"}).kind, CliCommandKind::Help);
  EXPECT_EQ(Parsed({"generate", "--yes", "--help"}).kind, CliCommandKind::Help);
}

TEST(CliArgumentsTest, RefusesWhatTheInterfaceDoesNotHave) {
  const std::vector<Args> cases = {
      {},
      {"build"},
      {"--verbose"},
      {"--version", "generate"},
      {"generate", "extra"},
      {"generate", "--output-dir"},           // value missing
      {"generate", "--output-dir", "--yes"},  // an option is no value
      {"generate", "--device-id", "yes"},     // on or off only
      {"generate", "--vc", "--no-vc"},        // conflicting
      {"generate", "--yes", "--yes"},         // twice
      {"generate", "--yes=1"},
      {"generate", "--product", "Qx530"},  // another command's option
      {"show", "--output-dir", "C:\\x"},
      {"register-sdk", "--product", "Qx530"},  // --path missing
      {"register-sdk", "--path", "C:\\SDK"},   // --product missing
      {"register-hew"},
      {"register-hew", "--location", "a", "--settings", "b"},
  };
  for (const Args& args : cases) {
    std::string line;
    for (const auto& a : args) line += a + " ";
    const CliParseResult result = ParseCliArguments(args);
    EXPECT_FALSE(result.command) << line;
    EXPECT_FALSE(result.error.empty()) << line;
  }
}

}  // namespace
}  // namespace tessel
