/*
 * Turns a ProjectUpdate's planned files into the text the user sees: one action line per file for
 * the question, and, after a run, a GenerationResult sorted by action with its completion text.
 * Paths are shown relative to the project root when they lie under it.
 */
#include "generation/RunReport.h"

#include "generation/RunMessages.h"

namespace tessel {
namespace {

// `path` below `projectRoot`; as it is when it lies elsewhere.
std::string Below(const std::string& path, const std::string& projectRoot) {
  // The check includes the backslash. With root C:\Out\Demo, C:\Out\Demo\src\main.c becomes
  // src\main.c, while C:\Out\Demo2\x stays whole.
  return path.starts_with(projectRoot + "\\") ? path.substr(projectRoot.size() + 1) : path;
}

}  // namespace

std::string_view ActionText(FileAction action) {
  switch (action) {
    case FileAction::Write:
      return "新規作成";
    case FileAction::Unchanged:
      return "変更なし";
    case FileAction::Overwrite:
      return "上書き";
    case FileAction::Merge:
      return "編集内容とマージ";
    case FileAction::Conflict:
      return "競合（新しい内容を .new に書き出し）";
    case FileAction::Backup:
      return "上書き（元のファイルを .orig に保存）";
  }
  // Reached only for a value that no case names.
  return "";
}

std::string PlanDetails(const std::vector<PlannedFile>& files, const std::string& projectRoot) {
  std::string text;
  for (const PlannedFile& f : files) {
    // Each file gives one line, in the update's order.
    text += std::string(ActionText(f.plan.action)) + "：" + Below(f.path, projectRoot) + "\n";
  }
  return text;
}

GenerationResult CompletedResult(const ProjectUpdate& written, const std::string& projectRoot) {
  GenerationResult result;
  result.completed = true;
  for (const PlannedFile& f : written.Planned()) {
    if (f.plan.action == FileAction::Merge) result.merged.push_back(f.path);
    if (f.plan.action == FileAction::Conflict) result.conflicts.emplace_back(f.path, f.sideFile);
    if (f.plan.action == FileAction::Backup) result.backups.emplace_back(f.path, f.sideFile);
    // A kept .new file is checked apart from the action, pairing the side file with its backup.
    if (!f.newBackup.empty()) result.keptNew.emplace_back(f.sideFile, f.newBackup);
  }
  for (const std::string& relative : written.LeftBehind()) {
    // LeftBehind paths are relative, so they are joined to the root with a backslash.
    result.leftBehind.push_back(projectRoot + "\\" + relative);
  }
  return result;
}

std::string CompletionText(const GenerationResult& r, const std::string& projectRoot) {
  std::string text = kCompletedMessage;
  const auto list = [&](const char* heading, const auto& items, auto line) {
    // An empty list adds neither blank lines nor its heading.
    if (items.empty()) return;
    text += "\n\n";
    text += heading;
    for (const auto& item : items) text += "\n  " + line(item);
  };
  const auto one = [&](const std::string& path) { return Below(path, projectRoot); };
  const auto pair = [&](const std::pair<std::string, std::string>& p) {
    return Below(p.first, projectRoot) + " → " + Below(p.second, projectRoot);
  };
  // The sections always appear in this order, whatever order the files had.
  list(kMergedHeading, r.merged, one);
  list(kConflictHeading, r.conflicts, pair);
  list(kBackupHeading, r.backups, pair);
  list(kLeftBehindHeading, r.leftBehind, one);
  list(kKeptNewHeading, r.keptNew, pair);
  return text;
}

}  // namespace tessel
