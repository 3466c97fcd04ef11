// The preview of a run from the main dialog, on an in-memory disk.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "dialogs/testing/ScriptedHost.h"
#include "model/SdkEnvironment.h"
#include "platform/Codepage.h"
#include "platform/WineRegistry.h"
#include "res/ResourceIds.h"
#include "tests/support/MemoryFileSystem.h"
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
  WineRegistry registry = WineRegistry::FromText(
      "WINE REGISTRY Version 2\n\n[Software\\\\SOLKARN\\\\TQ510SYS\\\\SDK] 1700000000\n"
      "\"Product\"=\"Qx530\"\n\n[Software\\\\SOLKARN\\\\TQ510SYS\\\\SDK\\\\Qx530] 1700000000\n"
      "\"Path\"=\"C:\\\\SDK\"\n");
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
