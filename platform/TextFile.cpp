#include "platform/TextFile.h"

#include "platform/Codepage.h"

namespace tessel {

std::string EncodeTextFile(std::string_view utf8Text, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8Lf) return std::string(utf8Text);
  // A text-mode C stream on Windows turns every LF into CR LF, including an LF that
  // already follows a CR; the writers never emit CR themselves.
  std::string crlf;
  crlf.reserve(utf8Text.size() + utf8Text.size() / 16 + 3);
  if (encoding == TextEncoding::Utf8WithBom) crlf += "\xEF\xBB\xBF";
  for (char c : utf8Text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return encoding == TextEncoding::Cp932 ? Utf8ToCp932(crlf) : crlf;
}

}  // namespace tessel
