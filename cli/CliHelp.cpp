/*
 * Builds the text of tessel2-cli's help, version and usage errors from the tables in
 * CliArguments.h. The program's help and each command's help are assembled from the same helpers:
 * AppendRows lines up two columns by terminal width, OptionColumn renders an option's left column,
 * and AppendExitStatuses filters the shared status table. Columns assumes every multibyte
 * character in the help is double width, which is what keeps Japanese text aligned.
 */
#include "cli/CliHelp.h"

#include <algorithm>
#include <vector>

namespace tessel {
namespace {

constexpr std::string_view kProgramName = "tessel2-cli";
// "使い方: " takes eight columns; the usage lines after the first start below the name.
constexpr std::string_view kUsage = "使い方: ";
// Eight blanks match the eight columns of kUsage: three characters of three bytes at two columns
// each, plus ':' and a blank.
constexpr std::string_view kUsageIndent = "        ";

// The columns `text` takes on a terminal: two for a character of three or more bytes in
// UTF-8 (kana, kanji and full-width forms, which is all this help holds), one otherwise.
std::size_t Columns(std::string_view text) {
  std::size_t columns = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length; for example "使" (E4 lead) is 3 bytes and 2 columns,
    // "é" (C3 lead) is 2 bytes and 1 column.
    const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    columns += n >= 3 ? 2 : 1;
    i += n;
  }
  return columns;
}

// Two columns, the second starting two blanks after the widest first.
struct Row {
  std::string left;
  std::string right;
};

void AppendRows(std::string& text, const std::vector<Row>& rows) {
  std::size_t width = 0;
  // Widths are measured in columns, not bytes, so a Japanese left column is padded correctly.
  for (const Row& r : rows) width = std::max(width, Columns(r.left));
  for (const Row& r : rows) {
    // With rows "show" (4) and "generate" (8) the width is 8, so "show" gets 6 blanks and
    // "generate" 2 before the right column; an empty row list adds nothing.
    text += "  " + r.left + std::string(width - Columns(r.left) + 2, ' ');
    text += r.right;
    text += '\n';
  }
}

// "-y, --yes", "    --output-dir DIR", "    --vc, --no-vc", "    --net-lib on|off".
std::string OptionColumn(const CliOption& o) {
  // Four blanks stand in for "-y, " when there is no short name, so long names line up.
  std::string left = o.shortName ? std::string("-") + o.shortName + ", " : "    ";
  left += o.name;
  switch (o.kind) {
    case OptionKind::Text:
      left += " " + std::string(o.valueName);
      break;
    case OptionKind::OnOff:
      left += " on|off";
      break;
    case OptionKind::Pair:
      left += ", " + o.Negation();
      break;
    // Switch and Help options show their name alone.
    default:
      break;
  }
  return left;
}

// `withDryRun`: the help is of a command that has --dry-run (or of all commands), which
// also ends with status 0 when it planned to the end.
void AppendExitStatuses(std::string& text, std::span<const int> statuses, bool withDryRun) {
  text += "\n終了ステータス:\n";
  std::vector<Row> rows;
  // The output follows the table's increasing order, not the order of `statuses`, and a status
  // missing from the table is not shown.
  for (const CliExitStatus& s : CliExitStatuses()) {
    if (std::find(statuses.begin(), statuses.end(), s.status) == statuses.end()) continue;
    rows.push_back({std::to_string(s.status), std::string(s.meaning)});
    if (s.status == 0 && withDryRun)
      rows.back().right += "（--dry-run では計画を最後まで立てました）";
  }
  AppendRows(text, rows);
}

void AppendExamples(std::string& text, std::span<const CliExample> examples) {
  text += "\n例:\n";
  for (const CliExample& e : examples) {
    text += "  " + std::string(e.command) + "\n";
    text += "      " + std::string(e.help) + "\n";
  }
}

constexpr std::string_view kEnvironment =
    "\n環境変数:\n"
    "  WINEPREFIX  SDK が登録された Wine プレフィックス（未設定なら ~/.wine）\n";

std::string ProgramHelp() {
  std::string text;
  text += std::string(kUsage) + std::string(kProgramName) + " コマンド [オプション]...\n";
  text += std::string(kUsageIndent) + std::string(kProgramName) + " help [コマンド]\n";
  text += std::string(kUsageIndent) + std::string(kProgramName) + " -h|--help | -V|--version\n";
  text +=
      "Wine プレフィックスに登録されたボード SDK 用のプロジェクト（Visual Studio 2005、\n"
      "HEW 9.0、main.c）を、ウィンドウなしで作成します。\n";
  text += "\nコマンド:\n";
  std::vector<Row> rows;
  for (const CliCommandSpec& spec : CliCommands())
    rows.push_back({std::string(spec.name), std::string(spec.summary)});
  // Added after the table's commands so that it is listed last and aligned with them in the same
  // AppendRows.
  rows.push_back({"help [コマンド]", "プログラムかコマンドのヘルプを表示する"});
  AppendRows(text, rows);
  text += "\nオプション:\n";
  AppendRows(text, {{"-h, --help", "このヘルプを表示して終了する"},
                    {"-V, --version", "バージョンを表示して終了する"}});
  text += kEnvironment;
  // Lists statuses 0 to 4 as far as the status table has them; withDryRun is true because the
  // program help covers generate too.
  const std::array<int, 5> all = {0, 1, 2, 3, 4};
  AppendExitStatuses(text, all, true);
  const std::array<CliExample, 3> examples = {
      CliExample{"tessel2-cli generate --output-dir ~/work --project-name demo --yes",
                 "~/work/demo に、質問には「はい」と答えてプロジェクトを作成する"},
      CliExample{"tessel2-cli generate --dry-run", "作成するものを、何も作らずに表示する"},
      CliExample{"tessel2-cli register-sdk --product Qx530 --path 'C:\\SDK'",
                 "C:\\SDK にある Qx530 の SDK を登録する"},
  };
  AppendExamples(text, examples);
  text += "\n各コマンドのオプションは '" + std::string(kProgramName) +
          " コマンド --help' で表示します。\n";
  return text;
}

std::string CommandHelp(const CliCommandSpec& spec) {
  std::string text;
  text += std::string(kUsage) + std::string(kProgramName) + " " + std::string(spec.name) + " " +
          std::string(spec.synopsis) + "\n";
  text += std::string(spec.description) + "\n";
  text += "\nオプション:\n";
  std::vector<Row> rows;
  for (const CliOption& o : spec.options) rows.push_back({OptionColumn(o), std::string(o.help)});
  AppendRows(text, rows);
  // Only generate has the dry-run plan, so only its help lists the plan words.
  if (spec.kind == CliCommandKind::Generate) {
    text += "\n--dry-run の各行（語は変わりません。オペランドは行末まで）:\n";
    std::vector<Row> words;
    for (const CliPlanWord& w : CliPlanWords()) {
      words.push_back({std::string(w.word) + " " + std::string(w.operand), std::string(w.meaning)});
    }
    AppendRows(text, words);
  }
  text += kEnvironment;
  // Only generate's help notes what status 0 means with --dry-run.
  AppendExitStatuses(text, spec.exitStatuses, spec.kind == CliCommandKind::Generate);
  AppendExamples(text, spec.examples);
  return text;
}

}  // namespace

std::string CliHelpText(std::optional<CliCommandKind> command) {
  // nullopt gives the program's help; a command kind gives the help built from its table entry.
  if (!command) return ProgramHelp();
  return CommandHelp(CliCommandSpecOf(*command));
}

std::string CliVersionText() {
  return std::string(kProgramName) + " (Tessel2) " + TESSEL_VERSION + "\n";
}

std::string CliUsageErrorText(std::string_view why, std::optional<CliCommandKind> in) {
  std::string help(kProgramName);
  if (in) help += " " + std::string(CliCommandSpecOf(*in).name);
  // For `why` "X" and `in` Show this gives "tessel2-cli: X" and a line pointing to 'tessel2-cli
  // show --help'; without `in` it points to the program's help.
  return std::string(kProgramName) + ": " + std::string(why) + "\n詳しくは '" + help +
         " --help' を実行して下さい。\n";
}

}  // namespace tessel
