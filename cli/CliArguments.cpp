/*
 * Holds the fixed tables that describe tessel2-cli (commands, their options, required options,
 * exit statuses, examples and dry-run plan words) and turns an argument list into a CliCommand by
 * looking each argument up in those tables. ParseCliArguments builds a Parser, which reads at most
 * one program option before the command, then the command name, then that command's options, and
 * checks the required ones last. Options write their values into the CliCommand through the member
 * pointers of their CliOption. A failure carries a message, often ending with a suggestion from
 * SuggestionFor, and the command kind whose usage it concerns.
 */
#include "cli/CliArguments.h"

#include <algorithm>
#include <array>

namespace tessel {
namespace {

using C = CliCommand;
using K = OptionKind;

constexpr CliOption kHelpOption{"--help", 'h', K::Help, "", "このヘルプを表示して終了する"};
// A Text option: its value goes through the member pointer in the sixth slot (text); Pair options
// use the seventh (state) and Switch options the eighth (on), which is how Parse reaches each
// field.
constexpr CliOption kSettingsOption{
    "--settings",    0, K::Text, "FILE", "作業ディレクトリの Tessel2.ini の代わりに FILE を読む",
    &C::settingsFile};

// The parser keeps the value as text; it checks nothing about whether the text is a number.
constexpr CliOption kWaitOption{
    "--wait", 0, K::Text, "SECONDS", "別の実行を待つ最長の秒数（既定 60、0 は待たない）", &C::wait};

// The order here is the order in which FindOption searches and OptionNames offers names for hints;
// each Pair also answers to its "--no-" form.
constexpr std::array kGenerateOptions = {
    kSettingsOption,
    CliOption{"--output-dir", 0, K::Text, "DIR", "出力ディレクトリ（Windows のパスかホストのパス）",
              &C::outputDir},
    CliOption{"--project-name", 0, K::Text, "NAME", "プロジェクト名", &C::projectName},
    CliOption{"--vc", 0, K::Pair, "", "Visual Studio 2005 プロジェクトを作成する/しない", nullptr,
              &C::projectVc},
    CliOption{"--hew", 0, K::Pair, "", "HEW Ver9.0 プロジェクトを作成する/しない", nullptr,
              &C::projectHew},
    CliOption{"--cmake", 0, K::Pair, "", "CMake プロジェクト（MinGW-w64）を作成する/しない",
              nullptr, &C::projectCmake},
    CliOption{"--sln", 0, K::Pair, "", "ソリューション/ワークスペースの階層を作る/作らない",
              nullptr, &C::createSln},
    CliOption{"--main", 0, K::Pair, "", "ソースファイル（main.c）を作成する/しない", nullptr,
              &C::writeMain},
    CliOption{"--device-id", 0, K::OnOff, "", "リモートコマンドAPI のデバイスID あり/なし", nullptr,
              &C::deviceId},
    CliOption{"--net-lib", 0, K::OnOff, "", "オンボードの netstk.lib を使う/使わない", nullptr,
              &C::netLib},
    CliOption{"--usb-lib", 0, K::OnOff, "", "オンボードの busio.lib を使う/使わない（Qx530 のみ）",
              nullptr, &C::usbLib},
    CliOption{"--yes", 'y', K::Switch, "", "質問にすべて「はい」と答える", nullptr, nullptr,
              &C::yes},
    CliOption{"--dry-run", 0, K::Switch, "", "何も作らず、実行の計画を 1 行ずつ表示する", nullptr,
              nullptr, &C::dryRun},
    CliOption{"--save", 0, K::Switch, "", "実行後、設定を Tessel2.ini に保存する", nullptr, nullptr,
              &C::save},
    kWaitOption,
    kHelpOption,
};
constexpr std::array kShowOptions = {kSettingsOption, kHelpOption};
// --path and register-hew's --location both write C::path, so one field serves both commands.
constexpr std::array kRegisterSdkOptions = {
    CliOption{"--product", 0, K::Text, "NAME", "ボードの製品名（例: Qx530）", &C::product},
    CliOption{"--path", 0, K::Text, "PATH", "SDK のインストール先（Windows のパスかホストのパス）",
              &C::path},
    kWaitOption,
    kHelpOption,
};
constexpr std::array kRegisterHewOptions = {
    CliOption{"--location", 0, K::Text, "PATH",
              "HEW のインストール先（Windows のパスかホストのパス）", &C::path},
    kWaitOption,
    kHelpOption,
};
// Each required name must be the long name of an option in the same command's list, because the
// missing-option message looks it up to print its value name.
constexpr std::array<std::string_view, 2> kRegisterSdkRequired = {"--product", "--path"};
constexpr std::array<std::string_view, 1> kRegisterHewRequired = {"--location"};

constexpr std::array kAllStatuses = {0, 1, 2, 3};
// Only generate lists 4, its status for conflicts; the register commands do not list 3.
constexpr std::array kGenerateStatuses = {0, 1, 2, 3, 4};
constexpr std::array kRegisterStatuses = {0, 1, 2};

constexpr std::array kGenerateExamples = {
    CliExample{"tessel2-cli generate --output-dir ~/work --project-name demo --yes",
               "~/work/demo に、質問には「はい」と答えてプロジェクトを作成する"},
    CliExample{"tessel2-cli generate --no-hew --device-id on --dry-run",
               "Visual Studio のプロジェクトだけの計画を、何も作らずに表示する"},
    CliExample{"tessel2-cli generate --settings demo.ini --output-dir 'C:\\work' --save",
               "demo.ini の設定で C:\\work に作成し、その設定を Tessel2.ini に保存する"},
};
constexpr std::array kShowExamples = {
    CliExample{"tessel2-cli show > demo.ini", "今の設定を demo.ini に書き出す"},
    CliExample{"tessel2-cli show --settings demo.ini", "demo.ini を読んだ後の設定を表示する"},
};
constexpr std::array kRegisterSdkExamples = {
    CliExample{"tessel2-cli register-sdk --product Qx530 --path 'C:\\SDK'",
               "C:\\SDK にある Qx530 の SDK を登録する"},
    CliExample{"tessel2-cli register-sdk --product Qx510 --path ~/.wine/drive_c/SDK",
               "ホストのパスで登録する（ドライブを通して C:\\SDK になる）"},
};
constexpr std::array kRegisterHewExamples = {
    CliExample{"tessel2-cli register-hew --location 'C:\\Renesas\\Hew'",
               "C:\\Renesas\\Hew にある HEW を登録する"},
};

// The order here is the order in which Find searches and in which UnknownCommand offers names;
// CliCommandSpecOf falls back to the first entry.
constexpr std::array kCommands = {
    CliCommandSpec{
        CliCommandKind::Generate,
        "generate",
        "[オプション]...",
        "プロジェクトを作成する（ウィンドウの「作成」と同じ）",
        "ウィンドウと同じように起動し（SDK の既定値、作業ディレクトリの Tessel2.ini）、\n"
        "オプションをチェックボックスとライブラリの選択として当てはめて、DIR\\NAME に\n"
        "プロジェクトを作成します。指定しないものは設定のままです。\n"
        "出力ディレクトリの作成や既存のプロジェクトの上書きは、標準入力と標準エラー出力が\n"
        "端末なら [y/N] で尋ね、端末でなければ --yes がない限りそこで中止します。\n"
        "メッセージは標準エラー出力に、「完了しました！」と計画は標準出力に出ます。",
        kGenerateOptions,
        {},
        kGenerateStatuses,
        kGenerateExamples},
    CliCommandSpec{CliCommandKind::Show,
                   "show",
                   "[オプション]...",
                   "起動後の設定を Tessel2.ini の形式で表示する",
                   "起動後の設定を Tessel2.ini の形式で、ロケールによらず UTF-8 で表示します。\n"
                   "その出力は --settings にも作業ディレクトリの Tessel2.ini にも使えます。",
                   kShowOptions,
                   {},
                   kAllStatuses,
                   kShowExamples},
    CliCommandSpec{
        CliCommandKind::RegisterSdk, "register-sdk", "--product NAME --path PATH [--wait SECONDS]",
        "ボード SDK を Wine プレフィックスに登録する",
        "Wine プレフィックスの system.reg にボード SDK を登録します\n"
        "（SOFTWARE\\SOLKARN\\TQ510SYS\\SDK の Product と <製品名>\\Path）。\n"
        "プレフィックスがなければ作ります。Wine が動いている間は書き込みません。",
        kRegisterSdkOptions, kRegisterSdkRequired, kRegisterStatuses, kRegisterSdkExamples},
    CliCommandSpec{CliCommandKind::RegisterHew, "register-hew", "--location PATH [--wait SECONDS]",
                   "HEW のインストール先を Wine プレフィックスに登録する",
                   "Wine プレフィックスの system.reg に HEW のインストール先を登録します\n"
                   "（SOFTWARE\\Renesas\\AutoUpdate\\HEW の Location）。\n"
                   "プレフィックスがなければ作ります。Wine が動いている間は書き込みません。",
                   kRegisterHewOptions, kRegisterHewRequired, kRegisterStatuses,
                   kRegisterHewExamples},
};

constexpr std::array kExitStatuses = {
    CliExitStatus{0, "完了しました"},
    CliExitStatus{1, "中止しました（エラーのメッセージ、「いいえ」の答え、書き込みの失敗）"},
    CliExitStatus{2, "コマンドラインが正しくありません"},
    CliExitStatus{3, "SDK がレジストリに登録されていません"},
    CliExitStatus{4, "完了しましたが、編集内容と競合したファイルがあります（FILE.new）"},
};

// The plan words; a line "WORD OPERAND" each, the operand running to the end of the line.
constexpr std::array kPlanWords = {
    CliPlanWord{"mkdir", "DIR", "フォルダを作成する"},
    CliPlanWord{"write", "FILE", "新しいファイルを書く"},
    CliPlanWord{"overwrite", "FILE", "Tessel2 が前回書いたままのファイルを上書きする"},
    CliPlanWord{"unchanged", "FILE", "既存のファイルがすでに新しい内容なので書かない"},
    CliPlanWord{"merge", "FILE", "編集されたファイルに新しい内容を取り込む"},
    CliPlanWord{"conflict", "FILE", "編集内容と競合するので残し、新しい内容を FILE.new に書く"},
    CliPlanWord{"backup", "FILE", "記録がないので上書きし、元の内容を FILE.orig に残す"},
    CliPlanWord{"backup", "FILE.new", "編集された FILE.new を FILE.new.orig に残して置き換える"},
    CliPlanWord{"ask", "\"QUESTION\"", "実行時に尋ねる質問（「はい」として計画を続ける）"},
    CliPlanWord{"error", "FILE: REASON", "ファイルを書けないので実行はそこで止まる（状態 1）"},
};

// Lowercases ASCII letters only; bytes of multibyte UTF-8 characters lie outside 'A'..'Z' and pass
// unchanged.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The optimal string alignment distance (edits, with a swap of neighbours as one edit),
// folding ASCII case.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // d[i][j] is the distance between the first i characters of a and the first j of b.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  // Turning i characters into nothing takes i deletions, and nothing into j characters takes j
  // insertions.
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const bool same = FoldAscii(a[i - 1]) == FoldAscii(b[j - 1]);
      // Deletion, insertion, or a substitution that costs nothing when the folded characters
      // match.
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same ? 0 : 1)});
      // A swap of two neighbours counts once: "ab" against "ba" gives 2 through substitutions but
      // d[0][0] + 1 = 1 here.
      if (i > 1 && j > 1 && FoldAscii(a[i - 1]) == FoldAscii(b[j - 2]) &&
          FoldAscii(a[i - 2]) == FoldAscii(b[j - 1])) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

// Only the kind is set; every other field keeps CliCommand's defaults.
CliCommand CommandOf(CliCommandKind kind) {
  CliCommand c;
  c.kind = kind;
  return c;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Keeps a reference to the arguments, so it must not outlive them; spec_ is set once the command
// is known and steers the option messages.
class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  CliParseResult Parse() {
    std::size_t i = 0;
    // Before the command: the program's own options only.
    for (; i < args_.size(); ++i) {
      const std::string& a = args_[i];
      if (a == "--") {
        ++i;
        break;
      }
      if (a == "-h" || a == "--help") return Help(std::nullopt);
      if (a == "-V" || a == "--version") return {CommandOf(CliCommandKind::Version), "", {}};
      if (!IsOption(a)) break;
      return UnknownProgramOption(a);
    }
    // Reached with no arguments or with "--" alone.
    if (i == args_.size()) return Fail("コマンドを指定して下さい！");

    const std::string& name = args_[i++];
    // "help" has no entry in kCommands: alone it asks for the general help, "help generate" for
    // generate's, and any further argument is an error.
    if (name == "help") {
      if (i == args_.size()) return Help(std::nullopt);
      const CliCommandSpec* spec = Find(args_[i]);
      if (!spec) return UnknownCommand(args_[i]);
      if (i + 1 < args_.size()) return Fail("余分な引数 " + Quoted(args_[i + 1]) + " があります！");
      return Help(spec->kind);
    }
    const CliCommandSpec* spec = Find(name);
    if (!spec) return UnknownCommand(name);
    spec_ = spec;

    CliCommand c = CommandOf(spec->kind);
    // Commands take no operands, so after "--" every further argument is reported as extra; a
    // trailing "--" alone is accepted.
    bool optionsEnded = false;
    // Long names of the options seen, for the required check; "--no-vc" records "--vc".
    std::vector<std::string_view> given;
    for (; i < args_.size(); ++i) {
      const std::string& a = args_[i];
      if (!optionsEnded && a == "--") {
        optionsEnded = true;
        continue;
      }
      if (optionsEnded || !IsOption(a)) {
        return Fail("余分な引数 " + Quoted(a) + " があります！", spec->kind);
      }
      std::string optionName = a;
      std::optional<std::string> inlineValue;
      // Only long options split at '=': "--output-dir=C:\x" gives name "--output-dir" and value
      // "C:\x", while "-y=1" stays whole and fails lookup.
      if (const auto equals = a.find('='); a.starts_with("--") && equals != std::string::npos) {
        optionName = a.substr(0, equals);
        inlineValue = a.substr(equals + 1);
      }
      bool negated = false;
      const CliOption* option = FindOption(*spec, optionName, negated);
      if (!option) return UnknownOption(optionName);
      given.push_back(option->name);

      if (option->kind == K::Help || option->kind == K::Pair || option->kind == K::Switch) {
        if (inlineValue) return Fail(optionName + " は値を取りません！", spec->kind);
        if (option->kind == K::Help) return Help(spec->kind);
        // "--vc" stores true and "--no-vc" false; the last one given wins.
        if (option->kind == K::Pair) c.*option->state = !negated;
        // A switch can only be turned on, so giving it twice changes nothing.
        if (option->kind == K::Switch) c.*option->on = true;
        continue;
      }
      std::string value;
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args_.size() && !IsOption(args_[i + 1])) {
        value = args_[++i];
      } else {
        return Fail(optionName + " には値が必要です！", spec->kind);
      }
      if (option->kind == K::Text) {
        // Later occurrences overwrite earlier ones.
        c.*option->text = std::move(value);
      } else if (value == "on" || value == "off") {
        c.*option->state = value == "on";
      } else {
        return Fail(
            optionName + " には on か off を指定して下さい（" + Quoted(value) + " は使えません）！",
            spec->kind);
      }
    }
    // Reports the first missing name in the order of spec->required: "register-sdk --path C:\SDK"
    // asks for "--product NAME".
    for (std::string_view required : spec->required) {
      if (std::find(given.begin(), given.end(), required) != given.end()) continue;
      bool negated = false;
      const CliOption* option = FindOption(*spec, required, negated);
      return Fail(std::string(spec->name) + " には " + std::string(required) + " " +
                      std::string(option->valueName) + " が必要です！",
                  spec->kind);
    }
    return {c, "", {}};
  }

 private:
  // An option is any argument that starts with '-', except "-" alone, which is a value
  // (GNU tools take it for a name, as this program takes it for a file name).
  static bool IsOption(std::string_view a) { return a.size() > 1 && a[0] == '-'; }

  static const CliCommandSpec* Find(std::string_view name) {
    for (const CliCommandSpec& spec : CliCommands()) {
      if (spec.name == name) return &spec;
    }
    return nullptr;
  }

  // The short form matches any two-character name whose second character is the option's letter;
  // callers pass only arguments that start with '-'.
  static const CliOption* FindOption(const CliCommandSpec& spec, std::string_view name,
                                     bool& negated) {
    for (const CliOption& o : spec.options) {
      const bool shortForm = o.shortName && name.size() == 2 && name[1] == o.shortName;
      if (name == o.name || shortForm) {
        negated = false;
        return &o;
      }
      if (o.kind == K::Pair && name == o.Negation()) {
        negated = true;
        return &o;
      }
    }
    return nullptr;
  }

  // Short forms are left out, so hints always name the long spelling.
  static std::vector<std::string> OptionNames(const CliCommandSpec& spec) {
    std::vector<std::string> names;
    for (const CliOption& o : spec.options) {
      names.emplace_back(o.name);
      if (o.kind == K::Pair) names.push_back(o.Negation());
    }
    return names;
  }

  // The command other than the current one that has the option `name`; nullptr when none.
  const CliCommandSpec* OwnerOf(std::string_view name) const {
    for (const CliCommandSpec& spec : CliCommands()) {
      bool negated = false;
      // Before a command is known spec_ is nullptr, so every command is searched.
      if (&spec != spec_ && FindOption(spec, name, negated)) return &spec;
    }
    return nullptr;
  }

  CliParseResult Help(std::optional<CliCommandKind> kind) const {
    CliCommand c = CommandOf(CliCommandKind::Help);
    // nullopt asks for the general help, a kind for that command's.
    c.helpFor = kind;
    return {c, "", {}};
  }

  // `in` stays empty for errors found before the command, so the message names no command's usage.
  CliParseResult Fail(std::string why, std::optional<CliCommandKind> in = {}) const {
    return {std::nullopt, std::move(why), in};
  }

  CliParseResult UnknownCommand(const std::string& name) const {
    std::vector<std::string> names{"help"};
    for (const CliCommandSpec& spec : CliCommands()) names.emplace_back(spec.name);
    return Fail("コマンド " + Quoted(name) + " はありません！" + Hint(name, names));
  }

  CliParseResult UnknownProgramOption(const std::string& name) const {
    // Cuts off "=value" so that "--output-dir=x" before the command is reported as "--output-dir";
    // without '=' find gives npos and the whole text is kept.
    const std::string optionName = name.substr(0, name.find('='));
    if (const CliCommandSpec* owner = OwnerOf(optionName)) {
      return Fail(optionName + " は " + std::string(owner->name) +
                  " のオプションです。コマンドの後に書いて下さい！");
    }
    return Fail("オプション " + Quoted(optionName) + " はありません！" +
                Hint(optionName, {"--help", "--version"}));
  }

  CliParseResult UnknownOption(const std::string& name) const {
    const std::string command(spec_->name);
    // The version is a program option only, so after a command it gets its own message instead of
    // "unknown".
    if (name == "-V" || name == "--version") {
      return Fail(name + " はコマンドの前に書いて下さい！", spec_->kind);
    }
    if (const CliCommandSpec* owner = OwnerOf(name)) {
      return Fail(name + " は " + std::string(owner->name) + " のオプションです（" + command +
                      " にはありません）！",
                  spec_->kind);
    }
    return Fail(command + " にオプション " + Quoted(name) + " はありません！" +
                    Hint(name, OptionNames(*spec_)),
                spec_->kind);
  }

  static std::string Hint(std::string_view typed, const std::vector<std::string>& candidates) {
    const auto suggestion = SuggestionFor(typed, candidates);
    // Empty when SuggestionFor finds nothing, so the message then ends after its own text.
    return suggestion ? " " + Quoted(*suggestion) + " のことですか？" : "";
  }

  const std::vector<std::string>& args_;
  const CliCommandSpec* spec_ = nullptr;
};

}  // namespace

std::string CliOption::Negation() const {
  if (kind != K::Pair) return {};
  // Drops the leading "--": "--vc" becomes "--no-vc"; non-Pair options return empty, which no
  // argument equals.
  return "--no-" + std::string(name.substr(2));
}

std::span<const CliCommandSpec> CliCommands() { return kCommands; }

// Help and Version have no entry in kCommands, so asking for them returns the first entry,
// generate.
const CliCommandSpec& CliCommandSpecOf(CliCommandKind kind) {
  for (const CliCommandSpec& spec : kCommands) {
    if (spec.kind == kind) return spec;
  }
  return kCommands.front();
}

std::span<const CliExitStatus> CliExitStatuses() { return kExitStatuses; }

std::span<const CliPlanWord> CliPlanWords() { return kPlanWords; }

CliParseResult ParseCliArguments(const std::vector<std::string>& args) {
  return Parser(args).Parse();
}

std::optional<std::string> SuggestionFor(std::string_view typed,
                                         const std::vector<std::string>& candidates) {
  // The start of exactly one candidate ("--dev" for "--device-id").
  std::optional<std::string> prefixOf;
  // A prefix needs at least three typed characters and must be strictly shorter than the
  // candidate; when two or more candidates start with it, the edit distance decides instead.
  int prefixes = 0;
  for (const std::string& c : candidates) {
    if (typed.size() >= 3 && c.size() > typed.size() && c.starts_with(typed)) {
      prefixOf = c;
      ++prefixes;
    }
  }
  if (prefixes == 1) return prefixOf;

  // Otherwise the nearest candidate, when a few edits make it: one for short words, two
  // from six characters on, so that "show" is not offered for "sh" nor "--vc" for "--x".
  std::optional<std::string> best;
  std::size_t bestDistance = 0;
  for (const std::string& c : candidates) {
    const std::size_t distance = EditDistance(typed, c);
    // "gneerate" against "generate" is one swap, and with both at eight characters up to two edits
    // are allowed, so it is offered.
    const std::size_t allowed = std::min(typed.size(), c.size()) >= 6 ? 2 : 1;
    // A tie keeps the earlier candidate; bestDistance is only read once best holds a value.
    if (distance > allowed || (best && distance >= bestDistance)) continue;
    best = c;
    bestDistance = distance;
  }
  // nullopt when no candidate lies within its allowance.
  return best;
}

}  // namespace tessel
