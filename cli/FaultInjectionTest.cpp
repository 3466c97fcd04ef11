// Fault injection: tessel2-cli runs as a process while the disk fails under it — a full
// file system, a folder that cannot be written, a file where a folder must go, a settings
// file or system.reg that cannot be replaced, a system.reg that is garbage or unreadable.
// Every case must end with a message and a non-zero status, and every file must be whole
// afterwards: the old one, the new one or none, with no temporary file left behind.
//
// Full and read-only file systems are small tmpfs mounts in a mount namespace of the test
// process's own (so nothing is seen outside it); where the process may not make one, those
// cases are skipped with the reason. Permissions do not bite root: the process then runs
// without the capabilities that pass them by.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "generation/GenerationRun.h"
#include "generation/RunMessages.h"
#include "tests/support/Golden.h"
#include "tests/support/SystemWords.h"
#include "tests/support/TestPrefix.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kDone = "完了しました！\n";
constexpr const char* kNoSdk =
    "レジストリから製品名を読み込めませんでした。\nアプリケーションを終了します。\n";
constexpr const char* kSaveFailed = "設定ファイルの保存に失敗しました。\n";

// --- Running tessel2-cli --------------------------------------------------------------

struct Limits {
  std::optional<rlim_t> fileSize;  // RLIMIT_FSIZE, in bytes
  bool permissionsBite = false;    // without the capabilities that pass permissions by
};

struct Outcome {
  int status = -1;  // the exit status; -1 when a signal ended the process
  int signal = 0;
  std::string out;
  std::string err;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "status " << o.status
            << (o.signal ? " (signal " + std::to_string(o.signal) + ")" : "")
            << "\nstdout: " << o.out << "\nstderr: " << o.err;
}

// The exit status of the child when it cannot give up its capabilities.
constexpr int kCannotDropCapabilities = 123;

// Gives up, for this process and the programs it starts, the capabilities that let root
// read, write and search whatever the permissions say. False when it may not.
bool DropPermissionOverrides() {
  if (::geteuid() != 0) return true;  // they never applied
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
    // Root gets back whatever the bounding set holds when it starts a program.
    if (::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0) return false;
    const std::uint32_t bit = 1u << (cap % 32);
    data[cap / 32].effective &= ~bit;
    data[cap / 32].permitted &= ~bit;
    data[cap / 32].inheritable &= ~bit;
  }
  return ::syscall(SYS_capset, &header, data) == 0;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

// A tessel2-cli process that runs, with the read ends of its output pipes.
struct Started {
  pid_t pid = -1;
  int out = -1;
  int err = -1;
};

// The exit status of the child when it cannot be traced.
constexpr int kCannotTrace = 124;

// Starts tessel2-cli with `args` in `cwd` on the prefix `prefix`, under `limits`. Its
// output goes through pipes, which no file size limit touches; it is small enough for
// them. With `traced` the child stops itself (SIGSTOP) for its parent to trace it, before
// the program starts.
Started StartCli(const std::vector<std::string>& args, const fs::path& prefix, const fs::path& cwd,
                 const Limits& limits = {}, bool traced = false) {
  int out[2], err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
  std::vector<char*> argv{const_cast<char*>(TESSEL2_CLI_PATH)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
    // The program meets the limit as a user's shell would hand it over.
    std::signal(SIGXFSZ, SIG_DFL);
    if (limits.fileSize) {
      const rlimit limit{*limits.fileSize, *limits.fileSize};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(122);
    }
    if (limits.permissionsBite && !DropPermissionOverrides()) ::_exit(kCannotDropCapabilities);
    if (::chdir(cwd.c_str()) != 0) ::_exit(120);
    ::setenv("WINEPREFIX", prefix.c_str(), 1);
    if (traced) {
      if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(kCannotTrace);
      ::raise(SIGSTOP);
    }
    ::execv(argv[0], argv.data());
    ::_exit(121);
  }
  ::close(out[1]);
  ::close(err[1]);
  return {child, out[0], err[0]};
}

// Reads the output of a started tessel2-cli until it ends, and how it ended. `reaped`:
// its parent has already waited for its end, with `status`.
Outcome FinishCli(const Started& started, bool reaped = false, int status = 0) {
  Outcome outcome;
  outcome.out = ReadAll(started.out);
  outcome.err = ReadAll(started.err);
  if (!reaped) ::waitpid(started.pid, &status, 0);
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}

// Runs tessel2-cli with `args` in `cwd` on the prefix `prefix`, under `limits`.
Outcome RunCli(const std::vector<std::string>& args, const fs::path& prefix, const fs::path& cwd,
               const Limits& limits = {}) {
  return FinishCli(StartCli(args, prefix, cwd, limits));
}

// --- Faults on the disk ---------------------------------------------------------------

// Moves the test process into a mount namespace of its own, once; the reason when it may
// not, empty when it may.
const std::string& PrivateMountsProblem() {
  static const std::string problem = []() -> std::string {
    if (::unshare(CLONE_NEWNS) != 0) {
      return std::string("cannot make a mount namespace: ") + std::strerror(errno);
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return std::string("cannot make the mounts private: ") + std::strerror(errno);
    }
    return {};
  }();
  return problem;
}

// A tmpfs of `bytes` mounted over `where` (made when missing) for the life of the object.
class ScratchMount {
 public:
  ScratchMount(fs::path where, std::size_t bytes) : where_(std::move(where)) {
    problem_ = PrivateMountsProblem();
    if (!problem_.empty()) return;
    fs::create_directories(where_);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tessel2-test", where_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      problem_ = "cannot mount a tmpfs: " + std::string(std::strerror(errno));
    }
  }
  ~ScratchMount() {
    if (problem_.empty()) ::umount2(where_.c_str(), MNT_DETACH);
  }
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  // Why the mount could not be made; empty when it is there.
  const std::string& Problem() const { return problem_; }

  void MakeReadOnly() {
    ASSERT_EQ(::mount(nullptr, where_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
  }

 private:
  fs::path where_;
  std::string problem_;
};

#define SKIP_WITHOUT(mount) \
  if (!(mount).Problem().empty()) GTEST_SKIP() << (mount).Problem()

constexpr const char* kFiller = ".filler";

// Fills the file system of `dir` with a filler file until no byte is left, then gives
// back `freeBytes` (whole pages on tmpfs).
void FillUp(const fs::path& dir, std::size_t freeBytes) {
  const fs::path filler = dir / kFiller;
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << std::strerror(errno);
  const std::string block(4096, 'f');
  off_t size = 0;
  for (ssize_t n; (n = ::write(fd, block.data(), block.size())) > 0;) size += n;
  ASSERT_EQ(errno, ENOSPC);
  ASSERT_GE(size, static_cast<off_t>(freeBytes));
  ASSERT_EQ(::ftruncate(fd, size - static_cast<off_t>(freeBytes)), 0);
  ::close(fd);
}

// Makes `dir` readable and passable but not writable.
void WriteProtect(const fs::path& dir) {
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

// Whether the case could not be tried because the process may not give up the
// capabilities that pass permissions by; says so.
bool SkippedForPermissions(const Outcome& o, const std::string& what) {
  if (o.status != kCannotDropCapabilities) return false;
  std::cout << "[ SKIPPED  ] " << what << ": cannot give up CAP_DAC_OVERRIDE" << std::endl;
  return true;
}

// --- What the disk holds afterwards ---------------------------------------------------

bool IsTemporary(const fs::path& file) {
  const std::string name = file.filename().string();
  return name.find(".tessel-") != std::string::npos && name.ends_with(".tmp");
}

// The braced GUIDs of a file, which differ from run to run, as "{GUID}".
std::string WithoutGuids(std::string text) {
  for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
    if (at + 37 < text.size() && text[at + 37] == '}' && text[at + 9] == '-') {
      text.replace(at, 38, "{GUID}");
    }
  }
  return text;
}

// The files under `root` (not the filler) with their bytes, GUIDs masked; temporary
// files are listed as such so that a comparison shows them.
std::map<std::string, std::string> Files(const fs::path& root) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().filename() == kFiller) continue;
    // The project's record (.tessel2\record) is checked by the regeneration tests.
    if (it->path().filename() == "record" && it->path().parent_path().filename() == ".tessel2") {
      continue;
    }
    const std::string name = fs::relative(it->path(), root).string();
    files[name] =
        IsTemporary(it->path()) ? "(temporary file)" : WithoutGuids(test::ReadBytes(it->path()));
  }
  return files;
}

// --- The prefix -------------------------------------------------------------------------

// The generation of both kinds with a solution folder and main.c into C:\out\Demo, and
// its files in the order they are written, with the message that stops the run when
// each cannot be.
const std::vector<std::string> kGenerate = {"generate", "--output-dir", "C:\\out", "--project-name",
                                            "Demo",     "--vc",         "--hew",   "--sln",
                                            "--main",   "--yes"};
struct WrittenFile {
  const char* path;  // under C:\out
  const char* failure;
};
constexpr WrittenFile kWritten[] = {
    {"Demo/VC/Demo/Demo.sln", "slnファイル(VC2005)の作成に失敗しました！\n"},
    {"Demo/VC/Demo/Demo/Demo.vcproj", "vcprojファイル(VC2005)の作成に失敗しました！\n"},
    {"Demo/SH/Demo/Demo.hws", "hwsファイル(HEW ver9.0)の作成に失敗しました！\n"},
    {"Demo/SH/Demo/Demo/Demo.hwp", "hwpファイル(HEW ver9.0)の作成に失敗しました！\n"},
    {"Demo/src/main.c", "main.cの作成に失敗しました！\n"},
};
constexpr std::size_t kWrittenCount = std::size(kWritten);

// Whether standard error ends with the message of a stopped run: `failure` and, on the
// one line after it, the system's reason, which ends with the words for `error`.
::testing::AssertionResult EndsWithFailure(const std::string& err, const std::string& failure,
                                           int error) {
  const std::string words = "：" + test::SystemWords(error) + "\n";
  const std::size_t at = err.rfind(failure);
  if (at == std::string::npos || err.find('\n', at + failure.size()) != err.size() - 1 ||
      !err.ends_with(words)) {
    return ::testing::AssertionFailure()
           << "expected the last lines to be " << failure << "<reason ending with " << words
           << ">; standard error:\n"
           << err;
  }
  return ::testing::AssertionSuccess();
}

// Product "Qx530" at C:\SDK, with C:\work (the working directory) and C:\out.
void SetUpPrefix(const test::TestPrefix& prefix) {
  prefix.RegisterSdk("Qx530", "C:\\SDK");
  for (const char* dir : {"SDK\\Users", "work", "out"}) fs::create_directories(prefix.HostC(dir));
}

// The files of a complete run, made once in a prefix of their own: what whole files hold.
const std::map<std::string, std::string>& Reference() {
  static const auto files = [] {
    test::TestPrefix scratch;
    SetUpPrefix(scratch);
    const Outcome o = RunCli(kGenerate, scratch.Root(), scratch.HostC("work"));
    EXPECT_EQ(o.status, 0) << o;
    return Files(scratch.HostC("out"));
  }();
  return files;
}

// The files of kWritten before `failed` (all of them for kWrittenCount), whole.
std::map<std::string, std::string> WholeFilesBefore(std::size_t failed) {
  std::map<std::string, std::string> files;
  for (std::size_t i = 0; i < failed; ++i)
    files[kWritten[i].path] = Reference().at(kWritten[i].path);
  return files;
}

class FaultInjectionTest : public ::testing::Test {
 protected:
  FaultInjectionTest() { SetUpPrefix(prefix); }

  fs::path Out() const { return prefix.HostC("out"); }

  Outcome Cli(const std::vector<std::string>& args, const Limits& limits = {}) const {
    return RunCli(args, prefix.Root(), prefix.HostC("work"), limits);
  }

  test::TestPrefix prefix;
};

// 4 KiB pages that a file takes on tmpfs.
std::size_t Pages(const std::string& bytes) { return (bytes.size() + 4095) / 4096; }

TEST_F(FaultInjectionTest, AFullFileSystemStopsTheRunAtTheFirstFileThatDoesNotFit) {
  ASSERT_EQ(Reference().size(), kWrittenCount);
  ScratchMount disk(Out(), 256 * 1024);
  SKIP_WITHOUT(disk);

  // The record is saved before the first file and after the last, so the room a run
  // needs is more than its files'. Page by page, until the run completes: each run that
  // stops names the file it stopped at, and the files before it are whole.
  std::size_t total = 0;
  for (const auto& [name, bytes] : Reference()) total += Pages(bytes);
  bool completed = false;
  for (std::size_t room = 0; room <= 4 * total + 8 && !completed; ++room) {
    const std::string what = std::to_string(room) + " pages free";
    fs::remove_all(Out() / "Demo");
    FillUp(Out(), room * 4096);
    const Outcome o = Cli(kGenerate);
    completed = o.status == 0;
    std::size_t stopped = kWrittenCount;
    if (completed) {
      EXPECT_EQ(o.out, kDone) << what;
    } else {
      EXPECT_EQ(o.status, 1) << what << "\n" << o;
      for (std::size_t i = 0; i < kWrittenCount; ++i) {
        if (EndsWithFailure(o.err, kWritten[i].failure, ENOSPC)) stopped = i;
      }
      // With every file written, only the last save of the record can fail.
      if (stopped == kWrittenCount) {
        ASSERT_TRUE(EndsWithFailure(o.err, std::string(kRecordFailedMessage) + "\n", ENOSPC))
            << what;
      }
    }
    EXPECT_EQ(Files(Out()), WholeFilesBefore(stopped)) << what;
  }
  EXPECT_TRUE(completed);
}

TEST_F(FaultInjectionTest, AFullFileSystemKeepsTheFilesOfTheRunBefore) {
  ScratchMount disk(Out(), 256 * 1024);
  SKIP_WITHOUT(disk);
  ASSERT_EQ(Cli(kGenerate).status, 0);
  const auto before = Files(Out());  // with the GUIDs of that run masked
  std::map<std::string, std::string> exact;
  for (const WrittenFile& file : kWritten) exact[file.path] = test::ReadBytes(Out() / file.path);

  // A run that changes the files: the solution stays as it is, the project file is the
  // first to be written, and nothing is.
  FillUp(Out(), 0);
  std::vector<std::string> changed = kGenerate;
  changed.insert(changed.end(), {"--device-id", "on"});
  const Outcome o = Cli(changed);
  EXPECT_EQ(o.status, 1) << o;
  EXPECT_TRUE(EndsWithFailure(o.err, kWritten[1].failure, ENOSPC));
  EXPECT_EQ(Files(Out()), before);
  for (const WrittenFile& file : kWritten) {
    EXPECT_EQ(test::ReadBytes(Out() / file.path), exact[file.path]) << file.path;
  }
}

TEST_F(FaultInjectionTest, AnOutputFolderThatCannotBeWrittenStopsTheRunWithoutFiles) {
  struct Case {
    const char* what;
    Limits limits;
    int error;  // what the system says
  };
  const Case cases[] = {
      {"read-only file system", {}, EROFS},
      {"no write permission", {std::nullopt, true}, EACCES},
      {"file size limit of 64 bytes", {64, false}, EFBIG},
  };
  for (const Case& c : cases) {
    std::optional<ScratchMount> disk;
    if (std::string(c.what) == "read-only file system") {
      disk.emplace(Out(), 64 * 1024);
      if (!disk->Problem().empty()) {
        std::cout << "[ SKIPPED  ] " << c.what << ": " << disk->Problem() << std::endl;
        continue;
      }
      disk->MakeReadOnly();
    } else if (c.limits.permissionsBite) {
      WriteProtect(Out());
    }
    const Outcome o = Cli(kGenerate, c.limits);
    if (SkippedForPermissions(o, c.what)) continue;
    EXPECT_EQ(o.status, 1) << c.what << "\n" << o;
    EXPECT_TRUE(EndsWithFailure(o.err, kWritten[0].failure, c.error)) << c.what;
    EXPECT_EQ(o.out, "") << c.what;
    EXPECT_EQ(Files(Out()), WholeFilesBefore(0)) << c.what;
    disk.reset();
    fs::permissions(Out(), fs::perms::owner_all);
    fs::remove_all(Out() / "Demo");
  }
}

TEST_F(FaultInjectionTest, AFileWhereAFolderMustGoStopsTheRunAtTheFirstFileInIt) {
  struct Case {
    const char* file;    // under C:\out; "" is C:\out itself
    std::size_t failed;  // the first file of kWritten that cannot be written
    int error;           // why its folder cannot be made
  };
  const Case cases[] = {
      {"", 0, ENOTDIR},       {"Demo/VC", 0, EEXIST},  {"Demo/VC/Demo/Demo", 1, EEXIST},
      {"Demo/SH", 2, EEXIST}, {"Demo/src", 4, EEXIST},
  };
  for (const Case& c : cases) {
    const fs::path blocker = *c.file ? Out() / c.file : Out();
    fs::remove_all(Out());
    fs::create_directories(blocker.parent_path());
    std::ofstream(blocker) << "not a folder";
    const Outcome o = Cli(kGenerate);
    EXPECT_EQ(o.status, 1) << c.file << "\n" << o;
    EXPECT_TRUE(EndsWithFailure(o.err, kWritten[c.failed].failure, c.error)) << c.file;
    EXPECT_EQ(test::ReadBytes(blocker), "not a folder") << c.file;
    if (!fs::is_directory(Out())) continue;
    auto expected = WholeFilesBefore(c.failed);
    expected[c.file] = "not a folder";
    EXPECT_EQ(Files(Out()), expected) << c.file;
  }
}

// --- Files that cannot be replaced: the settings file and system.reg ------------------

// The two files that a command replaces in place, each in a folder that a fault can be
// put on: Tessel2.ini in the working directory (generate --save) and system.reg in the
// prefix (register-sdk).
struct Replaced {
  const char* what;
  std::vector<std::string> args;
  std::string failure;  // the start of the message on standard error
};

const Replaced kReplacedFiles[] = {
    {"Tessel2.ini",
     {"generate", "--output-dir", "C:\\SDK\\Users", "--project-name", "P", "--no-vc", "--no-hew",
      "--no-main", "--yes", "--save", "--device-id", "on"},
     kSaveFailed},
    {"system.reg", {"register-sdk", "--product", "Qx530", "--path", "C:\\Other"}, "tessel2-cli: "},
};

enum class Fault { FullDisk, ReadOnlyDisk, NoPermission, FileSizeLimit, FolderInItsPlace };

TEST_F(FaultInjectionTest, AFileThatCannotBeReplacedStaysAsItWas) {
  const std::pair<Fault, const char*> faults[] = {
      {Fault::FullDisk, "full file system"},
      {Fault::ReadOnlyDisk, "read-only file system"},
      {Fault::NoPermission, "no write permission"},
      {Fault::FileSizeLimit, "file size limit of 64 bytes"},
      {Fault::FolderInItsPlace, "a folder in its place"},
  };
  for (const Replaced& file : kReplacedFiles) {
    for (const auto& [fault, name] : faults) {
      const std::string what = std::string(file.what) + ", " + name;
      // A prefix of its own for each case; the file lives in `folder`, which holds the
      // prefix's other parts as well when it is the prefix.
      test::TestPrefix scratch;
      SetUpPrefix(scratch);
      // system.reg: the prefix is moved into `folder` (a file system of its own when the
      // fault is one), with its drives.
      const bool registry = std::string(file.what) == "system.reg";
      const fs::path folder = registry ? scratch.Root() / "moved" : scratch.HostC("work");
      const fs::path prefixRoot = registry ? folder : scratch.Root();
      const fs::path cwd = registry ? scratch.DriveC() : folder;
      const std::string old =
          registry ? test::ReadBytes(scratch.Root() / "system.reg") : "[PROJECT NAME]\r\nOld\r\n";

      std::optional<ScratchMount> disk;
      if (fault == Fault::FullDisk || fault == Fault::ReadOnlyDisk) {
        disk.emplace(folder, 64 * 1024);
        if (!disk->Problem().empty()) {
          std::cout << "[ SKIPPED  ] " << what << ": " << disk->Problem() << std::endl;
          continue;
        }
      }
      fs::create_directories(folder);
      if (registry) {
        fs::create_directories(folder / "drive_c");
        fs::create_directories(folder / "dosdevices");
        fs::create_directory_symlink("../drive_c", folder / "dosdevices" / "c:");
        fs::create_directory_symlink("/", folder / "dosdevices" / "z:");
      }
      const fs::path target = folder / file.what;
      if (fault == Fault::FolderInItsPlace) {
        fs::create_directories(target / "inside");
      } else {
        std::ofstream(target, std::ios::binary) << old;
      }
      Limits limits;
      if (fault == Fault::FullDisk) FillUp(folder, 0);
      if (fault == Fault::ReadOnlyDisk) disk->MakeReadOnly();
      if (fault == Fault::NoPermission) {
        WriteProtect(folder);
        limits.permissionsBite = true;
      }
      if (fault == Fault::FileSizeLimit) limits.fileSize = 64;

      const Outcome o = RunCli(file.args, prefixRoot, cwd, limits);
      if (SkippedForPermissions(o, what)) continue;
      EXPECT_EQ(o.status, 1) << what << "\n" << o;
      EXPECT_THAT(o.err, HasSubstr(file.failure)) << what;
      if (fault == Fault::FolderInItsPlace) {
        EXPECT_TRUE(fs::is_directory(target / "inside")) << what;
      } else {
        EXPECT_EQ(test::ReadBytes(target), old) << what;
      }
      for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_FALSE(IsTemporary(entry.path())) << what << ": " << entry.path();
      }
    }
  }
}

// --- A registry that cannot be read -----------------------------------------------------

TEST_F(FaultInjectionTest, AGarbageOrUnreadableRegistryEndsWithTheStartUpMessage) {
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // nullopt: a folder named system.reg
    int registerStatus;                // of register-sdk on it
    bool unreadable = false;
  };
  std::string noise;
  for (unsigned i = 0; i < 4096; ++i) noise += static_cast<char>((i * 2654435761u) >> 13);
  const Case cases[] = {
      {"random bytes", noise, 1},
      {"another format", "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software\\SOLKARN]\r\n", 1},
      {"a folder", std::nullopt, 1},
      {"unreadable", test::ReadBytes(prefix.Root() / "system.reg"), 1, true},
      // Wine's own files, broken off or empty, are repaired by registering the SDK.
      {"empty", "", 0},
      {"cut inside the SDK key",
       "WINE REGISTRY Version 2\n[Software\\\\SOLKARN\\\\TQ510SYS\\\\SDK] 1\n\"Product\"=\"Qx5", 0},
  };
  const fs::path reg = prefix.Root() / "system.reg";
  for (const Case& c : cases) {
    fs::remove_all(reg);
    if (c.bytes) {
      std::ofstream(reg, std::ios::binary) << *c.bytes;
    } else {
      fs::create_directories(reg / "inside");
    }
    Limits limits;
    if (c.unreadable) {
      fs::permissions(reg, fs::perms::none);
      limits.permissionsBite = true;
    }
    const Outcome shown = Cli({"show"}, limits);
    if (SkippedForPermissions(shown, c.what)) continue;
    for (const Outcome& o : {shown, Cli({"generate"}, limits)}) {
      EXPECT_EQ(o.status, 3) << c.what << "\n" << o;
      EXPECT_EQ(o.err, kNoSdk) << c.what;
      EXPECT_EQ(o.out, "") << c.what;
    }
    // register-sdk refuses to replace what it cannot read as Wine's registry.
    const Outcome o = Cli({"register-sdk", "--product", "Qx530", "--path", "C:\\SDK"}, limits);
    EXPECT_EQ(o.status, c.registerStatus) << c.what << "\n" << o;
    if (c.registerStatus == 0) {
      EXPECT_EQ(Cli({"show"}).status, 0) << c.what;
      continue;
    }
    EXPECT_THAT(o.err, HasSubstr("system.reg")) << c.what;
    if (c.bytes) {
      fs::permissions(reg, fs::perms::owner_read | fs::perms::owner_write);
      EXPECT_EQ(test::ReadBytes(reg), *c.bytes) << c.what;
    } else {
      EXPECT_TRUE(fs::is_directory(reg / "inside")) << c.what;
    }
  }
}

// --- Parallel runs into one project ---------------------------------------------------

// The braced GUID that follows `marker` in `text`; empty when there is none.
std::string GuidAfter(const std::string& text, const std::string& marker) {
  const auto at = text.find(marker);
  return at == std::string::npos ? std::string() : text.substr(at + marker.size(), 38);
}

// The RUN_<k> define that a run's settings put into a file; empty when there is none.
std::string RunMark(const std::string& text) {
  const auto at = text.find("RUN_");
  return at == std::string::npos ? std::string() : text.substr(at, 5);
}

TEST_F(FaultInjectionTest, ParallelRunsIntoOneProjectLeaveTheFilesOfOneRun) {
  constexpr int kRuns = 4;
  constexpr int kRounds = 12;
  // Each run has settings of its own, so that its files can be told apart: a define of
  // its own in both tool chains, and a project GUID of its own.
  std::vector<std::vector<std::string>> args;
  for (int k = 0; k < kRuns; ++k) {
    const std::string ini = "run" + std::to_string(k) + ".ini";
    std::ofstream(prefix.HostC("work") / ini, std::ios::binary)
        << "[VC DEFINE]\r\nRUN_" << k << "\r\n[SH DEFINE]\r\nRUN_" << k << "\r\n";
    args.push_back(kGenerate);
    args.back().insert(args.back().end(), {"--settings", "C:\\work\\" + ini});
  }
  const fs::path project = Out() / "Demo";
  for (int round = 0; round < kRounds; ++round) {
    const std::string what = "round " + std::to_string(round);
    std::vector<Started> started;
    for (const auto& a : args) started.push_back(StartCli(a, prefix.Root(), prefix.HostC("work")));
    for (const Started& s : started) {
      const Outcome o = FinishCli(s);
      EXPECT_EQ(o.status, 0) << what << "\n" << o;
    }
    const std::string sln = test::ReadBytes(project / "VC/Demo/Demo.sln");
    const std::string vcproj = test::ReadBytes(project / "VC/Demo/Demo/Demo.vcproj");
    const std::string hwp = test::ReadBytes(project / "SH/Demo/Demo/Demo.hwp");
    const std::string guid = GuidAfter(vcproj, "ProjectGUID=\"");
    EXPECT_EQ(guid.size(), 38u) << what;
    EXPECT_EQ(GuidAfter(sln, "Demo.vcproj\", \""), guid) << what;
    EXPECT_NE(RunMark(vcproj), "") << what;
    EXPECT_EQ(RunMark(hwp), RunMark(vcproj)) << what;
    for (const auto& [name, bytes] : Files(Out())) {
      EXPECT_NE(bytes, "(temporary file)") << what << ": " << name;
    }
  }
}

// --- A lock another process holds -----------------------------------------------------

// Holds the flock of `folder`, as another run or registration would, until destroyed.
class HeldLock {
 public:
  // Close-on-exec: a started tessel2-cli must not inherit the lock with the descriptor.
  explicit HeldLock(const fs::path& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0) << folder;
  }
  ~HeldLock() { Release(); }
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Reads standard error of a started tessel2-cli up to and including its first line.
std::string FirstLine(const Started& started) {
  std::string line;
  char c;
  while (::read(started.err, &c, 1) == 1) {
    line += c;
    if (c == '\n') break;
  }
  return line;
}

// A registration that finds another at work in the prefix says so at once and waits for
// it; --wait bounds the wait (0: none), and giving up leaves system.reg as it was.
TEST_F(FaultInjectionTest, ARegistrationSaysThatItWaitsForAnotherAndMayGiveUp) {
  const fs::path reg = prefix.Root() / "system.reg";
  const std::string before = test::ReadBytes(reg);
  const std::string waiting = "別の登録が Wine プレフィックス " + prefix.Root().string() +
                              " のレジストリに書き込んでいます。終わるのを待っています…\n";
  const std::string gaveUp = "tessel2-cli: 別の登録が Wine プレフィックス " +
                             prefix.Root().string() +
                             " のレジストリに書き込み中のため、書き込みませんでした！\n";
  const std::vector<std::string> hew = {"register-hew", "--location", "C:\\Hew"};
  HeldLock other(prefix.Root());
  {
    std::vector<std::string> args = hew;
    args.insert(args.end(), {"--wait", "0"});
    const Outcome o = Cli(args);
    EXPECT_EQ(o.status, 1) << o;
    EXPECT_EQ(o.err, gaveUp);
    std::vector<std::string> waitOne = hew;
    waitOne.insert(waitOne.end(), {"--wait", "1"});
    const Outcome waited = Cli(waitOne);
    EXPECT_EQ(waited.status, 1) << waited;
    EXPECT_EQ(waited.err, waiting +
                              "tessel2-cli: 1 秒待っても終わりませんでした（--wait SECONDS "
                              "で待つ秒数を変えられます）！\n" +
                              gaveUp);
    EXPECT_TRUE(test::SameBytes(test::ReadBytes(reg), before));
  }
  // Told at once; the registration goes on as soon as the other one ends.
  const Started started = StartCli(hew, prefix.Root(), prefix.HostC("work"));
  EXPECT_EQ(FirstLine(started), waiting);
  other.Release();
  const Outcome o = FinishCli(started);
  EXPECT_EQ(o.status, 0) << o;
  EXPECT_THAT(test::ReadBytes(reg), HasSubstr("\"Location\"=\"C:\\\\Hew\""));
}

// Reads standard error of a started tessel2-cli up to and including the line `line`;
// false when it ended first.
bool ReadUpTo(const Started& started, const std::string& line) {
  std::string text;
  char c;
  while (::read(started.err, &c, 1) == 1) {
    text += c;
    if (text.ends_with("\n" + line) || text == line) return true;
  }
  return false;
}

// A run that finds another one writing the project says so at once and waits for it;
// --wait 0 stops at once, writing nothing; a dry run never waits.
TEST_F(FaultInjectionTest, ARunSaysThatItWaitsForAnotherAndMayGiveUp) {
  ASSERT_EQ(Cli(kGenerate).status, 0);
  const auto before = Files(Out());
  const std::string waiting =
      "別の実行がこのプロジェクトに書き込んでいます。終わるのを待っています…\n";
  HeldLock other(Out() / "Demo");
  std::vector<std::string> args = kGenerate;
  args.insert(args.end(), {"--wait", "0"});
  Outcome o = Cli(args);
  EXPECT_EQ(o.status, 1) << o;
  EXPECT_THAT(
      o.err, ::testing::EndsWith("別の実行がこのプロジェクトに書き込み中のため、中止しました！\n"));
  EXPECT_THAT(o.err, Not(HasSubstr(waiting)));
  EXPECT_EQ(Files(Out()), before);

  args = kGenerate;
  args.push_back("--dry-run");
  o = Cli(args);
  EXPECT_EQ(o.status, 0) << o;
  EXPECT_THAT(o.err, Not(HasSubstr(waiting)));

  const Started started = StartCli(kGenerate, prefix.Root(), prefix.HostC("work"));
  EXPECT_TRUE(ReadUpTo(started, waiting));
  other.Release();
  o = FinishCli(started);
  EXPECT_EQ(o.status, 0) << o;
}

// --- Settings values and names that would give broken or unusable files --------------

// A control character in the settings file refuses the whole file, naming the item: the
// program starts on the defaults and says so, and a save does not replace the file. A NUL
// byte no longer cuts a value short ("A\0B" was the project "A").
TEST_F(FaultInjectionTest, AControlCharacterInTheSettingsFileRefusesItNamingTheItem) {
  using namespace std::string_literals;
  const fs::path ini = prefix.HostC("work\\Tessel2.ini");
  const std::string ignored =
      "設定ファイル \"" + ini.string() + "\" を読み込めませんでした。既定の設定を使用します。\n";
  fs::remove(ini);
  const std::string defaults = Cli({"show"}).out;
  struct Case {
    std::string item;  // header and value lines
    std::string reason;
  };
  const Case cases[] = {
      {"[VC DEFINE]\r\nA\x01"
       "B",
       "項目 [VC DEFINE] の値に制御文字 U+0001 があります！\n"},
      {"[SH SECTION]\r\nP\x1B(0)", "項目 [SH SECTION] の値に制御文字 U+001B があります！\n"},
      {"[vc include]\r\nC:\\a\tb", "項目 [VC INCLUDE] の値に制御文字 U+0009 があります！\n"},
      {"[PROJECT NAME]\r\nA\0B"s, "項目 [PROJECT NAME] の値に制御文字 U+0000 があります！\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const std::string file = c.item + "\r\n[OUTPUT DIR]\r\nC:\\out\r\n";
    std::ofstream(ini, std::ios::binary) << file;
    const Outcome shown = Cli({"show"});
    EXPECT_EQ(shown.status, 0) << shown;
    EXPECT_EQ(shown.err, ignored + c.reason);
    EXPECT_EQ(shown.out, defaults);
  }
  // The last one, through a run that saves: the project is made, the file stays.
  const std::string kept = test::ReadBytes(ini);
  const Outcome o = Cli({"generate", "--output-dir", "C:\\out", "--no-vc", "--no-hew", "--no-main",
                         "--yes", "--save"});
  EXPECT_EQ(o.status, 1) << o;
  EXPECT_THAT(o.err, ::testing::StartsWith(ignored));
  EXPECT_THAT(o.err, ::testing::EndsWith("設定ファイルの保存に失敗しました。\n\"" +
                                         fs::canonical(ini).string() +
                                         "\" は今回の起動で読み込んだ設定ファイルではないため、"
                                         "置き換えません！\n"));
  EXPECT_TRUE(fs::exists(Out() / "Project"));
  EXPECT_EQ(test::ReadBytes(ini), kept);
}

TEST_F(FaultInjectionTest, NamesWindowsRefusesAndPathsTooLongStopTheRunBeforeAnything) {
  const std::string a200(200, 'a');
  struct Case {
    std::string outputDir;
    std::string projectName;
    std::string message;
  };
  const Case cases[] = {
      {"C:\\out", "CON", "プロジェクト名に使用できない文字が含まれています！\n"},
      {"C:\\out", "nul.txt", "プロジェクト名に使用できない文字が含まれています！\n"},
      {"C:\\out", "Com1", "プロジェクト名に使用できない文字が含まれています！\n"},
      {"C:\\out\\CON\\x", "Demo",
       "ディレクトリの作成に失敗しました！\nディレクトリ C:\\out\\CON を作成できません：\"CON\" は "
       "Windows ではデバイスの名前です\n"},
      {"C:\\out.\\x", "Demo",
       "ディレクトリの作成に失敗しました！\nディレクトリ C:\\out. を作成できません：\"out.\" "
       "はピリオドか空白で終わっています。"},
      {"C:\\out\\x \\y", "Demo",
       "ディレクトリの作成に失敗しました！\nディレクトリ C:\\out\\x  を作成できません：\"x \" "
       "はピリオドか空白で終わっています。"},
      // 200 + 40 characters of folder and name give paths of 280 and more.
      {"C:\\out\\" + a200, std::string(40, 'n'), "作成するファイルのパスが259バイトを超えます！\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = kGenerate;
    args[2] = c.outputDir;
    args[4] = c.projectName;
    const Outcome o = Cli(args);
    EXPECT_EQ(o.status, 1) << c.outputDir << " " << c.projectName << "\n" << o;
    // After the question whether to create the folder, for a folder.
    EXPECT_THAT(o.err, HasSubstr(c.message));
    EXPECT_TRUE(fs::is_empty(Out())) << c.outputDir;
    EXPECT_FALSE(fs::exists(prefix.HostC("out."))) << c.outputDir;
  }
}

// --- Replacing files that have a mode, an owner or a link -----------------------------

struct stat StatOf(const fs::path& file) {
  struct stat info {};
  EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
  return info;
}

TEST_F(FaultInjectionTest, AReplacedFileKeepsItsModeAndAReadOnlyFileStopsTheRun) {
  ASSERT_EQ(Cli(kGenerate).status, 0);
  const fs::path sln = Out() / kWritten[0].path, vcproj = Out() / kWritten[1].path;
  const fs::path hws = Out() / kWritten[2].path, hwp = Out() / kWritten[3].path;
  const fs::path main = Out() / kWritten[4].path;
  // The .vcproj lives elsewhere behind a link, as editors and Wine keep it.
  const fs::path kept = prefix.HostC("work\\kept.vcproj");
  fs::rename(vcproj, kept);
  fs::create_symlink(kept, vcproj);
  ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
  ASSERT_EQ(::chmod(hws.c_str(), 0600), 0);
  ASSERT_EQ(::chmod(hwp.c_str(), 0444), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(hws.c_str(), 4321, 8765), 0);
  }
  const std::string oldHwp = test::ReadBytes(hwp), oldMain = test::ReadBytes(main);
  const ino_t oldHws = StatOf(hws).st_ino;

  // A regeneration that changes every file but the .sln (a regeneration leaves a file
  // whose text stays the same alone): another HEW location and other libraries.
  ASSERT_EQ(Cli({"register-hew", "--location", "C:\\Hew2"}).status, 0);
  std::vector<std::string> changed = kGenerate;
  changed.insert(changed.end(), {"--device-id", "on", "--net-lib", "on"});
  const Outcome o = Cli(changed);
  EXPECT_EQ(o.status, 1) << o;
  // The read-only .hwp, with the reason on the next line.
  EXPECT_THAT(o.err, HasSubstr(std::string(kWritten[3].failure) + "ファイル C:\\out\\Demo\\SH"));
  EXPECT_THAT(
      o.err,
      EndsWith(
          " に書き込めません：ファイルは読み取り専用です（所有者に書き込みの許可がありません）\n"));
  // Everything before it was replaced and kept its mode, owner and link.
  EXPECT_EQ(GuidAfter(test::ReadBytes(sln), "Demo.vcproj\", \""),
            GuidAfter(test::ReadBytes(kept), "ProjectGUID=\""));
  EXPECT_TRUE(fs::is_symlink(vcproj));
  EXPECT_EQ(StatOf(kept).st_mode & 07777, 0640u);
  EXPECT_NE(StatOf(hws).st_ino, oldHws);
  EXPECT_EQ(StatOf(hws).st_mode & 07777, 0600u);
  if (root) {
    EXPECT_EQ(StatOf(hws).st_uid, 4321u);
    EXPECT_EQ(StatOf(hws).st_gid, 8765u);
  }
  // The read-only file and the one after it are as they were.
  EXPECT_EQ(test::ReadBytes(hwp), oldHwp);
  EXPECT_EQ(StatOf(hwp).st_mode & 07777, 0444u);
  EXPECT_EQ(test::ReadBytes(main), oldMain);
  for (const auto& [name, bytes] : Files(Out())) EXPECT_NE(bytes, "(temporary file)") << name;
}

// --- A settings file that is no file --------------------------------------------------

TEST_F(FaultInjectionTest, ASettingsFileThatIsNoFileOrTooLargeIsIgnoredAndSaid) {
  const fs::path ini = prefix.HostC("work\\Tessel2.ini");
  // The settings file is the working directory's, named by its host path.
  const std::string kIgnored =
      "設定ファイル \"" + ini.string() + "\" を読み込めませんでした。既定の設定を使用します。\n";
  const std::string defaults = Cli({"show"}).out;
  ASSERT_NE(defaults, "");
  // A settings file of megabytes is no settings file: one just past the limit.
  const std::string large = "[PROJECT NAME]\r\nLarge\r\n" + std::string(1024 * 1024, '\n');
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"a fifo", [&] { ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0); }},
      // The link is only read through, never written.
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", ini); }},
      {"a folder", [&] { fs::create_directories(ini / "inside"); }},
      {"a file of more than 1 MiB", [&] { std::ofstream(ini, std::ios::binary) << large; }},
  };
  for (const Case& c : cases) {
    fs::remove_all(ini);
    c.make();
    const Outcome shown = Cli({"show"});
    EXPECT_EQ(shown.status, 0) << c.what << "\n" << shown;
    EXPECT_EQ(shown.err, kIgnored) << c.what;
    EXPECT_EQ(shown.out, defaults) << c.what;
    const Outcome generated = Cli(kGenerate);
    EXPECT_EQ(generated.status, 0) << c.what << "\n" << generated;
    EXPECT_THAT(generated.err, ::testing::StartsWith(kIgnored)) << c.what;
    // A save does not put the defaults in its place: it was not read.
    const auto before = fs::symlink_status(ini).type();
    const std::string bytes =
        fs::is_regular_file(fs::symlink_status(ini)) ? test::ReadBytes(ini) : "";
    const Outcome saved = Cli({"generate", "--output-dir", "C:\\out", "--no-vc", "--no-hew",
                               "--no-main", "--yes", "--save"});
    EXPECT_EQ(saved.status, 1) << c.what << "\n" << saved;
    EXPECT_THAT(saved.err,
                HasSubstr("は今回の起動で読み込んだ設定ファイルではないため、置き換えません！"))
        << c.what;
    EXPECT_EQ(fs::symlink_status(ini).type(), before) << c.what;
    if (!bytes.empty()) {
      EXPECT_EQ(test::ReadBytes(ini), bytes) << c.what;
    }
  }
  // A missing file is nothing to say.
  fs::remove_all(ini);
  EXPECT_EQ(Cli({"show"}).err, "");

  // A settings file named on the command line that is no file is an error.
  const fs::path fifo = prefix.HostC("work\\fifo"), zero = prefix.HostC("work\\zero");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", zero);
  std::string zeroOnZ = "Z:" + zero.string();
  std::replace(zeroOnZ.begin(), zeroOnZ.end(), '/', '\\');
  for (const std::string& given : {fifo.string(), zeroOnZ, std::string("C:\\work\\fifo")}) {
    const Outcome o = Cli({"show", "--settings", given});
    EXPECT_EQ(o.status, 1) << given << "\n" << o;
    EXPECT_THAT(o.err, HasSubstr("を読み込めません！")) << given;
  }
}

// --- Stopping a run in the middle of a write ------------------------------------------

// Reads a zero-terminated string at `address` in the memory of the stopped tracee `pid`.
std::string TraceeString(pid_t pid, std::uint64_t address) {
  std::string text;
  for (std::size_t offset = 0; offset < 4096; offset += sizeof(long)) {
    errno = 0;
    const long word = ::ptrace(PTRACE_PEEKDATA, pid, address + offset, nullptr);
    if (errno != 0) break;
    const char* bytes = reinterpret_cast<const char*>(&word);
    for (std::size_t i = 0; i < sizeof word; ++i) {
      if (bytes[i] == '\0') return text;
      text += bytes[i];
    }
  }
  return text;
}

// Runs tessel2-cli as RunCli does, under ptrace, until the open that creates its first
// temporary file has returned; then, with the program standing still and the file there,
// `atTemporary` gets its PID and the file's path, and the program goes on untraced.
// nullopt when this process may not trace its children.
std::optional<Outcome> RunCliStoppedAtTemporary(
    const std::vector<std::string>& args, const fs::path& prefix, const fs::path& cwd,
    const std::function<void(pid_t, const fs::path&)>& atTemporary) {
  const Started started = StartCli(args, prefix, cwd, {}, true);
  const pid_t pid = started.pid;
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFSTOPPED(status)) {
    const Outcome o = FinishCli(started, true, status);
    if (o.status == kCannotTrace) return std::nullopt;
    return o;
  }
  ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  int deliver = 0;
  std::string creating;  // the temporary file of the open under way
  for (;;) {
    if (::ptrace(PTRACE_SYSCALL, pid, nullptr, deliver) != 0) break;
    deliver = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) || WIFSIGNALED(status)) return FinishCli(started, true, status);
    const int signal = WSTOPSIG(status);
    if (signal != (SIGTRAP | 0x80)) {
      if (signal != SIGTRAP) deliver = signal;  // the program's own signals go on to it
      continue;
    }
    __ptrace_syscall_info info{};
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) <= 0) {
      ::kill(pid, SIGKILL);  // a kernel before 5.3: the test cannot see the system calls
      FinishCli(started);
      return std::nullopt;
    }
    if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
      creating.clear();
      if (info.entry.nr == SYS_openat && (info.entry.args[2] & O_CREAT) != 0) {
        const std::string path = TraceeString(pid, info.entry.args[1]);
        if (IsTemporary(path)) creating = path;
      }
    } else if (info.op == PTRACE_SYSCALL_INFO_EXIT && !creating.empty() && !info.exit.is_error) {
      atTemporary(pid, creating);
      ::ptrace(PTRACE_DETACH, pid, nullptr, nullptr);
      break;
    }
  }
  return FinishCli(started);
}

TEST_F(FaultInjectionTest, AStopBySignalInTheMiddleOfAWriteLeavesNoTemporaryFile) {
  // The project of a run before: the stopped runs would replace its files.
  ASSERT_EQ(Cli(kGenerate).status, 0);
  auto exactFiles = [&] {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(Out())) {
      if (entry.is_regular_file()) files[entry.path()] = test::ReadBytes(entry.path());
    }
    return files;
  };
  const auto before = exactFiles();
  // The stopped runs change the project (a regeneration writes only what changes).
  std::vector<std::string> changed = kGenerate;
  changed.insert(changed.end(), {"--device-id", "on"});
  // The files that are not as they were before, each with what became of it.
  auto changes = [&] {
    std::vector<std::string> changed;
    const auto now = exactFiles();
    for (const auto& [path, bytes] : now) {
      if (!before.count(path)) changed.push_back("left behind: " + path);
    }
    for (const auto& [path, bytes] : before) {
      if (!now.count(path)) changed.push_back("lost: " + path);
      if (now.count(path) && now.at(path) != bytes) changed.push_back("changed: " + path);
    }
    return changed;
  };
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    const std::string what = strsignal(signal);
    fs::path temporary;
    const auto o = RunCliStoppedAtTemporary(changed, prefix.Root(), prefix.HostC("work"),
                                            [&](pid_t pid, const fs::path& file) {
                                              temporary = file;
                                              EXPECT_TRUE(fs::exists(file)) << what;
                                              ::kill(pid, signal);
                                            });
    if (!o) GTEST_SKIP() << "this process may not trace its children";
    ASSERT_FALSE(temporary.empty()) << what << ": no temporary file was made\n" << *o;
    EXPECT_EQ(o->signal, signal) << what << "\n" << *o;
    if (signal == SIGKILL) {
      // Nothing can remove it then; the next run that writes into its folder does.
      EXPECT_TRUE(fs::exists(temporary)) << what;
      EXPECT_EQ(Cli(changed).status, 0) << what;
      EXPECT_FALSE(fs::exists(temporary)) << what;
      for (const auto& [name, bytes] : Files(Out())) EXPECT_NE(bytes, "(temporary file)") << name;
      continue;
    }
    EXPECT_FALSE(fs::exists(temporary)) << what;
    EXPECT_EQ(changes(), std::vector<std::string>{}) << what;
  }
}

}  // namespace
}  // namespace tessel
