#include "cli/CliApp.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <ostream>
#include <utility>

#include "cli/CliArguments.h"
#include "cli/PathArgument.h"
#include "generation/GenerationRun.h"
#include "generation/ProjectRecord.h"
#include "model/LibraryLists.h"
#include "model/SdkEnvironment.h"
#include "model/SettingsFile.h"
#include "platform/Codepage.h"
#include "platform/HostFileSystem.h"
#include "platform/PlanningFileSystem.h"
#include "platform/WinePrefixSetup.h"
#include "platform/WineRegistry.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "tessel2-cli: ";
constexpr const char* kHewRegistryKey = "Software\\Renesas\\AutoUpdate\\HEW";
// The registry key of the SDK as Wine spells the standard "Software" key in its files.
constexpr const char* kSdkRegistryFileKey = "Software\\SOLKARN\\TQ510SYS\\SDK";

// The message boxes of a run, on the terminal: questions are answered by --yes, or end
// the run when it is not given.
class CliPrompt final : public UserPrompt {
 public:
  CliPrompt(std::ostream& out, std::ostream& err, bool yes) : out_(out), err_(err), yes_(yes) {}

  MessageAnswer Show(std::string_view text, MessageKind kind) override {
    out_.flush();  // plan lines first, so that a terminal shows both in run order
    (kind == MessageKind::Information ? out_ : err_) << text << std::endl;
    switch (kind) {
      case MessageKind::QuestionOkCancel:
        return yes_ ? MessageAnswer::Ok : MessageAnswer::Cancel;
      case MessageKind::QuestionYesNo:
        return yes_ ? MessageAnswer::Yes : MessageAnswer::No;
      default:
        return MessageAnswer::Ok;
    }
  }

 private:
  std::ostream& out_;
  std::ostream& err_;
  bool yes_;
};

// The services of the prefix in the environment.
struct Prefix {
  fs::path root = DefaultWinePrefix();
  DriveMap drives{root};
  WineRegistry registry = WineRegistry::FromFile(root / "system.reg");
  HostFileSystem files{drives};
};

// The bytes of a file named on the command line: a Windows path through the prefix's
// drives, a host path as it is (it need not lie on a drive of the prefix).
std::optional<std::string> ReadArgumentFile(const std::string& name, const FileSystem& files) {
  if (LooksLikeWindowsPath(name)) return files.ReadFile(name);
  std::error_code ec;
  std::ifstream in(name, std::ios::binary);
  if (!fs::is_regular_file(name, ec) || !in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

// What the main dialog's opening does before the window shows: the start values of the
// check-box fields, the SDK environment with the product's defaults, then the settings
// file (the working directory's, or `settingsFile` read by the same rules).
int StartUp(ProjectSettings& s, const Prefix& prefix, const CliCommand& command,
            std::ostream& err) {
  SetStartValues(s);
  if (ReadSdkEnvironment(s, prefix.registry) != 0) {
    err << kSdkReadFailedMessage << std::endl;
    return kCliNoSdk;
  }
  if (!command.settingsFile) {
    LoadSettings(s, prefix.files);
    return kCliCompleted;
  }
  s.appDir = prefix.files.CurrentDirectory();
  const auto bytes = ReadArgumentFile(*command.settingsFile, prefix.files);
  if (!bytes) {
    err << kProgram << "cannot read the settings file " << *command.settingsFile << std::endl;
    return kCliStopped;
  }
  ApplySettingsFile(s, *bytes);
  return kCliCompleted;
}

int Generate(const CliCommand& c, std::ostream& out, std::ostream& err) {
  Prefix prefix;
  ProjectSettings s;
  if (const int status = StartUp(s, prefix, c, err); status != kCliCompleted) return status;

  if (c.usbLib == true && !IsQx530Product(s.productName)) {
    err << kProgram << "--usb-lib on: the product " << s.productName
        << " has no on-board USB library\n"
        << kCliUsage;
    return kCliUsageError;
  }
  GenerationInputs in;
  in.outputDirText = s.outputDir;
  if (c.outputDir) {
    const auto dir = WindowsPathArgument(*c.outputDir, prefix.drives);
    if (!dir) {
      err << kProgram << *c.outputDir << " lies on no drive of the Wine prefix "
          << prefix.root.string() << std::endl;
      return kCliStopped;
    }
    in.outputDirText = *dir;
  }
  in.projectNameText = c.projectName.value_or(s.projectName);
  // The window's edit controls only ever give text that code page 932 can hold. A name
  // beyond it would make a host folder that the CP932 files then name with '?' instead.
  for (const auto& [what, text] : {std::pair{"output directory", &in.outputDirText},
                                   std::pair{"project name", &in.projectNameText}}) {
    if (ToCp932Repertoire(*text) != *text) {
      err << kProgram << "the " << what << " \"" << *text
          << "\" holds characters that code page 932 cannot represent" << std::endl;
      return kCliStopped;
    }
  }

  // The library page's choices rewrite the lists at once, as its clicks do.
  if (c.deviceId) SetBoardSystem(s, *c.deviceId ? 1 : 0);
  if (c.netLib || c.usbLib) {
    SetOnboardLibraries(s, c.netLib ? int{*c.netLib} : s.useNetLib,
                        c.usbLib ? int{*c.usbLib} : s.useUsbLib);
  }
  in.projectVc = c.projectVc ? int{*c.projectVc} : s.projectVc;
  in.projectHew = c.projectHew ? int{*c.projectHew} : s.projectHew;
  in.createSln = c.createSln ? int{*c.createSln} : s.createSln;
  in.saveOnExit = s.saveOnExit;
  in.workingOptions = s.options;
  if (c.writeMain) in.workingOptions.srcEnable = *c.writeMain ? 1 : 0;

  // The dry run prints the folders it would make and, per project file, what it would do
  // with it ("write", "unchanged", "overwrite", "merge", "conflict", "backup"); the
  // record and the .new and .orig files those words imply are not listed apart.
  PlanningFileSystem plan(prefix.files);
  bool inRun = true;
  plan.OnStep([&out, &inRun](const std::string& step) {
    if (!inRun ||
        (step.starts_with("mkdir ") && !step.ends_with(std::string("\\") + kRecordFolderName))) {
      out << step << '\n';
    }
  });
  if (c.dryRun) {
    in.onFilePlanned = [&out](std::string_view word, const std::string& path) {
      out << word << ' ' << path << '\n';
    };
  }
  FileSystem& files = c.dryRun ? static_cast<FileSystem&>(plan) : prefix.files;
  RandomUuidSource uuids;
  const Services services{prefix.registry, files, uuids};
  CliPrompt prompt(out, err, c.yes);
  const GenerationResult result = RunGeneration(s, in, services, prompt);
  inRun = false;

  int status = !result.completed                        ? kCliStopped
               : !result.conflicts.empty() && !c.dryRun ? kCliConflicts
                                                        : kCliCompleted;
  if (c.save) {
    // As closing the window with "save on exit" on: the record as it now stands.
    if (const FileStatus saved = SaveSettings(s, files); !saved) {
      err << kSettingsSaveFailedMessage << '\n' << saved.error << std::endl;
      status = kCliStopped;
    }
  }
  out.flush();
  return status;
}

int Show(const CliCommand& c, std::ostream& out, std::ostream& err) {
  Prefix prefix;
  ProjectSettings s;
  if (const int status = StartUp(s, prefix, c, err); status != kCliCompleted) return status;
  out << SettingsText(s);
  out.flush();
  return kCliCompleted;
}

// Why `value` cannot be a registry value that the program reads into a buffer of
// `capacity` bytes; empty when it can.
std::string Unfit(std::string_view what, std::string_view value, std::size_t capacity) {
  if (ToCp932Repertoire(value) != value) {
    return std::string(what) + " \"" + std::string(value) +
           "\" holds characters that code page 932 cannot represent";
  }
  if (const std::size_t bytes = Cp932Length(value); bytes >= capacity) {
    return std::string(what) + " \"" + std::string(value) + "\" takes " + std::to_string(bytes) +
           " bytes in code page 932; the program reads at most " + std::to_string(capacity - 1);
  }
  return {};
}

// Sets registry values in the prefix of the environment, making the prefix first when
// it is missing. The last of `values` gets `pathValue`, which may be a host path.
int Register(const std::string& pathOption, const std::string& pathValue,
             std::vector<RegistryStringValue> values, std::ostream& out, std::ostream& err) {
  const fs::path root = DefaultWinePrefix();
  if (WineServerRunning(root)) {
    err << kProgram << "Wine is running in " << root.string()
        << "; it keeps the registry in memory and would write it back over this change.\n"
        << "Stop its programs first: WINEPREFIX=" << root.string() << " wineserver -k" << std::endl;
    return kCliStopped;
  }
  if (const FileStatus prepared = PrepareWinePrefix(root); !prepared) {
    err << kProgram << prepared.error << std::endl;
    return kCliStopped;
  }
  const auto windowsPath = WindowsPathArgument(pathValue, DriveMap(root));
  if (!windowsPath) {
    err << kProgram << pathOption << ' ' << pathValue << " lies on no drive of the Wine prefix "
        << root.string() << std::endl;
    return kCliStopped;
  }
  if (windowsPath->empty()) {
    err << kProgram << pathOption << " must not be empty" << std::endl;
    return kCliStopped;
  }
  if (const std::string why = Unfit(pathOption, *windowsPath, kSdkPathCapacity); !why.empty()) {
    err << kProgram << why << std::endl;
    return kCliStopped;
  }
  values.back().value = *windowsPath;
  const auto status = WriteRegistryValues(root, values, std::chrono::system_clock::now());
  if (!status) {
    err << kProgram << status.error << std::endl;
    return kCliStopped;
  }
  for (const RegistryStringValue& v : values) {
    out << "HKEY_LOCAL_MACHINE\\" << v.key << " \"" << v.name << "\" = " << v.value << '\n';
  }
  out << "written to " << (root / "system.reg").string() << std::endl;
  return kCliCompleted;
}

int RegisterSdk(const CliCommand& c, std::ostream& out, std::ostream& err) {
  if (c.product.empty() || c.product.find('\\') != std::string::npos) {
    err << kProgram << "--product must be a non-empty name without backslashes" << std::endl;
    return kCliStopped;
  }
  if (const std::string why = Unfit("--product", c.product, kProductNameCapacity); !why.empty()) {
    err << kProgram << why << std::endl;
    return kCliStopped;
  }
  const std::string key = kSdkRegistryFileKey;
  return Register("--path", c.path,
                  {{key, "Product", c.product}, {key + "\\" + c.product, "Path", ""}}, out, err);
}

int RegisterHew(const CliCommand& c, std::ostream& out, std::ostream& err) {
  // HEW's workspace writer reads "Location" into a buffer of the SDK path's size.
  return Register("--location", c.path, {{kHewRegistryKey, "Location", ""}}, out, err);
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const CliParseResult parsed = ParseCliArguments(args);
  if (!parsed.command) {
    err << kProgram << parsed.error << '\n' << kCliUsage << std::flush;
    return kCliUsageError;
  }
  const CliCommand& c = *parsed.command;
  switch (c.kind) {
    case CliCommandKind::Help:
      out << kCliUsage << std::flush;
      return kCliCompleted;
    case CliCommandKind::Version:
      out << "tessel2-cli " << TESSEL_VERSION << std::endl;
      return kCliCompleted;
    case CliCommandKind::Generate:
      return Generate(c, out, err);
    case CliCommandKind::Show:
      return Show(c, out, err);
    case CliCommandKind::RegisterSdk:
      return RegisterSdk(c, out, err);
    case CliCommandKind::RegisterHew:
      return RegisterHew(c, out, err);
  }
  return kCliUsageError;
}

}  // namespace tessel
