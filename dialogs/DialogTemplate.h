// Dialog layouts as data: what a dialog resource holds. A layout names the caption, the
// size and font in dialog units, and every control with its id, kind, caption, rectangle
// and styles. The order of the controls is the tab order. No Qt here: res/ fills these
// tables and the framework builds widgets from them.
#pragma once

#include <cstdint>
#include <span>

namespace tessel::dialogs {

// The id of controls that nobody addresses (labels, group boxes, lines).
inline constexpr int kNoId = -1;

// The standard command ids: command 1 comes from Enter or the default button, command 2
// from Esc, the close box or a close request.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// What a control is. Adding a kind means adding a value here and its class in
// ControlKinds.cpp; nothing else in the framework switches on the kind.
enum class ControlKind : std::uint8_t {
  Label,         // static text
  Edit,          // single-line edit
  PushButton,    // push button (the default button with kDefault)
  CheckBox,      // automatic check box
  RadioButton,   // automatic radio button; a group starts at kGroup
  GroupBox,      // titled frame drawn around other controls
  Frame,         // black frame or etched line, never focused
  Icon,          // an icon resource, shown at its own size
  TabStrip,      // tabs set by the program over a page area (CommonControls.h)
  DropDownList,  // a list of texts to choose from, one line high, no typing
  ListView,      // a report view: column headers over rows of texts (CommonControls.h)
  UpDown,        // up-down arrows on the right end of the edit before it (CommonControls.h)
};

// Control styles, combined with |.
enum ControlStyle : std::uint32_t {
  kNoStyle = 0,
  kDefault = 1u << 0,      // push button: the default button
  kAutoHScroll = 1u << 1,  // edit: scrolls horizontally instead of stopping at the border
  kReadOnly = 1u << 2,     // edit
  kNumber = 1u << 3,       // edit: digits only
  kDisabled = 1u << 4,
  kHidden = 1u << 5,
  kGroup = 1u << 6,             // starts a group of radio buttons
  kAlignCenter = 1u << 7,       // label
  kAlignRight = 1u << 8,        // label
  kBlackFrame = 1u << 9,        // frame: a one-pixel black rectangle
  kEtchedLine = 1u << 10,       // frame: an etched horizontal line
  kNoTabStop = 1u << 11,        // leaves the control out of the Tab order
  kSingleSelection = 1u << 12,  // list view: at most one row selected
  kMultiLine = 1u << 13,        // edit: several lines; Enter still presses the default button,
                                // Ctrl+Enter starts a new line
};

// A rectangle in dialog units.
struct DialogRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const DialogRect&, const DialogRect&) = default;
};

struct ControlTemplate {
  int id = kNoId;
  ControlKind kind = ControlKind::Label;
  const char* caption = "";  // UTF-8
  DialogRect rect;
  std::uint32_t style = kNoStyle;
  int resource = 0;  // the icon resource of an Icon control
};

// Window styles of a dialog, combined with |.
enum DialogStyle : std::uint32_t {
  kPopup = 0,
  kCaption = 1u << 0,     // title bar
  kSystemMenu = 1u << 1,  // close box and window menu
  kMinimizeBox = 1u << 2,
  kAppWindow = 1u << 3,  // shown in the task bar
  kChild = 1u << 4,      // embedded in another window (a property page)
};

struct DialogTemplate {
  int id = 0;
  const char* caption = "";  // UTF-8
  int width = 0;             // dialog units
  int height = 0;
  int fontPoints = 8;  // size of the dialog font (kDialogFontFamily)
  std::uint32_t style = kCaption | kSystemMenu;
  std::span<const ControlTemplate> controls;
};

// The dialog font of every layout. The layouts were drawn for an 8-point shell font; IPA
// Gothic (Debian package fonts-ipafont-gothic) is hinted for small sizes, so half-width
// kana stay crisp and their voiced marks (ﾞ two ticks, ﾟ an open ring) distinct, and its
// line height is close to that of the shell font the layouts were drawn with.
inline constexpr const char* kDialogFontFamily = "IPAGothic";

}  // namespace tessel::dialogs
