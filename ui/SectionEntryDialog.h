// Dialog 142: edits one section entry, its start address and its section names. The
// caller sets the caption and both texts, runs it, and after OK reads both texts.
#pragma once

#include <string>

#include "dialogs/Dialog.h"

namespace tessel {

class SectionEntryDialog final : public dialogs::Dialog {
 public:
  explicit SectionEntryDialog(dialogs::DialogHost& host, QWidget* parent = nullptr);

  // The start address as text: no format is enforced.
  std::string addressText;
  // The section names, such as "P,C,D,B".
  std::string sectionText;
  // The window caption.
  std::string captionText;

 protected:
  bool Initialize() override;
  void ExchangeValues(dialogs::DataExchange& exchange) override;
};

}  // namespace tessel
