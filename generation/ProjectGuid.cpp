/*
 * Gives a project its Visual Studio GUID and converts a GUID between a Uuid and its braced
 * 38-character text. KeepOrMakeProjectGuid tries the recorded GUID first, then reads candidate
 * .vcproj files and takes their ProjectGUID attribute through GuidInVcProject, which checks it
 * with ParseGuid. Only when neither source yields a GUID does MakeProjectGuid ask the UuidSource
 * and format the result with FormatGuid. Every path sets projectGuid and projectGuidText together.
 */
#include "generation/ProjectGuid.h"

#include <cctype>
#include <cstdio>

namespace tessel {
namespace {

void MakeProjectGuid(ProjectSettings& s, UuidSource& uuids) {
  // Cleared before asking the source; if the source fails with a status other than kUuidOk or
  // leaves a nil UUID, the text becomes kFallbackGuidText instead of a formatted nil.
  s.projectGuid = Uuid{};
  const UuidStatus status = uuids.Create(s.projectGuid);
  s.projectGuidText = status == kUuidOk && !s.projectGuid.IsNil() ? FormatGuid(s.projectGuid)
                                                                  : std::string(kFallbackGuidText);
}

}  // namespace

std::string FormatGuid(const Uuid& u) {
  // 38 characters of the braced form plus the terminating NUL; for example
  // {0000000A-000B-000C-0001-02FE040506FF}, each field zero-padded to its width.
  char text[39];
  std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned long>(u.data1), unsigned{u.data2}, unsigned{u.data3},
                unsigned{u.data4[0]}, unsigned{u.data4[1]}, unsigned{u.data4[2]},
                unsigned{u.data4[3]}, unsigned{u.data4[4]}, unsigned{u.data4[5]},
                unsigned{u.data4[6]}, unsigned{u.data4[7]});
  return text;
}

std::optional<Uuid> ParseGuid(std::string_view text) {
  // Every '.' must be a hex digit and every other character must match exactly. The 32 digits are
  // gathered in order: 8 for data1, 4 for data2, 4 for data3, then eight pairs for data4.
  constexpr std::string_view kForm = "{........-....-....-....-............}";
  if (text.size() != kForm.size()) return std::nullopt;
  std::string digits;
  for (std::size_t i = 0; i < kForm.size(); ++i) {
    const char c = text[i];
    if (kForm[i] != '.') {
      if (c != kForm[i]) return std::nullopt;
      continue;
    }
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    digits += c;
  }
  const auto hex = [&](std::size_t at, std::size_t count) {
    // Each slice holds only hex digits and at most 8 of them, so the value fits in unsigned long;
    // for example hex(16, 2) on digits starting "88A0" gives 0x88.
    return std::stoul(digits.substr(at, count), nullptr, 16);
  };
  Uuid u;
  u.data1 = static_cast<std::uint32_t>(hex(0, 8));
  u.data2 = static_cast<std::uint16_t>(hex(8, 4));
  u.data3 = static_cast<std::uint16_t>(hex(12, 4));
  for (std::size_t i = 0; i < 8; ++i) u.data4[i] = static_cast<std::uint8_t>(hex(16 + 2 * i, 2));
  return u;
}

std::optional<std::string> GuidInVcProject(std::string_view bytes) {
  constexpr std::string_view kAttribute = "ProjectGUID=\"";
  constexpr std::size_t kGuidLength = 38;
  // Only the first attribute counts; if its GUID is malformed, a later one is not looked for.
  const auto at = bytes.find(kAttribute);
  if (at == std::string_view::npos) return std::nullopt;
  // The GUID's form followed by the closing quote.
  const std::string_view guid = bytes.substr(at + kAttribute.size(), kGuidLength + 1);
  if (guid.size() != kGuidLength + 1 || guid.back() != '"') return std::nullopt;
  // Returns the text as written, keeping lower-case digits, not a reformatted one.
  if (!ParseGuid(guid.substr(0, kGuidLength))) return std::nullopt;
  return std::string(guid.substr(0, kGuidLength));
}

void KeepOrMakeProjectGuid(ProjectSettings& s, const std::string& projectRoot,
                           const std::string& recordedGuid, const FileSystem& files,
                           UuidSource& uuids) {
  std::optional<std::string> guid;
  // A recorded GUID that does not parse is ignored, as if none were recorded.
  if (!recordedGuid.empty() && ParseGuid(recordedGuid)) guid = recordedGuid;
  const std::string file = "\\" + s.projectName + ".vcproj";
  const std::string p = "\\" + s.projectName;
  // A project folder that is not there holds no project file: a new project looks no
  // further.
  if (!guid && files.Kind(projectRoot) == PathKind::Directory) {
    // Searched in this order; a file that is missing or holds no well-formed GUID moves on to the
    // next folder, and the first GUID found wins.
    for (const std::string& dir : {s.vcProjectDir, projectRoot, projectRoot + p,
                                   projectRoot + "\\VC" + p, projectRoot + "\\VC" + p + p}) {
      if (const auto bytes = files.ReadFile(dir + file)) guid = GuidInVcProject(*bytes);
      if (guid) break;
    }
  }
  if (!guid) {
    MakeProjectGuid(s, uuids);
    return;
  }
  // Both paths that set guid have already passed it through ParseGuid, so this optional holds a
  // value.
  s.projectGuid = *ParseGuid(*guid);
  s.projectGuidText = *guid;
}

}  // namespace tessel
