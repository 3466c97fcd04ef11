#include "platform/WineRegistry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/Codepage.h"
#include "platform/WineCase.h"

namespace tessel {
namespace {

using Values = WineRegistry::Values;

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
  void Append(std::uint32_t cp) { AppendUtf8(out_, static_cast<char32_t>(cp)); }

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
    name = WineFoldCase(*parsed);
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
    const auto it = values_->find(WineFoldCase(name));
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

// The line that starts at `pos`, without its LF and a CR before it, and where the next
// one starts.
std::string_view LineAt(std::string_view text, std::size_t pos, std::size_t& next) {
  std::size_t eol = text.find('\n', pos);
  if (eol == std::string_view::npos) eol = text.size();
  next = eol + 1;
  std::string_view line = text.substr(pos, eol - pos);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// How a section line's key stands to the key looked for.
enum class Match { None, Exact, Below };

// Compares the key of the section line `line` (from its '[') with `wanted`, a normalised
// path. Nearly every section line of a real file is plain ASCII with "\\" between the
// names, and differs from the key looked for within its first names: those are compared
// byte by byte as they stand, and only the others are decoded in full.
Match CompareSection(std::string_view line, const std::string& wanted) {
  std::size_t w = 0;
  bool separator = false;  // a backslash since the last name character
  bool below = false;      // all of `wanted` matched and a further name began
  for (std::size_t i = 1; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ']') {
      if (below) return Match::Below;
      return w == wanted.size() ? Match::Exact : Match::None;
    }
    if (static_cast<unsigned char>(c) >= 0x80) break;
    if (c == '\\') {
      if (i + 1 >= line.size() || line[i + 1] != '\\') break;  // another escape
      ++i;
      separator = w > 0;
      continue;
    }
    if (below) continue;  // only the closing bracket matters now
    if (separator) {
      separator = false;
      if (w == wanted.size()) {
        below = true;
        continue;
      }
      if (wanted[w] != '\\') return Match::None;
      ++w;
    }
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (w >= wanted.size() || wanted[w] != upper) return Match::None;
    ++w;
  }
  // Escapes, characters beyond ASCII or no closing bracket: decode the whole name.
  std::size_t pos = 1;
  const auto path = ParseRegistryEscapes(line, pos, ']');
  if (!path) return Match::None;  // a broken section line names no key
  const std::string key = NormaliseRegistryKeyPath(*path);
  if (key == wanted) return Match::Exact;
  if (key.size() > wanted.size() && key[wanted.size()] == '\\' && key.starts_with(wanted)) {
    return Match::Below;
  }
  return Match::None;
}

// Parses the value lines of one section, `body`, into `values`. `lastSection` tells
// whether the file ends with it: a hex list cut off by the end of the file keeps what it
// has, one cut off by the next section line is lost.
void ParseValues(std::string_view body, bool lastSection, Values& values) {
  PendingHex pending;
  for (std::size_t pos = 0, next = 0; pos < body.size(); pos = next) {
    const std::string_view line = TrimLeft(LineAt(body, pos, next));
    if (pending.active) {
      bool continues = false;
      if (ParseHexBytes(line, pending.bytes, continues)) {
        if (!continues) {
          pending.active = false;
          values[pending.name] = DecodeHexData(pending.type, pending.bytes);
        }
        continue;
      }
      // A broken list loses its value; the line itself may still be a value.
      pending.active = false;
    }
    if (!line.empty() && (line[0] == '"' || line[0] == '@')) ParseValueLine(line, values, pending);
    // Everything else is a comment (";;"), a key's metadata ("#time=", "#class=",
    // "#link") or a line we do not understand: skipped.
  }
  if (pending.active && lastSection)
    values[pending.name] = DecodeHexData(pending.type, pending.bytes);
}

// The names of a key path, without empty ones.
std::vector<std::string_view> Names(std::string_view path) {
  std::vector<std::string_view> names;
  std::size_t at = 0;
  while (at <= path.size()) {
    std::size_t end = path.find('\\', at);
    if (end == std::string_view::npos) end = path.size();
    if (end > at) names.push_back(path.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

std::string ReadWholeFile(const std::filesystem::path& file) {
  std::string text;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  struct stat info;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    text.resize(done);
    // A file that grew while it was read: the rest.
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return text;
}

}  // namespace

std::string NormaliseRegistryKeyPath(std::string_view path) {
  std::string out;
  for (const std::string_view name : Names(path)) {
    if (!out.empty()) out += '\\';
    out += WineFoldCase(name);
  }
  return out;
}

bool DeclaresWin64(std::string_view text) {
  for (std::size_t pos = 0, next = 0; pos < text.size(); pos = next) {
    const std::string_view line = TrimLeft(LineAt(text, pos, next));
    if (line.starts_with('[')) break;
    if (line.starts_with("#arch=")) return line == "#arch=win64";
  }
  return false;
}

std::optional<std::string> Wow64KeyPath(std::string_view path) {
  const std::vector<std::string_view> names = Names(path);
  if (names.size() < 2 || WineFoldCase(names[0]) != "SOFTWARE" ||
      WineFoldCase(names[1]) == "WOW6432NODE") {
    return std::nullopt;
  }
  std::string view = std::string(names[0]) + "\\Wow6432Node";
  for (std::size_t i = 1; i < names.size(); ++i) {
    view += '\\';
    view += names[i];
  }
  return view;
}

WineRegistry::WineRegistry(std::string text)
    : text_(std::make_shared<const std::string>(std::move(text))) {
  const std::string_view all = *text_;
  win64_ = DeclaresWin64(all);
  for (std::size_t pos = 0; pos < all.size();) {
    std::size_t at = pos;
    while (at < all.size() && IsBlank(all[at])) ++at;
    if (at < all.size() && all[at] == '[') sections_.push_back(at);
    const std::size_t eol = all.find('\n', at);
    if (eol == std::string_view::npos) break;
    pos = eol + 1;
  }
}

WineRegistry WineRegistry::FromFile(const std::filesystem::path& systemReg) {
  return WineRegistry(ReadWholeFile(systemReg));
}

WineRegistry WineRegistry::FromText(std::string_view text) {
  return WineRegistry(std::string(text));
}

const WineRegistry::Key& WineRegistry::Find(const std::string& path) const {
  if (const auto it = found_.find(path); it != found_.end()) return it->second;
  Key key;
  key.exists = path.empty();  // HKEY_LOCAL_MACHINE itself
  std::shared_ptr<Values> values;
  const std::string_view all = *text_;
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    std::size_t next = 0;
    const std::string_view line = LineAt(all, sections_[i], next);
    const Match match = CompareSection(line, path);
    if (match == Match::None) continue;
    key.exists = true;
    if (match == Match::Below) continue;
    const bool last = i + 1 == sections_.size();
    const std::size_t end = last ? all.size() : sections_[i + 1];
    if (!values) values = std::make_shared<Values>();
    if (next < end) ParseValues(all.substr(next, end - next), last, *values);
  }
  key.values = std::move(values);
  return found_.emplace(path, std::move(key)).first->second;
}

std::unique_ptr<RegistryKey> WineRegistry::OpenLocalMachineKey(std::string_view path) const {
  if (win64_) {
    if (const auto view = Wow64KeyPath(path)) {
      const Key& key = Find(NormaliseRegistryKeyPath(*view));
      if (key.exists) return std::make_unique<WineRegistryKey>(key.values);
    }
  }
  const Key& key = Find(NormaliseRegistryKeyPath(path));
  if (!key.exists) return nullptr;
  return std::make_unique<WineRegistryKey>(key.values);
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
