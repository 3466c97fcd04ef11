#include "dialogs/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "dialogs/ControlKinds.h"
#include "dialogs/DialogUnits.h"

namespace tessel::dialogs {

namespace {

constexpr QChar kBreak(0x200B);  // zero-width space: a line may break here

bool IsSeparator(QChar c) { return c == u'\\' || c == u'/'; }

// Kana, ideographs and full- and half-width forms: a line may break between any two of
// them, so they never make a run too long to wrap.
bool BreaksAnyway(QChar c) { return c.unicode() >= 0x3000 && !c.isSurrogate(); }

}  // namespace

QString BreakablePaths(const QString& text, const QFontMetrics& metrics, int maxWidth) {
  QString out;
  QString run;  // the characters since the last place a line may break
  const auto flush = [&] {
    if (metrics.horizontalAdvance(run) <= maxWidth) {
      out += run;
    } else {
      for (qsizetype i = 0; i < run.size(); ++i) {
        out += run[i];
        if (i + 1 < run.size() && !run[i].isHighSurrogate()) out += kBreak;
      }
    }
    run.clear();
  };
  for (const QChar c : text) {
    if (IsSeparator(c)) {
      run += c;
      flush();
      out += kBreak;
    } else if (c.isSpace() || BreaksAnyway(c)) {
      flush();
      out += c;
    } else {
      run += c;
    }
  }
  flush();
  return out;
}

MessageBoxDialog::MessageBoxDialog(QWidget* owner, std::string_view caption, std::string_view text,
                                   MessageKind kind)
    : QMessageBox(owner), owner_(owner), kind_(kind) {
  setWindowTitle(ToQString(caption));
  // The dialogs' font, so that a path reads in a box as it does in the dialog it came from.
  setFont(ProgramFont());
  setTextFormat(Qt::PlainText);
  // The widest a line of text gets before Qt's box wraps it: half the screen, at most 500
  // pixels, less the icon.
  const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
  const int icon = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  const int line = std::min(screenWidth / 2, 500) - 2 * icon;
  setText(BreakablePaths(ToQString(text), fontMetrics(), std::max(line, 100)));
  // The buttons carry the captions a Japanese desktop gives them.
  const auto add = [this](QMessageBox::StandardButton button, const char* buttonCaption) {
    addButton(button)->setText(QString::fromUtf8(buttonCaption));
  };
  switch (kind) {
    case MessageKind::Error:
      setIcon(QMessageBox::Critical);
      add(QMessageBox::Ok, "OK");
      break;
    case MessageKind::QuestionOkCancel:
      setIcon(QMessageBox::Question);
      add(QMessageBox::Ok, "OK");
      add(QMessageBox::Cancel, "キャンセル");
      break;
    case MessageKind::QuestionYesNo:
      setIcon(QMessageBox::Question);
      add(QMessageBox::Yes, "はい(&Y)");
      add(QMessageBox::No, "いいえ(&N)");
      break;
    case MessageKind::Information:
      setIcon(QMessageBox::NoIcon);
      add(QMessageBox::Ok, "OK");
      break;
  }
  setDefaultButton(kind == MessageKind::QuestionYesNo ? QMessageBox::Yes : QMessageBox::Ok);
}

MessageAnswer MessageBoxDialog::Answer(int result) const {
  switch (result) {
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    case QMessageBox::Ok:
      return MessageAnswer::Ok;
    default:  // closed without a button
      if (kind_ == MessageKind::QuestionOkCancel) return MessageAnswer::Cancel;
      if (kind_ == MessageKind::QuestionYesNo) return MessageAnswer::No;
      return MessageAnswer::Ok;
  }
}

int MessageBoxDialog::WidthForTitle(const QString& title) {
  // The window manager draws the title in its title font, often bold, beside the window
  // icon and up to three buttons (minimise, maximise, close), each about as wide as the
  // bar is high, with some room between them (openbox shortened "Tessel2" with less).
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int bar = metrics.height() + 8;
  return metrics.horizontalAdvance(title) + 6 * bar;
}

void MessageBoxDialog::KeepTitleWidth() {
  const int wanted = WidthForTitle(windowTitle());
  if (width() >= wanted) return;
  const int height = layout() && layout()->hasHeightForWidth()
                         ? std::max(layout()->totalHeightForWidth(wanted), minimumHeight())
                         : this->height();
  setFixedSize(wanted, height);
}

void MessageBoxDialog::CentreOnOwner() {
  const QWidget* owner = owner_ ? owner_->window() : nullptr;
  QRect area;
  if (owner && owner->isVisible()) {
    area = owner->frameGeometry();
  } else {
    // An owner that is not up yet (the main dialog while it opens) has no place: the box
    // goes to the middle of the screen, where that dialog will appear.
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    area = screen->availableGeometry();
  }
  QRect frame = frameGeometry();
  frame.moveCenter(area.center());
  // Never off the screen: the title bar stays within reach.
  if (const QScreen* screen = QGuiApplication::screenAt(area.center())) {
    const QRect available = screen->availableGeometry();
    frame.moveRight(std::min(frame.right(), available.right()));
    frame.moveBottom(std::min(frame.bottom(), available.bottom()));
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
  }
  move(frame.topLeft());
}

void MessageBoxDialog::showEvent(QShowEvent* event) {
  // Qt's box takes its size here; the width for the title and the place follow from it.
  QMessageBox::showEvent(event);
  KeepTitleWidth();
  CentreOnOwner();
  // The focus on the default button is drawn from the start, as in the dialogs.
  setAttribute(Qt::WA_KeyboardFocusChange);
}

bool MessageBoxDialog::event(QEvent* event) {
  const bool handled = QMessageBox::event(event);
  // Qt's box sizes itself again whenever its layout asks.
  if (event->type() == QEvent::LayoutRequest && isVisible()) KeepTitleWidth();
  return handled;
}

void MessageBoxDialog::keyPressEvent(QKeyEvent* event) {
  QMessageBox::keyPressEvent(event);
  // Ctrl+C copies the box's text as the program wrote it, without the break marks.
  if (event == QKeySequence::Copy) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(clipboard->text().remove(kBreak));
  }
}

}  // namespace tessel::dialogs
