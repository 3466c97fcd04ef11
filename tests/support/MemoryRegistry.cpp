/*
 * Keeps HKEY_LOCAL_MACHINE as nested maps keyed by the ASCII-lowercased key path and value name.
 * Opening a key copies that key's values into a MemoryKey, so a later Set or Remove does not
 * change a key that is already open.
 */
#include "tests/support/MemoryRegistry.h"

#include "platform/Codepage.h"

namespace tessel::test {
namespace {

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    // Only A to Z fold; every other byte, including CP932 multibyte ones, stays as it is.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

class MemoryKey final : public RegistryKey {
 public:
  explicit MemoryKey(std::map<std::string, std::string> values) : values_(std::move(values)) {}
  std::optional<std::string> QueryText(std::string_view name, std::size_t capacity) const override {
    const auto it = values_.find(Folded(name));
    // The capacity counts the CP932 length plus the terminating zero: with capacity 4, a 3-byte
    // value is returned and a 4-byte one is refused.
    if (it == values_.end() || Cp932Length(it->second) + 1 > capacity) return std::nullopt;
    return it->second;
  }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace

void MemoryRegistry::Set(std::string_view key, std::string_view name, std::string_view text) {
  keys_[Folded(key)][Folded(name)] = std::string(text);
}

void MemoryRegistry::Remove(std::string_view key) { keys_.erase(Folded(key)); }

std::unique_ptr<RegistryKey> MemoryRegistry::OpenLocalMachineKey(std::string_view path) const {
  const auto it = keys_.find(Folded(path));
  // A missing key gives null and does not count in `opened`.
  if (it == keys_.end()) return nullptr;
  ++opened;
  return std::make_unique<MemoryKey>(it->second);
}

}  // namespace tessel::test
