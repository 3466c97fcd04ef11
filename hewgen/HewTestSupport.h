// Test helpers for the HEW writers: a strict reader of the files' record format, which
// checks every rule of the format as it reads, and the record of a new installation.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/ProjectSettings.h"
#include "tests/support/MemoryRegistry.h"

namespace tessel::test {

// A HEW file as read back: its sections in order, each with its records; a record is
// its values as written (texts keep their double quotes).
struct HewFile {
  struct Section {
    std::string name;
    std::vector<std::vector<std::string>> records;
  };
  std::vector<Section> sections;

  // The records of the first section called `name`; empty when there is none.
  const std::vector<std::vector<std::string>>& Records(std::string_view name) const;
  bool Has(std::string_view name) const;
};

// Reads the bytes of a HEW file (CP932, CR LF) into `file`, failing on the first broken
// rule: every line ends with CR LF; a header line is "[name]" alone; "[HIMDBVersion]" is
// followed by the line 2.0; a record is values (quoted texts, which may span lines, or
// bare numbers) separated by single spaces, with one space before its line end; the file
// ends with "[END]" and CR LF and nothing else.
::testing::AssertionResult ReadHewFile(std::string_view bytes, HewFile& file);

// The record as start-up leaves it for an SDK of `product` at `sdkPath` (defaults of that
// product, no settings file), with the HEW directories of a run with only the HEW kind:
// the workspace in outputDir\<projectName>, the project there or, with createSln 1, in
// its own folder below.
ProjectSettings HewDefaults(std::string_view product, std::string_view sdkPath,
                            std::string_view projectName, int createSln);

}  // namespace tessel::test
