#include "ui/SettingsSheet.h"

#include "dialogs/CommonControls.h"
#include "res/ResourceIds.h"

namespace tessel {

SettingsSheet::SettingsSheet(SheetOwner& owner, dialogs::DialogHost& host)
    : libPage(owner, host), srcPage(owner, host) {
  AddPage(libPage);
  AddPage(srcPage);
}

void SettingsSheet::PlaceInFrame(dialogs::Dialog& mainDialog) {
  // The sheet is no stop of its own: Tab goes from the main dialog's controls through the
  // tab strip and the current page's controls, and on.
  setFocusPolicy(Qt::NoFocus);
  const QWidget* frame = mainDialog.Item(res::kSheetFrame);
  if (!frame) return;
  const QRect place = frame->geometry();
  const QSize tabs = TabControl().size();
  const QSize margin = size() - tabs;
  setGeometry(place);
  raise();
  update();
  TabControl().resize(place.width() - margin.width(), place.height() - margin.height());
  SetActivePage(0);
}

}  // namespace tessel
