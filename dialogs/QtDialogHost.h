// The host of the real window: modal dialogs wait for the user, message boxes and the
// folder browser are Qt's.
#pragma once

#include <QIdentityProxyModel>
#include <QLocale>
#include <filesystem>
#include <memory>
#include <string>

#include "dialogs/DialogHost.h"
#include "platform/WinPath.h"

class QFileDialog;

namespace tessel::dialogs {

// Opens `dialog` at `start`: where the dialog likes when it is empty, otherwise in the
// folder of `start` with its name typed in (a name the user typed and then declined to
// create comes back this way).
void StartFileDialogAt(QFileDialog& dialog, const std::filesystem::path& start);

// The files of Qt's file dialogs as a Japanese desktop lists them, whatever the locale the
// program started in: column headers, types ("フォルダー", "ドライブ"), sizes and dates in
// Japanese. Qt
// formats these in the system's locale; only this model speaks Japanese, so the rest of
// the program keeps the locale's behaviour.
class JapaneseFileModel final : public QIdentityProxyModel {
  Q_OBJECT

 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override;
  // The column headers: "名前", "サイズ", "種類", "更新日時".
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QLocale japanese_{QLocale::Japanese, QLocale::Japan};
};

// Makes `dialog` Qt's own file dialog (the one that can be told how to list files),
// listing through a JapaneseFileModel.
void UseJapaneseFileModel(QFileDialog& dialog);

// The folder browser: Qt's dialog for choosing a folder, titled `title`, opened in `start`.
std::unique_ptr<QFileDialog> MakeFolderDialog(QWidget* owner, const QString& title,
                                              const std::filesystem::path& start);

class QtDialogHost final : public DialogHost {
 public:
  // `caption` titles every message box; `drives` converts the folder browser's paths.
  QtDialogHost(DriveMap drives, std::string caption)
      : drives_(std::move(drives)), caption_(std::move(caption)) {}

  int RunModal(Dialog& dialog) override;
  void SchedulePosted(Dialog& dialog) override;
  MessageAnswer MessageBox(QWidget* owner, std::string_view text, MessageKind kind,
                           std::string_view details = {}) override;
  std::optional<std::string> BrowseForFolder(QWidget* owner, std::string_view title,
                                             std::string_view startFolder) override;
  std::optional<std::string> OpenFileName(QWidget* owner, const FileOpenRequest& request) override;
  std::optional<std::string> ToWindowsPath(const std::filesystem::path& hostPath) override {
    return drives_.ToWindows(hostPath);
  }
  int PopupMenu(QWidget* owner, const std::vector<MenuItem>& items, QPoint globalPos) override;
  bool Wait(QWidget* owner, std::string_view text, const std::function<bool()>& attempt) override;

 private:
  DriveMap drives_;
  std::string caption_;
};

}  // namespace tessel::dialogs
