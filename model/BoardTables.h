// The board value tables: for each kind of video input, display and allocation value, the
// choices a drop-down list offers (label and stored code, in list order) and the SDK
// symbol that main.c writes for a stored code. Some tables depend on the board product.
// The data is constant; the labels are UTF-8 here and become CP932 where they are shown
// or written.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/ProjectSettings.h"

namespace tessel {

struct BoardValue {
  std::string_view label;   // what the drop-down list shows
  std::int32_t code;        // what ProjectSettings and the settings file store
  std::string_view symbol;  // what main.c writes; empty where the writer does not use it
};

// A table in list order: the position of an entry is its position in the list.
using BoardTable = std::span<const BoardValue>;

// vpCamType: "SONY XCL C500", "SONY XCL C130" on Qx530; four cameras on other products.
BoardTable CameraTypeTable(const std::string& productName);
// vpVfSize: 16 frame sizes; the last one depends on the product.
BoardTable VideoFrameSizeTable(const std::string& productName);
// vpItlMode: only "NON INTERLACE" on Qx530; three modes on other products.
BoardTable InterlaceModeTable(const std::string& productName);
// vpTrigMd: the labels are the SDK symbols.
BoardTable TriggerModeTable();

// dispPlane shows the eight planes; dispOvlPlane also offers "no overlay" (code 0) last.
enum class PlaneList { Display, Overlay };
BoardTable DisplayPlaneTable(PlaneList list);
// dispPalette: four palettes, then "no overlay" (code 0).
BoardTable PaletteTable();
// allocSize: the 19 screen sizes.
BoardTable ImageSizeTable();
// allocAttr: "BW" (0) and "RGB" (4).
BoardTable ScreenAttributeTable();

// The position a list selects for `value`: that of the entry whose code equals it (the
// last such entry). When no entry matches, `value` becomes the code at position 0 and
// the result is 0. An empty table selects nothing (-1) and leaves `value` alone.
int SelectByCode(BoardTable table, std::int32_t& value);

// Takes the code at the selected `position` into `value`; with no selection (-1), or a
// position the table does not have, `value` stays as it is.
void CodeAtSelection(BoardTable table, int position, std::int32_t& value);

// The SDK symbols for stored codes, whatever the product. A code the rule does not know
// gives the empty text, except the interlace mode (NONINTERLACE) and the trigger mode
// (NOTRIGER).
std::string_view CameraTypeSymbol(std::int32_t code);
std::string_view FrameSizeSymbol(std::int32_t code);
std::string_view InterlaceSymbol(std::int32_t code);
std::string_view TriggerSymbol(std::int32_t code);
std::string_view PlaneSymbol(std::int32_t code);
std::string_view PaletteSymbol(std::int32_t code);
std::string_view ImageSizeSymbol(std::int32_t code);

// The video ports, by port index 0 to 4: four video ports on Qx530 (index 4 is no port
// there), one video port and four NTSC ports on other products.
struct VideoPort {
  std::string_view symbol;  // "-" for the port that a Qx530 board does not have
  std::string_view label;   // half-width katakana; empty for a port the board lacks
};
// All kVideoPortCount port indices of the product, in index order.
std::span<const VideoPort> VideoPortTable(const std::string& productName);
// Whether the product's board has a port at `port`.
bool HasVideoPort(const std::string& productName, int port);
// The port's symbol for main.c; the empty text for an index outside 0 to 4.
std::string_view PortSymbol(const std::string& productName, int port);

}  // namespace tessel
