// The focus is drawn on every kind of control that takes it, the default button included:
// each control looks different with the focus than with the focus elsewhere. Built into
// the 96 dpi test binary and the 120 dpi one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "dialogs/CommonControls.h"
#include "dialogs/PropertySheet.h"
#include "dialogs/testing/ScriptedHost.h"
#include "platform/WineRegistry.h"
#include "res/ResourceIds.h"
#include "res/SheetLayouts.h"
#include "tests/support/FixedUuidSource.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/RegistryTestSupport.h"
#include "tests/support/ScriptedPrompt.h"
#include "ui/DetailSettingsDialog.h"
#include "window/Application.h"
#include "window/MainDialog.h"

namespace tessel {
namespace {

using dialogs::Dialog;
using dialogs::IDCANCEL;
using dialogs::IDOK;

// `control` as it is drawn with the focus on `focus`.
QImage DrawnWithFocusOn(QWidget& control, QWidget& focus) {
  focus.setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(focus.hasFocus());
  return control.grab().toImage();
}

struct FocusCase {
  const char* control;
  std::function<QWidget&(MainDialog&)> widget;
};

TEST(FocusTest, EveryKindOfControlShowsTheFocus) {
  const WineRegistry registry = test::RegistryWithSdk();
  test::MemoryFileSystem files;
  files.AddDirectories("C:\\work");
  test::FixedUuidSource uuids;
  const Services services{registry, files, uuids};
  test::ScriptedPrompt prompt;
  dialogs::ScriptedHost host{prompt};

  const FocusCase cases[] = {
      {"作成, the default button", [](MainDialog& d) -> QWidget& { return *d.Item(IDOK); }},
      {"終了", [](MainDialog& d) -> QWidget& { return *d.Item(IDCANCEL); }},
      {"a check box", [](MainDialog& d) -> QWidget& { return *d.Item(res::kSaveOnExitCheck); }},
      {"a radio button",
       [](MainDialog& d) -> QWidget& {
         return *d.sheet.Page(0).Item(res::libpage::kNoDeviceIdRadio);
       }},
      {"the sheet's tabs",
       [](MainDialog& d) -> QWidget& { return *d.sheet.TabControl().focusProxy(); }},
  };
  host.ExpectDialog([&](Dialog& dialog) {
    auto& d = static_cast<MainDialog&>(dialog);
    d.activateWindow();
    QApplication::processEvents();
    QWidget& elsewhere = *d.Item(res::kProjectNameEdit);
    for (const FocusCase& c : cases) {
      SCOPED_TRACE(c.control);
      QWidget& control = c.widget(d);
      const QImage focused = DrawnWithFocusOn(control, control);
      const QImage unfocused = DrawnWithFocusOn(control, elsewhere);
      EXPECT_EQ(focused.size(), unfocused.size());
      EXPECT_NE(focused, unfocused);
    }

    // A row of a list: the detail settings' list with its first entry current.
    DetailSettingsDialog detail(host, &d);
    detail.vcInclude = "C:\\SDK\\inc;C:\\SDK\\more";
    host.ExpectDialog([&](Dialog& shown) {
      shown.activateWindow();
      QApplication::processEvents();
      auto& list = *shown.Control<dialogs::ListView>(res::kEntryList);
      list.SelectItem(0);
      const QImage focused = DrawnWithFocusOn(list, list);
      const QImage unfocused = DrawnWithFocusOn(list, *shown.Item(IDOK));
      EXPECT_NE(focused, unfocused) << "list row";
      shown.EndDialog(IDCANCEL);
    });
    detail.DoModal();
    d.EndDialog(IDCANCEL);
  });
  Application app(services, host);
  app.Run();
}

}  // namespace
}  // namespace tessel
