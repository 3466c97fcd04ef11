#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "platform/WinePrefixSetup.h"
#include "tests/support/Golden.h"
#include "tests/support/RegistryTestSupport.h"
#include "tests/support/TestPrefix.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
constexpr auto RegistryValue = test::ReadRegistryValue;

const auto kWhen = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));

TEST(WinePrefixSetupTest, MakesAMissingPrefixAsWineLaysItOut) {
  test::TestPrefix scratch;
  const fs::path prefix = scratch.Root() / "new" / "prefix";
  ASSERT_TRUE(PrepareWinePrefix(prefix));
  EXPECT_TRUE(fs::is_directory(prefix / "drive_c"));
  EXPECT_EQ(fs::read_symlink(prefix / "dosdevices" / "c:"), "../drive_c");
  EXPECT_EQ(fs::read_symlink(prefix / "dosdevices" / "z:"), "/");
  EXPECT_TRUE(PrepareWinePrefix(prefix));  // a second time changes nothing
}

TEST(WinePrefixSetupTest, LeavesTheLinksOfAnExistingPrefixAlone) {
  test::TestPrefix prefix;
  fs::remove(prefix.Root() / "dosdevices" / "z:");
  fs::remove(prefix.Root() / "dosdevices" / "c:");
  fs::create_directory_symlink("/nowhere", prefix.Root() / "dosdevices" / "c:");  // dangling
  ASSERT_TRUE(PrepareWinePrefix(prefix.Root()));
  EXPECT_EQ(fs::read_symlink(prefix.Root() / "dosdevices" / "c:"), "/nowhere");
  EXPECT_EQ(fs::read_symlink(prefix.Root() / "dosdevices" / "z:"), "/");
}

TEST(WinePrefixSetupTest, WritesValuesThatTheRegistryReaderFinds) {
  test::TestPrefix scratch;
  const fs::path prefix = scratch.Root() / "fresh";
  ASSERT_TRUE(PrepareWinePrefix(prefix));
  ASSERT_TRUE(WriteRegistryValues(
      prefix,
      {{"Software\\SOLKARN\\TQ510SYS\\SDK", "Product", "Qx530"},
       {"Software\\SOLKARN\\TQ510SYS\\SDK\\Qx530", "Path", "C:\\開発 \"x\"\\SDK\\"}},
      kWhen));
  EXPECT_EQ(RegistryValue(prefix, "SOFTWARE\\SOLKARN\\TQ510SYS\\SDK", "Product"), "Qx530");
  EXPECT_EQ(RegistryValue(prefix, "SOFTWARE\\SOLKARN\\TQ510SYS\\SDK\\Qx530", "Path"),
            "C:\\開発 \"x\"\\SDK\\");
}

TEST(WinePrefixSetupTest, KeepsEveryOtherKeyOfTheFile) {
  test::TestPrefix prefix;
  const std::string fixture = test::ReadBytes(test::TestDataPath("cli/system.reg"));
  fs::copy_file(test::TestDataPath("cli/system.reg"), prefix.Root() / "system.reg",
                fs::copy_options::overwrite_existing);
  ASSERT_TRUE(WriteRegistryValues(
      prefix.Root(), {{"Software\\Renesas\\AutoUpdate\\HEW", "Location", "C:\\Hew"}}, kWhen));
  const std::string text = test::ReadBytes(prefix.Root() / "system.reg");
  EXPECT_TRUE(test::SameBytes(text.substr(0, fixture.size()), fixture));
  EXPECT_EQ(RegistryValue(prefix.Root(), "Software\\Renesas\\AutoUpdate\\HEW", "Location"),
            "C:\\Hew");
  EXPECT_EQ(RegistryValue(prefix.Root(), "Software\\Microsoft\\Windows NT\\CurrentVersion",
                          "RegisteredOwner"),
            "山田 太郎");
}

TEST(WinePrefixSetupTest, LeavesAFileThatIsNotWinesUntouched) {
  test::TestPrefix prefix;
  const fs::path file = prefix.Root() / "system.reg";
  {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fputs("REGEDIT4\n", f);
    std::fclose(f);
  }
  const FileStatus status = WriteRegistryValues(prefix.Root(), {{"Software\\X", "V", "1"}}, kWhen);
  EXPECT_FALSE(status);
  EXPECT_NE(status.error.find("not a Wine registry file"), std::string::npos) << status.error;
  EXPECT_EQ(test::ReadBytes(file), "REGEDIT4\n");
}

TEST(WinePrefixSetupTest, SeesAWineServerThatHoldsThePrefixLock) {
  test::TestPrefix prefix;
  EXPECT_FALSE(WineServerRunning(prefix.Root()));

  struct stat st {};
  ASSERT_EQ(::stat(prefix.Root().c_str(), &st), 0);
  char dir[128];
  std::snprintf(dir, sizeof dir, "/tmp/.wine-%u/server-%llx-%llx", static_cast<unsigned>(getuid()),
                static_cast<unsigned long long>(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  fs::create_directories(dir);
  const std::string lockFile = std::string(dir) + "/lock";
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(WineServerRunning(prefix.Root()));  // a lock file nobody holds

  // Locks belong to processes: a child holds it, as the server would.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ::fcntl(fd, F_SETLK, &lock);
    (void)!::write(ready[1], "x", 1);
    ::pause();
    ::_exit(0);
  }
  char c;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_TRUE(WineServerRunning(prefix.Root()));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_FALSE(WineServerRunning(prefix.Root()));
  ::close(fd);
  ::close(ready[0]);
  ::close(ready[1]);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tessel
