// tessel2-cli: see cli/CliApp.h.
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliApp.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  return tessel::RunCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
