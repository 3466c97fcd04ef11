/*
 * Tests WineRegistry and WineRegistryFile through the Registry interface: reading a fixture file
 * and inline texts, matching keys and value names with case folding, decoding escapes and value
 * forms, the 32-bit view of a 64-bit prefix, the room a value needs in the ANSI query, damaged
 * files, and re-reading a file that changes. Most checks build a registry with FromText and go
 * through Query, which opens a key and then asks for one value's text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>

#include "platform/WineRegistry.h"
#include "tests/support/TestPrefix.h"

namespace tessel {
namespace {

using namespace std::string_literals;

// The fixture the realistic, damage and truncation tests read; the keys and values they expect
// must be in this file.
const std::filesystem::path kFixture =
    std::filesystem::path(TESSEL_TESTDATA_DIR) / "platform" / "system.reg";

// Gives nullopt both for a key that does not open and for a value that is missing, so tests that
// must tell the two apart call OpenLocalMachineKey themselves. The default capacity of 1024 is
// large enough that it never decides a case here.
std::optional<std::string> Query(const Registry& registry, std::string_view key,
                                 std::string_view name, std::size_t capacity = 1024) {
  const auto opened = registry.OpenLocalMachineKey(key);
  if (!opened) return std::nullopt;
  return opened->QueryText(name, capacity);
}

// The value of "v" under [K] when its line reads "v"=<data>.
std::optional<std::string> ParseValue(std::string_view data, std::size_t capacity = 1024) {
  // Wraps the data in the smallest whole file: the header line, section [K] with its time, and one
  // value line. Each case then tests only how the data after '=' is decoded, and `capacity` passes
  // through to the query.
  const std::string text = "WINE REGISTRY Version 2\n[K] 1\n\"v\"=" + std::string(data) + "\n";
  return Query(WineRegistry::FromText(text), "K", "v", capacity);
}

TEST(WineRegistryTest, ReadsValuesOfARealisticFile) {
  const WineRegistry registry = WineRegistry::FromFile(kFixture);
  struct Case {
    const char* key;
    const char* name;
    std::optional<std::string> expected;
  };
  // The first three rows reach one key through other letter cases and a trailing backslash. The
  // empty name asks for the key's default value. The last rows need whole names to match: a
  // missing value, a key without a default, an unknown subkey, and "TQ510", which is only the
  // start of a key's name.
  const Case cases[] = {
      {"Software\\SOLKARN\\TQ510SYS\\SDK", "Product", "Qx530"},
      {"software\\solkarn\\tq510sys\\sdk", "PRODUCT", "Qx530"},
      {"Software\\SOLKARN\\TQ510SYS\\SDK\\", "product", "Qx530"},
      {"Software\\SOLKARN\\TQ510SYS\\SDK", "", "SDK root"},
      {"Software\\SOLKARN\\TQ510SYS\\SDK", "Version", "515"},
      {"Software\\SOLKARN\\TQ510SYS\\SDK", "Flags", "Qx530"},
      {"Software\\SOLKARN\\TQ510SYS\\SDK\\QX530", "Path", "C:\\SOLKARN\\SDK\\Qx530"},
      {"Software\\SOLKARN\\TQ510SYS\\SDK\\Qx530", "Description", "表示 SDK \"Qx\"\ttab"},
      {"Software\\Microsoft\\Windows\\CurrentVersion", "MediaPath", "%SystemRoot%\\Media"},
      {"Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesPath", "%ProgramFiles%"},
      {"Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", "C:\\Program Files"},
      {"System\\CurrentControlSet\\Control\\Session Manager\\Environment", "TEMP",
       "%SystemRoot%\\temp"},
      // Missing values and keys.
      {"Software\\SOLKARN\\TQ510SYS\\SDK", "Path", std::nullopt},
      {"Software\\SOLKARN\\TQ510SYS\\SDK\\Qx530", "", std::nullopt},
      {"Software\\SOLKARN\\TQ510SYS\\SDK\\Other", "Path", std::nullopt},
      {"Software\\SOLKARN\\TQ510", "Product", std::nullopt},
  };
  // Streaming key and name makes a failing row name itself.
  for (const Case& c : cases) {
    EXPECT_EQ(Query(registry, c.key, c.name), c.expected) << c.key << " : " << c.name;
  }
}

TEST(WineRegistryTest, KeysExistWhenOnlyTheirSubkeysHaveSections) {
  const WineRegistry registry = WineRegistry::FromFile(kFixture);
  // The empty path is the root; each of these keys has no section of its own, only sections of
  // keys below it, so it opens without the value.
  for (const char* key : {"Software", "SOFTWARE\\solkarn", "Software\\SOLKARN\\TQ510SYS", ""}) {
    const auto opened = registry.OpenLocalMachineKey(key);
    ASSERT_NE(opened, nullptr) << key;
    EXPECT_EQ(opened->QueryText("Product", 64), std::nullopt) << key;
  }
  // Prefixes of names ("Soft", "Qx5") are not keys, and neither is a name no section uses.
  for (const char* key : {"Soft", "Software\\SOLKARN\\TQ510SYS\\SDK\\Qx5", "Hardware"}) {
    EXPECT_EQ(registry.OpenLocalMachineKey(key), nullptr) << key;
  }
}

TEST(WineRegistryTest, DecodesEscapesAndValueForms) {
  struct Case {
    const char* data;
    std::optional<std::string> expected;
  };
  // \0 ends the text the query returns, so str(7):"one\0two\0" gives "one". dword and the 4- and
  // 8-byte hex forms come back as decimal text from little-endian bytes, so hex(b) with 01 in its
  // fifth byte gives 2^32 = 4294967296. hex(1) is UTF-16LE text: 68,88 and 3a,79 are the code
  // units \x8868 and \x793a of the row above. hex(7) gives its first string. Any malformed data
  // drops the value and leaves the other lines.
  const Case cases[] = {
      {R"("a\\b\"c")", "a\\b\"c"},
      {R"("line\nnext\ttab")", "line\nnext\ttab"},
      {R"("cut\0here")", "cut"},
      {R"("\x8868\x793a")", "表示"},
      {R"("\x30c9a")",
       "ド"
       "a"},                                        // at most four hex digits
      {R"("\xd83d\xde00!")", "\xF0\x9F\x98\x80!"},  // a surrogate pair is one character
      {R"("\xd83d!")", "\xEF\xBF\xBD!"},            // a lone surrogate is U+FFFD
      {R"("\xde00")", "\xEF\xBF\xBD"},
      {R"("\q\[")", "q["},
      {"\"表示\"", "表示"},  // UTF-8 written by hand
      {R"(str(7):"one\0two\0")", "one"},
      {"dword:ffffffff", "4294967295"},
      {"dword:0000002a", "42"},
      {"hex:41,42,43", "ABC"},
      {"hex:95,5c,8e,a6", "表示"},  // binary data is what an ANSI program reads: CP932
      {"hex(1):68,88,3a,79,00,00", "表示"},
      {"hex(4):2a,00,00,00", "42"},
      {"hex(b):00,00,00,00,01,00,00,00", "4294967296"},
      {"hex(7):61,00,00,00,62,00,00,00,00,00", "a"},
      {"hex:", ""},
      // Malformed data leaves the value out.
      {R"("unterminated)", std::nullopt},
      {R"("text" trailing)", std::nullopt},
      {"dword:", std::nullopt},
      {"dword:12x", std::nullopt},
      {"hex:4g", std::nullopt},
      {"hex(1:41,00", std::nullopt},
      {"str(2)\"x\"", std::nullopt},
      {"word:1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseValue(c.data), c.expected) << c.data;
}

TEST(WineRegistryTest, ReadsNamesDefaultsAndContinuedHexLists) {
  // CRLF line ends and a hex list continued with "\" at a line's end. A continuation holding "zz"
  // loses the whole value. A list whose continuation line is the next value line loses its own
  // value, but that next value still parses. "Same" and "SAME" fold to one name, and the later
  // line wins.
  const WineRegistry registry = WineRegistry::FromText(
      "WINE REGISTRY Version 2\r\n"
      "[A\\\\Key\\]x] 1\r\n"
      "\"Quoted \\\"Name\\\"\"=\"q\"\r\n"
      "@=\"default\"\r\n"
      "\"Long\"=hex(2):41,00,42,00,\\\r\n"
      "  43,00,\\\r\n"
      "  00,00\r\n"
      "\"After\"=\"still here\"\r\n"
      "\"Broken\"=hex:41,\\\n"
      "  zz\n"
      "\"Cut\"=hex:41,\\\n"
      "\"Next\"=\"line after a cut list\"\n"
      "\"Same\"=\"first\"\n"
      "\"SAME\"=\"second\"\n"
      "[a\\\\KEY\\]X] 2\n"
      "\"Added\"=\"later\"\n");
  // "[A\\\\Key\\]x]" in the file is "A\\Key\]x": a doubled backslash separates names and \] is a
  // literal bracket, so the key is A\Key]x.
  EXPECT_EQ(Query(registry, "a\\key]X", "quoted \"name\""), "q");
  EXPECT_EQ(Query(registry, "A\\Key]x", ""), "default");
  EXPECT_EQ(Query(registry, "A\\Key]x", "Long"), "ABC");
  EXPECT_EQ(Query(registry, "A\\Key]x", "After"), "still here");
  EXPECT_EQ(Query(registry, "A\\Key]x", "Broken"), std::nullopt);
  EXPECT_EQ(Query(registry, "A\\Key]x", "Cut"), std::nullopt);
  EXPECT_EQ(Query(registry, "A\\Key]x", "Next"), "line after a cut list");
  EXPECT_EQ(Query(registry, "A\\Key]x", "same"), "second");
  // The second section spells the same key with other cases, and its values join the first
  // section's values.
  EXPECT_EQ(Query(registry, "A\\Key]x", "Added"), "later");  // sections of one key merge
}

TEST(WineRegistryTest, KeysAndValueNamesMatchAsWineMatchesThem) {
  // Names written as \x escapes of full-width letters, and Greek names with accents, must fold to
  // match queries in another case.
  const WineRegistry registry = WineRegistry::FromText(
      "WINE REGISTRY Version 2\n"
      "[Software\\\\SOLKARN\\\\TQ510SYS\\\\SDK\\\\\\xff31\\xff38\\xff15\\xff13\\xff10] 1\n"
      "\"\\xff30\\xff41\\xff54\\xff48\"=\"C:\\\\SDK\"\n"
      "[Software\\\\Ελληνικά] 1\n"
      "\"Όνομα\"=\"greek\"\n");
  EXPECT_EQ(Query(registry, "SOFTWARE\\SOLKARN\\TQ510SYS\\SDK\\Ｑｘ５３０", "ＰＡＴＨ"), "C:\\SDK");
  EXPECT_EQ(Query(registry, "Software\\ΕΛΛΗΝΙΚΆ", "όνομα"), "greek");
  // Folding does not turn full-width letters into ASCII, so the ASCII spelling is another key.
  EXPECT_EQ(Query(registry, "SOFTWARE\\SOLKARN\\TQ510SYS\\SDK\\Qx530", "Path"), std::nullopt);
}

TEST(WineRegistryTest, SectionLinesInEveryFormNameTheirKey) {
  // Wine writes "[Software\\\\X] time"; files written by hand or by other tools spell
  // the same key with escapes, doubled or outer backslashes, blanks before the bracket.
  const char* const headers[] = {
      "[Software\\\\SOLKARN] 1",     "[software\\\\\\\\solkarn\\\\] 1",
      "[\\\\Software\\\\SOLKARN]",   "  [Software\\\\SOLK\\x41RN] 1",
      "[Software\\\\SOLK\\101RN] 1", "[\\x53oftware\\\\solkarn]\r",
  };
  // Each header must name Software\SOLKARN and not SOLKARNX, the near name before it. The section
  // after it must still be read as its own key, so the header does not swallow the lines that
  // follow.
  for (const char* header : headers) {
    const WineRegistry registry = WineRegistry::FromText(
        std::string("WINE REGISTRY Version 2\n[Software\\\\SOLKARNX] 1\n\"v\"=\"other\"\n") +
        header + "\n\"v\"=\"value\"\n[Software\\\\SOLKARN\\\\Sub] 1\n\"v\"=\"sub\"\n");
    EXPECT_EQ(Query(registry, "Software\\SOLKARN", "v"), "value") << header;
    EXPECT_EQ(Query(registry, "Software\\SOLKARN\\Sub", "v"), "sub") << header;
  }
  // A key that only its subkeys name exists, without values; a broken line names none.
  for (const char* header : {"[Software\\\\SOLKARN\\\\Deeper\\\\Key] 1",
                             "[\\x53oftware\\\\SOLKARN\\\\\\x0044eeper\\\\x]"}) {
    // Both headers name keys below "deeper": the second through \x escapes, where \x0044 is four
    // hex digits followed by "eeper". So deeper opens but has no values, and "deep" is only part
    // of a name.
    const WineRegistry registry = WineRegistry::FromText(std::string("WINE REGISTRY Version 2\n") +
                                                         header + "\n\"v\"=\"x\"\n");
    ASSERT_NE(registry.OpenLocalMachineKey("SOFTWARE\\solkarn\\deeper"), nullptr) << header;
    EXPECT_EQ(Query(registry, "SOFTWARE\\solkarn\\deeper", "v"), std::nullopt) << header;
    EXPECT_EQ(registry.OpenLocalMachineKey("SOFTWARE\\solkarn\\deep"), nullptr) << header;
  }
  // A section line without its closing bracket names no key, so not even the first name in it
  // exists. This text also has no header line.
  EXPECT_EQ(WineRegistry::FromText("[Software\\\\SOLKARN\\\\Sub\n").OpenLocalMachineKey("Software"),
            nullptr);
}

TEST(WineRegistryViewTest, A32BitProgramReadsThe32BitViewOfA64BitPrefixFirst) {
  // The SDK key in the views: "32" only in Software\Wow6432Node, "64" only in Software,
  // "both" in both with different values, "empty32" in both but without the value in the
  // 32-bit view.
  const std::string body =
      "[Software\\\\Wow6432Node\\\\V\\\\32] 1\n\"v\"=\"32-bit\"\n"
      "[Software\\\\V\\\\64] 1\n\"v\"=\"64-bit\"\n"
      "[Software\\\\Wow6432Node\\\\V\\\\Both] 1\n\"v\"=\"32-bit\"\n"
      "[Software\\\\V\\\\Both] 1\n\"v\"=\"64-bit\"\n"
      "[Software\\\\wow6432node\\\\V\\\\Empty32] 1\n\"other\"=\"x\"\n"
      "[Software\\\\V\\\\Empty32] 1\n\"v\"=\"64-bit\"\n"
      "[System\\\\Wow6432Node\\\\S] 1\n\"v\"=\"32-bit\"\n"
      "[System\\\\S] 1\n\"v\"=\"64-bit\"\n";
  // The comment and blank lines before the arch line check that DeclaresWin64 looks past them to
  // the first key.
  const auto registry = [&](const char* arch) {
    return WineRegistry::FromText(std::string("WINE REGISTRY Version 2\n;; c\n\n") + arch + "\n\n" +
                                  body);
  };
  const WineRegistry win64 = registry("#arch=win64");
  const WineRegistry win32 = registry("#arch=win32");
  const WineRegistry unsaid = registry("");
  EXPECT_TRUE(win64.Win64());
  EXPECT_FALSE(win32.Win64());
  EXPECT_FALSE(unsaid.Win64());
  struct Case {
    const char* key;
    std::optional<std::string> win64, win32;
  };
  // The win32 column is also expected for the file without an arch line. On win64, Empty32's
  // 32-bit key exists because "wow6432node" folds to Wow6432Node. So that key opens and "v" is not
  // looked up in the 64-bit view.
  const Case cases[] = {
      {"SOFTWARE\\V\\32", "32-bit", std::nullopt},
      {"SOFTWARE\\V\\64", "64-bit", "64-bit"},
      {"SOFTWARE\\V\\Both", "32-bit", "64-bit"},
      {"software\\v\\empty32", std::nullopt, "64-bit"},  // the key that opened gives the values
      {"Software\\Wow6432Node\\V\\Both", "32-bit", "32-bit"},  // named in full
      {"System\\S", "64-bit", "64-bit"},                       // only Software has views
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Query(win64, c.key, "v"), c.win64) << c.key;
    EXPECT_EQ(Query(win32, c.key, "v"), c.win32) << c.key;
    EXPECT_EQ(Query(unsaid, c.key, "v"), c.win32) << c.key;
  }
}

TEST(WineRegistryViewTest, TheArchLineAndThe32BitViewOfAKey) {
  struct ArchCase {
    const char* text;
    bool win64;
  };
  // An arch line after a section line is read as part of that key, not of the file, so it does not
  // make the file 64-bit; empty text is 32-bit.
  const ArchCase arches[] = {
      {"WINE REGISTRY Version 2\n;; All keys\n\n#arch=win64\n\n[A] 1\n", true},
      {"WINE REGISTRY Version 2\r\n\r\n#arch=win64\r\n", true},
      {"WINE REGISTRY Version 2\n\n#arch=win32\n", false},
      {"WINE REGISTRY Version 2\n\n[A] 1\n", false},
      {"WINE REGISTRY Version 2\n\n[A] 1\n#arch=win64\n", false},  // a key's line, not the file's
      {"", false},
  };
  for (const ArchCase& c : arches) EXPECT_EQ(DeclaresWin64(c.text), c.win64) << c.text;

  struct ViewCase {
    const char* key;
    std::optional<std::string> view;
  };
  // The view path is normalised, dropping leading, trailing and doubled backslashes, but keeps the
  // caller's spelling ("SOFTWARE"). Full-width "ｓｏｆｔｗａｒｅ" does not fold to Software, so it has no
  // view.
  const ViewCase views[] = {
      {"Software\\SOLKARN\\SDK", "Software\\Wow6432Node\\SOLKARN\\SDK"},
      {"\\SOFTWARE\\\\Renesas\\", "SOFTWARE\\Wow6432Node\\Renesas"},
      {"ｓｏｆｔｗａｒｅ\\X", std::nullopt},  // full-width: another key
      {"Software", std::nullopt},
      {"Software\\WOW6432NODE\\X", std::nullopt},
      {"System\\X", std::nullopt},
  };
  for (const ViewCase& c : views) EXPECT_EQ(Wow64KeyPath(c.key), c.view) << c.key;
}

TEST(WineRegistryTest, AValueMustFitTheCapacityInCp932WithItsTerminator) {
  // 63 characters and the terminator fill 64 bytes exactly; 64 characters need 65.
  const std::string product63(63, 'P');
  const std::string product64(64, 'P');
  EXPECT_EQ(ParseValue("\"" + product63 + "\"", 64), product63);
  EXPECT_EQ(ParseValue("\"" + product64 + "\"", 64), std::nullopt);
  EXPECT_EQ(ParseValue("\"" + product64 + "\"", 65), product64);
  // 表 is three bytes in UTF-8 but two in CP932: 31 of them and 1 ASCII take 63 bytes.
  std::string japanese;
  for (int i = 0; i < 31; ++i) japanese += "表";
  // Measured in CP932 and not in UTF-8: 31 × 2 + 1 = 63, plus the terminator gives 64. Adding "y"
  // or another 表 makes 65, which does not fit.
  EXPECT_EQ(ParseValue("\"" + japanese + "x\"", 64), japanese + "x");
  EXPECT_EQ(ParseValue("\"" + japanese + "xy\"", 64), std::nullopt);
  EXPECT_EQ(ParseValue("\"" + japanese + "表\"", 64), std::nullopt);
  // Data with its own terminator needs no second one; text after a \0 still takes room.
  EXPECT_EQ(ParseValue("hex(1):41,00,42,00,00,00", 3), "AB");
  EXPECT_EQ(ParseValue(R"("A\0BC")", 4), std::nullopt);
  EXPECT_EQ(ParseValue(R"("A\0BC")", 5), "A");
  EXPECT_EQ(ParseValue("\"\"", 1), "");
  EXPECT_EQ(ParseValue("\"\"", 0), std::nullopt);
}

TEST(WineRegistryTest, MissingUnreadableOrGarbageFilesAreEmptyRegistries) {
  test::TestPrefix prefix;
  const auto dir = prefix.Root();
  // A missing path and the prefix's drive_c path both give an empty registry, not a failure.
  for (const auto& file : {dir / "absent.reg", dir / "drive_c"}) {
    EXPECT_EQ(WineRegistry::FromFile(file).OpenLocalMachineKey("Software"), nullptr) << file;
  }
  // The s suffix keeps the leading NUL inside the string, so the parser sees every byte.
  EXPECT_EQ(WineRegistry::FromText("\0\xff\x01[\n\"x\"=\"y\"\n"s).OpenLocalMachineKey("Software"),
            nullptr);

  // Garbage lines are skipped; values after a broken section line belong to no key.
  const WineRegistry registry = WineRegistry::FromText(
      "[Good] 1\n"
      "garbage line\n"
      "\"v\"=\"kept\"\n"
      "\"w\" \"x\"\n"
      "[Broken\\\\Key 2\n"
      "\"lost\"=\"value\"\n");
  EXPECT_EQ(Query(registry, "Good", "v"), "kept");
  EXPECT_EQ(Query(registry, "Good", "lost"), std::nullopt);
  EXPECT_EQ(registry.OpenLocalMachineKey("Broken"), nullptr);
}

TEST(WineRegistryFileTest, SeesTheFileAsItNowStands) {
  // HEW may be installed (or registered) while the window is open; the next workspace
  // file must name its help file.
  test::TestPrefix prefix;
  const auto file = prefix.Root() / "system.reg";
  const auto write = [](const std::filesystem::path& to, std::string_view location) {
    std::ofstream(to, std::ios::binary)
        << "WINE REGISTRY Version 2\n[Software\\\\Renesas\\\\AutoUpdate\\\\HEW] 1\n"
        << "\"Location\"=\"" << location << "\"\n";
  };
  const auto location = [](const Registry& r) {
    return Query(r, "SOFTWARE\\Renesas\\AutoUpdate\\HEW", "Location");
  };
  // Starts without the file so that the first query shows a registry made from a missing file.
  std::filesystem::remove(file);
  const WineRegistryFile registry(file);
  EXPECT_EQ(location(registry), std::nullopt);

  // The file is created after construction, so the stamp's exists flag changes and the next open
  // reads it.
  write(file, "C:\\\\Hew1");  // created after the start
  EXPECT_EQ(location(registry), "C:\\Hew1");

  // Replaced as Wine does it: a new file renamed over the old one.
  write(prefix.Root() / "system.reg.new", "C:\\\\Hew2");
  // A rename gives a new file in place of the old one, so the stamp differs even if other fields
  // happen to match.
  std::filesystem::rename(prefix.Root() / "system.reg.new", file);
  EXPECT_EQ(location(registry), "C:\\Hew2");

  // Rewritten in place with the same size: the time tells.
  const auto before = std::filesystem::last_write_time(file);
  // "C:\\Hew3" is as long as the first value, so the size stays the same. Setting the time one
  // second later makes the stamp differ even on a file system with coarse time stamps.
  write(file, "C:\\\\Hew3");
  std::filesystem::last_write_time(file, before + std::chrono::seconds(1));
  EXPECT_EQ(location(registry), "C:\\Hew3");

  // After removal the next query reads nothing and finds no value.
  std::filesystem::remove(file);
  EXPECT_EQ(location(registry), std::nullopt);
}

TEST(WineRegistryTest, SurvivesEveryTruncationAndRandomDamageOfARealFile) {
  const std::string text = test::ReadBytes(kFixture);
  ASSERT_FALSE(text.empty());
  // Every prefix of the fixture, from empty to whole, must parse and open without fault; the
  // result itself is not checked.
  for (std::size_t n = 0; n <= text.size(); ++n) {
    (void)WineRegistry::FromText(std::string_view(text).substr(0, n))
        .OpenLocalMachineKey("Software\\SOLKARN\\TQ510SYS\\SDK");
  }
  // A fixed seed makes each run damage the same bytes.
  std::mt19937 random(2024);
  for (int round = 0; round < 200; ++round) {
    std::string damaged = text;
    for (int i = 0; i < 8; ++i) {
      // Eight random bytes are overwritten with random values in each of the 200 copies.
      damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
    }
    const WineRegistry registry = WineRegistry::FromText(damaged);
    // Damage may remove the key, so the query runs only when the key opens.
    if (const auto key = registry.OpenLocalMachineKey("Software\\SOLKARN\\TQ510SYS\\SDK")) {
      (void)key->QueryText("Product", 64);
    }
  }
}

}  // namespace
}  // namespace tessel
