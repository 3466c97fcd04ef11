// Text conversions between the program's UTF-8 and the CP932 that its files hold.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessel {

// Converts UTF-8 to CP932. A character that CP932 cannot hold becomes '?', as an ANSI
// Windows program receives it; invalid UTF-8 bytes also become '?'. Never fails.
std::string Utf8ToCp932(std::string_view utf8);

// Converts CP932 to UTF-8. A byte sequence that is not valid CP932 becomes U+FFFD.
// Never fails.
std::string Cp932ToUtf8(std::string_view cp932);

// Converts CP932 to UTF-8; nullopt when any byte sequence is not CP932 (a file read this
// way never gains a replacement character).
std::optional<std::string> Cp932ToUtf8Strictly(std::string_view cp932);

// The first character of the UTF-8 text `utf8` that CP932 cannot hold (as UTF-8), or ""
// when CP932 holds all of it: what a refusal names instead of writing '?'.
std::string FirstCharacterNotInCp932(std::string_view utf8);

// The number of bytes that the CP932 form of `utf8` takes (limits such as a 256-byte
// path buffer are measured on that form).
std::size_t Cp932Length(std::string_view utf8);

// Brings a text into the CP932 repertoire: every character that CP932 cannot hold
// becomes '?'. The result is still UTF-8.
std::string ToCp932Repertoire(std::string_view utf8);

// Whether `text` is well-formed UTF-8: no stray or missing continuation byte, no overlong
// form, no surrogate, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Whether `bytes` are well-formed UTF-8 holding a character from U+0800 up (every kana,
// kanji and full-width form lies there). Code page 932 text is practically never that:
// its lead bytes 0x81-0x9F are UTF-8 continuation bytes, and its half-width kana alone can
// only pair into UTF-8 below U+0800. What tells a file converted to UTF-8 from one of code
// page 932.
bool IsWideUtf8(std::string_view bytes);

// `text` with each sequence that is not well-formed UTF-8 replaced by U+FFFD.
std::string ToValidUtf8(std::string_view text);

// Appends the UTF-8 form of the code point `c` (at most U+10FFFF) to `out`.
void AppendUtf8(std::string& out, char32_t c);

// Compares two texts folding only the ASCII letters: the program's own texts (product
// names, extensions, list entries) match "without regard to case" for A-Z only, so a
// full-width or Japanese character never matches another one.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

// Finds `needle` in `haystack` folding only ASCII letters; npos when absent.
std::size_t FindIgnoreAsciiCase(std::string_view haystack, std::string_view needle,
                                std::size_t from = 0);

}  // namespace tessel
