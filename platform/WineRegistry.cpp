#include "platform/WineRegistry.h"

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <sstream>

#include "platform/Codepage.h"

namespace tessel {
namespace {

using Values = WineRegistry::Values;

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Fold(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = FoldAscii(c);
  return out;
}

// A key path as it is stored and looked up: folded, components joined by one backslash
// (empty components, from doubled, leading or trailing backslashes, are dropped).
std::string NormaliseKeyPath(std::string_view path) {
  std::string out;
  std::size_t at = 0;
  while (at <= path.size()) {
    std::size_t end = path.find('\\', at);
    if (end == std::string_view::npos) end = path.size();
    if (end > at) {
      if (!out.empty()) out += '\\';
      out += Fold(path.substr(at, end - at));
    }
    at = end + 1;
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  return s;
}

bool IsBlankOnly(std::string_view s) { return TrimLeft(s).empty(); }

// Reads up to `maxDigits` hex digits at `pos`; false when there is none.
bool ReadHex(std::string_view s, std::size_t& pos, int maxDigits, std::uint32_t& value) {
  value = 0;
  int digits = 0;
  while (digits < maxDigits && pos < s.size() && HexValue(s[pos]) >= 0) {
    value = value * 16 + static_cast<std::uint32_t>(HexValue(s[pos++]));
    ++digits;
  }
  return digits > 0;
}

// Builds UTF-8 from UTF-16 code units and raw UTF-8 bytes mixed; a surrogate without its
// partner becomes U+FFFD.
class Utf8Builder {
 public:
  void Unit(std::uint32_t unit) {
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      Flush();
      high_ = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      if (high_ != 0) {
        Append(0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00));
        high_ = 0;
      } else {
        Append(0xFFFD);
      }
    } else {
      Flush();
      Append(unit);
    }
  }
  void Byte(char c) {
    Flush();
    out_ += c;
  }
  std::string Take() {
    Flush();
    return std::move(out_);
  }

 private:
  void Flush() {
    if (high_ != 0) Append(0xFFFD);
    high_ = 0;
  }
  void Append(std::uint32_t cp) {
    if (cp < 0x80) {
      out_ += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out_ += static_cast<char>(0xC0 | (cp >> 6));
      out_ += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out_ += static_cast<char>(0xE0 | (cp >> 12));
      out_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out_ += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out_ += static_cast<char>(0xF0 | (cp >> 18));
      out_ += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out_ += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  std::string out_;
  std::uint32_t high_ = 0;
};

}  // namespace

// Decodes the escaped text that starts at `pos` (just after the opening quote or
// bracket) up to the unescaped `end` character, and moves `pos` past it. Wine writes
// \\ \" \n \t \0 and \xHHHH (a UTF-16 unit); \a \b \e \f \r \v and octal \ooo are read
// as Wine reads them, and any other escaped character stands for itself. nullopt when the
// line ends before `end`.
std::optional<std::string> ParseRegistryEscapes(std::string_view s, std::size_t& pos, char end) {
  Utf8Builder out;
  while (pos < s.size()) {
    const char c = s[pos++];
    if (c == end) return out.Take();
    if (c != '\\') {
      out.Byte(c);
      continue;
    }
    if (pos >= s.size()) break;
    const char e = s[pos++];
    std::uint32_t value = 0;
    switch (e) {
      case 'a':
        out.Unit(0x07);
        break;
      case 'b':
        out.Unit(0x08);
        break;
      case 'e':
        out.Unit(0x1B);
        break;
      case 'f':
        out.Unit(0x0C);
        break;
      case 'n':
        out.Unit(0x0A);
        break;
      case 'r':
        out.Unit(0x0D);
        break;
      case 't':
        out.Unit(0x09);
        break;
      case 'v':
        out.Unit(0x0B);
        break;
      case 'x':
        if (ReadHex(s, pos, 4, value)) {
          out.Unit(value);
        } else {
          out.Byte('x');
        }
        break;
      default:
        if (e >= '0' && e <= '7') {
          value = static_cast<std::uint32_t>(e - '0');
          for (int n = 1; n < 3 && pos < s.size() && s[pos] >= '0' && s[pos] <= '7'; ++n) {
            value = value * 8 + static_cast<std::uint32_t>(s[pos++] - '0');
          }
          out.Unit(value);
        } else {
          out.Byte(e);
        }
    }
  }
  return std::nullopt;
}

namespace {

// Appends the bytes of a hex list ("00,01,\" ...) to `bytes`. `continues` tells whether
// the list goes on on the next line (a trailing backslash). False when the list is
// malformed.
bool ParseHexBytes(std::string_view s, std::string& bytes, bool& continues) {
  continues = false;
  std::size_t pos = 0;
  for (;;) {
    while (pos < s.size() && IsBlank(s[pos])) ++pos;
    if (pos == s.size()) return true;
    if (s[pos] == '\\') {
      continues = IsBlankOnly(s.substr(pos + 1));
      return continues;
    }
    std::uint32_t byte = 0;
    if (!ReadHex(s, pos, 2, byte)) return false;
    bytes += static_cast<char>(byte);
    while (pos < s.size() && IsBlank(s[pos])) ++pos;
    if (pos < s.size() && s[pos] == ',') {
      ++pos;
    } else if (pos < s.size() && s[pos] != '\\') {
      return false;
    }
  }
}

std::uint64_t LittleEndian(std::string_view bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) {
    value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  }
  return value;
}

// The text form of hex(N) data. Strings (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) are UTF-16LE;
// numbers (REG_DWORD, REG_DWORD_BIG_ENDIAN, REG_QWORD) become decimal text as dword: does;
// anything else is taken as the bytes an ANSI program would read, which are CP932.
std::string DecodeHexData(std::uint32_t type, const std::string& bytes) {
  switch (type) {
    case 1:
    case 2:
    case 7: {
      Utf8Builder out;
      for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        out.Unit(LittleEndian(std::string_view(bytes).substr(i, 2)));
      }
      return out.Take();
    }
    case 4:
      if (bytes.size() == 4) return std::to_string(LittleEndian(bytes));
      break;
    case 5:
      if (bytes.size() == 4) {
        return std::to_string(LittleEndian(std::string(bytes.rbegin(), bytes.rend())));
      }
      break;
    case 0xB:
      if (bytes.size() == 8) return std::to_string(LittleEndian(bytes));
      break;
    default:
      break;
  }
  return Cp932ToUtf8(bytes);
}

// A hex value whose list continues on the following lines.
struct PendingHex {
  bool active = false;
  std::string name;
  std::uint32_t type = 0;
  std::string bytes;
};

// Reads the type and data of a value line after the '=' into `values`, or starts a hex
// list that continues. Malformed data leaves the value out.
void ParseData(std::string_view data, const std::string& name, Values& values,
               PendingHex& pending) {
  std::size_t pos = 0;
  auto take = [&](std::string_view prefix) {
    if (data.substr(pos, prefix.size()) != prefix) return false;
    pos += prefix.size();
    return true;
  };
  std::uint32_t type = 0;
  if (take("str(")) {
    // str(2) is REG_EXPAND_SZ, str(7) REG_MULTI_SZ; both are text here.
    if (!ReadHex(data, pos, 8, type) || !take("):")) return;
  }
  if (take("\"")) {
    auto text = ParseRegistryEscapes(data, pos, '"');
    if (text && IsBlankOnly(data.substr(pos))) values[name] = std::move(*text);
    return;
  }
  if (type != 0) return;
  if (take("dword:")) {
    // The program reads every value as text, so a DWORD gives its decimal digits (what
    // the value shows as text), not its four raw bytes.
    std::uint32_t value = 0;
    if (ReadHex(data, pos, 8, value) && IsBlankOnly(data.substr(pos))) {
      values[name] = std::to_string(value);
    }
    return;
  }
  if (take("hex:")) {
    type = 3;  // REG_BINARY
  } else if (!take("hex(") || !ReadHex(data, pos, 8, type) || !take("):")) {
    return;
  }
  std::string bytes;
  bool continues = false;
  if (!ParseHexBytes(data.substr(pos), bytes, continues)) return;
  if (continues) {
    pending = {true, name, type, std::move(bytes)};
  } else {
    values[name] = DecodeHexData(type, bytes);
  }
}

void ParseValueLine(std::string_view line, Values& values, PendingHex& pending) {
  std::size_t pos = 1;
  std::string name;
  if (line[0] == '"') {
    auto parsed = ParseRegistryEscapes(line, pos, '"');
    if (!parsed) return;
    name = Fold(*parsed);
  }
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  if (pos >= line.size() || line[pos] != '=') return;
  ParseData(TrimLeft(line.substr(pos + 1)), name, values, pending);
}

class WineRegistryKey final : public RegistryKey {
 public:
  explicit WineRegistryKey(std::shared_ptr<const Values> values) : values_(std::move(values)) {}

  std::optional<std::string> QueryText(std::string_view name, std::size_t capacity) const override {
    if (!values_) return std::nullopt;
    const auto it = values_->find(Fold(name));
    if (it == values_->end()) return std::nullopt;
    const std::string& data = it->second;
    // The ANSI query needs room for all of the data in CP932 and for a terminating zero
    // unless the data ends with one already.
    const bool terminated = !data.empty() && data.back() == '\0';
    if (Cp932Length(data) + (terminated ? 0 : 1) > capacity) return std::nullopt;
    return data.substr(0, data.find('\0'));
  }

 private:
  std::shared_ptr<const Values> values_;
};

}  // namespace

WineRegistry WineRegistry::FromFile(const std::filesystem::path& systemReg) {
  std::ifstream in(systemReg, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return FromText(text.str());
}

WineRegistry WineRegistry::FromText(std::string_view text) {
  WineRegistry registry;
  std::shared_ptr<Values> current;  // the key of the last good section line
  PendingHex pending;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = TrimLeft(line);

    if (pending.active) {
      bool continues = false;
      if (ParseHexBytes(line, pending.bytes, continues)) {
        if (!continues) {
          pending.active = false;
          (*current)[pending.name] = DecodeHexData(pending.type, pending.bytes);
        }
        continue;
      }
      // A broken list loses its value; the line itself may still be a section or value.
      pending.active = false;
    }
    if (line.empty()) continue;
    if (line[0] == '[') {
      std::size_t at = 1;
      const auto path = ParseRegistryEscapes(line, at, ']');
      if (!path) {
        current.reset();  // values under a broken section line belong to no key
        continue;
      }
      auto& values = registry.keys_[NormaliseKeyPath(*path)];
      if (!values) values = std::make_shared<Values>();
      current = values;
    } else if ((line[0] == '"' || line[0] == '@') && current) {
      ParseValueLine(line, *current, pending);
    }
    // Everything else is a comment (";;"), a key's metadata ("#time=", "#class=",
    // "#link"), the header, or a line we do not understand: skipped.
  }
  if (pending.active) (*current)[pending.name] = DecodeHexData(pending.type, pending.bytes);
  return registry;
}

std::unique_ptr<RegistryKey> WineRegistry::OpenLocalMachineKey(std::string_view path) const {
  const std::string key = NormaliseKeyPath(path);
  const auto it = keys_.find(key);
  if (it != keys_.end()) return std::make_unique<WineRegistryKey>(it->second);
  // HKEY_LOCAL_MACHINE itself, and a key that has subkeys but no section of its own.
  if (key.empty()) return std::make_unique<WineRegistryKey>(nullptr);
  const std::string subkeyPrefix = key + '\\';
  const auto next = keys_.lower_bound(subkeyPrefix);
  if (next != keys_.end() && next->first.compare(0, subkeyPrefix.size(), subkeyPrefix) == 0) {
    return std::make_unique<WineRegistryKey>(nullptr);
  }
  return nullptr;
}

WineRegistryFile::WineRegistryFile(std::filesystem::path systemReg)
    : systemReg_(std::move(systemReg)),
      stamp_(StampOf(systemReg_)),
      registry_(WineRegistry::FromFile(systemReg_)) {}

WineRegistryFile::Stamp WineRegistryFile::StampOf(const std::filesystem::path& file) {
  struct stat info;
  if (::stat(file.c_str(), &info) != 0) return {};
  return {true,
          static_cast<std::uint64_t>(info.st_dev),
          static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::uint64_t>(info.st_size),
          static_cast<std::int64_t>(info.st_mtim.tv_sec),
          static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

std::unique_ptr<RegistryKey> WineRegistryFile::OpenLocalMachineKey(std::string_view path) const {
  // Wine replaces the file by renaming a new one over it, which changes the inode; an
  // edit in place changes the time or the size.
  if (const Stamp now = StampOf(systemReg_); !(now == stamp_)) {
    stamp_ = now;
    registry_ = WineRegistry::FromFile(systemReg_);
  }
  return registry_.OpenLocalMachineKey(path);
}

}  // namespace tessel
