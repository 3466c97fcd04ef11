#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyleOption>
#include <QTextLayout>
#include <string>

#include "dialogs/ControlKinds.h"
#include "dialogs/DialogUnits.h"
#include "dialogs/MessageBox.h"

namespace tessel::dialogs {
namespace {

// A path of 289 characters, as a generation run may show it in a question.
std::string LongPath() {
  std::string path = "C:\\SDK\\Users";
  while (path.size() < 280) path += "\\ProjectFolder";
  path.resize(280);
  return path + "\\main.c";
}

QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The lines Qt lays `text` out in at `width` pixels of `font`, word-wrapped as a label does.
QStringList Lines(const QString& text, const QFont& font, int width) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QStringList lines;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    lines.push_back(text.mid(line.textStart(), line.textLength()));
  }
  layout.endLayout();
  return lines;
}

TEST(MessageBoxTest, ABoxIsWideEnoughForItsTitleAndTheFrameButtons) {
  MessageBoxDialog box(nullptr, "Tessel2", "完了しました！", MessageKind::Information);
  box.show();
  const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
  // The title itself, the window icon and three buttons about as wide as the bar is high.
  EXPECT_GE(box.width(), title.horizontalAdvance(QStringLiteral("Tessel2")) + 4 * title.height());
  EXPECT_EQ(box.windowTitle(), QStringLiteral("Tessel2"));
  box.close();
}

TEST(MessageBoxTest, ALongPathWrapsAfterItsSeparatorsInsideTheBox) {
  const std::string text = LongPath() + "\nこのファイルは存在しません。作成しますか？";
  MessageBoxDialog box(nullptr, "Tessel2", text, MessageKind::QuestionYesNo);
  box.show();
  EXPECT_LE(box.frameGeometry().width(), Screen().width());
  const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  ASSERT_NE(label, nullptr);
  // Nothing is cut: the text as laid out fits the label's width.
  const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 100000),
                                                         Qt::TextWordWrap, label->text());
  EXPECT_LE(needed.width(), label->width());
  EXPECT_GT(needed.height(), 2 * label->fontMetrics().height());  // the path took lines
  // The text is the program's, the break marks aside.
  EXPECT_EQ(ToUtf8(label->text().remove(QChar(0x200B))), text);
  box.close();
}

TEST(MessageBoxTest, PathsBreakAfterTheirSeparatorsAndOverlongRunsAnywhere) {
  const QFont font = QApplication::font();
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(QStringLiteral("C:\\SDK\\Users\\Project")) + 2;
  struct Case {
    const char* text;
    const char* lastCharacters;  // what every line but the last may end with
  };
  const Case cases[] = {
      {"C:\\SDK\\Users\\ProjectFolder\\ProjectFolder\\ProjectFolder\\main.c", "\\"},
      {"/home/user/work/ProjectFolder/ProjectFolder/ProjectFolder/main.c", "/"},
      {"C:\\SDK\\AFolderNameFarTooLongForAnyLineOfTheBoxAtAll\\main.c", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QString broken = BreakablePaths(QString::fromUtf8(c.text), metrics, width);
    EXPECT_EQ(QString(broken).remove(QChar(0x200B)), QString::fromUtf8(c.text));
    const QStringList lines = Lines(broken, font, width);
    ASSERT_GT(lines.size(), 1);
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const QString line = QString(lines[i]).remove(QChar(0x200B));
      EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
      if (i + 1 < lines.size() && *c.lastCharacters) {
        EXPECT_TRUE(line.endsWith(QString::fromUtf8(c.lastCharacters))) << line.toStdString();
      }
    }
  }
  // Text without paths or overlong runs stays as it is.
  const QString plain = QStringLiteral("プロジェクトの設定を保存しますか？");
  EXPECT_EQ(BreakablePaths(plain, metrics, width), plain);
}

TEST(MessageBoxTest, ABoxOpensCentredOnItsOwnerOrOnTheScreen) {
  QWidget owner;
  owner.setGeometry(Screen().x() + 40, Screen().y() + 60, 500, 400);
  struct Case {
    const char* what;
    bool ownerShown;
    bool withOwner;
  };
  const Case cases[] = {
      {"an owner that is up", true, true},
      {"an owner that is not up yet", false, true},
      {"no owner", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    owner.setVisible(c.ownerShown);
    MessageBoxDialog box(
        c.withOwner ? &owner : nullptr, "Tessel2",
        "レジストリから製品名を読み込めませんでした。\nアプリケーションを終了します。",
        MessageKind::Error);
    box.show();
    const QPoint centre = c.ownerShown ? owner.frameGeometry().center() : Screen().center();
    const QPoint offset = box.frameGeometry().center() - centre;
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
    box.close();
  }
}

// A box speaks in the dialogs' font, and the focus on its default button is drawn from the
// start (with the focus there the button would otherwise look as it does without it).
TEST(MessageBoxTest, ABoxUsesTheDialogFontAndShowsTheFocusFromTheStart) {
  MessageBoxDialog box(nullptr, "Tessel2", "完了しました！", MessageKind::Error);
  EXPECT_EQ(box.font().family(), ProgramFont().family());
  box.show();
  QApplication::processEvents();
  QStyleOption option;
  option.initFrom(box.defaultButton());
  EXPECT_TRUE(option.state & QStyle::State_KeyboardFocusChange);
  box.close();
}

}  // namespace
}  // namespace tessel::dialogs
