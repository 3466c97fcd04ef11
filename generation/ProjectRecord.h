// The record of a generated project: what Tessel2 last wrote into each of its files, and
// the project's Visual Studio GUID. It lives in the project root as one file,
// .tessel2\record, part of the project (to be committed with it); the generated project
// files never name it. A regeneration takes it as the base of a three-way merge.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace tessel {

inline constexpr const char* kRecordFolderName = ".tessel2";
inline constexpr const char* kRecordFileName = "record";

// What the record knows of one file.
struct RecordedFile {
  // The text Tessel2 generated for the file the last time it wrote the file (the bytes as
  // on disk). After a clean merge that is the generated text, not the merged one, so that
  // the user's edits stay edits for the next merge.
  std::optional<std::string> base;
  // A write under way: the record is saved with it before the file is written, and
  // without it after. When the file on disk holds `written`, the write landed and
  // `nextBase` is the base; otherwise `base` still is.
  std::optional<std::string> written;
  std::optional<std::string> nextBase;
  // After a conflict: the new text that was put beside the file as <file>.new. While that
  // file is there the conflict stands and `base` stays the base; once the user has removed
  // it (having taken in what they wanted), the offered text is the base.
  std::optional<std::string> offered;

  friend bool operator==(const RecordedFile&, const RecordedFile&) = default;
};

// What is on disk where a generated file goes.
struct OnDisk {
  std::optional<std::string> bytes;  // the file's bytes; nullopt: no file (or unreadable)
  bool newFileThere = false;         // <file>.new is there
};

// The base that holds for a file in the state `onDisk`: a write that was under way taken
// as landed or not, a conflict as standing or resolved; nullopt when the record has none.
std::optional<std::string> LastWritten(const RecordedFile& file, const OnDisk& onDisk);

// Windows file names: two paths that differ only in the case of ASCII letters name one
// file.
struct FoldedPathLess {
  bool operator()(std::string_view a, std::string_view b) const;
  using is_transparent = void;
};

struct ProjectRecord {
  std::string guidText;  // "{...}", or empty when the project has none yet
  // By path relative to the project root ("src\main.c").
  std::map<std::string, RecordedFile, FoldedPathLess> files;

  friend bool operator==(const ProjectRecord&, const ProjectRecord&) = default;
};

// The bytes of the record file.
std::string SerializeRecord(const ProjectRecord& record);
// The record the bytes hold, or nullopt when they are not a record of this version (a
// damaged record counts as none: the files are then kept as .orig, never lost).
std::optional<ProjectRecord> ParseRecord(std::string_view bytes);

// <projectRoot>\.tessel2 and <projectRoot>\.tessel2\record.
std::string RecordFolderPath(std::string_view projectRoot);
std::string RecordFilePath(std::string_view projectRoot);

// The record of the project at `projectRoot`; nullopt when there is none or it cannot be
// read.
std::optional<ProjectRecord> ReadProjectRecord(const FileSystem& files,
                                               std::string_view projectRoot);
// Replaces the record in one step, making its folder when missing.
FileStatus WriteProjectRecord(FileSystem& files, std::string_view projectRoot,
                              const ProjectRecord& record);

}  // namespace tessel
