// The command line of tessel2-cli:
//   tessel2-cli generate [--settings FILE] [--output-dir DIR] [--project-name NAME]
//                        [--vc|--no-vc] [--hew|--no-hew] [--sln|--no-sln] [--main|--no-main]
//                        [--device-id on|off] [--net-lib on|off] [--usb-lib on|off]
//                        [--yes] [--dry-run] [--save]
//   tessel2-cli register-sdk --product NAME --path PATH
//   tessel2-cli register-hew --location PATH
//   tessel2-cli show [--settings FILE]
//   tessel2-cli --help | --version
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tessel {

enum class CliCommandKind { Help, Version, Generate, RegisterSdk, RegisterHew, Show };

struct CliCommand {
  CliCommandKind kind = CliCommandKind::Help;

  // generate and show
  std::optional<std::string> settingsFile;
  // generate: what is not given keeps the value of the record after start-up.
  std::optional<std::string> outputDir;
  std::optional<std::string> projectName;
  std::optional<bool> projectVc;
  std::optional<bool> projectHew;
  std::optional<bool> createSln;
  std::optional<bool> writeMain;
  std::optional<bool> deviceId;
  std::optional<bool> netLib;
  std::optional<bool> usbLib;
  bool yes = false;
  bool dryRun = false;
  bool save = false;

  // register-sdk and register-hew
  std::string product;
  std::string path;  // --path, or --location for register-hew
};

// The command, or the reason the command line is not valid (a usage error).
struct CliParseResult {
  std::optional<CliCommand> command;
  std::string error;
};

// Parses the arguments after the program name. "--option=value" is taken as well as
// "--option value"; an option given twice is an error.
CliParseResult ParseCliArguments(const std::vector<std::string>& args);

// The short usage text (several lines, each ending with LF).
extern const char* const kCliUsage;

}  // namespace tessel
