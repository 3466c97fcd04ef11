/*
 * Checks ParseCliArguments and SuggestionFor against the interface in CliArguments.h. It covers
 * where each generate option lands, which fields stay unset, that the last of repeated or opposed
 * options wins, and the help, version and "--" forms. It also covers each kind of usage error,
 * with part of its text and the command it is charged to. Parsed wraps the parse so that a refused
 * line is reported with its arguments and error, and the test goes on with a default command.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/CliArguments.h"

namespace tessel {
namespace {

using Args = std::vector<std::string>;
using ::testing::HasSubstr;

// Joins the arguments with a blank after each, so {"generate", "-y"} gives "generate -y " and an
// empty list gives ""; it is used only to label failures.
std::string Line(const Args& args) {
  std::string line;
  for (const auto& a : args) line += a + " ";
  return line;
}

// EXPECT rather than ASSERT lets the test go on; value_or hands back a default CliCommand (kind
// Help) so that the field checks after it fail instead of reading an empty optional.
CliCommand Parsed(const Args& args) {
  const CliParseResult result = ParseCliArguments(args);
  EXPECT_TRUE(result.command) << Line(args) << ": " << result.error;
  return result.command.value_or(CliCommand{});
}

// Mixes the "--option value" and "--option=value" forms; the backslashes in the "=" form show the
// value is kept exactly as written.
TEST(CliArgumentsTest, TakesEveryGenerateOption) {
  const CliCommand c =
      Parsed({"generate", "--settings", "a.ini", "--output-dir=C:\\out", "--project-name", "P",
              "--no-vc", "--hew", "--cmake", "--sln", "--no-main", "--device-id", "on",
              "--net-lib=off", "--usb-lib", "on", "-y", "--dry-run", "--save"});
  EXPECT_EQ(c.kind, CliCommandKind::Generate);
  EXPECT_EQ(c.settingsFile, "a.ini");
  EXPECT_EQ(c.outputDir, "C:\\out");
  EXPECT_EQ(c.projectName, "P");
  // A Pair given as its "--no-" half stores false and its plain half true; OnOff options store
  // "on" as true and "off" as false.
  EXPECT_EQ(c.projectVc, false);
  EXPECT_EQ(c.projectHew, true);
  EXPECT_EQ(c.projectCmake, true);
  EXPECT_EQ(c.createSln, true);
  EXPECT_EQ(c.writeMain, false);
  EXPECT_EQ(c.deviceId, true);
  EXPECT_EQ(c.netLib, false);
  EXPECT_EQ(c.usbLib, true);
  EXPECT_TRUE(c.yes && c.dryRun && c.save);
}

TEST(CliArgumentsTest, LeavesWhatIsNotGivenUnset) {
  const CliCommand c = Parsed({"generate"});
  // Every optional field is named here, so an option added to CliCommand needs its field added to
  // this check as well.
  EXPECT_FALSE(c.settingsFile || c.outputDir || c.projectName || c.projectVc || c.projectHew ||
               c.projectCmake || c.createSln || c.writeMain || c.deviceId || c.netLib || c.usbLib);
  EXPECT_FALSE(c.yes || c.dryRun || c.save);
  // An empty value is a value: the run itself then asks for the name.
  EXPECT_EQ(Parsed({"generate", "--project-name", ""}).projectName, "");
  EXPECT_EQ(Parsed({"generate", "--project-name="}).projectName, "");
  // "-" alone is a value, not an option.
  EXPECT_EQ(Parsed({"generate", "--settings", "-"}).settingsFile, "-");
}

TEST(CliArgumentsTest, TheLastOfRepeatedOrOpposedOptionsWins) {
  // So that a wrapper script's defaults can be overridden by what it passes on.
  EXPECT_EQ(Parsed({"generate", "--vc", "--no-vc"}).projectVc, false);
  EXPECT_EQ(Parsed({"generate", "--no-sln", "--sln"}).createSln, true);
  EXPECT_EQ(Parsed({"generate", "--output-dir", "a", "--output-dir=b"}).outputDir, "b");
  EXPECT_EQ(Parsed({"generate", "--device-id", "on", "--device-id", "off"}).deviceId, false);
  EXPECT_TRUE(Parsed({"generate", "--yes", "-y"}).yes);
  // register-hew's --location fills the same `path` field that register-sdk's --path does.
  EXPECT_EQ(Parsed({"register-hew", "--location", "a", "--location", "b"}).path, "b");
}

TEST(CliArgumentsTest, TakesTheOtherCommandsHelpAndVersion) {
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

  // An empty `helpFor` ({}) expects nullopt, the program's help rather than a command's.
  struct Case {
    Args args;
    CliCommandKind kind;
    std::optional<CliCommandKind> helpFor;
  };
  // Shows that -V ignores whatever follows it, that --help after a command wins over the options
  // before it, and that "--" is allowed before the command and at the end.
  const Case cases[] = {
      {{"--version"}, CliCommandKind::Version, {}},
      {{"-V", "whatever", "follows"}, CliCommandKind::Version, {}},
      {{"--help"}, CliCommandKind::Help, {}},
      {{"-h"}, CliCommandKind::Help, {}},
      {{"help"}, CliCommandKind::Help, {}},
      {{"help", "show"}, CliCommandKind::Help, CliCommandKind::Show},
      {{"generate", "--yes", "--help"}, CliCommandKind::Help, CliCommandKind::Generate},
      {{"register-sdk", "-h"}, CliCommandKind::Help, CliCommandKind::RegisterSdk},
      {{"--", "show"}, CliCommandKind::Show, {}},
      {{"generate", "--yes", "--"}, CliCommandKind::Generate, {}},
  };
  // Each case checks kind and helpFor together, since a help request carries both.
  for (const Case& k : cases) {
    const CliCommand parsed = Parsed(k.args);
    EXPECT_EQ(parsed.kind, k.kind) << Line(k.args);
    EXPECT_EQ(parsed.helpFor, k.helpFor) << Line(k.args);
  }
}

TEST(CliArgumentsTest, RefusesWhatTheInterfaceDoesNotHaveAndSaysWhy) {
  const auto generate = CliCommandKind::Generate;
  // `in` is the expected errorIn: empty when the error concerns the line as a whole (no command,
  // an unknown command, a command's option before the command), else the command whose help the
  // error points to.
  struct Case {
    Args args;
    std::string why;  // part of the error
    std::optional<CliCommandKind> in;
  };
  // A Text option refuses a following "--yes" or "-y" as a missing value, though "-" alone is
  // taken (see LeavesWhatIsNotGivenUnset). After "--", "--yes" counts as an extra argument, and
  // "Show" in the wrong case is refused with a hint rather than accepted.
  const Case cases[] = {
      {{}, "コマンドを指定して下さい！", {}},
      {{"build"}, "コマンド 'build' はありません！", {}},
      {{"genrate"}, "'generate' のことですか？", {}},
      {{"Show"}, "'show' のことですか？", {}},
      {{"help", "generat"}, "'generate' のことですか？", {}},
      {{"help", "show", "more"}, "余分な引数 'more'", {}},
      {{"--verbose"}, "オプション '--verbose' はありません！", {}},
      {{"--verison"}, "'--version' のことですか？", {}},
      {{"--yes", "generate"}, "--yes は generate のオプションです", {}},
      {{"generate", "extra"}, "余分な引数 'extra' があります！", generate},
      {{"generate", "--", "--yes"}, "余分な引数 '--yes'", generate},
      {{"generate", "--output-dir"}, "--output-dir には値が必要です！", generate},
      {{"generate", "--output-dir", "--yes"}, "--output-dir には値が必要です！", generate},
      {{"generate", "--output-dir", "-y"}, "--output-dir には値が必要です！", generate},
      {{"generate", "--device-id", "yes"},
       "on か off を指定して下さい（'yes' は使えません）",
       generate},
      {{"generate", "--yes=1"}, "--yes は値を取りません！", generate},
      {{"generate", "--no-vc=1"}, "--no-vc は値を取りません！", generate},
      {{"generate", "--outptu-dir", "C:\\x"}, "'--output-dir' のことですか？", generate},
      {{"generate", "--dev", "on"}, "'--device-id' のことですか？", generate},
      {{"generate", "--no-sn"}, "'--no-sln' のことですか？", generate},
      {{"generate", "-n"}, "generate にオプション '-n' はありません！", generate},
      {{"generate", "--product", "Qx530"}, "--product は register-sdk のオプションです", generate},
      {{"generate", "--version"}, "--version はコマンドの前に書いて下さい！", generate},
      {{"show", "--output-dir", "C:\\x"},
       "--output-dir は generate のオプションです",
       CliCommandKind::Show},
      {{"register-sdk", "--product", "Qx530"},
       "register-sdk には --path PATH が必要です！",
       CliCommandKind::RegisterSdk},
      {{"register-sdk", "--path", "C:\\SDK"},
       "register-sdk には --product NAME が必要です！",
       CliCommandKind::RegisterSdk},
      {{"register-hew"},
       "register-hew には --location PATH が必要です！",
       CliCommandKind::RegisterHew},
  };
  // HasSubstr matches only part of the message, so its wording around the quoted reason may
  // change; the error holds no program name.
  for (const Case& c : cases) {
    const CliParseResult result = ParseCliArguments(c.args);
    EXPECT_FALSE(result.command) << Line(c.args);
    EXPECT_THAT(result.error, HasSubstr(c.why)) << Line(c.args);
    EXPECT_EQ(result.errorIn, c.in) << Line(c.args);
  }
  // No hint where nothing is close: a wrong hint misleads more than none.
  for (const Args& args : std::vector<Args>{{"x"}, {"generate", "--x"}, {"generate", "--d"}}) {
    EXPECT_THAT(ParseCliArguments(args).error, ::testing::Not(HasSubstr("のことですか")))
        << Line(args);
  }
}

TEST(CliArgumentsTest, SuggestsOnlyCloseCandidates) {
  const std::vector<std::string> words = {"generate", "show", "--vc", "--no-vc", "--net-lib"};
  struct Case {
    std::string typed;
    std::optional<std::string> suggestion;
  };
  // "gen" gets a hint as the start of one word but "sh" does not. "--n" starts both --no-vc and
  // --net-lib and gets none, while "--no-cv" is nearer to --no-vc than to --vc.
  const Case cases[] = {
      {"generat", "generate"},     // a letter missing
      {"gneerate", "generate"},    // two letters swapped
      {"genarete", "generate"},    // two letters wrong in a long word
      {"GENERATE", "generate"},    // case
      {"gen", "generate"},         // the start of one word
      {"shwo", "show"},            // swapped, short word
      {"--no-cv", "--no-vc"},      // the nearest of two
      {"sh", std::nullopt},        // too short to tell
      {"gxnxrxtx", std::nullopt},  // too far
      {"--n", std::nullopt},       // the start of several
  };
  // `words` mixes commands and options, so the candidates need not be of one kind.
  for (const Case& c : cases) EXPECT_EQ(SuggestionFor(c.typed, words), c.suggestion) << c.typed;
}

}  // namespace
}  // namespace tessel
