// The one status of everything that can fail: ok, or a failure that carries what was being
// done, on what, and why, as data. FailureReason turns a failure into the line the user
// reads under a message, in Japanese, in the window and in tessel2-cli alike.
#pragma once

#include <string>

namespace tessel {

// What was being done.
enum class FileOperation : unsigned char {
  None,
  CreateFolder,
  Write,         // a file replaced or made
  Read,          // a file read
  Open,          // a folder opened (to lock it)
  Lock,          // a folder locked
  CreateLink,    // a symbolic link made
  ReadRegistry,  // a registry value read (the path names the key and the value)
};

// The step of a write at which the system refused it (a write goes through a temporary
// file that then takes the target's name).
enum class FileStep : unsigned char {
  None,
  CreateTemporary,
  Write,
  SetMode,  // the owner and mode of the file replaced
  Flush,
  Close,
  Rename,
  Link,  // the finished file's name given where nothing is
};

// Why, when it is not the system's error number.
enum class FileFault : unsigned char {
  System,              // the system's error number (`error`) says why
  DriveNotMapped,      // no drive of the Wine prefix reaches the path
  NameRefused,         // a control character or one of < > : " | ? * in a name
  DeviceName,          // the last name is a device on Windows (CON, nul.txt, ...)
  TrailingDotOrBlank,  // the last name ends in a dot or a blank, which Windows removes
  ReadOnly,            // the file's owner has no write permission
  Unreadable,          // a file is there that cannot be read, so it is not replaced
  NotRegistryFile,     // the file's first line is not the Wine registry signature
  FolderUnknown,       // the folder of the file is not known
  ValueMissing,        // a registry key or value is not there, or too long for its buffer
  ValueUnfit,          // a registry value that no Windows path can hold
  NotRegularFile,      // a file the program keeps for itself is a link, a folder or the like
  Content,             // what a file holds is refused: `detail` says how, in the user's words
};

struct [[nodiscard]] FileStatus {
  bool ok = true;
  FileOperation operation = FileOperation::None;
  std::string windowsPath;  // empty when the thing has no Windows path
  std::string hostPath;     // empty when it was not reached on the host
  int error = 0;            // the system's error number (errno) when fault is System
  FileStep step = FileStep::None;
  FileFault fault = FileFault::System;
  // FileFault::Content: the program's own sentence for the refusal (Japanese, listed in
  // docs/messages.md), such as the line of a settings file that no encoding reads.
  std::string detail;

  static FileStatus Success() { return {}; }
  // The system refused `operation` with the error number `error`.
  static FileStatus SystemError(FileOperation operation, std::string windowsPath,
                                std::string hostPath, int error, FileStep step = FileStep::None) {
    return {false, operation, std::move(windowsPath), std::move(hostPath),
            error, step,      FileFault::System,      {}};
  }
  // `operation` was refused for `fault`, before or without the system's say.
  static FileStatus Refused(FileOperation operation, std::string windowsPath, FileFault fault,
                            std::string hostPath = {}) {
    return {false, operation, std::move(windowsPath), std::move(hostPath), 0, FileStep::None,
            fault, {}};
  }
  // What a file holds is refused, for the reason `detail` gives in full.
  static FileStatus Content(std::string detail) {
    return {false,
            FileOperation::None,
            {},
            {},
            0,
            FileStep::None,
            FileFault::Content,
            std::move(detail)};
  }
  explicit operator bool() const { return ok; }
};

// The failure in the user's words, in Japanese, one line: what could not be done to what,
// then after "：" why, e.g. "ディレクトリ C:\work\P を作成できません：ファイルが存在します";
// for FileFault::Content without an operation, the detail alone.
// The system's part is the C library's text of the error number (Japanese once
// UseJapaneseSystemMessages has run). Empty for a success.
std::string FailureReason(const FileStatus& status);

}  // namespace tessel
