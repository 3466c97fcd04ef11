/*
 * Line prefixes one indent unit per depth level; RawLine ignores depth; both end with LF.
 */
#include "platform/TextOutput.h"

namespace tessel {

void TextOutput::Line(std::string_view text) {
  for (int i = 0; i < depth_; ++i) text_ += indentUnit_;
  text_ += text;
  text_ += '\n';
}

void TextOutput::RawLine(std::string_view text) {
  text_ += text;
  text_ += '\n';
}

}  // namespace tessel
