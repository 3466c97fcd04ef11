// The SDK environment: which board product the SDK was installed for and where it lies,
// read from the registry at start-up, and every default that depends on them.
#pragma once

#include <string>

#include "model/ProjectSettings.h"
#include "platform/FileStatus.h"
#include "platform/Registry.h"

namespace tessel {

inline constexpr const char* kSdkRegistryKey = "SOFTWARE\\SOLKARN\\TQ510SYS\\SDK";
inline constexpr const char* kSdkReadFailedMessage =
    "レジストリから製品名を読み込めませんでした。\nアプリケーションを終了します。";

// Reads "Product" and "<product>\Path" and sets the product's defaults in `settings`.
// Fails when a key or value is missing (QueryText gives none for a value too long for its
// buffer) or no Windows path can hold it; what was set before the failure stays.
FileStatus ReadSdkEnvironment(ProjectSettings& settings, const Registry& registry);

// The on-board network library of the product: "netstk2.lib" or "netstk3.lib".
std::string NetworkLibraryName(const std::string& productName);
// The on-board USB library, which only "Qx530" has.
inline constexpr const char* kUsbLibraryName = "busio2.lib";

// sdkPath + "SDK\SH\lib\" + fileName: how every on-board library entry is written.
std::string OnboardLibraryPath(const ProjectSettings& settings, const std::string& fileName);
// sdkPath + "SDK\VC\lib\" + fileName.
std::string HostLibraryPath(const ProjectSettings& settings, const std::string& fileName);

}  // namespace tessel
