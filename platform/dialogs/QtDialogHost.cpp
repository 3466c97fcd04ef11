/*
 * Implements the DialogHost on Qt: modal runs through QDialog::exec, posted commands through
 * queued invocation on the dialog, plus message boxes, folder and file pickers and popup menus.
 * The pickers hand Qt's file dialogs to BrowseWindowsFolder and OpenWindowsFile together with
 * drives_, which work between the host paths Qt returns and the Windows-style paths callers see.
 * Message boxes take caption_ as their title and Japanese button captions.
 */
#include "platform/dialogs/QtDialogHost.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "platform/dialogs/ControlKinds.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/FileOpenDialog.h"
#include "platform/dialogs/FolderBrowser.h"

namespace tessel::dialogs {

// InitDialog runs before the window shows, so an OnInitDialog that ends the dialog returns its
// code without ever opening it. A dialog closed without EndDialog reports IDCANCEL.
int QtDialogHost::RunModal(Dialog& dialog) {
  dialog.InitDialog();
  if (dialog.Ended()) return dialog.EndCode();
  if (!dialog.parentWidget()) {
    // A dialog without an owner opens in the middle of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect frame = dialog.frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      dialog.move(frame.topLeft());
    }
  }
  dialog.exec();
  return dialog.Ended() ? dialog.EndCode() : IDCANCEL;
}

void QtDialogHost::SchedulePosted(Dialog& dialog) {
  // The queued connection defers delivery to the event loop, so a command posted during
  // OnInitDialog arrives only after exec has shown the dialog. Each post schedules a delivery; a
  // later one finding the queue already drained does nothing.
  QMetaObject::invokeMethod(
      &dialog, [&dialog] { dialog.DeliverPosted(); }, Qt::QueuedConnection);
}

MessageAnswer QtDialogHost::MessageBox(QWidget* owner, std::string_view text, MessageKind kind,
                                       std::string_view details) {
  QMessageBox box(owner);
  box.setWindowTitle(ToQString(caption_));
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQString(text));
  if (!details.empty()) box.setDetailedText(ToQString(details));
  // The buttons carry the captions a Japanese desktop gives them.
  const auto add = [&box](QMessageBox::StandardButton button, const char* caption) {
    box.addButton(button)->setText(QString::fromUtf8(caption));
  };
  switch (kind) {
    case MessageKind::Error:
      box.setIcon(QMessageBox::Critical);
      add(QMessageBox::Ok, "OK");
      break;
    case MessageKind::QuestionOkCancel:
      box.setIcon(QMessageBox::Question);
      add(QMessageBox::Ok, "OK");
      add(QMessageBox::Cancel, "キャンセル");
      break;
    case MessageKind::QuestionYesNo:
      box.setIcon(QMessageBox::Question);
      add(QMessageBox::Yes, "はい(&Y)");
      add(QMessageBox::No, "いいえ(&N)");
      break;
    case MessageKind::Information:
      box.setIcon(QMessageBox::NoIcon);
      add(QMessageBox::Ok, "OK");
      break;
  }
  // Enter picks Yes in a Yes/No box and OK otherwise, including OK in an OK/Cancel box.
  box.setDefaultButton(kind == MessageKind::QuestionYesNo ? QMessageBox::Yes : QMessageBox::Ok);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    case QMessageBox::Ok:
      return MessageAnswer::Ok;
    // A box closed without a button maps to the refusing answer of its kind: Cancel, No, or OK for
    // single-button boxes.
    default:  // closed without a button
      if (kind == MessageKind::QuestionOkCancel) return MessageAnswer::Cancel;
      if (kind == MessageKind::QuestionYesNo) return MessageAnswer::No;
      return MessageAnswer::Ok;
  }
}

std::optional<std::string> QtDialogHost::BrowseForFolder(QWidget* owner, std::string_view title,
                                                         std::string_view startFolder) {
  // The callback gets a start folder as a host path and returns the chosen host path; Qt's empty
  // result on cancel becomes nullopt.
  return BrowseWindowsFolder(
      drives_, startFolder,
      [&](const std::filesystem::path& start) -> std::optional<std::filesystem::path> {
        const QString chosen = QFileDialog::getExistingDirectory(
            owner, ToQString(title), QString::fromStdString(start.string()),
            QFileDialog::ShowDirsOnly);
        if (chosen.isEmpty()) return std::nullopt;
        return std::filesystem::path(chosen.toStdString());
      });
}

std::optional<std::string> QtDialogHost::OpenFileName(QWidget* owner,
                                                      const FileOpenRequest& request) {
  QStringList filters;
  for (const FileFilter& filter : ParseFileFilter(request.filter)) {
    filters.push_back(ToQString(QtNameFilter(filter)));
  }
  // AnyFile lets the user name a file that does not exist yet; askCreate turns the Yes/No answer
  // into the boolean OpenWindowsFile uses to decide whether a missing file may be created.
  const auto pick =
      [&](const std::filesystem::path& start) -> std::optional<std::filesystem::path> {
    QFileDialog dialog(owner, QStringLiteral("開く"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);  // one file, which need not exist yet
    dialog.setNameFilters(filters);
    if (!start.empty()) dialog.setDirectory(QString::fromStdString(start.string()));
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
  // Each command id rides in its action's data; a dismissed menu returns 0, so only nonzero
  // command ids can be told apart from no choice.
  return chosen ? chosen->data().toInt() : 0;
}

}  // namespace tessel::dialogs
