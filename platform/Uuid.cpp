/*
 * Fills a Uuid with 16 kernel random bytes, sets the version-4 and variant bits, and packs the
 * bytes big-endian into the four fields; IsNil reports every field zero.
 */
#include "platform/Uuid.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tessel {

bool Uuid::IsNil() const {
  return data1 == 0 && data2 == 0 && data3 == 0 &&
         std::all_of(data4.begin(), data4.end(), [](std::uint8_t b) { return b == 0; });
}

UuidStatus RandomUuidSource::Create(Uuid& out) {
  unsigned char bytes[16];
  std::size_t got = 0;
  // getrandom can return fewer bytes than asked or be interrupted by a signal: short reads loop
  // on, EINTR retries, and any other failure or a zero count gives kUuidNoAddress.
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return kUuidNoAddress;
    got += static_cast<std::size_t>(n);
  }
  // RFC 4122 version 4: random bits, version nibble 4, variant bits 10.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  out.data1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
              (std::uint32_t{bytes[2]} << 8) | bytes[3];
  out.data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  out.data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  std::memcpy(out.data4.data(), bytes + 8, 8);
  return kUuidOk;
}

}  // namespace tessel
