#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "platform/HostFileSystem.h"
#include "platform/TextFile.h"
#include "tests/support/TestPrefix.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

void WriteHostFile(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

class HostFileSystemTest : public ::testing::Test {
 protected:
  test::TestPrefix prefix;
  HostFileSystem files{prefix.Drives()};
};

TEST_F(HostFileSystemTest, TellsWhatExistsThroughTheDriveMapping) {
  fs::create_directories(prefix.HostC("Work\\Sub"));
  WriteHostFile(prefix.HostC("Work\\file.txt"), "x");
  struct Case {
    const char* path;
    PathKind kind;
  };
  const Case cases[] = {
      {"C:\\", PathKind::Directory},          {"c:\\WORK\\sub", PathKind::Directory},
      {"C:\\work\\FILE.TXT", PathKind::File}, {"C:\\Work\\none", PathKind::Missing},
      {"Q:\\Work", PathKind::Missing},        {"\\tmp", PathKind::Directory},
  };
  for (const Case& c : cases) EXPECT_EQ(files.Kind(c.path), c.kind) << c.path;
}

TEST_F(HostFileSystemTest, CreatesOneLevelOfFolders) {
  EXPECT_TRUE(files.CreateDirectory("C:\\New"));
  EXPECT_TRUE(fs::is_directory(prefix.HostC("New")));
  EXPECT_TRUE(files.CreateDirectory("c:\\NEW\\Child"));  // below the existing folder
  EXPECT_TRUE(fs::is_directory(prefix.HostC("New\\Child")));

  struct Case {
    const char* path;
    const char* reason;
  };
  const Case failures[] = {
      {"C:\\new", "File exists"},
      {"C:\\Missing\\Child", "No such file or directory"},
      {"Q:\\New", "not mapped"},
      {"C:\\New\\a\"b", "Windows allows"},  // Linux would take it; Windows does not
  };
  for (const Case& c : failures) {
    const FileStatus status = files.CreateDirectory(c.path);
    EXPECT_FALSE(status) << c.path;
    EXPECT_NE(status.error.find(c.reason), std::string::npos) << status.error;
    EXPECT_NE(status.error.find(c.path), std::string::npos) << status.error;
  }
  EXPECT_FALSE(files.WriteFile("C:\\New\\a|b.c", "x"));
  EXPECT_EQ(Entries(prefix.HostC("New")), std::vector<std::string>{"Child"});
}

TEST_F(HostFileSystemTest, WritesAndReplacesFilesLeavingNothingBehind) {
  fs::create_directories(prefix.HostC("Out"));
  ASSERT_TRUE(files.WriteFile("C:\\out\\a.txt", "first"));
  EXPECT_EQ(test::ReadBytes(prefix.HostC("Out\\a.txt")), "first");
  ASSERT_TRUE(files.WriteFile("C:\\OUT\\A.TXT", "second, longer"));
  EXPECT_EQ(files.ReadFile("c:\\out\\a.txt"), "second, longer");
  ASSERT_TRUE(files.WriteFile("C:\\Out\\empty", ""));
  EXPECT_EQ(files.ReadFile("C:\\Out\\empty"), "");
  EXPECT_EQ(Entries(prefix.HostC("Out")), (std::vector<std::string>{"a.txt", "empty"}));

  // A new file gets the permissions of any new file: 0666 less the umask.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat info;
  ASSERT_EQ(::stat(prefix.HostC("Out\\empty").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);

  EXPECT_EQ(files.ReadFile("C:\\Out\\none"), std::nullopt);
  EXPECT_EQ(files.ReadFile("C:\\Out"), std::nullopt);
  EXPECT_EQ(files.ReadFile("Q:\\Out\\a.txt"), std::nullopt);
}

TEST_F(HostFileSystemTest, AFailedWriteKeepsTheOldFileAndReportsWhy) {
  fs::create_directories(prefix.HostC("Out\\Target"));
  WriteHostFile(prefix.HostC("Out\\old.txt"), "old");
  fs::create_directory_symlink("Target", prefix.HostC("Out\\link"));
  auto expectFailure = [&](const char* path, const char* reason) {
    const FileStatus status = files.WriteFile(path, "new");
    EXPECT_FALSE(status) << path;
    EXPECT_NE(status.error.find(path), std::string::npos) << status.error;
    EXPECT_NE(status.error.find(reason), std::string::npos) << status.error;
  };
  expectFailure("C:\\Out\\Target", "Is a directory");
  expectFailure("C:\\Out\\link", "Is a directory");
  expectFailure("C:\\Missing\\x.txt", "No such file or directory");
  expectFailure("Q:\\Out\\x.txt", "not mapped");
  {
    // A write that stops half-way (here at the file size limit) reports why.
    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 2;
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileStatus status = files.WriteFile("C:\\Out\\old.txt", "longer than two bytes");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(status);
    EXPECT_NE(status.error.find("File too large"), std::string::npos) << status.error;
  }
  if (::geteuid() != 0) {
    // Permissions do not stop root, so this fault only shows for other users.
    fs::permissions(prefix.HostC("Out"), fs::perms::owner_write, fs::perm_options::remove);
    expectFailure("C:\\Out\\old.txt", "Permission denied");
  }
  EXPECT_EQ(test::ReadBytes(prefix.HostC("Out\\old.txt")), "old");
  EXPECT_EQ(Entries(prefix.HostC("Out")), (std::vector<std::string>{"Target", "link", "old.txt"}));
  EXPECT_TRUE(fs::is_empty(prefix.HostC("Out\\Target")));
}

TEST_F(HostFileSystemTest, ANewFileIsMadeOnlyWhereNothingIs) {
  fs::create_directories(prefix.HostC("Out"));
  WriteHostFile(prefix.HostC("Out\\kept.orig"), "earlier copy");
  fs::create_symlink("nowhere", prefix.HostC("Out\\dangling.orig"));
  ASSERT_TRUE(files.CreateNewFile("C:\\Out\\main.c.orig", "old\r\n"));
  EXPECT_EQ(test::ReadBytes(prefix.HostC("Out\\main.c.orig")), "old\r\n");
  // Neither a file nor a link, even one to nothing, is replaced.
  for (const char* taken : {"C:\\Out\\kept.orig", "C:\\Out\\dangling.orig"}) {
    const FileStatus status = files.CreateNewFile(taken, "new");
    EXPECT_FALSE(status) << taken;
    EXPECT_NE(status.error.find("File exists"), std::string::npos) << status.error;
  }
  EXPECT_EQ(test::ReadBytes(prefix.HostC("Out\\kept.orig")), "earlier copy");
  EXPECT_FALSE(fs::exists(prefix.HostC("Out\\nowhere")));
  EXPECT_FALSE(files.CreateNewFile("C:\\Missing\\x.orig", "new"));
  EXPECT_EQ(Entries(prefix.HostC("Out")),
            (std::vector<std::string>{"dangling.orig", "kept.orig", "main.c.orig"}));
}

TEST_F(HostFileSystemTest, WritingThroughALinkReplacesTheFileItPointsAt) {
  WriteHostFile(prefix.HostC("real.txt"), "old");
  fs::create_symlink("real.txt", prefix.HostC("link.txt"));
  ASSERT_TRUE(files.WriteFile("C:\\link.txt", "new"));
  EXPECT_TRUE(fs::is_symlink(prefix.HostC("link.txt")));
  EXPECT_EQ(test::ReadBytes(prefix.HostC("real.txt")), "new");
}

TEST_F(HostFileSystemTest, TextFilesReachTheDiskAsCrLfAndCp932) {
  ASSERT_TRUE(WriteTextFile(files, "C:\\main.c", "表\nソ\n", TextEncoding::Cp932));
  EXPECT_EQ(test::ReadBytes(prefix.HostC("main.c")), "\x95\x5c\r\n\x83\x5c\r\n");
  ASSERT_TRUE(WriteTextFile(files, "C:\\a.sln", "x\n", TextEncoding::Utf8WithBom));
  EXPECT_EQ(test::ReadBytes(prefix.HostC("a.sln")), "\xEF\xBB\xBFx\r\n");
}

TEST_F(HostFileSystemTest, WorkingDirectoryIsInWindowsForm) {
  const fs::path saved = fs::current_path();
  fs::current_path(prefix.DriveC());
  const std::string cwd = files.CurrentDirectory();
  fs::current_path(saved);
  EXPECT_EQ(cwd, "C:\\");
}

}  // namespace
}  // namespace tessel
