// End-to-end tests: tessel2-cli runs as a process on temporary Wine prefixes.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "generation/GenerationRun.h"
#include "generation/RunMessages.h"
#include "platform/Codepage.h"
#include "platform/LocaleText.h"
#include "tests/support/Golden.h"
#include "tests/support/RegistryTestSupport.h"
#include "tests/support/SystemWords.h"
#include "tests/support/TestPrefix.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
constexpr auto RegistryValue = test::ReadRegistryValue;
using ::testing::ContainsRegex;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr const char* kNoSdk =
    "レジストリから製品名を読み込めませんでした。\nアプリケーションを終了します。\n";
constexpr const char* kDone = "完了しました！\n";

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs tessel2-cli with `args` in `cwd`, with WINEPREFIX set to `prefix`, under the
// locale `locale` (LC_ALL; the C locale unless a test asks for another) and without a
// terminal: standard input is /dev/null, the output goes to files (standard output to
// `stdoutTo` instead when given: a device that refuses writes, say). `closed`, when not
// -1, is a standard descriptor the program starts without.
Outcome RunCli(const std::vector<std::string>& args, const fs::path& prefix, const fs::path& cwd,
               const std::string& locale = "C", const char* stdoutTo = nullptr, int closed = -1) {
  char outName[] = "/tmp/tessel2-cli-out-XXXXXX";
  char errName[] = "/tmp/tessel2-cli-err-XXXXXX";
  const int outFd = ::mkstemp(outName);
  const int errFd = ::mkstemp(errName);
  std::vector<char*> argv{const_cast<char*>(TESSEL2_CLI_PATH)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(cwd.c_str()) != 0) ::_exit(120);
    ::setenv("WINEPREFIX", prefix.c_str(), 1);
    ::setenv("LC_ALL", locale.c_str(), 1);
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, 0);
    ::dup2(stdoutTo ? ::open(stdoutTo, O_WRONLY) : outFd, 1);
    ::dup2(errFd, 2);
    if (closed >= 0) ::close(closed);
    ::execv(argv[0], argv.data());
    ::_exit(121);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(outFd);
  ::close(errFd);
  Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::ReadBytes(outName),
                  test::ReadBytes(errName)};
  ::unlink(outName);
  ::unlink(errName);
  return outcome;
}

// Every entry under `root`: folders, files with their bytes, links with their targets.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    if (entry.is_symlink()) {
      entries[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      entries[name] = "<dir>";
    } else {
      entries[name] = test::ReadBytes(entry.path());
    }
  }
  return entries;
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A prefix with product "Qx530" installed at C:\SDK, its Users folder, and C:\work as
// the working directory.
class CliProcessTest : public ::testing::Test {
 protected:
  CliProcessTest() {
    prefix.RegisterSdk("Qx530", "C:\\SDK");
    fs::create_directories(prefix.HostC("SDK\\Users"));
    fs::create_directories(prefix.HostC("work"));
  }

  Outcome Cli(const std::vector<std::string>& args) {
    return RunCli(args, prefix.Root(), prefix.HostC("work"));
  }

  test::TestPrefix prefix;
};

// Run options that create only the project folder: nothing but the run itself is tested.
std::vector<std::string> Generate(std::vector<std::string> more) {
  std::vector<std::string> args{"generate",       "--output-dir", "C:\\SDK\\Users\\New",
                                "--project-name", "Demo",         "--no-vc",
                                "--no-hew",       "--no-main"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The display width of UTF-8 text on a terminal: East Asian wide characters take two
// columns (enough for the texts of this program: kana, kanji and full-width forms).
std::size_t Columns(std::string_view line) {
  std::size_t columns = 0;
  for (std::size_t i = 0; i < line.size();) {
    const auto lead = static_cast<unsigned char>(line[i]);
    const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    columns += n >= 3 ? 2 : 1;
    i += n;
  }
  return columns;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(CliProcessTest, AnswersUsageErrorsInTwoLinesWithAHint) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::string programHelp = "詳しくは 'tessel2-cli --help' を実行して下さい。\n";
  const std::string generateHelp = "詳しくは 'tessel2-cli generate --help' を実行して下さい。\n";
  const Case cases[] = {
      {{}, "tessel2-cli: コマンドを指定して下さい！\n" + programHelp},
      {{"genrate", "--yes"},
       "tessel2-cli: コマンド 'genrate' はありません！ 'generate' のことですか？\n" + programHelp},
      {{"generate", "--outptu-dir", "C:\\x"},
       "tessel2-cli: generate にオプション '--outptu-dir' はありません！ '--output-dir' "
       "のことですか？\n" +
           generateHelp},
      {{"generate", "--device-id", "yes"},
       "tessel2-cli: --device-id には on か off を指定して下さい（'yes' は使えません）！\n" +
           generateHelp},
      {{"generate", "--wait", "1.5"},
       "tessel2-cli: --wait には待つ秒数（0 から 999999 の整数）を指定して下さい（'1.5' "
       "は使えません）！\n" +
           generateHelp},
  };
  for (const Case& c : cases) {
    const auto before = Snapshot(prefix.Root());
    const Outcome o = Cli(c.args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, c.err);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(Snapshot(prefix.Root()), before);
  }
}

TEST_F(CliProcessTest, HelpDescribesEveryOptionTheExitStatusesAndExamples) {
  // The interface as it is documented, written out here rather than taken from the
  // program's tables: an option the help loses, or one it gains, shows up.
  struct Case {
    std::vector<std::string> args;
    std::string usage;
    std::vector<std::string> options;
    std::vector<int> statuses;
    bool dryRun;  // whether the help speaks of --dry-run: only where the command has it
  };
  const Case cases[] = {
      {{"--help"},
       "使い方: tessel2-cli コマンド [オプション]...",
       {"generate", "show", "register-sdk", "register-hew", "help [コマンド]", "-h, --help",
        "-V, --version"},
       {0, 1, 2, 3, 4},
       true},
      {{"generate", "--help"},
       "使い方: tessel2-cli generate [オプション]...",
       {"--settings FILE", "--output-dir DIR", "--project-name NAME", "--vc, --no-vc",
        "--hew, --no-hew", "--cmake, --no-cmake", "--sln, --no-sln", "--main, --no-main",
        "--device-id on|off", "--net-lib on|off", "--usb-lib on|off", "-y, --yes", "--dry-run",
        "--save", "--wait SECONDS", "-h, --help",
        // and the words of the plan that --dry-run prints
        "mkdir DIR", "write FILE", "overwrite FILE", "unchanged FILE", "merge FILE",
        "conflict FILE", "backup FILE", "ask \"QUESTION\"", "error FILE: REASON"},
       {0, 1, 2, 3, 4},
       true},
      {{"help", "show"},
       "使い方: tessel2-cli show [オプション]...",
       {"--settings FILE", "-h, --help"},
       {0, 1, 2, 3},
       false},
      {{"register-sdk", "-h"},
       "使い方: tessel2-cli register-sdk --product NAME --path PATH [--wait SECONDS]",
       {"--product NAME", "--path PATH", "--wait SECONDS", "-h, --help"},
       {0, 1, 2},
       false},
      {{"register-hew", "--help"},
       "使い方: tessel2-cli register-hew --location PATH [--wait SECONDS]",
       {"--location PATH", "--wait SECONDS", "-h, --help"},
       {0, 1, 2},
       false},
  };
  for (const Case& c : cases) {
    const std::string what = c.args.front() + " " + c.args.back();
    const Outcome o = Cli(c.args);
    EXPECT_EQ(o.status, 0) << what;
    EXPECT_EQ(o.err, "") << what;
    const std::vector<std::string> lines = Lines(o.out);
    ASSERT_FALSE(lines.empty()) << what;
    EXPECT_EQ(lines.front(), c.usage) << what;
    EXPECT_EQ(o.out.find("--dry-run") != std::string::npos, c.dryRun) << what;
    // Each option heads a line of its own, followed by a description on that line.
    const auto described = [&](const std::string& item) {
      return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        const std::size_t at = line.find(item);
        const std::size_t start = line.find_first_not_of(' ');
        if (at == std::string::npos || (at != start && at != start + 4)) return false;
        const std::string rest = line.substr(at + item.size());
        return rest.starts_with("  ") && rest.find_first_not_of(' ') != std::string::npos;
      });
    };
    for (const std::string& option : c.options) EXPECT_TRUE(described(option)) << what << option;
    const auto section = std::find(lines.begin(), lines.end(), "終了ステータス:");
    ASSERT_NE(section, lines.end()) << what;
    for (std::size_t i = 0; i < c.statuses.size(); ++i) {
      ASSERT_LT(section + 1 + i, lines.end());
      EXPECT_THAT(section[1 + i], StartsWith("  " + std::to_string(c.statuses[i]) + "  ")) << what;
    }
    EXPECT_FALSE(section[1 + c.statuses.size()].starts_with("  ")) << what << ": more statuses";
    const auto examples = std::find(lines.begin(), lines.end(), "例:");
    ASSERT_NE(examples, lines.end()) << what;
    EXPECT_THAT(examples[1], StartsWith("  tessel2-cli ")) << what;
    for (const std::string& line : lines) EXPECT_LE(Columns(line), 80u) << what << ": " << line;
  }

  const Outcome o = Cli({"--version"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, std::string("tessel2-cli (Tessel2) ") + TESSEL_VERSION + "\n");
}

TEST_F(CliProcessTest, EndsWithStatus3WhenTheSdkIsNotRegistered) {
  test::TestPrefix empty;
  for (const auto& args :
       {std::vector<std::string>{"generate", "--yes"}, std::vector<std::string>{"show"}}) {
    const Outcome o = RunCli(args, empty.Root(), empty.DriveC());
    EXPECT_EQ(o.status, 3) << args[0];
    EXPECT_EQ(o.err, kNoSdk);
    EXPECT_EQ(o.out, "");
  }
  // A missing prefix reads as one without an SDK; it is not created.
  const Outcome o = RunCli({"show"}, empty.Root() / "none", empty.DriveC());
  EXPECT_EQ(o.status, 3);
  EXPECT_FALSE(fs::exists(empty.Root() / "none"));
}

TEST_F(CliProcessTest, WithoutATerminalAQuestionStopsTheRunAndNamesYes) {
  const std::string missing = "\"C:\\SDK\\Users\\New\" は存在しません。作成しますか？\n";
  const std::string existing = "\"C:\\SDK\\Users\\New\\Demo\" は既に存在します。上書きしますか？\n";
  const std::string noTerminal =
      "tessel2-cli: 質問に答える端末がありません。続けるには --yes を付けて下さい！\n";

  Outcome o = Cli(Generate({}));
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, missing + noTerminal);
  EXPECT_EQ(o.out, "");
  EXPECT_FALSE(fs::exists(prefix.HostC("SDK\\Users\\New")));

  o = Cli(Generate({"--yes"}));
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, missing);
  EXPECT_EQ(o.out, kDone);
  EXPECT_TRUE(fs::is_directory(prefix.HostC("SDK\\Users\\New\\Demo")));

  o = Cli(Generate({}));
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, existing + noTerminal);
  EXPECT_EQ(o.out, "");

  o = Cli(Generate({"-y"}));
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, existing);
  EXPECT_EQ(o.out, kDone);
}

TEST_F(CliProcessTest, EndsWithStatus1AndTheMessageWhenTheRunStops) {
  // A folder where the solution file should go makes the solution writer fail.
  fs::create_directories(prefix.HostC("SDK\\Users\\Demo\\Demo.sln"));
  struct Case {
    std::vector<std::string> args;
    std::string lastMessage;
    std::string reasonEnd;  // how the line of the system's reason after it ends
  };
  const Case cases[] = {
      {{"generate", "--project-name", ""}, "プロジェクト名を入力して下さい！\n", ""},
      {{"generate", "--output-dir", ""}, "出力ディレクトリ名を入力して下さい！\n", ""},
      // The reason in Japanese whatever the locale (the C locale here), the system's part
      // from glibc's Japanese messages.
      {{"generate", "--project-name", "Demo", "--vc", "--no-hew", "--yes"},
       "slnファイル(VC2005)の作成に失敗しました！\nファイル C:\\SDK\\Users\\Demo\\Demo.sln (",
       ") に書き込めません：ディレクトリです\n"},
  };
  for (const Case& c : cases) {
    const Outcome o = Cli(c.args);
    EXPECT_EQ(o.status, 1) << c.lastMessage;
    if (c.reasonEnd.empty()) {
      EXPECT_THAT(o.err, EndsWith(c.lastMessage));
    } else {
      EXPECT_THAT(o.err, HasSubstr(c.lastMessage));
      EXPECT_THAT(o.err, EndsWith(c.reasonEnd));
    }
    EXPECT_EQ(o.out, "");
  }
}

TEST_F(CliProcessTest, DryRunPrintsThePlanAndLeavesTheDiskUntouched) {
  WriteBytes(prefix.HostC("work\\Tessel2.ini"), "old");
  const auto before = Snapshot(prefix.Root());
  const std::string plan =
      "ask \"\"C:\\SDK\\Users\\New\" は存在しません。作成しますか？\"\n"
      "mkdir C:\\SDK\\Users\\New\n"
      "mkdir C:\\SDK\\Users\\New\\Demo\n"
      "完了しました！\n"
      "overwrite " +
      (fs::canonical(prefix.HostC("work")) / "Tessel2.ini").string() + "\n";
  // The questions are listed, never asked, with or without --yes.
  for (const auto& more : {std::vector<std::string>{"--dry-run", "--save"},
                           std::vector<std::string>{"--dry-run", "--yes", "--save"}}) {
    const Outcome o = Cli(Generate(more));
    EXPECT_EQ(o.status, 0) << more.size();
    EXPECT_EQ(o.out, plan);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(Snapshot(prefix.Root()), before);
  }
}

// Where a folder stands in a file's place, the dry run says what the run would stop at
// ("error FILE: REASON") and ends with status 1, as the run does; it used to plan the
// file as new, with status 0.
TEST_F(CliProcessTest, DryRunNamesAFolderInAFilesPlaceAndEndsAsTheRunWould) {
  ASSERT_EQ(Cli(Generate({"--main", "--yes"})).status, 0);
  const fs::path project = prefix.HostC("SDK\\Users\\New\\Demo");
  fs::path main;
  for (const auto& entry : fs::recursive_directory_iterator(project)) {
    if (entry.path().filename() == "main.c") main = entry.path();
  }
  ASSERT_FALSE(main.empty());
  fs::remove(main);
  fs::create_directory(main);
  std::string windows = "C:\\SDK\\Users\\New\\Demo\\" + fs::relative(main, project).string();
  std::replace(windows.begin(), windows.end(), '/', '\\');

  const Outcome dry = Cli(Generate({"--main", "--yes", "--dry-run"}));
  EXPECT_EQ(dry.status, 1) << dry.err;
  EXPECT_THAT(dry.out, HasSubstr("error " + windows + ": " + test::SystemWords(EISDIR) + "\n"));
  EXPECT_THAT(dry.out, Not(HasSubstr("write " + windows + "\n")));
  const Outcome run = Cli(Generate({"--main", "--yes"}));
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(fs::is_directory(main));
}

TEST_F(CliProcessTest, DryRunWithoutYesPlansEveryFileOfANewProjectAndTheRunMakesThem) {
  const std::string dir = "C:\\SDK\\Users\\New";
  const std::string root = dir + "\\Project";
  const std::vector<std::string> plan = {
      "mkdir " + dir,
      "mkdir " + root,
      "mkdir " + root + "\\VC",
      "mkdir " + root + "\\VC\\Project",
      "mkdir " + root + "\\VC\\Project\\Project",
      "mkdir " + root + "\\src",
      "mkdir " + root + "\\SH",
      "mkdir " + root + "\\SH\\Project",
      "mkdir " + root + "\\SH\\Project\\Project",
      "write " + root + "\\VC\\Project\\Project.sln",
      "write " + root + "\\VC\\Project\\Project\\Project.vcproj",
      "write " + root + "\\SH\\Project\\Project.hws",
      "write " + root + "\\SH\\Project\\Project\\Project.hwp",
      "write " + root + "\\src\\main.c",
  };
  std::string expected = "ask \"\"" + dir + "\" は存在しません。作成しますか？\"\n";
  for (const std::string& step : plan) expected += step + "\n";
  const std::vector<std::string> args = {"generate", "--sln", "--output-dir", dir};
  std::vector<std::string> dryArgs = args;
  dryArgs.push_back("--dry-run");
  const auto before = Snapshot(prefix.Root());
  const Outcome dry = Cli(dryArgs);
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(dry.out, expected + kDone);
  EXPECT_EQ(Snapshot(prefix.Root()), before);

  // The run then makes exactly the planned folders and files.
  std::vector<std::string> runArgs = args;
  runArgs.push_back("--yes");
  const Outcome run = Cli(runArgs);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, kDone);
  std::set<std::string> made;
  for (const auto& [path, content] : Snapshot(prefix.Root())) {
    if (before.count(path) || path.find(".tessel2") != std::string::npos) continue;
    std::string windows = "C:" + path.substr(std::string("drive_c").size());
    std::replace(windows.begin(), windows.end(), '/', '\\');
    made.insert((content == "<dir>" ? "mkdir " : "write ") + windows);
  }
  EXPECT_EQ(made, std::set<std::string>(plan.begin(), plan.end()));

  // A second plan asks about the existing project, finds every file as it would write
  // it and makes no folder.
  const Outcome again = Cli(dryArgs);
  EXPECT_EQ(again.status, 0) << again.err;
  std::string unchanged = "ask \"\"" + root + "\" は既に存在します。上書きしますか？\"\n";
  for (const std::string& step : plan) {
    if (step.starts_with("write ")) unchanged += "unchanged " + step.substr(6) + "\n";
  }
  EXPECT_EQ(again.out, unchanged + kDone);
}

TEST_F(CliProcessTest, SaveWritesTheSettingsAndTheNextStartReadsThem) {
  const Outcome o = Cli(
      Generate({"--yes", "--save", "--sln", "--cmake", "--device-id", "on", "--net-lib", "on"}));
  EXPECT_EQ(o.status, 0) << o.err;
  const std::string saved = test::ReadBytes(prefix.HostC("work\\Tessel2.ini"));
  for (const char* item :
       {"[QX_PRODUCT]\r\nQx530\r\n[QX_SYSTEM]\r\n1\r\n",
        "[VC DEFINE]\r\nWINVER=0x0501;_CRT_SECURE_NO_DEPRECATE;WIN32;MULTI_BOARD_CONFIG\r\n",
        "\\SDK\\SH\\lib\\clibx2.rel;C:\\SDK\\SDK\\SH\\lib\\netstk2.lib\r\n[SH SECTION]",
        "[PROJECT VC]\r\n0\r\n[PROJECT HEW]\r\n0\r\n[CREATE SLN]\r\n1\r\n[PROJECT CMAKE]\r\n1\r\n"
        "[SRC ENABLE]\r\n0\r\n"}) {
    EXPECT_THAT(saved, HasSubstr(item));
  }
  EXPECT_THAT(saved, EndsWith("[OUTPUT DIR]\r\nC:\\SDK\\Users\\New\r\n[PROJECT NAME]\r\nDemo\r\n"));

  const Outcome shown = Cli({"show"});
  EXPECT_EQ(shown.status, 0);
  std::string expected = saved;
  std::erase(expected, '\r');
  EXPECT_EQ(shown.out, Cp932ToUtf8(expected));
}

// --save replaces the working directory's Tessel2.ini only when this start read it: with
// --settings naming another file, a Tessel2.ini that is there stays.
TEST_F(CliProcessTest, SaveReplacesOnlyTheSettingsFileThisStartRead) {
  const fs::path ini = prefix.HostC("work\\Tessel2.ini");
  const fs::path demo = prefix.HostC("work\\demo.ini");
  WriteBytes(demo, "[PROJECT NAME]\r\nFromDemo\r\n");
  const std::vector<std::string> run = {"generate", "--settings", "demo.ini", "--no-vc",
                                        "--no-hew", "--no-main",  "--yes",    "--save"};
  // Missing: created.
  Outcome o = Cli(run);
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_THAT(test::ReadBytes(ini), HasSubstr("[PROJECT NAME]\r\nFromDemo\r\n"));

  // There, and not the file this start read: kept, status 1 and the reason.
  WriteBytes(ini, "[PROJECT NAME]\r\nMine\r\n");
  o = Cli(run);
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_THAT(o.err,
              EndsWith("設定ファイルの保存に失敗しました。\n\"" + fs::canonical(ini).string() +
                       "\" は今回の起動で読み込んだ設定ファイルではないため、置き換えません！\n"));
  EXPECT_EQ(test::ReadBytes(ini), "[PROJECT NAME]\r\nMine\r\n");

  // --settings naming that very file (by a Windows path here) is reading it.
  o = Cli({"generate", "--settings", "C:\\work\\Tessel2.ini", "--project-name", "Again", "--no-vc",
           "--no-hew", "--no-main", "--yes", "--save"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_THAT(test::ReadBytes(ini), HasSubstr("[PROJECT NAME]\r\nAgain\r\n"));
}

TEST_F(CliProcessTest, TheSettingsFileIsTheHostWorkingDirectorysWithoutADriveForIt) {
  // A sandboxed prefix without Z: leaves the working directory on no drive.
  fs::remove(prefix.Root() / "dosdevices" / "z:");
  const fs::path outside = prefix.Root() / "outside";
  fs::create_directories(outside);
  WriteBytes(outside / "Tessel2.ini", "[PROJECT NAME]\r\nFromTheFolder\r\n");
  Outcome o = RunCli({"show"}, prefix.Root(), outside);
  EXPECT_THAT(o.out, EndsWith("[PROJECT NAME]\nFromTheFolder\n"));
  o = RunCli(Generate({"--yes", "--save"}), prefix.Root(), outside);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_THAT(test::ReadBytes(outside / "Tessel2.ini"),
              EndsWith("[OUTPUT DIR]\r\nC:\\SDK\\Users\\New\r\n[PROJECT NAME]\r\nDemo\r\n"));
  o = RunCli({"show"}, prefix.Root(), outside);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_THAT(o.out, EndsWith("[PROJECT NAME]\nDemo\n"));
}

TEST_F(CliProcessTest, SaveWritesTheSettingsEvenWhenTheRunStops) {
  const Outcome o = Cli(Generate({"--save"}));
  EXPECT_EQ(o.status, 1);
  EXPECT_THAT(test::ReadBytes(prefix.HostC("work\\Tessel2.ini")),
              EndsWith("[OUTPUT DIR]\r\nC:\\SDK\\Users\\New\r\n[PROJECT NAME]\r\nDemo\r\n"));
}

// /dev/full refuses every write with ENOSPC, as a full disk does: output that did not
// arrive must not end with status 0, and nothing else of the run changes.
TEST_F(CliProcessTest, OutputThatCannotBeWrittenEndsWithStatus1AndSaysWhy) {
  const std::vector<std::vector<std::string>> commands = {
      {"show"}, {"--help"}, Generate({"--dry-run"}), Generate({"--yes"})};
  for (const auto& args : commands) {
    SCOPED_TRACE(args.front() + " " + args.back());
    const Outcome o = RunCli(args, prefix.Root(), prefix.HostC("work"), "C", "/dev/full");
    EXPECT_EQ(o.status, 1);
    EXPECT_THAT(o.err, HasSubstr("tessel2-cli: 標準出力への書き込みに失敗しました！\n"));
  }
  // The run itself completed before its last line failed: the project is there.
  EXPECT_TRUE(fs::is_directory(prefix.HostC("SDK\\Users\\New\\Demo")));
}

// Started with a standard descriptor closed (2>&-), the program opens /dev/null in its
// place: no project file, lock or temporary file becomes descriptor 2 and receives the
// messages, the files come out as with every descriptor open, and the status is the run's.
TEST_F(CliProcessTest, AClosedStandardDescriptorOnlyLosesWhatWentToIt) {
  const fs::path project = prefix.HostC("SDK\\Users\\New\\Demo");
  const std::vector<std::string> args = Generate({"--hew", "--main", "--yes", "--save"});
  const Outcome open = Cli(args);
  ASSERT_EQ(open.status, 0) << open.err;
  ASSERT_NE(open.err, "");  // the questions, answered by --yes, are messages on stderr
  const auto expected = Snapshot(project);
  const std::string settings = test::ReadBytes(prefix.HostC("work\\Tessel2.ini"));
  for (int closed : {0, 1, 2}) {
    SCOPED_TRACE(closed);
    fs::remove_all(prefix.HostC("SDK\\Users\\New"));
    const Outcome o = RunCli(args, prefix.Root(), prefix.HostC("work"), "C", nullptr, closed);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(Snapshot(project), expected);
    EXPECT_EQ(test::ReadBytes(prefix.HostC("work\\Tessel2.ini")), settings);
  }
}

TEST_F(CliProcessTest, ShowPrintsTheRecordInUtf8) {
  prefix.RegisterSdk("Qx530", "C:\\開発\\SDK");
  Outcome o = Cli({"show"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_THAT(o.out, StartsWith("[QX_PRODUCT]\nQx530\n[QX_SYSTEM]\n0\n[VC INCLUDE]\n"
                                "C:\\開発\\SDK\\SDK\\VC\\inc\n[VC DEFINE]\n"));
  EXPECT_THAT(o.out, EndsWith("[OUTPUT DIR]\nC:\\開発\\SDK\\Users\n[PROJECT NAME]\nProject\n"));
  EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 90);

  // --settings names another file, as a host path; it is read by the same rules (CP932).
  const fs::path other = prefix.Root() / "other.ini";
  WriteBytes(other, Utf8ToCp932("[PROJECT NAME]\r\n試験\r\n[src disp plane]\r\n3\r\n"));
  o = Cli({"show", "--settings", other.string()});
  EXPECT_EQ(o.status, 0);
  EXPECT_THAT(o.out, HasSubstr("[SRC DISP PLANE]\n3\n"));
  EXPECT_THAT(o.out, EndsWith("[PROJECT NAME]\n試験\n"));

  // An empty file holds no items: the defaults stay.
  WriteBytes(other, "");
  o = Cli({"show", "--settings", other.string()});
  EXPECT_EQ(o.status, 0);
  EXPECT_THAT(o.out, EndsWith("[PROJECT NAME]\nProject\n"));

  o = Cli({"show", "--settings", (prefix.Root() / "missing.ini").string()});
  EXPECT_EQ(o.status, 1);
  EXPECT_THAT(o.err, HasSubstr("missing.ini"));
}

TEST_F(CliProcessTest, WhatShowPrintsReadsBackToTheSameSettingsJapaneseIncluded) {
  const fs::path ini = prefix.HostC("work\\Tessel2.ini");
  fs::create_directories(prefix.HostC("SDK\\Users\\出力"));
  const std::vector<std::string> run = {"generate",       "--output-dir", "C:\\SDK\\Users\\出力",
                                        "--project-name", "日本",         "--no-vc",
                                        "--no-hew",       "--no-main",    "--yes",
                                        "--save"};
  Outcome o = Cli(run);
  ASSERT_EQ(o.status, 0) << o.err;
  const std::string saved = test::ReadBytes(ini);
  ASSERT_THAT(saved, HasSubstr(Utf8ToCp932("[PROJECT NAME]\r\n日本\r\n")));
  const Outcome shown = Cli({"show"});
  ASSERT_THAT(shown.out, EndsWith("[OUTPUT DIR]\nC:\\SDK\\Users\\出力\n[PROJECT NAME]\n日本\n"));

  // Given back with --settings, it is the same settings: the run names the same folder.
  const fs::path copy = prefix.Root() / "shown.ini";
  WriteBytes(copy, shown.out);
  EXPECT_EQ(Cli({"show", "--settings", copy.string()}).out, shown.out);
  o = Cli({"generate", "--settings", copy.string(), "--dry-run"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_THAT(o.out, StartsWith("ask \"\"C:\\SDK\\Users\\出力\\日本\" は既に存在します。"));

  // Saved as the working directory's Tessel2.ini, too; the next save writes it back in
  // code page 932, byte for byte as before.
  WriteBytes(ini, shown.out);
  EXPECT_EQ(Cli({"show"}).out, shown.out);
  o = Cli({"generate", "--yes", "--save"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(test::ReadBytes(ini), saved);
  EXPECT_EQ(Cli({"show"}).out, shown.out);
}

TEST_F(CliProcessTest, SpeaksInTheLocalesCharacterSetButPrintsSettingsInUtf8) {
  const char* const euc = "ja_JP.eucJP";
  if (const locale_t l = ::newlocale(LC_CTYPE_MASK, euc, nullptr)) {
    ::freelocale(l);
  } else {
    GTEST_SKIP() << euc << " is not generated here (scripts/bootstrap test generates it)";
  }
  const LocaleCharset eucJp("EUC-JP");
  const auto inEuc = [&](const std::string& utf8) { return eucJp.FromUtf8(utf8); };
  const auto cli = [&](const std::vector<std::string>& args) {
    return RunCli(args, prefix.Root(), prefix.HostC("work"), euc);
  };

  // The argument arrives in EUC-JP; the folder is named in UTF-8 as every host name.
  const std::vector<std::string> run = {"generate",       "--output-dir", "C:\\SDK\\Users",
                                        "--project-name", inEuc("日本"),  "--no-vc",
                                        "--no-hew",       "--main",       "--save"};
  Outcome o = cli(run);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out, inEuc(kDone));
  EXPECT_TRUE(fs::is_regular_file(prefix.HostC("SDK\\Users\\日本\\main.c")));

  // Messages and questions in EUC-JP.
  o = cli(run);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, inEuc("変更なし：main.c\n"
                         "\"C:\\SDK\\Users\\日本\" は既に存在します。上書きしますか？\n"
                         "tessel2-cli: 質問に答える端末がありません。続けるには --yes を付けて"
                         "下さい！\n"));
  EXPECT_EQ(cli({"--help"}).out, inEuc(Cli({"--help"}).out));

  // Settings are data: UTF-8 whatever the locale, as --settings reads them back.
  o = cli({"show"});
  EXPECT_THAT(o.out, EndsWith("[PROJECT NAME]\n日本\n"));

  // An argument that is not EUC-JP is a usage error that says so.
  o = cli({"generate", "--project-name", "日本"});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, inEuc("tessel2-cli: 3 番目の引数はロケールの文字コード（EUC-JP）で読めません！\n"
                         "詳しくは 'tessel2-cli --help' を実行して下さい。\n"));
}

TEST_F(CliProcessTest, TakesAHostPathForTheOutputDirectory) {
  test::TestPrefix elsewhere;  // a folder outside the prefix, reached through Z:
  const fs::path outside = fs::canonical(elsewhere.Root()) / "out";
  struct Case {
    fs::path host;
    std::string windows;
  };
  std::string zPath = "Z:" + outside.string();
  std::replace(zPath.begin(), zPath.end(), '/', '\\');
  const Case cases[] = {{prefix.HostC("SDK\\Users\\Host"), "C:\\SDK\\Users\\Host"},
                        {outside, zPath}};
  for (const Case& c : cases) {
    const Outcome o = Cli({"generate", "--output-dir", c.host.string(), "--project-name", "Demo",
                           "--no-vc", "--no-hew", "--no-main", "--yes"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "\"" + c.windows + "\" は存在しません。作成しますか？\n");
    EXPECT_TRUE(fs::is_directory(c.host / "Demo")) << c.host;
  }
}

// A '/' in a Windows path of an option is a separator: the dry run plans the path the run
// makes, and the project files name it with backslashes only.
TEST_F(CliProcessTest, ASlashInAWindowsPathOptionIsASeparator) {
  fs::create_directories(prefix.HostC("SDK\\Users\\ok"));
  for (const std::string dir : {"C:\\SDK\\Users\\a/b", "C:\\SDK\\Users\\ok/slash"}) {
    SCOPED_TRACE(dir);
    std::string expected = dir;
    std::replace(expected.begin(), expected.end(), '/', '\\');
    const std::vector<std::string> args = {"generate",       "--output-dir", dir,
                                           "--project-name", "Demo",         "--vc",
                                           "--no-hew",       "--no-main",    "--yes"};
    std::vector<std::string> dryRun = args;
    dryRun.push_back("--dry-run");
    const Outcome planned = Cli(dryRun);
    EXPECT_EQ(planned.status, 0) << planned.err;
    EXPECT_THAT(planned.out, HasSubstr("mkdir " + expected + "\\Demo\n"));
    EXPECT_THAT(planned.out, Not(HasSubstr("/")));

    const Outcome o = Cli(args);
    EXPECT_EQ(o.status, 0) << o.err;
    const fs::path project = prefix.HostC(expected.substr(3) + "\\Demo");
    ASSERT_TRUE(fs::is_directory(project));
    for (const auto& entry : fs::recursive_directory_iterator(project)) {
      if (!entry.is_regular_file()) continue;
      const std::string text = Cp932ToUtf8(test::ReadBytes(entry.path()));
      EXPECT_THAT(text, Not(HasSubstr("a/b"))) << entry.path();
      EXPECT_THAT(text, Not(HasSubstr("ok/slash"))) << entry.path();
    }
  }
}

TEST_F(CliProcessTest, RefusesNamesThatCodePage932CannotHold) {
  // The project files are CP932: such a name would make a folder that they then name
  // with '?' in its place.
  const std::string emoji = "\xF0\x9F\x98\x80";
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\SDK\\Users", "x" + emoji},
      {"C:\\SDK\\Users\\" + emoji, "Demo"},
  };
  for (const auto& [dir, name] : cases) {
    const auto before = Snapshot(prefix.Root());
    const Outcome o = Cli({"generate", "--output-dir", dir, "--project-name", name, "--no-vc",
                           "--hew", "--main", "--yes"});
    EXPECT_EQ(o.status, 1) << dir << ' ' << name;
    EXPECT_THAT(o.err, HasSubstr("コードページ 932 で表せない文字があります！"));
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(Snapshot(prefix.Root()), before);
  }
}

TEST_F(CliProcessTest, RefusesTheUsbLibraryForAProductWithoutOne) {
  prefix.RegisterSdk("Qx510", "C:\\SDK");
  const Outcome o = Cli(Generate({"--yes", "--usb-lib", "on"}));
  EXPECT_EQ(o.status, 2);
  EXPECT_THAT(o.err, HasSubstr("USB"));
  EXPECT_FALSE(fs::exists(prefix.HostC("SDK\\Users\\New")));
}

// --- On a terminal -------------------------------------------------------------------

// What a terminal showed, and the status, of tessel2-cli run on a pseudo-terminal that
// answers the first question with `answer` and Enter (nullopt: ends the input instead).
struct TerminalOutcome {
  int status = -1;
  std::string screen;
};

// Reads what the terminal shows into `screen` until it holds `until` (empty: until the
// program has closed the terminal). False when the program fell silent for a long while
// without it: a program that asks nothing would otherwise hang the test for ever.
bool ReadScreen(int master, std::string& screen, std::string_view until) {
  while (until.empty() || screen.find(until) == std::string::npos) {
    pollfd ready{master, POLLIN, 0};
    if (::poll(&ready, 1, 60'000) <= 0) return false;
    char buffer[512];
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return until.empty();  // EIO: the other side is closed
    screen.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

TerminalOutcome RunOnTerminal(const std::vector<std::string>& args, const fs::path& prefix,
                              const fs::path& cwd, const std::optional<std::string>& answer) {
  std::vector<char*> argv{const_cast<char*>(TESSEL2_CLI_PATH)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int master = -1;
  const pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (child == 0) {
    if (::chdir(cwd.c_str()) != 0) ::_exit(120);
    ::setenv("WINEPREFIX", prefix.c_str(), 1);
    ::setenv("LC_ALL", "C", 1);
    ::execv(argv[0], argv.data());
    ::_exit(121);
  }
  TerminalOutcome outcome;
  if (child < 0) return outcome;
  const bool asked = ReadScreen(master, outcome.screen, "[y/N] ");
  EXPECT_TRUE(asked) << "no question on the terminal:\n" << outcome.screen;
  if (asked) {
    // ^D at the start of a line is the end of input on a terminal.
    const std::string typed = answer ? *answer + "\n" : "\x04";
    EXPECT_EQ(::write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    ReadScreen(master, outcome.screen, "");
  } else {
    ::kill(child, SIGKILL);
  }
  ::close(master);
  int status = 0;
  ::waitpid(child, &status, 0);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

TEST_F(CliProcessTest, OnATerminalOnlyYesGoesOnAndEverythingElseCreatesNothing) {
  struct Case {
    std::optional<std::string> answer;
    bool goesOn;
  };
  const Case cases[] = {
      {"y", true},    {"YES", true},   {" yes ", true},
      {"n", false},   {"", false},                             // Enter alone
      {"yep", false}, {"はい", false}, {std::nullopt, false},  // the end of input
  };
  const std::string question = "\"C:\\SDK\\Users\\New\" は存在しません。作成しますか？ [y/N] ";
  for (const Case& c : cases) {
    const std::string what = c.answer ? "'" + *c.answer + "'" : "end of input";
    fs::remove_all(prefix.HostC("SDK\\Users\\New"));
    const auto before = Snapshot(prefix.Root());
    const TerminalOutcome o =
        RunOnTerminal(Generate({}), prefix.Root(), prefix.HostC("work"), c.answer);
    EXPECT_THAT(o.screen, StartsWith(question)) << what;
    EXPECT_THAT(o.screen, Not(HasSubstr("--yes"))) << what;
    if (c.goesOn) {
      EXPECT_EQ(o.status, 0) << what << "\n" << o.screen;
      EXPECT_THAT(o.screen, EndsWith("完了しました！\r\n")) << what;
      EXPECT_TRUE(fs::is_directory(prefix.HostC("SDK\\Users\\New\\Demo"))) << what;
    } else {
      EXPECT_EQ(o.status, 1) << what << "\n" << o.screen;
      EXPECT_THAT(o.screen, Not(HasSubstr("完了しました！"))) << what;
      EXPECT_EQ(Snapshot(prefix.Root()), before) << what;
    }
  }
}

TEST_F(CliProcessTest, OnATerminalTheOverwriteQuestionGuardsTheProject) {
  const std::vector<std::string> args = {"generate",       "--output-dir", "C:\\SDK\\Users",
                                         "--project-name", "Demo",         "--no-hew"};
  std::vector<std::string> first = args;
  first.push_back("--yes");
  ASSERT_EQ(Cli(first).status, 0);
  const auto before = Snapshot(prefix.Root());

  TerminalOutcome o = RunOnTerminal(args, prefix.Root(), prefix.HostC("work"), "n");
  // What the run would do with each file comes first, as the window's details do.
  EXPECT_THAT(o.screen, StartsWith("変更なし：Demo.sln\r\n変更なし：Demo.vcproj\r\n"
                                   "変更なし：src\\main.c\r\n"
                                   "\"C:\\SDK\\Users\\Demo\" は既に存在します。上書きしますか？ "
                                   "[y/N] n\r\n"));
  EXPECT_EQ(o.status, 1);
  EXPECT_THAT(o.screen, Not(HasSubstr("完了しました！")));
  EXPECT_EQ(Snapshot(prefix.Root()), before);

  o = RunOnTerminal(args, prefix.Root(), prefix.HostC("work"), "y");
  EXPECT_EQ(o.status, 0) << o.screen;
  EXPECT_THAT(o.screen, EndsWith("完了しました！\r\n"));
}

// --- register-sdk and register-hew -------------------------------------------------

TEST(CliRegisterTest, MakesANewPrefixThatTheNextStartReads) {
  test::TestPrefix scratch;
  const fs::path root = scratch.Root() / "new";
  const fs::path sdk = root / "drive_c" / "Demo SDK";  // a host path in the new drive C:
  Outcome o =
      RunCli({"register-sdk", "--product", "Qx530", "--path", sdk.string()}, root, scratch.Root());
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(fs::read_symlink(root / "dosdevices" / "c:"), "../drive_c");
  EXPECT_EQ(fs::read_symlink(root / "dosdevices" / "z:"), "/");
  EXPECT_EQ(RegistryValue(root, "SOFTWARE\\SOLKARN\\TQ510SYS\\SDK\\Qx530", "Path"), "C:\\Demo SDK");

  fs::create_directories(root / "drive_c" / "work");
  o = RunCli({"show"}, root, root / "drive_c" / "work");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_THAT(o.out, HasSubstr("[VC INCLUDE]\nC:\\Demo SDK\\SDK\\VC\\inc\n"));
}

// On a damaged system.reg where the edit would not read back (the registry fuzzer's
// find), the registration is refused and says so; it used to report success that the
// next start contradicted.
TEST(CliRegisterTest, ARegistrationThatDoesNotReadBackIsRefused) {
  test::TestPrefix prefix;
  const fs::path file = prefix.Root() / "system.reg";
  const std::string damaged =
      test::ReadBytes(test::TestDataPath("platform/registry-not-read-back.reg"));
  WriteBytes(file, damaged);
  const Outcome o = RunCli({"register-sdk", "--product", "Qx530", "--path", "C:\\SDK"},
                           prefix.Root(), prefix.DriveC());
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_THAT(o.err,
              StartsWith("tessel2-cli: " + file.string() + " を正しく書き込めませんでした！\n"));
  EXPECT_EQ(o.out, "");
  EXPECT_TRUE(test::SameBytes(test::ReadBytes(file), damaged));
}

TEST(CliRegisterTest, WritesThe32BitViewOfA64BitPrefixAndKeepsEveryLine) {
  // The fixture is a 64-bit prefix with an older SDK registered in the 64-bit view.
  test::TestPrefix prefix;
  const std::string fixture = test::ReadBytes(test::TestDataPath("cli/system.reg"));
  WriteBytes(prefix.Root() / "system.reg", fixture);
  Outcome o = RunCli({"register-sdk", "--product", "Qx530", "--path", "C:\\SDK\\"}, prefix.Root(),
                     prefix.DriveC());
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_THAT(o.out, StartsWith("HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\SOLKARN\\TQ510SYS\\SDK "
                                "\"Product\" = Qx530\n"));
  o = RunCli({"register-hew", "--location", "C:\\Renesas\\Hew"}, prefix.Root(), prefix.DriveC());
  ASSERT_EQ(o.status, 0) << o.err;

  // Every line of the file stays, in order; the values come after it, in the 32-bit view.
  const std::string after = test::ReadBytes(prefix.Root() / "system.reg");
  ASSERT_TRUE(after.starts_with(fixture)) << after;
  EXPECT_THAT(after.substr(fixture.size()),
              HasSubstr("[Software\\\\Wow6432Node\\\\SOLKARN\\\\TQ510SYS\\\\SDK\\\\Qx530] "));
  EXPECT_THAT(after.substr(fixture.size()),
              HasSubstr("[Software\\\\Wow6432Node\\\\Renesas\\\\AutoUpdate\\\\HEW] "));
  // The program reads the 32-bit view first and the 64-bit one for what is only there.
  EXPECT_EQ(RegistryValue(prefix.Root(), "Software\\SOLKARN\\TQ510SYS\\SDK\\Qx510", "Path"),
            "C:\\Program Files\\SOLKARN\\Qx510\\");
  EXPECT_EQ(RegistryValue(prefix.Root(), "Software\\Renesas\\AutoUpdate\\HEW", "Location"),
            "C:\\Renesas\\Hew");

  fs::create_directories(prefix.HostC("SDK"));
  o = RunCli({"show"}, prefix.Root(), prefix.HostC("SDK"));
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_THAT(o.out, StartsWith("[QX_PRODUCT]\nQx530\n[QX_SYSTEM]\n0\n[VC INCLUDE]\n"
                                "C:\\SDK\\SDK\\VC\\inc\n"));
}

TEST(CliRegisterTest, ANewPrefixGetsTheArchOfWinearch) {
  // Without an "#arch=" line Wine takes a prefix for a 32-bit one, which a 64-bit Wine
  // refuses to start in.
  for (const char* arch : {"", "win32", "win64"}) {
    test::TestPrefix scratch;
    const fs::path root = scratch.Root() / "new";
    if (*arch) {
      ::setenv("WINEARCH", arch, 1);
    } else {
      ::unsetenv("WINEARCH");
    }
    const Outcome o =
        RunCli({"register-sdk", "--product", "Qx530", "--path", "C:\\SDK"}, root, scratch.Root());
    ::unsetenv("WINEARCH");
    ASSERT_EQ(o.status, 0) << o.err;
    const bool win32 = std::string_view(arch) == "win32";
    EXPECT_THAT(test::ReadBytes(root / "system.reg"),
                HasSubstr(win32 ? "\n#arch=win32\n\n[Software\\\\SOLKARN"
                                : "\n#arch=win64\n\n[Software\\\\Wow6432Node\\\\SOLKARN"))
        << arch;
    EXPECT_EQ(RegistryValue(root, "SOFTWARE\\SOLKARN\\TQ510SYS\\SDK", "Product"), "Qx530");
  }
}

TEST(CliRegisterTest, RefusesValuesThatDoNotFitTheProgramsBuffers) {
  const std::string a252(252, 'a');
  struct Case {
    std::vector<std::string> args;
    bool accepted;
    std::string why;  // part of the message when refused
  };
  const Case cases[] = {
      {{"register-sdk", "--product", std::string(63, 'Q'), "--path", "C:\\S"}, true, ""},
      {{"register-sdk", "--product", std::string(64, 'Q'), "--path", "C:\\S"},
       false,
       "読み込めるのは 63 バイトまでです！"},
      {{"register-sdk", "--product",
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまx", "--path", "C:\\S"},
       true,
       ""},  // 31 double-byte characters and one byte: 63
      {{"register-sdk", "--product",
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみ", "--path", "C:\\S"},
       false,
       "64 バイトあります"},
      {{"register-sdk", "--product", "Q😀", "--path", "C:\\S"},
       false,
       "コードページ 932 で表せない"},
      {{"register-sdk", "--product", "Q\\x", "--path", "C:\\S"}, false, "\\ と / を含まない"},
      {{"register-sdk", "--product", "Q/x", "--path", "C:\\S"}, false, "\\ と / を含まない"},
      // Values no Windows path can hold would break the fields and lines of the files.
      {{"register-hew", "--location", "C:\\x\" \"y"}, false, "Windows のパスに使えない文字"},
      {{"register-hew", "--location", "C:\\x\n[END]\n[EVIL]"},
       false,
       "Windows のパスに使えない文字"},
      {{"register-sdk", "--product", "Qx530", "--path", "C:\\S\r\nx"},
       false,
       "Windows のパスに使えない文字"},
      {{"register-sdk", "--product", "Q|x", "--path", "C:\\S"},
       false,
       "Windows のパスに使えない文字"},
      {{"register-sdk", "--product", "Qx530", "--path", "C:\\" + a252}, true, ""},
      {{"register-sdk", "--product", "Qx530", "--path", "C:\\" + a252 + "b"},
       false,
       "255 バイトまで"},
      {{"register-hew", "--location", "C:\\" + a252 + "b"}, false, "255 バイトまで"},
  };
  for (const Case& c : cases) {
    test::TestPrefix prefix;
    const std::string before = test::ReadBytes(prefix.Root() / "system.reg");
    const Outcome o = RunCli(c.args, prefix.Root(), prefix.DriveC());
    EXPECT_EQ(o.status, c.accepted ? 0 : 1) << c.args[2] << " " << o.err;
    if (c.accepted) continue;
    EXPECT_THAT(o.err, HasSubstr(c.why));
    EXPECT_EQ(test::ReadBytes(prefix.Root() / "system.reg"), before);
  }
}

// Two registrations at once, as two terminals or a script's parallel steps make them:
// each holds the prefix's lock from reading system.reg to replacing it, so neither
// change is lost.
TEST(CliRegisterTest, ParallelRegistrationsLoseNoUpdate) {
  test::TestPrefix prefix;
  ASSERT_EQ(RunCli({"register-sdk", "--product", "Start", "--path", "C:\\S"}, prefix.Root(),
                   prefix.DriveC())
                .status,
            0);
  const auto start = [&](const std::vector<std::string>& args) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv("WINEPREFIX", prefix.Root().c_str(), 1);
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
      std::vector<char*> argv{const_cast<char*>(TESSEL2_CLI_PATH)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(121);
    }
    return child;
  };
  const auto statusOf = [](pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  for (int round = 0; round < 20; ++round) {
    const std::string product = "R" + std::to_string(round);
    const std::string location = "C:\\H" + std::to_string(round);
    const pid_t sdk = start({"register-sdk", "--product", product, "--path", "C:\\S"});
    const pid_t hew = start({"register-hew", "--location", location});
    EXPECT_EQ(statusOf(sdk), 0) << round;
    EXPECT_EQ(statusOf(hew), 0) << round;
    EXPECT_EQ(RegistryValue(prefix.Root(), "Software\\SOLKARN\\TQ510SYS\\SDK", "Product"), product)
        << round;
    EXPECT_EQ(RegistryValue(prefix.Root(), "Software\\Renesas\\AutoUpdate\\HEW", "Location"),
              location)
        << round;
  }
}

// --- Regenerating a project over itself -------------------------------------------------

// The project of the defaults (both kinds, main.c) in C:\SDK\Users\Project.
class RegenerationTest : public CliProcessTest {
 protected:
  fs::path Host(std::string_view relative) {
    return prefix.HostC("SDK\\Users\\Project\\" + std::string(relative));
  }
  std::string Read(std::string_view relative) { return test::ReadBytes(Host(relative)); }
  void Write(std::string_view relative, std::string_view bytes) {
    WriteBytes(Host(relative), bytes);
  }
  static std::string Guid(const std::string& vcproj) {
    const auto at = vcproj.find("ProjectGUID=\"");
    return at == std::string::npos ? "" : vcproj.substr(at + 13, 38);
  }
  // The project's files, by their paths below the project root.
  std::map<std::string, std::string> Files(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& [name, content] : Snapshot(root)) {
      if (content != "<dir>" && !name.starts_with(".tessel2")) files[name] = content;
    }
    return files;
  }

  static constexpr const char* kMain = "src\\main.c";
  static constexpr const char* kVcproj = "VC\\Project\\Project.vcproj";
};

TEST_F(RegenerationTest, AnUneditedProjectIsRegeneratedLikeAFreshOneAndKeepsItsGuid) {
  ASSERT_EQ(Cli({"generate", "--yes"}).status, 0);
  const std::string guid = Guid(Read(kVcproj));
  ASSERT_EQ(guid.size(), 38u);
  // The same settings: nothing to do.
  const auto before = Snapshot(Host(""));
  const Outcome dry = Cli({"generate", "--yes", "--dry-run"});
  EXPECT_EQ(dry.status, 0);
  const std::string root = "C:\\SDK\\Users\\Project\\";
  EXPECT_EQ(dry.out,
            "ask \"\"C:\\SDK\\Users\\Project\" は既に存在します。上書きしますか？\"\n"
            "unchanged " +
                root + "VC\\Project\\Project.sln\nunchanged " + root + kVcproj + "\nunchanged " +
                root + "SH\\Project\\Project.hws\nunchanged " + root +
                "SH\\Project\\Project.hwp\nunchanged " + root + kMain + "\n" + kDone);
  EXPECT_EQ(Cli({"generate", "--yes"}).status, 0);
  EXPECT_EQ(Snapshot(Host("")), before);

  // Other settings: the files are those of a fresh project made with them and the GUID.
  const Outcome again = Cli({"generate", "--yes", "--device-id", "on"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, kDone);
  const auto regenerated = Files(Host(""));
  fs::rename(Host(""), prefix.HostC("SDK\\Users\\Old"));
  ASSERT_EQ(Cli({"generate", "--yes", "--device-id", "on"}).status, 0);
  auto fresh = Files(Host(""));
  const std::string freshGuid = Guid(fresh[std::string("VC/Project/Project.vcproj")]);
  for (auto& [name, content] : fresh) {
    for (auto at = content.find(freshGuid); at != std::string::npos; at = content.find(freshGuid)) {
      content.replace(at, freshGuid.size(), guid);
    }
  }
  EXPECT_EQ(regenerated, fresh);
}

TEST_F(RegenerationTest, TheUsersEditsSurviveAndConflictsLoseNothing) {
  ASSERT_EQ(Cli({"generate", "--yes"}).status, 0);
  // A function added in main.c, far from the lines the device-ID form changes, and a
  // compiler setting changed in the project file.
  std::string main = Read(kMain);
  const std::string helper = "static int Helper( void )\r\n{\r\n\treturn 1;\r\n}\r\n\r\n";
  const auto defines = main.find("#define");
  ASSERT_NE(defines, std::string::npos);
  main.insert(defines, helper);
  Write(kMain, main);
  std::string vcproj = Read(kVcproj);
  const auto warning = vcproj.find("WarningLevel=\"3\"");
  ASSERT_NE(warning, std::string::npos);
  vcproj.replace(warning, 16, "WarningLevel=\"4\"");
  Write(kVcproj, vcproj);

  const Outcome dry = Cli({"generate", "--yes", "--dry-run", "--device-id", "on"});
  EXPECT_EQ(dry.status, 0);
  EXPECT_THAT(dry.out, HasSubstr("merge C:\\SDK\\Users\\Project\\src\\main.c\n"));
  EXPECT_THAT(dry.out, HasSubstr("merge C:\\SDK\\Users\\Project\\VC\\Project\\Project.vcproj\n"));
  EXPECT_THAT(dry.out, HasSubstr("unchanged C:\\SDK\\Users\\Project\\VC\\Project\\Project.sln\n"));

  const Outcome merged = Cli({"generate", "--yes", "--device-id", "on"});
  EXPECT_EQ(merged.status, 0) << merged.err;
  EXPECT_THAT(merged.out, HasSubstr(kMergedHeading));
  EXPECT_THAT(merged.out, HasSubstr("\n  src\\main.c"));
  main = Read(kMain);
  EXPECT_THAT(main, HasSubstr(helper));
  EXPECT_THAT(main, HasSubstr("OpenIPDev"));
  vcproj = Read(kVcproj);
  EXPECT_THAT(vcproj, HasSubstr("WarningLevel=\"4\""));
  EXPECT_THAT(vcproj, HasSubstr("MULTI_BOARD_CONFIG"));
  if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
    EXPECT_EQ(std::system(("xmllint --noout '" + Host(kVcproj).string() + "'").c_str()), 0);
  }

  // A line the user changed that the regeneration changes too: the file stays, the new
  // text goes beside it, status 4.
  const std::string init = "\tret = InitIP( devID );";
  const auto at = main.find(init);
  ASSERT_NE(at, std::string::npos);
  main.replace(at, init.size(), "\tret = InitIP( devID ); /* checked */");
  Write(kMain, main);
  const Outcome dryConflict = Cli({"generate", "--yes", "--dry-run", "--device-id", "off"});
  EXPECT_EQ(dryConflict.status, 0);
  EXPECT_THAT(dryConflict.out, HasSubstr("conflict C:\\SDK\\Users\\Project\\src\\main.c\n"));
  const Outcome conflict = Cli({"generate", "--yes", "--device-id", "off"});
  EXPECT_EQ(conflict.status, 4) << conflict.err;
  EXPECT_THAT(conflict.out, HasSubstr(kConflictHeading));
  EXPECT_THAT(conflict.out, HasSubstr("\n  src\\main.c → src\\main.c.new"));
  EXPECT_EQ(Read(kMain), main);
  EXPECT_THAT(Read("src\\main.c.new"), HasSubstr("StartIP( boardNo, opt );"));
  EXPECT_THAT(Read("src\\main.c.new"), Not(HasSubstr("Helper")));

  // Resolving inside main.c.new: the next run keeps that text before it writes the new
  // one, and says so (it used to replace it without a copy or a word).
  const std::string resolving = Read("src\\main.c.new") + "/* resolving here */\r\n";
  Write("src\\main.c.new", resolving);
  const Outcome dryAgain = Cli({"generate", "--yes", "--dry-run", "--device-id", "off"});
  EXPECT_THAT(dryAgain.out, HasSubstr("conflict C:\\SDK\\Users\\Project\\src\\main.c\n"
                                      "backup C:\\SDK\\Users\\Project\\src\\main.c.new\n"));
  const Outcome again = Cli({"generate", "--yes", "--device-id", "off"});
  EXPECT_EQ(again.status, 4) << again.err;
  EXPECT_THAT(again.out, HasSubstr(std::string(kKeptNewHeading) +
                                   "\n  src\\main.c.new → src\\main.c.new.orig"));
  EXPECT_EQ(Read("src\\main.c.new.orig"), resolving);
  EXPECT_THAT(Read("src\\main.c.new"), Not(HasSubstr("resolving here")));

  // A main.c.new that is a link to another file is never written through.
  fs::remove(Host("src\\main.c.new"));
  const fs::path elsewhere = Host("elsewhere.txt");
  Write("elsewhere.txt", "not Tessel2's");
  fs::create_symlink(elsewhere, Host("src\\main.c.new"));
  const Outcome linked = Cli({"generate", "--yes", "--device-id", "off"});
  EXPECT_EQ(linked.status, 1) << linked.err;
  EXPECT_THAT(linked.err, HasSubstr("main.c.new に書き込めません：通常のファイルではありません"));
  EXPECT_EQ(Read("elsewhere.txt"), "not Tessel2's");
  EXPECT_EQ(Read(kMain), main);
}

TEST_F(RegenerationTest, OnlyARunThatMergesLoadsTheMergeEngine) {
  // Under LD_DEBUG=files the dynamic loader names on standard error every library it
  // loads, at start-up and later ("dynamically loaded by").
  ::setenv("LD_DEBUG", "files", 1);
  const Outcome version = Cli({"--version"});
  const Outcome made = Cli({"generate", "--yes"});
  const Outcome unchanged = Cli({"generate", "--yes"});
  std::string main = Read(kMain);
  const std::string helper = "static int Helper( void )\r\n{\r\n\treturn 1;\r\n}\r\n\r\n";
  main.insert(main.find("#define"), helper);
  Write(kMain, main);
  const Outcome merged = Cli({"generate", "--yes", "--device-id", "on"});
  ::unsetenv("LD_DEBUG");

  for (const Outcome* plain : {&version, &made, &unchanged}) {
    EXPECT_EQ(plain->status, 0);
    EXPECT_THAT(plain->err, HasSubstr("file=libc.so.6"));
    EXPECT_THAT(plain->err, Not(HasSubstr("libgit2")));
  }
  EXPECT_EQ(merged.status, 0);
  EXPECT_THAT(merged.err, ContainsRegex("file=libgit2\\.so[^ ]* +\\[0\\]; +dynamically loaded by"));
  EXPECT_THAT(merged.out, HasSubstr(kMergedHeading));
  EXPECT_THAT(Read(kMain), HasSubstr(helper));
  EXPECT_THAT(Read(kMain), HasSubstr("OpenIPDev"));
}

TEST_F(RegenerationTest, AProjectWithoutRecordKeepsItsOldFilesAsOrig) {
  ASSERT_EQ(Cli({"generate", "--yes"}).status, 0);
  const std::string guid = Guid(Read(kVcproj));
  const std::string oldMain = Read(kMain);
  fs::remove_all(Host(".tessel2"));
  Write("src\\main.c.orig", "an earlier copy");
  // A link that points nowhere takes its name as well: the copy goes to the next one.
  fs::create_symlink("nowhere", Host("src\\main.c.1.orig"));
  const Outcome dry = Cli({"generate", "--yes", "--dry-run", "--device-id", "on"});
  EXPECT_THAT(dry.out, HasSubstr("backup C:\\SDK\\Users\\Project\\src\\main.c\n"));
  EXPECT_THAT(dry.out, HasSubstr("unchanged C:\\SDK\\Users\\Project\\VC\\Project\\Project.sln\n"));
  const Outcome o = Cli({"generate", "--yes", "--device-id", "on"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_THAT(o.out, HasSubstr(kBackupHeading));
  EXPECT_EQ(Read("src\\main.c.2.orig"), oldMain);
  EXPECT_EQ(fs::read_symlink(Host("src\\main.c.1.orig")), "nowhere");
  EXPECT_EQ(Read("src\\main.c.orig"), "an earlier copy");
  EXPECT_THAT(Read(kMain), HasSubstr("OpenIPDev"));
  // The GUID came from the project file.
  EXPECT_EQ(Guid(Read(kVcproj)), guid);
}

TEST_F(RegenerationTest, ARunStoppedHalfWayLeavesFilesTheNextRunTakesAsTessel2s) {
  ASSERT_EQ(Cli({"generate", "--yes"}).status, 0);
  // The HEW project cannot be written (a folder stands in its place): the run stops after
  // the files before it.
  fs::remove(Host("SH\\Project\\Project.hwp"));
  fs::create_directory(Host("SH\\Project\\Project.hwp"));
  const Outcome stopped = Cli({"generate", "--yes", "--device-id", "on"});
  EXPECT_EQ(stopped.status, 1);
  EXPECT_THAT(stopped.err, HasSubstr("hwpファイル(HEW ver9.0)の作成に失敗しました！"));
  EXPECT_THAT(Read(kVcproj), HasSubstr("MULTI_BOARD_CONFIG"));
  fs::remove(Host("SH\\Project\\Project.hwp"));
  // The next run takes every file as Tessel2 left it: nothing merged, kept or in conflict.
  const Outcome dry = Cli({"generate", "--yes", "--dry-run", "--device-id", "off"});
  EXPECT_EQ(dry.status, 0);
  for (const char* word : {"merge ", "conflict ", "backup "}) {
    EXPECT_THAT(dry.out, Not(HasSubstr(word))) << dry.out;
  }
  EXPECT_THAT(dry.out, HasSubstr("overwrite C:\\SDK\\Users\\Project\\VC\\Project\\Project.vcproj"));
  EXPECT_THAT(dry.out, HasSubstr("write C:\\SDK\\Users\\Project\\SH\\Project\\Project.hwp"));
}

TEST_F(RegenerationTest, FilesTheRunNoLongerMakesStayAndAreListed) {
  ASSERT_EQ(Cli({"generate", "--yes", "--no-hew"}).status, 0);
  const std::string guid = Guid(Read("Project.vcproj"));
  // Adding HEW moves the Visual Studio files into VC\Project; the old ones stay.
  const Outcome o = Cli({"generate", "--yes", "--hew"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_THAT(o.out,
              HasSubstr(std::string(kLeftBehindHeading) + "\n  Project.sln\n  Project.vcproj\n"));
  EXPECT_TRUE(fs::exists(Host("Project.sln")));
  EXPECT_EQ(Guid(Read(kVcproj)), guid);
}

}  // namespace
}  // namespace tessel
