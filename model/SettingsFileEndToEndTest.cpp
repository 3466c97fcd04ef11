// The settings file on a real disk, in a temporary Wine-style prefix, with the start-up
// folder a folder of drive C.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "model/SdkEnvironment.h"
#include "model/SettingsFile.h"
#include "platform/HostFileSystem.h"
#include "platform/WineRegistry.h"
#include "tests/support/Golden.h"
#include "tests/support/TestPrefix.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

// Files written by this process may not grow past `bytes` while it lives; a write beyond
// fails with EFBIG, even for root, which a read-only folder would not stop.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int);
};

class SettingsFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix.RegisterSdk("Qx530", "C:\\SDK");
    fs::create_directories(startFolder);
    previous = fs::current_path();
    fs::current_path(startFolder);
  }
  void TearDown() override { fs::current_path(previous); }

  ProjectSettings StartUp() {
    ProjectSettings s;
    s.projectVc = s.projectHew = 1;
    EXPECT_TRUE(ReadSdkEnvironment(s, WineRegistry::FromFile(prefix.Root() / "system.reg")));
    LoadSettings(s, files);
    return s;
  }

  test::TestPrefix prefix;
  fs::path startFolder = prefix.HostC("作業");
  fs::path iniFile = startFolder / "Tessel2.ini";
  fs::path previous;
  HostFileSystem files{prefix.Drives()};
};

TEST_F(SettingsFileOnDisk, KeepsTheSettingsFromOneStartToTheNext) {
  ProjectSettings first = StartUp();
  EXPECT_EQ(first.appDir, fs::current_path().string());
  ASSERT_TRUE(SaveSettings(first, files));
  EXPECT_TRUE(test::MatchesGolden(test::ReadBytes(iniFile), "settings/defaults-qx530.ini"));

  first.projectName = "表示テスト";
  ASSERT_TRUE(SaveSettings(first, files));
  EXPECT_EQ(StartUp().projectName, "表示テスト");
  EXPECT_EQ(fs::directory_iterator(startFolder)->path().filename(), "Tessel2.ini");
}

TEST_F(SettingsFileOnDisk, LivesInTheWorkingDirectoryThatNoDriveCovers) {
  // Sandboxed prefixes have no Z: drive; the working directory is then on no drive.
  fs::remove(prefix.Root() / "dosdevices" / "z:");
  const fs::path outside = prefix.Root() / "outside";
  fs::create_directories(outside);
  fs::current_path(outside);
  ASSERT_EQ(files.CurrentDirectory(), "");

  ProjectSettings s = StartUp();
  s.projectName = "Sandboxed";
  ASSERT_TRUE(SaveSettings(s, files));
  EXPECT_TRUE(fs::exists(outside / "Tessel2.ini"));
  EXPECT_EQ(StartUp().projectName, "Sandboxed");
}

TEST_F(SettingsFileOnDisk, AFailedSaveKeepsTheOldFileByteForByte) {
  ProjectSettings s = StartUp();
  ASSERT_TRUE(SaveSettings(s, files));
  const std::string old = test::ReadBytes(iniFile);

  s.projectName = "Changed";
  FileStatus status;
  {
    FileSizeLimit limit(100);
    status = SaveSettings(s, files);
  }
  EXPECT_FALSE(status);
  EXPECT_EQ(status.error, EFBIG);
  EXPECT_EQ(status.hostPath, iniFile.string());
  EXPECT_TRUE(test::SameBytes(test::ReadBytes(iniFile), old));
  // Nothing half-written is left beside it.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(startFolder)) ++entries;
  EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace tessel
