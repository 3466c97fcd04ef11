// The generation run in process, on a real disk, against its floor: the same folders made
// and the same bytes written with plain stdio (fopen, fwrite, fclose) in this binary.
// Both kinds of project with their own folders and main.c, as "作成" makes them with the
// defaults of product Qx530. Two cases: a new project (the folders are made), and the
// same project made again over the old one (every file replaced).
//
//   build/bench/tessel_generation_bench [--benchmark_repetitions=5 ...]
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "generation/GenerationRun.h"
#include "model/SdkEnvironment.h"
#include "platform/HostFileSystem.h"
#include "platform/PlanningFileSystem.h"
#include "platform/WineRegistry.h"
#include "tests/support/TestPrefix.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

// Every question answered OK, every message taken in silence.
class Agreeing final : public UserPrompt {
 public:
  MessageAnswer Show(std::string_view, MessageKind kind, std::string_view = {}) override {
    return kind == MessageKind::QuestionYesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
  }
};

// What the run does, as plain steps on host paths below the output folder.
struct Step {
  fs::path relative;
  bool folder;  // mkdir, or write `bytes`
  std::string bytes;
};

// A prefix with an SDK, the record as the window has it after start-up, and the run's
// steps as its dry run plans them. Each new project goes into an output folder of its own
// (C:\SDK\Users\runs\N), so that no deletion of an earlier one falls into a measurement;
// the folders are removed, unmeasured, every hundred runs (a folder with many entries
// would slow the run's own name lookups in it).
struct Scene {
  test::TestPrefix prefix;
  WineRegistry registry;
  HostFileSystem files{prefix.Drives()};
  RandomUuidSource uuids;
  Services services{registry, files, uuids};
  ProjectSettings settings;
  GenerationInputs inputs;
  std::vector<Step> steps;
  int outputs = 0;

  Scene() {
    prefix.RegisterSdk("Qx530", "C:\\SDK");
    fs::create_directories(prefix.HostC("SDK\\Users\\runs"));
    registry = WineRegistry::FromFile(prefix.Root() / "system.reg");
    SetStartValues(settings);
    if (!ReadSdkEnvironment(settings, registry)) throw std::runtime_error("no SDK");
    inputs.projectVc = inputs.projectHew = inputs.createSln = 1;
    inputs.projectNameText = settings.projectName;
    inputs.workingOptions = settings.options;

    const std::string output = NextOutput();
    PlanningFileSystem plan(files);
    ProjectSettings planned = settings;
    Agreeing prompt;
    const Services planning{registry, plan, uuids};
    inputs.outputDirText = output;
    if (!RunGeneration(planned, inputs, planning, prompt).completed) {
      throw std::runtime_error("the planned run did not complete");
    }
    const fs::path base = *prefix.Drives().ToHost(output);
    for (const std::string& step : plan.Steps()) {
      const std::string path = step.substr(step.find(' ') + 1);
      const bool folder = step.starts_with("mkdir ");
      steps.push_back({fs::relative(*prefix.Drives().ToHost(path), base), folder,
                       folder ? std::string() : *plan.ReadFile(path)});
    }
  }

  // A new, empty output folder (not measured).
  std::string NextOutput() {
    if (outputs % 100 == 99) {
      fs::remove_all(prefix.HostC("SDK\\Users\\runs"));
      fs::create_directories(prefix.HostC("SDK\\Users\\runs"));
    }
    const std::string output = "C:\\SDK\\Users\\runs\\" + std::to_string(++outputs);
    fs::create_directory(*prefix.Drives().ToHost(output));
    return output;
  }

  void Generate(const std::string& output) {
    ProjectSettings s = settings;
    GenerationInputs in = inputs;
    in.outputDirText = output;
    Agreeing prompt;
    if (!RunGeneration(s, in, services, prompt).completed) {
      throw std::runtime_error("the run did not complete");
    }
  }

  void WriteWithStdio(const std::string& output, bool makeFolders) const {
    const fs::path base = *prefix.Drives().ToHost(output);
    for (const Step& step : steps) {
      const fs::path host = base / step.relative;
      if (step.folder) {
        if (makeFolders && ::mkdir(host.c_str(), 0777) != 0) throw std::runtime_error("mkdir");
        continue;
      }
      std::FILE* file = std::fopen(host.c_str(), "wb");
      if (!file) throw std::runtime_error("fopen");
      std::fwrite(step.bytes.data(), 1, step.bytes.size(), file);
      if (std::fclose(file) != 0) throw std::runtime_error("fclose");
    }
  }

  // The floor when each replaced file is flushed to the disk before it is closed, as the
  // program does for a file that replaces another.
  void WriteWithStdioAndFsync(const std::string& output) const {
    const fs::path base = *prefix.Drives().ToHost(output);
    for (const Step& step : steps) {
      if (step.folder) continue;
      std::FILE* file = std::fopen((base / step.relative).c_str(), "wb");
      if (!file) throw std::runtime_error("fopen");
      std::fwrite(step.bytes.data(), 1, step.bytes.size(), file);
      if (std::fflush(file) != 0 || ::fsync(::fileno(file)) != 0) throw std::runtime_error("fsync");
      if (std::fclose(file) != 0) throw std::runtime_error("fclose");
    }
  }

  // The floor plus what the program adds to it on purpose: before each folder or file is
  // made, its folder is read for a name that differs only in letter case (Windows names
  // ignore case, as Wine does), and each file is written under a temporary name and
  // renamed over its own.
  void WriteWithStdioLookupsAndRenames(const std::string& output) const {
    const fs::path base = *prefix.Drives().ToHost(output);
    for (const Step& step : steps) {
      const fs::path host = base / step.relative;
      if (DIR* dir = ::opendir(host.parent_path().c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
          if (::strcasecmp(entry->d_name, host.filename().c_str()) == 0) break;
        }
        ::closedir(dir);
      }
      if (step.folder) {
        if (::mkdir(host.c_str(), 0777) != 0) throw std::runtime_error("mkdir");
        continue;
      }
      const fs::path temporary = host.parent_path() / ("." + host.filename().string() + ".tmp");
      std::FILE* file = std::fopen(temporary.c_str(), "wbx");
      if (!file) throw std::runtime_error("fopen");
      std::fwrite(step.bytes.data(), 1, step.bytes.size(), file);
      if (std::fclose(file) != 0) throw std::runtime_error("fclose");
      if (std::rename(temporary.c_str(), host.c_str()) != 0) throw std::runtime_error("rename");
    }
  }

  std::size_t Bytes() const {
    std::size_t n = 0;
    for (const Step& step : steps) n += step.bytes.size();
    return n;
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void Report(benchmark::State& state) {
  state.counters["files"] = 0;
  for (const Step& step : TheScene().steps) state.counters["files"] += step.folder ? 0 : 1;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheScene().Bytes()));
}

using Writer = void (*)(Scene&, const std::string& output);

// `write` into a new output folder each time; making the folder is not measured.
void NewProject(benchmark::State& state, Writer write) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    state.PauseTiming();
    const std::string output = scene.NextOutput();
    state.ResumeTiming();
    write(scene, output);
  }
  Report(state);
}

// `write` over the files of a run made before.
void ReplacedProject(benchmark::State& state, Writer write) {
  Scene& scene = TheScene();
  const std::string output = scene.NextOutput();
  scene.Generate(output);
  for (auto _ : state) write(scene, output);
  Report(state);
}

void Generate(Scene& scene, const std::string& output) { scene.Generate(output); }
void MakeFoldersWithStdio(Scene& scene, const std::string& output) {
  scene.WriteWithStdio(output, true);
}
void WriteWithStdio(Scene& scene, const std::string& output) {
  scene.WriteWithStdio(output, false);
}
void WithLookupsAndRenames(Scene& scene, const std::string& output) {
  scene.WriteWithStdioLookupsAndRenames(output);
}
void WithFsync(Scene& scene, const std::string& output) { scene.WriteWithStdioAndFsync(output); }

// The replaced project first and a hundred times only: every replaced file leaves a
// freed inode behind, and ext4 searches longer for a new inode among many freed in the
// last seconds, which a person making a project a few times never meets.
BENCHMARK_CAPTURE(ReplacedProject, GenerationRun, Generate)
    ->Iterations(100)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReplacedProject, StdioFloor, WriteWithStdio)
    ->Iterations(100)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReplacedProject, StdioWithFsync, WithFsync)
    ->Iterations(100)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NewProject, GenerationRun, Generate)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NewProject, StdioFloor, MakeFoldersWithStdio)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NewProject, StdioWithLookupsAndRenames, WithLookupsAndRenames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessel

BENCHMARK_MAIN();
