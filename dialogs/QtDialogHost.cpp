/*
 * Connects the dialog framework to real Qt windows. A modal run uses the dialog's own exec loop,
 * posted commands travel as queued Qt calls, and message boxes, waits and menus open real Qt
 * widgets. The file and folder choosers are Qt's non-native QFileDialog listing through
 * JapaneseFileModel. OpenWindowsFile and BrowseWindowsFolder receive drives_ and two callbacks:
 * one runs a dialog at a start path and returns the chosen host path or nothing, the other reports
 * or asks about the result through this host's MessageBox.
 */
#include "dialogs/QtDialogHost.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <iterator>

#include "dialogs/ControlKinds.h"
#include "dialogs/Dialog.h"
#include "dialogs/DialogUnits.h"
#include "dialogs/FileOpenDialog.h"
#include "dialogs/FolderBrowser.h"
#include "dialogs/MessageBox.h"
#include "dialogs/WaitNote.h"

namespace tessel::dialogs {

// An empty start leaves the dialog's own directory; otherwise the folder and the name are set
// separately, so "/a/b/x.lib" opens in /a/b with "x.lib" in the name field.
void StartFileDialogAt(QFileDialog& dialog, const std::filesystem::path& start) {
  if (start.empty()) return;
  dialog.setDirectory(QString::fromStdString(start.parent_path().string()));
  dialog.selectFile(QString::fromStdString(start.filename().string()));
}

QVariant JapaneseFileModel::data(const QModelIndex& index, int role) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  // Only the display text of a QFileSystemModel source is rewritten; any other role, an invalid
  // index or a different source goes to the base proxy unchanged.
  if (!files || role != Qt::DisplayRole || !index.isValid()) {
    return QIdentityProxyModel::data(index, role);
  }
  // The file system questions are asked of the source model, so the proxy index is mapped back
  // first.
  const QModelIndex source = mapToSource(index);
  switch (index.column()) {
    case 1:  // size; a folder has none
      if (files->isDir(source)) break;
      return japanese_.formattedDataSize(files->size(source));
    case 2: {  // type: a file's is its MIME type's comment, in the default (Japanese) locale
      const QFileInfo info = files->fileInfo(source);
      if (info.isRoot()) return QString::fromUtf8("ドライブ");
      if (info.isDir()) return QString::fromUtf8("フォルダー");
      // A file's type falls through to the base data, as does a folder's size in column 1.
      break;
    }
    case 3:  // date modified
      // ShortFormat in the Japanese locale gives year-first, 24-hour dates, whatever the program's
      // own locale is.
      return japanese_.toString(files->lastModified(source), QLocale::ShortFormat);
    default:
      break;
  }
  return QIdentityProxyModel::data(index, role);
}

QVariant JapaneseFileModel::headerData(int section, Qt::Orientation orientation, int role) const {
  static const char* const kHeaders[] = {"名前", "サイズ", "種類", "更新日時"};
  // Only horizontal display headers for sections 0 to 3 come from the table; anything else goes to
  // the base proxy.
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
      section < static_cast<int>(std::size(kHeaders))) {
    return QString::fromUtf8(kHeaders[section]);
  }
  return QIdentityProxyModel::headerData(section, orientation, role);
}

void UseJapaneseFileModel(QFileDialog& dialog) {
  // Only Qt's own dialog accepts a proxy model; the model is parented to the dialog, so it is
  // deleted along with it.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setProxyModel(new JapaneseFileModel(&dialog));
}

std::unique_ptr<QFileDialog> MakeFolderDialog(QWidget* owner, const QString& title,
                                              const std::filesystem::path& start) {
  auto dialog = std::make_unique<QFileDialog>(owner, title, QString::fromStdString(start.string()));
  dialog->setFileMode(QFileDialog::Directory);
  // ShowDirsOnly with Directory mode lists folders alone, and only a folder can be accepted.
  dialog->setOption(QFileDialog::ShowDirsOnly);
  UseJapaneseFileModel(*dialog);
  return dialog;
}

int QtDialogHost::RunModal(Dialog& dialog) {
  // Prepare can already end the dialog, for example from its Initialize; then exec is skipped and
  // that end code is returned, and a run that finishes without an end returns IDCANCEL.
  dialog.Prepare();
  if (dialog.Ended()) return dialog.EndCode();
  dialog.exec();
  return dialog.Ended() ? dialog.EndCode() : IDCANCEL;
}

void QtDialogHost::SchedulePosted(Dialog& dialog) {
  // The call runs once the event loop does, so a command posted while the dialog opens arrives
  // after exec starts; with the dialog as context, the call is dropped if the dialog is destroyed
  // first.
  QMetaObject::invokeMethod(
      &dialog, [&dialog] { dialog.DeliverPosted(); }, Qt::QueuedConnection);
}

MessageAnswer QtDialogHost::MessageBox(QWidget* owner, std::string_view text, MessageKind kind,
                                       std::string_view details) {
  MessageBoxDialog box(owner, caption_, text, kind);
  // Only non-empty details add a details area, so a box without them has no details button.
  if (!details.empty()) box.setDetailedText(ToQString(details));
  return box.Answer(box.exec());
}

bool QtDialogHost::Wait(QWidget* owner, std::string_view text,
                        const std::function<bool()>& attempt) {
  WaitNote note(owner, caption_, text);
  return note.WaitFor(attempt);
}

std::optional<std::string> QtDialogHost::BrowseForFolder(QWidget* owner, std::string_view title,
                                                         std::string_view startFolder) {
  // Each pick opens a new folder dialog at its start path and returns nothing on cancel or an
  // empty selection; the second callback shows a refused folder in an error box.
  return BrowseWindowsFolder(
      drives_, startFolder,
      [&](const std::filesystem::path& start) -> std::optional<std::filesystem::path> {
        const std::unique_ptr<QFileDialog> dialog =
            MakeFolderDialog(owner, ToQString(title), start);
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
          return std::nullopt;
        }
        return std::filesystem::path(dialog->selectedFiles().front().toStdString());
      },
      [&](const std::filesystem::path& refused) {
        MessageBox(owner, UnreachableFolderMessage(refused), MessageKind::Error);
      });
}

std::optional<std::string> QtDialogHost::OpenFileName(QWidget* owner,
                                                      const FileOpenRequest& request) {
  QStringList filters;
  // The filters are converted once and shared by every pick of this request.
  for (const FileFilter& filter : ParseFileFilter(request.filter)) {
    filters.push_back(ToQString(QtNameFilter(filter)));
  }
  const auto pick =
      [&](const std::filesystem::path& start) -> std::optional<std::filesystem::path> {
    QFileDialog dialog(owner, QStringLiteral("開く"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);  // one file, which need not exist yet
    dialog.setNameFilters(filters);
    UseJapaneseFileModel(dialog);
    StartFileDialogAt(dialog, start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
  };
  // Creating is agreed only on a Yes answer; any other answer declines.
  const auto askCreate = [&](const std::string& windowsPath) {
    return MessageBox(owner, CreateFileQuestion(windowsPath), MessageKind::QuestionYesNo) ==
           MessageAnswer::Yes;
  };
  return OpenWindowsFile(drives_, request, pick, askCreate);
}

int QtDialogHost::PopupMenu(QWidget* owner, const std::vector<MenuItem>& items, QPoint globalPos) {
  QMenu menu(owner);
  menu.setFont(ProgramFont());  // a menu is a window of its own: it inherits no font
  // Each item's command is stored in its action's data; the chosen action's command is returned,
  // or 0 when the menu closes with nothing chosen.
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
