// The main dialog on a 1024 x 600 screen at 120 dpi, where its layout is as tall as the
// screen (the binary runs on an offscreen screen of that size, see CMakeLists.txt).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <set>

#include "dialogs/Resources.h"
#include "dialogs/testing/ScriptedHost.h"
#include "platform/WineRegistry.h"
#include "res/ResourceIds.h"
#include "tests/support/FixedUuidSource.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/RegistryTestSupport.h"
#include "tests/support/ScriptedPrompt.h"
#include "window/Application.h"
#include "window/MainDialog.h"

namespace tessel {
namespace {

using dialogs::Dialog;
using dialogs::IDCANCEL;
using dialogs::IDOK;

TEST(SmallScreenTest, TheMainDialogFitsTheScreenKeepsItsLayoutAndTabReachesEveryControl) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_EQ(screen.size(), QSize(1024, 600)) << "not on the small screen's configuration";
  ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 120);

  const WineRegistry registry = test::RegistryWithSdk();
  test::MemoryFileSystem files;
  files.AddDirectories("C:\\work");
  test::FixedUuidSource uuids;
  const Services services{registry, files, uuids};
  test::ScriptedPrompt prompt;
  dialogs::ScriptedHost host{prompt};

  std::set<QWidget*> reached;
  host.ExpectDialog([&](Dialog& d) {
    const dialogs::DialogTemplate& layout = dialogs::DialogResource(res::kMainDialog);
    // The layout in pixels fills the screen's height without a title bar; the window with
    // one fits. On a 1366 x 768 screen at the same 120 dpi the layout itself fits.
    const QSize pixels = d.ToPixels({0, 0, layout.width, layout.height}).size();
    ASSERT_GE(pixels.height(), screen.height());
    EXPECT_LE(pixels.height(), 768 - 3 * d.fontMetrics().height());
    EXPECT_TRUE(screen.contains(d.frameGeometry())) << d.frameGeometry().height();
    ASSERT_NE(d.Scroller(), nullptr);
    // Every control keeps its place in dialog units.
    for (const dialogs::ControlTemplate& control : layout.controls) {
      if (control.id != dialogs::kNoId) {
        EXPECT_EQ(d.ItemRect(control.id), d.ToPixels(control.rect)) << control.id;
      }
    }
    // The dialog opens at its top, the project name with the focus in view, the output
    // directory above it too.
    ASSERT_EQ(d.focusWidget(), d.Item(res::kProjectNameEdit));
    EXPECT_EQ(d.Scroller()->verticalScrollBar()->value(), 0);
    // Tab goes round every control and scrolls each into view.
    const QWidget* viewport = d.Scroller()->viewport();
    QWidget* const start = d.focusWidget();
    ASSERT_NE(start, nullptr);
    for (int i = 0; i < 100; ++i) {
      QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
      QWidget* focus = d.focusWidget();
      const QRect shown(focus->mapTo(viewport, QPoint(0, 0)), focus->size());
      EXPECT_TRUE(viewport->rect().contains(shown)) << focus->metaObject()->className();
      reached.insert(focus);
      if (focus == start) break;
    }
    for (const int id : {IDOK, IDCANCEL, res::kDetailButton, res::kSaveOnExitCheck,
                         res::kBrowseButton, res::kProjectVcCheck}) {
      EXPECT_TRUE(reached.count(d.Item(id))) << id;
    }
    d.EndDialog(IDCANCEL);
  });
  Application app(services, host);
  app.Run();
  EXPECT_FALSE(reached.empty());
}

}  // namespace
}  // namespace tessel
