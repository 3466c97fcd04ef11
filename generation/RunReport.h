// What a run tells: the details of the question about an existing project, and the
// result with its completion text.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generation/ProjectUpdate.h"
#include "generation/RunInputs.h"

namespace tessel {

struct GenerationResult {
  bool completed = false;  // ended with "完了しました！"
  // After a refused input: where the dialog puts the focus, with the field's whole text
  // selected.
  FocusTarget focus = FocusTarget::None;
  // Files of an existing project, by their Windows paths: merged with the user's edits,
  // left as they were with the new text beside them (<file>.new), replaced with the old
  // content kept (the second of each pair is where), and files of the record that the run
  // no longer makes (left where they are).
  std::vector<std::string> merged;
  std::vector<std::pair<std::string, std::string>> conflicts;
  std::vector<std::pair<std::string, std::string>> backups;
  std::vector<std::string> leftBehind;
  // <file>.new files the user had changed, kept (the second of each pair) before the new
  // text replaced them.
  std::vector<std::pair<std::string, std::string>> keptNew;
};

// What a run will do with a file, in the user's words ("新規作成", "変更なし", ...).
std::string_view ActionText(FileAction action);
// The details of the question about an existing project: one line per planned file,
// "<ActionText>：<path below the project root>".
std::string PlanDetails(const std::vector<PlannedFile>& files, const std::string& projectRoot);

// The result of a run that wrote every file of `written` (after its Finish).
GenerationResult CompletedResult(const ProjectUpdate& written, const std::string& projectRoot);
// "完了しました！", followed by what the user should know of an existing project's files,
// named below the project root.
std::string CompletionText(const GenerationResult& result, const std::string& projectRoot);

}  // namespace tessel
