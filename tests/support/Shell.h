// Real processes for the tests that meet real tools (Wine, CMake, compilers): a shell
// command with its output, quoting for it, and the copy of the prefix of
// scripts/wine-prefix that such a test works on.
#pragma once

#include <filesystem>
#include <string>

namespace tessel::test {

struct ShellResult {
  int status = -1;  // the exit status; -1 when the command did not end normally
  std::string out;
};

// Runs `command` with /bin/sh in `cwd`. Its standard output comes back, and its errors
// too when `withErrors`; otherwise they go to the test's log.
ShellResult RunShell(const std::string& command, const std::filesystem::path& cwd = "/",
                     bool withErrors = false);

// `text` as one word of the shell, in single quotes.
std::string ShellQuoted(const std::string& text);

// Makes `copy` a prefix of its own from the prefix `master` that scripts/wine-prefix made:
// Wine's own files (hundreds of MB that it only reads) are linked, everything it writes
// (the registry, the drive folders) is copied. False when the copy failed.
bool CopyWinePrefix(const std::filesystem::path& master, const std::filesystem::path& copy);

}  // namespace tessel::test
