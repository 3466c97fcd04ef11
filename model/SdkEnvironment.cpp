#include "model/SdkEnvironment.h"

#include <algorithm>
#include <array>

#include "platform/WinPath.h"

namespace tessel {
namespace {

// The five on-board libraries every new project links, in link order; the digit is the
// library generation of the product (2 for "Qx530", 3 otherwise).
constexpr std::array<const char*, 5> kOnboardLibraryStems = {"volfs", "vsqcmd", "vsqctl", "osbase",
                                                             "clibx"};

std::string OnboardDefaultLibraries(const ProjectSettings& s) {
  const std::string generation = IsQx530Product(s.productName) ? "2" : "3";
  std::string list;
  for (const char* stem : kOnboardLibraryStems) {
    const std::string extension = std::string(stem) == "clibx" ? ".rel" : ".lib";
    if (!list.empty()) list += ';';
    list += OnboardLibraryPath(s, stem + generation + extension);
  }
  return list;
}

void SetSourceDefaults(SourceOptions& o, bool qx530) {
  o = SourceOptions{};
  o.dispSizeX = 512;
  o.dispSizeY = 480;
  o.dispStartX = 0;
  o.dispStartY = 0;
  o.dispPlane = 6;
  o.dispOvlPlane = 5;
  o.dispPalette = 1;
  for (int port = 0; port < kVideoPortCount; ++port) {
    const bool first = port == 0;
    o.vpCamType[port] = first || qx530 ? 1 : 3;
    o.vpVfSize[port] = PackSize(512, 480);
    o.vpItlMode[port] = first || qx530 ? 0 : 1;
    o.vpDelayEn[port] = o.vpHDelay[port] = o.vpVDelay[port] = 0;
    o.vpTrigEn[port] = o.vpTrigMd[port] = o.vpTrigTh[port] = 0;
    o.vpSSpeed[port] = 10;
    o.vpUse[port] = first ? 1 : 0;
  }
  o.vpDefPort = 0;
  o.allocNum = 4;
  o.allocSize = PackSize(512, 512);
  o.allocAttr = 0;
  o.srcEnable = o.srcInit = o.srcDisp = o.srcVideo = o.srcAlloc = 1;
}

}  // namespace

std::string NetworkLibraryName(const std::string& productName) {
  return IsQx530Product(productName) ? "netstk2.lib" : "netstk3.lib";
}

std::string OnboardLibraryPath(const ProjectSettings& settings, const std::string& fileName) {
  return settings.sdkPath + "SDK\\SH\\lib\\" + fileName;
}

std::string HostLibraryPath(const ProjectSettings& settings, const std::string& fileName) {
  return settings.sdkPath + "SDK\\VC\\lib\\" + fileName;
}

FileStatus ReadSdkEnvironment(ProjectSettings& s, const Registry& registry) {
  for (std::string* list : {&s.outputDir, &s.vcInclude, &s.vcDefine, &s.vcLibrary, &s.shInclude,
                            &s.shDefine, &s.shLibrary}) {
    list->clear();
  }
  s.sdkPath.clear();
  s.productName.clear();

  // The value as the failure names it: HKEY_LOCAL_MACHINE\<key>\<name>.
  const auto refuse = [](const std::string& key, const char* name, FileFault fault) {
    return FileStatus::Refused(FileOperation::ReadRegistry,
                               "HKEY_LOCAL_MACHINE\\" + key + "\\" + name, fault);
  };
  std::string keyPath = kSdkRegistryKey;
  {
    const auto key = registry.OpenLocalMachineKey(keyPath);
    if (!key) return refuse(keyPath, "Product", FileFault::ValueMissing);
    auto product = key->QueryText("Product", kProductNameCapacity);
    if (!product) return refuse(keyPath, "Product", FileFault::ValueMissing);
    if (NoWindowsPathHolds(*product)) return refuse(keyPath, "Product", FileFault::ValueUnfit);
    s.productName = std::move(*product);
  }
  keyPath += '\\';
  keyPath += s.productName;
  {
    const auto key = registry.OpenLocalMachineKey(keyPath);
    if (!key) return refuse(keyPath, "Path", FileFault::ValueMissing);
    auto path = key->QueryText("Path", kSdkPathCapacity);
    if (!path) return refuse(keyPath, "Path", FileFault::ValueMissing);
    // A value that no Windows path can be would break every file it reaches: the SDK
    // cannot be used, as when the value is missing.
    if (NoWindowsPathHolds(*path)) return refuse(keyPath, "Path", FileFault::ValueUnfit);
    s.sdkPath = WithBackslashes(*path);
  }
  // A 255-byte path without its closing backslash gets one all the same: kSdkPathCapacity
  // bounds what is read from the registry, not what the record may hold, and a path
  // missing its separator would run every derived path into the next name.
  if (s.sdkPath.empty() || s.sdkPath.back() != '\\') s.sdkPath += '\\';

  const bool qx530 = IsQx530Product(s.productName);
  s.vcInclude = s.sdkPath + "SDK\\VC\\inc";
  s.vcLibrary = HostLibraryPath(s, s.boardSystem != 0 ? "qx500mul.lib" : "qx500sgl.lib");
  s.shInclude = s.sdkPath + "SDK\\SH\\inc";
  s.shLibrary = OnboardDefaultLibraries(s);
  s.outputDir = s.sdkPath + "Users";
  s.projectName = "Project";
  s.vcDefine = "WINVER=0x0501;_CRT_SECURE_NO_DEPRECATE;WIN32";
  if (s.boardSystem == 1) {
    s.vcDefine += ";MULTI_BOARD_CONFIG";
    s.shDefine = "MULTI_BOARD_CONFIG";
  }
  s.shSection = qx530 ? "P,C,D,B(B0000000)" : "P,C,D,B(08800000)";
  SetSourceDefaults(s.options, qx530);
  return FileStatus::Success();
}

}  // namespace tessel
