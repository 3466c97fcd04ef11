/*
 * Runs EntryDialog and SectionEntryDialog under a ScriptedHost, once ending with OK and once with
 * Cancel. Each run checks the caption, the starting texts and the focus. It then checks that only
 * OK gives back the edited texts.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>

#include "dialogs/testing/ScriptedHost.h"
#include "res/ResourceIds.h"
#include "tests/support/ScriptedPrompt.h"
#include "ui/EntryDialog.h"
#include "ui/SectionEntryDialog.h"

namespace tessel {
namespace {

using dialogs::Dialog;
using dialogs::IDCANCEL;
using dialogs::IDOK;
using dialogs::ScriptedHost;

class EntryDialogsTest : public ::testing::Test {
 protected:
  test::ScriptedPrompt prompt;
  ScriptedHost host{prompt};
};

TEST_F(EntryDialogsTest, TheEntryDialogShowsItsCaptionAndTextAndReturnsTheTextAsTyped) {
  for (const int end : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(end);
    EntryDialog edit(host);
    edit.captionText = "ライブラリファイル";
    edit.entryText = "C:\\SDK\\lib\\a.lib";
    host.ExpectDialog([end](Dialog& d) {
      EXPECT_EQ(d.windowTitle(), QStringLiteral("ライブラリファイル"));
      EXPECT_EQ(d.ItemText(res::kEntryEdit), "C:\\SDK\\lib\\a.lib");
      EXPECT_EQ(d.focusWidget(), d.Item(res::kEntryEdit));
      // Typed as a user would: a line break needs Ctrl+Enter, Enter is OK.
      QWidget* text = d.Item(res::kEntryEdit);
      QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
      QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
      QTest::keyClicks(text, " x;y ");
      // Return acts as OK and Escape as Cancel; the Ctrl+Return before them added a line break
      // instead.
      QTest::keyClick(text, end == IDOK ? Qt::Key_Return : Qt::Key_Escape);
    });
    EXPECT_EQ(edit.DoModal(), end);
    // After OK the text comes back as typed, blanks and line break included; Cancel leaves the
    // field as it was set.
    EXPECT_EQ(edit.entryText, end == IDOK ? "C:\\SDK\\lib\\a.lib\n x;y " : "C:\\SDK\\lib\\a.lib");
  }
}

TEST_F(EntryDialogsTest, TheSectionDialogTakesBothTextsWithoutAnyCheck) {
  for (const int end : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(end);
    SectionEntryDialog edit(host);
    edit.captionText = "セクション";
    edit.addressText = "08800000";
    edit.sectionText = "P,C,D,B";
    host.ExpectDialog([end](Dialog& d) {
      EXPECT_EQ(d.windowTitle(), QStringLiteral("セクション"));
      EXPECT_EQ(d.ItemText(res::kAddressEdit), "08800000");
      EXPECT_EQ(d.ItemText(res::kSectionEdit), "P,C,D,B");
      EXPECT_EQ(d.focusWidget(), d.Item(res::kAddressEdit));
      // Neither text is checked: an address that is not hex and an empty section list both come
      // back after OK.
      d.SetItemText(res::kAddressEdit, "not hex at all");
      d.SetItemText(res::kSectionEdit, "");
      d.Command(end);
    });
    EXPECT_EQ(edit.DoModal(), end);
    EXPECT_EQ(edit.addressText, end == IDOK ? "not hex at all" : "08800000");
    EXPECT_EQ(edit.sectionText, end == IDOK ? "" : "P,C,D,B");
  }
}

}  // namespace
}  // namespace tessel
