#include <gtest/gtest.h>

#include "vsgen/LibraryAttribute.h"

namespace tessel {
namespace {

struct LibraryCase {
  const char* list;
  const char* names;
  const char* directories;
};

const LibraryCase kCases[] = {
    {"", "", ""},
    // The default list: one library of the SDK.
    {R"(C:\SDK\SDK\VC\lib\qx500sgl.lib)", "qx500sgl.lib", R"(C:\SDK\SDK\VC\lib)"},
    // X.LIB repeats x.lib; C:\a repeats itself.
    {R"(C:\a\x.lib;C:\a\y.lib;C:\b\X.LIB)", "x.lib y.lib", R"(C:\a;C:\b)"},
    // An entry without a folder stands for itself in both attributes.
    {R"(C:\a\x.lib;ws2_32.lib)", "x.lib ws2_32.lib", R"(C:\a;ws2_32.lib)"},
    // Empty entries, leading, doubled or trailing, add nothing.
    {R"(C:\a\x.lib;;C:\a\y.lib;)", "x.lib y.lib", R"(C:\a)"},
    {R"(;C:\a\x.lib)", "x.lib", R"(C:\a)"},
    {"ws2_32.lib;WS2_32.LIB", "ws2_32.lib", "ws2_32.lib"},
    // 表 ends in the byte of '\' in CP932: the folder is still C:\表.
    {R"(C:\表\x.lib)", "x.lib", R"(C:\表)"},
    {R"(C:\表\x.lib;C:\ソ\y.lib)", "x.lib y.lib", R"(C:\表;C:\ソ)"},
    // Only ASCII letters fold: ア and ヂ differ in CP932 just by 0x20 in the second byte,
    // yet they are different names; C:\LIB repeats C:\Lib.
    {R"(C:\Lib\ア.lib;C:\LIB\ヂ.LIB)", "ア.lib ヂ.LIB", R"(C:\Lib)"},
    // An entry ending in a backslash contributes an empty name.
    {R"(C:\a\;C:\a\x.lib)", " x.lib", R"(C:\a)"},
};

TEST(BuildLibraryAttributeTest, NamesAndDirectoriesOfEachList) {
  for (const LibraryCase& c : kCases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(BuildLibraryAttribute(c.list, LibraryAttributeMode::Names), c.names);
    EXPECT_EQ(BuildLibraryAttribute(c.list, LibraryAttributeMode::Directories), c.directories);
  }
}

}  // namespace
}  // namespace tessel
