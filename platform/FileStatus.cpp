/*
 * Turns a FileStatus into the one-line Japanese message the user reads. FailureReason builds it in
 * order: WhatFailed names the operation on the subject, StepText adds the write step in full-width
 * parentheses when one is set, and Why gives the reason after a full-width colon. Subject joins
 * the Windows and host paths, and Why quotes the last name of the Windows path for the faults that
 * name causes. A status without an operation yields Why alone, which for FileFault::Content is the
 * status's own detail.
 */
#include "platform/FileStatus.h"

#include <cstring>
#include <string_view>

#include "platform/LocaleText.h"
#include "platform/RegistryFileEditor.h"

namespace tessel {
namespace {

// The thing as the user names it: the Windows path, with the host path after it when both
// are known (that is where a Linux user looks), or the one that is known.
std::string Subject(const FileStatus& s) {
  // Either path may be empty; when both are set, the host path follows in parentheses, as in
  // C:\P.hwp (/c/P.hwp).
  if (s.windowsPath.empty()) return s.hostPath;
  if (s.hostPath.empty()) return s.windowsPath;
  return s.windowsPath + " (" + s.hostPath + ")";
}

// What could not be done, with the subject in its place.
std::string WhatFailed(const FileStatus& s) {
  const std::string subject = Subject(s);
  switch (s.operation) {
    case FileOperation::CreateFolder:
      return "ディレクトリ " + subject + " を作成できません";
    case FileOperation::Write:
      return "ファイル " + subject + " に書き込めません";
    case FileOperation::Read:
      return "ファイル " + subject + " を読み込めません";
    case FileOperation::Open:
      return "ディレクトリ " + subject + " を開けません";
    case FileOperation::Lock:
      return "ディレクトリ " + subject + " をロックできません";
    case FileOperation::CreateLink:
      return "リンク " + subject + " を作成できません";
    case FileOperation::ReadRegistry:
      return "レジストリの値 " + subject + " を読み込めません";
    case FileOperation::None:
      break;
  }
  // FailureReason never gets here with None, since it returns Why alone first; the bare subject is
  // the fallback.
  return subject;
}

const char* StepText(FileStep step) {
  switch (step) {
    case FileStep::CreateTemporary:
      return "一時ファイルの作成";
    case FileStep::Write:
      return "書き込み";
    case FileStep::SetMode:
      return "所有者と属性の設定";
    case FileStep::Flush:
      return "ディスクへの書き出し";
    case FileStep::Close:
      return "クローズ";
    case FileStep::Rename:
      return "名前の変更";
    case FileStep::Link:
      return "名前の付与";
    case FileStep::None:
      break;
  }
  // nullptr for None tells FailureReason to add no step in parentheses.
  return nullptr;
}

// The last name of a Windows path (a closing backslash dropped).
std::string_view LastName(std::string_view path) {
  while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  const std::size_t at = path.find_last_of("\\:");
  return at == std::string_view::npos ? path : path.substr(at + 1);
}

std::string Why(const FileStatus& s) {
  // Quoted once for every fault, though only DeviceName and TrailingDotOrBlank put it in their
  // text.
  const std::string name = "\"" + std::string(LastName(s.windowsPath)) + "\"";
  switch (s.fault) {
    case FileFault::System:
      return SystemErrorText(s.error);
    case FileFault::DriveNotMapped:
      return "ドライブが Wine プレフィックスにありません";
    case FileFault::NameRefused:
      return "Windows の名前に使えない文字（制御文字、< > : \" | ? *）が含まれています";
    case FileFault::DeviceName:
      return name + " は Windows ではデバイスの名前です";
    case FileFault::TrailingDotOrBlank:
      return name + " はピリオドか空白で終わっています。Windows は名前の終わりのそれを取り除きます";
    case FileFault::ReadOnly:
      return "ファイルは読み取り専用です（所有者に書き込みの許可がありません）";
    case FileFault::Unreadable:
      return "読み込めないファイルは置き換えません";
    case FileFault::NotRegistryFile:
      return "Wine のレジストリファイルではありません（最初の行が \"" +
             std::string(kWineRegistrySignature) + "\" ではありません）";
    case FileFault::FolderUnknown:
      return "ディレクトリがわかりません";
    case FileFault::ValueMissing:
      return "値がないか、長すぎます";
    case FileFault::ValueUnfit:
      return "Windows のパスに使えない文字が含まれています";
    case FileFault::NotRegularFile:
      return "通常のファイルではありません（リンクかディレクトリなど）。それを通しては書き込みませ"
             "ん";
    case FileFault::Content:
      return s.detail;
  }
  // Reached only for a value outside the listed enumerators, which gives an empty reason.
  return {};
}

}  // namespace

std::string FailureReason(const FileStatus& s) {
  if (s.ok) return {};
  // Statuses made by FileStatus::Content carry None, so their detail stands alone without a
  // subject or colon.
  if (s.operation == FileOperation::None) return Why(s);
  std::string text = WhatFailed(s);
  // Example: Write with step Rename on C:\P.hwp gives ファイル C:\P.hwp に書き込めません（名前の変更）, followed by ：
  // and the reason.
  if (const char* step = StepText(s.step)) text += std::string("（") + step + "）";
  return text + "：" + Why(s);
}

}  // namespace tessel
