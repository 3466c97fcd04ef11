/*
 * Runs shell commands in a forked child whose standard output goes to a temporary file, which is
 * read back after the child exits and then deleted.
 */
#include "tests/support/Shell.h"

#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/TestPrefix.h"

namespace tessel::test {

ShellResult RunShell(const std::string& command, const std::filesystem::path& cwd,
                     bool withErrors) {
  // mkstemp replaces the XXXXXX in place, so the name must be a writable array.
  char outName[] = "/tmp/tessel2-shell-out-XXXXXX";
  const int fd = ::mkstemp(outName);
  if (fd < 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    // Exit codes 120 and 121 report a failed chdir and a failed exec, though the command itself
    // may also end with these codes.
    if (::chdir(cwd.c_str()) != 0) ::_exit(120);
    ::dup2(fd, 1);
    if (withErrors) ::dup2(fd, 2);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(121);
  }
  int status = 0;
  // A failed fork skips the wait, and the status becomes -1.
  if (child > 0) ::waitpid(child, &status, 0);
  ::close(fd);
  ShellResult r{child > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(outName)};
  ::unlink(outName);
  return r;
}

std::string ShellQuoted(const std::string& text) {
  std::string out = "'";
  // Each single quote closes the quoting, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

bool CopyWinePrefix(const std::filesystem::path& master, const std::filesystem::path& copy) {
  const std::string from = ShellQuoted(master.string());
  const std::string to = ShellQuoted(copy.string());
  // mkdir fails when `copy` already exists, and the && chain then stops. The registry files and
  // dosdevices are copied, and drive_c is recreated with its files hard-linked.
  return RunShell("mkdir " + to + " && cp -a " + from + "/system.reg " + from + "/user.reg " +
                  from + "/userdef.reg " + from + "/.update-timestamp " + from + "/dosdevices " +
                  to + "/ && cp -al " + from + "/drive_c " + to + "/")
             .status == 0;
}

}  // namespace tessel::test
