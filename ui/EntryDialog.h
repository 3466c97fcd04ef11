// Dialog 141: edits one text entry of a list (an include folder, a define, a library
// file) in a multi-line edit. The caller sets the caption and the text, runs it, and
// after OK reads entryText.
#pragma once

#include <string>

#include "dialogs/Dialog.h"

namespace tessel {

class EntryDialog final : public dialogs::Dialog {
 public:
  explicit EntryDialog(dialogs::DialogHost& host, QWidget* parent = nullptr);

  // The entry: shown when the dialog opens, the edit's text after OK, unchanged (line
  // breaks typed with Ctrl+Enter come back as "\n").
  std::string entryText;
  // The window caption.
  std::string captionText;

 protected:
  bool Initialize() override;
  void ExchangeValues(dialogs::DataExchange& exchange) override;
};

}  // namespace tessel
