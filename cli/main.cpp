// tessel2-cli: see cli/CliApp.h.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliApp.h"
#include "platform/TemporaryFiles.h"

int main(int argc, char** argv) {
  // Past a file size limit (ulimit -f) a write must fail like any other, so that the file
  // being replaced stays and the temporary one is removed; the signal would end the
  // process half-way instead.
  std::signal(SIGXFSZ, SIG_IGN);
  tessel::InstallTemporaryFileCleanup();
  std::ios::sync_with_stdio(false);
  return tessel::RunCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
