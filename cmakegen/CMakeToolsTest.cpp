// The CMake project of the host program against the real tools: CMake and MinGW-w64 build
// it for i686 and x86_64, the real Wine runs the x86_64 build against a stub SDK of our
// own, and clangd reads main.c through the written compile_commands.json. The prefix that
// scripts/wine-prefix made is named by $TESSEL_WINE_PREFIX; every test works on a copy of
// it in a temporary folder. A tool that is missing fails the test: these tests are how we
// know the project builds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cmakegen/CMakeListsElements.h"
#include "cmakegen/CMakeText.h"
#include "generation/GenerationRun.h"
#include "model/SdkEnvironment.h"
#include "platform/HostFileSystem.h"
#include "platform/TextOutput.h"
#include "platform/Uuid.h"
#include "platform/WinPath.h"
#include "tests/support/Golden.h"
#include "tests/support/MemoryRegistry.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/Shell.h"
#include "tests/support/TestPrefix.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

using Result = test::ShellResult;

std::string Quoted(const std::string& text) { return test::ShellQuoted(text); }

// The folder for the session's runtime files that Wine wants (Debian 13's Wine says so on
// standard error when none is set, as under a bare root shell); set by the fixture.
std::string runtimeDir;

// Runs `command` in `cwd` with its errors in the output, and nothing of the caller's
// display or Wine settings.
Result Sh(const std::string& command, const fs::path& cwd = "/") {
  const std::string runtime =
      runtimeDir.empty() ? "" : "XDG_RUNTIME_DIR=" + Quoted(runtimeDir) + " ";
  return test::RunShell(
      "env -u DISPLAY -u WAYLAND_DISPLAY -u WINEARCH WINEDEBUG=-all " + runtime + command, cwd,
      true);
}

// A Windows program's text output has CR LF line ends.
std::string WithoutCr(std::string text) {
  std::erase(text, '\r');
  return text;
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The calls of the single-board main.c, as the headers of testdata/srcgen/include declare
// them. The stub DLL implements each by printing its name and arguments.
constexpr const char* kStubFunctions[] = {"StartIP",       "InitIP",          "StopIP",
                                          "SetConfigDisp", "SetDispPalette",  "AllocImg",
                                          "AllocRGBImg",   "ActiveVideoPort", "SelectCamera",
                                          "SetVideoFrame", "SetVFDelay",      "SetTriggerMode"};

constexpr const char* kStubSource = R"(#include <stdio.h>
#include "vsqdef.h"
#include "vsqsys.h"
#include "vsqprot.h"

/* A stand-in for the board SDK's DLL: each call prints itself and succeeds. */
static int Called(const char* call, int a, int b) {
  printf("%s(%d, %d)\n", call, a, b);
  fflush(stdout);
  return 0;
}
static int images = 0;

int StartIP(int boardNo, int opt) { return Called("StartIP", boardNo, opt); }
int InitIP(void) { return Called("InitIP", 0, 0); }
void StopIP(int boardNo) { Called("StopIP", boardNo, 0); }
int SetConfigDisp(const ConfigDispPara* p) { return Called("SetConfigDisp", p->xsize, p->ysize); }
int SetDispPalette(int palette, const DispPaletteTbl* t) {
  return Called("SetDispPalette", palette, t->Color[1].Blue);
}
int AllocImg(int size) { Called("AllocImg", size & 0xFFFF, size >> 16); return images++; }
int AllocRGBImg(int size) { Called("AllocRGBImg", size & 0xFFFF, size >> 16); return images++; }
int ActiveVideoPort(int port) { return Called("ActiveVideoPort", port, 0); }
int SelectCamera(int cameraPort, int camera) { return Called("SelectCamera", cameraPort, camera); }
int SetVideoFrame(int scan, int frameSize) { return Called("SetVideoFrame", scan, frameSize & 0xFFFF); }
int SetVFDelay(int hDelay, int vDelay) { return Called("SetVFDelay", hDelay, vDelay); }
int SetTriggerMode(int mode, int shutterSpeed) { return Called("SetTriggerMode", mode, shutterSpeed); }
)";

// What the stub prints for the worked example (every template on, the defaults of a new
// installation): the calls main.c makes, in its order.
constexpr const char* kWorkedExampleCalls =
    "StartIP(0, 0)\n"
    "InitIP(0, 0)\n"
    "SetConfigDisp(512, 480)\n"
    "SetDispPalette(1, 255)\n"
    "AllocImg(512, 512)\n"
    "AllocImg(512, 512)\n"
    "AllocImg(512, 512)\n"
    "AllocImg(512, 512)\n"
    "ActiveVideoPort(0, 0)\n"
    "SelectCamera(0, 1)\n"
    "SetVideoFrame(0, 512)\n"
    "StopIP(0, 0)\n";

class CMakeToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"cmake", "ninja", "i686-w64-mingw32-gcc", "x86_64-w64-mingw32-gcc",
                             "i686-w64-mingw32-objdump", "llvm-dlltool", "clangd", "wine"}) {
      ASSERT_EQ(test::RunShell(std::string("command -v ") + tool + " >/dev/null").status, 0)
          << tool << " is not installed (scripts/bootstrap test installs it)";
    }
    const char* master = std::getenv("TESSEL_WINE_PREFIX");
    ASSERT_TRUE(master && fs::exists(fs::path(master) / "system.reg"))
        << "no Wine prefix: run scripts/wine-prefix build/wine-prefix and set TESSEL_WINE_PREFIX";
    prefix = scratch.Root() / "prefix";
    ASSERT_TRUE(test::CopyWinePrefix(master, prefix));
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
      runtimeDir.clear();
    } else {
      runtimeDir = (scratch.Root() / "runtime").string();
      fs::create_directory(runtimeDir);
      fs::permissions(runtimeDir, fs::perms::owner_all);
    }
    MakeStubSdk();
    GenerateProject();
  }
  void TearDown() override {
    if (!prefix.empty()) Sh("WINEPREFIX=" + Quoted(prefix.string()) + " wineserver -k");
  }

  fs::path C(const std::string& relative) const { return prefix / "drive_c" / relative; }

  // The SDK's host folders in C:\SDK\SDK\VC, the include folder spelled in another case
  // than the settings spell it, as Wine finds it all the same.
  void MakeStubSdk() {
    const fs::path include = C("SDK/SDK/VC/INC");
    fs::create_directories(include);
    for (const char* header : {"vsqdef.h", "vsqsys.h", "vsqprot.h"}) {
      fs::copy_file(test::TestDataPath(std::string("srcgen/include/") + header), include / header);
    }
    std::string def = "LIBRARY qx500sgl.dll\nEXPORTS\n";
    for (const char* function : kStubFunctions) def += std::string("  ") + function + "\n";
    Write(C("stub/qx500sgl.def"), def);
    Write(C("stub/stub.c"), kStubSource);
    fs::create_directories(C("SDK/SDK/VC/lib"));
  }

  // The import library of the stub in the SDK's library folder (the short form Windows
  // SDKs ship, made from the .def), and for x86_64 the DLL itself beside it.
  void MakeStubLibrary(const std::string& arch) {
    const std::string machine = arch == "i686" ? "i386 -k" : "i386:x86-64";
    const Result lib = Sh("llvm-dlltool -m " + machine + " -d stub/qx500sgl.def -l " +
                              Quoted(C("SDK/SDK/VC/lib/qx500sgl.lib").string()),
                          C(""));
    ASSERT_EQ(lib.status, 0) << lib.out;
    if (arch == "x86_64") {
      const Result dll =
          Sh("x86_64-w64-mingw32-gcc -shared -I SDK/SDK/VC/INC -o SDK/SDK/VC/lib/qx500sgl.dll "
             "stub/stub.c stub/qx500sgl.def",
             C(""));
      ASSERT_EQ(dll.status, 0) << dll.out;
    }
  }

  // The project as a new installation makes it with every template on: both project
  // kinds and the CMake one, main.c in C:\SDK\Users\Demo\src, the CMake files in the
  // project root.
  void GenerateProject() {
    test::MemoryRegistry registry;
    registry.Set(kSdkRegistryKey, "Product", "Qx510");
    registry.Set(std::string(kSdkRegistryKey) + "\\Qx510", "Path", "C:\\SDK");
    ASSERT_TRUE(ReadSdkEnvironment(settings, registry));
    fs::create_directories(C("SDK/Users"));
    HostFileSystem files{DriveMap(prefix)};
    RandomUuidSource uuids;
    const Services services{registry, files, uuids};
    test::ScriptedPrompt prompt;
    GenerationInputs in;
    in.outputDirText = settings.outputDir;
    in.projectNameText = "Demo";
    in.workingOptions = settings.options;
    in.projectCmake = true;
    ASSERT_TRUE(RunGeneration(settings, in, services, prompt).completed);
    root = C("SDK/Users/Demo");
  }

  // Configures and builds the project for `arch` in build-<arch>.
  Result Build(const std::string& arch) {
    const std::string env = "WINEPREFIX=" + Quoted(prefix.string()) + " ";
    Result r = Sh(env + "cmake -S . -B build-" + arch + " -G Ninja -DMINGW_ARCH=" + arch, root);
    if (r.status != 0) return r;
    return Sh(env + "cmake --build build-" + arch, root);
  }

  test::TestPrefix scratch;  // only its folder: the prefix is the copy inside it
  fs::path prefix;
  fs::path root;
  ProjectSettings settings;
};

TEST_F(CMakeToolsTest, BuildsForI686AgainstTheImportLibrary) {
  MakeStubLibrary("i686");
  const Result build = Build("i686");
  ASSERT_EQ(build.status, 0) << build.out;
  // The include folder was found in another case, and nothing was left out.
  EXPECT_THAT(build.out, Not(HasSubstr("Warning")));
  const Result dump = Sh("i686-w64-mingw32-objdump -p build-i686/Demo.exe", root);
  ASSERT_EQ(dump.status, 0) << dump.out;
  EXPECT_THAT(dump.out, HasSubstr("file format pei-i386"));
  EXPECT_THAT(dump.out, HasSubstr("DLL Name: qx500sgl.dll"));
  for (const char* called : {"StartIP", "InitIP", "SetConfigDisp", "SetDispPalette", "AllocImg",
                             "ActiveVideoPort", "SelectCamera", "SetVideoFrame", "StopIP"}) {
    // The undecorated names, as the import library names them.
    EXPECT_THAT(dump.out, ContainsRegex(std::string("[0-9]+ +") + called + "\n")) << called;
  }
}

TEST_F(CMakeToolsTest, BuildsAndRunsForX8664UnderWine) {
  MakeStubLibrary("x86_64");
  const Result build = Build("x86_64");
  ASSERT_EQ(build.status, 0) << build.out;
  // The DLL lies only in the SDK's library folder: Wine finds it through WINEPATH.
  ASSERT_FALSE(fs::exists(root / "build-x86_64/qx500sgl.dll"));
  const Result run = Sh("./build-x86_64/wine-run ./build-x86_64/Demo.exe", root);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(WithoutCr(run.out), kWorkedExampleCalls);
  // The run target starts it the same way.
  const Result target = Sh("cmake --build build-x86_64 --target run", root);
  EXPECT_EQ(target.status, 0) << target.out;
  EXPECT_THAT(WithoutCr(target.out), HasSubstr(kWorkedExampleCalls));
}

TEST_F(CMakeToolsTest, ClangdReadsMainSourceThroughTheWrittenDatabase) {
  const Result check = Sh("clangd --check=src/main.c", root);
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_THAT(check.out, HasSubstr("Loaded compilation database from " +
                                   (root / "compile_commands.json").string()));
  EXPECT_THAT(check.out, HasSubstr("-I" + C("SDK/SDK/VC/INC").string()));
  EXPECT_THAT(check.out, HasSubstr("All checks completed, 0 errors"));
}

// The rules by which CMakeLists.txt finds a Windows path in the prefix are the program's
// own: for every path of the table, CMake's wine_host_path gives what DriveMap gives.
TEST(CMakeHostPathTest, CMakeFindsEveryPathWhereTheProgramFindsIt) {
  ASSERT_EQ(test::RunShell("command -v cmake >/dev/null").status, 0) << "cmake is not installed";
  test::TestPrefix prefix;
  const fs::path c = prefix.DriveC();
  for (const char* folder : {"SDK/SDK/VC/Inc", "Ｆｕｌｌ/MiXed", "AB", "ab", "Σ", "other"}) {
    fs::create_directories(c / folder);
  }
  fs::create_directory_symlink("../missing", prefix.Root() / "dosdevices/d:");
  fs::create_directory_symlink((c / "other").string(), prefix.Root() / "dosdevices/e:");

  const std::vector<std::string> paths = {
      R"(C:\sdk\sdk\vc\inc)",
      R"(c:/SDK/./x/../SDK/vc)",
      R"(C:\ｆｕｌｌ\mixed\gone\deeper)",
      R"(C:\Ab)",
      R"(C:\σ)",
      R"(C:\..\..\sdk)",
      R"(C:\)",
      R"(\usr\BIN)",
      R"(Z:\USR\Share\..\bin)",
      R"(D:\x)",
      R"(E:\y\z)",
      R"(Q:\x)",
      R"(\\server\share\x)",
      R"(sdk\VC\inc)",
      R"(..\SDK\sdk)",
  };
  ProjectSettings s;
  for (const std::string& path : paths) s.vcInclude += path + ";";
  TextOutput out("  ");
  for (const cmakelists::Element element :
       {cmakelists::WinePrefix, cmakelists::CaseFolding, cmakelists::HostPaths}) {
    element(out, s);
  }
  std::string script = out.Text();
  for (const std::string& path : paths) {
    script += "wine_host_path(host " + cmake::Bracket(path) + ")\nmessage(\"host|${host}\")\n";
  }
  Write(prefix.Root() / "resolve.cmake", script);

  // Relative paths are taken from the working directory here, where CMake's script mode
  // has its source folder and DriveMap its working directory.
  const fs::path cwd = c / "SDK";
  const Result r = Sh("WINEPREFIX=" + Quoted(prefix.Root().string()) + " cmake -P " +
                          Quoted((prefix.Root() / "resolve.cmake").string()),
                      cwd);
  ASSERT_EQ(r.status, 0) << r.out;
  std::vector<std::string> found;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("host|", 0) == 0) found.push_back(line.substr(5));
  }
  ASSERT_EQ(found.size(), paths.size()) << r.out;

  const fs::path saved = fs::current_path();
  fs::current_path(cwd);
  const DriveMap drives(prefix.Root());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const auto expected = drives.ToHost(paths[i]);
    EXPECT_EQ(found[i], expected ? expected->string() : "") << paths[i];
  }
  fs::current_path(saved);
}

}  // namespace
}  // namespace tessel
