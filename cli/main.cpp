// tessel2-cli: see cli/CliApp.h.
#include <unistd.h>

#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CliApp.h"
#include "cli/CliConsole.h"
#include "platform/LocaleText.h"
#include "platform/StandardDescriptors.h"
#include "platform/TemporaryFiles.h"

int main(int argc, char** argv) {
  // Before anything opens a file: with 2>&- the first file opened would be standard error.
  tessel::OpenClosedStandardDescriptors();
  // Past a file size limit (ulimit -f) a write must fail like any other, so that the file
  // being replaced stays and the temporary one is removed; the signal would end the
  // process half-way instead.
  std::signal(SIGXFSZ, SIG_IGN);
  tessel::InstallTemporaryFileCleanup();
  tessel::UseEnvironmentLocale();
  const tessel::LocaleCharset charset = tessel::LocaleCharset::Current();
  const tessel::LocaleCharset* convert = charset.IsUtf8() ? nullptr : &charset;

  tessel::FdOutputBuffer outBuffer(STDOUT_FILENO, convert, ::isatty(STDOUT_FILENO) == 1);
  tessel::FdOutputBuffer errBuffer(STDERR_FILENO, convert, true);
  tessel::FdOutputBuffer dataBuffer(STDOUT_FILENO, nullptr, false);
  std::ostream out(&outBuffer);
  std::ostream err(&errBuffer);
  std::ostream data(&dataBuffer);

  // Questions are asked only where someone can answer them and see them asked.
  std::optional<tessel::FdTerminal> terminal;
  if (::isatty(STDIN_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1) {
    terminal.emplace(STDIN_FILENO, charset);
  }
  tessel::CliConsole console{out, err, data, charset, terminal ? &*terminal : nullptr};
  int status = tessel::RunCli(std::vector<std::string>(argv + 1, argv + argc), console);
  out.flush();
  data.flush();
  // Output that did not arrive is a failure, whatever the run did: a listing cut short by
  // a full disk must not look complete to the script that reads it.
  const int outError = outBuffer.Error() != 0 ? outBuffer.Error() : dataBuffer.Error();
  if (outError != 0) {
    err << tessel::StandardOutputFailedMessage(outError) << std::endl;
    status = 1;
  }
  err.flush();
  if (errBuffer.Error() != 0) status = 1;
  return status;
}
