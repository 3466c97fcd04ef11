// Whole processes on a temporary Wine-style prefix (product Qx530, SDK in C:\SDK), timed
// from just before they are started:
//
//   tessel_process_bench cli [RUNS]
//       tessel2-cli generate --yes (both kinds, solution folder, main.c) against
//       premake4 vs2005 writing a solution and project for one C console project with the
//       same include directories, defines and libraries; run alternately, each output
//       removed before its next run, until the process has ended.
//   tessel_process_bench regen [RUNS]
//       tessel2-cli generate --yes over its own project, unedited: alternately with the
//       device-ID interface on and off (each run replaces main.c, the .vcproj and the .hwp
//       and saves the record twice), then off again (every file unchanged: nothing is
//       written), against premake4 vs2005 as above.
//   tessel_process_bench startup [RUNS]
//       What a plain run costs from start to end, against premake4 and against a C++
//       program that does nothing (tessel_do_nothing), all run alternately:
//       tessel2-cli --version, show, generate --yes of a new project, of its project
//       unchanged, and of its project with an edited main.c that merges (the first run
//       that loads libgit2); premake4 --version and premake4 vs2005 as in `cli`.
//   tessel_process_bench window [RUNS [OTHER_PROBE]]
//       tessel2 (offscreen) until its main dialog has been painted, which the program
//       reports when TESSEL2_BENCH_SHOWN is set (bench/WindowShownProbe.h); with
//       OTHER_PROBE, the tessel2_probe of another build (an earlier commit) run
//       alternately with this build's.
//
// Prints, per program, the median, minimum, 90th percentile and maximum wall time and the
// peak resident memory, after one uncounted first run each. RUNS: 21 unless given.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/SdkEnvironment.h"
#include "platform/WinePrefixSetup.h"
#include "platform/WineRegistry.h"
#include "tests/support/TestPrefix.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

std::int64_t MonotonicNs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

struct Program {
  std::string name;
  std::vector<std::string> argv;  // argv[0] is looked up in PATH when it has no '/'
  fs::path cwd;
  std::vector<std::pair<std::string, std::string>> env;
  bool reportsShown = false;  // ends its timing at the "shown <ns>" line on stderr
};

struct Sample {
  double ms = 0;
  long peakKb = 0;
  double processorMs = 0;  // user and system time of the process: what it cost, whatever
                           // else the machine was doing
};

// Runs `p` once and returns its time and peak memory; throws when it fails.
Sample RunOnce(const Program& p) {
  int err[2];
  if (::pipe(err) != 0) throw std::runtime_error("pipe");
  std::vector<char*> argv;
  for (const std::string& a : p.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const std::int64_t start = MonotonicNs();
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(err[1], 2);
    ::close(err[0]);
    ::close(err[1]);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    if (::chdir(p.cwd.c_str()) != 0) ::_exit(120);
    for (const auto& [name, value] : p.env) ::setenv(name.c_str(), value.c_str(), 1);
    ::execvp(argv[0], argv.data());
    ::_exit(121);
  }
  ::close(err[1]);
  std::string errors;
  char buffer[4096];
  for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    errors.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(err[0]);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  const std::int64_t end = MonotonicNs();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(p.name + " failed (status " + std::to_string(status) + "): " + errors);
  }
  const auto milliseconds = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  Sample sample{(end - start) / 1e6, usage.ru_maxrss,
                milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime)};
  if (p.reportsShown) {
    const auto at = errors.find("shown ");
    if (at == std::string::npos) throw std::runtime_error(p.name + " did not report: " + errors);
    sample.ms = (std::stoll(errors.substr(at + 6)) - start) / 1e6;
  }
  return sample;
}

struct Summary {
  std::vector<Sample> samples;
  Sample first;
};

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const std::size_t at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[at];
}

void Print(const Program& p, const Summary& s) {
  std::vector<double> ms, kb, processor;
  for (const Sample& x : s.samples) {
    ms.push_back(x.ms);
    kb.push_back(static_cast<double>(x.peakKb));
    processor.push_back(x.processorMs);
  }
  std::printf(
      "%-12s runs %zu  median %7.2f ms  min %7.2f  p90 %7.2f  max %7.2f  "
      "(first run %.2f ms)  peak memory median %.1f MB, max %.1f MB  processor median %.2f ms\n",
      p.name.c_str(), ms.size(), Percentile(ms, 0.5), Percentile(ms, 0), Percentile(ms, 0.9),
      Percentile(ms, 1), s.first.ms, Percentile(kb, 0.5) / 1024, Percentile(kb, 1) / 1024,
      Percentile(processor, 0.5));
}

// Runs the programs alternately, `runs` times each after a first run each that is not
// counted, calling `reset` before every run.
std::vector<Summary> Alternate(const std::vector<Program>& programs, int runs,
                               const std::function<void(std::size_t)>& reset) {
  std::vector<Summary> summaries(programs.size());
  for (int round = -1; round < runs; ++round) {
    for (std::size_t i = 0; i < programs.size(); ++i) {
      reset(i);
      const Sample sample = RunOnce(programs[i]);
      if (round < 0) {
        summaries[i].first = sample;
      } else {
        summaries[i].samples.push_back(sample);
      }
    }
  }
  return summaries;
}

std::vector<std::string> Entries(const std::string& list) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  while (start <= list.size()) {
    const auto end = std::min(list.find(';', start), list.size());
    if (end > start) entries.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

// A Windows path as premake takes it: forward slashes, which it writes back as
// backslashes.
std::string Forward(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// premake4.lua for one C console project with the include directories, defines and
// libraries of `s`, and the Debug and Release defines that tessel2-cli's project has.
std::string PremakeScript(const ProjectSettings& s) {
  std::string lua =
      "solution \"Project\"\n"
      "  configurations { \"Debug\", \"Release\" }\n"
      "project \"Project\"\n"
      "  kind \"ConsoleApp\"\n"
      "  language \"C\"\n"
      "  files { \"src/main.c\" }\n"
      "  includedirs {";
  for (const std::string& dir : Entries(s.vcInclude)) lua += " \"" + Forward(dir) + "\",";
  lua += " }\n  defines {";
  for (const std::string& define : Entries(s.vcDefine)) lua += " \"" + define + "\",";
  lua += " }\n  libdirs {";
  std::string links;
  for (const std::string& library : Entries(s.vcLibrary)) {
    const auto slash = library.rfind('\\');
    lua += " \"" + Forward(library.substr(0, slash)) + "\",";
    links += " \"" + library.substr(slash + 1) + "\",";
  }
  lua += " }\n  links {" + links + " }\n";
  lua +=
      "  configuration \"Debug\"\n"
      "    defines { \"_DEBUG\", \"_CONSOLE\" }\n"
      "    flags { \"Symbols\" }\n"
      "  configuration \"Release\"\n"
      "    defines { \"NDEBUG\", \"_CONSOLE\" }\n"
      "    flags { \"Optimize\" }\n";
  return lua;
}

// A registry of a real prefix's size: the system.reg of $TESSEL_WINE_PREFIX (made by
// scripts/wine-prefix) when there is one, else 8,700 keys of Wine's shape, 1.7 MB.
std::string RealSizeRegistry() {
  if (const char* prefix = std::getenv("TESSEL_WINE_PREFIX")) {
    const std::string text = test::ReadBytes(fs::path(prefix) / "system.reg");
    if (!text.empty()) return text;
  }
  std::string text =
      "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Machine\n\n#arch=win64\n";
  for (int i = 0; text.size() < 1'700'000; ++i) {
    text += "\n[Software\\\\Classes\\\\CLSID\\\\{" + std::to_string(100000000 + i) +
            "-0000-0000-C000-000000000046}\\\\InprocServer32] 1797485223\n"
            "#time=1dd8de795496cba\n@=\"C:\\\\windows\\\\system32\\\\ole32.dll\"\n"
            "\"ThreadingModel\"=\"Both\"\n";
  }
  return text;
}

// `tessel2-cli show` on a registry of a few keys against one of a real prefix's size.
int RegistryBench(int runs) {
  test::TestPrefix tiny, real;
  tiny.RegisterSdk("Qx530", "C:\\SDK");
  std::ofstream(real.Root() / "system.reg", std::ios::binary | std::ios::trunc)
      << RealSizeRegistry();
  if (!WriteRegistryValues(real.Root(),
                           {{"Software\\SOLKARN\\TQ510SYS\\SDK", "Product", "Qx530"},
                            {"Software\\SOLKARN\\TQ510SYS\\SDK\\Qx530", "Path", "C:\\SDK"}},
                           std::chrono::system_clock::now())) {
    throw std::runtime_error("the SDK is not registered in the real-size registry");
  }
  std::printf("registries: %ju bytes and %ju bytes\n",
              static_cast<std::uintmax_t>(fs::file_size(tiny.Root() / "system.reg")),
              static_cast<std::uintmax_t>(fs::file_size(real.Root() / "system.reg")));
  const std::vector<Program> programs = {
      {"show tiny",
       {TESSEL2_CLI_PATH, "show"},
       tiny.DriveC(),
       {{"WINEPREFIX", tiny.Root().string()}}},
      {"show real",
       {TESSEL2_CLI_PATH, "show"},
       real.DriveC(),
       {{"WINEPREFIX", real.Root().string()}}},
  };
  const auto summaries = Alternate(programs, runs, [](std::size_t) {});
  for (std::size_t i = 0; i < programs.size(); ++i) Print(programs[i], summaries[i]);
  std::vector<double> small, large;
  for (const Sample& x : summaries[0].samples) small.push_back(x.ms);
  for (const Sample& x : summaries[1].samples) large.push_back(x.ms);
  std::printf("real / tiny (medians): %.2f\n", Percentile(large, 0.5) / Percentile(small, 0.5));
  return 0;
}

double Median(const Summary& s) {
  std::vector<double> ms;
  for (const Sample& x : s.samples) ms.push_back(x.ms);
  return Percentile(ms, 0.5);
}

double MedianProcessor(const Summary& s) {
  std::vector<double> ms;
  for (const Sample& x : s.samples) ms.push_back(x.processorMs);
  return Percentile(ms, 0.5);
}

// What each plain run costs against premake4 and a program that does nothing, run
// alternately: see the comment at the top.
int StartupBench(int runs, const test::TestPrefix& prefix, const Program& premake,
                 const std::vector<std::string>& generate) {
  const fs::path users = prefix.HostC("SDK\\Users");
  const fs::path work = prefix.HostC("work");
  const std::vector<std::pair<std::string, std::string>> env = {
      {"WINEPREFIX", prefix.Root().string()}};
  const auto named = [&](const char* name, const std::vector<std::string>& more) {
    std::vector<std::string> argv = generate;
    argv.push_back("--project-name");
    argv.push_back(name);
    argv.insert(argv.end(), more.begin(), more.end());
    return argv;
  };
  // The project that stays unchanged, and the edited one that is put back before each of
  // its runs: made with the device-ID interface off, a function added to its main.c, then
  // regenerated with it on (a merge).
  const Program made{"make", named("Same", {}), work, env};
  const Program edited{"make edited", named("Edited", {"--device-id", "off"}), work, env};
  RunOnce(made);
  RunOnce(edited);
  const fs::path main = users / "Edited" / "src" / "main.c";
  std::string text = test::ReadBytes(main);
  const auto defines = text.find("#define");
  if (defines == std::string::npos) throw std::runtime_error("main.c has no #define");
  text.insert(defines, "static int Helper( void )\r\n{\r\n\treturn 1;\r\n}\r\n\r\n");
  std::ofstream(main, std::ios::binary | std::ios::trunc) << text;
  const fs::path saved = prefix.Root() / "Edited.saved";
  fs::copy(users / "Edited", saved, fs::copy_options::recursive);

  Program premakeVersion{"premake4 --version", {"premake4", "--version"}, work, {}};
  const std::vector<Program> programs = {
      {"do-nothing C++", {TESSEL_DO_NOTHING_PATH}, work, {}},
      premakeVersion,
      premake,
      {"--version", {TESSEL2_CLI_PATH, "--version"}, work, env},
      {"show", {TESSEL2_CLI_PATH, "show"}, work, env},
      {"new project", named("New", {}), work, env},
      {"unchanged", named("Same", {}), work, env},
      {"merging", named("Edited", {"--device-id", "on"}), work, env},
  };
  const auto summaries = Alternate(programs, runs, [&](std::size_t i) {
    const std::string& name = programs[i].name;
    if (name == "new project") fs::remove_all(users / "New");
    if (name == "premake4") {
      fs::remove(premake.cwd / "Project.sln");
      fs::remove(premake.cwd / "Project.vcproj");
    }
    if (name == "merging") {
      fs::remove_all(users / "Edited");
      fs::copy(saved, users / "Edited", fs::copy_options::recursive);
    }
  });
  if (test::ReadBytes(main).find("OpenIPDev") == std::string::npos ||
      test::ReadBytes(main).find("Helper") == std::string::npos) {
    throw std::runtime_error("the edited project was not merged");
  }
  for (std::size_t i = 0; i < programs.size(); ++i) Print(programs[i], summaries[i]);
  const double nothing = Median(summaries[0]), premake4 = Median(summaries[2]);
  const double nothingCpu = MedianProcessor(summaries[0]),
               premake4Cpu = MedianProcessor(summaries[2]);
  std::printf("\n%-20s %9s %9s %9s | %9s %9s %9s\n", "medians", "wall ms", "/nothing", "/premake4",
              "cpu ms", "/nothing", "/premake4");
  for (std::size_t i = 0; i < programs.size(); ++i) {
    const double ms = Median(summaries[i]), cpu = MedianProcessor(summaries[i]);
    std::printf("%-20s %9.2f %9.2f %9.2f | %9.2f %9.2f %9.2f\n", programs[i].name.c_str(), ms,
                ms / nothing, ms / premake4, cpu, cpu / nothingCpu, cpu / premake4Cpu);
  }
  return 0;
}

// The window until its main dialog is painted; with `other`, another build's probe run
// alternately with this build's.
int WindowBench(int runs, const fs::path& work,
                const std::vector<std::pair<std::string, std::string>>& env, const char* other) {
  if (std::string(TESSEL2_PATH).empty()) {
    std::fprintf(stderr, "tessel2 is not built (TESSEL_BUILD_GUI=OFF)\n");
    return 1;
  }
  std::vector<Program> windows(1);
  windows[0].name = "tessel2";
  windows[0].argv = {TESSEL2_PATH};
  windows[0].cwd = work;
  windows[0].env = env;
  windows[0].env.push_back({"QT_QPA_PLATFORM", "offscreen"});
  windows[0].env.push_back({"TESSEL2_BENCH_SHOWN", "1"});
  windows[0].reportsShown = true;
  if (other != nullptr) {
    windows.push_back(windows[0]);
    windows[1].name = "other build";
    windows[1].argv = {other};
  }
  const auto summaries = Alternate(windows, runs, [](std::size_t) {});
  for (std::size_t i = 0; i < windows.size(); ++i) Print(windows[i], summaries[i]);
  if (windows.size() == 2) {
    std::printf("tessel2 / other build (medians): %.2f\n",
                Median(summaries[0]) / Median(summaries[1]));
  }
  return 0;
}

int Main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const int runs = argc > 2 ? std::atoi(argv[2]) : 21;
  if ((mode != "cli" && mode != "regen" && mode != "window" && mode != "registry" &&
       mode != "startup") ||
      runs < 1) {
    std::fprintf(stderr, "usage: tessel_process_bench cli|regen|startup|window|registry [RUNS]\n");
    return 2;
  }
  if (mode == "registry") return RegistryBench(runs);

  test::TestPrefix prefix;
  prefix.RegisterSdk("Qx530", "C:\\SDK");
  const fs::path users = prefix.HostC("SDK\\Users");
  const fs::path work = prefix.HostC("work");
  fs::create_directories(users);
  fs::create_directories(work);
  const std::vector<std::pair<std::string, std::string>> env = {
      {"WINEPREFIX", prefix.Root().string()}};

  if (mode == "window") return WindowBench(runs, work, env, argc > 3 ? argv[3] : nullptr);

  ProjectSettings s;
  SetStartValues(s);
  if (!ReadSdkEnvironment(s, WineRegistry::FromFile(prefix.Root() / "system.reg"))) {
    throw std::runtime_error("the SDK of the prefix is not read");
  }
  const fs::path premakeDir = prefix.Root() / "premake";
  fs::create_directories(premakeDir / "src");
  std::ofstream(premakeDir / "premake4.lua") << PremakeScript(s);
  std::ofstream(premakeDir / "src" / "main.c") << "int main(void) { return 0; }\n";

  const std::vector<std::string> generate = {TESSEL2_CLI_PATH, "generate", "--yes", "--vc",
                                             "--hew",          "--sln",    "--main"};
  const auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> argv = generate;
    argv.insert(argv.end(), more.begin(), more.end());
    return argv;
  };
  const Program premake{"premake4", {"premake4", "vs2005"}, premakeDir, {}};
  if (mode == "startup") return StartupBench(runs, prefix, premake, generate);
  const std::vector<Program> programs =
      mode == "cli" ? std::vector<Program>{{"tessel2-cli", generate, work, env}, premake}
                    : std::vector<Program>{
                          {"regen-on", with({"--device-id", "on"}), work, env},
                          {"regen-off", with({"--device-id", "off"}), work, env},
                          {"unchanged", with({"--device-id", "off"}), work, env},
                          premake,
                      };
  const auto summaries = Alternate(programs, runs, [&](std::size_t i) {
    if (i + 1 < programs.size()) {
      if (mode == "cli") fs::remove_all(users / "Project");  // regen keeps its project
    } else {
      fs::remove(premakeDir / "Project.sln");
      fs::remove(premakeDir / "Project.vcproj");
    }
  });
  if (!fs::exists(users / "Project" / "src" / "main.c") ||
      !fs::exists(premakeDir / "Project.vcproj")) {
    throw std::runtime_error("a program did not write its files");
  }
  for (std::size_t i = 0; i < programs.size(); ++i) Print(programs[i], summaries[i]);
  std::vector<double> premakeMs;
  for (const Sample& x : summaries.back().samples) premakeMs.push_back(x.ms);
  for (std::size_t i = 0; i + 1 < programs.size(); ++i) {
    std::vector<double> ms;
    for (const Sample& x : summaries[i].samples) ms.push_back(x.ms);
    std::printf("%s / premake4 (medians): %.2f\n", programs[i].name.c_str(),
                Percentile(ms, 0.5) / Percentile(premakeMs, 0.5));
  }
  return 0;
}

}  // namespace
}  // namespace tessel

int main(int argc, char** argv) {
  try {
    return tessel::Main(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tessel_process_bench: %s\n", e.what());
    return 1;
  }
}
