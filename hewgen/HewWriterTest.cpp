/*
 * Tests the HEW project and workspace writers end to end against an in-memory machine. Machine
 * wires a MemoryRegistry, a MemoryFileSystem and a UUID source into Services, creates the target
 * folders, and reads back what WriteHewProjectFile or WriteHewWorkspaceFile saved. Golden tests
 * pin whole files. The other tests parse output with ReadHewFile and check record counts and
 * values, re-reading of the registry on every call, the help-file record's dependence on the
 * registry value, and write failures returning -1 with the file system's reason.
 */
#include <gtest/gtest.h>

#include "hewgen/HewProjectWriter.h"
#include "hewgen/HewTestSupport.h"
#include "hewgen/HewWorkspaceElements.h"
#include "hewgen/HewWorkspaceWriter.h"
#include "tests/support/Golden.h"
#include "tests/support/MemoryFileSystem.h"

namespace tessel {
namespace {

using test::HewDefaults;
using test::HewFile;
using test::MatchesGolden;
using test::MemoryFileSystem;
using test::MemoryRegistry;
using test::ReadHewFile;

constexpr const char* kHewKey = "SOFTWARE\\Renesas\\AutoUpdate\\HEW";

// services is declared after the members it is built from, so those are initialised before it.
struct Machine {
  MemoryRegistry registry;
  MemoryFileSystem files;
  RandomUuidSource uuid;
  Services services{registry, files, uuid};

  explicit Machine(const ProjectSettings& s) {
    // These are the only folders made; a path outside them, such as C:\nowhere below, makes the
    // writers fail.
    files.AddDirectories(s.hewProjectDir);
    files.AddDirectories(s.srcDir);
  }
  std::string Project(const ProjectSettings& s) {
    // EXPECT_EQ records a non-zero result without stopping the test, so the file is still read at
    // the .hwp path named in HewProjectFile's header.
    EXPECT_EQ(WriteHewProjectFile(s, services), 0);
    return files.Contents(s.hewProjectDir + "\\" + s.projectName + ".hwp");
  }
  std::string Workspace(const ProjectSettings& s) {
    EXPECT_EQ(WriteHewWorkspaceFile(s, services), 0);
    return files.Contents(s.hewWorkspaceDir + "\\" + s.projectName + ".hws");
  }
};

// createSln 0, so the project and the workspace share one folder.
ProjectSettings Qx530() { return HewDefaults("Qx530", "C:\\SDK", "Project", 0); }
// createSln 1 with non-ASCII paths and name, so the project sits in its own folder and the CP932
// output carries multi-byte text.
ProjectSettings OtherProduct() { return HewDefaults("TQ510", "D:\\画像ソフト", "検査", 1); }

TEST(HewProjectFile, MatchesGoldenFiles) {
  ProjectSettings qx530 = Qx530();
  Machine m(qx530);
  EXPECT_TRUE(MatchesGolden(m.Project(qx530), "hewgen/qx530_defaults.hwp"));

  // The same Machine is reused, so this write replaces the .hwp from the first write.
  qx530.options.srcEnable = 0;
  EXPECT_TRUE(MatchesGolden(m.Project(qx530), "hewgen/qx530_no_main.hwp"));

  // Another product, a multi-byte project in its own folder below the workspace.
  const ProjectSettings other = OtherProduct();
  Machine m2(other);
  EXPECT_TRUE(MatchesGolden(m2.Project(other), "hewgen/other_defaults.hwp"));
}

TEST(HewProjectFile, MainSourceBelongsToTheProjectOnlyWhenSrcEnableIsOne) {
  // Only the value 1 adds the main source to the project. The values 0, 2 and -1 all leave
  // PROJECT_FILES empty, while both compiler sections keep their two records.
  for (int srcEnable : {0, 2, -1}) {
    ProjectSettings s = Qx530();
    s.options.srcEnable = srcEnable;
    Machine m(s);
    HewFile hwp;
    ASSERT_TRUE(ReadHewFile(m.Project(s), hwp));
    EXPECT_TRUE(hwp.Records("PROJECT_FILES").empty()) << srcEnable;
    EXPECT_EQ(hwp.Records("OPTIONS_Debug_Renesas SH C/C++ Compiler").size(), 2u);
    EXPECT_EQ(hwp.Records("OPTIONS_Release_Renesas SH C/C++ Compiler").size(), 2u);
  }
}

TEST(HewWorkspaceFile, MatchesGoldenFiles) {
  const ProjectSettings s = OtherProduct();
  Machine m(s);
  // The same settings are written three times: with a location, with one ending in a backslash,
  // and with the key removed. Each golden file fixes the HELP_FILES section for that case.
  m.registry.Set(kHewKey, "Location", "C:\\Renesas\\Hew");
  EXPECT_TRUE(MatchesGolden(m.Workspace(s), "hewgen/with_location.hws"));
  m.registry.Set(kHewKey, "Location", "C:\\Renesas\\Hew\\");
  EXPECT_TRUE(MatchesGolden(m.Workspace(s), "hewgen/location_with_backslash.hws"));
  m.registry.Remove(kHewKey);
  EXPECT_TRUE(MatchesGolden(m.Workspace(s), "hewgen/without_location.hws"));
}

TEST(HewWorkspaceFile, ReadsTheHewLocationOnEveryCall) {
  const ProjectSettings s = Qx530();
  Machine m(s);
  m.registry.Set(kHewKey, "Location", "C:\\First");
  m.Workspace(s);
  // The value changes between two writes; the output must show the new one, and opened must count
  // two registry opens, so nothing is cached.
  m.registry.Set(kHewKey, "Location", "E:\\ルネサス/Second");  // '/' is a separator too
  HewFile hws;
  ASSERT_TRUE(ReadHewFile(m.Workspace(s), hws));
  ASSERT_EQ(hws.Records("HELP_FILES").size(), 1u);
  EXPECT_EQ(hws.Records("HELP_FILES")[0][0],
            "\"E:\\ルネサス\\Second\\tools\\renesas\\sh\\9_1_0\\hew\\stdlib.hlp\"");
  EXPECT_EQ(m.registry.opened, 2);
}

TEST(HewWorkspaceElements, HelpFilesLeaveTheFileOutWhenTheLocationCannotBeRead) {
  const std::string kanji255 = [] {
    // Measured in CP932: 3 + 126 * 2 = 255 bytes, though 381 in UTF-8.
    std::string s = "C:\\";
    for (int i = 0; i < 126; ++i) s += "表";
    return s;
  }();
  struct Case {
    const char* what;
    const char* valueName;
    std::string location;
    bool listed;
  };
  // The value name must be Location. 3 + 252 = 255 bytes are listed and 3 + 253 = 256 are not. The
  // kanji case shows the limit counts CP932 bytes, not UTF-8.
  const Case cases[] = {
      {"key without the value", "Other", "C:\\Hew", false},
      {"255 bytes fit the buffer", "Location", "C:\\" + std::string(252, 'h'), true},
      {"256 bytes do not", "Location", "C:\\" + std::string(253, 'h'), false},
      {"255 CP932 bytes", "Location", kanji255, true},
  };
  const ProjectSettings s = Qx530();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryRegistry registry;
    registry.Set(kHewKey, c.valueName, c.location);
    TextOutput out;
    // The element is called alone; filePath is left empty because HelpFiles writes only the
    // registry-derived record.
    hws::HelpFiles(out, {s, registry, ""});
    const std::string record = "\"" + c.location +
                               "\\tools\\renesas\\sh\\9_1_0\\hew\\stdlib.hlp\" "
                               "\"C/C++ Standard Library Help\" 1 \n";
    // Without a readable location the header line stays and no record follows.
    EXPECT_EQ(out.Text(), "[HELP_FILES]\n" + (c.listed ? record : ""));
  }
}

// Settings that move every part of the files that can vary.
std::vector<std::pair<std::string, ProjectSettings>> Variants() {
  std::vector<std::pair<std::string, ProjectSettings>> variants;
  variants.emplace_back("Qx530 defaults", Qx530());
  variants.emplace_back("other product in its own folder", OtherProduct());
  ProjectSettings empty = Qx530();
  // All four lists are empty and the main source is off.
  empty.shLibrary = empty.shInclude = empty.shDefine = empty.shSection = "";
  empty.options.srcEnable = 0;
  variants.emplace_back("empty lists, no main.c", empty);
  ProjectSettings full = OtherProduct();
  // The appended entries hold embedded double quotes and empty items between semicolons, which the
  // record format must survive.
  full.shLibrary += ";C:\\x\\a\"q.rel;;D:\\y\\extra.LIB;C:\\z.obj";
  full.shInclude += ";;C:\\inc\\\"quoted\"";
  full.shDefine = "MULTI_BOARD_CONFIG;;TEXT=\"a b\"";
  // A section list that mixes '|' and ';' separators with addresses in parentheses.
  full.shSection = "P,C,D,B(08800000)|X,Y(0A000000);Z(0B000000)";
  variants.emplace_back("lists with quotes, gaps and placements", full);
  return variants;
}

TEST(HewFiles, KeepTheRecordFormatWhateverTheSettings) {
  for (const auto& [what, s] : Variants()) {
    SCOPED_TRACE(what);
    Machine m(s);
    m.registry.Set(kHewKey, "Location", "C:\\Renesas\\Hew\\");
    HewFile hwp, hws;
    ASSERT_TRUE(ReadHewFile(m.Project(s), hwp));
    ASSERT_TRUE(ReadHewFile(m.Workspace(s), hws));
    // These tables do not depend on the settings: 27 and 26 records in every variant.
    EXPECT_EQ(hwp.Records("EXTENSIONS").size(), 27u);
    EXPECT_EQ(hwp.Records("FILE_GROUPS").size(), 26u);
    // The five option records of each configuration survive as five, whatever the
    // lists hold.
    for (const char* options : {"OPTIONS_Debug", "OPTIONS_Release"}) {
      const auto& records = hwp.Records(options);
      ASSERT_EQ(records.size(), 5u) << options;
      // The expected second value of each option record, in file order.
      const char* sets[] = {"0", "3", "4", "2", "1"};
      for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_EQ(records[i].size(), 2u);
        EXPECT_EQ(records[i][1], sets[i]);
      }
    }
    EXPECT_EQ(hws.Records("PROJECTS").size(), 1u);
  }
}

TEST(HewFiles, FailWhenTheFileCannotBeWritten) {
  const ProjectSettings s = OtherProduct();
  Machine m(s);
  const std::string hws = s.hewWorkspaceDir + "\\" + s.projectName + ".hws";
  const std::string hwp = s.hewProjectDir + "\\" + s.projectName + ".hwp";
  // Both target paths are made to fail, and afterwards neither file may exist.
  m.files.FailWritesTo(hws);
  m.files.FailWritesTo(hwp);
  std::string hwsReason, hwpReason;
  EXPECT_EQ(WriteHewWorkspaceFile(s, m.services, &hwsReason), -1);
  EXPECT_EQ(WriteHewProjectFile(s, m.services, &hwpReason), -1);
  EXPECT_EQ(m.files.Kind(hws), PathKind::Missing);
  EXPECT_EQ(m.files.Kind(hwp), PathKind::Missing);
  // The file system's own reasons, passed on unchanged.
  EXPECT_EQ(hwsReason, m.files.WriteFile(hws, "x").error);
  EXPECT_EQ(hwpReason, m.files.WriteFile(hwp, "x").error);

  ProjectSettings missing = s;
  // A folder that was never created. The reason each writer reports must equal what the file
  // system gives for a write to that path, whose file name is 検査 from OtherProduct.
  missing.hewWorkspaceDir = missing.hewProjectDir = "C:\\nowhere";
  EXPECT_EQ(WriteHewWorkspaceFile(missing, m.services, &hwsReason), -1);
  EXPECT_EQ(WriteHewProjectFile(missing, m.services, &hwpReason), -1);
  EXPECT_EQ(hwsReason, m.files.WriteFile("C:\\nowhere\\検査.hws", "x").error);
  EXPECT_EQ(hwpReason, m.files.WriteFile("C:\\nowhere\\検査.hwp", "x").error);
}

}  // namespace
}  // namespace tessel
