/*
 * Converts text between UTF-8 and CP932 through iconv, and checks, repairs, encodes and compares
 * UTF-8 without it. Converter wraps one iconv descriptor. ToCp932 and FromCp932 keep one per
 * thread and direction, and every conversion goes through Convert. Convert resets the descriptor
 * and drains output in 1024-byte chunks; at a bad sequence it appends a replacement and skips the
 * length that a per-encoding function reports. Pure-ASCII input bypasses iconv and is copied.
 * WellFormedLength is the strict UTF-8 rule behind validation, repair and the scan for characters
 * CP932 lacks.
 */
#include "platform/Codepage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace tessel {
namespace {

// One iconv conversion descriptor per direction and thread; iconv_t is stateful.
class Converter {
 public:
  // Throws std::runtime_error when iconv_open cannot open a descriptor for the pair, which it
  // signals by returning (iconv_t)-1.
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
  }
  ~Converter() { iconv_close(cd_); }
  // Copying is deleted because two objects would then close the same descriptor.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in`; at an unconvertible or invalid sequence, appends `replacement` and
  // skips `skip(in)` bytes.
  template <typename Skip>
  std::string Convert(std::string_view in, std::string_view replacement, Skip skip) {
    std::string out;
    // A capacity hint only: 10 input bytes reserve 10*3/2+4 = 19, and the string still grows past
    // that when needed.
    out.reserve(in.size() * 3 / 2 + 4);
    // Null input resets the descriptor's shift state, so nothing left by an earlier call on this
    // thread's converter affects this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buffer[1024];
    while (srcLeft > 0) {
      char* dst = buffer;
      std::size_t dstLeft = sizeof buffer;
      // iconv advances src and dst and lowers both counts by what it consumed and produced even
      // when it stops with an error, so the bytes already produced are appended before the error
      // is examined.
      const std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, dst - buffer);
      if (rc != static_cast<std::size_t>(-1)) continue;
      // E2BIG only means the 1024-byte buffer filled; the next pass starts with an empty buffer
      // where iconv stopped.
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (a truncated sequence at the end): replace one character.
      out += replacement;
      // The skip functions used here return at least 1, so the loop always advances; min keeps a
      // skip within the bytes left.
      const std::size_t n = std::min(srcLeft, skip(std::string_view(src, srcLeft)));
      src += n;
      srcLeft -= n;
      // iconv stopped mid-sequence, so its state is reset before conversion resumes after the
      // skipped bytes.
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t cd_;
};

// The length of the UTF-8 sequence that starts `s`; 1 for a stray byte.
std::size_t Utf8SequenceLength(std::string_view s) {
  // Example: lead 0xE3 gives 0xE3 >> 4 = 0xE, so 3 bytes; a lead of 0x80-0xBF or from 0xF8 up
  // matches no pattern and counts as 1.
  const auto lead = static_cast<unsigned char>(s[0]);
  std::size_t n = lead < 0x80           ? 1
                  : (lead >> 5) == 0x6  ? 2
                  : (lead >> 4) == 0xE  ? 3
                  : (lead >> 3) == 0x1E ? 4
                                        : 1;
  // A truncated sequence or a missing continuation byte skips only the lead byte, so the following
  // bytes are tried again on their own.
  if (n > s.size()) return 1;
  for (std::size_t i = 1; i < n; ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

// A lead byte of a CP932 double-byte character takes its trail byte with it, unless the
// trail byte is missing.
std::size_t Cp932SequenceLength(std::string_view s) {
  const auto lead = static_cast<unsigned char>(s[0]);
  // Lead bytes are 0x81-0x9F and 0xE0-0xFC; the pair 0x95 0x5C is skipped whole, so its 0x5C is
  // not left behind as a separate backslash.
  const bool isLead = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
  return isLead && s.size() >= 2 ? 2 : 1;
}

Converter& ToCp932() {
  // thread_local gives each thread its own descriptor, since a descriptor carries state between
  // iconv calls; it opens on first use and closes when the thread ends.
  thread_local Converter converter("CP932", "UTF-8");
  return converter;
}
Converter& FromCp932() {
  thread_local Converter converter("UTF-8", "CP932");
  return converter;
}

bool IsAscii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The length of the well-formed UTF-8 sequence at the start of `s`, 0 when there is none.
std::size_t WellFormedLength(std::string_view s) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned lead = b(0);
  std::size_t n = 0;
  // Only the second byte's range depends on the lead; the later bytes just need the 10xxxxxx form.
  unsigned low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    // E0 80 80 would encode U+0000 in three bytes, so after E0 the second byte must be at least
    // A0.
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  // Too few bytes left counts as malformed: a final E3 81 gives 0.
  if (s.size() < n || b(1) < low || b(1) > high) return 0;
  for (std::size_t i = 2; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
  }
  return n;
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string Utf8ToCp932(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  return ToCp932().Convert(utf8, "?", Utf8SequenceLength);
}

std::string Cp932ToUtf8(std::string_view cp932) {
  if (IsAscii(cp932)) return std::string(cp932);
  return FromCp932().Convert(cp932, "\xEF\xBF\xBD", Cp932SequenceLength);
}

std::optional<std::string> Cp932ToUtf8Strictly(std::string_view cp932) {
  if (IsAscii(cp932)) return std::string(cp932);
  bool undecodable = false;
  std::string utf8 = FromCp932().Convert(cp932, "", [&undecodable](std::string_view rest) {
    undecodable = true;
    return Cp932SequenceLength(rest);
  });
  if (undecodable) return std::nullopt;
  return utf8;
}

std::string FirstCharacterNotInCp932(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    // A malformed byte is taken alone (n = 1); if it is 0x80 or above it is reported as that raw
    // byte.
    const std::size_t n = std::max<std::size_t>(1, WellFormedLength(utf8.substr(i)));
    const std::string_view character = utf8.substr(i, n);
    if (n == 1 && static_cast<unsigned char>(character[0]) >= 0x80) return std::string(character);
    // A character CP932 holds survives the round trip unchanged, while one it lacks comes back as
    // '?', so é compares unequal and is returned.
    if (n > 1 && ToCp932Repertoire(character) != character) return std::string(character);
    i += n;
  }
  return {};
}

std::size_t Cp932Length(std::string_view utf8) {
  if (IsAscii(utf8)) return utf8.size();
  // Measured on the actual conversion, so each '?' replacement counts as one byte.
  return Utf8ToCp932(utf8).size();
}

std::string ToCp932Repertoire(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  // The round trip turns each character CP932 lacks into '?' and decodes everything back to UTF-8.
  return Cp932ToUtf8(Utf8ToCp932(utf8));
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // Example: U+00E9 gives 0xC0 | (0xE9 >> 6) = 0xC3, then 0x80 | (0xE9 & 0x3F) = 0xA9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = WellFormedLength(text.substr(i));
    if (n == 0) return false;
    i += n;
  }
  return true;
}

bool IsWideUtf8(std::string_view bytes) {
  // In well-formed UTF-8 a byte from E0 up starts a character from U+0800 up.
  const bool wide = std::any_of(bytes.begin(), bytes.end(),
                                [](char c) { return static_cast<unsigned char>(c) >= 0xE0; });
  // The cheap byte scan runs first, so the full validation runs only when some byte from 0xE0 up
  // is present.
  return wide && IsValidUtf8(bytes);
}

std::string ToValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = WellFormedLength(text.substr(i));
    // Each malformed position skips one byte, so a final truncated E3 81 becomes two U+FFFD, one
    // for each byte.
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only A-Z fold, so the bytes of multi-byte UTF-8 characters must match exactly.
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

std::size_t FindIgnoreAsciiCase(std::string_view haystack, std::string_view needle,
                                std::size_t from) {
  if (needle.size() > haystack.size()) return std::string_view::npos;
  // A `from` past the last possible start skips the loop and gives npos; in the test,
  // "netstk2.lib" first matches at 14.
  for (std::size_t i = from; i + needle.size() <= haystack.size(); ++i) {
    if (EqualsIgnoreAsciiCase(haystack.substr(i, needle.size()), needle)) return i;
  }
  return std::string_view::npos;
}

}  // namespace tessel
