/*
 * Exercises DriveMap against a test prefix holding a C: link, an absolute D: link and folders
 * whose names differ only in case or are full-width, then checks WindowsRefusesName and
 * DefaultWinePrefix. Each fixture test builds its map from the prefix, so changes to dosdevices
 * made before that take effect; one test changes links afterwards. Tables compare optional values,
 * so nullopt is an expected result.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/WinPath.h"
#include "tests/support/TestPrefix.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

// Runs a test from another working directory and comes back.
class WorkingDirectory {
 public:
  // Saves the old working directory before changing it, and the destructor returns to it, so later
  // tests resolve relative paths from where they began.
  explicit WorkingDirectory(const fs::path& dir) : saved_(fs::current_path()) {
    fs::current_path(dir);
  }
  ~WorkingDirectory() { fs::current_path(saved_); }

 private:
  fs::path saved_;
};

// The form ToWindows gives a host path that only drive Z: (the host root) covers: Z: followed by
// the path with each slash turned into a backslash.
std::string WindowsForm(const fs::path& host) {
  std::string text = "Z:" + host.string();
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  return text;
}

class DriveMapTest : public ::testing::Test {
 protected:
  // Dir and dir side by side test exact against case-blind matching; the full-width folders test
  // Wine's case folding beyond ASCII.
  void SetUp() override {
    fs::create_directories(prefix.DriveC() / "Users" / "Me");
    fs::create_directories(prefix.DriveC() / "Dir");
    fs::create_directories(prefix.DriveC() / "dir");
    fs::create_directories(prefix.DriveC() / "Ｕｓｅｒｓ" / "Ｑｘ５３０");
    fs::create_directories(prefix.Root() / "elsewhere" / "Data");
    // D: through an absolute link, beside the relative c: link of every test prefix.
    fs::create_directory_symlink(prefix.Root() / "elsewhere", prefix.Root() / "dosdevices" / "d:");
  }

  test::TestPrefix prefix;
  fs::path driveC = fs::canonical(prefix.DriveC());
  fs::path elsewhere = fs::canonical(prefix.Root()) / "elsewhere";
};

TEST_F(DriveMapTest, MapsWindowsPathsToHostPaths) {
  const DriveMap drives = prefix.Drives();
  struct Case {
    const char* windows;
    std::optional<fs::path> host;
  };
  // Traced: C:\DIR finds Dir and dir case-blind and keeps Dir, as 'D' (0x44) sorts before 'd'
  // (0x64); in C:\USERS\Missing\me Users matches but Missing does not, so it and everything below
  // stay as spelled; the dotted path pops Me, pops Users, stays at the root on the third "..", and
  // ends at Users.
  const Case cases[] = {
      {"C:\\", driveC},
      {"C:\\users\\ME\\notes.txt", driveC / "Users" / "Me" / "notes.txt"},
      {"C:/Users/me/", driveC / "Users" / "Me"},
      {"C:\\USERS\\Missing\\me", driveC / "Users" / "Missing" / "me"},
      {"C:\\dir", driveC / "dir"},  // an exact match wins over a case-blind one
      {"C:\\Dir", driveC / "Dir"},
      {"C:\\DIR", driveC / "Dir"},  // several case-blind matches: the first by name
      {"C:\\Users\\.\\Me\\..\\..\\..\\Users\\\\", driveC / "Users"},
      // Letters beyond ASCII match as Wine matches them, full-width ones included.
      {"C:\\ＵＳＥＲＳ\\ｑｘ５３０\\new", driveC / "Ｕｓｅｒｓ" / "Ｑｘ５３０" / "new"},
      {"C:\\ＵＳＥＲＳ\\QX530", driveC / "Ｕｓｅｒｓ" / "QX530"},  // not the ASCII name
      {"d:\\data\\x", elsewhere / "Data" / "x"},
      {"Z:\\", fs::path("/")},
      {"z:\\tmp", fs::path("/tmp")},
      {"\\tmp\\a b", fs::path("/tmp/a b")},  // no drive: Z:
      {"E:\\", std::nullopt},
      {"\\\\server\\share\\x", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(drives.ToHost(c.windows), c.host) << c.windows;
  }
  // A path holding a NUL (the view is six bytes long) is refused rather than cut short at the NUL
  // by the system calls.
  EXPECT_EQ(drives.ToHost(std::string_view("C:\\a\0b", 6)), std::nullopt);
}

TEST_F(DriveMapTest, MapsHostPathsToTheDriveWithTheLongestRoot) {
  const DriveMap drives = prefix.Drives();
  struct Case {
    fs::path host;
    std::string windows;
  };
  // The dosdevices case reaches C:'s folder by a name that is not its root, so it matches by
  // device and inode; system.reg lies outside C: and D:, so only Z: covers it.
  const Case cases[] = {
      {driveC, "C:\\"},
      {driveC / "", "C:\\"},
      {driveC / "Users" / "Me", "C:\\Users\\Me"},
      {driveC / "not" / "there" / ".." / "here", "C:\\not\\here"},
      {prefix.Root() / "dosdevices" / "c:" / "Users", "C:\\Users"},  // the same folder
      {elsewhere / "Data", "D:\\Data"},
      {prefix.Root() / "system.reg", WindowsForm(prefix.Root() / "system.reg")},
      {"/", "Z:\\"},
      {"/usr/lib", "Z:\\usr\\lib"},
  };
  for (const Case& c : cases) EXPECT_EQ(drives.ToWindows(c.host), c.windows) << c.host;
}

// With the working directory in C:\Users, "c:me" resolves from there, "d:Data" from D:'s root, and
// the empty path is the directory itself.
TEST_F(DriveMapTest, RelativePathsStartAtTheWorkingDirectory) {
  const DriveMap drives = prefix.Drives();
  const WorkingDirectory inside(driveC / "Users");
  EXPECT_EQ(drives.CurrentDirectory(), "C:\\Users");
  EXPECT_EQ(drives.ToHost("me\\x"), driveC / "Users" / "Me" / "x");
  EXPECT_EQ(drives.ToHost("..\\dir"), driveC / "dir");
  EXPECT_EQ(drives.ToHost("c:me"), driveC / "Users" / "Me");
  EXPECT_EQ(drives.ToHost("d:Data"), elsewhere / "Data");  // another drive: from its root
  EXPECT_EQ(drives.ToHost(""), driveC / "Users");
  EXPECT_EQ(drives.ToWindows("Me"), "C:\\Users\\Me");
}

// Without dosdevices only the defaults remain: C: is drive_c, Z: is /, D: is unmapped, so
// elsewhere falls to Z:.
TEST_F(DriveMapTest, WithoutDosdevicesCIsDriveCAndZIsTheRoot) {
  fs::remove_all(prefix.Root() / "dosdevices");
  const DriveMap drives = prefix.Drives();
  EXPECT_EQ(drives.ToHost("C:\\users"), driveC / "Users");
  EXPECT_EQ(drives.ToHost("Z:\\tmp"), fs::path("/tmp"));
  EXPECT_EQ(drives.ToHost("D:\\data"), std::nullopt);
  EXPECT_EQ(drives.ToWindows(driveC / "Users"), "C:\\Users");
  EXPECT_EQ(drives.ToWindows(elsewhere), WindowsForm(elsewhere));
}

// Without z: nothing maps the host root, so \tmp and /usr fail, and from / the working directory
// has no Windows form and relative paths have no base.
TEST_F(DriveMapTest, ABrokenOrMissingDriveLinkIsUnmapped) {
  fs::remove(prefix.Root() / "dosdevices" / "z:");
  fs::create_directory_symlink("../nowhere", prefix.Root() / "dosdevices" / "e:");
  const DriveMap drives = prefix.Drives();
  EXPECT_EQ(drives.ToHost("E:\\x"), std::nullopt);
  EXPECT_EQ(drives.ToHost("\\tmp"), std::nullopt);
  EXPECT_EQ(drives.ToWindows("/usr"), std::nullopt);
  const WorkingDirectory outside("/");
  EXPECT_EQ(drives.CurrentDirectory(), "");
  EXPECT_EQ(drives.ToHost("relative"), std::nullopt);
}

// The map keeps the drive folders it found; a drive link changed or broken while it is in
// use (the window may stay open for hours) must count all the same.
TEST_F(DriveMapTest, FollowsADriveLinkChangedWhileInUse) {
  // The first lookup caches D:; retargeting the link must not reuse it, and once drive_c moves,
  // both links point at nothing.
  const DriveMap drives = prefix.Drives();
  const fs::path link = prefix.Root() / "dosdevices" / "d:";
  EXPECT_EQ(drives.ToHost("D:\\data"), elsewhere / "Data");
  fs::remove(link);
  fs::create_directory_symlink("../drive_c", link);
  EXPECT_EQ(drives.ToHost("D:\\users"), driveC / "Users");
  fs::rename(prefix.Root() / "drive_c", prefix.Root() / "moved");
  EXPECT_EQ(drives.ToHost("D:\\users"), std::nullopt);
  EXPECT_EQ(drives.ToHost("C:\\users"), std::nullopt);
}

// Trailing separators are dropped first, so "C:\x?\" judges x?, and "C:*" loses its drive and
// judges *.
TEST(WindowsRefusesNameTest, LooksAtTheNameThatCreatingThePathMakes) {
  for (const char* refused : {"C:\\a\"b", "C:\\x\\a|b", "C:\\x?\\", "C:*", "\\a<b>", "C:\\a:b",
                              "C:\\a\tb", "rel\\a\"b"}) {
    EXPECT_TRUE(WindowsRefusesName(refused)) << refused;
  }
  // The drive, folders above the last name, and multi-byte names are not its concern.
  for (const char* allowed : {"C:\\", "C:", "C:\\a?b\\c", "D:\\表ソ\\", "\\", "C:\\a b.c"}) {
    EXPECT_FALSE(WindowsRefusesName(allowed)) << allowed;
  }
}

// The old value is copied because setenv may reuse the storage getenv returned; the second check
// needs HOME to be set.
TEST(DefaultWinePrefixTest, IsWineprefixOrDotWineInHome) {
  const char* savedPrefix = std::getenv("WINEPREFIX");
  const std::string saved = savedPrefix ? savedPrefix : "";
  setenv("WINEPREFIX", "/opt/prefix", 1);
  EXPECT_EQ(DefaultWinePrefix(), fs::path("/opt/prefix"));
  unsetenv("WINEPREFIX");
  EXPECT_EQ(DefaultWinePrefix(), fs::path(std::getenv("HOME")) / ".wine");
  if (savedPrefix) setenv("WINEPREFIX", saved.c_str(), 1);
}

}  // namespace
}  // namespace tessel
