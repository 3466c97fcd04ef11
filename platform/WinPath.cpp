#include "platform/WinPath.h"

// Placeholder until the drive mapping lands.
namespace tessel {
std::filesystem::path DefaultWinePrefix() { return {}; }
DriveMap::DriveMap(std::filesystem::path prefix) : prefix_(std::move(prefix)) {}
std::optional<std::filesystem::path> DriveMap::ToHost(std::string_view) const { return {}; }
std::optional<std::string> DriveMap::ToWindows(const std::filesystem::path&) const { return {}; }
std::string DriveMap::CurrentDirectory() const { return {}; }
}  // namespace tessel
