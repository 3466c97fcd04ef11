// XML laid out the way Visual Studio 2005 writes its project files: every attribute on a
// line of its own, one tab deeper than its element, and the ">" or "/>" that closes a
// start tag on a line of its own as well. Built over TextOutput, which owns the tabs and
// the line ends; this class owns the element structure and the escaping.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/TextOutput.h"

namespace tessel {

// `text` with &, <, > and " replaced by their entities, so that any settings value can
// stand between the double quotes of an attribute.
std::string XmlEscape(std::string_view text);

class XmlOutput {
 public:
  // <?xml version="1.0" encoding="..."?>
  void Declaration(std::string_view encoding);

  // Starts an element that has attributes: "<name"; attributes follow.
  void Begin(std::string_view name);
  // name="value", the value escaped.
  void Attribute(std::string_view name, std::string_view value);
  // Ends the attributes with ">": the element has children (possibly none) and closes
  // with "</name>". Without this call End closes it with "/>".
  void BeginChildren();

  // An element without attributes: "<name>", children, "</name>" even when empty.
  void BeginGroup(std::string_view name);
  void EmptyGroup(std::string_view name) {
    BeginGroup(name);
    End();
  }

  // Closes the innermost open element.
  void End();

  const std::string& Text() const { return out_.Text(); }

 private:
  struct OpenElement {
    std::string name;
    bool hasChildren;
  };
  TextOutput out_;
  std::vector<OpenElement> open_;
};

}  // namespace tessel
