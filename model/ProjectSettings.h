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
  std::int32_t dispSizeX;
  std::int32_t dispSizeY;
  std::int32_t dispStartX;
  std::int32_t dispStartY;
  std::int32_t dispPlane;
  std::int32_t dispOvlPlane;
  std::int32_t dispPalette;
  std::int32_t vpCamType[kVideoPortCount];
  std::int32_t vpVfSize[kVideoPortCount];  // packed: vertical << 16 | horizontal
  std::int32_t vpItlMode[kVideoPortCount];
  std::int32_t vpDelayEn[kVideoPortCount];
  std::int32_t vpHDelay[kVideoPortCount];
  std::int32_t vpVDelay[kVideoPortCount];
  std::int32_t vpTrigEn[kVideoPortCount];
  std::int32_t vpTrigMd[kVideoPortCount];
  std::int32_t vpTrigTh[kVideoPortCount];
  std::int32_t vpSSpeed[kVideoPortCount];
  std::int32_t vpUse[kVideoPortCount];
  std::int32_t vpDefPort;
  std::int32_t allocNum;
  std::int32_t allocSize;  // packed: vertical << 16 | horizontal
  std::int32_t allocAttr;
  std::int32_t srcEnable;
  std::int32_t srcInit;
  std::int32_t srcDisp;
  std::int32_t srcVideo;
  std::int32_t srcAlloc;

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
  std::string vcInclude;
  std::string vcDefine;
  std::string vcLibrary;
  std::string shInclude;
  std::string shDefine;
  std::string shLibrary;
  std::string shSection;
  std::string appDir;
  // Whether appDir's settings file was read completely at this start: only then may a
  // save replace it (a file that was missing is created).
  bool settingsFileRead = false;
  // The SdkEnvironment block. Ends with a backslash once read.
  std::string sdkPath;
  std::string productName;
  int boardSystem = 0;
  int useNetLib = 0;
  int useUsbLib = 0;
  SourceOptions options{};
  Uuid projectGuid;
  std::string projectGuidText;
  int projectVc = 0;
  int projectHew = 0;
  int createSln = 0;
  // The CMake project of the host program (MinGW-w64, run under Wine): a third project
  // kind, off unless chosen.
  int projectCmake = 0;
  // Whether the settings file read at start-up held [PROJECT CMAKE]. The item is saved
  // when the kind is on or when it did, so that a file from before the kind existed
  // saves as it was while the kind stays off.
  bool projectCmakeWasRead = false;
  int saveOnExit = 0;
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
