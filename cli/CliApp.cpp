#include "cli/CliApp.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <thread>
#include <utility>

#include "cli/CliArguments.h"
#include "cli/CliHelp.h"
#include "cli/PathArgument.h"
#include "generation/GenerationRun.h"
#include "generation/ProjectRecord.h"
#include "model/LibraryLists.h"
#include "model/SdkEnvironment.h"
#include "model/SettingsFile.h"
#include "platform/Codepage.h"
#include "platform/HostFileSystem.h"
#include "platform/LocaleText.h"
#include "platform/PlanningFileSystem.h"
#include "platform/WinPath.h"
#include "platform/WinePrefixSetup.h"
#include "platform/WineRegistry.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "tessel2-cli: ";
constexpr const char* kHewRegistryKey = "Software\\Renesas\\AutoUpdate\\HEW";
// The registry key of the SDK as Wine spells the standard "Software" key in its files.
constexpr const char* kSdkRegistryFileKey = "Software\\SOLKARN\\TQ510SYS\\SDK";

// The CLI's own messages (the run's come from the core). Listed in docs/messages.md.
constexpr const char* kNoTerminalMessage =
    "質問に答える端末がありません。続けるには --yes を付けて下さい！";
constexpr const char* kAnswerPrompt = " [y/N] ";

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Whether an answer typed at a question means yes: "y" or "yes" in any case, blanks
// around it ignored. Everything else, an empty line and the end of input included, is no:
// both questions guard against writing where the user did not mean to.
bool IsYes(std::string answer) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!answer.empty() && blank(answer.back())) answer.pop_back();
  std::size_t start = 0;
  while (start < answer.size() && blank(answer[start])) ++start;
  answer.erase(0, start);
  for (char& c : answer) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return answer == "y" || answer == "yes";
}

// The message boxes of a run, on the console. A question is answered yes by --yes; asked
// on the terminal when there is one; listed as an "ask" line of the plan by --dry-run,
// which then plans on as if it was answered yes; otherwise it ends the run, saying how to
// answer it.
class CliPrompt final : public UserPrompt {
 public:
  CliPrompt(CliConsole& console, const CliCommand& command, int waitSeconds = 0)
      : console_(console), command_(command), waitSeconds_(waitSeconds) {}

  // Says that it waits, then tries again every tenth of a second for --wait seconds.
  // With --wait 0 it gives up at once and says nothing: the caller says what was busy.
  bool Wait(std::string_view text, const std::function<bool()>& attempt) override {
    if (waitSeconds_ <= 0) return false;
    console_.out.flush();
    console_.err << text << std::endl;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(waitSeconds_);
    for (Clock::time_point now = Clock::now(); now < deadline; now = Clock::now()) {
      std::this_thread::sleep_for(std::min<Clock::duration>(kWaitInterval, deadline - now));
      if (attempt()) return true;
    }
    console_.err << kProgram << waitSeconds_
                 << " 秒待っても終わりませんでした（--wait SECONDS で待つ秒数を変えられます）！"
                 << std::endl;
    return false;
  }

  MessageAnswer Show(std::string_view text, MessageKind kind,
                     std::string_view details = {}) override {
    const bool question =
        kind == MessageKind::QuestionOkCancel || kind == MessageKind::QuestionYesNo;
    if (!question) {
      console_.out.flush();  // plan lines first, so that a terminal shows both in run order
      (kind == MessageKind::Information ? console_.out : console_.err) << text << std::endl;
      return MessageAnswer::Ok;
    }
    return Answer(Ask(text, details), kind);
  }

 private:
  // The details of a question (what the run will do with each file) come before it; the
  // dry run lists the same plan in its own words, so its "ask" line has the text alone.
  bool Ask(std::string_view text, std::string_view details) {
    if (command_.dryRun) {
      console_.out << "ask " << Quote(text) << '\n';
      return true;
    }
    console_.out.flush();
    if (!details.empty()) {
      console_.err << details;
      if (!details.ends_with('\n')) console_.err << '\n';
    }
    if (command_.yes) {
      console_.err << text << std::endl;
      return true;
    }
    if (console_.terminal) {
      console_.err << text << kAnswerPrompt << std::flush;
      const std::optional<std::string> answer = console_.terminal->ReadLine();
      if (!answer) console_.err << std::endl;  // the end of input left the line open
      return answer && IsYes(*answer);
    }
    console_.err << text << '\n' << kProgram << kNoTerminalMessage << std::endl;
    return false;
  }

  static MessageAnswer Answer(bool yes, MessageKind kind) {
    if (kind == MessageKind::QuestionYesNo) return yes ? MessageAnswer::Yes : MessageAnswer::No;
    return yes ? MessageAnswer::Ok : MessageAnswer::Cancel;
  }

  static constexpr std::chrono::milliseconds kWaitInterval{100};

  CliConsole& console_;
  const CliCommand& command_;
  int waitSeconds_;
};

// --wait when not given: a minute.
constexpr int kDefaultWaitSeconds = 60;

// The seconds of --wait (kDefaultWaitSeconds without it); nullopt when it is no count of
// seconds.
std::optional<int> WaitSeconds(const CliCommand& c) {
  if (!c.wait) return kDefaultWaitSeconds;
  const std::string& text = *c.wait;
  if (text.empty() || text.size() > 6 ||
      !std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
    return std::nullopt;
  }
  return std::stoi(text);
}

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
  if (LooksLikeWindowsPath(name)) return files.ReadSmallFile(name, kSettingsFileSizeLimit);
  return ReadRegularHostFile(name, kSettingsFileSizeLimit);
}

// What the main dialog's opening does before the window shows: the start values of the
// check-box fields, the SDK environment with the product's defaults, then the settings
// file (the working directory's, or `settingsFile` read by the same rules).
int StartUp(ProjectSettings& s, const Prefix& prefix, const CliCommand& command,
            std::ostream& err) {
  SetStartValues(s);
  if (!ReadSdkEnvironment(s, prefix.registry)) {
    err << kSdkReadFailedMessage << std::endl;
    return kCliNoSdk;
  }
  if (!command.settingsFile) {
    const SettingsLoad load = LoadSettings(s, prefix.files);
    if (const std::string note = SettingsIgnoredNote(s, load); !note.empty()) {
      err << note << std::endl;
    }
    return kCliCompleted;
  }
  s.appDir = prefix.files.HostWorkingDirectory();
  const std::string& name = *command.settingsFile;
  const auto bytes = ReadArgumentFile(name, prefix.files);
  FileStatus applied = FileStatus::Content({});
  if (bytes) applied = ApplySettingsFile(s, *bytes);
  if (!applied) {
    err << kProgram << "設定ファイル " << name << " を読み込めません！";
    if (!applied.detail.empty()) err << '\n' << applied.detail;
    err << std::endl;
    return kCliStopped;
  }
  // A save replaces the working directory's Tessel2.ini only when this start read it:
  // when FILE is that very file.
  const std::optional<fs::path> host =
      LooksLikeWindowsPath(name) ? prefix.drives.ToHost(name) : std::optional<fs::path>(name);
  std::error_code error;
  s.settingsFileRead =
      host && !s.appDir.empty() && fs::equivalent(*host, SettingsFilePath(s.appDir), error);
  return kCliCompleted;
}

std::string NoDriveMessage(std::string_view path, const fs::path& prefix) {
  return std::string(kProgram) + std::string(path) + " は Wine プレフィックス " + prefix.string() +
         " のどのドライブにもありません！";
}

std::string NotCp932Message(std::string_view what, std::string_view value) {
  return std::string(kProgram) + std::string(what) + " " + Quote(value) +
         " にはコードページ 932 で表せない文字があります！";
}

int Generate(const CliCommand& c, CliConsole& console) {
  std::ostream& err = console.err;
  Prefix prefix;
  ProjectSettings s;
  if (const int status = StartUp(s, prefix, c, err); status != kCliCompleted) return status;

  if (c.usbLib == true && !IsQx530Product(s.productName)) {
    err << CliUsageErrorText("製品 " + s.productName +
                                 " にはオンボードの USB ライブラリがありません（--usb-lib on）！",
                             CliCommandKind::Generate)
        << std::flush;
    return kCliUsageError;
  }
  GenerationInputs in;
  in.outputDirText = s.outputDir;
  if (c.outputDir) {
    const auto dir = WindowsPathArgument(*c.outputDir, prefix.drives);
    if (!dir) {
      err << NoDriveMessage(*c.outputDir, prefix.root) << std::endl;
      return kCliStopped;
    }
    in.outputDirText = *dir;
  }
  in.projectNameText = c.projectName.value_or(s.projectName);
  // The window's edit controls only ever give text that code page 932 can hold. A name
  // beyond it would make a host folder that the CP932 files then name with '?' instead.
  for (const auto& [what, text] : {std::pair{"出力ディレクトリ", &in.outputDirText},
                                   std::pair{"プロジェクト名", &in.projectNameText}}) {
    if (ToCp932Repertoire(*text) != *text) {
      err << NotCp932Message(what, *text) << std::endl;
      return kCliStopped;
    }
  }

  // The library page's choices rewrite the lists at once, as its clicks do.
  if (c.deviceId) SetBoardSystem(s, *c.deviceId ? 1 : 0);
  if (c.netLib || c.usbLib) {
    SetOnboardLibraries(s, c.netLib ? int{*c.netLib} : s.useNetLib,
                        c.usbLib ? int{*c.usbLib} : s.useUsbLib);
  }
  in.projectVc = c.projectVc.value_or(s.projectVc == 1);
  in.projectHew = c.projectHew.value_or(s.projectHew == 1);
  in.createSln = c.createSln.value_or(s.createSln == 1);
  in.projectCmake = c.projectCmake.value_or(s.projectCmake == 1);
  in.saveOnExit = s.saveOnExit == 1;
  in.workingOptions = s.options;
  if (c.writeMain) in.workingOptions.srcEnable = *c.writeMain ? 1 : 0;

  // The dry run prints the folders it would make and, per project file, what it would do
  // with it ("write", "unchanged", "overwrite", "merge", "conflict", "backup"); the
  // record and the .new and .orig files those words imply are not listed apart.
  PlanningFileSystem plan(prefix.files);
  bool inRun = true;
  plan.OnStep([&console, &inRun](const std::string& step) {
    if (!inRun ||
        (step.starts_with("mkdir ") && !step.ends_with(std::string("\\") + kRecordFolderName))) {
      console.out << step << '\n';
    }
  });
  if (c.dryRun) {
    in.onFilePlanned = [&console](std::string_view word, const std::string& path) {
      console.out << word << ' ' << path << '\n';
    };
  }
  FileSystem& files = c.dryRun ? static_cast<FileSystem&>(plan) : prefix.files;
  RandomUuidSource uuids;
  const Services services{prefix.registry, files, uuids};
  CliPrompt prompt(console, c, *WaitSeconds(c));
  const GenerationResult result = RunGeneration(s, in, services, prompt);
  inRun = false;

  int status = !result.completed                        ? kCliStopped
               : !result.conflicts.empty() && !c.dryRun ? kCliConflicts
                                                        : kCliCompleted;
  if (c.save) {
    // As closing the window with "save on exit" on: the record as it now stands.
    if (const FileStatus saved = SaveSettings(s, files); !saved) {
      err << kSettingsSaveFailedMessage << '\n' << FailureReason(saved) << std::endl;
      status = kCliStopped;
    }
  }
  console.out.flush();
  return status;
}

int Show(const CliCommand& c, CliConsole& console) {
  Prefix prefix;
  ProjectSettings s;
  if (const int status = StartUp(s, prefix, c, console.err); status != kCliCompleted) {
    return status;
  }
  // Settings are data, not messages: UTF-8 whatever the locale, so that what is printed
  // reads back the same through --settings or as Tessel2.ini.
  console.data << SettingsText(s);
  console.data.flush();
  return kCliCompleted;
}

// Why `value` cannot be a registry value that the program reads into a buffer of
// `capacity` bytes; empty when it can.
std::string Unfit(std::string_view what, std::string_view value, std::size_t capacity) {
  // The program would refuse such a value at its next start (it would break the quoted
  // fields and lines of the project files), so it is never written.
  if (NoWindowsPathHolds(value)) {
    return std::string(kProgram) + std::string(what) + " " + Quote(value) +
           " には Windows のパスに使えない文字（制御文字、改行、< > \" | ? *）が含まれています！";
  }
  if (ToCp932Repertoire(value) != value) return NotCp932Message(what, value);
  if (const std::size_t bytes = Cp932Length(value); bytes >= capacity) {
    return std::string(kProgram) + std::string(what) + " " + Quote(value) +
           " はコードページ 932 で " + std::to_string(bytes) + " バイトあります。読み込めるのは " +
           std::to_string(capacity - 1) + " バイトまでです！";
  }
  return {};
}

// Sets registry values in the prefix of the environment, making the prefix first when
// it is missing. The last of `values` gets `pathValue`, which may be a host path.
int Register(const CliCommand& c, const std::string& pathOption, const std::string& pathValue,
             std::vector<RegistryStringValue> values, CliConsole& console) {
  std::ostream& err = console.err;
  const fs::path root = DefaultWinePrefix();
  if (WineServerRunning(root)) {
    err << kProgram << "Wine が " << root.string()
        << " で動いています。Wine はレジストリをメモリに持っていて、終わるときにこの変更の上に"
           "書き戻します！\n先に Wine のプログラムを終了して下さい: WINEPREFIX="
        << root.string() << " wineserver -k" << std::endl;
    return kCliStopped;
  }
  if (const FileStatus prepared = PrepareWinePrefix(root); !prepared) {
    err << kProgram << FailureReason(prepared) << std::endl;
    return kCliStopped;
  }
  const auto windowsPath = WindowsPathArgument(pathValue, DriveMap(root));
  if (!windowsPath) {
    err << NoDriveMessage(pathValue, root) << std::endl;
    return kCliStopped;
  }
  if (windowsPath->empty()) {
    err << kProgram << pathOption << " が空です！" << std::endl;
    return kCliStopped;
  }
  if (const std::string why = Unfit(pathOption, *windowsPath, kSdkPathCapacity); !why.empty()) {
    err << why << std::endl;
    return kCliStopped;
  }
  values.back().value = *windowsPath;
  std::vector<std::string> keys;  // as the file names them: the 32-bit view on win64
  CliPrompt waiting(console, c, *WaitSeconds(c));
  const auto status =
      WriteRegistryValues(root, values, std::chrono::system_clock::now(), &keys, &waiting);
  if (!status) {
    err << kProgram << FailureReason(status) << std::endl;
    return kCliStopped;
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    console.out << "HKEY_LOCAL_MACHINE\\" << keys[i] << " \"" << values[i].name
                << "\" = " << values[i].value << '\n';
  }
  console.out << (root / "system.reg").string() << " に書き込みました。" << std::endl;
  return kCliCompleted;
}

int RegisterSdk(const CliCommand& c, CliConsole& console) {
  const std::string& product = c.product.value_or("");
  // The product names a registry key below the SDK's key (and folders of the board's
  // libraries): a separator in it would name another key.
  if (product.empty() || product.find_first_of("\\/") != std::string::npos) {
    console.err << kProgram << "--product には \\ と / を含まない空でない名前を指定して下さい！"
                << std::endl;
    return kCliStopped;
  }
  if (const std::string why = Unfit("--product", product, kProductNameCapacity); !why.empty()) {
    console.err << why << std::endl;
    return kCliStopped;
  }
  const std::string key = kSdkRegistryFileKey;
  return Register(c, "--path", c.path.value_or(""),
                  {{key, "Product", product}, {key + "\\" + product, "Path", ""}}, console);
}

int RegisterHew(const CliCommand& c, CliConsole& console) {
  // HEW's workspace writer reads "Location" into a buffer of the SDK path's size.
  return Register(c, "--location", c.path.value_or(""), {{kHewRegistryKey, "Location", ""}},
                  console);
}

}  // namespace

int RunCli(const std::vector<std::string>& rawArgs, CliConsole& console) {
  // Arguments arrive in the locale's character set; inside they are UTF-8 like every text.
  std::vector<std::string> args;
  for (std::size_t i = 0; i < rawArgs.size(); ++i) {
    std::optional<std::string> arg = console.charset.ToUtf8(rawArgs[i]);
    if (!arg) {
      console.err << CliUsageErrorText(std::to_string(i + 1) +
                                           " 番目の引数はロケールの文字コード（" +
                                           console.charset.Name() + "）で読めません！",
                                       std::nullopt)
                  << std::flush;
      return kCliUsageError;
    }
    args.push_back(std::move(*arg));
  }

  const CliParseResult parsed = ParseCliArguments(args);
  if (!parsed.command) {
    console.err << CliUsageErrorText(parsed.error, parsed.errorIn) << std::flush;
    return kCliUsageError;
  }
  const CliCommand& c = *parsed.command;
  if (!WaitSeconds(c)) {
    console.err << CliUsageErrorText(
                       "--wait には待つ秒数（0 から 999999 の整数）を指定して下さい（'" + *c.wait +
                           "' は使えません）！",
                       c.kind)
                << std::flush;
    return kCliUsageError;
  }
  switch (c.kind) {
    case CliCommandKind::Help:
      console.out << CliHelpText(c.helpFor) << std::flush;
      return kCliCompleted;
    case CliCommandKind::Version:
      console.out << CliVersionText() << std::flush;
      return kCliCompleted;
    case CliCommandKind::Generate:
      return Generate(c, console);
    case CliCommandKind::Show:
      return Show(c, console);
    case CliCommandKind::RegisterSdk:
      return RegisterSdk(c, console);
    case CliCommandKind::RegisterHew:
      return RegisterHew(c, console);
  }
  return kCliUsageError;
}

std::string StandardOutputFailedMessage(int error) {
  return std::string(kProgram) + "標準出力への書き込みに失敗しました！\n" + SystemErrorText(error);
}

}  // namespace tessel
