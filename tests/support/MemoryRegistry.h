// HKEY_LOCAL_MACHINE in memory for tests; an empty one is a machine without the key
// asked for. Keys and value names match without regard to ASCII case; a value whose CP932
// form and terminating zero exceed the capacity asked for is refused, as the real query
// into a buffer of that size is.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Registry.h"

namespace tessel::test {

class MemoryRegistry final : public Registry {
 public:
  void Set(std::string_view key, std::string_view name, std::string_view text);
  void Remove(std::string_view key);

  std::unique_ptr<RegistryKey> OpenLocalMachineKey(std::string_view path) const override;

  mutable int opened = 0;  // keys opened so far

 private:
  std::map<std::string, std::map<std::string, std::string>> keys_;
};

}  // namespace tessel::test
