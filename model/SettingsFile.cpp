#include "model/SettingsFile.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "model/LibraryLists.h"
#include "platform/Codepage.h"
#include "platform/TextFile.h"

namespace tessel {
namespace {

using NumberField = std::int32_t& (*)(ProjectSettings&, int port);

template <int ProjectSettings::*Field>
std::int32_t& RecordNumber(ProjectSettings& s, int) {
  return s.*Field;
}
template <std::int32_t SourceOptions::*Field>
std::int32_t& Option(ProjectSettings& s, int) {
  return s.options.*Field;
}
template <std::int32_t (SourceOptions::*Field)[kVideoPortCount]>
std::int32_t& PortOption(ProjectSettings& s, int port) {
  return (s.options.*Field)[port];
}

std::array<SettingsItem, kSettingsItemCount> BuildHeaderTable() {
  using P = ProjectSettings;
  using O = SourceOptions;
  constexpr auto kDecimal = SettingsForm::Decimal;
  constexpr auto kHex = SettingsForm::Hex;

  std::array<SettingsItem, kSettingsItemCount> table;
  std::size_t count = 0;
  auto text = [&](const char* header, std::string P::*field) {
    table.at(count++) = SettingsItem{header, SettingsForm::Text, field, nullptr};
  };
  auto number = [&](const char* header, SettingsForm form, NumberField field) {
    table.at(count++) = SettingsItem{header, form, nullptr, field};
  };

  text("[QX_PRODUCT]", &P::productName);
  number("[QX_SYSTEM]", kDecimal, RecordNumber<&P::boardSystem>);
  text("[VC INCLUDE]", &P::vcInclude);
  text("[VC DEFINE]", &P::vcDefine);
  text("[VC LIBRARY]", &P::vcLibrary);
  text("[SH INCLUDE]", &P::shInclude);
  text("[SH DEFINE]", &P::shDefine);
  text("[SH LIBRARY]", &P::shLibrary);
  text("[SH SECTION]", &P::shSection);
  number("[PROJECT VC]", kDecimal, RecordNumber<&P::projectVc>);
  number("[PROJECT HEW]", kDecimal, RecordNumber<&P::projectHew>);
  number("[CREATE SLN]", kDecimal, RecordNumber<&P::createSln>);
  number("[PROJECT CMAKE]", kDecimal, RecordNumber<&P::projectCmake>);
  table.at(count - 1).onlyWhenOnOrRead = true;
  number("[SRC ENABLE]", kDecimal, Option<&O::srcEnable>);
  number("[SRC INIT]", kDecimal, Option<&O::srcInit>);
  number("[SRC DISP]", kDecimal, Option<&O::srcDisp>);
  number("[SRC VIDEO]", kDecimal, Option<&O::srcVideo>);
  number("[SRC ALLOC]", kDecimal, Option<&O::srcAlloc>);
  number("[SRC DISP XSIZE]", kDecimal, Option<&O::dispSizeX>);
  number("[SRC DISP YSIZE]", kDecimal, Option<&O::dispSizeY>);
  number("[SRC DISP SX]", kDecimal, Option<&O::dispStartX>);
  number("[SRC DISP SY]", kDecimal, Option<&O::dispStartY>);
  number("[SRC DISP PLANE]", kDecimal, Option<&O::dispPlane>);
  number("[SRC DISP OVLPLANE]", kDecimal, Option<&O::dispOvlPlane>);
  number("[SRC DISP PALETTE]", kDecimal, Option<&O::dispPalette>);

  struct PortKey {
    const char* key;
    SettingsForm form;
    NumberField field;
  };
  const PortKey portKeys[] = {
      {"USE", kDecimal, PortOption<&O::vpUse>},
      {"CAMTYPE", kDecimal, PortOption<&O::vpCamType>},
      {"VFSIZE", kHex, PortOption<&O::vpVfSize>},
      {"ITLMODE", kDecimal, PortOption<&O::vpItlMode>},
      {"DELAY_EN", kDecimal, PortOption<&O::vpDelayEn>},
      {"HDELAY", kDecimal, PortOption<&O::vpHDelay>},
      {"VDELAY", kDecimal, PortOption<&O::vpVDelay>},
      {"TRIG_EN", kDecimal, PortOption<&O::vpTrigEn>},
      {"TRIG_MD", kDecimal, PortOption<&O::vpTrigMd>},
      {"TRIG_TH", kDecimal, PortOption<&O::vpTrigTh>},
      {"SSPEED", kDecimal, PortOption<&O::vpSSpeed>},
  };
  for (int port = 0; port < kVideoPortCount; ++port) {
    for (const PortKey& k : portKeys) {
      const std::string header = "[SRC VP" + std::to_string(port) + " " + k.key + "]";
      // USE is always written; it says whether the port's other items are.
      const bool isUse = &k == &portKeys[0];
      table.at(count++) = SettingsItem{header, k.form, nullptr, k.field, port, !isUse};
    }
  }

  number("[SRC VP DEFPORT]", kDecimal, Option<&O::vpDefPort>);
  number("[SRC ALLOC NUM]", kDecimal, Option<&O::allocNum>);
  number("[SRC ALLOC SIZE]", kHex, Option<&O::allocSize>);
  number("[SRC ALLOC ATTR]", kDecimal, Option<&O::allocAttr>);
  text("[OUTPUT DIR]", &P::outputDir);
  text("[PROJECT NAME]", &P::projectName);
  if (count != table.size()) throw std::logic_error("settings header table is incomplete");
  return table;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// "%d": blanks, an optional sign, then at least one digit; what follows the digits is
// ignored. A number outside the 32-bit range does not parse either.
std::optional<std::int32_t> ParseDecimal(std::string_view v) {
  std::size_t i = 0;
  while (i < v.size() && IsBlank(v[i])) ++i;
  bool negative = false;
  if (i < v.size() && (v[i] == '+' || v[i] == '-')) negative = v[i++] == '-';
  const std::size_t firstDigit = i;
  std::int64_t magnitude = 0;
  for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (v[i] - '0');
    if (magnitude > std::int64_t{1} << 31) return std::nullopt;
  }
  if (i == firstDigit) return std::nullopt;
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%08x": blanks, then at most 8 characters of an optional sign, an optional 0x and hex
// digits, taken as an unsigned 32-bit value.
std::optional<std::int32_t> ParseHex(std::string_view v) {
  std::size_t i = 0;
  while (i < v.size() && IsBlank(v[i])) ++i;
  const std::string_view field = v.substr(i, 8);
  std::size_t j = 0;
  bool negative = false;
  if (j < field.size() && (field[j] == '+' || field[j] == '-')) negative = field[j++] == '-';
  bool sawDigit = false;
  if (j + 1 < field.size() && field[j] == '0' && (field[j + 1] == 'x' || field[j + 1] == 'X')) {
    sawDigit = true;  // a lone "0x" still reads as the number 0
    j += 2;
  }
  std::uint32_t value = 0;
  for (; j < field.size() && HexDigit(field[j]) >= 0; ++j) {
    value = value << 4 | static_cast<std::uint32_t>(HexDigit(field[j]));
    sawDigit = true;
  }
  if (!sawDigit) return std::nullopt;
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

// The separator that replaces a line break in a value, so that a value stays one line:
// the list's own separator for the lists, a blank elsewhere.
char LineBreakReplacement(std::string ProjectSettings::*field) {
  using P = ProjectSettings;
  for (auto list :
       {&P::vcInclude, &P::vcDefine, &P::vcLibrary, &P::shInclude, &P::shDefine, &P::shLibrary}) {
    if (field == list) return ';';
  }
  return field == &P::shSection ? '|' : ' ';
}

std::string OneLine(const std::string& value, char replacement) {
  std::string line;
  line.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\r' || value[i] == '\n') {
      if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
      line += replacement;
    } else {
      line += value[i];
    }
  }
  return line;
}

std::string FormatValue(ProjectSettings& s, const SettingsItem& item) {
  switch (item.form) {
    case SettingsForm::Text:
      return OneLine(s.*item.text, LineBreakReplacement(item.text));
    case SettingsForm::Decimal:
      return std::to_string(item.number(s, item.port));
    case SettingsForm::Hex: {
      char hex[9];
      std::snprintf(hex, sizeof hex, "%08x", static_cast<std::uint32_t>(item.number(s, item.port)));
      return hex;
    }
  }
  return {};
}

void ApplyValue(ProjectSettings& s, const SettingsItem& item, std::string value) {
  if (item.form == SettingsForm::Text) {
    // The file's product only decides whether the file is used at all.
    if (item.text != &ProjectSettings::productName) s.*item.text = std::move(value);
    return;
  }
  const auto parsed = item.form == SettingsForm::Hex ? ParseHex(value) : ParseDecimal(value);
  if (parsed) item.number(s, item.port) = *parsed;
}

const SettingsItem* FindItem(std::string_view headerLine) {
  for (const SettingsItem& item : SettingsHeaderTable()) {
    if (EqualsIgnoreAsciiCase(headerLine, item.header)) return &item;
  }
  return nullptr;
}

struct ReadItem {
  const SettingsItem* item;
  std::string value;
};

constexpr std::string_view kUtf8Signature = "\xEF\xBB\xBF";

// The items of the file in file order. A line that is no header is skipped on its own;
// the line after a header is always its value, whatever it looks like; a header without
// a value line ends the file.
std::vector<ReadItem> ReadItems(std::string_view bytes) {
  const SettingsEncoding encoding = DetectSettingsEncoding(bytes);
  if (bytes.starts_with(kUtf8Signature)) bytes.remove_prefix(kUtf8Signature.size());
  std::vector<ReadItem> items;
  std::string line;
  while (ReadSettingsLine(bytes, line, encoding) == 0) {
    const SettingsItem* item = FindItem(line);
    if (!item) continue;
    if (ReadSettingsLine(bytes, line, encoding) != 0) break;
    items.push_back({item, std::move(line)});
  }
  return items;
}

// A file is used when its first product item names the installed product (any case), or
// when it has none.
bool IsForProduct(const std::vector<ReadItem>& items, const std::string& productName) {
  for (const ReadItem& read : items) {
    if (read.item->text == &ProjectSettings::productName) {
      return EqualsIgnoreAsciiCase(read.value, productName);
    }
  }
  return true;
}

}  // namespace

const std::array<SettingsItem, kSettingsItemCount>& SettingsHeaderTable() {
  static const std::array<SettingsItem, kSettingsItemCount> table = BuildHeaderTable();
  return table;
}

std::string SettingsFilePath(const std::string& appDir) {
  // The root folder already ends with its slash.
  if (!appDir.empty() && appDir.back() == '/') return appDir + kSettingsFileName;
  return appDir + "/" + kSettingsFileName;
}

SettingsEncoding DetectSettingsEncoding(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Signature)) return SettingsEncoding::Utf8;
  // CP932 text beyond ASCII is practically never valid UTF-8: its lead bytes 0x81-0x9F
  // and its half-width kana are UTF-8 continuation bytes. ASCII reads alike in both.
  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return !ascii && IsValidUtf8(bytes) ? SettingsEncoding::Utf8 : SettingsEncoding::Cp932;
}

int ReadSettingsLine(std::string_view& rest, std::string& line, SettingsEncoding encoding) {
  line.clear();
  if (rest.empty()) return 1;
  // CR and LF are never the second byte of a CP932 character, nor part of a UTF-8
  // sequence, so the split is safe before decoding, and a broken character cannot
  // swallow a line end.
  const std::size_t end = rest.find_first_of("\r\n");
  // A line's text ends at a NUL byte, as in a zero-terminated buffer; the rest of the line
  // up to its line end is dropped. Kept, the NUL would reach the project files, where no
  // XML reader accepts it.
  const std::string_view text = rest.substr(0, end);
  const std::string_view kept = text.substr(0, text.find('\0'));
  line = encoding == SettingsEncoding::Utf8 ? ToValidUtf8(kept) : Cp932ToUtf8(kept);
  if (end == std::string_view::npos) {
    rest = {};
  } else {
    const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
    rest.remove_prefix(end + (crlf ? 2 : 1));
  }
  return 0;
}

SettingsFileState LoadSettings(ProjectSettings& s, const FileSystem& files) {
  s.appDir = files.HostWorkingDirectory();
  if (s.appDir.empty()) return SettingsFileState::Missing;  // a removed working directory
  bool missing = false;
  const std::optional<std::string> bytes =
      files.ReadHostFile(SettingsFilePath(s.appDir), kSettingsFileSizeLimit, &missing);
  if (!bytes) return missing ? SettingsFileState::Missing : SettingsFileState::Unreadable;
  ApplySettingsFile(s, *bytes);
  return SettingsFileState::Read;
}

void ApplySettingsFile(ProjectSettings& s, std::string_view bytes) {
  std::vector<ReadItem> items = ReadItems(bytes);
  if (!IsForProduct(items, s.productName)) return;
  for (ReadItem& read : items) {
    ApplyValue(s, *read.item, std::move(read.value));
    if (read.item->onlyWhenOnOrRead) s.projectCmakeWasRead = true;
    if (read.item->text == &ProjectSettings::shLibrary) {
      if (HasNetworkLibrary(s)) s.useNetLib = 1;
      if (HasUsbLibrary(s)) s.useUsbLib = 1;
    }
  }
}

std::string SettingsText(const ProjectSettings& settings) {
  // The number fields are reached through the same accessors as the load uses.
  ProjectSettings s = settings;
  std::string text;
  for (const SettingsItem& item : SettingsHeaderTable()) {
    if (item.onlyWhenPortUsed && s.options.vpUse[item.port] == 0) continue;
    if (item.onlyWhenOnOrRead && item.number(s, item.port) == 0 && !s.projectCmakeWasRead) {
      continue;
    }
    text += item.header;
    text += '\n';
    text += FormatValue(s, item);
    text += '\n';
  }
  return text;
}

FileStatus SaveSettings(const ProjectSettings& s, FileSystem& files) {
  if (s.outputDir.empty()) return FileStatus::Success();
  if (s.appDir.empty()) {
    return FileStatus::Failure("the folder of the settings file is not known");
  }
  return files.WriteHostFile(SettingsFilePath(s.appDir),
                             EncodeTextFile(SettingsText(s), TextEncoding::Cp932));
}

}  // namespace tessel
