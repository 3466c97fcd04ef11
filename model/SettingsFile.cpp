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

// The first control character of a UTF-8 text (C0, DEL or C1), as "U+0009"; "" when
// there is none. CR and LF never reach here: they end lines.
std::string FirstControlCharacter(std::string_view utf8) {
  const auto byte = [utf8](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    std::optional<unsigned> code;
    if (byte(i) < 0x20 || byte(i) == 0x7F) code = byte(i);
    // U+0080 to U+009F are C2 80 to C2 9F in UTF-8.
    if (byte(i) == 0xC2 && i + 1 < utf8.size() && byte(i + 1) >= 0x80 && byte(i + 1) < 0xA0) {
      code = byte(i + 1);
    }
    if (code) {
      char text[8];
      std::snprintf(text, sizeof text, "U+%04X", *code);
      return text;
    }
  }
  return {};
}

std::string ItemControlMessage(const SettingsItem& item, const std::string& character) {
  return "項目 " + item.header + " の値に制御文字 " + character + " があります！";
}

// The items of the file in file order. A line that is no header is skipped on its own;
// the line after a header is always its value, whatever it looks like; a header without
// a value line ends the file. A line that is not valid in the encoding, or that holds a
// control character, refuses the file.
FileStatus ReadItems(std::string_view bytes, std::vector<ReadItem>& items) {
  const SettingsEncoding encoding = DetectSettingsEncoding(bytes);
  const bool signature = bytes.starts_with(kUtf8Signature);
  if (signature) bytes.remove_prefix(kUtf8Signature.size());
  std::string line;
  int number = 0;
  const SettingsItem* valueOf = nullptr;  // the item whose value the next line is
  for (LineRead read; (read = ReadSettingsLine(bytes, line, encoding)) != LineRead::End;) {
    ++number;
    if (read == LineRead::SecondEncoding) {
      return FileStatus::Content(std::to_string(number) +
                                 " 行目は UTF-8 で書かれていて、ほかの行はコードページ 932 "
                                 "です。二つの文字コードが混じったファイルは読めません！");
    }
    if (read == LineRead::NotInEncoding) {
      return FileStatus::Content(
          std::to_string(number) + " 行目に" +
          (signature ? " UTF-8 でないバイトがあります（ファイルは UTF-8 の署名で始まっています）！"
           : encoding == SettingsEncoding::Utf8
               ? " UTF-8 でないバイトがあります！"
               : "コードページ 932 の文字でないバイトがあります！"));
    }
    if (const std::string control = FirstControlCharacter(line); !control.empty()) {
      return FileStatus::Content(valueOf ? ItemControlMessage(*valueOf, control)
                                         : std::to_string(number) + " 行目に制御文字 " + control +
                                               " があります！");
    }
    if (valueOf) {
      items.push_back({valueOf, std::move(line)});
      valueOf = nullptr;
    } else {
      valueOf = FindItem(line);
    }
  }
  return FileStatus::Success();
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
  return IsWideUtf8(bytes) ? SettingsEncoding::Utf8 : SettingsEncoding::Cp932;
}

LineRead ReadSettingsLine(std::string_view& rest, std::string& line, SettingsEncoding encoding) {
  line.clear();
  if (rest.empty()) return LineRead::End;
  // CR and LF are never the second byte of a CP932 character, nor part of a UTF-8
  // sequence, so the split is safe before decoding, and a broken character cannot
  // swallow a line end.
  const std::size_t end = rest.find_first_of("\r\n");
  const std::string_view text = rest.substr(0, end);
  bool valid = true;
  bool mixed = false;
  if (encoding == SettingsEncoding::Utf8) {
    valid = IsValidUtf8(text);
    if (valid) line = text;
  } else if (IsWideUtf8(text)) {
    valid = false;
    mixed = true;
  } else if (std::optional<std::string> decoded = Cp932ToUtf8Strictly(text)) {
    line = std::move(*decoded);
  } else {
    valid = false;
  }
  if (end == std::string_view::npos) {
    rest = {};
  } else {
    const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
    rest.remove_prefix(end + (crlf ? 2 : 1));
  }
  return valid ? LineRead::Line : mixed ? LineRead::SecondEncoding : LineRead::NotInEncoding;
}

SettingsLoad LoadSettings(ProjectSettings& s, const FileSystem& files) {
  s.settingsFileRead = false;
  s.appDir = files.HostWorkingDirectory();
  if (s.appDir.empty()) return {};  // a removed working directory
  bool missing = false;
  const std::optional<std::string> bytes =
      files.ReadHostFile(SettingsFilePath(s.appDir), kSettingsFileSizeLimit, &missing);
  if (!bytes) return {missing ? SettingsFileState::Missing : SettingsFileState::Unreadable, {}};
  if (FileStatus applied = ApplySettingsFile(s, *bytes); !applied) {
    return {SettingsFileState::Refused, std::move(applied.detail)};
  }
  s.settingsFileRead = true;
  return {SettingsFileState::Read, {}};
}

std::string SettingsIgnoredNote(const ProjectSettings& s, const SettingsLoad& load) {
  if (load.state != SettingsFileState::Unreadable && load.state != SettingsFileState::Refused) {
    return {};
  }
  std::string note = kSettingsIgnoredMessage;
  note.replace(note.find("%s"), 2, SettingsFilePath(s.appDir));
  if (!load.reason.empty()) note += "\n" + load.reason;
  return note;
}

FileStatus ApplySettingsFile(ProjectSettings& s, std::string_view bytes) {
  std::vector<ReadItem> items;
  if (FileStatus read = ReadItems(bytes, items); !read) return read;
  if (!IsForProduct(items, s.productName)) return FileStatus::Success();
  for (ReadItem& read : items) {
    ApplyValue(s, *read.item, std::move(read.value));
    if (read.item->onlyWhenOnOrRead) s.projectCmakeWasRead = true;
    if (read.item->text == &ProjectSettings::shLibrary) {
      if (HasNetworkLibrary(s)) s.useNetLib = 1;
      if (HasUsbLibrary(s)) s.useUsbLib = 1;
    }
  }
  return FileStatus::Success();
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

FileStatus SaveSettings(ProjectSettings& settings, FileSystem& files) {
  if (settings.outputDir.empty()) return FileStatus::Success();
  if (settings.appDir.empty()) {
    return FileStatus::Refused(FileOperation::Write, {}, FileFault::FolderUnknown,
                               kSettingsFileName);
  }
  // What would not read back as it was is not written: a '?' in a character's place, or a
  // control character that makes the reader refuse the file.
  ProjectSettings s = settings;
  for (const SettingsItem& item : SettingsHeaderTable()) {
    if (item.form != SettingsForm::Text) continue;
    const std::string value = FormatValue(s, item);
    if (const std::string control = FirstControlCharacter(value); !control.empty()) {
      return FileStatus::Content(ItemControlMessage(item, control));
    }
    if (const std::string missing = FirstCharacterNotInCp932(value); !missing.empty()) {
      return FileStatus::Content("項目 " + item.header + " の値 \"" + value +
                                 "\" にはコードページ 932 で表せない文字 \"" + missing +
                                 "\" があります！");
    }
  }
  const std::string path = SettingsFilePath(s.appDir);
  bool missing = false;
  files.ReadHostFile(path, kSettingsFileSizeLimit, &missing);
  if (!missing && !s.settingsFileRead) {
    return FileStatus::Content(
        "\"" + path + "\" は今回の起動で読み込んだ設定ファイルではないため、置き換えません！");
  }
  FileStatus written =
      files.WriteHostFile(path, EncodeTextFile(SettingsText(s), TextEncoding::Cp932));
  // What this start wrote is the file it knows: a later save may replace it.
  if (written) settings.settingsFileRead = true;
  return written;
}

}  // namespace tessel
