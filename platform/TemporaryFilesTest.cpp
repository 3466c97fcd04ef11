#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstring>
#include <fstream>

#include "platform/HostFileSystem.h"
#include "platform/TemporaryFiles.h"
#include "tests/support/TestPrefix.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

using test::Entries;

// The PID of a process that has ended and been reaped: no process has it now (until the
// system hands it out again, which takes a full round of PIDs).
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(TemporaryFilesTest, ReadsTheOwnerFromTheNamesItMakes) {
  EXPECT_EQ(TemporaryFileOwner(TemporaryFileName("P.hwp", 4242, 7)), 4242);
  EXPECT_EQ(TemporaryFileName("P.hwp", 4242, 7), ".P.hwp.tessel-4242-7.tmp");
  // A target whose own name holds the marker.
  EXPECT_EQ(TemporaryFileOwner(TemporaryFileName("a.tessel-9-9.tmp", 31, 0)), 31);
  for (const char* name :
       {"P.hwp", ".P.hwp.tessel-.tmp", ".P.hwp.tessel-12.tmp", ".P.hwp.tessel-12-.tmp",
        ".P.hwp.tessel--3.tmp", ".P.hwp.tessel-x-1.tmp", ".P.hwp.tessel-0-1.tmp",
        ".P.hwp.tessel-12-1.tmp~", ".P.hwp.tessel-1234567890-1.tmp", "P.hwp.tessel-12-1.tmp",
        ".tessel-1-1.tmp"}) {
    EXPECT_EQ(TemporaryFileOwner(name), std::nullopt) << name;
  }
}

TEST(TemporaryFilesTest, TheNextWriteRemovesOnlyTheFilesOfEndedProcesses) {
  test::TestPrefix prefix;
  const fs::path out = prefix.HostC("Out");
  fs::create_directories(out);
  const pid_t ended = EndedProcess();
  const std::string stale = TemporaryFileName("P.hwp", ended, 3);
  const std::string staleOther = TemporaryFileName("P.sln", ended, 4);
  const std::string running = TemporaryFileName("P.hwp", 1, 0);         // init runs
  const std::string own = TemporaryFileName("P.hwp", ::getpid(), 999);  // this process
  const std::string staleFolder = TemporaryFileName("sub", ended, 5);
  for (const std::string& name : {stale, staleOther, running, own, std::string("P.hwp")}) {
    std::ofstream(out / name) << "x";
  }
  fs::create_directory(out / staleFolder);

  HostFileSystem files{prefix.Drives()};
  ASSERT_TRUE(files.WriteFile("C:\\Out\\P.vcproj", "new"));
  std::vector<std::string> expected{running, own, staleFolder, "P.hwp", "P.vcproj"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(out), expected);
}

// Runs `body` in a child process and returns how it ended: the signal that ended it, or
// 1000 + its exit status.
template <typename Body>
int InChild(Body body) {
  const pid_t child = ::fork();
  if (child == 0) {
    body();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : 1000 + WEXITSTATUS(status);
}

TEST(TemporaryFilesTest, AStopBySignalRemovesTheRegisteredFilesAndEndsByTheSignal) {
  test::TestPrefix prefix;
  const fs::path dir = prefix.Root();
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    const fs::path registered = dir / TemporaryFileName("a", 1, signal);
    const fs::path released = dir / TemporaryFileName("b", 1, signal);
    const int ended = InChild([&] {
      InstallTemporaryFileCleanup();
      TemporaryFileRegistration first, second;
      first.Register(registered);
      second.Register(released);
      std::ofstream(registered) << "x";
      std::ofstream(released) << "x";
      second.Release();  // as after its rename
      ::raise(signal);
      ::_exit(99);  // not reached
    });
    EXPECT_EQ(ended, signal);
    EXPECT_FALSE(fs::exists(registered));
    EXPECT_TRUE(fs::exists(released));
  }
  // A signal that was ignored before stays ignored, and the file stays with the program.
  const fs::path kept = dir / TemporaryFileName("c", 1, 0);
  const int ended = InChild([&] {
    std::signal(SIGHUP, SIG_IGN);
    InstallTemporaryFileCleanup();
    TemporaryFileRegistration registration;
    registration.Register(kept);
    std::ofstream(kept) << "x";
    ::raise(SIGHUP);
  });
  EXPECT_EQ(ended, 1000);
  EXPECT_TRUE(fs::exists(kept));
}

TEST(TemporaryFilesTest, TheTableHasRoomForOneFileAThreadAndFreesItsSlots) {
  std::vector<TemporaryFileRegistration> all(kTemporaryFileSlots);
  for (auto& registration : all) EXPECT_TRUE(registration.Register("/tmp/x"));
  TemporaryFileRegistration extra;
  EXPECT_FALSE(extra.Register("/tmp/x"));
  all.back().Release();
  EXPECT_TRUE(extra.Register("/tmp/x"));
  EXPECT_FALSE(extra.Register(std::string(PATH_MAX, 'x')));  // its slot is freed first
  EXPECT_TRUE(all.back().Register("/tmp/x"));
}

}  // namespace
}  // namespace tessel
