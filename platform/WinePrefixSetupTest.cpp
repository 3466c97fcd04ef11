/*
 * Tests of PrepareWinePrefix, WriteRegistryValues and WineServerRunning, each run against scratch
 * prefixes made by test::TestPrefix. Registry writes are checked by reading the values back
 * through test::ReadRegistryValue and by comparing the file's bytes. Two tests change process-wide
 * environment variables (WINEARCH, TMPDIR) and restore them at their end. LockHolder stands in for
 * a running wineserver by keeping a write lock held from a child process.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/WinePrefixSetup.h"
#include "tests/support/Golden.h"
#include "tests/support/RegistryTestSupport.h"
#include "tests/support/TestPrefix.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
// Called as (prefix, key, value name) and compared with the text expected back.
constexpr auto RegistryValue = test::ReadRegistryValue;

// A fixed instant passed as `when`, so every write in these tests stamps the same time.
const auto kWhen = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));

TEST(WinePrefixSetupTest, MakesAMissingPrefixAsWineLaysItOut) {
  test::TestPrefix scratch;
  const fs::path prefix = scratch.Root() / "new" / "prefix";
  // Neither "new" nor "prefix" exists yet; create_directories inside MakeDirectory makes both.
  ASSERT_TRUE(PrepareWinePrefix(prefix));
  EXPECT_TRUE(fs::is_directory(prefix / "drive_c"));
  EXPECT_EQ(fs::read_symlink(prefix / "dosdevices" / "c:"), "../drive_c");
  EXPECT_EQ(fs::read_symlink(prefix / "dosdevices" / "z:"), "/");
  EXPECT_TRUE(PrepareWinePrefix(prefix));  // a second time changes nothing
}

TEST(WinePrefixSetupTest, LeavesTheLinksOfAnExistingPrefixAlone) {
  test::TestPrefix prefix;
  // z: is removed so that it must be made again, while c: becomes a link to a missing target.
  fs::remove(prefix.Root() / "dosdevices" / "z:");
  fs::remove(prefix.Root() / "dosdevices" / "c:");
  fs::create_directory_symlink("/nowhere", prefix.Root() / "dosdevices" / "c:");  // dangling
  // MakeLink asks symlink_status, which sees the dangling c: as present, so it is kept; only z: is
  // created.
  ASSERT_TRUE(PrepareWinePrefix(prefix.Root()));
  EXPECT_EQ(fs::read_symlink(prefix.Root() / "dosdevices" / "c:"), "/nowhere");
  EXPECT_EQ(fs::read_symlink(prefix.Root() / "dosdevices" / "z:"), "/");
}

TEST(WinePrefixSetupTest, WritesValuesThatTheRegistryReaderFinds) {
  test::TestPrefix scratch;
  const fs::path prefix = scratch.Root() / "fresh";
  ASSERT_TRUE(PrepareWinePrefix(prefix));
  // The fresh prefix has no system.reg, so the editor starts from empty text. The key is written
  // as "Software" and read below as "SOFTWARE", which match because key paths are case-folded.
  ASSERT_TRUE(WriteRegistryValues(
      prefix,
      {{"Software\\SOLKARN\\TQ510SYS\\SDK", "Product", "Qx530"},
       {"Software\\SOLKARN\\TQ510SYS\\SDK\\Qx530", "Path", "C:\\開発 \"x\"\\SDK\\"}},
      kWhen));
  EXPECT_EQ(RegistryValue(prefix, "SOFTWARE\\SOLKARN\\TQ510SYS\\SDK", "Product"), "Qx530");
  EXPECT_EQ(RegistryValue(prefix, "SOFTWARE\\SOLKARN\\TQ510SYS\\SDK\\Qx530", "Path"),
            "C:\\開発 \"x\"\\SDK\\");
}

// A damaged system.reg (the SDK key written twice, broken continuation lines; found by the
// registry fuzzer) where the edit would not read back: refused, the file as it was.
TEST(WinePrefixSetupTest, RefusesAnEditThatDoesNotReadBack) {
  test::TestPrefix prefix;
  const fs::path file = prefix.Root() / "system.reg";
  const std::string damaged =
      test::ReadBytes(test::TestDataPath("platform/registry-not-read-back.reg"));
  // The damaged bytes are written exactly, so they can be compared byte for byte after the refused
  // write.
  std::ofstream(file, std::ios::binary) << damaged;
  const FileStatus status =
      WriteRegistryValues(prefix.Root(),
                          {{"Software\\SOLKARN\\TQ510SYS\\SDK", "Product", "Qx530"},
                           {"Software\\SOLKARN\\TQ510SYS\\SDK\\Qx530", "Path", "C:\\SDK"}},
                          kWhen);
  EXPECT_FALSE(status);
  // Only the first line is compared; after the '\n' the message goes on to name the value that
  // failed to read back.
  EXPECT_EQ(status.error.substr(0, status.error.find('\n')),
            file.string() + " を正しく書き込めませんでした！");
  // The read-back check fails before ReplaceHostFile is called, so the file keeps its old bytes.
  EXPECT_TRUE(test::SameBytes(test::ReadBytes(file), damaged));
}

TEST(WinePrefixSetupTest, KeepsEveryOtherKeyOfTheFile) {
  test::TestPrefix prefix;
  const std::string fixture = test::ReadBytes(test::TestDataPath("cli/system.reg"));
  fs::copy_file(test::TestDataPath("cli/system.reg"), prefix.Root() / "system.reg",
                fs::copy_options::overwrite_existing);
  ASSERT_TRUE(WriteRegistryValues(
      prefix.Root(), {{"Software\\Renesas\\AutoUpdate\\HEW", "Location", "C:\\Hew"}}, kWhen));
  const std::string text = test::ReadBytes(prefix.Root() / "system.reg");
  // The fixture must be an unchanged leading part of the new text, so the new key lands after
  // every old line.
  EXPECT_TRUE(test::SameBytes(text.substr(0, fixture.size()), fixture));
  EXPECT_EQ(RegistryValue(prefix.Root(), "Software\\Renesas\\AutoUpdate\\HEW", "Location"),
            "C:\\Hew");
  // An existing value with non-ASCII text still reads back after the edit.
  EXPECT_EQ(RegistryValue(prefix.Root(), "Software\\Microsoft\\Windows NT\\CurrentVersion",
                          "RegisteredOwner"),
            "山田 太郎");
}

TEST(WinePrefixSetupTest, LeavesAFileThatIsNotWinesUntouched) {
  test::TestPrefix prefix;
  const fs::path file = prefix.Root() / "system.reg";
  {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    // A "REGEDIT4" header is not a Wine registry file, so RegistryFileEditor::Open refuses it and
    // nothing is written.
    std::fputs("REGEDIT4\n", f);
    std::fclose(f);
  }
  const FileStatus status = WriteRegistryValues(prefix.Root(), {{"Software\\X", "V", "1"}}, kWhen);
  EXPECT_FALSE(status);
  EXPECT_NE(status.error.find("not a Wine registry file"), std::string::npos) << status.error;
  EXPECT_EQ(test::ReadBytes(file), "REGEDIT4\n");
}

TEST(WinePrefixSetupTest, ANewFileHasTheArchOfWinearchAndA64BitOneThe32BitView) {
  // Debian's 64-bit Wine makes a 64-bit prefix unless WINEARCH says win32.
  struct Case {
    const char* winearch;  // nullptr: unset
    const char* arch;
    const char* key;
  };
  const Case cases[] = {
      {nullptr, "#arch=win64", "Software\\Wow6432Node\\SOLKARN\\TQ510SYS\\SDK"},
      {"win64", "#arch=win64", "Software\\Wow6432Node\\SOLKARN\\TQ510SYS\\SDK"},
      {"win32", "#arch=win32", "Software\\SOLKARN\\TQ510SYS\\SDK"},
  };
  // setenv changes the whole process, so the caller's WINEARCH is kept here and put back after the
  // loop.
  const char* saved = std::getenv("WINEARCH");
  const std::string savedValue = saved ? saved : "";
  for (const Case& c : cases) {
    // A fresh scratch prefix per case means system.reg is new, and its arch comes from
    // NewPrefixIsWin64.
    test::TestPrefix scratch;
    const fs::path prefix = scratch.Root() / "new";
    if (c.winearch) {
      ::setenv("WINEARCH", c.winearch, 1);
    } else {
      ::unsetenv("WINEARCH");
    }
    ASSERT_TRUE(PrepareWinePrefix(prefix));
    std::vector<std::string> keys;
    ASSERT_TRUE(WriteRegistryValues(
        prefix, {{"Software\\SOLKARN\\TQ510SYS\\SDK", "Product", "Qx530"}}, kWhen, &keys));
    // On a win64 file KeyInFile places keys below Software in Wow6432Node; on win32 the key stays
    // as given.
    EXPECT_EQ(keys, std::vector<std::string>{c.key}) << c.arch;
    const std::string text = test::ReadBytes(prefix / "system.reg");
    EXPECT_NE(text.find("\n" + std::string(c.arch) + "\n"), std::string::npos) << text;
    // The plain path still finds the value because WineRegistry tries the Wow6432Node view first
    // on a win64 file.
    EXPECT_EQ(RegistryValue(prefix, "SOFTWARE\\SOLKARN\\TQ510SYS\\SDK", "Product"), "Qx530");
    // An existing file keeps its arch whatever WINEARCH says now.
    ::setenv("WINEARCH", std::string_view(c.arch).ends_with("64") ? "win32" : "win64", 1);
    ASSERT_TRUE(WriteRegistryValues(prefix, {{"Software\\X", "V", "1"}}, kWhen, &keys));
    EXPECT_NE(test::ReadBytes(prefix / "system.reg").find(c.arch), std::string::npos);
  }
  // Put WINEARCH back as it was found, including unset.
  if (saved) {
    ::setenv("WINEARCH", savedValue.c_str(), 1);
  } else {
    ::unsetenv("WINEARCH");
  }
}

// A process that holds a write lock on `file` until it is killed, as a wineserver holds
// the lock of its folder.
class LockHolder {
 public:
  explicit LockHolder(const fs::path& file) {
    fs::create_directories(file.parent_path());
    // Opened before fork so that the child inherits the descriptor it locks.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT, 0600);
    int ready[2];
    // On failure child_ stays -1, and the destructor then has nothing to kill.
    if (fd < 0 || ::pipe(ready) != 0) return;
    child_ = ::fork();
    // fcntl locks belong to a process, and F_GETLK reports no conflict with the caller's own
    // locks, so the lock must be held by another process.
    if (child_ == 0) {
      struct flock lock {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      ::fcntl(fd, F_SETLK, &lock);
      (void)!::write(ready[1], "x", 1);
      ::pause();
      ::_exit(0);
    }
    // The parent blocks until the child writes its byte, so the lock is set before the constructor
    // returns.
    char c;
    (void)!::read(ready[0], &c, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ::close(fd);
  }
  // Killing and reaping the child drops its lock, but the lock file stays, just as after a server
  // ends.
  ~LockHolder() {
    if (child_ <= 0) return;
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

 private:
  pid_t child_ = -1;
};

TEST(WinePrefixSetupTest, SeesAWineServerThatHoldsThePrefixLockWhereverItKeepsIt) {
  test::TestPrefix prefix;
  test::TestPrefix serverTmp;  // the server's $TMPDIR, which may not be ours
  // The same server-<dev>-<ino> name that WineServerRunning derives from the prefix folder's stat.
  struct stat st {};
  ASSERT_EQ(::stat(prefix.Root().c_str(), &st), 0);
  char serverFolder[64];
  std::snprintf(serverFolder, sizeof serverFolder, "server-%llx-%llx",
                static_cast<unsigned long long>(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  // Debian's folder name, as mkdtemp makes it, in /tmp; a unique one so that no real
  // server is disturbed.
  std::string debianInTmp = "/tmp/wine-XXXXXX";
  // mkdtemp replaces the XXXXXX in place with a unique name and creates that folder.
  ASSERT_NE(::mkdtemp(debianInTmp.data()), nullptr);
  const std::string name = fs::path(debianInTmp).filename();
  const std::string upstream = "/tmp/.wine-" + std::to_string(::getuid());

  const char* savedTmp = std::getenv("TMPDIR");
  const std::string savedTmpValue = savedTmp ? savedTmp : "";
  // Truncates, so each case's text replaces the last one completely.
  const auto writeServerFile = [&](const std::string& text) {
    std::ofstream(prefix.Root() / "wineserver", std::ios::binary | std::ios::trunc) << text;
  };

  // Before any lock is held, no place reports a running server.
  EXPECT_FALSE(WineServerRunning(prefix.Root()));
  struct Case {
    const char* what;
    fs::path lock;
    std::string serverFile;  // the prefix's file "wineserver"; empty: none
    const char* tmpdir;      // our $TMPDIR
  };
  // The third case has a trailing newline, which DebianServerFolderName trims, and its lock sits
  // in /tmp while TMPDIR points elsewhere; /tmp is asked as well.
  const Case cases[] = {
      {"upstream", fs::path(upstream) / serverFolder / "lock", "", nullptr},
      {"Debian, our $TMPDIR", serverTmp.Root() / name / serverFolder / "lock", name,
       serverTmp.Root().c_str()},
      {"Debian, /tmp while ours differs", fs::path(debianInTmp) / serverFolder / "lock",
       name + "\n", serverTmp.Root().c_str()},
      {"Debian, $TMPDIR unset", fs::path(debianInTmp) / serverFolder / "lock", name, nullptr},
  };
  for (const Case& c : cases) {
    if (c.tmpdir) {
      ::setenv("TMPDIR", c.tmpdir, 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    // Removed first so that the upstream case runs with no "wineserver" file at all.
    fs::remove(prefix.Root() / "wineserver");
    if (!c.serverFile.empty()) writeServerFile(c.serverFile);
    {
      // Leaving this block kills the holder, so the check after it sees a free lock.
      const LockHolder server(c.lock);
      EXPECT_TRUE(WineServerRunning(prefix.Root())) << c.what;
    }
    // The server ended: its lock file and the prefix's file stay, and prove nothing.
    EXPECT_TRUE(fs::exists(c.lock)) << c.what;
    EXPECT_FALSE(WineServerRunning(prefix.Root())) << c.what;
    // Removes the server folder so the next case starts without a leftover lock file.
    fs::remove_all(c.lock.parent_path());
  }
  // A file "wineserver" that names something other than a folder of the temporary folder
  // is not followed.
  for (const std::string& text : {std::string("../") + name, std::string("/tmp/") + name}) {
    ::unsetenv("TMPDIR");
    writeServerFile(text);
    // A lock is held where the path would lead, yet it must not be found.
    const LockHolder server(fs::path(debianInTmp) / serverFolder / "lock");
    EXPECT_FALSE(WineServerRunning(prefix.Root())) << text;
  }
  // Removes the folder this test made in /tmp before TMPDIR is restored.
  fs::remove_all(debianInTmp);
  if (savedTmp) {
    ::setenv("TMPDIR", savedTmpValue.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

}  // namespace
}  // namespace tessel
