// The preview of a run from the main dialog, on an in-memory disk.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

#include "dialogs/testing/ScriptedHost.h"
#include "model/SdkEnvironment.h"
#include "platform/Codepage.h"
#include "platform/WineRegistry.h"
#include "res/ResourceIds.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/RegistryTestSupport.h"
#include "tests/support/ScriptedPrompt.h"
#include "window/Application.h"
#include "window/MainDialog.h"
#include "window/PreviewDialog.h"

namespace tessel {
namespace {

using dialogs::Dialog;
using dialogs::IDCANCEL;
using dialogs::IDOK;

class PreviewTest : public ::testing::Test {
 protected:
  PreviewTest() {
    files.AddDirectories("C:\\work");
    files.AddDirectories("C:\\SDK\\Users");
  }

  void Run(std::function<void(MainDialog&)> script) {
    host.ExpectDialog(
        [script = std::move(script)](Dialog& d) { script(static_cast<MainDialog&>(d)); });
    Application app(services, host);
    app.Run();
  }

  // The leaves of the preview's tree: "<path below the root> <action>".
  static std::vector<std::string> Leaves(const PreviewDialog& preview) {
    std::vector<std::string> leaves;
    for (QTreeWidgetItemIterator it(preview.Tree()); *it; ++it) {
      if (!(*it)->data(0, Qt::UserRole).isValid()) continue;
      std::string path = (*it)->text(0).toStdString();
      for (QTreeWidgetItem* up = (*it)->parent(); up && up->parent(); up = up->parent()) {
        path = up->text(0).toStdString() + "\\" + path;
      }
      leaves.push_back(path + " " + (*it)->text(1).toStdString());
    }
    return leaves;
  }

  test::MemoryFileSystem files;
  WineRegistry registry = test::RegistryWithSdk();
  RandomUuidSource uuids;
  Services services{registry, files, uuids};
  test::ScriptedPrompt prompt;
  dialogs::ScriptedHost host{prompt};
};

TEST_F(PreviewTest, ShowsThePlannedTreeAndTextsWithoutTouchingTheDisk) {
  const std::string root = "C:\\SDK\\Users\\Demo";
  Run([&](MainDialog& d) {
    d.SetItemText(res::kProjectNameEdit, "Demo");
    d.Control<QCheckBox>(res::kProjectHewCheck)->click();

    // A new project: every file new, and main.c as the run then writes it.
    files.log.clear();
    std::unique_ptr<PreviewDialog> preview = d.MakePreview();
    EXPECT_TRUE(files.log.empty());
    EXPECT_EQ(Leaves(*preview),
              (std::vector<std::string>{"Demo.sln 新規作成", "Demo.vcproj 新規作成",
                                        "src\\main.c 新規作成"}));
    ASSERT_TRUE(preview->SelectFile(root + "\\src\\main.c"));
    const QString planned = preview->ContentText();
    d.Control<QPushButton>(IDOK)->click();
    EXPECT_EQ(planned.toStdString(), Cp932ToUtf8(files.Contents(root + "\\src\\main.c")));
    EXPECT_FALSE(planned.isEmpty());

    // The user's edit of the definitions meets the detail settings' new one: the
    // preview shows the conflict's .new text and what differs from the disk.
    std::string text = files.Contents(root + "\\Demo.vcproj");
    const auto at = text.find("_DEBUG;_CONSOLE");
    ASSERT_NE(at, std::string::npos);
    text.insert(at, "MINE;");
    ASSERT_TRUE(files.WriteFile(root + "\\Demo.vcproj", text));
    d.settings.vcDefine += ";MORE";
    files.log.clear();
    preview = d.MakePreview();
    EXPECT_TRUE(files.log.empty());
    EXPECT_EQ(Leaves(*preview),
              (std::vector<std::string>{"Demo.sln 変更なし",
                                        "Demo.vcproj 競合（新しい内容を .new に書き出し）",
                                        "src\\main.c 変更なし"}));
    ASSERT_TRUE(preview->SelectFile(root + "\\Demo.vcproj"));
    const std::string diff = preview->DiffText().toStdString();
    EXPECT_NE(diff.find("\n-"), std::string::npos) << diff;
    EXPECT_NE(diff.find("MINE;_DEBUG"), std::string::npos) << diff;
    EXPECT_NE(diff.find("\n+"), std::string::npos) << diff;
    EXPECT_NE(preview->ContentText().toStdString().find(";MORE;_DEBUG"), std::string::npos);
    EXPECT_EQ(files.Contents(root + "\\Demo.vcproj"), text);
    d.EndDialog(IDCANCEL);
  });
}

// A regeneration whose project file the user edited in several places, so that the
// difference is longer than the view: the preview opens on its conflict's difference with
// the first hunk at the top and the caret on the first changed line, and the action
// column as wide as its longest text.
TEST_F(PreviewTest, OpensOnTheFirstChangeWithTheActionColumnWhole) {
  const std::string root = "C:\\SDK\\Users\\Demo";
  Run([&](MainDialog& d) {
    d.SetItemText(res::kProjectNameEdit, "Demo");
    d.Control<QCheckBox>(res::kProjectHewCheck)->click();
    d.Control<QPushButton>(IDOK)->click();
    std::string text = files.Contents(root + "\\Demo.vcproj");
    // An edit on every tenth line, and one that meets the new definitions.
    for (std::size_t at = 0, line = 0; (at = text.find("\r\n", at)) != std::string::npos;
         at += 2, ++line) {
      if (line % 10 == 5) text.insert(at, " ");
    }
    const auto defines = text.find("_DEBUG;_CONSOLE");
    ASSERT_NE(defines, std::string::npos);
    text.insert(defines, "MINE;");
    ASSERT_TRUE(files.WriteFile(root + "\\Demo.vcproj", text));
    d.settings.vcDefine += ";MORE";

    std::unique_ptr<PreviewDialog> preview = d.MakePreview();
    preview->resize(640, 360);
    preview->show();
    QApplication::processEvents();
    ASSERT_EQ(preview->Tabs()->currentWidget(), preview->DiffPane());
    QPlainTextEdit& diff = *preview->DiffPane();
    ASSERT_GT(diff.document()->blockCount(),
              3 * diff.viewport()->height() / diff.fontMetrics().height());
    ASSERT_GE(preview->FirstChangedLine(), 0);
    EXPECT_EQ(diff.cursorForPosition(QPoint(2, 2)).blockNumber(), preview->FirstHunkLine());
    EXPECT_EQ(diff.textCursor().blockNumber(), preview->FirstChangedLine());
    EXPECT_TRUE(diff.viewport()->rect().contains(diff.cursorRect()));
    const QChar kind = diff.textCursor().block().text().front();
    EXPECT_TRUE(kind == u'+' || kind == u'-') << diff.textCursor().block().text().toStdString();

    // Read-only, yet the keys move the caret.
    QTest::keyClick(&diff, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(diff.textCursor().blockNumber(), diff.document()->blockCount() - 1);
    QTest::keyClick(&diff, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(diff.textCursor().position(), 0);
    QTest::keyClick(&diff, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(diff.textCursor().hasSelection());
    EXPECT_TRUE(diff.isReadOnly());

    // Ctrl+Tab chooses the other text from the tree too.
    preview->Tree()->setFocus();
    QTest::keyClick(preview->Tree(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(preview->Tabs()->currentWidget(), preview->ContentPane());
    QTest::keyClick(preview->Tree(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(preview->Tabs()->currentWidget(), preview->DiffPane());

    // The action column holds its longest text and lies whole inside the tree.
    preview->resize(preview->sizeHint().expandedTo(QSize(900, 400)));
    QApplication::processEvents();
    QTreeWidget& tree = *preview->Tree();
    int longest = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
      longest = std::max(longest, tree.fontMetrics().horizontalAdvance((*it)->text(1)));
    }
    EXPECT_GT(longest, 0);
    const QHeaderView& header = *tree.header();
    EXPECT_GE(header.sectionSize(1), longest);
    EXPECT_LE(header.sectionViewportPosition(1) + header.sectionSize(1), tree.viewport()->width());
    d.EndDialog(IDCANCEL);
  });
}

// The preview shows every file as the text it is: the Windows tools' files in code page
// 932 or UTF-8 after a signature, the CMake project's files in UTF-8 without one.
TEST(DecodeProjectTextTest, ReadsEachFileInItsEncoding) {
  const std::string japanese = "表示\n";
  EXPECT_EQ(DecodeProjectText(Utf8ToCp932(japanese)), QString::fromUtf8("表示\n"));
  EXPECT_EQ(DecodeProjectText("\xEF\xBB\xBF" + japanese), QString::fromUtf8("表示\n"));
  EXPECT_EQ(DecodeProjectText("# " + japanese), QString::fromUtf8("# 表示\n"));
  EXPECT_EQ(DecodeProjectText("plain\n"), QStringLiteral("plain\n"));
  // Half-width kana in code page 932 whose bytes also form UTF-8 (ñ) stay kana.
  EXPECT_EQ(DecodeProjectText(Utf8ToCp932("ﾃｱ")), QString::fromUtf8("ﾃｱ"));
}

}  // namespace
}  // namespace tessel
