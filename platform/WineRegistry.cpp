#include "platform/WineRegistry.h"

// Placeholder until the parser lands: every registry is empty.
namespace tessel {
WineRegistry WineRegistry::FromFile(const std::filesystem::path&) { return {}; }
WineRegistry WineRegistry::FromText(std::string_view) { return {}; }
std::unique_ptr<RegistryKey> WineRegistry::OpenLocalMachineKey(std::string_view) const {
  return nullptr;
}
}  // namespace tessel
