/*
 * Tests ReadSdkEnvironment against registries built from Wine system.reg text. SdkKeys writes the
 * SDK key and, when a path is given, the product's subkey; ReadFrom runs the reader on it and
 * returns the record, with the result stored as an int. One test covers each product family's
 * defaults, one the completion of the SDK path, and one the values that are refused.
 */
#include <gtest/gtest.h>

#include "model/SdkEnvironment.h"
#include "platform/WineRegistry.h"
#include "tests/support/TestPrefix.h"

namespace tessel {
namespace {

using test::RegEscape;

// A system.reg body holding the SDK key; an empty `product` or `path` leaves that value out.
std::string SdkKeys(const std::string& product, const std::optional<std::string>& path) {
  // system.reg doubles each backslash of a key name, so the key reads
  // SOFTWARE\SOLKARN\TQ510SYS\SDK once parsed.
  std::string body = "[Software\\\\SOLKARN\\\\TQ510SYS\\\\SDK] 1700000000\n";
  if (!product.empty()) body += "\"Product\"=\"" + RegEscape(product) + "\"\n";
  if (path) {
    body += "\n[Software\\\\SOLKARN\\\\TQ510SYS\\\\SDK\\\\" + RegEscape(product) +
            "] 1700000000\n\"Path\"=\"" + RegEscape(*path) + "\"\n";
  }
  return body;
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// boardSystem 0 selects qx500sgl.lib and leaves out the MULTI_BOARD_CONFIG define, which the first
// test expects.
ProjectSettings ReadFrom(const std::string& systemReg, int* status) {
  ProjectSettings s;
  s.boardSystem = 0;
  *status = ReadSdkEnvironment(s, WineRegistry::FromText(systemReg));
  return s;
}

TEST(ReadSdkEnvironment, SetsTheDefaultsOfEachProductFamily) {
  struct Case {
    std::string product;
    bool qx530;
  };
  // IsQx530Product ignores ASCII case, so all three spellings are one family, while productName
  // keeps the case as written.
  for (const Case& c :
       {Case{"Qx530", true}, Case{"QX530", true}, Case{"qx530", true}, Case{"Qx510", false}}) {
    SCOPED_TRACE(c.product);
    int status = 1;
    const ProjectSettings s = ReadFrom(SdkKeys(c.product, "C:\\S"), &status);
    ASSERT_EQ(status, 0);
    const std::string n = c.qx530 ? "2" : "3";
    EXPECT_EQ(s.productName, c.product);
    EXPECT_EQ(s.sdkPath, "C:\\S\\");
    EXPECT_EQ(s.outputDir, "C:\\S\\Users");
    EXPECT_EQ(s.projectName, "Project");
    EXPECT_EQ(s.vcInclude, "C:\\S\\SDK\\VC\\inc");
    EXPECT_EQ(s.vcDefine, "WINVER=0x0501;_CRT_SECURE_NO_DEPRECATE;WIN32");
    EXPECT_EQ(s.vcLibrary, "C:\\S\\SDK\\VC\\lib\\qx500sgl.lib");
    EXPECT_EQ(s.shInclude, "C:\\S\\SDK\\SH\\inc");
    EXPECT_EQ(s.shDefine, "");
    // n is the library generation digit, and only clibx ends in .rel; the five entries are joined
    // by ';' in link order.
    EXPECT_EQ(s.shLibrary, "C:\\S\\SDK\\SH\\lib\\volfs" + n + ".lib;C:\\S\\SDK\\SH\\lib\\vsqcmd" +
                               n + ".lib;C:\\S\\SDK\\SH\\lib\\vsqctl" + n +
                               ".lib;C:\\S\\SDK\\SH\\lib\\osbase" + n +
                               ".lib;C:\\S\\SDK\\SH\\lib\\clibx" + n + ".rel");
    EXPECT_EQ(s.shSection, c.qx530 ? "P,C,D,B(B0000000)" : "P,C,D,B(08800000)");

    const SourceOptions& o = s.options;
    EXPECT_EQ((std::vector<int>{o.dispSizeX, o.dispSizeY, o.dispStartX, o.dispStartY, o.dispPlane,
                                o.dispOvlPlane, o.dispPalette}),
              (std::vector<int>{512, 480, 0, 0, 6, 5, 1}));
    for (int port = 0; port < kVideoPortCount; ++port) {
      SCOPED_TRACE(port);
      // On Qx530 every port gets port 0's camera type 1 and interlace mode 0; on other products
      // ports 1 to 4 get 3 and 1.
      const bool likePort0 = port == 0 || c.qx530;
      EXPECT_EQ(o.vpCamType[port], likePort0 ? 1 : 3);
      EXPECT_EQ(PackedHorizontal(o.vpVfSize[port]), 512);
      EXPECT_EQ(PackedVertical(o.vpVfSize[port]), 480);
      EXPECT_EQ(o.vpItlMode[port], likePort0 ? 0 : 1);
      EXPECT_EQ(o.vpDelayEn[port] | o.vpHDelay[port] | o.vpVDelay[port] | o.vpTrigEn[port] |
                    o.vpTrigMd[port] | o.vpTrigTh[port],
                0);
      EXPECT_EQ(o.vpSSpeed[port], 10);
      EXPECT_EQ(o.vpUse[port], port == 0 ? 1 : 0);
    }
    EXPECT_EQ(o.vpDefPort, 0);
    EXPECT_EQ(o.allocNum, 4);
    // PackSize(512, 512): 512 is 0x200, placed once in the upper 16 bits and once in the lower.
    EXPECT_EQ(o.allocSize, 0x02000200);
    EXPECT_EQ(PackedHorizontal(o.allocSize), 512);
    EXPECT_EQ(PackedVertical(o.allocSize), 512);
    EXPECT_EQ(o.allocAttr, 0);
    // The five flags are 0/1 each, so a sum of 5 means all of them are on.
    EXPECT_EQ(o.srcEnable + o.srcInit + o.srcDisp + o.srcVideo + o.srcAlloc, 5);
  }
}

TEST(ReadSdkEnvironment, CompletesTheSdkPathWithOneBackslash) {
  struct Case {
    std::string path, sdkPath;
  };
  // A '/' is a separator like a backslash, and is written as one.
  for (const Case& c :
       {Case{"C:\\SDK", "C:\\SDK\\"}, Case{"C:\\SDK\\", "C:\\SDK\\"}, Case{"", "\\"},
        Case{"C:\\ok/slash", "C:\\ok\\slash\\"}, Case{"C:/SDK/", "C:\\SDK\\"}}) {
    int status = 1;
    const ProjectSettings s = ReadFrom(SdkKeys("Qx530", c.path), &status);
    ASSERT_EQ(status, 0) << c.path;
    EXPECT_EQ(s.sdkPath, c.sdkPath);
    EXPECT_EQ(s.vcInclude, c.sdkPath + "SDK\\VC\\inc");
  }
}

TEST(ReadSdkEnvironment, FailsWhenAValueIsMissingTooLongOrNoPath) {
  struct Case {
    const char* what;
    std::string systemReg;
  };
  // Each case fails before any derived list is set, and the reader clears those lists first, so
  // they stay empty.
  for (const Case& c : std::vector<Case>{
           {"no key", "[Software\\\\Other] 1\n\"Product\"=\"Qx530\"\n"},
           {"no Product", SdkKeys("", std::nullopt)},
           {"no Path", SdkKeys("Qx530", std::nullopt)},
           {"Product of 64 bytes", SdkKeys(std::string(64, 'Q'), "C:\\S")},
           // 32 kanji are 64 bytes in CP932 (96 in UTF-8): the limit counts CP932 bytes.
           {"Product of 32 double-byte characters", SdkKeys(Repeat("表", 32), "C:\\S")},
           {"Path of 256 bytes", SdkKeys("Qx530", "C:\\" + std::string(253, 'p'))},
           // Values no Windows path can hold, written into system.reg by hand or another tool:
           // they would break the quoted fields and the lines of every project file.
           {"Path with a quote", SdkKeys("Qx530", "C:\\x\" \"y")},
           {"Path with a line break", SdkKeys("Qx530", "C:\\x\n[END]")},
           {"Product with a bar", SdkKeys("Q|x", "C:\\S")},
       }) {
    int status = 0;
    const ProjectSettings s = ReadFrom(c.systemReg, &status);
    EXPECT_EQ(status, -1) << c.what;
    EXPECT_TRUE(s.outputDir.empty() && s.vcInclude.empty() && s.shLibrary.empty()) << c.what;
  }
  // The longest values that fit: 63 bytes of product and 255 of path.
  int status = 1;
  // 3 + 251 + 1 = 255 bytes; the path already ends in a backslash, so nothing is added and the
  // size stays 255.
  const ProjectSettings s =
      ReadFrom(SdkKeys(std::string(63, 'Q'), "C:\\" + std::string(251, 'p') + "\\"), &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(s.sdkPath.size(), 255u);
}

}  // namespace
}  // namespace tessel
