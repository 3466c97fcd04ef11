#include "platform/RegistryFileEditor.h"

#include <cstdint>
#include <cstdio>

#include "platform/WineCase.h"
#include "platform/WineRegistry.h"

namespace tessel {
namespace {

// Wine keeps registry text in UTF-16 code units and escapes each of them.
std::u16string ToUtf16(std::string_view utf8) {
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t cp = 0xFFFD;
    std::size_t length = 1;
    if (b < 0x80) {
      cp = b;
    } else if ((b >> 5) == 0x6 || (b >> 4) == 0xE || (b >> 3) == 0x1E) {
      length = (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
      if (i + length <= utf8.size()) {
        cp = b & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
          const auto c = static_cast<unsigned char>(utf8[i + k]);
          if ((c & 0xC0) != 0x80) {
            cp = 0xFFFD;
            length = k;
            break;
          }
          cp = (cp << 6) | (c & 0x3F);
        }
      } else {
        length = utf8.size() - i;
      }
    }
    i += length;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

bool IsHexDigit(char16_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A line as Wine sees it: a CR before the LF does not count.
std::string_view Content(const std::string& line) {
  std::string_view view(line);
  if (!view.empty() && view.back() == '\r') view.remove_suffix(1);
  return view;
}

// The key path of a section header "[path] time", folded, and where the text after the
// closing bracket starts; nullopt for other lines.
std::optional<std::string> SectionKey(const std::string& line, std::size_t* afterPath = nullptr) {
  const std::string_view view = Content(line);
  if (view.empty() || view.front() != '[') return std::nullopt;
  std::size_t pos = 1;
  const auto path = ParseRegistryEscapes(view, pos, ']');
  if (!path) return std::nullopt;
  if (afterPath) *afterPath = pos;
  return NormaliseRegistryKeyPath(*path);
}

// The line as Wine's loader reads it: leading blanks do not count.
std::string_view Trimmed(const std::string& line) {
  std::string_view view = Content(line);
  while (!view.empty() && (view.front() == ' ' || view.front() == '\t')) view.remove_prefix(1);
  return view;
}

// Whether Wine takes the line for the start of a section: any line beginning with '['
// ends the section before it, also one it cannot read (its values then belong to no key).
bool StartsSection(const std::string& line) { return Trimmed(line).starts_with('['); }

// Whether a hex list that ended its line with a backslash goes on in `line`: Wine reads
// the next line as more bytes only when it starts with one; else the list ends there.
bool ContinuesHexList(const std::string& line) {
  const std::string_view view = Trimmed(line);
  return !view.empty() && (IsHexDigit(view.front()) || view.front() == '\\');
}

// The name of a value line ("name"=... or @=..., blanks allowed before the name and the
// '=' as Wine allows them), folded, and where in `line` its data starts; nullopt for other
// lines.
std::optional<std::string> ValueName(const std::string& line, std::size_t* data = nullptr) {
  const std::string_view view = Trimmed(line);
  std::size_t pos = 1;
  std::optional<std::string> name;
  if (view.starts_with('@')) {
    name = "";
  } else if (view.starts_with('"')) {
    name = ParseRegistryEscapes(view, pos, '"');
  }
  while (pos < view.size() && (view[pos] == ' ' || view[pos] == '\t')) ++pos;
  if (!name || pos >= view.size() || view[pos] != '=') return std::nullopt;
  if (data) *data = static_cast<std::size_t>(view.data() - line.data()) + pos + 1;
  return WineFoldCase(*name);
}

// Wine stamps a key with the time of its last change twice: in seconds since 1970 after
// the header, and as a FILETIME (100 ns ticks since 1601) in hex on a "#time=" line.
struct KeyTime {
  std::string seconds;
  std::string timeLine;
};

KeyTime StampOf(std::chrono::system_clock::time_point when) {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  constexpr std::uint64_t kTicks1601To1970 = 116'444'736'000'000'000ULL;
  const std::int64_t sinceEpoch =
      std::chrono::duration_cast<Ticks>(when.time_since_epoch()).count();
  const std::uint64_t fileTime = kTicks1601To1970 + static_cast<std::uint64_t>(sinceEpoch);
  char line[32];
  std::snprintf(line, sizeof line, "#time=%x%08x", static_cast<unsigned>(fileTime >> 32),
                static_cast<unsigned>(fileTime & 0xFFFFFFFFu));
  return {std::to_string(sinceEpoch / 10'000'000), line};
}

std::string HeaderLine(std::string_view keyPath, const KeyTime& time) {
  std::string header = "[";
  std::size_t start = 0;
  while (true) {
    const auto end = keyPath.find('\\', start);
    header += EscapeRegistryText(keyPath.substr(start, end - start), "[]");
    if (end == std::string_view::npos) break;
    header += "\\\\";
    start = end + 1;
  }
  return header + "] " + time.seconds;
}

// The header with its time replaced; a header written without a time stays as it is.
std::string Restamped(const std::string& header, const KeyTime& time) {
  const std::string_view view = Content(header);
  std::size_t afterPath = 0;
  SectionKey(header, &afterPath);
  std::size_t digits = afterPath;
  while (digits < view.size() && view[digits] == ' ') ++digits;
  if (digits == afterPath || digits == view.size()) return header;
  std::size_t end = digits;
  while (end < view.size() && view[end] >= '0' && view[end] <= '9') ++end;
  return header.substr(0, digits) + time.seconds + header.substr(end);
}

}  // namespace

std::string EscapeRegistryText(std::string_view utf8, std::string_view delimiters) {
  static constexpr char kControlEscapes[] = ".......abtnvfr.............e....";
  const std::u16string units = ToUtf16(utf8);
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    const bool nextIsAscii = i + 1 < units.size() && units[i + 1] < 128;
    char buffer[16];
    if (unit > 127) {
      // A hex digit right after the escape would be read as part of it: pad to four.
      const bool pad = nextIsAscii && IsHexDigit(units[i + 1]);
      std::snprintf(buffer, sizeof buffer, pad ? "\\x%04x" : "\\x%x", unsigned{unit});
      out += buffer;
    } else if (unit < 32) {
      if (kControlEscapes[unit] != '.') {
        out += '\\';
        out += kControlEscapes[unit];
      } else {
        const bool pad = nextIsAscii && units[i + 1] >= '0' && units[i + 1] <= '7';
        std::snprintf(buffer, sizeof buffer, pad ? "\\%03o" : "\\%o", unsigned{unit});
        out += buffer;
      }
    } else {
      const char c = static_cast<char>(unit);
      if (c == '\\' || delimiters.find(c) != std::string_view::npos) out += '\\';
      out += c;
    }
  }
  return out;
}

std::optional<RegistryFileEditor> RegistryFileEditor::Open(std::string_view text,
                                                           bool newFileWin64) {
  RegistryFileEditor editor;
  if (text.empty()) {
    // Wine takes a file without an "#arch=" line for a 32-bit prefix, and a 64-bit Wine
    // then refuses to start in it.
    editor.lines_ = {std::string(kWineRegistrySignature), ";; All keys relative to \\\\Machine", "",
                     newFileWin64 ? "#arch=win64" : "#arch=win32", ""};
    editor.win64_ = newFileWin64;
    return editor;
  }
  editor.win64_ = DeclaresWin64(text);
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find('\n', start);
    editor.lines_.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (Content(editor.lines_.front()) != kWineRegistrySignature) return std::nullopt;
  return editor;
}

std::string RegistryFileEditor::KeyInFile(std::string_view keyPath) const {
  if (win64_) {
    if (auto view = Wow64KeyPath(keyPath)) return std::move(*view);
  }
  return std::string(keyPath);
}

void RegistryFileEditor::SetString(std::string_view programKeyPath, std::string_view name,
                                   std::string_view value,
                                   std::chrono::system_clock::time_point when) {
  const std::string keyPath = KeyInFile(programKeyPath);
  const KeyTime time = StampOf(when);
  const std::string wantedKey = NormaliseRegistryKeyPath(keyPath);
  const std::string wantedName = WineFoldCase(name);
  const std::string valueData = "\"" + EscapeRegistryText(value, "\"") + "\"";
  const std::string valueLine =
      (name.empty() ? std::string("@") : "\"" + EscapeRegistryText(name, "\"") + "\"") + "=" +
      valueData;

  // Sections of the key (Wine merges a key written twice; the later value wins), and the
  // lines of the value in them: a value line ending in a backslash goes on.
  std::size_t lastSection = lines_.size();
  std::size_t lastSectionEnd = lines_.size();
  struct Range {
    std::size_t first, end;
  };
  std::vector<Range> valueRanges;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (SectionKey(lines_[i]) != wantedKey) continue;
    lastSection = i;
    lines_[i] = Restamped(lines_[i], time);
    std::size_t j = i + 1;
    for (; j < lines_.size() && !StartsSection(lines_[j]); ++j) {
      if (Content(lines_[j]).starts_with("#time=")) {
        lines_[j] = time.timeLine;
      } else if (std::size_t data = 0; ValueName(lines_[j], &data) == wantedName) {
        const std::size_t first = j;
        if (Trimmed(lines_[j].substr(data)).starts_with("hex")) {
          while (j + 1 < lines_.size() && Content(lines_[j]).ends_with('\\') &&
                 ContinuesHexList(lines_[j + 1])) {
            ++j;
          }
        }
        valueRanges.push_back({first, j + 1});
      }
    }
    lastSectionEnd = j;
    i = j - 1;
  }

  if (!valueRanges.empty()) {
    // Replace the value that Wine would take, the last, and drop the earlier ones.
    for (auto it = valueRanges.rbegin(); it != valueRanges.rend(); ++it) {
      const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(it->first);
      const auto end = lines_.begin() + static_cast<std::ptrdiff_t>(it->end);
      if (it == valueRanges.rbegin()) {
        // The name keeps the spelling it has in the file, as Wine keeps it.
        std::size_t data = 0;
        ValueName(*first, &data);
        *first = first->substr(0, data) + valueData;
        lines_.erase(first + 1, end);
      } else {
        lines_.erase(first, end);
      }
    }
    return;
  }
  if (lastSection != lines_.size()) {
    // After the section's last line that is not blank, so a blank separator stays last.
    std::size_t at = lastSectionEnd;
    while (at > lastSection + 1 && Content(lines_[at - 1]).empty()) --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), valueLine);
    return;
  }
  if (!Content(lines_.back()).empty()) lines_.emplace_back();
  lines_.insert(lines_.end(), {HeaderLine(keyPath, time), time.timeLine, valueLine});
}

std::string RegistryFileEditor::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace tessel
