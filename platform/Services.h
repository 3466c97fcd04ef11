// The platform services that the core reaches: the registry, the file system with its
// drive mapping, and the UUID source. Injected so that tests and the CLI can replace each.
#pragma once

#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "platform/Uuid.h"

namespace tessel {

struct Services {
  const Registry& registry;
  FileSystem& files;
  UuidSource& uuid;
};

}  // namespace tessel
