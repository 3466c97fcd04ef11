// Project GUIDs (UuidCreate): random version-4 UUIDs behind an interface that tests
// replace.
#pragma once

#include <array>
#include <cstdint>

namespace tessel {

struct Uuid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::array<std::uint8_t, 8> data4{};

  bool IsNil() const;
  friend bool operator==(const Uuid&, const Uuid&) = default;
};

// The status a UUID source returns: 0 is success, anything else a failure (a "unique
// only to this computer" status included, since a project GUID must be unique everywhere).
using UuidStatus = long;
inline constexpr UuidStatus kUuidOk = 0;
inline constexpr UuidStatus kUuidLocalOnly = 1824;  // RPC_S_UUID_LOCAL_ONLY
inline constexpr UuidStatus kUuidNoAddress = 1739;  // RPC_S_UUID_NO_ADDRESS

class UuidSource {
 public:
  virtual ~UuidSource() = default;
  virtual UuidStatus Create(Uuid& out) = 0;
};

// Version-4 UUIDs from the kernel's random source (getrandom). Fails with
// kUuidNoAddress when no random bytes can be had.
class RandomUuidSource final : public UuidSource {
 public:
  UuidStatus Create(Uuid& out) override;
};

}  // namespace tessel
