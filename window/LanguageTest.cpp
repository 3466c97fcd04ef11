#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <cerrno>
#include <clocale>
#include <cstdlib>

#include "platform/LocaleText.h"
#include "window/Language.h"

namespace tessel {
namespace {

// Whatever locale and languages the user has, the window's standard texts and the
// system's reasons are Japanese: under the C locale, under POSIX, and under C.UTF-8 (where
// glibc 2.41 no longer translates), with the user's own LANGUAGE set to something else.
TEST(LanguageTest, QtsTextsAndTheSystemsReasonsAreJapaneseWhateverTheLocale) {
  for (const char* locale : {"C", "POSIX", "C.UTF-8"}) {
    SCOPED_TRACE(locale);
    setenv("LANGUAGE", "fr:en", 1);
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr);
    PrepareJapaneseMessages();
    ASSERT_TRUE(InstallJapaneseTranslations(*QCoreApplication::instance()));
    EXPECT_EQ(SystemErrorText(ENOENT), "そのようなファイルやディレクトリはありません");
    EXPECT_EQ(SystemErrorText(EACCES), "許可がありません");
    EXPECT_EQ(SystemErrorText(ENOSPC), "デバイスに空き領域がありません");
  }
  // An edit's own context menu, and the standard dialogs' texts.
  QLineEdit edit;
  QMenu* menu = edit.createStandardContextMenu();
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    texts.push_back(action->text().section(u'\t', 0, 0));  // without the shortcut
  }
  delete menu;
  EXPECT_TRUE(texts.contains(QStringLiteral("元に戻す(&U)"))) << texts.join(u',').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("すべてを選択"))) << texts.join(u',').toStdString();
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Files of type:"),
            QStringLiteral("ファイルの種類:"));
  EXPECT_EQ(QLocale().language(), QLocale::Japanese);
}

}  // namespace
}  // namespace tessel
