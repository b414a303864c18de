// The element tree from libxml2, the parser SVG viewers such as librsvg read with: a document
// it does not take as well-formed XML is refused here too.
#include "XmlTree.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <memory>

namespace qz58::test {

// A missing attribute and an empty one both give an empty string.
std::string XmlElement::Attribute(const std::string& key) const {
  auto it = attributes.find(key);
  return it == attributes.end() ? std::string() : it->second;
}

namespace {

// These deleters let unique_ptr free the libxml2 objects on every return path of ParseXml.
struct ParserContextFree {
  void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};
struct DocumentFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct XmlCharFree {
  void operator()(xmlChar* text) const { xmlFree(text); }
};

std::string Text(const xmlChar* text) {
  return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

// Takes ownership of a string allocated by libxml2, copies it, then frees it. A null pointer gives
// an empty string.
std::string OwnedText(xmlChar* text) {
  const std::unique_ptr<xmlChar, XmlCharFree> owned(text);
  return Text(owned.get());
}

XmlElement Convert(xmlDoc* doc, xmlNode* node) {
  XmlElement element;
  // libxml2 keeps the local name here, so element names carry no prefix, unlike the attribute keys
  // built below.
  element.name = Text(node->name);
  // Namespace declarations are attributes in the document's text, kept apart by libxml2.
  for (xmlNs* ns = node->nsDef; ns != nullptr; ns = ns->next) {
    const std::string prefix = Text(ns->prefix);
    // A default namespace gets the key "xmlns", and a prefixed one "xmlns:p".
    element.attributes[prefix.empty() ? "xmlns" : "xmlns:" + prefix] = Text(ns->href);
  }
  for (xmlAttr* a = node->properties; a != nullptr; a = a->next) {
    const std::string prefix = a->ns != nullptr ? Text(a->ns->prefix) : std::string();
    // Keys keep their namespace prefix, as in "xlink:href". With inLine set to 1, entity
    // references are folded into the value, so 'a&amp;b' is stored as "a&b".
    element.attributes[prefix.empty() ? Text(a->name) : prefix + ":" + Text(a->name)] =
        OwnedText(xmlNodeListGetString(doc, a->children, 1));
  }
  // The content joins the text of all descendants, which is why the test sees "a<2" across a
  // nested tspan.
  element.text = OwnedText(xmlNodeGetContent(node));
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    // Only element children become children. Text, comments and processing instructions are
    // skipped.
    if (child->type == XML_ELEMENT_NODE) element.children.push_back(Convert(doc, child));
  }
  return element;
}

void Collect(const XmlElement& element, const std::function<bool(const XmlElement&)>& match,
             std::vector<const XmlElement*>& out) {
  // The element is tested before its children, giving document order. The pointers stay valid only
  // while the tree they point into is alive and unchanged.
  if (match(element)) out.push_back(&element);
  for (const XmlElement& child : element.children) Collect(child, match, out);
}

}  // namespace

std::optional<XmlElement> ParseXml(const std::string& document, std::string& error) {
  // Empty input is refused before libxml2 sees it, and a size above INT_MAX could not be passed as
  // its int length.
  if (document.empty() || document.size() > static_cast<size_t>(INT_MAX)) {
    error = "no document";
    return std::nullopt;
  }
  const std::unique_ptr<xmlParserCtxt, ParserContextFree> context(xmlNewParserCtxt());
  if (!context) {
    error = "no parser";
    return std::nullopt;
  }
  // No network, no messages on the console; entities stay within the document.
  const std::unique_ptr<xmlDoc, DocumentFree> doc(
      xmlCtxtReadMemory(context.get(), document.data(), static_cast<int>(document.size()), nullptr,
                        nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  // A null document or a cleared wellFormed flag both count as a refusal.
  if (!doc || !context->wellFormed) {
    const xmlError* last = xmlCtxtGetLastError(context.get());
    // With a libxml2 error the message reads "line N: " followed by libxml2's text. Without one it
    // falls back to a generic phrase.
    error = last != nullptr && last->message != nullptr
                ? "line " + std::to_string(last->line) + ": " + last->message
                : "not well-formed";
    while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
    return std::nullopt;
  }
  xmlNode* root = xmlDocGetRootElement(doc.get());
  if (root == nullptr) {
    error = "no root element";
    return std::nullopt;
  }
  // The result is a full copy, so nothing points into the libxml2 document that is freed on
  // return.
  return Convert(doc.get(), root);
}

std::vector<const XmlElement*> FindElements(const XmlElement& root,
                                            const std::function<bool(const XmlElement&)>& match) {
  std::vector<const XmlElement*> out;
  Collect(root, match, out);
  return out;
}

std::vector<const XmlElement*> FindByClass(const XmlElement& root, const std::string& name,
                                           const std::string& cls) {
  return FindElements(root, [&](const XmlElement& e) {
    // An empty cls matches any class, even a missing one. The class is compared as a whole string,
    // so "t u" does not match "t".
    return e.name == name && (cls.empty() || e.Attribute("class") == cls);
  });
}

const XmlElement* FindById(const XmlElement& root, const std::string& id) {
  // If several elements share the id, the first in document order wins. An empty id matches every
  // element without an id attribute.
  auto found = FindElements(root, [&](const XmlElement& e) { return e.Attribute("id") == id; });
  return found.empty() ? nullptr : found.front();
}

}  // namespace qz58::test
