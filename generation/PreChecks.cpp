/*
 * Runs the checks a generation run makes before it creates anything, and builds the list of
 * project files and their longest path that those checks measure. RefuseBeforeCreating chains them
 * in a fixed order: control characters, then characters outside code page 932, then path length,
 * stopping at the first that fails. Items are named from kTextItems and, where SettingsHeaderTable
 * has one, the settings file's header. RefusedNewFolder walks a path level by level against the
 * file system to refuse new folders that Windows would take for devices or rename.
 */
#include "generation/PreChecks.h"

#include <algorithm>
#include <utility>

#include "cmakegen/ToolchainWriter.h"
#include "hewgen/HewWorkspaceWriter.h"
#include "model/SettingsFile.h"
#include "platform/Codepage.h"

namespace tessel {
namespace {

bool HasControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Taken as unsigned so that multibyte characters (bytes from 0x80) are not read as negative
    // and counted as below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// The settings file's header of the text field `field`.
std::string HeaderOf(std::string ProjectSettings::*field) {
  // Matches the record's member pointer against the table's text field; when the table has no
  // entry for it, the result is empty and ItemName shows the label alone.
  for (const SettingsItem& item : SettingsHeaderTable()) {
    if (item.text == field) return item.header;
  }
  return {};
}

// The last name of a Windows path (a closing backslash dropped).
std::string_view LastName(std::string_view path) {
  while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  // For "C:\out\" the closing backslash goes and the name is "out"; for "C:\" only "C:" is left,
  // the colon is found and the name is empty, which marks a drive.
  const std::size_t at = path.find_last_of("\\:");
  return at == std::string_view::npos ? path : path.substr(at + 1);
}

bool IsAbsolute(std::string_view path) {
  // Only a drive letter with a backslash counts: "C:\x" is absolute, while "C:x" and "\x" are not.
  return path.size() >= 3 && path[1] == ':' && path[2] == '\\';
}

}  // namespace

bool IsWindowsDeviceName(std::string_view name) {
  // Only the part before the first dot is compared, with trailing blanks trimmed: "CON .txt"
  // becomes "CON" and is a device.
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  for (const char* device : {"CON", "PRN", "AUX", "NUL"}) {
    if (EqualsIgnoreAsciiCase(base, device)) return true;
  }
  // COM0 and LPT0 fail here because only the digits 1 to 9 make a device.
  if (base.size() != 4 || base[3] < '1' || base[3] > '9') return false;
  return EqualsIgnoreAsciiCase(base.substr(0, 3), "COM") ||
         EqualsIgnoreAsciiCase(base.substr(0, 3), "LPT");
}

namespace {

using TextItem = std::pair<const char*, std::string ProjectSettings::*>;

// The texts of the record that reach the project files, in the order the user meets them:
// the main dialog, then the detail dialog, then the SDK's folder from the registry.
constexpr TextItem kTextItems[] = {
    {"出力ディレクトリ", &ProjectSettings::outputDir},
    {"プロジェクト名", &ProjectSettings::projectName},
    {"VC インクルードファイルディレクトリ", &ProjectSettings::vcInclude},
    {"VC マクロ定義", &ProjectSettings::vcDefine},
    {"VC ライブラリファイル", &ProjectSettings::vcLibrary},
    {"SH インクルードファイルディレクトリ", &ProjectSettings::shInclude},
    {"SH マクロ定義", &ProjectSettings::shDefine},
    {"SH ライブラリファイル", &ProjectSettings::shLibrary},
    {"SH セクション", &ProjectSettings::shSection},
    {"SDK のインストール先（レジストリ）", &ProjectSettings::sdkPath},
};

std::string ItemName(const TextItem& item) {
  const std::string header = HeaderOf(item.second);
  // The header follows the label after one blank.
  return header.empty() ? item.first : std::string(item.first) + " " + header;
}

}  // namespace

std::string ItemWithControlCharacter(const ProjectSettings& s) {
  for (const TextItem& item : kTextItems) {
    if (HasControl(s.*item.second)) return ItemName(item);
  }
  return {};
}

std::string ItemNotInCp932(const ProjectSettings& s, const Registry& registry) {
  const auto refusal = [](const std::string& item, const std::string& missing) {
    return item + " にはコードページ 932 で表せない文字 \"" + missing + "\" があります！";
  };
  for (const TextItem& item : kTextItems) {
    // kTextItems puts the output directory first, so a bad character there is always the one
    // reported.
    if (const std::string missing = FirstCharacterNotInCp932(s.*item.second); !missing.empty()) {
      return refusal(ItemName(item), missing);
    }
  }
  // The HEW workspace names the help file in HEW's folder.
  if (s.projectHew == 1) {
    // When the registry holds no HEW folder, an empty text is checked in its place.
    const std::string missing =
        FirstCharacterNotInCp932(HewInstallLocation(registry).value_or(std::string()));
    if (!missing.empty()) return refusal("HEW のインストール先（レジストリ）", missing);
  }
  return {};
}

FileStatus RefusedNewFolder(const FileSystem& files, std::string_view path) {
  // The levels that CreateDirectoryPath would make, from the top.
  for (std::size_t i = 0; i < path.size(); ++i) {
    // Stops at each backslash and at the last character, so a path without a closing backslash
    // still yields its full last level.
    if (path[i] != '\\' && i + 1 != path.size()) continue;
    const std::string_view level = path.substr(0, i + 1);
    const std::string_view name = LastName(level);
    // Drive roots, "." and ".." and levels that already exist are passed over; only folders the
    // run would make are judged.
    if (name.empty() || name == "." || name == ".." || files.Kind(level) != PathKind::Missing) {
      continue;
    }
    const auto refuse = [&](FileFault fault) {
      // The reported folder drops the backslash that ended the level: for "C:\out\CON\x", at the
      // backslash after CON it is "C:\out\CON".
      const std::string folder(path.substr(0, path[i] == '\\' ? i : i + 1));
      return FileStatus::Refused(FileOperation::CreateFolder, folder, fault);
    };
    if (IsWindowsDeviceName(name)) return refuse(FileFault::DeviceName);
    if (name.back() == '.' || name.back() == ' ') return refuse(FileFault::TrailingDotOrBlank);
  }
  return FileStatus::Success();
}

std::vector<std::string> ProjectFiles(const ProjectSettings& s) {
  const std::string& p = s.projectName;
  // With both kinds, each gets its own solution folder, VC or SH, and they share one src folder at
  // the root.
  const bool bothKinds = s.projectVc == 1 && s.projectHew == 1;
  const auto join = [](const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "\\" + name;
  };
  // The solution (workspace) folder and the project folder of one kind, from the root.
  const auto solutionDir = [&](const char* kindDir) {
    return bothKinds ? std::string(kindDir) + "\\" + p : std::string();
  };
  const auto projectDir = [&](const std::string& solution) {
    // Without a solution, the project file sits beside the .sln or .hws; with one, in a folder
    // named after the project below it.
    return s.createSln == 1 ? join(solution, p) : solution;
  };
  std::vector<std::string> files;
  std::string srcDir;  // empty: the root
  if (s.projectVc == 1) {
    const std::string solution = solutionDir("VC");
    files.push_back(join(solution, p + ".sln"));
    files.push_back(join(projectDir(solution), p + ".vcproj"));
    srcDir = bothKinds ? "src" : join(projectDir(solution), "src");
  }
  if (s.projectHew == 1) {
    const std::string workspace = solutionDir("SH");
    files.push_back(join(workspace, p + ".hws"));
    files.push_back(join(projectDir(workspace), p + ".hwp"));
    // With both kinds this repeats "src"; with HEW alone it replaces nothing. Example, name P with
    // VC alone and createSln 1: P.sln, P\P.vcproj, P\src\main.c.
    srcDir = bothKinds ? "src" : join(projectDir(workspace), "src");
  }
  if (s.options.srcEnable == 1) files.push_back(join(srcDir, "main.c"));
  if (s.projectCmake == 1) {
    for (const char* name :
         {"CMakeLists.txt", kToolchainFileName, "compile_commands.json", ".clangd"}) {
      // The CMake files always lie in the project root, whatever kinds are chosen.
      files.push_back(name);
    }
  }
  return files;
}

std::string LongestProjectPath(std::string_view projectRoot,
                               const std::vector<std::string>& relativeFiles,
                               std::string_view currentDirectory) {
  std::string root;
  if (IsAbsolute(projectRoot)) {
    root = projectRoot;
  } else if (!projectRoot.empty() && projectRoot[0] == '\\') {
    root = "Z:" + std::string(projectRoot);  // a path without a drive lies on drive Z:
  } else {
    root = std::string(currentDirectory);
    // The backslash is added only when the current directory lacks one, so "C:\work\" and
    // "C:\work" give the same root.
    if (!root.empty() && root.back() != '\\') root += '\\';
    root += projectRoot;
  }
  std::string longest;
  std::size_t longestBytes = 0;
  for (const std::string& file : relativeFiles) {
    const std::size_t bytes = Cp932Length(file);
    // A strictly longer file replaces the current one, so on equal byte counts the first listed is
    // kept.
    if (longest.empty() || bytes > longestBytes) {
      longest = file;
      longestBytes = bytes;
    }
  }
  // For root C:\out\P and longest VC\P\P\P.vcproj the result is
  // C:\out\P\.tessel2\VC\P\P\P.vcproj.orig.
  return root + "\\.tessel2\\" + longest + ".orig";
}

std::optional<Refusal> RefuseBeforeCreating(const ProjectSettings& s, const FileSystem& files,
                                            const Registry& registry) {
  if (const std::string item = ItemWithControlCharacter(s); !item.empty()) {
    // The focus goes to the output folder only when its value is the one at fault, as it is
    // checked first.
    return Refusal{MessageWith(kControlCharacterMessage, item),
                   HasControl(s.outputDir) ? FocusTarget::OutputFolder : FocusTarget::None};
  }
  // The project files are code page 932 (the .sln aside): a character it lacks would be
  // written as '?', naming another file or folder, or another define.
  if (const std::string refusal = ItemNotInCp932(s, registry); !refusal.empty()) {
    // The registry's HEW folder comes last in the check, so a refusal naming it leaves the focus
    // nowhere.
    return Refusal{refusal, FirstCharacterNotInCp932(s.outputDir).empty()
                                ? FocusTarget::None
                                : FocusTarget::OutputFolder};
  }
  // The project root is the output directory joined with the project name.
  const std::string longest = LongestProjectPath(s.outputDir + "\\" + s.projectName,
                                                 ProjectFiles(s), files.CurrentDirectory());
  // Refused above 259 bytes; the message shows the whole path and its byte count on the next line.
  if (const std::size_t bytes = Cp932Length(longest); bytes > kLongestWindowsPath) {
    return Refusal{std::string(kPathTooLongMessage) + "\n" + longest + " (" +
                       std::to_string(bytes) + " バイト)",
                   FocusTarget::OutputFolder};
  }
  return std::nullopt;
}

}  // namespace tessel
