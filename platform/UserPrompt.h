// How the core speaks to the user: one modal message box at a time, captioned "Tessel2".
// The window shows Qt message boxes, the CLI prints, tests script the answers.
#pragma once

#include <functional>
#include <string_view>

namespace tessel {

enum class MessageKind {
  Error,             // error icon, OK
  QuestionOkCancel,  // question icon, OK and Cancel
  QuestionYesNo,     // question icon, Yes and No
  Information,       // no icon, OK
};

enum class MessageAnswer { Ok, Cancel, Yes, No };

class UserPrompt {
 public:
  virtual ~UserPrompt() = default;
  // Shows `text` (UTF-8; "\n" separates lines) and returns the button pressed. `details`
  // (UTF-8, one item a line; empty: none) is shown on request below the text: the window
  // puts it in the message box's details area, the CLI prints it before its question.
  virtual MessageAnswer Show(std::string_view text, MessageKind kind,
                             std::string_view details = {}) = 0;

  // Another program holds what the caller needs (a lock): says `text` at once (that it
  // waits, and for what), then calls `attempt` on a timer until it returns true, and
  // returns true; returns false when the wait ends first (the user cancels, the time
  // bound passes). Nothing blocks meanwhile: the window stays responsive. This default
  // waits for nothing: it gives up at once.
  virtual bool Wait(std::string_view text, const std::function<bool()>& attempt) {
    (void)text;
    (void)attempt;
    return false;
  }
};

}  // namespace tessel
