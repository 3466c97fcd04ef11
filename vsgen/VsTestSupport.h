// Shared by the tests of the Visual Studio writers: the settings behind the golden files,
// and a check of generated project files with xmllint.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "model/ProjectSettings.h"
#include "tests/support/FixedUuidSource.h"
#include "tests/support/MemoryRegistry.h"

namespace tessel::test {

inline constexpr const char* kSampleGuidText = "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}";

// The settings behind the golden files: the lists of an SDK in C:\SDK plus a Japanese
// include folder and a system library. The caller sets the name, kinds and folders.
inline ProjectSettings SampleSettings() {
  ProjectSettings s;
  s.projectGuidText = kSampleGuidText;
  s.vcInclude = R"(C:\SDK\SDK\VC\inc;C:\ユーザ\inc)";
  s.vcDefine = "WINVER=0x0501;_CRT_SECURE_NO_DEPRECATE;WIN32";
  s.vcLibrary = R"(C:\SDK\SDK\VC\lib\qx500sgl.lib;ws2_32.lib)";
  s.projectVc = 1;
  s.options.srcEnable = 1;
  return s;
}

inline bool XmllintAvailable() {
  static const bool available = std::system("command -v xmllint >/dev/null 2>&1") == 0;
  return available;
}

// Runs xmllint with `arguments` on `document` (written to a temporary file); gives its
// exit status and what it printed.
struct XmllintRun {
  int status = -1;
  std::string output;
};
inline XmllintRun RunXmllint(std::string_view document, const std::string& arguments) {
  char name[] = "/tmp/tessel-vcproj-XXXXXX";
  const int fd = mkstemp(name);
  XmllintRun run;
  if (fd < 0) return run;
  close(fd);
  std::ofstream(name, std::ios::binary) << document;
  const std::string command = "xmllint " + arguments + " '" + name + "' 2>&1";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      run.output.append(buffer, n);
    }
    run.status = pclose(pipe);
  }
  std::filesystem::remove(name);
  return run;
}

// Whether `document` is well-formed XML to xmllint. Without xmllint the check is skipped
// with a note, and the rest of the calling test still runs.
inline ::testing::AssertionResult ParsesWithXmllint(std::string_view document) {
  if (!XmllintAvailable()) {
    static bool told = false;
    if (!told) std::printf("[  NOTE    ] xmllint is not installed: XML checks skipped\n");
    told = true;
    return ::testing::AssertionSuccess();
  }
  const XmllintRun run = RunXmllint(document, "--noout");
  if (run.status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "xmllint rejects the file:\n" << run.output;
}

}  // namespace tessel::test
