// The output helper that every writer uses: it owns indentation and line ends, so the
// writers only say what goes on each line. The text stays UTF-8 with LF line ends until
// EncodeTextFile (platform/TextFile.h) encodes it.
#pragma once

#include <string>
#include <string_view>

namespace tessel {

class TextOutput {
 public:
  explicit TextOutput(std::string indentUnit = "\t") : indentUnit_(std::move(indentUnit)) {}

  // One line at the current indentation, followed by LF.
  void Line(std::string_view text);
  // A line without indentation.
  void RawLine(std::string_view text);

  void Indent() { ++depth_; }
  void Outdent() {
    if (depth_ > 0) --depth_;
  }

  const std::string& Text() const { return text_; }

 private:
  std::string indentUnit_;
  int depth_ = 0;
  std::string text_;
};

}  // namespace tessel
