// The command line of tessel2-cli: its commands, their options, and the parser that reads
// them. The tables below are the one description of the interface; the help text is made
// from them (cli/CliHelp.h), and the manual page and shell completion are checked against
// the help.
//
//   tessel2-cli generate [--settings FILE] [--output-dir DIR] [--project-name NAME]
//                        [--vc|--no-vc] [--hew|--no-hew] [--cmake|--no-cmake]
//                        [--sln|--no-sln] [--main|--no-main]
//                        [--device-id on|off] [--net-lib on|off] [--usb-lib on|off]
//                        [-y|--yes] [--dry-run] [--save]
//   tessel2-cli show [--settings FILE]
//   tessel2-cli register-sdk --product NAME --path PATH
//   tessel2-cli register-hew --location PATH
//   tessel2-cli help [COMMAND]
//   tessel2-cli -h|--help | -V|--version
//
// Conventions: "--option value" and "--option=value" both work; an option given again, or
// the other half of a pair (--vc after --no-vc), overrides the earlier one; "--" ends the
// options; -h or --help after a command asks for that command's help.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

enum class CliCommandKind { Help, Version, Generate, Show, RegisterSdk, RegisterHew };

struct CliCommand {
  CliCommandKind kind = CliCommandKind::Help;
  // Help: the command whose help is wanted; nullopt for the program's help.
  std::optional<CliCommandKind> helpFor;

  // generate and show
  std::optional<std::string> settingsFile;
  // generate: what is not given keeps the value of the record after start-up.
  std::optional<std::string> outputDir;
  std::optional<std::string> projectName;
  std::optional<bool> projectVc;
  std::optional<bool> projectHew;
  std::optional<bool> projectCmake;
  std::optional<bool> createSln;
  std::optional<bool> writeMain;
  std::optional<bool> deviceId;
  std::optional<bool> netLib;
  std::optional<bool> usbLib;
  bool yes = false;
  bool dryRun = false;
  bool save = false;

  // generate, register-sdk and register-hew: how long to wait for another run or
  // registration that holds the project or the prefix's registry, in seconds as given.
  std::optional<std::string> wait;

  // register-sdk and register-hew
  std::optional<std::string> product;
  std::optional<std::string> path;  // --path, or --location for register-hew
};

// --- The interface, as tables ---------------------------------------------------------

enum class OptionKind {
  Text,    // --name VALUE
  OnOff,   // --name on|off
  Pair,    // --name and --no-name
  Switch,  // --name
  Help,    // -h, --help
};

struct CliOption {
  std::string_view name;  // "--output-dir"
  char shortName;         // 'y', or 0
  OptionKind kind;
  std::string_view valueName;                              // "DIR" for Text options
  std::string_view help;                                   // one line, for --help
  std::optional<std::string> CliCommand::*text = nullptr;  // Text
  std::optional<bool> CliCommand::*state = nullptr;        // OnOff, Pair
  bool CliCommand::*on = nullptr;                          // Switch

  // "--no-vc" for a pair, empty otherwise.
  std::string Negation() const;
};

struct CliExample {
  std::string_view command;  // the command line
  std::string_view help;     // what it does, one line
};

struct CliCommandSpec {
  CliCommandKind kind;
  std::string_view name;      // "generate"
  std::string_view synopsis;  // the arguments after the name in the usage line
  std::string_view summary;   // one line, for the program's help
  std::string_view description;
  std::span<const CliOption> options;
  std::span<const std::string_view> required;  // options that must be given
  std::span<const int> exitStatuses;
  std::span<const CliExample> examples;
};

// The commands, in the order the help lists them.
std::span<const CliCommandSpec> CliCommands();
const CliCommandSpec& CliCommandSpecOf(CliCommandKind kind);

// What each exit status means; statuses in increasing order.
struct CliExitStatus {
  int status;
  std::string_view meaning;
};
std::span<const CliExitStatus> CliExitStatuses();

// The words that begin the lines of `generate --dry-run`: the machine-readable plan.
struct CliPlanWord {
  std::string_view word;     // "mkdir"
  std::string_view operand;  // "DIR"
  std::string_view meaning;
};
std::span<const CliPlanWord> CliPlanWords();

// --- Parsing --------------------------------------------------------------------------

// The command, or why the command line is not valid (a usage error).
struct CliParseResult {
  std::optional<CliCommand> command;
  std::string error;  // one line, without the program name
  // The command the error belongs to, whose help the error points to; nullopt when the
  // error is about the command line as a whole.
  std::optional<CliCommandKind> errorIn;
};

// Parses the arguments after the program name (UTF-8).
CliParseResult ParseCliArguments(const std::vector<std::string>& args);

// The candidate closest to `typed` when it is close enough to be a likely typo (a few
// edits, or the start of exactly one candidate); nullopt otherwise.
std::optional<std::string> SuggestionFor(std::string_view typed,
                                         const std::vector<std::string>& candidates);

}  // namespace tessel
