// The preview's difference on large files: time and peak memory of UnifiedDiff, the
// engine's loading included, in a process of its own (scripts/bench runs it).
//
//   tessel_diff_bench [LINES]    LINES: 100000 by default
//
// Two cases: a file of LINES lines of C against its new text with one line in every
// hundred changed, and a main.c that grew a table of LINES lines against a generated text
// of 300 lines (what a conflict shows).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "generation/TextDiff.h"

namespace {

std::string Line(int i) {
  return "\t{ " + std::to_string(i) + ", 0x" + std::to_string(i * 7 % 65536) + ", \"entry" +
         std::to_string(i) + "\" },\r\n";
}

// The processor time the process has used, user and system, in seconds.
double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Measure(const char* name, const std::string& before, const std::string& after) {
  const auto start = std::chrono::steady_clock::now();
  const double processorStart = ProcessorSeconds();
  const std::vector<tessel::DiffLine> diff = tessel::UnifiedDiff(before, after);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  const double processor = ProcessorSeconds() - processorStart;
  std::size_t hunks = 0;
  for (const tessel::DiffLine& line : diff) hunks += line.kind == '@';
  std::printf("%-26s %6.3f s (processor %6.3f s)  %5zu hunks  %6zu lines  peak memory %.1f MB\n",
              name, took.count(), processor, hunks, diff.size(), PeakMegabytes());
}

}  // namespace

int main(int argc, char** argv) {
  const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
  if (lines < 300) {
    std::fprintf(stderr, "usage: tessel_diff_bench [LINES] (at least 300)\n");
    return 2;
  }
  std::string before, after, generated;
  for (int i = 0; i < lines; ++i) {
    before += Line(i);
    after += i % 100 == 50 ? "\t/* changed */" + Line(i) : Line(i);
    if (i < 300) generated += Line(i * 1000);
  }
  std::printf("texts of %d lines, %.1f MB each; peak memory before: %.1f MB\n", lines,
              static_cast<double>(before.size()) / 1e6, PeakMegabytes());
  Measure("a change every 100 lines", before, after);
  Measure("grown table vs 300 lines", before, generated);
  return 0;
}
