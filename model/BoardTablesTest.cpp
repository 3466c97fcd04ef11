/*
 * Checks the board value tables and their helpers against fixed expectations: the choices each
 * product variant offers and their order, that size and numbered labels agree with their codes and
 * symbols, that every label has a CP932 form, how SelectByCode and CodeAtSelection treat unknown
 * codes and bad positions, and which SDK and port symbols stored codes give. Labels reduces a
 * table to its labels so ElementsAre checks order as well as content.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model/BoardTables.h"
#include "platform/Codepage.h"

namespace tessel {
namespace {

using ::testing::ElementsAre;

constexpr const char* kQx530 = "Qx530";
// Any name other than kQx530, compared ignoring ASCII case, gets the other variant, as the "" and
// "Qx5300" checks below show, so this one stands for them.
constexpr const char* kOther = "Qx510";

std::vector<std::string_view> Labels(BoardTable table) {
  std::vector<std::string_view> labels;
  for (const BoardValue& entry : table) labels.push_back(entry.label);
  return labels;
}

TEST(BoardTablesTest, ProductVariantsOfferTheirOwnChoices) {
  EXPECT_THAT(Labels(CameraTypeTable(kQx530)), ElementsAre("SONY XCL C500", "SONY XCL C130"));
  EXPECT_THAT(Labels(CameraTypeTable(kOther)),
              ElementsAre("SONY XCL C130", "SONY XCL C30", "NTSC CAMERA", "YUV CAMERA"));
  EXPECT_THAT(Labels(InterlaceModeTable(kQx530)), ElementsAre("NON INTERLACE"));
  EXPECT_THAT(Labels(InterlaceModeTable(kOther)),
              ElementsAre("NON INTERLACE", "INTERLACE", "NON INTERLACE FAST"));

  // Both frame-size lists have 16 entries and differ only in the last.
  const BoardTable qxSizes = VideoFrameSizeTable(kQx530);
  const BoardTable otherSizes = VideoFrameSizeTable(kOther);
  // ASSERT rather than EXPECT, because the indexing at 15 below would read outside a shorter span.
  ASSERT_EQ(qxSizes.size(), 16u);
  ASSERT_EQ(otherSizes.size(), 16u);
  // Only the codes of the first 15 are compared here; each list's labels are checked against its
  // own codes in SizeLabelsCodesAndSymbolsAgree.
  for (std::size_t i = 0; i < 15; ++i) EXPECT_EQ(qxSizes[i].code, otherSizes[i].code) << i;
  EXPECT_EQ(qxSizes[15].label, "2432 x 2048");
  EXPECT_EQ(otherSizes[15].label, "1280 x 960");

  // A product name that merely begins with "Qx530" is another product; case is ignored.
  EXPECT_EQ(CameraTypeTable("QX530").size(), 2u);
  EXPECT_EQ(CameraTypeTable("qx530").size(), 2u);
  EXPECT_EQ(CameraTypeTable("Qx5300").size(), 4u);
  EXPECT_EQ(CameraTypeTable("").size(), 4u);
}

TEST(BoardTablesTest, ListsWithoutProductVariants) {
  EXPECT_THAT(Labels(TriggerModeTable()), ElementsAre("NOTRIGER", "TRIGER", "DI_POSI", "DI_NEGA"));
  // Codes need not follow positions: DI_POSI sits at position 2 but stores 16.
  EXPECT_EQ(TriggerModeTable()[2].code, 16);
  EXPECT_THAT(Labels(ScreenAttributeTable()), ElementsAre("BW", "RGB"));
  // RGB stores 4, so saving the list position instead of the code would store 1.
  EXPECT_EQ(ScreenAttributeTable()[1].code, 4);

  // The display list has the eight planes; the overlay list adds "no overlay" last.
  ASSERT_EQ(DisplayPlaneTable(PlaneList::Display).size(), 8u);
  ASSERT_EQ(DisplayPlaneTable(PlaneList::Overlay).size(), 9u);
  EXPECT_EQ(DisplayPlaneTable(PlaneList::Overlay)[8].label, "オーバレイ表示なし");
  // The "no overlay" entry stores 0, which PlaneSymbol writes as "0" rather than a DISP_PLANE
  // symbol.
  EXPECT_EQ(DisplayPlaneTable(PlaneList::Overlay)[8].code, 0);
  ASSERT_EQ(PaletteTable().size(), 5u);
  EXPECT_EQ(PaletteTable()[4].label, "オーバレイ表示なし");
  EXPECT_EQ(PaletteTable()[4].code, 0);
  EXPECT_EQ(ImageSizeTable().size(), 19u);
}

// A size label "W x H" must agree with its packed code and with the symbol's digits; a
// typo in any of the three would put the wrong size into the settings or main.c.
void ExpectSizesConsistent(BoardTable table, const char* symbolPrefix) {
  for (const BoardValue& entry : table) {
    int w = 0, h = 0;
    // The space in "%d x %d" matches any run of white space, none included, so "512x480" would
    // parse too; an ASSERT here returns only from this helper, so one bad label ends the check of
    // that table.
    ASSERT_EQ(std::sscanf(std::string(entry.label).c_str(), "%d x %d", &w, &h), 2) << entry.label;
    EXPECT_EQ(entry.code, PackSize(w, h)) << entry.label;
    // For example, a 512 x 480 entry under "VIDEO_FS_" must carry the symbol VIDEO_FS_512H_480V.
    EXPECT_EQ(entry.symbol, symbolPrefix + std::to_string(w) + "H_" + std::to_string(h) + "V")
        << entry.label;
  }
}

TEST(BoardTablesTest, SizeLabelsCodesAndSymbolsAgree) {
  ExpectSizesConsistent(VideoFrameSizeTable(kQx530), "VIDEO_FS_");
  ExpectSizesConsistent(VideoFrameSizeTable(kOther), "VIDEO_FS_");
  ExpectSizesConsistent(ImageSizeTable(), "IMG_FS_");
}

TEST(BoardTablesTest, NumberedLabelsCodesAndSymbolsAgree) {
  const BoardTable planes = DisplayPlaneTable(PlaneList::Display);
  for (std::size_t i = 0; i < planes.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    EXPECT_EQ(planes[i].label, "プレーンNo." + n);
    // Positions count from 0 and planes from 1, so position i stores code i + 1.
    EXPECT_EQ(planes[i].code, static_cast<int>(i + 1));
    EXPECT_EQ(planes[i].symbol, "DISP_PLANE_" + n);
  }
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    EXPECT_EQ(PaletteTable()[i].label, "パレットNo." + n);
    EXPECT_EQ(PaletteTable()[i].code, static_cast<int>(i + 1));
    EXPECT_EQ(PaletteTable()[i].symbol, "DISP_PALLET_" + n);
  }
}

TEST(BoardTablesTest, EveryLabelHasACp932Form) {
  std::vector<std::string_view> labels;
  // The tables are static; a product name made into a string for each call would look
  // to GCC 14 like the temporary the table refers to.
  for (const std::string product : {kQx530, kOther}) {
    for (BoardTable t :
         {CameraTypeTable(product), VideoFrameSizeTable(product), InterlaceModeTable(product)}) {
      for (const BoardValue& e : t) labels.push_back(e.label);
    }
    for (const VideoPort& port : VideoPortTable(product)) labels.push_back(port.label);
  }
  for (BoardTable t : {TriggerModeTable(), DisplayPlaneTable(PlaneList::Overlay), PaletteTable(),
                       ImageSizeTable(), ScreenAttributeTable()}) {
    for (const BoardValue& e : t) labels.push_back(e.label);
  }
  for (std::string_view label : labels) {
    // A label passes only if ToCp932Repertoire gives it back unchanged.
    EXPECT_EQ(ToCp932Repertoire(label), label) << "not in CP932: " << label;
  }
  // The port labels are half-width katakana: one byte per character in CP932.
  EXPECT_EQ(Utf8ToCp932(VideoPortTable(kQx530)[0].label),
            "\xCB\xDE\xC3\xDE\xB5\xCE\xDF\xB0\xC4"
            "0");
  EXPECT_EQ(Utf8ToCp932(VideoPortTable(kOther)[4].label),
            "NTSC\xCE\xDF\xB0\xC4"
            "3");
}

// One SelectByCode row: the code stored before the call, the position it should select and the
// code that should be left stored.
struct SelectCase {
  const char* what;
  BoardTable table;
  std::int32_t stored;
  int position;
  std::int32_t storedAfter;
};

TEST(BoardTablesTest, SelectByCodeFallsBackToTheFirstEntry) {
  // Traced: camera 0 is no code of the four-camera list, so position 0 is selected and its code 1
  // replaces the stored 0; camera 4 is found at position 3 and stays 4.
  const SelectCase cases[] = {
      {"camera 0 is not offered by other products", CameraTypeTable(kOther), 0, 0, 1},
      {"camera 3 is not offered by Qx530", CameraTypeTable(kQx530), 3, 0, 0},
      {"camera 4 on other products", CameraTypeTable(kOther), 4, 3, 4},
      {"default frame size, Qx530", VideoFrameSizeTable(kQx530), 0x01E00200, 10, 0x01E00200},
      {"default frame size, other", VideoFrameSizeTable(kOther), 0x01E00200, 10, 0x01E00200},
      {"2432 x 2048 only on Qx530", VideoFrameSizeTable(kOther), 0x08000980, 0, 0x00DC0100},
      {"interlace on Qx530", InterlaceModeTable(kQx530), 2, 0, 0},
      {"trigger DI_NEGA", TriggerModeTable(), 17, 3, 17},
      {"no overlay plane", DisplayPlaneTable(PlaneList::Overlay), 0, 8, 0},
      {"no display plane 0", DisplayPlaneTable(PlaneList::Display), 0, 0, 1},
      {"no palette", PaletteTable(), 0, 4, 0},
      {"unknown attribute", ScreenAttributeTable(), 2, 0, 0},
  };
  for (const SelectCase& c : cases) {
    // A copy, because SelectByCode rewrites the value it is given and the case table is const.
    std::int32_t value = c.stored;
    EXPECT_EQ(SelectByCode(c.table, value), c.position) << c.what;
    EXPECT_EQ(value, c.storedAfter) << c.what;
  }
}

TEST(BoardTablesTest, CodeAtSelectionTakesTheSelectedCode) {
  // 99 is no code of the list, so the first call shows that a valid position writes; position 2 of
  // the four-camera list holds code 3.
  std::int32_t value = 99;
  CodeAtSelection(CameraTypeTable(kOther), 2, value);
  EXPECT_EQ(value, 3);
  CodeAtSelection(CameraTypeTable(kOther), -1, value);  // nothing selected
  EXPECT_EQ(value, 3);
  // 4 is one past the last position of the four-entry list.
  CodeAtSelection(CameraTypeTable(kOther), 4, value);  // not a position of the list
  EXPECT_EQ(value, 3);
  CodeAtSelection(ImageSizeTable(), 18, value);
  EXPECT_EQ(value, 0x08800A80);
}

TEST(BoardTablesTest, SymbolsDoNotDependOnTheProduct) {
  struct Case {
    std::string_view actual;
    std::string_view expected;
  };
  // Camera 0 has a symbol although only kQx530 offers it; the plane and palette code 0 gives the
  // literal "0".
  const Case cases[] = {
      {CameraTypeSymbol(0), "SONY_XCL_C500"},
      {CameraTypeSymbol(1), "SONY_XCL_C130"},
      {CameraTypeSymbol(2), "SONY_XCL_C30"},
      {CameraTypeSymbol(3), "BW_CAMERA"},
      {CameraTypeSymbol(4), "YUV_CAMERA"},
      {CameraTypeSymbol(5), ""},
      {CameraTypeSymbol(-1), ""},
      {FrameSizeSymbol(0x08000980), "VIDEO_FS_2432H_2048V"},
      {FrameSizeSymbol(0x03C00500), "VIDEO_FS_1280H_960V"},
      {FrameSizeSymbol(0x01E00200), "VIDEO_FS_512H_480V"},
      {FrameSizeSymbol(0x02000200), ""},  // a screen size, not a frame size
      {InterlaceSymbol(0), "NONINTERLACE"},
      {InterlaceSymbol(1), "INTERLACE"},
      {InterlaceSymbol(2), "NONINTERLACE_FAST"},
      {InterlaceSymbol(7), "NONINTERLACE"},
      {InterlaceSymbol(-1), "NONINTERLACE"},
      {TriggerSymbol(2), "TRIGER"},
      {TriggerSymbol(16), "DI_POSI"},
      {TriggerSymbol(17), "DI_NEGA"},
      {TriggerSymbol(1), "NOTRIGER"},
      {PlaneSymbol(0), "0"},
      {PlaneSymbol(1), "DISP_PLANE_1"},
      {PlaneSymbol(8), "DISP_PLANE_8"},
      {PlaneSymbol(9), ""},
      {PlaneSymbol(-1), ""},
      {PaletteSymbol(0), "0"},
      {PaletteSymbol(4), "DISP_PALLET_4"},
      {PaletteSymbol(5), ""},
      {ImageSizeSymbol(0x02000200), "IMG_FS_512H_512V"},
      {ImageSizeSymbol(0x08800A80), "IMG_FS_2688H_2176V"},
      {ImageSizeSymbol(0x01E00200), ""},  // a frame size, not a screen size
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
  }
}

TEST(BoardTablesTest, PortsByProduct) {
  EXPECT_EQ(PortSymbol(kQx530, 0), "VIDEO_PORT0");
  EXPECT_EQ(PortSymbol(kQx530, 3), "VIDEO_PORT3");
  // The kQx530 board has no port at index 4 yet gets "-", while indices outside 0 to 4 give the
  // empty text.
  EXPECT_EQ(PortSymbol(kQx530, 4), "-");
  EXPECT_EQ(PortSymbol(kOther, 0), "VIDEO_PORT0");
  EXPECT_EQ(PortSymbol(kOther, 1), "NTSC_PORT0");
  EXPECT_EQ(PortSymbol(kOther, 4), "NTSC_PORT3");
  EXPECT_EQ(PortSymbol(kOther, 5), "");
  EXPECT_EQ(PortSymbol(kOther, -1), "");

  EXPECT_TRUE(HasVideoPort(kQx530, 3));
  // Index 4 lies inside the kQx530 port table, but that board has no port there.
  EXPECT_FALSE(HasVideoPort(kQx530, 4));
  EXPECT_TRUE(HasVideoPort(kOther, 4));
  EXPECT_FALSE(HasVideoPort(kOther, 5));
  EXPECT_EQ(VideoPortTable(kOther)[1].label, "NTSCﾎﾟｰﾄ0");
  EXPECT_EQ(VideoPortTable(kQx530)[2].label, "ﾋﾞﾃﾞｵﾎﾟｰﾄ2");
}

}  // namespace
}  // namespace tessel
