/*
 * Holds constant lookup tables of board settings, each entry a display label, a numeric code and a
 * source symbol. It also holds functions that pick a table by product and translate between codes,
 * list positions and symbols. Table getters return BoardTable views of static arrays, choosing by
 * IsQx530Product where the products differ. SelectByCode and CodeAtSelection map a stored code to
 * a list position and back. The Symbol functions search one or more tables for a code and fall
 * back when none matches. Video ports work through VideoPortTable, where an empty label marks a
 * port the product lacks.
 */
#include "model/BoardTables.h"

#include <array>

namespace tessel {
namespace {

// Builds at compile time a copy of `head` with one extra entry at the end, so both frame-size
// tables share their first fifteen entries.
template <std::size_t N>
constexpr std::array<BoardValue, N + 1> Append(const std::array<BoardValue, N>& head,
                                               BoardValue last) {
  std::array<BoardValue, N + 1> table{};
  for (std::size_t i = 0; i < N; ++i) table[i] = head[i];
  table[N] = last;
  return table;
}

constexpr std::array<BoardValue, 2> kQx530Cameras = {{
    {"SONY XCL C500", 0, "SONY_XCL_C500"},
    {"SONY XCL C130", 1, "SONY_XCL_C130"},
}};
constexpr std::array<BoardValue, 4> kOtherCameras = {{
    {"SONY XCL C130", 1, "SONY_XCL_C130"},
    {"SONY XCL C30", 2, "SONY_XCL_C30"},
    {"NTSC CAMERA", 3, "BW_CAMERA"},  // the SDK calls the NTSC camera a B/W camera
    {"YUV CAMERA", 4, "YUV_CAMERA"},
}};

// The frame sizes every product offers; the sixteenth entry depends on the product.
constexpr std::array<BoardValue, 15> kCommonFrameSizes = {{
    {"256 x 220", 0x00DC0100, "VIDEO_FS_256H_220V"},
    {"512 x 220", 0x00DC0200, "VIDEO_FS_512H_220V"},
    {"256 x 440", 0x01B80100, "VIDEO_FS_256H_440V"},
    {"512 x 440", 0x01B80200, "VIDEO_FS_512H_440V"},
    {"256 x 240", 0x00F00100, "VIDEO_FS_256H_240V"},
    {"320 x 240", 0x00F00140, "VIDEO_FS_320H_240V"},
    {"512 x 240", 0x00F00200, "VIDEO_FS_512H_240V"},
    {"640 x 240", 0x00F00280, "VIDEO_FS_640H_240V"},
    {"256 x 480", 0x01E00100, "VIDEO_FS_256H_480V"},
    {"320 x 480", 0x01E00140, "VIDEO_FS_320H_480V"},
    {"512 x 480", 0x01E00200, "VIDEO_FS_512H_480V"},
    {"640 x 480", 0x01E00280, "VIDEO_FS_640H_480V"},
    {"1024 x 768", 0x03000400, "VIDEO_FS_1024H_768V"},
    {"768 x 512", 0x02000300, "VIDEO_FS_768H_512V"},
    {"768 x 576", 0x02400300, "VIDEO_FS_768H_576V"},
}};
// Sixteen entries each, with only the last one differing between the products.
constexpr auto kQx530FrameSizes =
    Append(kCommonFrameSizes, {"2432 x 2048", 0x08000980, "VIDEO_FS_2432H_2048V"});
constexpr auto kOtherFrameSizes =
    Append(kCommonFrameSizes, {"1280 x 960", 0x03C00500, "VIDEO_FS_1280H_960V"});

constexpr std::array<BoardValue, 3> kOtherInterlaceModes = {{
    {"NON INTERLACE", 0, "NONINTERLACE"},
    {"INTERLACE", 1, "INTERLACE"},
    {"NON INTERLACE FAST", 2, "NONINTERLACE_FAST"},
}};
// A Qx530 board only scans progressively.
constexpr std::array<BoardValue, 1> kQx530InterlaceModes = {kOtherInterlaceModes[0]};

// The codes are not consecutive, so from the second entry on a trigger code differs from its list
// position.
constexpr std::array<BoardValue, 4> kTriggerModes = {{
    {"NOTRIGER", 0, "NOTRIGER"},
    {"TRIGER", 2, "TRIGER"},
    {"DI_POSI", 16, "DI_POSI"},
    {"DI_NEGA", 17, "DI_NEGA"},
}};

// The eight planes, then the overlay list's "no overlay" entry.
constexpr std::array<BoardValue, 9> kPlanes = {{
    {"プレーンNo.1", 1, "DISP_PLANE_1"},
    {"プレーンNo.2", 2, "DISP_PLANE_2"},
    {"プレーンNo.3", 3, "DISP_PLANE_3"},
    {"プレーンNo.4", 4, "DISP_PLANE_4"},
    {"プレーンNo.5", 5, "DISP_PLANE_5"},
    {"プレーンNo.6", 6, "DISP_PLANE_6"},
    {"プレーンNo.7", 7, "DISP_PLANE_7"},
    {"プレーンNo.8", 8, "DISP_PLANE_8"},
    {"オーバレイ表示なし", 0, "0"},
}};

// "PALLET" is how the SDK spells it.
constexpr std::array<BoardValue, 5> kPalettes = {{
    {"パレットNo.1", 1, "DISP_PALLET_1"},
    {"パレットNo.2", 2, "DISP_PALLET_2"},
    {"パレットNo.3", 3, "DISP_PALLET_3"},
    {"パレットNo.4", 4, "DISP_PALLET_4"},
    {"オーバレイ表示なし", 0, "0"},
}};

constexpr std::array<BoardValue, 19> kImageSizes = {{
    {"256 x 256", 0x01000100, "IMG_FS_256H_256V"},
    {"256 x 512", 0x02000100, "IMG_FS_256H_512V"},
    {"320 x 256", 0x01000140, "IMG_FS_320H_256V"},
    {"320 x 512", 0x02000140, "IMG_FS_320H_512V"},
    {"512 x 256", 0x01000200, "IMG_FS_512H_256V"},
    {"512 x 512", 0x02000200, "IMG_FS_512H_512V"},
    {"640 x 256", 0x01000280, "IMG_FS_640H_256V"},
    {"640 x 512", 0x02000280, "IMG_FS_640H_512V"},
    {"768 x 512", 0x02000300, "IMG_FS_768H_512V"},
    {"768 x 576", 0x02400300, "IMG_FS_768H_576V"},
    {"1024 x 768", 0x03000400, "IMG_FS_1024H_768V"},
    {"1024 x 1024", 0x04000400, "IMG_FS_1024H_1024V"},
    {"1280 x 1024", 0x04000500, "IMG_FS_1280H_1024V"},
    {"1344 x 1024", 0x04000540, "IMG_FS_1344H_1024V"},
    {"1600 x 1024", 0x04000640, "IMG_FS_1600H_1024V"},
    {"2560 x 1920", 0x07800A00, "IMG_FS_2560H_1920V"},
    {"2560 x 2048", 0x08000A00, "IMG_FS_2560H_2048V"},
    {"2688 x 2048", 0x08000A80, "IMG_FS_2688H_2048V"},
    {"2688 x 2176", 0x08800A80, "IMG_FS_2688H_2176V"},
}};

// main.c only tells monochrome (0) from colour (anything else), so no symbols here.
constexpr std::array<BoardValue, 2> kScreenAttributes = {{
    {"BW", 0, ""},
    {"RGB", 4, ""},
}};

// Each product fills kVideoPortCount slots. A slot with an empty label, such as "-" here, is a
// port this product lacks, and HasVideoPort reports it as false.
constexpr std::array<VideoPort, kVideoPortCount> kQx530Ports = {{
    {"VIDEO_PORT0", "ﾋﾞﾃﾞｵﾎﾟｰﾄ0"},
    {"VIDEO_PORT1", "ﾋﾞﾃﾞｵﾎﾟｰﾄ1"},
    {"VIDEO_PORT2", "ﾋﾞﾃﾞｵﾎﾟｰﾄ2"},
    {"VIDEO_PORT3", "ﾋﾞﾃﾞｵﾎﾟｰﾄ3"},
    {"-", ""},
}};
constexpr std::array<VideoPort, kVideoPortCount> kOtherPorts = {{
    {"VIDEO_PORT0", "ﾋﾞﾃﾞｵﾎﾟｰﾄ0"},
    {"NTSC_PORT0", "NTSCﾎﾟｰﾄ0"},
    {"NTSC_PORT1", "NTSCﾎﾟｰﾄ1"},
    {"NTSC_PORT2", "NTSCﾎﾟｰﾄ2"},
    {"NTSC_PORT3", "NTSCﾎﾟｰﾄ3"},
}};

// The symbol of `code` in the first table that knows it; `fallback` when none does.
std::string_view SymbolOf(std::initializer_list<BoardTable> tables, std::int32_t code,
                          std::string_view fallback = {}) {
  // Tables are searched in the order given and entries in table order, so when a code repeats, the
  // first match wins.
  for (const BoardTable table : tables) {
    for (const BoardValue& entry : table) {
      if (entry.code == code) return entry.symbol;
    }
  }
  return fallback;
}

}  // namespace

BoardTable CameraTypeTable(const std::string& productName) {
  if (IsQx530Product(productName)) return kQx530Cameras;
  return kOtherCameras;
}

BoardTable VideoFrameSizeTable(const std::string& productName) {
  if (IsQx530Product(productName)) return kQx530FrameSizes;
  return kOtherFrameSizes;
}

BoardTable InterlaceModeTable(const std::string& productName) {
  if (IsQx530Product(productName)) return kQx530InterlaceModes;
  return kOtherInterlaceModes;
}

BoardTable TriggerModeTable() { return kTriggerModes; }

BoardTable DisplayPlaneTable(PlaneList list) {
  const BoardTable all = kPlanes;
  // Only the Overlay list keeps the final "no overlay" entry with code 0; every other list drops
  // it and offers the eight planes.
  return list == PlaneList::Overlay ? all : all.first(all.size() - 1);
}

BoardTable PaletteTable() { return kPalettes; }
BoardTable ImageSizeTable() { return kImageSizes; }
BoardTable ScreenAttributeTable() { return kScreenAttributes; }

// Returns the position of `value` in `table`. On duplicate codes the last match wins. An unknown
// value is replaced by the first entry's code at position 0, so the stored value always matches
// the list. An empty table returns -1 and leaves `value` alone. For example, in the trigger table
// code 16 gives 2, while code 5 becomes 0 at position 0.
int SelectByCode(BoardTable table, std::int32_t& value) {
  if (table.empty()) return -1;
  int selected = -1;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].code == value) selected = static_cast<int>(i);
  }
  if (selected >= 0) return selected;
  value = table[0].code;
  return 0;
}

// Positions out of range, negative ones included, leave `value` as it was.
void CodeAtSelection(BoardTable table, int position, std::int32_t& value) {
  if (position < 0 || static_cast<std::size_t>(position) >= table.size()) return;
  value = table[static_cast<std::size_t>(position)].code;
}

std::string_view CameraTypeSymbol(std::int32_t code) {
  // Both products' cameras are searched, so a code from either resolves whatever the product. Code
  // 1 appears in both tables with the same symbol.
  return SymbolOf({kQx530Cameras, kOtherCameras}, code);
}

std::string_view FrameSizeSymbol(std::int32_t code) {
  // Shared codes hit the common entries, and each product's sixteenth entry exists only in its own
  // table, so searching both covers every code.
  return SymbolOf({kOtherFrameSizes, kQx530FrameSizes}, code);
}

std::string_view InterlaceSymbol(std::int32_t code) {
  // An unknown interlace or trigger code falls back to the first entry's symbol rather than an
  // empty one.
  return SymbolOf({kOtherInterlaceModes}, code, "NONINTERLACE");
}

std::string_view TriggerSymbol(std::int32_t code) {
  return SymbolOf({kTriggerModes}, code, "NOTRIGER");
}

// These have no fallback, so an unknown code gives an empty symbol. Code 0 in the plane and
// palette tables gives the symbol "0".
std::string_view PlaneSymbol(std::int32_t code) { return SymbolOf({kPlanes}, code); }
std::string_view PaletteSymbol(std::int32_t code) { return SymbolOf({kPalettes}, code); }
std::string_view ImageSizeSymbol(std::int32_t code) { return SymbolOf({kImageSizes}, code); }

std::span<const VideoPort> VideoPortTable(const std::string& productName) {
  if (IsQx530Product(productName)) return kQx530Ports;
  return kOtherPorts;
}

bool HasVideoPort(const std::string& productName, int port) {
  // A port counts only when it is in range and the product's label for it is non-empty.
  return port >= 0 && port < kVideoPortCount &&
         !VideoPortTable(productName)[static_cast<std::size_t>(port)].label.empty();
}

std::string_view PortSymbol(const std::string& productName, int port) {
  // A port out of range gives an empty symbol. An in-range port the product lacks still gives its
  // slot's symbol, such as "-".
  if (port < 0 || port >= kVideoPortCount) return {};
  return VideoPortTable(productName)[static_cast<std::size_t>(port)].symbol;
}

}  // namespace tessel
