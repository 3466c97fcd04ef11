#include "dialogs/PropertySheet.h"

#include "dialogs/CommonControls.h"

namespace tessel::dialogs {

// The room between the sheet's edge and its tab strip, in dialog units of the pages.
constexpr DialogRect kSheetMargin{0, 0, 2, 2};

void PropertyPage::Activate() {
  if (!created_) {
    created_ = true;
    Prepare();
    return;
  }
  OnSetActive();
}

void PropertyPage::OnSetActive() { UpdateData(Exchange::Show); }

bool PropertyPage::OnKillActive() { return UpdateData(Exchange::Collect); }

PropertySheet::~PropertySheet() {
  for (const QPointer<PropertyPage>& page : pages_) {
    if (page) page->setParent(nullptr);
  }
}

void PropertySheet::Create(QWidget* parent) {
  // Over a dialog the sheet lies among its controls, in the same (maybe scrolled) area.
  if (auto* dialog = qobject_cast<Dialog*>(parent)) parent = dialog->ClientArea();
  setParent(parent);
  // Like any window the sheet paints its own background over what lies beneath it.
  setAutoFillBackground(true);
  tabs_ = new TabStrip(this);
  // Nothing labels the sheet in its dialog: its tabs are read by the dialog's caption.
  tabs_->setAccessibleName(parent->window()->windowTitle());
  tabs_->focusProxy()->setAccessibleName(tabs_->accessibleName());
  QSize largest;
  for (PropertyPage* page : pages_) {
    page->setParent(this);
    page->hide();
    tabs_->InsertItem(tabs_->ItemCount(), page->Layout().caption);
    largest = largest.expandedTo(page->size());
  }
  // The tab strip holds the largest page in its page area, with a margin around it.
  const QRect margin = pages_.empty() ? QRect() : pages_.front()->ToPixels(kSheetMargin);
  tabs_->resize(largest);
  const QSize frame = tabs_->size() - tabs_->DisplayRect().size();
  tabs_->setGeometry(margin.width(), margin.height(), largest.width() + frame.width(),
                     largest.height() + frame.height());
  resize(tabs_->width() + 2 * margin.width(), tabs_->height() + 2 * margin.height());
  // Pages lie over the tab strip's page area, where the strip never moves them from.
  const QPoint area = tabs_->pos() + tabs_->DisplayRect().topLeft();
  for (PropertyPage* page : pages_) {
    page->move(area);
    page->raise();
  }

  tabs_->onUserChange = [this] { OnTabChanged(); };
  if (!pages_.empty()) {
    tabs_->SetCurSel(0);
    ShowOnly(0);
    pages_.front()->Activate();
  }
  show();
}

int PropertySheet::ActiveIndex() const { return active_; }

bool PropertySheet::SetActivePage(int index) {
  if (!tabs_ || index < 0 || index >= PageCount()) return false;
  if (index == active_) return true;
  if (active_ >= 0 && !Page(active_).OnKillActive()) return false;
  tabs_->SetCurSel(index);
  ShowOnly(index);
  Page(index).Activate();
  return true;
}

void PropertySheet::OnTabChanged() {
  const int chosen = tabs_->CurSel();
  tabs_->SetCurSel(active_);
  SetActivePage(chosen);
}

void PropertySheet::ShowOnly(int index) {
  active_ = index;
  for (int i = 0; i < PageCount(); ++i) Page(i).setVisible(i == index);
}

}  // namespace tessel::dialogs
