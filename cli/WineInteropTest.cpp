// Interop tests: tessel2-cli against the real Wine (Debian's wine and wine64). The prefix
// that scripts/wine-prefix made is named by $TESSEL_WINE_PREFIX; every test works on a
// copy of it in a temporary folder, and runs Wine only with WINEPREFIX set to that copy.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/Codepage.h"
#include "platform/WineCase.h"
#include "platform/WinePrefixSetup.h"
#include "tests/support/Shell.h"
#include "tests/support/TestPrefix.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using Result = test::ShellResult;

Result Sh(const std::string& command, const fs::path& cwd = "/") {
  return test::RunShell(command, cwd);
}

std::string Quoted(const std::string& text) { return test::ShellQuoted(text); }

// UTF-16LE (with or without its signature) as UTF-8, CR LF as LF.
std::string FromUtf16(const std::string& bytes) {
  std::u16string units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                   static_cast<unsigned char>(bytes[i + 1]) << 8);
  }
  if (!units.empty() && units[0] == 0xFEFF) units.erase(0, 1);
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size())
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    if (c == '\r') continue;
    AppendUtf8(out, c);
  }
  return out;
}

// A copy of the prefix of scripts/wine-prefix, and Wine and tessel2-cli run on it alone.
class WineInteropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* master = std::getenv("TESSEL_WINE_PREFIX");
    if (!master || !fs::exists(fs::path(master) / "system.reg")) {
      GTEST_SKIP() << "no Wine prefix: run scripts/wine-prefix build/wine-prefix and set "
                      "TESSEL_WINE_PREFIX";
    }
    prefix = scratch.Root() / "prefix";
    ASSERT_TRUE(test::CopyWinePrefix(master, prefix));
  }
  void TearDown() override {
    if (!prefix.empty()) Wine("wineserver -k");
  }

  // `command` with this test's prefix and nothing of the caller's Wine settings.
  std::string Env() const {
    return "env -u DISPLAY -u WAYLAND_DISPLAY -u WINEARCH WINEDEBUG=-all WINEPREFIX=" +
           Quoted(prefix.string()) + " ";
  }
  Result Wine(const std::string& command, const fs::path& cwd = "/") const {
    return Sh(Env() + command, cwd);
  }
  Result Cli(const std::string& args, const fs::path& cwd = "/") const {
    return Sh(Env() + TESSEL2_CLI_PATH + " " + args, cwd);
  }
  // What `wine reg export KEY /reg:VIEW` writes, as UTF-8.
  std::string Export(const std::string& key, const char* view) const {
    const fs::path file = scratch.Root() / "export.reg";
    fs::remove(file);
    const Result r = Wine("wine reg export " + Quoted(key) + " " + Quoted(file.string()) +
                          " /reg:" + view + " /y >/dev/null");
    return r.status == 0 ? FromUtf16(test::ReadBytes(file)) : "(reg export failed)";
  }

  test::TestPrefix scratch;
  fs::path prefix;
};

TEST_F(WineInteropTest, ShowReadsWhatWineRegAddWroteInEitherView) {
  // The product in both views (the 32-bit one wins), its key in odd case, full-width;
  // the path a REG_EXPAND_SZ with Japanese names; HEW only in the 64-bit view.
  const std::string sdk = "HKLM\\Software\\SOLKARN\\TQ510SYS\\SDK";
  for (const std::string& add :
       {"wine reg add " + Quoted(sdk) + " /v Product /d Other /reg:64 /f",
        "wine reg add " + Quoted(sdk) + " /v Product /d Ｑｘ５３０ /reg:32 /f",
        "wine reg add " + Quoted(sdk + "\\ＱＸ５３０") +
            " /v Path /t REG_EXPAND_SZ /d 'C:\\開発\\SDK' /reg:32 /f",
        std::string("wine reg add 'HKLM\\Software\\Renesas\\AutoUpdate\\HEW' /v Location ") +
            "/d 'C:\\Renesas\\Hew' /reg:64 /f"}) {
    ASSERT_EQ(Wine(add + " >/dev/null").status, 0) << add;
  }
  ASSERT_EQ(Wine("wineserver -w").status, 0);  // the registry is on disk when Wine has ended

  const Result shown = Cli("show");
  ASSERT_EQ(shown.status, 0) << shown.out;
  EXPECT_THAT(shown.out, HasSubstr("[QX_PRODUCT]\nＱｘ５３０\n"));
  EXPECT_THAT(shown.out, HasSubstr("[VC INCLUDE]\nC:\\開発\\SDK\\SDK\\VC\\inc\n"));
  // Ｑｘ５３０ is not the product "Qx530": the defaults of the other products.
  EXPECT_THAT(shown.out, HasSubstr("[SH SECTION]\nP,C,D,B(08800000)\n"));

  fs::create_directories(prefix / "drive_c" / "開発" / "SDK" / "Users");
  const Result made = Cli("generate --yes --no-vc --hew --no-main --project-name P");
  ASSERT_EQ(made.status, 0) << made.out;
  EXPECT_THAT(test::ReadBytes(prefix / "drive_c" / "開発" / "SDK" / "Users" / "P" / "P.hws"),
              HasSubstr("\"C:\\Renesas\\Hew\\tools\\renesas\\sh\\9_1_0\\hew\\stdlib.hlp\""));
}

TEST_F(WineInteropTest, WineReadsWhatRegisterWroteAndKeepsItsOwnKeys) {
  ASSERT_EQ(Cli("register-sdk --product Ｑｘ５３０ --path 'C:\\開発 SDK' >/dev/null").status, 0);
  ASSERT_EQ(Cli("register-hew --location 'C:\\Renesas\\Hew' >/dev/null").status, 0);

  const std::string sdk = Export("HKLM\\Software\\SOLKARN\\TQ510SYS\\SDK", "32");
  EXPECT_THAT(sdk, HasSubstr("[HKEY_LOCAL_MACHINE\\Software\\SOLKARN\\TQ510SYS\\SDK]\n"
                             "\"Product\"=\"Ｑｘ５３０\"\n"));
  EXPECT_THAT(sdk, HasSubstr("\\Ｑｘ５３０]\n\"Path\"=\"C:\\\\開発 SDK\"\n"));
  EXPECT_THAT(Export("HKLM\\Software\\Renesas\\AutoUpdate\\HEW", "32"),
              HasSubstr("\"Location\"=\"C:\\\\Renesas\\\\Hew\"\n"));
  // Wine's own keys are still there and still read.
  EXPECT_THAT(Export("HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion", "64"),
              HasSubstr("\"CurrentVersion\"="));
}

TEST_F(WineInteropTest, WineSeesTheGeneratedFilesWhereTheProjectNamesThem) {
  // An existing folder in full-width letters, named in another case: no second folder.
  fs::create_directories(prefix / "drive_c" / "Ｗｏｒｋ" / "Users");
  ASSERT_EQ(Cli("register-sdk --product Qx530 --path 'C:\\ＷＯＲＫ' >/dev/null").status, 0);
  const Result made = Cli("generate --yes --vc --hew --sln --main --project-name 表示");
  ASSERT_EQ(made.status, 0) << made.out;
  EXPECT_FALSE(fs::exists(prefix / "drive_c" / "ＷＯＲＫ"));

  const Result listed = Wine("wine cmd /u /c 'dir /s /b C:\\Ｗｏｒｋ\\Users'");
  ASSERT_EQ(listed.status, 0);
  std::set<std::string> seen;
  std::istringstream lines(FromUtf16(listed.out));
  for (std::string line; std::getline(lines, line);) {
    // The project's record folder starts with a dot: whether dir lists such names is a
    // setting of the prefix (ShowDotFiles), so it is left out on both sides.
    if (line.find("\\.tessel2") == std::string::npos) seen.insert(line);
  }
  // Every folder and file the run made, by its Windows name, is what Wine lists.
  const fs::path project = prefix / "drive_c" / "Ｗｏｒｋ" / "Users" / "表示";
  std::set<std::string> written = {"C:\\Ｗｏｒｋ\\Users\\表示"};
  std::set<std::string> kinds;
  for (auto it = fs::recursive_directory_iterator(project);
       it != fs::recursive_directory_iterator(); ++it) {
    const fs::directory_entry& entry = *it;
    // The record folder, left out of what Wine lists too.
    if (entry.path().filename().string().starts_with('.')) {
      it.disable_recursion_pending();
      continue;
    }
    std::string name = "C:\\Ｗｏｒｋ\\Users\\表示\\" + fs::relative(entry.path(), project).string();
    std::replace(name.begin(), name.end(), '/', '\\');
    written.insert(name);
    kinds.insert(entry.path().extension().string());
  }
  EXPECT_EQ(seen, written);
  EXPECT_EQ(kinds, (std::set<std::string>{"", ".sln", ".vcproj", ".hws", ".hwp", ".c"}));
}

TEST_F(WineInteropTest, RegisterRefusesWhileAWineProgramRunsAndLosesNothing) {
  ASSERT_EQ(Cli("register-sdk --product Qx530 --path 'C:\\SDK' >/dev/null").status, 0);
  // A Wine program that waits for its input: the server runs until it ends. The test
  // holds the pipe's writing end (and only the test: close-on-exec).
  const fs::path fifo = scratch.Root() / "input";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int input = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(input, 0);
  ASSERT_EQ(Wine("wine cmd < " + Quoted(fifo.string()) + " >/dev/null 2>&1 &").status, 0);
  bool running = false;
  for (int i = 0; i < 600 && !running; ++i) {  // the server starts within a minute
    running = WineServerRunning(prefix);
    if (!running) ::usleep(100'000);
  }
  ASSERT_TRUE(running);

  const Result refused = Cli("register-sdk --product Qx999 --path 'C:\\Other' 2>&1");
  EXPECT_EQ(refused.status, 1) << refused.out;
  ::close(input);  // cmd reads the end of its input and ends
  ASSERT_EQ(Wine("wineserver -w").status, 0);

  // Wine wrote its registry back: the first registration is there, the refused one not.
  const Result shown = Cli("show");
  EXPECT_THAT(shown.out, HasSubstr("[QX_PRODUCT]\nQx530\n[QX_SYSTEM]\n0\n[VC INCLUDE]\nC:\\SDK\\"));
  const Result again = Cli("register-sdk --product Qx999 --path 'C:\\Other' >/dev/null");
  EXPECT_EQ(again.status, 0);
}

TEST(WineBootTest, AcceptsAPrefixMadeByRegisterSdk) {
  if (!std::getenv("TESSEL_WINE_PREFIX")) GTEST_SKIP() << "no Wine prefix (scripts/wine-prefix)";
  test::TestPrefix scratch;
  const fs::path prefix = scratch.Root() / "new";
  const std::string env =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u WINEARCH WINEDEBUG=-all "
      "WINEDLLOVERRIDES=mscoree,mshtml= WINEPREFIX=" +
      Quoted(prefix.string()) + " ";
  ASSERT_EQ(Sh(env + TESSEL2_CLI_PATH + " register-sdk --product Qx530 --path 'C:\\SDK' >/dev/null")
                .status,
            0);
  EXPECT_EQ(Sh(env + "wineboot -i >/dev/null 2>&1").status, 0);
  EXPECT_EQ(Sh(env + "wineserver -w").status, 0);
  const fs::path file = scratch.Root() / "sdk.reg";
  ASSERT_EQ(Sh(env + "wine reg export 'HKLM\\Software\\SOLKARN\\TQ510SYS\\SDK' " +
               Quoted(file.string()) + " /reg:32 /y >/dev/null")
                .status,
            0);
  EXPECT_THAT(FromUtf16(test::ReadBytes(file)), HasSubstr("\"Product\"=\"Qx530\""));
  Sh(env + "wineserver -k");
}

// Wine's own case table (l_intl.nls: a version, then the upper-case table as offsets in
// two levels and differences) against the program's fold, for every UTF-16 unit.
TEST(WineCaseTableTest, IsTheTableOfTheInstalledWine) {
  const std::string bytes = test::ReadBytes("/usr/share/wine/nls/l_intl.nls");
  if (bytes.empty()) GTEST_SKIP() << "Wine is not installed";
  std::vector<std::uint16_t> words(bytes.size() / 2);
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i] = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                          static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
  ASSERT_GE(words.size(), 2u + 256u);
  const std::uint16_t* table = &words[2];  // after the version and the table's size
  int differences = 0;
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c < 0xE000) continue;
    const std::uint16_t row = table[table[c >> 8] + ((c >> 4) & 0xF)];
    const char32_t upper = (c + table[row + (c & 0xF)]) & 0xFFFF;
    if (WineUpperCase(c) != upper && ++differences < 10) {
      ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(c) << ": ours "
                    << static_cast<unsigned>(WineUpperCase(c)) << ", Wine's "
                    << static_cast<unsigned>(upper);
    }
  }
  EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace tessel
