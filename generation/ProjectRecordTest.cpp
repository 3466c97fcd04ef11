// The record file: its format, and that it brings back every byte or refuses.
#include <gtest/gtest.h>

#include "generation/ProjectRecord.h"
#include "tests/support/MemoryFileSystem.h"

namespace tessel {
namespace {

TEST(ProjectRecordTest, IsWrittenInItsDocumentedFormat) {
  // The format: a header line, the GUID, then per file its path and its texts, each as a
  // keyword with the byte count, the bytes and a LF; "end" closes it.
  ProjectRecord record;
  record.guidText = "{410039E5-3BD1-486D-88A0-71C3D920748A}";
  record.files["src\\main.c"] = {"a\r\n", "b\r\n", "c", {}};
  record.files["P.sln"] = {"", {}, {}, "d"};
  EXPECT_EQ(SerializeRecord(record),
            "Tessel2 record 1\n"
            "guid {410039E5-3BD1-486D-88A0-71C3D920748A}\n"
            "file P.sln\n"
            "base 0\n"
            "\n"
            "offered 1\n"
            "d\n"
            "file src\\main.c\n"
            "base 3\n"
            "a\r\n\n"
            "written 3\n"
            "b\r\n\n"
            "next 1\n"
            "c\n"
            "end\n");
}

TEST(ProjectRecordTest, BringsBackEveryByteOfItsTexts) {
  ProjectRecord record;
  record.guidText = "{00000000-0000-0000-0000-000000000001}";
  // Texts that look like the format's own lines, a byte-order mark, CP932 with a 0x5C
  // trail byte, NUL bytes, no line end at all.
  record.files["VC\\P\\P.vcproj"] = {"end\nfile x\nbase 3\n", {}, {}, "offered 2\n"};
  record.files["P.sln"] = {
      "\xEF\xBB\xBF\r\nEndGlobal\r\n", "\x95\x5C\r\n", std::string("\0\n", 2), {}};
  record.files["src\\main.c"] = {{}, "new", "new", {}};
  const auto back = ParseRecord(SerializeRecord(record));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, record);
  // Paths are Windows names: any case finds them.
  EXPECT_EQ(back->files.count("SRC\\Main.C"), 1u);
}

TEST(ProjectRecordTest, RefusesAnythingButAWholeRecordOfItsVersion) {
  const std::string good = "Tessel2 record 1\nfile a.c\nbase 1\nx\nend\n";
  ASSERT_TRUE(ParseRecord(good).has_value());
  const char* const bad[] = {
      "",
      "Tessel2 record 2\nend\n",
      "Tessel2 record 1\nfile a.c\nbase 1\nx\n",           // cut short
      "Tessel2 record 1\nfile a.c\nbase 2\nx\nend\n",      // count past the text
      "Tessel2 record 1\nfile a.c\nbase 1\nxy\nend\n",     // count short of it
      "Tessel2 record 1\nfile a.c\nbase -1\nx\nend\n",     //
      "Tessel2 record 1\nfile a.c\nbase 1\nx\nend\nmore",  // something after the end
      "Tessel2 record 1\nbase 1\nx\nend\n",                // a text of no file
      "Tessel2 record 1\nfile a.c\nwritten 1\nx\nend\n",   // a write without its base
      "Tessel2 record 1\nfile a.c\nfile A.C\nend\n",       // one file twice
      "Tessel2 record 1\nfile a.c\nguid {x}\nend\n",       // the GUID after the files
      "Tessel2 record 1\nfile a.c\nsize 1\nx\nend\n",      // an unknown keyword
      "<<<<<<< HEAD\nTessel2 record 1\nend\n",             // a version-control conflict
      // Paths that lead out of the project.
      "Tessel2 record 1\nfile ..\\x.c\nend\n",
      "Tessel2 record 1\nfile src\\..\\..\\x.c\nend\n",
      "Tessel2 record 1\nfile \\x.c\nend\n",
      "Tessel2 record 1\nfile C:\\x.c\nend\n",
      "Tessel2 record 1\nfile src\\\\x.c\nend\n",
  };
  for (const char* bytes : bad) EXPECT_FALSE(ParseRecord(bytes).has_value()) << bytes;
}

TEST(ProjectRecordTest, IsReadAndWrittenInTheProjectsHiddenFolder) {
  test::MemoryFileSystem files;
  files.AddDirectories("C:\\out\\P");
  EXPECT_FALSE(ReadProjectRecord(files, "C:\\out\\P").has_value());
  ProjectRecord record;
  record.guidText = "{00000000-0000-0000-0000-000000000002}";
  ASSERT_TRUE(WriteProjectRecord(files, "C:\\out\\P", record));
  EXPECT_EQ(files.log, (std::vector<std::string>{"mkdir C:\\out\\P\\.tessel2",
                                                 "write C:\\out\\P\\.tessel2\\record"}));
  ASSERT_TRUE(WriteProjectRecord(files, "C:\\out\\P", record));
  EXPECT_EQ(files.log.size(), 3u);  // the folder is there now
  EXPECT_EQ(ReadProjectRecord(files, "C:\\out\\P"), record);
  // A damaged record is none.
  ASSERT_TRUE(files.WriteFile("C:\\out\\P\\.tessel2\\record", "Tessel2 record 1\n"));
  EXPECT_FALSE(ReadProjectRecord(files, "C:\\out\\P").has_value());
}

}  // namespace
}  // namespace tessel
