// The one settings record of a program run: where the SDK is, what to generate and with
// which lists and template values, and the paths and GUID of the last generation run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/Uuid.h"

namespace tessel {

inline constexpr int kVideoPortCount = 5;

// The source-template block: 71 32-bit integers, always copied as a whole between the
// record and the source page's working copy, in exactly this order.
struct SourceOptions {
  // The display (DisplayDialog).
  std::int32_t dispSizeX;     // display size, horizontal, in pixels
  std::int32_t dispSizeY;     // display size, vertical, in pixels
  std::int32_t dispStartX;    // display start position, horizontal
  std::int32_t dispStartY;    // display start position, vertical
  std::int32_t dispPlane;     // video display plane number
  std::int32_t dispOvlPlane;  // overlay display plane number (0: no overlay)
  std::int32_t dispPalette;   // overlay palette number (0: none)
  // The video ports 0 to 4, one element each (VideoInputDialog).
  std::int32_t vpCamType[kVideoPortCount];  // camera type code
  std::int32_t vpVfSize[kVideoPortCount];   // video frame size, packed: vertical << 16 | horizontal
  std::int32_t vpItlMode[kVideoPortCount];  // interlace mode code
  std::int32_t vpDelayEn[kVideoPortCount];  // delay enabled (0/1)
  std::int32_t vpHDelay[kVideoPortCount];   // horizontal delay
  std::int32_t vpVDelay[kVideoPortCount];   // vertical delay
  std::int32_t vpTrigEn[kVideoPortCount];   // trigger input enabled (0/1)
  std::int32_t vpTrigMd[kVideoPortCount];   // trigger mode
  std::int32_t vpTrigTh[kVideoPortCount];   // DI through
  std::int32_t vpSSpeed[kVideoPortCount];   // shutter speed
  std::int32_t vpUse[kVideoPortCount];      // the port is used (0/1)
  std::int32_t vpDefPort;                   // the default video port
  // The screens (ScreenAllocationDialog).
  std::int32_t allocNum;   // number of screens (image memory areas) to allocate
  std::int32_t allocSize;  // screen size, packed: vertical << 16 | horizontal
  std::int32_t allocAttr;  // screen attribute code
  // The source page: main.c and its templates (0/1 each).
  std::int32_t srcEnable;  // write main.c
  std::int32_t srcInit;    // template: image-processing system initialisation
  std::int32_t srcDisp;    // template: video display
  std::int32_t srcVideo;   // template: video input
  std::int32_t srcAlloc;   // template: screen allocation

  friend bool operator==(const SourceOptions&, const SourceOptions&) = default;
};

inline constexpr int kSourceOptionWords = 71;
static_assert(sizeof(SourceOptions) == kSourceOptionWords * sizeof(std::int32_t),
              "SourceOptions must be exactly 71 packed 32-bit integers");
static_assert(std::is_trivially_copyable_v<SourceOptions> &&
              std::is_standard_layout_v<SourceOptions>);
static_assert(offsetof(SourceOptions, vpCamType) == 7 * 4);
static_assert(offsetof(SourceOptions, vpDefPort) == (7 + 11 * kVideoPortCount) * 4);
static_assert(offsetof(SourceOptions, srcAlloc) == 70 * 4);

// Packed sizes: vertical size in the upper 16 bits, horizontal in the lower 16.
constexpr int PackedHorizontal(std::int32_t packed) {
  return static_cast<int>(static_cast<std::uint32_t>(packed) & 0xFFFFu);
}
constexpr int PackedVertical(std::int32_t packed) {
  return static_cast<int>(static_cast<std::uint32_t>(packed) >> 16);
}
constexpr std::int32_t PackSize(int horizontal, int vertical) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(vertical) << 16) |
                                   (static_cast<std::uint32_t>(horizontal) & 0xFFFFu));
}

// Byte limits of the two registry buffers, measured on the CP932 form of the text and
// including the terminating zero.
inline constexpr std::size_t kSdkPathCapacity = 256;
inline constexpr std::size_t kProductNameCapacity = 64;

struct ProjectSettings {
  std::string outputDir;
  std::string projectName;
  std::string vcProjectDir;
  std::string hewProjectDir;
  std::string srcDir;
  std::string vcSolutionDir;
  std::string hewWorkspaceDir;
  // The detail settings' lists, ';' between entries: Visual Studio's include folders,
  // macros and libraries, the same for the SH-4A (HEW) project, and its sections
  // ("names(address)" groups).
  std::string vcInclude;
  std::string vcDefine;
  std::string vcLibrary;
  std::string shInclude;
  std::string shDefine;
  std::string shLibrary;
  std::string shSection;
  // The host working directory, where the settings file is.
  std::string appDir;
  // Whether appDir's settings file was read completely at this start: only then may a
  // save replace it (a file that was missing is created).
  bool settingsFileRead = false;
  // The SdkEnvironment block. Ends with a backslash once read.
  std::string sdkPath;
  std::string productName;
  int boardSystem = 0;  // the remote-command interface with the device ID (0/1)
  int useNetLib = 0;    // link the board's network library
  int useUsbLib = 0;    // link the board's USB library
  SourceOptions options{};
  Uuid projectGuid;             // the Visual Studio project's GUID
  std::string projectGuidText;  // the same in the form the project files write it
  int projectVc = 0;            // make the Visual Studio project (0/1)
  int projectHew = 0;           // make the HEW project (0/1)
  int createSln = 0;            // each project in a folder of its own below the solution's
  // The CMake project of the host program (MinGW-w64, run under Wine): a third project
  // kind, off unless chosen.
  int projectCmake = 0;
  // Whether the settings file read at start-up held [PROJECT CMAKE]. The item is saved
  // when the kind is on or when it did, so that a file from before the kind existed
  // saves as it was while the kind stays off.
  bool projectCmakeWasRead = false;
  int saveOnExit = 0;  // save the settings file when the program ends (0/1)
};

// The values the main dialog's opening gives the library choices and the check-box fields
// before the SDK environment and the settings file are read: no device ID, no optional
// libraries, both project kinds (not the CMake one), no solution level, save on exit.
void SetStartValues(ProjectSettings& settings);

// The product "Qx530", compared without regard to ASCII case; every other product name
// belongs to the other family.
bool IsQx530Product(const std::string& productName);

// outputDir\projectName: the folder of the whole project (every kind's files lie in or
// below it).
std::string ProjectRoot(const ProjectSettings& settings);

}  // namespace tessel
