// Generation runs with the Visual Studio kind: where the solution and project land, and
// whether the references inside them lead to the project file and to main.c.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "generation/GenerationRun.h"
#include "platform/Codepage.h"
#include "platform/HostFileSystem.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/OutputTree.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/SystemWords.h"
#include "tests/support/TestPrefix.h"
#include "vsgen/VsTestSupport.h"

namespace tessel {
namespace {

using test::MemoryFileSystem;
using test::ScriptedPrompt;

constexpr const char* kSlnFailure = "slnファイル(VC2005)の作成に失敗しました！";
constexpr const char* kVcprojFailure = "vcprojファイル(VC2005)の作成に失敗しました！";

const Uuid kUuid{0x1A2B3C4D, 0x5E6F, 0x4A0B, {0x8C, 0x9D, 0xAE, 0xBF, 0xC0, 0xD1, 0xE2, 0xF3}};
constexpr const char* kUuidText = "{1A2B3C4D-5E6F-4A0B-8C9D-AEBFC0D1E2F3}";

// `relative` (with "." and ".." levels) taken from the folder `dir`.
std::string Resolve(const std::string& dir, const std::string& relative) {
  std::vector<std::string> parts;
  const auto push = [&parts](const std::string& path) {
    std::size_t start = 0;
    while (start <= path.size()) {
      const std::size_t end = std::min(path.find('\\', start), path.size());
      const std::string part = path.substr(start, end - start);
      if (part == "..")
        parts.pop_back();
      else if (part != "." && !part.empty())
        parts.push_back(part);
      start = end + 1;
    }
  };
  push(dir);
  push(relative);
  std::string path;
  for (const std::string& part : parts) path += (path.empty() ? "" : "\\") + part;
  return path;
}

std::string Capture(const std::string& text, const std::string& pattern, int group) {
  std::smatch match;
  if (!std::regex_search(text, match, std::regex(pattern))) return "<absent>";
  return match[group];
}

// The folder where the output tree goes; each test makes it first.
constexpr const char* kOutputDir = R"(C:\out)";

GenerationInputs Inputs(int projectVc, int projectHew, int createSln) {
  GenerationInputs in;
  in.projectVc = projectVc;
  in.projectHew = projectHew;
  in.createSln = createSln;
  in.outputDirText = kOutputDir;
  in.projectNameText = "Sample";
  in.workingOptions.srcEnable = 1;
  return in;
}

// The rows of the output tree with the Visual Studio kind, root being C:\out\Sample.
std::vector<test::OutputTreeRow> VisualStudioRows() {
  std::vector<test::OutputTreeRow> rows;
  for (const test::OutputTreeRow& row : test::OutputTree(kOutputDir, "Sample")) {
    if (row.projectVc == 1) rows.push_back(row);
  }
  return rows;
}

// Runs one row on `files` (where C:\out exists) and checks the Visual Studio files.
void RunAndCheckRow(const test::OutputTreeRow& row, FileSystem& files) {
  test::MemoryRegistry registry;  // empty
  test::FixedUuidSource uuids(kUuid);
  ScriptedPrompt prompt;
  ProjectSettings settings;
  RunGeneration(settings, Inputs(1, row.projectHew, row.createSln), {registry, files, uuids},
                prompt);

  // The HEW and main.c writers come after these two; whatever they report, the run got
  // past the Visual Studio part with a single message.
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_NE(prompt.shown[0].text, kSlnFailure);
  EXPECT_NE(prompt.shown[0].text, kVcprojFailure);

  const std::string solution = row.vcSolutionDir + R"(\Sample.sln)";
  const std::string project = row.vcProjectDir + R"(\Sample.vcproj)";
  const std::string sln = files.ReadFile(solution).value_or("");
  const std::string vcprojBytes = files.ReadFile(project).value_or("");
  const std::string vcproj = Cp932ToUtf8(vcprojBytes);
  ASSERT_FALSE(sln.empty()) << solution;
  ASSERT_FALSE(vcproj.empty()) << project;

  const std::string reference =
      Capture(sln, R"re(Project\("\{[^}]*\}"\) = "Sample", "([^"]*)", "([^"]*)")re", 1);
  EXPECT_EQ(Resolve(row.vcSolutionDir, reference), project);
  const std::string mainSource = Capture(vcproj, R"re(RelativePath="([^"]*)")re", 1);
  EXPECT_EQ(Resolve(row.vcProjectDir, mainSource), row.srcDir + R"(\main.c)");
  EXPECT_EQ(files.Kind(row.srcDir), PathKind::Directory);

  EXPECT_EQ(Capture(sln, R"re(Project\(.*, "(\{[^"]*\})")re", 1), kUuidText);
  EXPECT_EQ(Capture(vcproj, R"re(ProjectGUID="([^"]*)")re", 1), kUuidText);
  EXPECT_TRUE(test::ParsesWithXmllint(vcprojBytes));
}

// On a prefix: every solution and project file under drive_c, and every hidden file (a
// temporary that a write left behind), as Windows paths below C:\.
std::vector<std::string> VisualStudioFilesAndLeftovers(const test::TestPrefix& prefix) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix.DriveC())) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file()) continue;
    if (!name.ends_with(".sln") && !name.ends_with(".vcproj") && !name.starts_with(".")) {
      continue;
    }
    std::string windows = "C:";
    for (const auto& part : std::filesystem::relative(entry.path(), prefix.DriveC())) {
      windows += "\\" + part.string();
    }
    found.push_back(windows);
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(VsGenerationTest, EveryTreeRowInMemory) {
  for (const test::OutputTreeRow& row : VisualStudioRows()) {
    SCOPED_TRACE(std::string("projectHew ") + std::to_string(row.projectHew) + ", createSln " +
                 std::to_string(row.createSln));
    MemoryFileSystem files;
    files.AddDirectories(kOutputDir);
    RunAndCheckRow(row, files);

    // Nothing else of the Visual Studio kind was written anywhere.
    std::vector<std::string> written;
    for (const std::string& entry : files.log) {
      if (entry.ends_with(".sln") || entry.ends_with(".vcproj")) written.push_back(entry);
    }
    EXPECT_EQ(written,
              (std::vector<std::string>{"write " + row.vcSolutionDir + R"(\Sample.sln)",
                                        "write " + row.vcProjectDir + R"(\Sample.vcproj)"}));
  }
}

TEST(VsGenerationTest, EveryTreeRowOnAPrefix) {
  for (const test::OutputTreeRow& row : VisualStudioRows()) {
    SCOPED_TRACE(std::string("projectHew ") + std::to_string(row.projectHew) + ", createSln " +
                 std::to_string(row.createSln));
    test::TestPrefix prefix;
    std::filesystem::create_directory(prefix.HostC("out"));
    HostFileSystem files(prefix.Drives());
    RunAndCheckRow(row, files);

    std::vector<std::string> expected = {row.vcSolutionDir + R"(\Sample.sln)",
                                         row.vcProjectDir + R"(\Sample.vcproj)"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(VisualStudioFilesAndLeftovers(prefix), expected);
  }
}

// A Visual Studio only run with main.c wanted and a project folder of its own, after an
// earlier run left C:\out\Sample behind; something in that folder makes one writer fail.
struct WriterFault {
  const char* what;
  void (*arrange)(FileSystem&);
  const char* failure;
  const char* named;  // what the reason names: the file, or the folder it needed
  int error;          // what the system says about it
  PathKind solution;  // what stands at the solution's name afterwards
  PathKind project;   // ... and at the project file's
};

constexpr const char* kSolutionFile = R"(C:\out\Sample\Sample.sln)";
constexpr const char* kProjectFile = R"(C:\out\Sample\Sample\Sample.vcproj)";

const WriterFault kWriterFaults[] = {
    // The new file cannot replace a folder: the last step of the write fails.
    {"a folder has the solution's name",
     [](FileSystem& files) { ASSERT_TRUE(files.CreateDirectory(kSolutionFile)); }, kSlnFailure,
     kSolutionFile, EISDIR, PathKind::Directory, PathKind::Missing},
    {"a folder has the project file's name",
     [](FileSystem& files) {
       ASSERT_TRUE(files.CreateDirectory(R"(C:\out\Sample\Sample)"));
       ASSERT_TRUE(files.CreateDirectory(kProjectFile));
     },
     kVcprojFailure, kProjectFile, EISDIR, PathKind::File, PathKind::Directory},
    // The project folder cannot be made, so the project file has nowhere to go; the reason
    // is the folder's.
    {"a file stands where the project folder belongs",
     [](FileSystem& files) { ASSERT_TRUE(files.WriteFile(R"(C:\out\Sample\Sample)", "x")); },
     kVcprojFailure, R"(C:\out\Sample\Sample)", EEXIST, PathKind::File, PathKind::Missing},
};

// Runs the fault on `files` (where C:\out\Sample exists) and checks that the run stopped
// at the failing writer with its message, the system's reason on the line after it.
void RunAndCheckFault(const WriterFault& fault, FileSystem& files) {
  fault.arrange(files);
  test::MemoryRegistry registry;  // empty
  test::FixedUuidSource uuids(kUuid);
  ScriptedPrompt prompt;
  ProjectSettings settings;

  const GenerationResult result =
      RunGeneration(settings, Inputs(true, false, true), {registry, files, uuids}, prompt);
  EXPECT_FALSE(result.completed);
  ASSERT_EQ(prompt.shown.size(), 2u);
  EXPECT_EQ(prompt.shown[0],
            (test::ShownMessage{R"("C:\out\Sample" は既に存在します。上書きしますか？)",
                                MessageKind::QuestionOkCancel}));
  const std::string failure = std::string(fault.failure) + "\n";
  const std::string& shown = prompt.shown[1].text;
  EXPECT_EQ(prompt.shown[1].kind, MessageKind::Error);
  ASSERT_TRUE(shown.starts_with(failure)) << shown;
  const std::string reason = shown.substr(failure.size());
  EXPECT_EQ(reason.find('\n'), std::string::npos) << "one line of reason: " << reason;
  EXPECT_NE(reason.find(fault.named), std::string::npos) << reason;
  EXPECT_TRUE(reason.ends_with("：" + test::SystemWords(fault.error))) << reason;

  EXPECT_EQ(files.Kind(kSolutionFile), fault.solution);
  EXPECT_EQ(files.Kind(kProjectFile), fault.project);
  EXPECT_EQ(files.Kind(R"(C:\out\Sample\Sample\src\main.c)"), PathKind::Missing);
}

TEST(VsGenerationTest, AFailingWriterStopsTheRunInMemory) {
  for (const WriterFault& fault : kWriterFaults) {
    SCOPED_TRACE(fault.what);
    MemoryFileSystem files;
    files.AddDirectories(R"(C:\out\Sample)");
    RunAndCheckFault(fault, files);
  }
}

TEST(VsGenerationTest, AFailingWriterStopsTheRunOnAPrefix) {
  for (const WriterFault& fault : kWriterFaults) {
    SCOPED_TRACE(fault.what);
    test::TestPrefix prefix;
    std::filesystem::create_directories(prefix.HostC(R"(out\Sample)"));
    HostFileSystem files(prefix.Drives());
    RunAndCheckFault(fault, files);

    // No temporary is left beside the target, and only a solution that was written is there.
    const std::vector<std::string> expected = fault.solution == PathKind::File
                                                  ? std::vector<std::string>{kSolutionFile}
                                                  : std::vector<std::string>{};
    EXPECT_EQ(VisualStudioFilesAndLeftovers(prefix), expected);
  }
}

}  // namespace
}  // namespace tessel
