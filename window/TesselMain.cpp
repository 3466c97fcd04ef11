#include "window/TesselMain.h"

#include <QApplication>
#include <QCommandLineParser>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "dialogs/ControlKinds.h"
#include "dialogs/DialogUnits.h"
#include "dialogs/QtDialogHost.h"
#include "dialogs/Resources.h"
#include "platform/Codepage.h"
#include "platform/HostFileSystem.h"
#include "platform/LocaleText.h"
#include "platform/TemporaryFiles.h"
#include "platform/Uuid.h"
#include "platform/WinPath.h"
#include "platform/WineRegistry.h"
#include "res/ProgramResources.h"
#include "res/ResourceIds.h"
#include "window/Application.h"
#include "window/Language.h"

namespace tessel {

namespace {

constexpr const char* kWindowHelp =
    "使い方: tessel2 [オプション]...\n"
    "Wine プレフィックスに登録されたボード SDK 用のプロジェクト（Visual Studio 2005、\n"
    "HEW 9.0、main.c）を作成するウィンドウを開きます。\n"
    "\n"
    "オプション:\n"
    "  -h, --help     このヘルプを表示して終了する\n"
    "  -V, --version  バージョンを表示して終了する\n"
    "  --user-settings  設定ファイル Tessel2.ini を作業ディレクトリではなく\n"
    "                 $XDG_CONFIG_HOME/tessel2（~/.config/tessel2）に置く\n"
    "                 （デスクトップのメニューから起動したとき）\n"
    "Qt の標準オプション（-platform、-style など）も使えます。\n"
    "\n"
    "環境変数:\n"
    "  WINEPREFIX  SDK が登録された Wine プレフィックス（未設定なら ~/.wine）\n"
    "\n"
    "終了ステータス:\n"
    "  0  ウィンドウを閉じました\n"
    "  2  コマンドラインが正しくありません\n"
    "\n"
    "ウィンドウなしで使うには tessel2-cli を参照して下さい（tessel2-cli --help）。\n";

// The standard options that Qt takes out of the command line itself, by the names the
// Qt documentation gives them; they are accepted here so that they reach Qt.
constexpr const char* kQtValueOptions[] = {"platform",
                                           "platformpluginpath",
                                           "platformtheme",
                                           "plugin",
                                           "qwindowgeometry",
                                           "qwindowicon",
                                           "qwindowtitle",
                                           "qmljsdebugger",
                                           "session",
                                           "display",
                                           "geometry",
                                           "style",
                                           "stylesheet",
                                           "name",
                                           "title",
                                           "visual",
                                           "ncols",
                                           "cmap",
                                           "im",
                                           "fontengine",
                                           "dialogs"};
constexpr const char* kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

std::string UsageError(const std::string& why) {
  return "tessel2: " + why + "\n詳しくは 'tessel2 --help' を実行して下さい。\n";
}

void Print(std::FILE* stream, const std::string& utf8) {
  const std::string text = LocaleCharset::Current().FromUtf8(utf8);
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

}  // namespace

WindowCommandLine ParseWindowCommandLine(const std::vector<std::string>& arguments) {
  QCommandLineParser parser;
  // Qt's own options are single-dash words (-platform); -h and -V are words of one letter.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{"h", "help"});
  const QCommandLineOption version(QStringList{"V", "version"});
  const QCommandLineOption userSettings(QStringLiteral("user-settings"));
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(userSettings);
  for (const char* name : kQtValueOptions) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : kQtFlagOptions) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  QStringList list;
  for (const std::string& a : arguments) list << QString::fromStdString(a);

  using Action = WindowCommandLine::Action;
  if (!parser.parse(list)) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
      const std::string name = unknown.front().toStdString();
      const std::string dashes = list.contains(QString::fromStdString("--" + name)) ? "--" : "-";
      return {Action::UsageError, UsageError("オプション '" + dashes + name + "' はありません！")};
    }
    // A Qt option without its value: Qt's own words say which.
    return {Action::UsageError,
            UsageError("オプションの値がありません！（" + parser.errorText().toStdString() + "）")};
  }
  if (parser.isSet(help)) return {Action::Help, kWindowHelp};
  if (parser.isSet(version)) {
    return {Action::Version, std::string("tessel2 (Tessel2) ") + TESSEL_VERSION + "\n"};
  }
  if (!parser.positionalArguments().isEmpty()) {
    return {Action::UsageError,
            UsageError("余分な引数 '" + parser.positionalArguments().front().toStdString() +
                       "' があります！")};
  }
  WindowCommandLine run;
  run.userSettings = parser.isSet(userSettings);
  return run;
}

std::filesystem::path UserSettingsDirectory() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::filesystem::path(config) / "tessel2";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : "") / ".config" / "tessel2";
}

int RunTesselWindow(int argc, char** argv, const std::function<void(QApplication&)>& beforeStart) {
  // Past a file size limit (ulimit -f) a write must fail like any other, so that the file
  // being replaced stays and the temporary one is removed; the signal would end the
  // program half-way instead.
  std::signal(SIGXFSZ, SIG_IGN);
  InstallTemporaryFileCleanup();

  // The command line first: --help must not need a display.
  UseEnvironmentLocale();
  const LocaleCharset charset = LocaleCharset::Current();
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) {
    arguments.push_back(charset.ToUtf8(argv[i]).value_or(ToValidUtf8(argv[i])));
  }
  const WindowCommandLine commandLine = ParseWindowCommandLine(arguments);
  switch (commandLine.action) {
    case WindowCommandLine::Action::Help:
    case WindowCommandLine::Action::Version:
      Print(stdout, commandLine.text);
      return 0;
    case WindowCommandLine::Action::UsageError:
      Print(stderr, commandLine.text);
      return 2;
    case WindowCommandLine::Action::Run:
      break;
  }

  PrepareJapaneseMessages();
  QApplication application(argc, argv);
  // Qt has set the whole locale from the environment; system reasons stay UTF-8.
  KeepSystemMessagesInUtf8();
  InstallJapaneseTranslations(application);
  dialogs::InstallResources(res::ProgramResources());
  const std::string title = dialogs::LoadStringResource(res::kAppTitle);
  QApplication::setApplicationName(dialogs::ToQString(title));
  QApplication::setApplicationVersion(QStringLiteral(TESSEL_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("tessel2"));
  QApplication::setWindowIcon(dialogs::LoadIconResource(res::kProgramIcon));
  // One font for every window: the edits' context menus and Qt's standard dialogs too.
  QApplication::setFont(dialogs::ProgramFont());
  if (beforeStart) beforeStart(application);

  const std::filesystem::path prefix = DefaultWinePrefix();
  // Read anew whenever system.reg changes, so that a HEW installed while the window is
  // open reaches the next workspace file.
  const WineRegistryFile registry(prefix / "system.reg");
  HostFileSystem files{DriveMap(prefix)};
  if (commandLine.userSettings) {
    // Made when missing, for the user alone; a folder that cannot be made shows when the
    // settings are saved, with the system's reason.
    const std::filesystem::path folder = UserSettingsDirectory();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    files.SetSettingsDirectory(folder.string());
  }
  RandomUuidSource uuids;
  const Services services{registry, files, uuids};
  dialogs::QtDialogHost host(files.Drives(), title);

  Application app(services, host);
  app.Run();
  return 0;
}

}  // namespace tessel
