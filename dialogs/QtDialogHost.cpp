#include "dialogs/QtDialogHost.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

#include "dialogs/ControlKinds.h"
#include "dialogs/Dialog.h"
#include "dialogs/FileOpenDialog.h"
#include "dialogs/FolderBrowser.h"
#include "dialogs/MessageBox.h"

namespace tessel::dialogs {

void StartFileDialogAt(QFileDialog& dialog, const std::filesystem::path& start) {
  if (start.empty()) return;
  dialog.setDirectory(QString::fromStdString(start.parent_path().string()));
  dialog.selectFile(QString::fromStdString(start.filename().string()));
}

int QtDialogHost::RunModal(Dialog& dialog) {
  dialog.Prepare();
  if (dialog.Ended()) return dialog.EndCode();
  dialog.exec();
  return dialog.Ended() ? dialog.EndCode() : IDCANCEL;
}

void QtDialogHost::SchedulePosted(Dialog& dialog) {
  QMetaObject::invokeMethod(
      &dialog, [&dialog] { dialog.DeliverPosted(); }, Qt::QueuedConnection);
}

MessageAnswer QtDialogHost::MessageBox(QWidget* owner, std::string_view text, MessageKind kind,
                                       std::string_view details) {
  MessageBoxDialog box(owner, caption_, text, kind);
  if (!details.empty()) box.setDetailedText(ToQString(details));
  return box.Answer(box.exec());
}

std::optional<std::string> QtDialogHost::BrowseForFolder(QWidget* owner, std::string_view title,
                                                         std::string_view startFolder) {
  return BrowseWindowsFolder(
      drives_, startFolder,
      [&](const std::filesystem::path& start) -> std::optional<std::filesystem::path> {
        const QString chosen = QFileDialog::getExistingDirectory(
            owner, ToQString(title), QString::fromStdString(start.string()),
            QFileDialog::ShowDirsOnly);
        if (chosen.isEmpty()) return std::nullopt;
        return std::filesystem::path(chosen.toStdString());
      },
      [&](const std::filesystem::path& refused) {
        MessageBox(owner, UnreachableFolderMessage(refused), MessageKind::Error);
      });
}

std::optional<std::string> QtDialogHost::OpenFileName(QWidget* owner,
                                                      const FileOpenRequest& request) {
  QStringList filters;
  for (const FileFilter& filter : ParseFileFilter(request.filter)) {
    filters.push_back(ToQString(QtNameFilter(filter)));
  }
  const auto pick =
      [&](const std::filesystem::path& start) -> std::optional<std::filesystem::path> {
    QFileDialog dialog(owner, QStringLiteral("開く"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);  // one file, which need not exist yet
    dialog.setNameFilters(filters);
    StartFileDialogAt(dialog, start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
  };
  const auto askCreate = [&](const std::string& windowsPath) {
    return MessageBox(owner, CreateFileQuestion(windowsPath), MessageKind::QuestionYesNo) ==
           MessageAnswer::Yes;
  };
  return OpenWindowsFile(drives_, request, pick, askCreate);
}

int QtDialogHost::PopupMenu(QWidget* owner, const std::vector<MenuItem>& items, QPoint globalPos) {
  QMenu menu(owner);
  for (const MenuItem& item : items) {
    if (item.IsSeparator()) {
      menu.addSeparator();
    } else {
      menu.addAction(ToQString(item.text))->setData(item.command);
    }
  }
  const QAction* chosen = menu.exec(globalPos);
  return chosen ? chosen->data().toInt() : 0;
}

}  // namespace tessel::dialogs
