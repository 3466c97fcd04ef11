// Read access to HKEY_LOCAL_MACHINE. The program only ever opens keys for reading and
// takes values as text, whatever their registry type.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tessel {

// An open registry key. Closing is the destructor.
class RegistryKey {
 public:
  virtual ~RegistryKey() = default;

  // Returns the value `name` as UTF-8 text, or nullopt when the value is missing or
  // when its CP932 form plus the terminating zero does not fit `capacity` bytes, as a
  // query into a buffer of that size fails. An empty name is the key's default value.
  virtual std::optional<std::string> QueryText(std::string_view name,
                                               std::size_t capacity) const = 0;
};

class Registry {
 public:
  virtual ~Registry() = default;

  // Opens `path` (backslash-separated, relative to HKEY_LOCAL_MACHINE) for reading.
  // Returns null when the key does not exist. Key names match without regard to case.
  virtual std::unique_ptr<RegistryKey> OpenLocalMachineKey(std::string_view path) const = 0;
};

}  // namespace tessel
