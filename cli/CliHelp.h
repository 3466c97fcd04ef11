// The texts tessel2-cli prints about itself: the help of the program and of each command,
// the version, and the two lines of a usage error. All of it is made from the tables of
// cli/CliArguments.h, in UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/CliArguments.h"

namespace tessel {

// The help of the program (nullopt) or of one command: usage, description, every option
// with one line, the exit statuses and examples. Lines end with LF.
std::string CliHelpText(std::optional<CliCommandKind> command);

// "tessel2-cli (Tessel2) VERSION", the first line of the GNU form, and its LF.
std::string CliVersionText();

// A usage error: "tessel2-cli: WHY" and the line that points to the help of `in` (or of
// the program), each ending with LF.
std::string CliUsageErrorText(std::string_view why, std::optional<CliCommandKind> in);

}  // namespace tessel
