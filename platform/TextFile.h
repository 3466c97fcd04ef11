// Text files as the program writes them: the text is built in UTF-8 with LF line ends,
// and is written with every LF turned into CR LF, in CP932 or as UTF-8 with a byte-order
// mark.
#pragma once

#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace tessel {

enum class TextEncoding { Cp932, Utf8WithBom };

// The bytes that a text file holds on disk for `utf8Text` (LF -> CR LF, then encoded).
std::string EncodeTextFile(std::string_view utf8Text, TextEncoding encoding);

// Encodes `utf8Text` and writes it atomically through `files`.
FileStatus WriteTextFile(FileSystem& files, std::string_view windowsPath, std::string_view utf8Text,
                         TextEncoding encoding);

}  // namespace tessel
