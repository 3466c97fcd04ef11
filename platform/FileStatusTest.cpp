#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/FileStatus.h"
#include "platform/LocaleText.h"

namespace tessel {
namespace {

TEST(FailureReason, SaysWhatFailedOnWhatAndWhyInJapanese) {
  // The system's part is glibc's Japanese text, whatever the locale the test runs in.
  ASSERT_EQ(SystemErrorText(EEXIST), "ファイルが存在します");
  const std::string host = "/home/u/.wine/drive_c/work/P";
  struct Case {
    FileStatus status;
    std::string text;
  };
  const Case cases[] = {
      {FileStatus::SystemError(FileOperation::CreateFolder, "C:\\work\\P", {}, EEXIST),
       "ディレクトリ C:\\work\\P を作成できません：ファイルが存在します"},
      // With the host path where the system was asked, and the step of the write.
      {FileStatus::SystemError(FileOperation::Write, "C:\\work\\P\\P.sln", host + "/P.sln", ENOSPC,
                               FileStep::Write),
       "ファイル C:\\work\\P\\P.sln (/home/u/.wine/drive_c/work/P/P.sln) "
       "に書き込めません（書き込み）"
       "：デバイスに空き領域がありません"},
      {FileStatus::SystemError(FileOperation::Write, "C:\\P.hwp", {}, EACCES, FileStep::Rename),
       "ファイル C:\\P.hwp に書き込めません（名前の変更）：許可がありません"},
      // A host file alone.
      {FileStatus::SystemError(FileOperation::Lock, {}, "/home/u/.wine", ENOLCK),
       "ディレクトリ /home/u/.wine をロックできません：" + SystemErrorText(ENOLCK)},
      {FileStatus::Refused(FileOperation::Write, {}, FileFault::FolderUnknown, "Tessel2.ini"),
       "ファイル Tessel2.ini に書き込めません：ディレクトリがわかりません"},
      // The refusals of the program's own, naming the last name where it is the cause.
      {FileStatus::Refused(FileOperation::CreateFolder, "C:\\out\\CON", FileFault::DeviceName),
       "ディレクトリ C:\\out\\CON を作成できません：\"CON\" は Windows ではデバイスの名前です"},
      {FileStatus::Refused(FileOperation::CreateFolder, "C:\\out.", FileFault::TrailingDotOrBlank),
       "ディレクトリ C:\\out. を作成できません：\"out.\" はピリオドか空白で終わっています。Windows "
       "は名前の終わりのそれを取り除きます"},
      {FileStatus::Refused(FileOperation::Write, "Q:\\x", FileFault::DriveNotMapped),
       "ファイル Q:\\x に書き込めません：ドライブが Wine プレフィックスにありません"},
      {FileStatus::Refused(FileOperation::Write, "C:\\P.hwp", FileFault::ReadOnly, "/c/P.hwp"),
       "ファイル C:\\P.hwp (/c/P.hwp) "
       "に書き込めません：ファイルは読み取り専用です（所有者に書き込み"
       "の許可がありません）"},
      {FileStatus::Refused(FileOperation::Read, "C:\\P\\main.c", FileFault::Unreadable),
       "ファイル C:\\P\\main.c を読み込めません：読み込めないファイルは置き換えません"},
      {FileStatus::Refused(FileOperation::ReadRegistry, "HKEY_LOCAL_MACHINE\\SOFTWARE\\X\\Path",
                           FileFault::ValueMissing),
       "レジストリの値 HKEY_LOCAL_MACHINE\\SOFTWARE\\X\\Path "
       "を読み込めません：値がないか、長すぎます"},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureReason(c.status), c.text);
  EXPECT_EQ(FailureReason(FileStatus::Success()), "");
}

}  // namespace
}  // namespace tessel
