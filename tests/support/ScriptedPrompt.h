// Message boxes for tests: records every box shown and answers from a script.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/UserPrompt.h"

namespace tessel::test {

struct ShownMessage {
  std::string text;
  MessageKind kind;
  friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};

class ScriptedPrompt final : public UserPrompt {
 public:
  // Answers questions in turn from `answers`; once they run out, questions get OK (or
  // Yes). Error and information boxes always get OK.
  explicit ScriptedPrompt(std::deque<MessageAnswer> answers = {}) : answers_(std::move(answers)) {}

  MessageAnswer Show(std::string_view text, MessageKind kind,
                     std::string_view boxDetails = {}) override {
    shown.push_back({std::string(text), kind});
    details.emplace_back(boxDetails);
    if (kind == MessageKind::Error || kind == MessageKind::Information) return MessageAnswer::Ok;
    if (!answers_.empty()) {
      const MessageAnswer a = answers_.front();
      answers_.pop_front();
      return a;
    }
    return kind == MessageKind::QuestionYesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
  }

  // A wait: recorded, then `attempt` is called up to `waitAttempts` times (the timer's
  // ticks); false when none of them succeeded, as when the user cancels.
  bool Wait(std::string_view text, const std::function<bool()>& attempt) override {
    waits.emplace_back(text);
    for (int i = 0; i < waitAttempts; ++i) {
      if (attempt()) return true;
    }
    return false;
  }

  std::vector<ShownMessage> shown;
  std::vector<std::string> details;  // the details of each box shown; empty: none
  std::vector<std::string> waits;    // the texts of the waits, in turn
  int waitAttempts = 0;

 private:
  std::deque<MessageAnswer> answers_;
};

}  // namespace tessel::test
