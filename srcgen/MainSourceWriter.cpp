/*
 * Builds the text of main.c line by line into a TextOutput. WriteMainSource makes one Source that
 * bundles the settings, their source options, the output and two board flags. It then calls the
 * section writers in a fixed order: includes, palette and screen-number globals, function head,
 * then locals, system start, display, allocation, video input and release inside the body. Each
 * writer tests its own template flag and returns early when off, so the order of calls alone sets
 * the layout. Lines written with Line carry the current indent, and Indent/Outdent pairs nest
 * them, while RawLine writes at column 0. LocalVariables must declare exactly what the later
 * writers use, so their conditions must stay in step. MainSourceText and MainSourceFile wrap the
 * writer to give a string or a file description in CP932.
 */
#include "srcgen/MainSourceWriter.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "model/BoardTables.h"

namespace tessel {
namespace {

// Copies a view into a std::string so it can be joined with + to other pieces.
std::string Str(std::string_view text) { return std::string(text); }
// Decimal text with a leading minus for negatives, e.g. -16 gives "-16", as the display start
// positions need.
std::string Num(std::int32_t value) { return std::to_string(value); }

// What every element of the file looks at.
struct Source {
  // The whole project settings, used for the product name that picks port symbols and board
  // limits.
  const ProjectSettings& settings;
  // The source template options, i.e. settings.options; kept short because nearly every writer
  // reads it.
  const SourceOptions& o;
  // All writers append to this one output, so its indent level is shared state between them.
  TextOutput& out;
  bool deviceForm;  // boardSystem not 0: every call takes the device handle first
  // True for the product whose default-port buttons are numbered straight through; PortOrder
  // shifts the number for every other product.
  bool qx530;

  // The device handle argument of the device-ID form, with its separator.
  std::string Dev() const { return deviceForm ? "devID, " : ""; }
  // Both the overlay plane and the palette must be non-zero: with either at 0 the colour table,
  // the copy loop and SetDispPalette are all left out, and cfgdisp keeps the 0.
  bool PaletteInUse() const { return o.dispOvlPlane != 0 && o.dispPalette != 0; }
  // A port is written when it is in use and the board has it: a settings file can mark
  // the fifth port of a Qx530 board, which has only four.
  bool PortInUse(int port) const {
    // Only the value 1 counts as in use; any other value leaves the port out.
    return o.vpUse[port] == 1 && HasVideoPort(settings.productName, port);
  }

  // Uses RawLine so the empty line carries no indent tabs; the tests expect a plain "".
  void Blank() { out.RawLine(""); }

  // The title is written one level deeper than the two rule lines, e.g. one tab on the rules and
  // two on the title inside main.
  void SectionHeader(std::string_view title) {
    out.Line("/*----------------------------------------");
    out.Indent();
    out.Line(title);
    out.Outdent();
    out.Line("----------------------------------------*/");
  }

  // The generated code tests ret, so a call that stores its status in ret must come right before.
  // On error the generated main prints the message and returns, which stops at the first failing
  // call.
  void ErrorCheck(std::string_view message) {
    out.Line("if( ret ){");
    out.Indent();
    out.Line(message);
    out.Line("return;");
    out.Outdent();
    out.Line("}");
    Blank();
  }

  // A call whose result goes to ret, followed by its error check.
  void CheckedCall(const std::string& call, const std::string& message) {
    // Used for every SDK call whose status is an int in ret; calls that return something else need
    // their own check.
    out.Line(call);
    ErrorCheck(message);
  }
};

// Written for every file, also when srcInit is 0 and only the empty main is written.
void Head(Source& src) {
  src.out.RawLine("#include <stdio.h>");
  src.out.RawLine("#include \"vsqdef.h\"");
  src.out.RawLine("#include \"vsqsys.h\"");
  src.out.RawLine("#include \"vsqprot.h\"");
  src.Blank();
}

void OverlayPalette(Source& src) {
  // Seventeen colours: index 0 is transparent, 16 black; alpha, red, green, blue. The
  // irregular spacing is what SDK users know from the samples.
  static constexpr std::string_view kLines[] = {
      "#define\tRGB_BLACK\t\t(16)",
      "#define\tRGB_BLUE\t\t(1)",
      "#define\tRGB_GREEN\t\t(2)",
      "#define\tRGB_CYAN\t\t(3)",
      "#define\tRGB_RED\t\t\t(4)",
      "#define\tRGB_MAGENTA\t\t(5)",
      "#define\tRGB_YELLOW\t\t(6)",
      "#define\tRGB_WHITE\t\t(7)",
      "#define\tRGB_D_BLUE\t\t(8)",
      "#define\tRGB_D_GREEN\t\t(9)",
      "#define\tRGB_D_CYAN\t\t(10)",
      "#define\tRGB_D_RED\t\t(11)",
      "#define\tRGB_D_MAGENTA\t(12)",
      "#define\tRGB_D_YELLOW\t(13)",
      "#define\tRGB_GRAY\t\t(14)",
      "#define\tRGB_B_GRAY\t\t(15)",
      "",
      "const DURGB_Color lut01[17] = {",
      "{\t0,  0,  0,  0\t},\t/* TRANSPARENT_INDEX */",
      "{\t0,  0,  0,\t255\t},\t/* RGB_BLUE          */",
      "{\t0,  0,\t255,0\t},\t/* RGB_GREEN         */",
      "{\t0,\t0,\t255,255\t},  /* RGB_CYAN          */",
      "{\t0,\t255,0,  0\t},  /* RGB_RED           */",
      "{\t0,\t255,0,\t255\t},  /* RGB_MAGENTA       */",
      "{\t0,\t255,255,0\t},\t/* RGB_YELLOW        */",
      "{\t0,\t255,255,255\t},\t/* RGB_WHITE         */",
      "{\t0,\t0,  0,\t128\t},  /* RGB_D_BLUE        */",
      "{\t0,\t0,\t128,0\t},\t/* RGB_D_GREEN       */",
      "{\t0,\t0,\t128,128\t},\t/* RGB_D_CYAN        */",
      "{\t0,\t128,0,  0\t},\t/* RGB_D_RED         */",
      "{\t0,\t128,0,128\t},\t/* RGB_D_MAGENTA     */",
      "{\t0,\t128,128,0\t},\t/* RGB_D_YELLOW      */",
      "{\t0,\t128,128,128\t},\t/* RGB_GRAY          */",
      "{\t0,\t192,192,192\t},\t/* RGB_B_GRAY        */",
      "{\t0,  0,  0,  0\t}\t/* RGB_BLACK         */",
      "};",
      "",
  };
  // Needs both the display section and a palette in use, the same test DisplaySetup uses before it
  // copies lut01. The table has 17 entries, matching the loop bound of 17 written there; change
  // both together.
  if (src.o.srcDisp != 1 || !src.PaletteInUse()) return;
  for (std::string_view line : kLines) src.out.RawLine(line);
}

// Declares gImgID at file scope, before main. It is an array only when more than one screen is
// allocated; 1, 0 or a negative count all give a single int, matching ScreenAllocation.
void ScreenNumberVariable(Source& src) {
  if (src.o.srcAlloc != 1) return;
  if (src.o.allocNum > 1) {
    // allocNum 4 gives "int gImgID[4];" followed by its comment.
    src.out.RawLine("int gImgID[" + Num(src.o.allocNum) + "];\t\t\t/* 画面番号          */");
  } else {
    src.out.RawLine("int gImgID;");
  }
  src.Blank();
}

// A banner of 78 asterisks between the opening slash and the closing slash, followed by the
// signature and the opening brace.
void FunctionHead(Source& src) {
  src.out.RawLine("/" + std::string(78, '*'));
  src.out.RawLine(" [ 関数名 ] main");
  src.out.RawLine(" [ 書  式 ] void main( void );");
  src.out.RawLine(" [ 引  数 ] ");
  src.out.RawLine(" [ 戻り値 ] ");
  src.out.RawLine(std::string(78, '*') + "/");
  src.out.RawLine("void main( void )");
  src.out.RawLine("{");
}

// Each declaration must match a later use: cfgdisp for the display section, PalTbl for the palette
// copy, i for the palette loop or the screen loop, devID for the device-ID form. i is declared
// when either loop will be written. For example, palette off but four screens still needs it,
// while palette off and one screen does not.
void LocalVariables(Source& src) {
  const SourceOptions& o = src.o;
  const bool paletteCopy = o.srcDisp == 1 && src.PaletteInUse();
  const bool screenLoop = o.srcAlloc == 1 && o.allocNum > 1;
  src.out.Line("int ret;");
  src.out.Line("int boardNo = 0;");
  src.out.Line("int opt = 0;");
  if (o.srcDisp == 1) src.out.Line("ConfigDispPara cfgdisp;");
  if (paletteCopy) src.out.Line("DispPaletteTbl PalTbl;");
  if (paletteCopy || screenLoop) src.out.Line("int i;");
  if (src.deviceForm) src.out.Line("DEVID devID;");
}

// Both forms open with a blank line and the section header, then start the system and check each
// step. The plain form returns after StartIP and InitIP.
void SystemStart(Source& src) {
  src.Blank();
  src.SectionHeader("画像処理システムの初期化");
  if (!src.deviceForm) {
    src.CheckedCall("ret = StartIP( boardNo, opt );",
                    "printf( \"StartIP ERROR : %08X\\n\", ret );");
    src.CheckedCall("ret = InitIP();", "printf( \"InitIP ERROR : %08X\\n\", ret );");
    return;
  }
  // OpenIPDev gives no status of its own; the reason comes from GetIPLastError.
  src.out.Line("devID = OpenIPDev( boardNo, opt );");
  // The device-ID form tests the handle against VSQX_NULL rather than ret, and only then reads the
  // error code into ret for the message.
  src.out.Line("if( devID == VSQX_NULL ){");
  src.out.Indent();
  src.out.Line("ret = GetIPLastError();");
  src.out.Line("printf( \"OpenIPDev ERROR : %08X\\n\", ret );");
  src.out.Line("return;");
  src.out.Outdent();
  src.out.Line("}");
  src.Blank();
  src.CheckedCall("ret = InitIP( devID );", "printf( \"InitIP ERROR : %08X\\n\", ret );");
}

// Only when the display template flag is exactly 1. cfgdisp is zeroed first, so any field not set
// below stays 0.
void DisplaySetup(Source& src) {
  const SourceOptions& o = src.o;
  if (o.srcDisp != 1) return;
  TextOutput& out = src.out;
  // Computed once because the same palette symbol goes into cfgdisp and into the SetDispPalette
  // call.
  const std::string palette = Str(PaletteSymbol(o.dispPalette));
  src.SectionHeader("映像表示設定");
  out.Line("memset( &cfgdisp, 0, sizeof( ConfigDispPara ) );");
  out.Line("cfgdisp.xsize          = " + Num(o.dispSizeX) +
           ";\t\t\t\t\t/* Ｘ方向の表示サイズ\t\t\t*/");
  out.Line("cfgdisp.ysize          = " + Num(o.dispSizeY) +
           ";\t\t\t\t\t/* Ｙ方向の表示サイズ\t\t\t*/");
  out.Line("cfgdisp.dpx            = " + Num(o.dispStartX) +
           ";\t\t\t\t\t\t/* Ｘ方向の表示開始位置 \t\t*/");
  out.Line("cfgdisp.dpy            = " + Num(o.dispStartY) +
           ";\t\t\t\t\t\t/* Ｙ方向の表示開始位置\t\t\t*/");
  out.Line("cfgdisp.disp_plane     = " + Str(PlaneSymbol(o.dispPlane)) +
           ";\t\t\t/* 映像表示プレーン番号 \t\t*/");
  out.Line("cfgdisp.overlay_plane  = " + Str(PlaneSymbol(o.dispOvlPlane)) +
           ";\t\t\t/* オーバレイ表示プレーン番号\t*/");
  out.Line("cfgdisp.overlay_pallet = " + palette + ";\t\t\t/* オーバレイ表示パレット番号\t*/");
  src.Blank();
  src.CheckedCall("ret = SetConfigDisp( " + src.Dev() + "&cfgdisp );",
                  "printf( \"SetConfigDisp ERROR\\n\" );");
  // Without a palette in use the section ends after the SetConfigDisp check, and no PalTbl code is
  // written.
  if (!src.PaletteInUse()) return;

  out.Line("memset( &PalTbl, 0, sizeof( PalTbl ) );");
  // 17 is the entry count of lut01 written by OverlayPalette.
  out.Line("for(i=0; i< 17; i++){");
  out.Indent();
  out.Line("PalTbl.Color[i].Alpha = lut01[i].Alpha;");
  out.Line("PalTbl.Color[i].Red   = lut01[i].Red;");
  out.Line("PalTbl.Color[i].Green = lut01[i].Green;");
  out.Line("PalTbl.Color[i].Blue  = lut01[i].Blue;");
  out.Outdent();
  out.Line("}");
  src.Blank();
  src.CheckedCall("ret = SetDispPalette( " + src.Dev() + palette + ", &PalTbl);",
                  "printf( \"SetDispPalette ERROR\\n\" );");
}

void ScreenAllocation(Source& src) {
  const SourceOptions& o = src.o;
  if (o.srcAlloc != 1) return;
  TextOutput& out = src.out;
  // Attribute 0 is monochrome; every other attribute allocates colour screens.
  const std::string call = o.allocAttr == 0 ? "AllocImg" : "AllocRGBImg";
  // The device argument comes first when in the device-ID form, e.g. "( devID, IMG_FS_1024H_768V
  // );".
  const std::string args = "( " + src.Dev() + Str(ImageSizeSymbol(o.allocSize)) + " );";
  // The allocation calls return the screen number itself, so the generated check tests the target
  // for a negative value instead of ret.
  const auto allocate = [&](const std::string& target) {
    out.Line(target + " = " + call + args);
    out.Line("if( " + target + " < 0 ){");
    out.Indent();
    out.Line("printf( \"" + call + " ERROR\\n\" );");
    out.Line("return;");
    out.Outdent();
    out.Line("}");
  };

  src.SectionHeader("画像メモリ領域確保");
  // The same allocNum > 1 test as ScreenNumberVariable and LocalVariables. An array gets a loop
  // over i; anything else writes one call into the scalar.
  if (o.allocNum > 1) {
    out.Line("for( i=0; i<" + Num(o.allocNum) + "; i++ ){");
    out.Indent();
    allocate("gImgID[i]");
    out.Outdent();
    out.Line("}");
  } else {
    allocate("gImgID");
  }
  src.Blank();
}

// Ascending port order, with the default port moved to the end when two or more ports
// are in use, so that it is the one left active.
std::array<int, kVideoPortCount> PortOrder(const Source& src, int portsInUse) {
  // Starts as 0, 1, 2, ... in ascending order.
  std::array<int, kVideoPortCount> order{};
  for (int p = 0; p < kVideoPortCount; ++p) order[p] = p;
  // With one port or none there is nothing to move, and vpDefPort is not read.
  if (portsInUse < 2) return order;
  int defaultPort = src.o.vpDefPort;
  // The video input dialog numbers the buttons of these boards 0, 2, 3, 4, 5.
  if (!src.qx530 && defaultPort >= 2) --defaultPort;
  // An index outside the slots leaves the ascending order unchanged instead of rotating out of
  // bounds.
  if (defaultPort < 0 || defaultPort >= kVideoPortCount) return order;
  // Moves the default slot to the end and shifts the later slots up one. For example, default 1
  // turns 0 1 2 3 4 5 into 0 2 3 4 5 1; slots not in use are skipped later.
  std::rotate(order.begin() + defaultPort, order.begin() + defaultPort + 1, order.end());
  return order;
}

std::string TriggerLine(const Source& src, int port) {
  const SourceOptions& o = src.o;
  // Any non-zero vpTrigTh adds the DI_THROUGH flag, e.g. TRIGER becomes "TRIGER | DI_THROUGH".
  std::string mode = Str(TriggerSymbol(o.vpTrigMd[port]));
  if (o.vpTrigTh[port] != 0) mode += " | DI_THROUGH";
  // The plain form's template has a blank before the comma; the device-ID form's not.
  const std::string separator = src.deviceForm ? ", " : " , ";
  // For example, plain mode 16 with speed 250 gives "ret = SetTriggerMode( DI_POSI , 250 );".
  return "ret = SetTriggerMode( " + src.Dev() + mode + separator + Num(o.vpSSpeed[port]) + " );";
}

void PortBlock(Source& src, int port) {
  const SourceOptions& o = src.o;
  const std::string dev = src.Dev();
  // The symbol depends on product and slot, so every line of a block names the board's own port,
  // not the slot number.
  const std::string symbol = Str(PortSymbol(src.settings.productName, port));
  // Each error message carries the port symbol so the generated program shows which port failed.
  const auto message = [&](std::string_view call) {
    return "printf( \"" + Str(call) + " ERROR [" + symbol + "]\\n\" );";
  };
  src.CheckedCall("ret = ActiveVideoPort( " + dev + symbol + " );", message("ActiveVideoPort"));
  // The camera is always selected on CAMERA_PORT0, whichever port is active.
  src.CheckedCall("ret = SelectCamera( " + dev + "CAMERA_PORT0, " +
                      Str(CameraTypeSymbol(o.vpCamType[port])) + " );",
                  message("SelectCamera"));
  src.CheckedCall("ret = SetVideoFrame( " + dev + Str(InterlaceSymbol(o.vpItlMode[port])) + ", " +
                      Str(FrameSizeSymbol(o.vpVfSize[port])) + " );",
                  message("SetVideoFrame"));
  // Exactly 1 writes the delay call; the H and V values go out as signed decimals.
  if (o.vpDelayEn[port] == 1) {
    src.CheckedCall(
        "ret = SetVFDelay( " + dev + Num(o.vpHDelay[port]) + ", " + Num(o.vpVDelay[port]) + " );",
        message("SetVFDelay"));
  }
  // Only vpTrigEn of 1 writes the trigger line; DI through on its own writes nothing.
  if (o.vpTrigEn[port] == 1) src.CheckedCall(TriggerLine(src, port), message("SetTriggerMode"));
}

// Ports are counted first, so the section header is left out when no port is written, e.g. all
// flags off or only a port the board lacks.
void VideoInput(Source& src) {
  if (src.o.srcVideo != 1) return;
  int portsInUse = 0;
  for (int p = 0; p < kVideoPortCount; ++p) portsInUse += src.PortInUse(p) ? 1 : 0;
  if (portsInUse == 0) return;
  src.SectionHeader("映像入力設定");
  for (int port : PortOrder(src, portsInUse)) {
    // PortOrder lists every slot, so the in-use test is repeated here to skip the unused ones.
    if (src.PortInUse(port)) PortBlock(src, port);
  }
}

void SystemRelease(Source& src) {
  // Eight empty lines before the release header are part of the expected layout; the tests match
  // exactly eight.
  for (int i = 0; i < 8; ++i) src.Blank();
  src.SectionHeader("リモートコマンドの使用停止");
  // The release call matches the start: CloseIPDev with the handle, or StopIP with the board
  // number.
  src.out.Line(src.deviceForm ? "CloseIPDev( devID );" : "StopIP( boardNo );");
}

}  // namespace

// deviceForm and qx530 are worked out once here and read by every writer.
void WriteMainSource(const ProjectSettings& settings, TextOutput& out) {
  Source src{settings, settings.options, out, settings.boardSystem != 0,
             IsQx530Product(settings.productName)};
  // Any non-zero srcInit writes the body, so the palette and the screen-number variable
  // that the body uses are declared for any non-zero value too.
  const bool body = settings.options.srcInit != 0;

  Head(src);
  // The globals are written only with the body, since only the body uses them.
  if (body) {
    OverlayPalette(src);
    ScreenNumberVariable(src);
  }
  FunctionHead(src);
  if (body) {
    // One indent level for the whole body, so every Line inside main starts with at least one tab.
    out.Indent();
    LocalVariables(src);
    SystemStart(src);
    DisplaySetup(src);
    ScreenAllocation(src);
    VideoInput(src);
    SystemRelease(src);
    out.Outdent();
  }
  // RawLine puts the closing brace at column 0, after the Outdent.
  out.RawLine("}");
}

// Starts from an empty output, so the result is exactly one main.c.
std::string MainSourceText(const ProjectSettings& settings) {
  TextOutput out;
  WriteMainSource(settings, out);
  return out.Text();
}

GeneratedFile MainSourceFile(const ProjectSettings& settings) {
  // srcDir is joined with a backslash, so it is expected without a trailing one; the text is
  // stored to be written as CP932.
  return {settings.srcDir + "\\main.c", MainSourceText(settings), TextEncoding::Cp932};
}

// Builds the file description and passes it, with reason, straight to WriteGeneratedFile; the
// return value is that call's.
int WriteMainSourceFile(const ProjectSettings& settings, const Services& services,
                        std::string* reason) {
  return WriteGeneratedFile(services.files, MainSourceFile(settings), reason);
}

}  // namespace tessel
