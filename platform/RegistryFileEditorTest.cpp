/*
 * Tests of EscapeRegistryText and RegistryFileEditor, most of them comparing the edited text byte
 * for byte with the fixture file changed by hand. Fixture32 turns the fixture into a 32-bit prefix
 * so that SetString edits the keys that are already there, while the 64-bit fixture shows the
 * Wow6432Node redirection. Several tests read the result back with WineRegistry, so that the
 * editor and the reader must agree on which section and line a value lives in.
 */
#include <gtest/gtest.h>

#include "platform/RegistryFileEditor.h"
#include "platform/WineRegistry.h"
#include "tests/support/Golden.h"
#include "tests/support/TestPrefix.h"

namespace tessel {
namespace {

// Section headers carry this instant as decimal seconds, 1700000000.
const auto kWhen = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
// Both are the #time form of the header seconds: SetString must rewrite the key's #time line along
// with its header.
constexpr const char* kOldTime = "#time=1d689c921a68000";  // 1600000000, as in the fixture
constexpr const char* kNewTime = "#time=1da1747c66d0000";  // 1700000000

// What Wine reads from `escaped` written between double quotes.
std::string ReadBack(const std::string& escaped) {
  // The closing quote is appended so the parse stops at the end of the text; an unterminated parse
  // yields a text no case expects, and the comparison fails.
  const std::string quoted = escaped + "\"";
  std::size_t pos = 0;
  return ParseRegistryEscapes(quoted, pos, '"').value_or("(unterminated)");
}

// A 64-bit prefix's registry with an SDK registered in the 64-bit view, and the same file
// of a 32-bit prefix, which has one view only.
std::string Fixture() { return test::ReadBytes(test::TestDataPath("cli/system.reg")); }
std::string Fixture32() {
  std::string text = Fixture();
  // 11 is the length of "#arch=win64"; with win32, KeyInFile leaves Software keys where they are.
  text.replace(text.find("#arch=win64"), 11, "#arch=win32");
  return text;
}

// `text` with the first occurrence of `from` after `after` replaced by `to`.
std::string Replaced(std::string text, const std::string& after, const std::string& from,
                     const std::string& to) {
  // `from` is searched from `after` on, so only the line of the intended key changes; the checks
  // fail the test when either text is missing, and the guard keeps replace from running with npos.
  const auto start = text.find(after);
  const auto at = text.find(from, start);
  EXPECT_NE(start, std::string::npos) << after;
  EXPECT_NE(at, std::string::npos) << from;
  if (start != std::string::npos && at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(RegistryTextTest, EscapesAsWineWritesAndReadsBack) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  // A \x escape reads as many hex digits as follow, so it is padded to four only when a hex digit
  // comes next; octal escapes are padded to three when an octal digit follows.
  const Case cases[] = {
      {"C:\\SDK\\", "C:\\\\SDK\\\\"},
      {"say \"hi\"", "say \\\"hi\\\""},
      {"日本", "\\x65e5\\x672c"},
      {"\u00e9a", "\\x00e9a"},  // a hex digit follows: the escape takes four digits
      {"\u00e9z", "\\xe9z"},
      {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
      {std::string("\x01") + "7", "\\0017"},  // an octal digit follows: three digits
      {std::string("\x01") + "x", "\\1x"},
      {"\U0001F600", "\\xd83d\\xde00"},  // UTF-16 surrogates
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeRegistryText(c.text, "\""), c.escaped) << c.text;
    EXPECT_EQ(ReadBack(c.escaped), c.text) << c.escaped;
  }
  // Only the given delimiters are escaped: for a key name in brackets the double quote stays as it
  // is.
  EXPECT_EQ(EscapeRegistryText("a[b]\"", "[]"), "a\\[b\\]\"");
}

TEST(RegistryFileEditorTest, ReplacesAValueInPlaceAndKeepsEveryOtherLine) {
  auto editor = RegistryFileEditor::Open(Fixture32());
  ASSERT_TRUE(editor);
  // The fixture spells the value "product"; keys and values match without regard to case.
  editor->SetString("SOFTWARE\\solkarn\\TQ510SYS\\SDK", "Product", "Qx530", kWhen);

  // The trailing space makes the first replacement hit the header's timestamp, not text inside the
  // key name.
  const std::string key = "[Software\\\\SOLKARN\\\\TQ510SYS\\\\SDK] ";
  std::string expected = Replaced(Fixture32(), key, key + "1600000000", key + "1700000000");
  expected = Replaced(expected, key, kOldTime, kNewTime);
  // The key and the value keep the fixture's spelling, not the case passed to SetString.
  expected = Replaced(expected, key, "\"product\"=\"Qx510\"", "\"product\"=\"Qx530\"");
  EXPECT_TRUE(test::SameBytes(editor->Text(), expected));
}

TEST(RegistryFileEditorTest, AddsAValueToTheEndOfItsKey) {
  auto editor = RegistryFileEditor::Open(Fixture32());
  ASSERT_TRUE(editor);
  editor->SetString("Software\\SOLKARN\\TQ510SYS\\SDK\\QX510", "Path", "D:\\sdk", kWhen);
  // The quotes inside the value come out backslashed.
  editor->SetString("Software\\SOLKARN\\TQ510SYS\\SDK\\QX510", "Board", "\"2\"", kWhen);

  const std::string key = "[Software\\\\SOLKARN\\\\TQ510SYS\\\\SDK\\\\Qx510] ";
  std::string expected = Replaced(Fixture32(), key, key + "1600000000", key + "1700000000");
  expected = Replaced(expected, key, kOldTime, kNewTime);
  // The expected text puts Board directly after Path, so Path is the last value line of this key
  // in the fixture.
  expected = Replaced(expected, key, "\"Path\"=\"C:\\\\Program Files\\\\SOLKARN\\\\Qx510\\\\\"\n",
                      "\"Path\"=\"D:\\\\sdk\"\n\"Board\"=\"\\\"2\\\"\"\n");
  EXPECT_TRUE(test::SameBytes(editor->Text(), expected));
}

// The fixture's Blob continues over several lines; the test checks that the continuation lines go
// with it and that the next value follows directly.
TEST(RegistryFileEditorTest, ReplacesAValueThatRunsOverSeveralLines) {
  auto editor = RegistryFileEditor::Open(Fixture32());
  ASSERT_TRUE(editor);
  editor->SetString("Software\\Wine\\Test\\Binary", "blob", "x", kWhen);
  const std::string text = editor->Text();
  EXPECT_NE(text.find("\"Blob\"=\"x\"\n\"Multi\"=hex(7):"), std::string::npos) << text;
  EXPECT_EQ(text.find("17,18,19"), std::string::npos) << text;
}

TEST(RegistryFileEditorTest, AppendsAMissingKeyAsWineWritesIt) {
  auto editor = RegistryFileEditor::Open(Fixture32());
  ASSERT_TRUE(editor);
  // The new section is separated by a blank line and doubles each backslash of the key path.
  editor->SetString("Software\\Renesas\\AutoUpdate\\HEW", "Location", "C:\\Renesas\\Hew", kWhen);
  EXPECT_TRUE(test::SameBytes(
      editor->Text(), Fixture32() + "\n[Software\\\\Renesas\\\\AutoUpdate\\\\HEW] 1700000000\n"
                                    "#time=1da1747c66d0000\n"
                                    "\"Location\"=\"C:\\\\Renesas\\\\Hew\"\n"));
}

// An empty text gets Wine's header and the prefix's arch line before the first section.
TEST(RegistryFileEditorTest, StartsANewFileWithWinesHeaderAndTheArchOfThePrefix) {
  // A 64-bit prefix keeps the keys of a 32-bit program in the 32-bit view.
  struct Case {
    bool win64;
    const char* arch;
    const char* software;
  };
  for (const Case& c : {Case{true, "#arch=win64", "Software\\\\Wow6432Node"},
                        Case{false, "#arch=win32", "Software"}}) {
    auto editor = RegistryFileEditor::Open("", c.win64);
    ASSERT_TRUE(editor);
    editor->SetString("Software\\SOLKARN\\TQ510SYS\\SDK", "Product", "Qx530", kWhen);
    // The backslash is doubled and each character beyond ASCII becomes a \x escape of its UTF-16
    // code unit.
    editor->SetString("Software\\SOLKARN\\TQ510SYS\\SDK\\Qx530", "Path", "C:\\開発\\SDK", kWhen);
    EXPECT_TRUE(
        test::SameBytes(editor->Text(), std::string("WINE REGISTRY Version 2\n"
                                                    ";; All keys relative to \\\\Machine\n"
                                                    "\n") +
                                            c.arch + "\n\n[" + c.software +
                                            "\\\\SOLKARN\\\\TQ510SYS\\\\SDK] 1700000000\n"
                                            "#time=1da1747c66d0000\n"
                                            "\"Product\"=\"Qx530\"\n"
                                            "\n[" +
                                            c.software +
                                            "\\\\SOLKARN\\\\TQ510SYS\\\\SDK\\\\Qx530] 1700000000\n"
                                            "#time=1da1747c66d0000\n"
                                            "\"Path\"=\"C:\\\\\\x958b\\x767a\\\\SDK\"\n"));
  }
}

TEST(RegistryFileEditorTest, WritesThe32BitViewOfA64BitPrefixAndLeavesThe64BitKeyAlone) {
  auto editor = RegistryFileEditor::Open(Fixture());
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->KeyInFile("Software\\SOLKARN\\TQ510SYS\\SDK"),
            "Software\\Wow6432Node\\SOLKARN\\TQ510SYS\\SDK");
  // Only keys below Software are redirected.
  EXPECT_EQ(editor->KeyInFile("System\\X"), "System\\X");
  editor->SetString("Software\\SOLKARN\\TQ510SYS\\SDK", "Product", "Qx530", kWhen);
  // The 64-bit key of the fixture is left as it is; the 32-bit view gets a section of its own at
  // the end.
  EXPECT_TRUE(test::SameBytes(
      editor->Text(), Fixture() + "\n[Software\\\\Wow6432Node\\\\SOLKARN\\\\TQ510SYS\\\\SDK] "
                                  "1700000000\n#time=1da1747c66d0000\n\"Product\"=\"Qx530\"\n"));
  // The program reads its own value; keys missing from the 32-bit view come from the other.
  const WineRegistry registry = WineRegistry::FromText(editor->Text());
  EXPECT_EQ(
      registry.OpenLocalMachineKey("SOFTWARE\\SOLKARN\\TQ510SYS\\SDK")->QueryText("Product", 64),
      "Qx530");
  EXPECT_EQ(registry.OpenLocalMachineKey("SOFTWARE\\SOLKARN\\TQ510SYS\\SDK\\Qx510")
                ->QueryText("Path", 256),
            "C:\\Program Files\\SOLKARN\\Qx510\\");
}

// The key is named in a different case than the file spells it, with its name escaped in the file
// and written plainly in the call.
TEST(RegistryFileEditorTest, FindsAKeyAsWineDoesBeyondAscii) {
  const std::string text =
      "WINE REGISTRY Version 2\n"
      "[Software\\\\SDK\\\\\\xff31\\xff38\\xff15\\xff13\\xff10] 1\n"
      "\"\\xff30\\xff21\\xff34\\xff28\"=\"old\"\n";
  auto editor = RegistryFileEditor::Open(text);
  ASSERT_TRUE(editor);
  editor->SetString("SOFTWARE\\sdk\\Ｑｘ５３０", "Ｐａｔｈ", "new", kWhen);
  // The header's timestamp changes, but no #time line is added to a key that had none.
  EXPECT_EQ(editor->Text(),
            "WINE REGISTRY Version 2\n"
            "[Software\\\\SDK\\\\\\xff31\\xff38\\xff15\\xff13\\xff10] 1700000000\n"
            "\"\\xff30\\xff21\\xff34\\xff28\"=\"new\"\n");
}

// Wine reads both sections as one key and the later value wins, so the editor sets the value in
// the last section, drops the earlier V line so that no other value is read, and stamps both
// headers; [C] stays untouched.
TEST(RegistryFileEditorTest, TakesTheValueWineWouldReadWhenAKeyIsWrittenTwice) {
  auto editor = RegistryFileEditor::Open(
      "WINE REGISTRY Version 2\n"
      "[A\\\\B] 1\n\"V\"=\"1\"\n\"W\"=\"w\"\n"
      "[C] 1\n\"V\"=\"c\"\n"
      "[a\\\\b] 1\n\"v\"=\"2\"\n");
  ASSERT_TRUE(editor);
  editor->SetString("A\\B", "V", "3", kWhen);
  EXPECT_EQ(editor->Text(),
            "WINE REGISTRY Version 2\n"
            "[A\\\\B] 1700000000\n\"W\"=\"w\"\n"
            "[C] 1\n\"V\"=\"c\"\n"
            "[a\\\\b] 1700000000\n\"v\"=\"3\"\n");
}

// Found by fuzzing: files that Wine reads one way and the editor read another, so that a
// value it set was not the one read back, or a line of another key was lost.
TEST(RegistryFileEditorTest, SetsTheValueThatWineReadsBackInOddlyWrittenFiles) {
  struct Case {
    const char* what;
    std::string body;
  };
  const Case cases[] = {
      {"a broken section line ends the key before it",
       "[A\\\\B] 1\n\"W\"=\"w\"\n[broken\n\n[C] 1\n\"X\"=\"x\"\n"},
      {"doubled backslashes name the same key", "[A\\\\B] 1\n[a\\\\\\\\b\\\\] 1\n\"V\"=\"old\"\n"},
      {"blanks before the name and the '='", "[A\\\\B] 1\n\"V\"=\n \t\"v\" =\"old\"\n"},
      {"a hex list cut short by the next section",
       "[A\\\\B] 1\n\"V\"=hex:00,\\\n[C] 1\n\"X\"=\"x\"\n"},
  };
  // Each case is checked by what Wine reads back, not by the exact text: V must be "new" and,
  // where there is a [C], its X must stay in C and not move into A\B.
  for (const Case& c : cases) {
    auto editor = RegistryFileEditor::Open(std::string(kWineRegistrySignature) + "\n" + c.body);
    ASSERT_TRUE(editor) << c.what;
    editor->SetString("A\\B", "V", "new", kWhen);
    const WineRegistry registry = WineRegistry::FromText(editor->Text());
    const auto key = registry.OpenLocalMachineKey("A\\B");
    ASSERT_TRUE(key) << c.what;
    EXPECT_EQ(key->QueryText("V", 256).value_or("(none)"), "new") << c.what << "\n"
                                                                  << editor->Text();
    if (c.body.find("[C]") == std::string::npos) continue;
    const auto other = registry.OpenLocalMachineKey("C");
    ASSERT_TRUE(other) << c.what << "\n" << editor->Text();
    EXPECT_EQ(other->QueryText("X", 256).value_or("(none)"), "x") << c.what;
    EXPECT_FALSE(key->QueryText("X", 256)) << c.what;
  }
}

TEST(RegistryFileEditorTest, RefusesAFileThatIsNotWines) {
  // A REGEDIT4 export is refused, and so is a non-empty text whose first line is not the
  // signature; a signature line ending in CRLF is accepted.
  EXPECT_FALSE(RegistryFileEditor::Open("REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software]\n"));
  EXPECT_FALSE(RegistryFileEditor::Open("\n"));
  EXPECT_TRUE(RegistryFileEditor::Open("WINE REGISTRY Version 2\r\n"));
}

}  // namespace
}  // namespace tessel
