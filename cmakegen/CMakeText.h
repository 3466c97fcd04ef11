// How a text is written as an argument of CMake's language.
#pragma once

#include <string>
#include <string_view>

namespace tessel::cmake {

// A quoted argument: "text", with \, " and $ escaped so that nothing in it is expanded.
std::string Quoted(std::string_view text);

// A bracket argument, [[text]] (with as many '=' between the brackets as keep the text's
// own "]]" from closing it): taken exactly as written, backslashes included.
std::string Bracket(std::string_view text);

// An unquoted argument when the text is only letters, digits and _ . + - = / : , (a
// definition such as WINVER=0x0501 reads as it is written), otherwise a bracket argument.
std::string Argument(std::string_view text);

}  // namespace tessel::cmake
