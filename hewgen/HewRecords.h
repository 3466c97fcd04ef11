// The text form that HEW's project and workspace files share: sections, each a header
// line with the section's name in square brackets, followed by records. A record is one
// line of values separated by single spaces (texts in double quotes, bare numbers), and
// every record line carries one space before its line end; header lines do not.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/TextOutput.h"

namespace tessel {

// `text` in double quotes, as a text value of a record.
std::string HewQuoted(std::string_view text);

// "[name]" on a line of its own.
void HewSection(TextOutput& out, std::string_view name);

// Header lines of sections that hold no records, in the order given.
void HewEmptySections(TextOutput& out, std::initializer_list<std::string_view> names);

// One record: the values separated by single spaces, then the final space. A value may
// itself hold line ends (the option records do); the record then spans several lines.
void HewRecord(TextOutput& out, std::initializer_list<std::string_view> values);

// The opening of both files: "[HIMDBVersion]" with the format's version line 2.0 (which
// has no final space), then "[DATABASE_VERSION]" with `databaseVersion`.
void HewVersionSections(TextOutput& out, std::string_view databaseVersion);

// The closing "[END]" line.
void HewEnd(TextOutput& out);

}  // namespace tessel
