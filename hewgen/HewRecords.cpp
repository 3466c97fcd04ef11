/*
 * Builds the shared record text of HEW's project and workspace files on top of TextOutput.
 * HewSection and HewRecord each emit one RawLine; HewVersionSections and HewEnd combine them into
 * the fixed opening and closing of a file.
 */
#include "hewgen/HewRecords.h"

namespace tessel {

std::string HewQuoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

void HewSection(TextOutput& out, std::string_view name) {
  std::string header;
  header.reserve(name.size() + 2);
  header += '[';
  header += name;
  header += ']';
  out.RawLine(header);
}

void HewEmptySections(TextOutput& out, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) HewSection(out, name);
}

void HewRecord(TextOutput& out, std::initializer_list<std::string_view> values) {
  std::string record;
  for (std::string_view value : values) {
    record += value;
    // The space follows every value, the last one included, which gives each record line its
    // single trailing space. An empty list writes a line that holds nothing.
    record += ' ';
  }
  out.RawLine(record);
}

void HewVersionSections(TextOutput& out, std::string_view databaseVersion) {
  HewSection(out, "HIMDBVersion");
  out.RawLine("2.0");
  HewSection(out, "DATABASE_VERSION");
  HewRecord(out, {HewQuoted(databaseVersion)});
}

void HewEnd(TextOutput& out) { HewSection(out, "END"); }

}  // namespace tessel
