/*
 * Exercises HostFileSystem against a fresh test prefix. Each test builds host files and links
 * directly with std::filesystem and the local WriteHostFile helper, then calls the Windows-path
 * methods through the prefix's drive mapping and checks the outcome on the host side. Beyond each
 * returned status, most tests also check what the folder holds afterwards, so that no leftover
 * temporary file and no unwanted write goes unseen. The covered areas are kind queries, folder
 * creation, replacing and create-only writes, bounded reads, folder locks, text encodings and the
 * working directory.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>

#include "platform/HostFileSystem.h"
#include "platform/TextFile.h"
#include "tests/support/FolderLock.h"
#include "tests/support/TestPrefix.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

using test::Entries;

// Writes through std::ofstream rather than the code under test, so that a test's setup never
// depends on the behaviour it checks.
void WriteHostFile(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Members are built in declaration order: `prefix` comes first so that its drive map exists when
// `files` is built from prefix.Drives().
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
  // Upper and lower case differ from the names on the disk, yet "c:\\WORK\\sub" must find
  // Work/Sub. An unmapped drive (Q:) counts as Missing because ToHost fails before any stat. A
  // path with no drive letter is expected to resolve to a folder.
  const Case cases[] = {
      {"C:\\", PathKind::Directory},          {"c:\\WORK\\sub", PathKind::Directory},
      {"C:\\work\\FILE.TXT", PathKind::File}, {"C:\\Work\\none", PathKind::Missing},
      {"Q:\\Work", PathKind::Missing},        {"\\tmp", PathKind::Directory},
  };
  for (const Case& c : cases) EXPECT_EQ(files.Kind(c.path), c.kind) << c.path;
}

// The names the program keeps for itself are seen as they are: a link (even a dangling
// one) takes a name and is no regular file.
TEST_F(HostFileSystemTest, TellsWhatANameItselfIs) {
  fs::create_directories(prefix.HostC("Work\\Sub"));
  WriteHostFile(prefix.HostC("Work\\file.txt"), "x");
  fs::create_symlink("file.txt", prefix.HostC("Work\\link"));
  fs::create_symlink("nowhere", prefix.HostC("Work\\dangling"));
  struct Case {
    const char* path;
    NameKind kind;
  };
  // KindOfName uses lstat, so a link to a regular file is Other just like a folder, and a dangling
  // link is Other rather than Missing.
  const Case cases[] = {
      {"C:\\work\\FILE.TXT", NameKind::RegularFile}, {"C:\\Work\\link", NameKind::Other},
      {"C:\\Work\\dangling", NameKind::Other},       {"C:\\Work\\Sub", NameKind::Other},
      {"C:\\Work\\none", NameKind::Missing},
  };
  for (const Case& c : cases) EXPECT_EQ(files.KindOfName(c.path), c.kind) << c.path;
}

// mkdir makes a single level, so a child succeeds only once its parent exists.
TEST_F(HostFileSystemTest, CreatesOneLevelOfFolders) {
  EXPECT_TRUE(files.CreateDirectory("C:\\New"));
  EXPECT_TRUE(fs::is_directory(prefix.HostC("New")));
  EXPECT_TRUE(files.CreateDirectory("c:\\NEW\\Child"));  // below the existing folder
  EXPECT_TRUE(fs::is_directory(prefix.HostC("New\\Child")));

  struct Case {
    const char* path;
    int error;  // the system's, for FileFault::System
    FileFault fault;
  };
  // "C:\\new" names the folder made above despite the different case, hence EEXIST. Refusals made
  // before any system call carry error 0 and leave hostPath empty.
  const Case failures[] = {
      {"C:\\new", EEXIST, FileFault::System},
      {"C:\\Missing\\Child", ENOENT, FileFault::System},
      {"Q:\\New", 0, FileFault::DriveNotMapped},
      {"C:\\New\\a\"b", 0, FileFault::NameRefused},  // Linux would take it; Windows does not
  };
  for (const Case& c : failures) {
    const FileStatus status = files.CreateDirectory(c.path);
    EXPECT_FALSE(status) << c.path;
    EXPECT_EQ(status.operation, FileOperation::CreateFolder) << c.path;
    EXPECT_EQ(status.windowsPath, c.path);
    EXPECT_EQ(status.error, c.error) << c.path;
    EXPECT_EQ(status.fault, c.fault) << c.path;
    // The host path where the system was asked.
    EXPECT_EQ(status.hostPath.empty(), c.fault != FileFault::System) << c.path;
  }
  // WriteFile refuses the same Windows-forbidden characters. The listing shows that neither this
  // write nor the refused folder left anything in New.
  EXPECT_FALSE(files.WriteFile("C:\\New\\a|b.c", "x"));
  EXPECT_EQ(Entries(prefix.HostC("New")), std::vector<std::string>{"Child"});
}

// The second write differs only in case and replaces the same file. The final listing proves that
// no temporary file is left behind after a write.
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
  // For example, a umask of 022 gives 0666 & ~022 = 0644: CreateTemporary opens a new file with
  // 0666 and the kernel applies the mask.
  EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);

  // A missing name, a folder and an unmapped drive all read as nullopt.
  EXPECT_EQ(files.ReadFile("C:\\Out\\none"), std::nullopt);
  EXPECT_EQ(files.ReadFile("C:\\Out"), std::nullopt);
  EXPECT_EQ(files.ReadFile("Q:\\Out\\a.txt"), std::nullopt);
}

TEST_F(HostFileSystemTest, AFailedWriteKeepsTheOldFileAndReportsWhy) {
  fs::create_directories(prefix.HostC("Out\\Target"));
  WriteHostFile(prefix.HostC("Out\\old.txt"), "old");
  fs::create_directory_symlink("Target", prefix.HostC("Out\\link"));
  auto expectFailure = [&](const char* path, int error, FileFault fault = FileFault::System) {
    const FileStatus status = files.WriteFile(path, "new");
    EXPECT_FALSE(status) << path;
    EXPECT_EQ(status.operation, FileOperation::Write) << path;
    EXPECT_EQ(status.windowsPath, path);
    EXPECT_EQ(status.error, error) << path;
    EXPECT_EQ(status.fault, fault) << path;
  };
  expectFailure("C:\\Out\\Target", EISDIR);
  // The link points at a folder; rename would replace the link itself, so ReplaceHostFile follows
  // it with is_directory and refuses with EISDIR.
  expectFailure("C:\\Out\\link", EISDIR);
  // The parent folder is missing, so the O_EXCL open of the temporary file fails with ENOENT at
  // the CreateTemporary step.
  expectFailure("C:\\Missing\\x.txt", ENOENT);
  expectFailure("Q:\\Out\\x.txt", 0, FileFault::DriveNotMapped);
  {
    // A write that stops half-way (here at the file size limit) reports why.
    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // A limit of 2 bytes: the first write stores 2 bytes, and WriteAll's next write fails with
    // EFBIG, reported at the Write step.
    small.rlim_cur = 2;
    // Without ignoring SIGXFSZ, passing the file size limit would end the test process instead of
    // letting write fail.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileStatus status = files.WriteFile("C:\\Out\\old.txt", "longer than two bytes");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(status);
    EXPECT_EQ(status.error, EFBIG);
    EXPECT_EQ(status.step, FileStep::Write);
  }
  if (::geteuid() != 0) {
    // Permissions do not stop root, so this fault only shows for other users.
    fs::permissions(prefix.HostC("Out"), fs::perms::owner_write, fs::perm_options::remove);
    expectFailure("C:\\Out\\old.txt", EACCES);
  }
  // Every failure above left the old bytes, no temporary file, and nothing created inside the
  // linked folder.
  EXPECT_EQ(test::ReadBytes(prefix.HostC("Out\\old.txt")), "old");
  EXPECT_EQ(Entries(prefix.HostC("Out")), (std::vector<std::string>{"Target", "link", "old.txt"}));
  EXPECT_TRUE(fs::is_empty(prefix.HostC("Out\\Target")));
}

TEST_F(HostFileSystemTest, ANewFileIsMadeOnlyWhereNothingIs) {
  fs::create_directories(prefix.HostC("Out"));
  WriteHostFile(prefix.HostC("Out\\kept.orig"), "earlier copy");
  // The link's target "nowhere" does not exist, so only a check that does not follow links sees
  // this name as taken.
  fs::create_symlink("nowhere", prefix.HostC("Out\\dangling.orig"));
  ASSERT_TRUE(files.CreateNewFile("C:\\Out\\main.c.orig", "old\r\n"));
  EXPECT_EQ(test::ReadBytes(prefix.HostC("Out\\main.c.orig")), "old\r\n");
  // Neither a file nor a link, even one to nothing, is replaced.
  for (const char* taken : {"C:\\Out\\kept.orig", "C:\\Out\\dangling.orig"}) {
    const FileStatus status = files.CreateNewFile(taken, "new");
    EXPECT_FALSE(status) << taken;
    EXPECT_EQ(status.error, EEXIST) << taken;
  }
  EXPECT_EQ(test::ReadBytes(prefix.HostC("Out\\kept.orig")), "earlier copy");
  // link() does not follow the dangling link, so nothing was created at its target.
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

// Returns a zeroed stat, with a failed expectation, when the file cannot be stat'ed.
struct stat StatOf(const fs::path& file) {
  struct stat info {};
  EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
  return info;
}

TEST_F(HostFileSystemTest, AReplacedFileKeepsItsModeAndOwner) {
  // Root may give a file away, so the owner and group can be tried as well.
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* name;
    mode_t mode;
    bool throughLink;
  };
  // The cases include a private mode, group and execute bits, a file reached through a link in
  // another folder, and a set-group-ID bit (02644), which must survive because the mode is set
  // after the owner.
  const Case cases[] = {
      {"private.hws", 0600, false},  {"shared.hwp", 0664, false},  {"script.c", 0750, false},
      {"linked.vcproj", 0640, true}, {"sticky.sln", 02644, false},
  };
  fs::create_directories(prefix.HostC("Out\\Elsewhere"));
  for (const Case& c : cases) {
    const fs::path file =
        c.throughLink ? prefix.HostC("Out\\Elsewhere") / c.name : prefix.HostC("Out") / c.name;
    WriteHostFile(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    if (root) {
      // Arbitrary ids that only root can assign, so that keeping them shows TakeOverOwnerAndMode's
      // fchown took effect.
      ASSERT_EQ(::chown(file.c_str(), 4321, 8765), 0);
    }
    if (c.throughLink)
      fs::create_symlink(fs::path("Elsewhere") / c.name, prefix.HostC("Out") / c.name);
    const ino_t before = StatOf(file).st_ino;

    ASSERT_TRUE(files.WriteFile(std::string("C:\\Out\\") + c.name, "new")) << c.name;
    EXPECT_EQ(test::ReadBytes(file), "new") << c.name;
    const struct stat after = StatOf(file);
    // A new inode shows that the file was replaced by rename, not rewritten in place.
    EXPECT_NE(after.st_ino, before) << c.name << ": not replaced";
    EXPECT_EQ(after.st_mode & 07777, c.mode) << c.name;
    if (root) {
      EXPECT_EQ(after.st_uid, 4321u) << c.name;
      EXPECT_EQ(after.st_gid, 8765u) << c.name;
    }
    if (c.throughLink) {
      EXPECT_TRUE(fs::is_symlink(prefix.HostC("Out") / c.name)) << c.name;
    }
  }
}

TEST_F(HostFileSystemTest, AFileWithoutItsOwnersWriteBitIsNotReplaced) {
  fs::create_directories(prefix.HostC("Out"));
  // Others' and the group's write bits do not count: Windows knows one read-only flag.
  for (const mode_t mode : {0444, 0400, 0466, 0555}) {
    const fs::path file = prefix.HostC("Out\\locked.hwp");
    WriteHostFile(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    const FileStatus status = files.WriteFile("C:\\Out\\locked.hwp", "new");
    EXPECT_FALSE(status) << std::oct << mode;
    EXPECT_EQ(status.windowsPath, "C:\\Out\\locked.hwp");
    EXPECT_EQ(status.fault, FileFault::ReadOnly);
    EXPECT_EQ(test::ReadBytes(file), "old");
    EXPECT_EQ(StatOf(file).st_mode & 07777, mode);
    // The refusal comes before any temporary file is made, so the folder holds only the old file.
    EXPECT_EQ(Entries(prefix.HostC("Out")), std::vector<std::string>{"locked.hwp"});
    fs::remove(file);
  }
  // Through a link the target's bits decide.
  WriteHostFile(prefix.HostC("target"), "old");
  ASSERT_EQ(::chmod(prefix.HostC("target").c_str(), 0444), 0);
  // The link in Out points at the read-only file one folder up; its mode is read through stat, not
  // lstat.
  fs::create_symlink("../target", prefix.HostC("Out\\link.hwp"));
  EXPECT_FALSE(files.WriteFile("C:\\Out\\link.hwp", "new"));
  EXPECT_EQ(test::ReadBytes(prefix.HostC("target")), "old");
}

TEST_F(HostFileSystemTest, ReadsOnlyRegularFilesUpToTheLimit) {
  fs::create_directories(prefix.HostC("In\\folder"));
  WriteHostFile(prefix.HostC("In\\small"), "12345");
  ASSERT_EQ(::mkfifo(prefix.HostC("In\\fifo").c_str(), 0600), 0);
  // Links made here, only ever read through: a device must not be taken for a file.
  fs::create_symlink("/dev/zero", prefix.HostC("In\\zero"));
  fs::create_symlink("/dev/null", prefix.HostC("In\\null"));
  fs::create_symlink("small", prefix.HostC("In\\link"));
  struct Case {
    const char* path;
    std::size_t limit;
    std::optional<std::string> bytes;
  };
  // The size from fstat is checked first: 5 bytes fit a limit of 5 but not 4. The fifo opens
  // without blocking and fails the regular-file check, as do the devices behind the links and the
  // folder.
  const Case cases[] = {
      {"C:\\In\\small", 5, "12345"},
      {"C:\\In\\small", 4, std::nullopt},
      {"C:\\In\\link", 5, "12345"},
      {"C:\\In\\fifo", 100, std::nullopt},
      {"C:\\In\\zero", 100, std::nullopt},
      {"C:\\In\\null", 100, std::nullopt},
      {"C:\\In\\folder", 100, std::nullopt},
      {"C:\\In\\none", 100, std::nullopt},
      // A file of /proc states no size but has content: the limit holds all the same.
      {"Z:\\proc\\self\\status", 8, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(files.ReadSmallFile(c.path, c.limit), c.bytes) << c.path;
  EXPECT_EQ(files.ReadFile("C:\\In\\fifo"), std::nullopt);
  EXPECT_EQ(files.ReadFile("C:\\In\\zero"), std::nullopt);
  // The free function on a host path behaves the same as the Windows-path methods.
  EXPECT_EQ(ReadRegularHostFile(prefix.HostC("In\\fifo"), 100), std::nullopt);
}

using test::LockedForOthers;

TEST_F(HostFileSystemTest, LocksAFolderUntilTheLockIsDropped) {
  fs::create_directories(prefix.HostC("Project"));
  const auto before = Entries(prefix.HostC("Project"));
  {
    // The lock lives only in this block, so its destruction closes the descriptor and releases the
    // flock.
    const auto lock = files.TryLockDirectory("C:\\project").lock;
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(LockedForOthers(prefix.HostC("Project")));
  }
  EXPECT_FALSE(LockedForOthers(prefix.HostC("Project")));
  // flock marks only the open descriptor, so the folder's entries are unchanged.
  EXPECT_EQ(Entries(prefix.HostC("Project")), before);  // nothing left behind
  // A missing folder fails at open and yields no lock.
  EXPECT_EQ(files.TryLockDirectory("C:\\missing").lock, nullptr);
}

TEST_F(HostFileSystemTest, TriesALockWithoutWaitingForItsHolder) {
  fs::create_directories(prefix.HostC("Project"));
  FileSystem::LockAttempt first = files.TryLockDirectory("C:\\project");
  ASSERT_NE(first.lock, nullptr);
  EXPECT_FALSE(first.busy);
  // Held: another attempt comes back at once, busy.
  const FileSystem::LockAttempt second = files.TryLockDirectory("C:\\Project");
  EXPECT_EQ(second.lock, nullptr);
  EXPECT_TRUE(second.busy);
  // Dropping the first lock closes its descriptor, after which the folder can be locked again.
  first.lock.reset();
  EXPECT_NE(files.TryLockDirectory("C:\\Project").lock, nullptr);
  const FileSystem::LockAttempt missing = files.TryLockDirectory("C:\\missing");
  EXPECT_EQ(missing.lock, nullptr);
  // A failed open is not contention, so `busy` stays false.
  EXPECT_FALSE(missing.busy);
}

TEST_F(HostFileSystemTest, TextFilesReachTheDiskInTheirEncoding) {
  // WriteFile stores the encoded bytes unchanged; the expectations show newlines turned into CRLF
  // for these two encodings.
  ASSERT_TRUE(files.WriteFile("C:\\main.c", EncodeTextFile("表\nソ\n", TextEncoding::Cp932)));
  EXPECT_EQ(test::ReadBytes(prefix.HostC("main.c")), "\x95\x5c\r\n\x83\x5c\r\n");
  ASSERT_TRUE(files.WriteFile("C:\\a.sln", EncodeTextFile("x\n", TextEncoding::Utf8WithBom)));
  EXPECT_EQ(test::ReadBytes(prefix.HostC("a.sln")), "\xEF\xBB\xBFx\r\n");
  // The Linux tools' files: UTF-8 as built, LF alone, no signature.
  ASSERT_TRUE(
      files.WriteFile("C:\\CMakeLists.txt", EncodeTextFile("# 表\nx\n", TextEncoding::Utf8Lf)));
  // Utf8Lf keeps the bare LF and adds no signature.
  EXPECT_EQ(test::ReadBytes(prefix.HostC("CMakeLists.txt")), "# \xE8\xA1\xA8\nx\n");
}

TEST_F(HostFileSystemTest, WorkingDirectoryIsInWindowsForm) {
  const fs::path saved = fs::current_path();
  fs::current_path(prefix.DriveC());
  const std::string cwd = files.CurrentDirectory();
  // The process's working directory is restored before the check, so a failure cannot leave later
  // tests in the prefix's folder.
  fs::current_path(saved);
  EXPECT_EQ(cwd, "C:\\");
}

}  // namespace
}  // namespace tessel
