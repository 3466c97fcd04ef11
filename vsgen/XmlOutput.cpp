/*
 * Writes XML in the Visual Studio 2005 layout through TextOutput, keeping the open elements on the
 * stack open_. Begin and BeginGroup push an element and indent. BeginChildren marks the innermost
 * element as having children. End pops that element, outdents and closes it with "</name>" or
 * "/>", so every Begin or BeginGroup needs exactly one matching End.
 */
#include "vsgen/XmlOutput.h"

namespace tessel {

std::string XmlEscape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

void XmlOutput::Declaration(std::string_view encoding) {
  out_.Line("<?xml version=\"1.0\" encoding=\"" + std::string(encoding) + "\"?>");
}

void XmlOutput::Begin(std::string_view name) {
  out_.Line("<" + std::string(name));
  // Attributes, the ">" line and the children all stand one level deeper.
  out_.Indent();
  open_.push_back({std::string(name), false});
}

void XmlOutput::Attribute(std::string_view name, std::string_view value) {
  out_.Line(std::string(name) + "=\"" + XmlEscape(value) + "\"");
}

void XmlOutput::BeginChildren() {
  out_.Line(">");
  open_.back().hasChildren = true;
}

void XmlOutput::BeginGroup(std::string_view name) {
  out_.Line("<" + std::string(name) + ">");
  out_.Indent();
  open_.push_back({std::string(name), true});
}

void XmlOutput::End() {
  const OpenElement element = open_.back();
  open_.pop_back();
  out_.Outdent();
  // For example, Begin("Tool"), then Attribute, then End gives a "/>" line one level back, level
  // with "<Tool".
  out_.Line(element.hasChildren ? "</" + element.name + ">" : std::string("/>"));
}

}  // namespace tessel
