// Carrying out the plans of a project's files with the record: the order of the writes,
// what a conflict and a project without record leave, and that a run cut short at any
// point leaves each file and the record in agreement.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "generation/ProjectUpdate.h"
#include "tests/support/MemoryFileSystem.h"

namespace tessel {
namespace {

using ::testing::ElementsAre;

constexpr const char* kRoot = "C:\\out\\P";
const std::string kMain = std::string(kRoot) + "\\src\\main.c";
const std::string kSln = std::string(kRoot) + "\\P.sln";

struct File {
  std::string path;
  std::string text;
};

// What a run does with the update: plan every file, save the record, write the files in
// order until one fails, save the record again.
struct RunOutcome {
  std::vector<PlannedFile> planned;
  std::vector<std::string> leftBehind;
  bool ok = true;
};
RunOutcome Update(FileSystem& files, const std::vector<File>& texts) {
  ProjectUpdate update(files, kRoot);
  for (const File& f : texts) update.Plan(f.path, f.text);
  RunOutcome outcome;
  outcome.ok = update.Begin().ok;
  for (std::size_t i = 0; outcome.ok && i < texts.size(); ++i) outcome.ok = update.Apply(i).ok;
  outcome.ok = update.Finish().ok && outcome.ok;
  outcome.planned = update.Planned();
  outcome.leftBehind = update.LeftBehind();
  return outcome;
}

std::vector<std::string> Actions(const RunOutcome& o) {
  std::vector<std::string> words;
  for (const PlannedFile& f : o.planned) words.emplace_back(ActionWord(f.plan.action));
  return words;
}

class ProjectUpdateTest : public ::testing::Test {
 protected:
  ProjectUpdateTest() { files.AddDirectories(std::string(kRoot) + "\\src"); }
  test::MemoryFileSystem files;
};

TEST_F(ProjectUpdateTest, SavesTheRecordAroundTheWritesAndNothingWhenNothingChanges) {
  const std::vector<File> texts = {{kSln, "sln 1\r\n"}, {kMain, "main 1\r\n"}};
  ASSERT_TRUE(Update(files, texts).ok);
  const std::string record = std::string(kRoot) + "\\.tessel2\\record";
  EXPECT_THAT(files.log, ElementsAre("mkdir C:\\out\\P\\.tessel2", "write " + record,
                                     "write " + kSln, "write " + kMain, "write " + record));
  const auto saved = ReadProjectRecord(files, kRoot);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->files.at("P.sln"), (RecordedFile{"sln 1\r\n", {}, {}, {}}));
  EXPECT_EQ(saved->files.at("src\\main.c"), (RecordedFile{"main 1\r\n", {}, {}, {}}));

  // The same texts again: no file and no record is written.
  files.log.clear();
  const RunOutcome again = Update(files, texts);
  EXPECT_THAT(Actions(again), ElementsAre("unchanged", "unchanged"));
  EXPECT_TRUE(files.log.empty());

  // One text changed: that file and the record, nothing else.
  const RunOutcome changed = Update(files, {{kSln, "sln 1\r\n"}, {kMain, "main 2\r\n"}});
  EXPECT_THAT(Actions(changed), ElementsAre("unchanged", "overwrite"));
  EXPECT_THAT(files.log, ElementsAre("write " + record, "write " + kMain, "write " + record));
}

TEST_F(ProjectUpdateTest, AConflictLeavesTheFileAndPutsTheNewTextBesideIt) {
  ASSERT_TRUE(Update(files, {{kMain, "a\r\nx\r\ny\r\nb\r\n"}}).ok);
  ASSERT_TRUE(files.WriteFile(kMain, "a\r\nx\r\ny\r\nmine\r\n"));
  ASSERT_TRUE(files.WriteFile(kMain + ".new", "stale\r\n"));
  const std::string theirs = "a\r\nx\r\ny\r\ntheirs\r\n";
  const RunOutcome o = Update(files, {{kMain, theirs}});
  EXPECT_THAT(Actions(o), ElementsAre("conflict"));
  EXPECT_EQ(o.planned[0].sideFile, kMain + ".new");
  EXPECT_EQ(files.Contents(kMain), "a\r\nx\r\ny\r\nmine\r\n");
  EXPECT_EQ(files.Contents(kMain + ".new"), theirs);
  // A .new the record knows nothing of is the user's: kept before it is replaced.
  EXPECT_EQ(o.planned[0].newBackup, kMain + ".new.orig");
  EXPECT_EQ(files.Contents(kMain + ".new.orig"), "stale\r\n");
  // The record keeps the old base, so the user's line is still an edit next time: while
  // the .new is there the conflict stands, even with the file edited since.
  EXPECT_EQ(ReadProjectRecord(files, kRoot)->files.at("src\\main.c").base, "a\r\nx\r\ny\r\nb\r\n");
  ASSERT_TRUE(files.WriteFile(kMain, "a\r\nx\r\ny\r\ntheirs mine\r\n"));
  EXPECT_THAT(Actions(Update(files, {{kMain, theirs}})), ElementsAre("conflict"));
  // Removing the .new ends it, keeping the user's resolution; the generator's next
  // change to other lines merges into it.
  files.Remove(kMain + ".new");
  EXPECT_THAT(Actions(Update(files, {{kMain, theirs}})), ElementsAre("unchanged"));
  EXPECT_EQ(ReadProjectRecord(files, kRoot)->files.at("src\\main.c").base, theirs);
  EXPECT_THAT(Actions(Update(files, {{kMain, "A\r\nx\r\ny\r\ntheirs\r\n"}})), ElementsAre("merge"));
  EXPECT_EQ(files.Contents(kMain), "A\r\nx\r\ny\r\ntheirs mine\r\n");
}

// Text typed into a FILE.new (resolving there is natural) survives the next run: a .new
// that is not what Tessel2 last wrote there is kept as FILE.new.orig (numbered like
// .orig, never replaced) before the new text replaces it; an untouched one is replaced.
// Something that is no regular file at FILE.new is never written through.
TEST_F(ProjectUpdateTest, ATouchedNewIsKeptBeforeTheNewTextReplacesIt) {
  ASSERT_TRUE(Update(files, {{kMain, "a\r\nb\r\n"}}).ok);
  ASSERT_TRUE(files.WriteFile(kMain, "a\r\nmine\r\n"));
  ASSERT_TRUE(Update(files, {{kMain, "a\r\ntheirs 1\r\n"}}).ok);  // the conflict
  EXPECT_EQ(files.Contents(kMain + ".new"), "a\r\ntheirs 1\r\n");

  // Untouched: replaced, no copy.
  RunOutcome o = Update(files, {{kMain, "a\r\ntheirs 2\r\n"}});
  EXPECT_THAT(Actions(o), ElementsAre("conflict"));
  EXPECT_EQ(o.planned[0].newBackup, "");
  EXPECT_EQ(files.Kind(kMain + ".new.orig"), PathKind::Missing);

  // Touched, twice: each copy under a name of its own.
  for (const std::string suffix : {".new.orig", ".new.1.orig"}) {
    const std::string typed = "a\r\nresolving" + suffix + "\r\n";
    ASSERT_TRUE(files.WriteFile(kMain + ".new", typed));
    o = Update(files, {{kMain, "a\r\ntheirs 3\r\n"}});
    EXPECT_THAT(Actions(o), ElementsAre("conflict"));
    EXPECT_EQ(o.planned[0].newBackup, kMain + suffix);
    EXPECT_EQ(files.Contents(kMain + suffix), typed);
    EXPECT_EQ(files.Contents(kMain + ".new"), "a\r\ntheirs 3\r\n");
  }
  EXPECT_EQ(files.Contents(kMain + ".new.orig"), "a\r\nresolving.new.orig\r\n");

  // A folder at FILE.new: not written through; the file stays as it was.
  files.Remove(kMain + ".new");
  files.AddDirectories(kMain + ".new");
  o = Update(files, {{kMain, "a\r\ntheirs 4\r\n"}});
  EXPECT_FALSE(o.ok);
  EXPECT_EQ(files.Contents(kMain), "a\r\nmine\r\n");
}

TEST_F(ProjectUpdateTest, WithoutARecordTheOldContentIsKeptUnderANameOfItsOwn) {
  ASSERT_TRUE(files.WriteFile(kMain, "old\r\n"));
  ASSERT_TRUE(files.WriteFile(kMain + ".orig", "older\r\n"));
  ASSERT_TRUE(files.WriteFile(kMain + ".1.orig", "oldest\r\n"));
  ASSERT_TRUE(files.WriteFile(kSln, "same\r\n"));
  const RunOutcome o = Update(files, {{kSln, "same\r\n"}, {kMain, "new\r\n"}});
  EXPECT_THAT(Actions(o), ElementsAre("unchanged", "backup"));
  EXPECT_EQ(o.planned[1].sideFile, kMain + ".2.orig");
  EXPECT_EQ(files.Contents(kMain + ".2.orig"), "old\r\n");
  EXPECT_EQ(files.Contents(kMain + ".orig"), "older\r\n");
  EXPECT_EQ(files.Contents(kMain + ".1.orig"), "oldest\r\n");
  EXPECT_EQ(files.Contents(kMain), "new\r\n");
  // A copy that cannot be made stops the replacement.
  ASSERT_TRUE(files.WriteFile(kSln, "edited\r\n"));
  files.FailWritesTo(kSln + ".orig");
  ASSERT_TRUE(files.WriteFile(std::string(kRoot) + "\\.tessel2\\record", "damaged"));
  const RunOutcome failed = Update(files, {{kSln, "same\r\n"}});
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(files.Contents(kSln), "edited\r\n");
}

TEST_F(ProjectUpdateTest, ListsRecordedFilesThatTheRunNoLongerMakesWhileTheyExist) {
  const std::string moved = std::string(kRoot) + "\\VC\\P\\P.sln";
  files.AddDirectories(std::string(kRoot) + "\\VC\\P");
  ASSERT_TRUE(Update(files, {{kSln, "sln\r\n"}, {kMain, "main\r\n"}}).ok);
  const RunOutcome o = Update(files, {{moved, "sln\r\n"}, {kMain, "main\r\n"}});
  EXPECT_THAT(Actions(o), ElementsAre("write", "unchanged"));
  EXPECT_THAT(o.leftBehind, ElementsAre("P.sln"));
  EXPECT_EQ(files.Contents(kSln), "sln\r\n");
  // Still listed while it is there; forgotten once it is gone.
  EXPECT_THAT(Update(files, {{moved, "sln\r\n"}}).leftBehind, ElementsAre("P.sln", "src\\main.c"));
  ProjectRecord record = *ReadProjectRecord(files, kRoot);
  EXPECT_EQ(record.files.count("P.sln"), 1u);
}

// A file system that stops acting after `budget` changes, as the disk looks to a run
// whose process is killed there: every change before it made whole (each write is
// atomic), none after it.
class CutFileSystem final : public FileSystem {
 public:
  CutFileSystem(test::MemoryFileSystem& below, int budget) : below_(below), budget_(budget) {}
  PathKind Kind(std::string_view p) const override { return below_.Kind(p); }
  FileStatus CreateDirectory(std::string_view p) override {
    return Spend() ? below_.CreateDirectory(p)
                   : FileStatus::SystemError(FileOperation::Write, std::string(p), {}, EIO);
  }
  FileStatus WriteFile(std::string_view p, std::string_view b) override {
    return Spend() ? below_.WriteFile(p, b)
                   : FileStatus::SystemError(FileOperation::Write, std::string(p), {}, EIO);
  }
  FileStatus CreateNewFile(std::string_view p, std::string_view b) override {
    return Spend() ? below_.CreateNewFile(p, b)
                   : FileStatus::SystemError(FileOperation::Write, std::string(p), {}, EIO);
  }
  std::optional<std::string> ReadFile(std::string_view p) const override {
    return below_.ReadFile(p);
  }
  std::string CurrentDirectory() const override { return below_.CurrentDirectory(); }
  std::string HostWorkingDirectory() const override { return below_.HostWorkingDirectory(); }
  std::optional<std::string> ReadHostFile(const std::string& p, std::size_t limit,
                                          bool* missing) const override {
    return below_.ReadHostFile(p, limit, missing);
  }
  FileStatus WriteHostFile(const std::string& p, std::string_view b) override {
    return below_.WriteHostFile(p, b);
  }

 private:
  bool Spend() { return budget_-- > 0; }
  test::MemoryFileSystem& below_;
  int budget_;
};

TEST_F(ProjectUpdateTest, ARunCutShortAnywhereLeavesFilesAndRecordInAgreement) {
  // A project of four files: one left as generated, one the user edited apart from the
  // generator's change (a merge), one edited on the generator's line (a conflict), and
  // one that is new.
  const std::string hws = std::string(kRoot) + "\\P.hws";
  const std::string hwp = std::string(kRoot) + "\\P.hwp";
  const std::vector<File> first = {
      {kSln, "s1\r\n"}, {kMain, "m\r\nx\r\ny\r\nz\r\n"}, {hws, "w\r\nv1\r\n"}};
  const std::vector<File> second = {
      {kSln, "s2\r\n"}, {kMain, "m2\r\nx\r\ny\r\nz\r\n"}, {hws, "w\r\nv2\r\n"}, {hwp, "p\r\n"}};
  // The next run's texts take the generator's change to main.c back: only the right base
  // tells the generator's line from the user's.
  const std::vector<File> third = {
      {kSln, "s3\r\n"}, {kMain, "m\r\nx\r\ny\r\nz\r\n"}, {hws, "w\r\nv3\r\n"}, {hwp, "p3\r\n"}};
  const auto start = [&] {
    test::MemoryFileSystem disk;
    disk.AddDirectories(std::string(kRoot) + "\\src");
    Update(disk, first);
    EXPECT_TRUE(disk.WriteFile(kMain, "m\r\nx\r\ny\r\nz\r\nmine\r\n").ok);
    EXPECT_TRUE(disk.WriteFile(hws, "w\r\nmine\r\n").ok);
    return disk;
  };
  // The run that is not cut short, and what the next run then leaves.
  test::MemoryFileSystem whole = start();
  ASSERT_THAT(Actions(Update(whole, second)),
              ElementsAre("overwrite", "merge", "conflict", "write"));
  ASSERT_THAT(Actions(Update(whole, third)),
              ElementsAre("overwrite", "merge", "conflict", "overwrite"));
  ASSERT_EQ(whole.Contents(kMain), "m\r\nx\r\ny\r\nz\r\nmine\r\n");
  const std::vector<std::string> paths = {kSln, kMain, hws, hws + ".new", hwp};
  const auto state = [&](const test::MemoryFileSystem& disk) {
    std::vector<std::optional<std::string>> contents;
    for (const std::string& p : paths) contents.push_back(disk.ReadFile(p));
    contents.push_back(SerializeRecord(*ReadProjectRecord(disk, kRoot)));
    return contents;
  };
  const auto expected = state(whole);

  // Cut after every number of changes, then the next run: the result is the same as
  // after the whole run, and no file counts as the user's that was not.
  for (int budget = 0; budget <= 8; ++budget) {
    SCOPED_TRACE("cut after " + std::to_string(budget) + " changes");
    test::MemoryFileSystem disk = start();
    CutFileSystem cut(disk, budget);
    Update(cut, second);
    const RunOutcome again = Update(disk, third);
    ASSERT_TRUE(again.ok);
    for (const PlannedFile& f : again.planned) {
      EXPECT_NE(f.plan.action, FileAction::Backup) << f.path;
      if (f.path != hws) {
        EXPECT_NE(f.plan.action, FileAction::Conflict) << f.path;
      }
    }
    EXPECT_EQ(state(disk), expected);
  }
}

}  // namespace
}  // namespace tessel
