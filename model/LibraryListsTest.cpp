/*
 * Runs SetBoardSystem and SetOnboardLibraries over rows that each name a product, one list of the
 * record, its text before and the text expected after, then checks that the choices themselves are
 * stored and how ListTidy collapses ';' runs. Field is a pointer to a string member of
 * ProjectSettings, so one row type can aim at vcDefine, shDefine, vcLibrary or shLibrary.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/LibraryLists.h"

namespace tessel {
namespace {

using Field = std::string ProjectSettings::*;
using Operation = std::function<void(ProjectSettings&)>;

// The lambdas capture their arguments by value, so each Operation can run after the call that
// built it has returned.
Operation Board(int value) {
  return [value](ProjectSettings& s) { SetBoardSystem(s, value); };
}
Operation Libraries(int net, int usb) {
  return [net, usb](ProjectSettings& s) { SetOnboardLibraries(s, net, usb); };
}

const std::string kDefines = "WINVER=0x0501;_CRT_SECURE_NO_DEPRECATE;WIN32";
// With sdkPath "C:\S\" set below, these are the full paths SetOnboardLibraries is expected to
// append.
const std::string kLib = "C:\\S\\SDK\\SH\\lib\\";
const std::string kNet3 = kLib + "netstk3.lib";
const std::string kNet2 = kLib + "netstk2.lib";
const std::string kUsb = kLib + "busio2.lib";

TEST(LibraryLists, RewriteTheListsForEachChoice) {
  struct Row {
    std::string name;
    std::string product;
    Field list;
    std::string before;
    Operation operation;
    std::string after;
  };
  // Matching is by substring: a define containing MULTI_BOARD_CONFIG counts as present, and
  // switching to 0 cuts the text out of it, so "A;MY_MULTI_BOARD_CONFIG_X" becomes "A;MY__X".
  // Removal takes only the first entry containing the file name. Under "qx530" the network library
  // is netstk2.lib, so a listed netstk3.lib neither stops the append nor is removed.
  const Row rows[] = {
      // The remote-command interface: library and MULTI_BOARD_CONFIG.
      {"define removed from the end", "Qx510", &ProjectSettings::vcDefine,
       kDefines + ";MULTI_BOARD_CONFIG", Board(0), kDefines},
      {"define appended at the end", "Qx510", &ProjectSettings::vcDefine, kDefines, Board(1),
       kDefines + ";MULTI_BOARD_CONFIG"},
      {"define from the front", "Qx510", &ProjectSettings::vcDefine,
       "MULTI_BOARD_CONFIG;" + kDefines, Board(0), kDefines},
      {"define as the only entry", "Qx510", &ProjectSettings::shDefine, "MULTI_BOARD_CONFIG",
       Board(0), ""},
      {"define into an empty list", "Qx510", &ProjectSettings::shDefine, "", Board(1),
       "MULTI_BOARD_CONFIG"},
      {"define inside another counts as present", "Qx510", &ProjectSettings::shDefine,
       "MY_MULTI_BOARD_CONFIG_X", Board(1), "MY_MULTI_BOARD_CONFIG_X"},
      {"define cut out of another", "Qx510", &ProjectSettings::shDefine,
       "A;MY_MULTI_BOARD_CONFIG_X", Board(0), "A;MY__X"},
      {"every single-board library", "Qx510", &ProjectSettings::vcLibrary,
       "C:\\a\\qx500sgl.lib;C:\\b\\qx500sgl.lib", Board(1),
       "C:\\a\\qx500mul.lib;C:\\b\\qx500mul.lib"},
      {"back to the single-board library", "Qx510", &ProjectSettings::vcLibrary,
       "C:\\a\\qx500mul.lib", Board(0), "C:\\a\\qx500sgl.lib"},

      // The network library.
      {"network from the middle", "Qx510", &ProjectSettings::shLibrary, "A;" + kNet3 + ";B",
       Libraries(0, 0), "A;B"},
      {"network from the front", "Qx510", &ProjectSettings::shLibrary, kNet3 + ";B",
       Libraries(0, 0), "B"},
      {"network from the end", "Qx510", &ProjectSettings::shLibrary, "A;" + kNet3, Libraries(0, 0),
       "A"},
      {"network as the only entry", "Qx510", &ProjectSettings::shLibrary, kNet3, Libraries(0, 0),
       ""},
      {"only the first of two occurrences", "Qx510", &ProjectSettings::shLibrary,
       "A;" + kNet3 + ";B;" + kNet3, Libraries(0, 0), "A;B;" + kNet3},
      {"network already listed", "Qx510", &ProjectSettings::shLibrary, "A;" + kNet3 + ";B",
       Libraries(1, 0), "A;" + kNet3 + ";B"},
      {"network into an empty list", "Qx510", &ProjectSettings::shLibrary, "", Libraries(1, 0),
       kNet3},
      {"network of the product's generation", "qx530", &ProjectSettings::shLibrary, "A;" + kNet3,
       Libraries(1, 0), "A;" + kNet3 + ";" + kNet2},
      {"other generation's network left alone", "Qx530", &ProjectSettings::shLibrary,
       kNet3 + ";" + kNet2, Libraries(0, 0), kNet3},
      {"double-byte directory", "Qx510", &ProjectSettings::shLibrary,
       "C:\\表\\a.lib;C:\\表\\netstk3.lib;C:\\表\\b.lib", Libraries(0, 0),
       "C:\\表\\a.lib;C:\\表\\b.lib"},

      // The USB library, which only "Qx530" has.
      {"usb appended", "Qx530", &ProjectSettings::shLibrary, "A", Libraries(0, 1), "A;" + kUsb},
      {"usb removed", "Qx530", &ProjectSettings::shLibrary, "A;" + kUsb + ";B", Libraries(0, 0),
       "A;B"},
      {"usb off leaves other products alone", "Qx510", &ProjectSettings::shLibrary, "A;" + kUsb,
       Libraries(0, 0), "A;" + kUsb},
      {"usb on leaves other products alone", "Qx510", &ProjectSettings::shLibrary, "A",
       Libraries(0, 1), "A"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh record per row, so nothing one row writes reaches the next.
    ProjectSettings s;
    s.productName = row.product;
    s.sdkPath = "C:\\S\\";
    // Only the list the row names is set; the others keep the record's defaults.
    s.*row.list = row.before;
    row.operation(s);
    EXPECT_EQ(s.*row.list, row.after);
  }
}

TEST(LibraryLists, StoreTheChoicesThemselves) {
  ProjectSettings s;
  s.productName = "Qx510";
  s.sdkPath = "C:\\S\\";
  s.vcDefine = kDefines;
  // The two calls touch different lists, so their order does not change the outcome.
  SetBoardSystem(s, 1);
  SetOnboardLibraries(s, 1, 1);
  EXPECT_EQ(s.boardSystem, 1);
  EXPECT_EQ(s.useNetLib, 1);
  EXPECT_EQ(s.useUsbLib, 1);  // stored as given; the page keeps the box disabled
  EXPECT_EQ(s.shDefine, "MULTI_BOARD_CONFIG");
  EXPECT_TRUE(HasNetworkLibrary(s));
  // The record names "Qx510", so busio2.lib was never added and HasUsbLibrary is false despite
  // useUsbLib 1.
  EXPECT_FALSE(HasUsbLibrary(s));

  SetBoardSystem(s, 0);
  SetOnboardLibraries(s, 0, 0);
  EXPECT_EQ(s.boardSystem, 0);
  EXPECT_EQ(s.useNetLib, 0);
  EXPECT_EQ(s.vcDefine, kDefines);
  // Turning the network library off removed the only shLibrary entry, leaving the empty text.
  EXPECT_EQ(s.shLibrary, "");
}

TEST(LibraryLists, TidyDropsEmptyEntriesAtTheEdgesAndDoublesOnce) {
  for (const auto& [before, after] : std::initializer_list<std::pair<std::string, std::string>>{
           {";A;;B;", "A;B"}, {";;;", ""}, {"A;;;;B", "A;;B"}, {"", ""}}) {
    std::string list = before;
    ListTidy(list);
    EXPECT_EQ(list, after) << before;
  }
}

}  // namespace
}  // namespace tessel
