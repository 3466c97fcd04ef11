// A property sheet embedded in a dialog: a tab strip with one tab per page, each page a
// child dialog built from its own layout (with kChild). The sheet has no buttons and no
// commands of its own; Enter and Esc in a page belong to the dialog around the sheet.
//
// A page is created (its Initialize runs) when its tab is first chosen, the first page
// when the sheet is created. Leaving a page collects its controls, coming back to it
// shows its members again.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

#include "dialogs/Dialog.h"

namespace tessel::dialogs {

class TabStrip;

class PropertyPage : public Dialog {
  Q_OBJECT

 public:
  // `layout` must have the kChild style; its caption labels the page's tab.
  PropertyPage(const DialogTemplate& layout, DialogHost& host) : Dialog(layout, host) {}

  // Whether the page has been created (its tab chosen at least once).
  bool Created() const { return created_; }

 protected:
  // The page becomes the current one. The first time, after Initialize, nothing more
  // happens; afterwards the members are shown again.
  virtual void OnSetActive();
  // Another page is about to become current: collects the controls. Returning false
  // keeps this page current.
  virtual bool OnKillActive();

 private:
  friend class PropertySheet;
  void Activate();
  bool created_ = false;
};

class PropertySheet : public QWidget {
  Q_OBJECT

 public:
  PropertySheet() = default;
  // The pages are not the sheet's: those still alive leave its window unharmed.
  ~PropertySheet() override;

  // Adds `page` after the pages already added; before Create.
  void AddPage(PropertyPage& page) { pages_.push_back(&page); }

  // Creates the sheet as a visible child of `parent` (of its client area, for a dialog): a tab
  // strip with a tab for each page, sized to hold the largest page, with a margin around it; the
  // first page is created and current.
  void Create(QWidget* parent);

  TabStrip& TabControl() const { return *tabs_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  PropertyPage& Page(int index) const { return *pages_.at(static_cast<std::size_t>(index)); }
  int ActiveIndex() const;
  // Makes page `index` current as if the user chose its tab. False when the current
  // page refused to be left or there is no such page.
  bool SetActivePage(int index);

 private:
  // The user chose another tab.
  void OnTabChanged();
  // Shows page `index` over the tab strip's page area and hides the others.
  void ShowOnly(int index);

  std::vector<QPointer<PropertyPage>> pages_;
  TabStrip* tabs_ = nullptr;
  int active_ = -1;
};

}  // namespace tessel::dialogs
