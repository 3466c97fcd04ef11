// A GNU message catalogue (a .mo file, as gettext reads it): the translations of a
// program's or library's messages into one language. Read directly, so that a message can
// be translated whatever the locale of the process (SystemErrorText).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tessel {

class MessageCatalogue {
 public:
  // The catalogue that `bytes` hold (either byte order); nullopt when they are no .mo file
  // or a table points outside them.
  static std::optional<MessageCatalogue> Parse(std::string_view bytes);

  // The translation of the message `original`, in UTF-8 (converted from the catalogue's
  // character set, as its header names it); nullopt when the catalogue has none.
  std::optional<std::string> Translate(std::string_view original) const;

 private:
  MessageCatalogue() = default;

  std::string charset_;  // the translations' character set, "UTF-8" unless the header says
  std::unordered_map<std::string, std::string> translations_;  // as the catalogue holds them
};

}  // namespace tessel
