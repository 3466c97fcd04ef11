// How the core speaks to the user: one modal message box at a time, captioned "Tessel2".
// The window shows Qt message boxes, the CLI prints, tests script the answers.
#pragma once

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
  // Shows `text` (UTF-8; "\n" separates lines) and returns the button pressed.
  virtual MessageAnswer Show(std::string_view text, MessageKind kind) = 0;
};

}  // namespace tessel
