/*
 * Tests the main.c writer in four ways. Golden files hold the new-installation output. Targeted
 * line checks cover the palette, screen allocation, port order, port blocks, trigger lines,
 * template flags, negative positions and unknown codes. Every generated case is compiled with gcc
 * and an SH4 cross compiler when they are installed. Full generation runs use an in-memory file
 * system and a Wine-style prefix. NewInstallation is the baseline, and With changes only the
 * options a case needs. The case tables are functions that both the checking tests and
 * CompilableSources read, so any case added to a table is also compiled. Lines splits the text at
 * LF, and ContainsBlock reports where a multi-line match breaks off.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "generation/GenerationRun.h"
#include "model/SdkEnvironment.h"
#include "platform/HostFileSystem.h"
#include "platform/TextFile.h"
#include "platform/WineRegistry.h"
#include "srcgen/MainSourceWriter.h"
#include "tests/support/Golden.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/support/OutputTree.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/SystemWords.h"
#include "tests/support/TestPrefix.h"

namespace tessel {
namespace {

using test::MatchesGolden;

// The product that numbers its default-port buttons straight through and lacks a fifth video port.
constexpr const char* kQx530 = "Qx530";
// Any name other than kQx530 takes the other products' path in the writer.
constexpr const char* kOther = "Qx510";

// The settings of a new installation: display 512 x 480 at 0, 0 on plane 6 with overlay
// plane 5 and palette 1; port 0 alone in use; four 512 x 512 monochrome screens; every
// template flag on. Ports 1 to 4 get each product's own defaults.
ProjectSettings NewInstallation(const char* product, int boardSystem) {
  // Starts from a default ProjectSettings; every option not set below keeps its default.
  ProjectSettings s;
  s.productName = product;
  s.boardSystem = boardSystem;
  const bool qx530 = std::string(product) == kQx530;
  SourceOptions& o = s.options;
  o.dispSizeX = 512;
  o.dispSizeY = 480;
  o.dispPlane = 6;
  o.dispOvlPlane = 5;
  o.dispPalette = 1;
  for (int p = 0; p < kVideoPortCount; ++p) {
    // Port 0 and every Qx530 port get camera type 1; ports 1 to 5 of other products get 3.
    o.vpCamType[p] = p == 0 || qx530 ? 1 : 3;
    o.vpVfSize[p] = 0x01E00200;
    // Interlace mode follows the same split as the camera type: 0 for port 0 and the Qx530, 1 for
    // the others.
    o.vpItlMode[p] = p == 0 || qx530 ? 0 : 1;
    o.vpSSpeed[p] = 10;
    // Only port 0 is in use, so the port-order rules never apply to the baseline.
    o.vpUse[p] = p == 0 ? 1 : 0;
  }
  o.allocNum = 4;
  o.allocSize = 0x02000200;
  // Chained assignment turns on all five template flags.
  o.srcEnable = o.srcInit = o.srcDisp = o.srcVideo = o.srcAlloc = 1;
  return s;
}

ProjectSettings With(const char* product, int boardSystem,
                     const std::function<void(SourceOptions&)>& change) {
  // The change gets the options by reference, so a case states only what differs from the
  // baseline.
  ProjectSettings s = NewInstallation(product, boardSystem);
  change(s.options);
  return s;
}

std::string Generate(const ProjectSettings& s) {
  TextOutput out;
  WriteMainSource(s, out);
  return out.Text();
}

// The bytes of main.c on disk.
std::string FileBytes(const ProjectSettings& s) {
  // The bytes as MainSourceFile would have them written, i.e. the CP932 form that the golden files
  // hold.
  return EncodeTextFile(Generate(s), TextEncoding::Cp932);
}

std::vector<std::string> Lines(const ProjectSettings& s) {
  std::vector<std::string> lines;
  const std::string text = Generate(s);
  std::size_t start = 0;
  // Each line is cut at its LF; text after the last LF would not be returned, which the check
  // below catches.
  for (std::size_t lf; (lf = text.find('\n', start)) != std::string::npos; start = lf + 1) {
    lines.push_back(text.substr(start, lf - start));
  }
  // For "a\nb", start ends at 2 against a size of 3, so a missing final line end fails here.
  EXPECT_EQ(start, text.size()) << "the text must end with a line end";
  return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Substring search over all lines; used where the indent or the rest of the line does not matter.
bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// Whether `block` appears somewhere as consecutive lines. On failure, shows where the
// longest partial match breaks off.
::testing::AssertionResult ContainsBlock(const std::vector<std::string>& lines,
                                         const std::vector<std::string>& block) {
  // Keeps the first start with the longest partial match, so the message points at the earliest
  // place that came closest.
  std::size_t bestStart = 0, bestLength = 0;
  for (std::size_t start = 0; start < lines.size(); ++start) {
    std::size_t n = 0;
    while (n < block.size() && start + n < lines.size() && lines[start + n] == block[n]) ++n;
    // A full match at any start is enough; later starts are not looked at.
    if (n == block.size()) return ::testing::AssertionSuccess();
    if (n > bestLength) bestStart = start, bestLength = n;
  }
  if (bestLength == 0) {
    return ::testing::AssertionFailure() << "no line \"" << block.front() << "\"";
  }
  const std::size_t at = bestStart + bestLength;
  return ::testing::AssertionFailure()
         << "line " << at + 1 << ": expected \"" << block[bestLength] << "\", got \""
         << (at < lines.size() ? lines[at] : "<end of file>") << "\"";
}

std::vector<std::string> ErrorCheck(const std::string& message) {
  // The writer's check one level into main: if and closing brace at one tab, body at two, then the
  // blank line.
  return {"\tif( ret ){", "\t\t" + message, "\t\treturn;", "\t}", ""};
}

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// ---------------------------------------------------------------------------------------
// The cases. Every file that these tables describe is also given to real compilers below.

struct GoldenCase {
  ProjectSettings settings;
  const char* golden;
};

// The plain and device-ID worked examples for both products. Each form's file is the same for
// either product, since port 0 alone is in use and both products name it VIDEO_PORT0.
std::vector<GoldenCase> GoldenCases() {
  std::vector<GoldenCase> cases;
  for (const char* product : {kQx530, kOther}) {
    cases.push_back({NewInstallation(product, 0), "srcgen/main_worked_plain.c"});
    cases.push_back({NewInstallation(product, 1), "srcgen/main_worked_devid.c"});
    // Without the initialisation only the frame is written, whatever the other flags.
    cases.push_back(
        {With(product, 1, [](SourceOptions& o) { o.srcInit = 0; }), "srcgen/main_no_init.c"});
  }
  return cases;
}

struct PaletteCase {
  const char* what;
  ProjectSettings settings;
  // Whether the loop variable is still needed for the screen loop once the palette is off.
  bool loopVariable;  // "int i;"
  // The exact text expected on the right of cfgdisp.overlay_plane, e.g. "0" when the plane code is
  // 0.
  const char* overlayPlane;
  const char* overlayPalette;
};

// The first case still allocates four screens, so "int i;" stays. The other two remove the screen
// loop too, by one screen or by no allocation, so it goes.
std::vector<PaletteCase> PaletteOffCases() {
  return {
      {"no overlay plane", With(kQx530, 0, [](SourceOptions& o) { o.dispOvlPlane = 0; }), true, "0",
       "DISP_PALLET_1"},
      {"no palette, one screen",
       With(kOther, 1,
            [](SourceOptions& o) {
              o.dispPalette = 0;
              o.allocNum = 1;
            }),
       false, "DISP_PLANE_5", "0"},
      {"no palette, no allocation",
       With(kOther, 0,
            [](SourceOptions& o) {
              o.dispPalette = 0;
              o.srcAlloc = 0;
            }),
       false, "DISP_PLANE_5", "0"},
  };
}

struct AllocCase {
  ProjectSettings settings;
  // Starts at the header's title line, since the opening rule line is shared with every other
  // section.
  std::vector<std::string> expected;  // from the section header's title to the blank line
};

std::vector<AllocCase> AllocationCases() {
  // The expected section for a scalar gImgID with one allocation call; dev is the device prefix
  // including its comma and space.
  const auto single = [](const char* dev, const char* call) {
    return std::vector<std::string>{
        "\t\t画像メモリ領域確保",
        "\t----------------------------------------*/",
        "\tgImgID = " + std::string(call) + "( " + dev + "IMG_FS_1024H_768V );",
        "\tif( gImgID < 0 ){",
        "\t\tprintf( \"" + std::string(call) + " ERROR\\n\" );",
        "\t\treturn;",
        "\t}",
        ""};
  };
  // Sets the count and attribute and an allocation size that the tests expect to be written as
  // IMG_FS_1024H_768V.
  const auto size = [](int num, int attr) {
    return [=](SourceOptions& o) {
      o.allocNum = num;
      o.allocAttr = attr;
      o.allocSize = 0x03000400;
    };
  };
  // Counts 1, 0 and -3 all give the scalar form; attribute 0 gives AllocImg and 1 or 4
  // AllocRGBImg; count 2 gives the loop over gImgID[i].
  return {
      {With(kQx530, 0, size(1, 0)), single("", "AllocImg")},
      {With(kOther, 1, size(0, 4)), single("devID, ", "AllocRGBImg")},
      {With(kOther, 0, size(-3, 1)), single("", "AllocRGBImg")},
      {With(kQx530, 1, size(2, 4)),
       {"\t\t画像メモリ領域確保", "\t----------------------------------------*/",
        "\tfor( i=0; i<2; i++ ){", "\t\tgImgID[i] = AllocRGBImg( devID, IMG_FS_1024H_768V );",
        "\t\tif( gImgID[i] < 0 ){", "\t\t\tprintf( \"AllocRGBImg ERROR\\n\" );", "\t\t\treturn;",
        "\t\t}", "\t}", ""}},
  };
}

struct PortOrderCase {
  const char* product;
  std::vector<int> inUse;
  int defaultPort;
  std::vector<const char*> order;  // port symbols in the order of their blocks
};

// Traced through PortOrder: Qx530 ports 0, 1 and 3 with default 1 rotate to 0 2 3 4 5 1, giving 0,
// 3, 1. Other products with ports 0 and 2 and button 3 map to slot 2, giving 0 then 2. Ports 3 and
// 4 with button 4 map to slot 3, giving 4 then 3. With one port, as in {2} with 3, nothing moves.
std::vector<PortOrderCase> PortOrderCases() {
  return {
      {kQx530, {0}, 0, {"VIDEO_PORT0"}},
      {kQx530, {0, 1}, 0, {"VIDEO_PORT1", "VIDEO_PORT0"}},
      {kQx530, {0, 1, 3}, 1, {"VIDEO_PORT0", "VIDEO_PORT3", "VIDEO_PORT1"}},
      {kQx530, {0, 1, 2, 3}, 3, {"VIDEO_PORT0", "VIDEO_PORT1", "VIDEO_PORT2", "VIDEO_PORT3"}},
      {kQx530, {1, 2}, 0, {"VIDEO_PORT1", "VIDEO_PORT2"}},  // default port not in use
      {kQx530, {1, 2}, 4, {"VIDEO_PORT1", "VIDEO_PORT2"}},
      // The board has no fifth port, whatever the settings file says.
      {kQx530, {0, 4}, 0, {"VIDEO_PORT0"}},
      {kQx530, {4}, 0, {}},
      {kQx530, {}, 0, {}},
      // Other products number the default-port buttons 0, 2, 3, 4, 5.
      {kOther, {0, 2}, 3, {"VIDEO_PORT0", "NTSC_PORT1"}},
      {kOther, {0, 2}, 0, {"NTSC_PORT1", "VIDEO_PORT0"}},
      {kOther, {1, 2, 3}, 2, {"NTSC_PORT1", "NTSC_PORT2", "NTSC_PORT0"}},
      {kOther, {3, 4}, 4, {"NTSC_PORT3", "NTSC_PORT2"}},
      {kOther, {3, 4}, 5, {"NTSC_PORT2", "NTSC_PORT3"}},
      {kOther, {2}, 3, {"NTSC_PORT1"}},
      {kOther, {0, 1}, 6, {"VIDEO_PORT0", "NTSC_PORT0"}},  // out of range: order kept
      {kOther, {0, 1}, -1, {"VIDEO_PORT0", "NTSC_PORT0"}},
      {kOther, {}, 0, {}},
  };
}

// Clears every slot first because the baseline has port 0 in use, then marks only the case's
// ports.
ProjectSettings PortOrderSettings(const PortOrderCase& c) {
  return With(c.product, 0, [&](SourceOptions& o) {
    for (int p = 0; p < kVideoPortCount; ++p) o.vpUse[p] = 0;
    for (int p : c.inUse) o.vpUse[p] = 1;
    o.vpDefPort = c.defaultPort;
  });
}

struct PortBlockCase {
  ProjectSettings settings;
  std::vector<std::string> expected;  // the whole video input section
};

// Each case puts a single port, with every option on, in a different slot, and checks the whole
// video section.
std::vector<PortBlockCase> PortBlockCases() {
  // One port with everything on: every line of its block names the port.
  const auto onePort = [](int port) {
    return [=](SourceOptions& o) {
      // Port 0 is switched off so the chosen port is the only block in the section.
      o.vpUse[0] = 0;
      o.vpUse[port] = 1;
      o.vpCamType[port] = 3;
      o.vpVfSize[port] = 0x00F00280;
      o.vpItlMode[port] = 2;
      o.vpDelayEn[port] = 1;
      o.vpHDelay[port] = 12;
      o.vpVDelay[port] = -3;
      o.vpTrigEn[port] = 1;
      o.vpTrigMd[port] = 16;
      o.vpTrigTh[port] = 1;
      o.vpSSpeed[port] = 30;
    };
  };
  const auto block = [](const std::string& port, const std::string& dev, const char* trigger) {
    const auto message = [&](const char* call) {
      return "printf( \"" + std::string(call) + " ERROR [" + port + "]\\n\" );";
    };
    // The expected section ends with the eight empty lines and the release header's first line, so
    // it also checks that video input is the last section before release.
    return Concat(
        {{"\t/*----------------------------------------", "\t\t映像入力設定",
          "\t----------------------------------------*/"},
         {"\tret = ActiveVideoPort( " + dev + port + " );"},
         ErrorCheck(message("ActiveVideoPort")),
         {"\tret = SelectCamera( " + dev + "CAMERA_PORT0, BW_CAMERA );"},
         ErrorCheck(message("SelectCamera")),
         {"\tret = SetVideoFrame( " + dev + "NONINTERLACE_FAST, VIDEO_FS_640H_240V );"},
         ErrorCheck(message("SetVideoFrame")),
         {"\tret = SetVFDelay( " + dev + "12, -3 );"},
         ErrorCheck(message("SetVFDelay")),
         {trigger},
         ErrorCheck(message("SetTriggerMode")),
         {"", "", "", "", "", "", "", "", "\t/*----------------------------------------"}});
  };
  // Slot 1 of another product is NTSC_PORT0 and slot 4 is NTSC_PORT3, while Qx530 slots keep their
  // numbers. The plain trigger line has a blank before the comma and the device form does not.
  return {
      {With(kOther, 0, onePort(1)),
       block("NTSC_PORT0", "", "\tret = SetTriggerMode( DI_POSI | DI_THROUGH , 30 );")},
      {With(kOther, 1, onePort(1)),
       block("NTSC_PORT0", "devID, ",
             "\tret = SetTriggerMode( devID, DI_POSI | DI_THROUGH, 30 );")},
      {With(kOther, 0, onePort(4)),
       block("NTSC_PORT3", "", "\tret = SetTriggerMode( DI_POSI | DI_THROUGH , 30 );")},
      {With(kQx530, 0, onePort(3)),
       block("VIDEO_PORT3", "", "\tret = SetTriggerMode( DI_POSI | DI_THROUGH , 30 );")},
      {With(kQx530, 1, onePort(2)),
       block("VIDEO_PORT2", "devID, ",
             "\tret = SetTriggerMode( devID, DI_POSI | DI_THROUGH, 30 );")},
  };
}

struct TriggerCase {
  int mode;
  int diThrough;
  const char* plain;
  const char* device;
};

// Modes 0, 2, 16 and 17 have their own symbols; 5 and 1 fall back to NOTRIGER. Any non-zero DI
// through, here also 7, adds DI_THROUGH.
constexpr TriggerCase kTriggerCases[] = {
    {2, 0, "ret = SetTriggerMode( TRIGER , 250 );", "ret = SetTriggerMode( devID, TRIGER, 250 );"},
    {16, 0, "ret = SetTriggerMode( DI_POSI , 250 );",
     "ret = SetTriggerMode( devID, DI_POSI, 250 );"},
    {17, 0, "ret = SetTriggerMode( DI_NEGA , 250 );",
     "ret = SetTriggerMode( devID, DI_NEGA, 250 );"},
    {0, 0, "ret = SetTriggerMode( NOTRIGER , 250 );",
     "ret = SetTriggerMode( devID, NOTRIGER, 250 );"},
    {5, 0, "ret = SetTriggerMode( NOTRIGER , 250 );",
     "ret = SetTriggerMode( devID, NOTRIGER, 250 );"},
    {2, 1, "ret = SetTriggerMode( TRIGER | DI_THROUGH , 250 );",
     "ret = SetTriggerMode( devID, TRIGER | DI_THROUGH, 250 );"},
    {16, 1, "ret = SetTriggerMode( DI_POSI | DI_THROUGH , 250 );",
     "ret = SetTriggerMode( devID, DI_POSI | DI_THROUGH, 250 );"},
    {17, 1, "ret = SetTriggerMode( DI_NEGA | DI_THROUGH , 250 );",
     "ret = SetTriggerMode( devID, DI_NEGA | DI_THROUGH, 250 );"},
    {0, 1, "ret = SetTriggerMode( NOTRIGER | DI_THROUGH , 250 );",
     "ret = SetTriggerMode( devID, NOTRIGER | DI_THROUGH, 250 );"},
    {1, 7, "ret = SetTriggerMode( NOTRIGER | DI_THROUGH , 250 );",
     "ret = SetTriggerMode( devID, NOTRIGER | DI_THROUGH, 250 );"},
};

// Port 0 of the other product with the trigger on and speed 250, so only mode and DI through
// differ between cases.
ProjectSettings TriggerSettings(const TriggerCase& c, int boardSystem) {
  return With(kOther, boardSystem, [&](SourceOptions& o) {
    o.vpTrigEn[0] = 1;
    o.vpTrigMd[0] = c.mode;
    o.vpTrigTh[0] = c.diThrough;
    o.vpSSpeed[0] = 250;
  });
}

// Each flag off (srcInit above 1 counts as on) leaves out its sections and whatever
// they alone need.
struct FlagCase {
  ProjectSettings settings;
  // Substrings that must appear on no line.
  std::vector<const char*> absent;
  std::vector<const char*> present;
};

// With both display and allocation off, nothing needs the loop variable, so "int i;" must be
// absent. A srcInit of 2 must still write the whole body.
std::vector<FlagCase> FlagCases() {
  return {
      {With(kQx530, 0, [](SourceOptions& o) { o.srcDisp = 0; }),
       {"lut01", "RGB_BLACK", "cfgdisp", "PalTbl", "SetConfigDisp"},
       {"\tint i;", "int gImgID[4];"}},
      {With(kOther, 1, [](SourceOptions& o) { o.srcAlloc = 0; }),
       {"gImgID", "AllocImg", "画像メモリ領域確保"},
       {"\tint i;", "lut01"}},
      {With(kOther, 0,
            [](SourceOptions& o) {
              o.srcAlloc = 0;
              o.srcDisp = 0;
            }),
       {"int i;", "gImgID", "cfgdisp"},
       {"ActiveVideoPort"}},
      {With(kQx530, 1, [](SourceOptions& o) { o.srcVideo = 0; }),
       {"映像入力設定", "ActiveVideoPort"},
       {"CloseIPDev( devID );"}},
      {With(kOther, 0, [](SourceOptions& o) { o.srcInit = 2; }),
       {},
       {"lut01", "int gImgID[4];", "StopIP( boardNo );"}},
  };
}

ProjectSettings NegativeStart() {
  return With(kOther, 0, [](SourceOptions& o) {
    o.dispStartX = -16;
    o.dispStartY = -1;
  });
}

// Codes no table knows: written as the empty text (no compiler accepts the result).
ProjectSettings UnknownCodes() {
  return With(kOther, 0, [](SourceOptions& o) {
    o.dispPlane = 9;
    o.dispOvlPlane = 12;
    o.dispPalette = 7;
    o.allocSize = 0x01E00200;
    o.vpCamType[0] = -1;
    o.vpVfSize[0] = 0x02000200;
    o.vpItlMode[0] = 7;
    o.vpTrigEn[0] = 1;
    o.vpTrigMd[0] = 5;
  });
}

// ---------------------------------------------------------------------------------------

TEST(MainSourceWriterTest, NewInstallationMatchesTheGoldenFiles) {
  // Compares bytes, so encoding, tabs and line ends all count.
  for (const GoldenCase& c : GoldenCases()) {
    SCOPED_TRACE(c.settings.productName + " boardSystem " + std::to_string(c.settings.boardSystem) +
                 " " + c.golden);
    EXPECT_TRUE(MatchesGolden(FileBytes(c.settings), c.golden));
  }
}

TEST(MainSourceWriterTest, PaletteSwitchedOff) {
  for (const PaletteCase& c : PaletteOffCases()) {
    SCOPED_TRACE(c.what);
    // Split into lines so the checks below can match whole lines, indent included.
    const auto lines = Lines(c.settings);
    EXPECT_FALSE(Mentions(lines, "#define"));
    EXPECT_FALSE(Mentions(lines, "lut01"));
    EXPECT_FALSE(Mentions(lines, "PalTbl"));
    EXPECT_EQ(HasLine(lines, "\tint i;"), c.loopVariable);
    EXPECT_TRUE(HasLine(lines, std::string("\tcfgdisp.overlay_plane  = ") + c.overlayPlane +
                                   ";\t\t\t/* オーバレイ表示プレーン番号\t*/"));
    EXPECT_TRUE(HasLine(lines, std::string("\tcfgdisp.overlay_pallet = ") + c.overlayPalette +
                                   ";\t\t\t/* オーバレイ表示パレット番号\t*/"));
    // The display check is followed directly by the next section.
    EXPECT_TRUE(ContainsBlock(lines, Concat({ErrorCheck("printf( \"SetConfigDisp ERROR\\n\" );"),
                                             {"\t/*----------------------------------------"}})));
  }
}

TEST(MainSourceWriterTest, ScreenAllocation) {
  for (const AllocCase& c : AllocationCases()) {
    const int num = c.settings.options.allocNum;
    SCOPED_TRACE("allocNum " + std::to_string(num));
    const auto lines = Lines(c.settings);
    EXPECT_TRUE(ContainsBlock(lines, c.expected));
    // Checks that the global declaration agrees with the allocation form: an array of num entries
    // only when num > 1.
    EXPECT_TRUE(HasLine(
        lines, num > 1 ? "int gImgID[" + std::to_string(num) + "];\t\t\t/* 画面番号          */"
                       : "int gImgID;"));
  }
}

TEST(MainSourceWriterTest, DefaultPortIsWrittenLast) {
  for (const PortOrderCase& c : PortOrderCases()) {
    SCOPED_TRACE(std::string(c.product) + " default port " + std::to_string(c.defaultPort));
    // All cases use the plain form, so the ActiveVideoPort lines have no devID prefix to strip.
    const auto lines = Lines(PortOrderSettings(c));
    std::vector<std::string> written;
    for (const std::string& line : lines) {
      if (line.starts_with("\tret = ActiveVideoPort( ")) written.push_back(line);
    }
    std::vector<std::string> expected;
    for (const char* symbol : c.order) {
      expected.push_back("\tret = ActiveVideoPort( " + std::string(symbol) + " );");
    }
    EXPECT_EQ(written, expected);
    // The section header must be present exactly when at least one port block is written.
    EXPECT_EQ(HasLine(lines, "\t\t映像入力設定"), !c.order.empty());
  }
}

TEST(MainSourceWriterTest, PortBlockNamesItsPortInEveryLine) {
  for (const PortBlockCase& c : PortBlockCases()) {
    SCOPED_TRACE(c.settings.productName + " boardSystem " + std::to_string(c.settings.boardSystem));
    EXPECT_TRUE(ContainsBlock(Lines(c.settings), c.expected));
  }
}

TEST(MainSourceWriterTest, TriggerLines) {
  for (const TriggerCase& c : kTriggerCases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " DI through " + std::to_string(c.diThrough));
    EXPECT_TRUE(HasLine(Lines(TriggerSettings(c, 0)), std::string("\t") + c.plain));
    EXPECT_TRUE(HasLine(Lines(TriggerSettings(c, 1)), std::string("\t") + c.device));
  }
  // DI through alone writes no trigger line.
  const auto lines = Lines(With(kOther, 0, [](SourceOptions& o) { o.vpTrigTh[0] = 1; }));
  EXPECT_FALSE(Mentions(lines, "SetTriggerMode"));
}

TEST(MainSourceWriterTest, TemplateFlags) {
  for (const FlagCase& c : FlagCases()) {
    SCOPED_TRACE(c.settings.productName + " boardSystem " + std::to_string(c.settings.boardSystem));
    const auto lines = Lines(c.settings);
    for (const char* text : c.absent) EXPECT_FALSE(Mentions(lines, text)) << text;
    for (const char* text : c.present) EXPECT_TRUE(Mentions(lines, text)) << text;
  }
  // Any srcInit other than 0 writes the same file as 1.
  EXPECT_EQ(Generate(With(kOther, 0, [](SourceOptions& o) { o.srcInit = 2; })),
            Generate(NewInstallation(kOther, 0)));
}

TEST(MainSourceWriterTest, NegativeStartPositionKeepsItsSign) {
  const auto lines = Lines(NegativeStart());
  EXPECT_TRUE(
      HasLine(lines, "\tcfgdisp.dpx            = -16;\t\t\t\t\t\t/* Ｘ方向の表示開始位置 \t\t*/"));
  EXPECT_TRUE(
      HasLine(lines, "\tcfgdisp.dpy            = -1;\t\t\t\t\t\t/* Ｙ方向の表示開始位置\t\t\t*/"));
}

TEST(MainSourceWriterTest, UnknownCodesAreWrittenAsEmptyText) {
  // Each listed line shows a value table returning the empty text, or the NONINTERLACE and
  // NOTRIGER fallbacks for the interlace and trigger codes.
  const auto lines = Lines(UnknownCodes());
  for (const char* line : {
           "\tcfgdisp.disp_plane     = ;\t\t\t/* 映像表示プレーン番号 \t\t*/",
           "\tcfgdisp.overlay_plane  = ;\t\t\t/* オーバレイ表示プレーン番号\t*/",
           "\tcfgdisp.overlay_pallet = ;\t\t\t/* オーバレイ表示パレット番号\t*/",
           "\tret = SetDispPalette( , &PalTbl);",
           "\t\tgImgID[i] = AllocImg(  );",
           "\tret = SelectCamera( CAMERA_PORT0,  );",
           "\tret = SetVideoFrame( NONINTERLACE,  );",
           "\tret = SetTriggerMode( NOTRIGER , 10 );",
       }) {
    EXPECT_TRUE(HasLine(lines, line)) << line;
  }
}

// ---------------------------------------------------------------------------------------
// A real compiler reads every file above, against our own declarations of the SDK calls
// (testdata/srcgen/include). The device-ID form is compiled with MULTI_BOARD_CONFIG, the
// define its projects carry, under which those declarations take the device handle.

std::vector<ProjectSettings> CompilableSources() {
  std::vector<ProjectSettings> all;
  for (const auto& c : GoldenCases()) all.push_back(c.settings);
  for (const auto& c : PaletteOffCases()) all.push_back(c.settings);
  for (const auto& c : AllocationCases()) all.push_back(c.settings);
  for (const auto& c : PortOrderCases()) all.push_back(PortOrderSettings(c));
  for (const auto& c : PortBlockCases()) all.push_back(c.settings);
  for (const auto& c : kTriggerCases) {
    all.push_back(TriggerSettings(c, 0));
    all.push_back(TriggerSettings(c, 1));
  }
  for (const auto& c : FlagCases()) all.push_back(c.settings);
  all.push_back(NegativeStart());
  return all;
}

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessel-mainc-XXXXXX");
    // mkdtemp replaces the XXXXXX in the buffer in place. On failure path_ stays empty, which the
    // caller asserts on and the destructor skips.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchDir() {
    // The error_code overload keeps a failed removal from throwing in the destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

bool HasProgram(const std::string& name) {
  // Asks the shell whether the program is on PATH, with all output discarded.
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

struct Compilation {
  // Stays -1 when popen fails or the compiler does not exit normally.
  int status = -1;
  std::string output;
};

Compilation CompileAll(const std::string& compiler, const std::vector<std::string>& files,
                       bool deviceForm) {
  // Only parses and checks, writing no objects. The input charset matches the CP932 bytes on disk,
  // and comment warnings are turned into errors.
  std::string command = compiler + " -fsyntax-only -finput-charset=CP932 -Wall -Werror=comment";
  if (deviceForm) command += " -DMULTI_BOARD_CONFIG";
  // Single quotes keep paths with blanks as one argument.
  command += " -I'" + test::TestDataPath("srcgen/include") + "'";
  for (const std::string& file : files) command += " '" + file + "'";
  // Merges stderr into the pipe so the diagnostics land in output for the failure message.
  command += " 2>&1";
  Compilation result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    result.output.append(buffer, n);
  }
  const int status = pclose(pipe);
  // The shell's exit status of the compiler; 0 means every file passed.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string WriteSource(const std::filesystem::path& dir, const std::string& name,
                        const ProjectSettings& s) {
  const std::filesystem::path file = dir / name;
  // Binary mode writes the CP932 bytes unchanged.
  std::ofstream(file, std::ios::binary) << FileBytes(s);
  return file.string();
}

void ExpectAllCompile(const std::string& compiler) {
  // Skips without failing on machines that lack the compiler.
  if (!HasProgram(compiler)) GTEST_SKIP() << compiler << " is not installed; skipping";
  ScratchDir dir;
  ASSERT_FALSE(dir.Path().empty());
  std::vector<std::string> plain, device;
  int n = 0;
  for (const ProjectSettings& s : CompilableSources()) {
    const std::string name = "main" + std::to_string(++n) + ".c";
    (s.boardSystem != 0 ? device : plain).push_back(WriteSource(dir.Path(), name, s));
  }
  for (bool deviceForm : {false, true}) {
    // All files of one form in a single compiler run; the output lists whichever failed.
    const Compilation c = CompileAll(compiler, deviceForm ? device : plain, deviceForm);
    EXPECT_EQ(c.status, 0) << (deviceForm ? "device-ID form" : "plain form") << ":\n" << c.output;
  }
  // The check does reject a broken file.
  const std::string broken = WriteSource(dir.Path(), "unknown.c", UnknownCodes());
  // Shows that the command really fails on a file it must reject, so a pass above means something.
  EXPECT_NE(CompileAll(compiler, {broken}, false).status, 0);
}

TEST(MainSourceCompileTest, Sh4CrossCompilerReadsEveryGeneratedFile) {
  ExpectAllCompile("sh4-linux-gnu-gcc");
}

TEST(MainSourceCompileTest, HostCompilerReadsEveryGeneratedFile) { ExpectAllCompile("gcc"); }

// ---------------------------------------------------------------------------------------
// Through the generation run: where main.c lands.

class MainSourceRunTest : public ::testing::Test {
 protected:
  // The output directory must exist in the in-memory file system before any run.
  MainSourceRunTest() { files.AddDirectories("C:\\Out"); }

  // RunGeneration fills the settings member, e.g. srcDir, which the tests read afterwards; the
  // working options are the plain-form baseline.
  GenerationResult Run(bool vc, bool hew, bool sln, const char* product = kQx530) {
    settings.productName = product;
    GenerationInputs in;
    in.projectVc = vc;
    in.projectHew = hew;
    in.createSln = sln;
    in.outputDirText = "C:\\Out";
    in.projectNameText = "Demo";
    in.workingOptions = NewInstallation(product, 0).options;
    return RunGeneration(settings, in, services, prompt);
  }

  ProjectSettings settings;
  test::MemoryFileSystem files;
  test::MemoryRegistry registry;  // empty
  RandomUuidSource uuids;
  Services services{registry, files, uuids};
  test::ScriptedPrompt prompt;
};

TEST_F(MainSourceRunTest, WithoutAProjectKindMainSourceLandsInTheProjectRoot) {
  // No VC or HEW project, though a solution is asked for.
  const GenerationResult result = Run(false, false, true, kOther);
  EXPECT_TRUE(result.completed);
  // Without a project kind the sources go to the project root, not to a src directory.
  EXPECT_EQ(settings.srcDir, "C:\\Out\\Demo");
  EXPECT_TRUE(MatchesGolden(files.Contents("C:\\Out\\Demo\\main.c"), "srcgen/main_worked_plain.c"));
  ASSERT_FALSE(prompt.shown.empty());
  // The last prompt of a successful run is the completion message.
  EXPECT_EQ(prompt.shown.back().text, "完了しました！");
}

TEST_F(MainSourceRunTest, WithProjectKindsMainSourceLandsInTheSourceDirectory) {
  for (const test::OutputTreeRow& row : test::OutputTree("C:\\Out", "Demo")) {
    // Rows without a project kind are covered by the test above.
    if (row.projectVc == 0 && row.projectHew == 0) continue;
    SCOPED_TRACE(testing::PrintToString(row));
    // A fresh file system and prompt log per row, so one row's files cannot satisfy the next.
    files = test::MemoryFileSystem();
    files.AddDirectories("C:\\Out");
    prompt.shown.clear();
    EXPECT_TRUE(Run(row.projectVc == 1, row.projectHew == 1, row.createSln == 1).completed);
    EXPECT_EQ(settings.srcDir, row.srcDir);
    EXPECT_TRUE(
        MatchesGolden(files.Contents(row.srcDir + "\\main.c"), "srcgen/main_worked_plain.c"));
  }
}

TEST_F(MainSourceRunTest, AFailedWriteStopsTheRun) {
  // Writes to main.c fail with the in-memory file system's injected error.
  files.FailWritesTo("C:\\Out\\Demo\\main.c");
  const GenerationResult result = Run(false, false, false);
  EXPECT_FALSE(result.completed);
  ASSERT_FALSE(prompt.shown.empty());
  // The reason on the second line.
  EXPECT_EQ(prompt.shown.back().text,
            "main.cの作成に失敗しました！\nファイル C:\\Out\\Demo\\main.c に書き込めません：" +
                test::SystemWords(test::MemoryFileSystem::kInjectedError));
  EXPECT_EQ(prompt.shown.back().kind, MessageKind::Error);
}

// A new installation on a Wine-style prefix: the defaults read from its registry give
// the worked example, written to the disk through the drive mapping.
TEST(MainSourceEndToEndTest, NewInstallationWritesTheWorkedExample) {
  for (const char* product : {kQx530, kOther}) {
    SCOPED_TRACE(product);
    test::TestPrefix prefix;
    // The SDK goes into the prefix's registry, and its Users directory is made on the host so the
    // run has a place to write.
    prefix.RegisterSdk(product, "C:\\SDK");
    std::filesystem::create_directories(prefix.HostC("SDK\\Users"));
    const WineRegistry registry = WineRegistry::FromFile(prefix.Root() / "system.reg");
    HostFileSystem files(prefix.Drives());
    RandomUuidSource uuids;
    const Services services{registry, files, uuids};
    test::ScriptedPrompt prompt;

    ProjectSettings settings;
    // Reads the product's defaults from the registry into settings, including outputDir.
    ASSERT_TRUE(ReadSdkEnvironment(settings, registry));
    GenerationInputs in;
    in.outputDirText = settings.outputDir;
    in.projectNameText = "Demo";
    in.workingOptions = settings.options;
    ASSERT_TRUE(RunGeneration(settings, in, services, prompt).completed);
    // Read through the host path of drive C, matching the plain golden file means the registry
    // defaults produce the same main.c as NewInstallation in the plain form.
    EXPECT_TRUE(MatchesGolden(test::ReadBytes(prefix.HostC("SDK\\Users\\Demo\\src\\main.c")),
                              "srcgen/main_worked_plain.c"));
  }
}

}  // namespace
}  // namespace tessel
