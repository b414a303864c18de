// The tests' XML reader: a strict parser (libxml2) accepts only a well-formed document, and
// its element tree is given in a plain form to count shapes in.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qz58::test {

struct XmlElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::vector<XmlElement> children;
  std::string text;  // all character data inside, descendants' included, references resolved

  std::string Attribute(const std::string& key) const;
};

// The root element, or nothing with `error` saying where the document is not well-formed.
std::optional<XmlElement> ParseXml(const std::string& document, std::string& error);

// Every element below `root` (itself included), in document order, for which `match` holds.
std::vector<const XmlElement*> FindElements(const XmlElement& root,
                                            const std::function<bool(const XmlElement&)>& match);

// Elements of the given name and, if not empty, the given class attribute.
std::vector<const XmlElement*> FindByClass(const XmlElement& root, const std::string& name,
                                           const std::string& cls);

// The element with the given id attribute, or null.
const XmlElement* FindById(const XmlElement& root, const std::string& id);

}  // namespace qz58::test
