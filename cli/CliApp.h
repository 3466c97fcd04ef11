// tessel2-cli: the window's start-up and generation run without a window, and the
// commands that register an SDK or HEW in a Wine prefix.
#pragma once

#include <string>
#include <vector>

#include "cli/CliConsole.h"

namespace tessel {

// Exit statuses (their meanings for the help: CliExitStatuses()).
inline constexpr int kCliCompleted = 0;   // the run ended with "完了しました！"
inline constexpr int kCliStopped = 1;     // a message, a declined question, a failure
inline constexpr int kCliUsageError = 2;  // the command line is not valid
inline constexpr int kCliNoSdk = 3;       // the SDK environment cannot be read

// Runs the command line `args` (without the program name, in the console's character set)
// on the Wine prefix of the environment ($WINEPREFIX or ~/.wine) and the process's working
// directory. Messages of the run go to `console.err`; "完了しました！", plans and listings
// to `console.out`; the settings text of `show` to `console.data`.
int RunCli(const std::vector<std::string>& args, CliConsole& console);

// The message when standard output could not take what the program wrote (errno `error`):
// the fixed text, and the system's reason on the next line.
std::string StandardOutputFailedMessage(int error);

}  // namespace tessel
