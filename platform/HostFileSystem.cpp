#include "platform/HostFileSystem.h"

// Placeholder until the host file system lands.
namespace tessel {
PathKind HostFileSystem::Kind(std::string_view) const { return PathKind::Missing; }
FileStatus HostFileSystem::CreateDirectory(std::string_view) { return FileStatus::Failure("not implemented"); }
FileStatus HostFileSystem::WriteFile(std::string_view, std::string_view) { return FileStatus::Failure("not implemented"); }
std::optional<std::string> HostFileSystem::ReadFile(std::string_view) const { return {}; }
std::string HostFileSystem::CurrentDirectory() const { return {}; }
}  // namespace tessel
