// Text at the edge of a process started from a shell: the program's messages leave in the
// character set of the user's locale and command-line arguments arrive in it, while every
// text inside the program is UTF-8. The C and POSIX locales count as UTF-8, which is what
// scripts that run with LC_ALL=C have always been given.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessel {

// Takes the character set (LC_CTYPE) and the language of system messages (LC_MESSAGES)
// from the environment, then keeps the C library's messages in UTF-8 (see below). The
// other categories stay "C", so that no number is ever written with a locale's digits.
void UseEnvironmentLocale();

// Makes the C library give its messages (the reasons strerror and std::error_code report)
// in UTF-8 whatever the locale's character set, as every other text inside the program is.
// The window calls this after Qt has set the locale.
void KeepSystemMessagesInUtf8();

// Makes the C library's other messages Japanese where it can (the dynamic loader's
// reasons, say): glibc translates them (Debian package libc-l10n) by the LANGUAGE
// variable, which becomes "ja", but ignores it while LC_MESSAGES is "C" or "POSIX"; then
// LC_MESSAGES becomes C.UTF-8, which every Debian system has (glibc 2.41, Debian 13,
// ignores LANGUAGE there too). The reasons of failures do not depend on it:
// SystemErrorText reads the catalogue itself. Call it at start, before any other thread
// runs (it changes the environment), after the locale has been taken from the environment.
void UseJapaneseSystemMessages();

// The C library's words for the error number `error`, in Japanese: its own translation,
// read from its Japanese message catalogue (/usr/share/locale/ja/LC_MESSAGES/libc.mo,
// Debian package libc-l10n) whatever the locale, since glibc 2.41 treats C.UTF-8 as C and
// no longer translates there. Its English text when the catalogue is missing or lacks the
// message. The reason FailureReason and the dry run give for a failure of the system.
std::string SystemErrorText(int error);

// A character set of the locale, converting to and from the program's UTF-8.
class LocaleCharset {
 public:
  // The character set of LC_CTYPE as it now stands; UTF-8 in the C and POSIX locales.
  static LocaleCharset Current();

  // A set by the name iconv knows it by ("EUC-JP", "UTF-8").
  explicit LocaleCharset(std::string name);

  const std::string& Name() const { return name_; }
  bool IsUtf8() const { return utf8_; }

  // `utf8` in this set. A character the set cannot hold becomes '?'. Never fails.
  std::string FromUtf8(std::string_view utf8) const;

  // `text`, written in this set, as UTF-8; nullopt when it is not valid in this set.
  std::optional<std::string> ToUtf8(std::string_view text) const;

 private:
  std::string name_;
  bool utf8_;
};

}  // namespace tessel
