#include "platform/LocaleText.h"

#include <iconv.h>
#include <langinfo.h>
#include <libintl.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/Codepage.h"
#include "platform/MessageCatalogue.h"

namespace tessel {
namespace {

bool IsAscii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool NamesUtf8(std::string_view name) {
  std::string folded;
  for (char c : name) {
    if (c != '-' && c != '_') folded += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  }
  return folded == "UTF8";
}

// The length of the UTF-8 sequence that starts `s`, as far as a conversion that failed
// on it must skip; 1 for a stray byte.
std::size_t Utf8SequenceLength(std::string_view s) {
  const auto lead = static_cast<unsigned char>(s[0]);
  const std::size_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (n > s.size()) return s.size();
  for (std::size_t i = 1; i < n; ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return i;
  }
  return n;
}

// One conversion with iconv. `replace` decides what happens at a sequence that cannot be
// converted: true puts '?' in its place, false ends the conversion with nullopt.
std::optional<std::string> Convert(std::string_view in, const std::string& to,
                                   const std::string& from, bool replace) {
  const iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char buffer[1024];
  bool failed = false;
  while (srcLeft > 0) {
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    if (!replace) {
      failed = true;
      break;
    }
    // EILSEQ, or EINVAL for a sequence cut off at the end: one '?' for the character.
    out += '?';
    const std::size_t skip = NamesUtf8(from) ? Utf8SequenceLength({src, srcLeft}) : 1;
    src += skip;
    srcLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  if (!failed) {
    // The shift sequence that returns a stateful set to its initial state.
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
  }
  iconv_close(cd);
  if (failed) return std::nullopt;
  return out;
}

}  // namespace

void UseEnvironmentLocale() {
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  KeepSystemMessagesInUtf8();
}

void KeepSystemMessagesInUtf8() { bind_textdomain_codeset("libc", "UTF-8"); }

void UseJapaneseSystemMessages() {
  // Left alone when it is "ja" already: the window sets it before Qt starts its threads.
  if (const char* language = std::getenv("LANGUAGE");
      !language || std::strcmp(language, "ja") != 0) {
    setenv("LANGUAGE", "ja", 1);
  }
  const char* messages = std::setlocale(LC_MESSAGES, nullptr);
  if (!messages || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0) {
    if (!std::setlocale(LC_MESSAGES, "C.UTF-8")) std::setlocale(LC_MESSAGES, "C.utf8");
  }
  KeepSystemMessagesInUtf8();
}

std::string SystemErrorText(int error) {
  // Read once, on the first failure that needs it.
  static const std::optional<MessageCatalogue> japanese = [] {
    std::ifstream in("/usr/share/locale/ja/LC_MESSAGES/libc.mo", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return in ? MessageCatalogue::Parse(bytes.str()) : std::nullopt;
  }();
  // The message as glibc writes it before translation, whatever the locale.
  const char* english = strerrordesc_np(error);
  if (!english) return std::strerror(error);  // "Unknown error N"
  if (japanese) {
    if (std::optional<std::string> translated = japanese->Translate(english)) return *translated;
  }
  return english;
}

LocaleCharset LocaleCharset::Current() {
  const char* locale = std::setlocale(LC_CTYPE, nullptr);
  if (!locale || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0) {
    return LocaleCharset("UTF-8");
  }
  return LocaleCharset(nl_langinfo(CODESET));
}

LocaleCharset::LocaleCharset(std::string name) : name_(std::move(name)) {
  // A set iconv does not know is taken as UTF-8: no conversion is better than none at all.
  utf8_ = NamesUtf8(name_) || !Convert("", name_, "UTF-8", false);
}

std::string LocaleCharset::FromUtf8(std::string_view utf8) const {
  if (utf8_ || IsAscii(utf8)) return std::string(utf8);
  return Convert(utf8, name_, "UTF-8", true).value_or(std::string(utf8));
}

std::optional<std::string> LocaleCharset::ToUtf8(std::string_view text) const {
  if (IsAscii(text)) return std::string(text);
  if (utf8_) {
    // Checked all the same: a broken argument must not pass as text.
    if (!IsValidUtf8(text)) return std::nullopt;
    return std::string(text);
  }
  return Convert(text, "UTF-8", name_, false);
}

}  // namespace tessel
