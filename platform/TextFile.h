// Text files as the program writes them: the text is built in UTF-8 with LF line ends,
// and reaches the disk with every LF turned into CR LF, in CP932 or as UTF-8 with a
// byte-order mark. A run encodes each writer's GeneratedFile when it plans it.
#pragma once

#include <string>
#include <string_view>

namespace tessel {

enum class TextEncoding { Cp932, Utf8WithBom };

// The bytes that a text file holds on disk for `utf8Text` (LF -> CR LF, then encoded).
std::string EncodeTextFile(std::string_view utf8Text, TextEncoding encoding);

// A file as a writer builds it, before anything touches the disk: where it goes (a
// Windows path), its whole text (UTF-8, LF line ends) and the encoding it gets on disk.
struct GeneratedFile {
  std::string path;
  std::string text;
  TextEncoding encoding = TextEncoding::Cp932;
};

}  // namespace tessel
