// Text files as the program writes them: the text is built in UTF-8 with LF line ends.
// The files that Windows tools read get every LF turned into CR LF and are written in
// CP932 or as UTF-8 with a byte-order mark; the files that Linux tools read (the CMake
// project and the editors' files) are written as they were built, UTF-8 with LF.
// A run encodes each writer's GeneratedFile when it plans it.
#pragma once

#include <string>
#include <string_view>

namespace tessel {

enum class TextEncoding {
  Cp932,        // CR LF, code page 932
  Utf8WithBom,  // CR LF, UTF-8 after a byte-order mark
  Utf8Lf,       // LF, UTF-8 without a byte-order mark
};

// The bytes that a text file holds on disk for `utf8Text` (LF -> CR LF, then encoded;
// Utf8Lf: the text itself).
std::string EncodeTextFile(std::string_view utf8Text, TextEncoding encoding);

// A file as a writer builds it, before anything touches the disk: where it goes (a
// Windows path), its whole text (UTF-8, LF line ends) and the encoding it gets on disk.
struct GeneratedFile {
  std::string path;
  std::string text;
  TextEncoding encoding = TextEncoding::Cp932;
};

}  // namespace tessel
