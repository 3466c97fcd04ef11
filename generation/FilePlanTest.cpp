// The per-file decision of a regeneration and the merge engine under it, on texts as the
// files hold them: CP932 with CR LF.
#include <gtest/gtest.h>

#include "generation/FilePlan.h"
#include "generation/ThreeWayMerge.h"

namespace tessel {
namespace {

// Joins lines, each ended with CR LF.
std::string Crlf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) (text += line) += "\r\n";
  return text;
}

// A main.c as generated, the same with a later generator's change at the top, and the
// user's edits: a helper function added at the end (with a comment in CP932: "あ"), or the
// start call changed.
const std::string kBase = Crlf({"#include <stdio.h>", "#include \"sdk.h\"", "", "int main(void)",
                                "{", "\tStartIP();", "\tStopIP();", "\treturn 0;", "}"});
const std::string kNew =
    Crlf({"#include <stdio.h>", "#include \"sdk.h\"", "#include \"dev.h\"", "", "int main(void)",
          "{", "\tStartIP();", "\tStopIP();", "\treturn 0;", "}"});
const std::string kHelper = Crlf({"", "/* \x82\xA0 */", "static void Helper(void)", "{", "}"});
const std::string kUserAdded = kBase + kHelper;
const std::string kUserChangedStart =
    Crlf({"#include <stdio.h>", "#include \"sdk.h\"", "", "int main(void)", "{",
          "\tStartIP(); /* mine */", "\tStopIP();", "\treturn 0;", "}"});
const std::string kNewStart =
    Crlf({"#include <stdio.h>", "#include \"sdk.h\"", "", "int main(void)", "{", "\tStartIPEx(1);",
          "\tStopIP();", "\treturn 0;", "}"});

TEST(ThreeWayMergeTest, MergesChangesToDifferentLinesAndReportsChangesToTheSameLines) {
  const MergeOutcome clean = MergeThreeWays(kBase, kUserAdded, kNew);
  ASSERT_TRUE(clean.clean);
  EXPECT_EQ(clean.text, kNew + kHelper);

  EXPECT_FALSE(MergeThreeWays(kBase, kUserChangedStart, kNewStart).clean);
  // The same change on both sides is no conflict.
  const MergeOutcome same = MergeThreeWays(kBase, kNewStart, kNewStart);
  ASSERT_TRUE(same.clean);
  EXPECT_EQ(same.text, kNewStart);
}

TEST(ThreeWayMergeTest, KeepsLineEndsAndBytesAsTheyAre) {
  // The user's file has a line ended by LF alone and a line of CP932 text with a trail
  // byte 0x5C; the generator's change is elsewhere. Both come through byte for byte.
  const std::string base = "a\r\nb\r\nc\r\nd\r\ne\r\n";
  const std::string ours = "a\r\nb\n\x95\x5C\r\nc\r\nd\r\ne\r\n";
  const std::string theirs = "a\r\nb\r\nc\r\nd\r\nE\r\n";
  const MergeOutcome merged = MergeThreeWays(base, ours, theirs);
  ASSERT_TRUE(merged.clean);
  EXPECT_EQ(merged.text, "a\r\nb\n\x95\x5C\r\nc\r\nd\r\nE\r\n");
  // A line whose only change is its line end is a changed line.
  EXPECT_FALSE(MergeThreeWays(base, "a\r\nb\r\nc\r\nd\r\ne\n", theirs).clean);
  // An empty file, and a last line without its line end.
  EXPECT_EQ(MergeThreeWays("", "", "x").text, "x");
  EXPECT_EQ(MergeThreeWays("a\r\nb", "a\r\nb", "a\r\nb\r\n").text, "a\r\nb\r\n");
}

// GCC 12 at -O2 takes the optionals of a table of cases that it destroys for uninitialised
// (its false positive on std::optional, -Wmaybe-uninitialized); the table is whole.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// A merge keeps the file in one encoding: a file the user converted to another encoding,
// or to which a signature was added or from which it was removed, is a conflict (the new
// text goes beside it), never a file of two encodings.
TEST(FilePlanTest, AMergeKeepsOneEncoding) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string comment = Crlf({"/* \x93\xFA\x96\x7B */"});  // 日本 in CP932
  const std::string commentUtf8 = Crlf({"/* 日本 */"});
  const std::string helperUtf8 = Crlf({"", "/* あ */", "static void Helper(void)", "{", "}"});
  const std::string asciiHelper = Crlf({"", "static void Helper(void)", "{", "}"});
  struct Case {
    const char* what;
    std::string base, onDisk, newText;
    FileAction action;
  };
  const Case cases[] = {
      {"CP932 edits of a CP932 file", kBase + comment, kBase + comment + kHelper, kNew + comment,
       FileAction::Merge},
      {"ASCII edits of a CP932 file", kBase + comment, kBase + comment + asciiHelper,
       kNew + comment, FileAction::Merge},
      {"CP932 edits of an ASCII file whose new text is CP932", kBase, kUserAdded, comment + kBase,
       FileAction::Merge},
      {"converted to UTF-8", kBase + comment, kBase + commentUtf8 + helperUtf8, kNew + comment,
       FileAction::Conflict},
      {"UTF-8 edits of an ASCII file whose new text is CP932", kBase, kBase + helperUtf8,
       comment + kBase, FileAction::Conflict},
      {"a signature added", kBase, bom + kBase + asciiHelper, kNew, FileAction::Conflict},
      {"UTF-8 edits of a file with a signature", bom + kBase, bom + kBase + helperUtf8, bom + kNew,
       FileAction::Merge},
      {"the signature removed", bom + kBase, kBase + asciiHelper, bom + kNew, FileAction::Conflict},
      {"bytes of no encoding", kBase, kBase + "\x80\r\n", kNew, FileAction::Conflict},
  };
  for (const Case& c : cases) {
    const RecordedFile recorded{c.base, {}, {}, {}};
    const FilePlan plan = PlanFile(&recorded, OnDisk{c.onDisk}, c.newText);
    EXPECT_EQ(plan.action, c.action) << c.what;
    if (c.action == FileAction::Conflict) {
      EXPECT_EQ(plan.text, c.newText) << c.what;  // for FILE.new
      EXPECT_EQ(plan.base, c.base) << c.what;
    }
  }
}

TEST(FilePlanTest, DecidesByWhatIsOnDiskAndWhatTheRecordKnows) {
  const RecordedFile base{kBase, {}, {}, {}};
  const RecordedFile none{};
  // A merge under way when the record was saved: it landed when the file holds it.
  const RecordedFile pending{kBase, kNew + kHelper, kNew, {}};
  // After a conflict over the start call: it stands while the .new file is there.
  const RecordedFile conflicted{kBase, {}, {}, kNewStart};
  const std::string kNewStartDev =
      Crlf({"#include <stdio.h>", "#include \"sdk.h\"", "#include \"dev.h\"", "", "int main(void)",
            "{", "\tStartIPEx(1);", "\tStopIP();", "\treturn 0;", "}"});
  const std::string resolved =
      Crlf({"#include <stdio.h>", "#include \"sdk.h\"", "", "int main(void)", "{",
            "\tStartIPEx(1); /* mine */", "\tStopIP();", "\treturn 0;", "}"});
  struct Case {
    const char* what;
    const RecordedFile* recorded;
    OnDisk onDisk;
    std::string newText;
    FileAction action;
    std::string text;
    std::optional<std::string> base;
  };
  const Case cases[] = {
      {"no file", &base, {}, kNew, FileAction::Write, kNew, kNew},
      {"no file, no record", nullptr, {}, kNew, FileAction::Write, kNew, kNew},
      {"as last written, new text", &base, {kBase}, kNew, FileAction::Overwrite, kNew, kNew},
      {"as last written, same text", &base, {kBase}, kBase, FileAction::Unchanged, "", kBase},
      {"already the new text", &base, {kNew}, kNew, FileAction::Unchanged, "", kNew},
      {"already the new text, no record", nullptr, {kNew}, kNew, FileAction::Unchanged, "", kNew},
      {"edited, generator unchanged", &base, {kUserAdded}, kBase, FileAction::Unchanged, "", kBase},
      {"edited elsewhere", &base, {kUserAdded}, kNew, FileAction::Merge, kNew + kHelper, kNew},
      {"edited on the same line",
       &base,
       {kUserChangedStart},
       kNewStart,
       FileAction::Conflict,
       kNewStart,
       kBase},
      {"edit took the new lines in",
       &base,
       {kNewStart + kHelper},
       kNewStart,
       FileAction::Unchanged,
       "",
       kNewStart},
      {"no record", nullptr, {kUserAdded}, kNew, FileAction::Backup, kNew, kNew},
      {"record without base", &none, {kBase}, kNew, FileAction::Backup, kNew, kNew},
      // The generator takes its include line out again: only the landed write's base
      // says that the line is the generator's, not the user's.
      {"write landed",
       &pending,
       {kNew + kHelper},
       kBase,
       FileAction::Merge,
       kBase + kHelper,
       kBase},
      {"write did not land", &pending, {kBase}, kNew, FileAction::Overwrite, kNew, kNew},
      {"conflict standing",
       &conflicted,
       {kUserChangedStart, true},
       kNewStart,
       FileAction::Conflict,
       kNewStart,
       kBase},
      {"resolved in the same lines, .new still there",
       &conflicted,
       {resolved, true},
       kNewStart,
       FileAction::Conflict,
       kNewStart,
       kBase},
      // Removing the .new says the user has taken in what they wanted: the offered text
      // is the base, and the user's lines are their edit of it.
      {"resolved, .new removed",
       &conflicted,
       {resolved, false},
       kNewStart,
       FileAction::Unchanged,
       "",
       kNewStart},
      {"resolved, .new removed, new text",
       &conflicted,
       {resolved, false},
       kNewStartDev,
       FileAction::Merge,
       Crlf({"#include <stdio.h>", "#include \"sdk.h\"", "#include \"dev.h\"", "", "int main(void)",
             "{", "\tStartIPEx(1); /* mine */", "\tStopIP();", "\treturn 0;", "}"}),
       kNewStartDev},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FilePlan plan = PlanFile(c.recorded, c.onDisk, c.newText);
    EXPECT_EQ(ActionWord(plan.action), ActionWord(c.action));
    EXPECT_EQ(plan.text, c.text);
    EXPECT_EQ(plan.base, c.base);
  }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace
}  // namespace tessel
