#include "XmlTree.h"

#include <cstdint>

namespace qz58::test {

std::string XmlElement::Attribute(const std::string& key) const {
  auto it = attributes.find(key);
  return it == attributes.end() ? std::string() : it->second;
}

namespace {

bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool IsNameChar(char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsXmlChar(uint32_t cp) {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
         (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

// Valid UTF-8 made only of characters XML allows.
bool IsXmlUtf8(const std::string& s, size_t& badAt) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      badAt = i;
      return false;
    }
    if (extra > 0 && i + extra >= s.size()) {
      badAt = i;
      return false;
    }
    for (int k = 1; k <= extra; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) {
        badAt = i;
        return false;
      }
      cp = (cp << 6) | (d & 0x3F);
    }
    const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || !IsXmlChar(cp)) {
      badAt = i;
      return false;
    }
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

class Parser {
 public:
  explicit Parser(const std::string& s) : s_(s) {}

  std::optional<XmlElement> Document(std::string& error) {
    size_t badAt = 0;
    if (!IsXmlUtf8(s_, badAt)) return Error(error, "not UTF-8 or not an XML character", badAt);
    if (s_.compare(0, 5, "<?xml") == 0) {
      const size_t end = s_.find("?>");
      if (end == std::string::npos) return Error(error, "unterminated declaration", 0);
      at_ = end + 2;
    }
    if (!Misc(error)) return std::nullopt;
    if (at_ >= s_.size() || s_[at_] != '<') return Error(error, "no root element", at_);
    XmlElement root;
    if (!Element(root, error)) return std::nullopt;
    if (!Misc(error)) return std::nullopt;
    if (at_ != s_.size()) return Error(error, "content after the root element", at_);
    return root;
  }

 private:
  std::nullopt_t Error(std::string& error, const std::string& what, size_t where) {
    error = what + " at byte " + std::to_string(where);
    return std::nullopt;
  }

  // Blanks and comments between the top-level parts.
  bool Misc(std::string& error) {
    for (;;) {
      while (at_ < s_.size() && IsSpace(s_[at_])) ++at_;
      if (s_.compare(at_, 4, "<!--") != 0) return true;
      if (!Comment(error)) return false;
    }
  }

  bool Comment(std::string& error) {
    const size_t end = s_.find("-->", at_ + 4);
    if (end == std::string::npos || s_.find("--", at_ + 4) < end) {
      Error(error, "bad comment", at_);
      return false;
    }
    at_ = end + 3;
    return true;
  }

  bool Name(std::string& name) {
    if (at_ >= s_.size() || !IsNameStart(s_[at_])) return false;
    const size_t start = at_;
    while (at_ < s_.size() && IsNameChar(s_[at_])) ++at_;
    name = s_.substr(start, at_ - start);
    return true;
  }

  // Character data up to `stop` with references resolved; '<' is never allowed in it.
  bool CharData(char stop, std::string& out, std::string& error) {
    while (at_ < s_.size() && s_[at_] != stop) {
      const char c = s_[at_];
      if (c == '<') {
        Error(error, "'<' in character data", at_);
        return false;
      }
      if (c != '&') {
        out += c;
        ++at_;
        continue;
      }
      const size_t end = s_.find(';', at_);
      if (end == std::string::npos) {
        Error(error, "unterminated reference", at_);
        return false;
      }
      const std::string ref = s_.substr(at_ + 1, end - at_ - 1);
      static const std::map<std::string, char> named{
          {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
      if (auto it = named.find(ref); it != named.end()) {
        out += it->second;
      } else if (ref.size() > 1 && ref[0] == '#') {
        const bool hex = ref[1] == 'x';
        const std::string digits = ref.substr(hex ? 2 : 1);
        if (digits.empty() ||
            digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") !=
                std::string::npos ||
            digits.size() > 8) {
          Error(error, "bad character reference", at_);
          return false;
        }
        const uint32_t cp = static_cast<uint32_t>(std::stoul(digits, nullptr, hex ? 16 : 10));
        if (!IsXmlChar(cp)) {
          Error(error, "reference to a character XML cannot hold", at_);
          return false;
        }
        AppendUtf8(out, cp);
      } else {
        Error(error, "unknown entity &" + ref + ";", at_);
        return false;
      }
      at_ = end + 1;
    }
    return true;
  }

  bool Element(XmlElement& element, std::string& error) {
    const size_t start = at_;
    ++at_;  // '<'
    if (!Name(element.name)) {
      Error(error, "bad element name", start);
      return false;
    }
    for (;;) {
      const size_t before = at_;
      while (at_ < s_.size() && IsSpace(s_[at_])) ++at_;
      if (at_ >= s_.size()) {
        Error(error, "unterminated start tag", start);
        return false;
      }
      if (s_.compare(at_, 2, "/>") == 0) {
        at_ += 2;
        return true;
      }
      if (s_[at_] == '>') {
        ++at_;
        break;
      }
      std::string key;
      if (at_ == before || !Name(key)) {
        Error(error, "bad attribute", at_);
        return false;
      }
      while (at_ < s_.size() && IsSpace(s_[at_])) ++at_;
      if (at_ >= s_.size() || s_[at_] != '=') {
        Error(error, "attribute without value", at_);
        return false;
      }
      ++at_;
      while (at_ < s_.size() && IsSpace(s_[at_])) ++at_;
      if (at_ >= s_.size() || (s_[at_] != '"' && s_[at_] != '\'')) {
        Error(error, "unquoted attribute value", at_);
        return false;
      }
      const char quote = s_[at_++];
      std::string value;
      if (!CharData(quote, value, error)) return false;
      if (at_ >= s_.size()) {
        Error(error, "unterminated attribute value", at_);
        return false;
      }
      ++at_;
      if (!element.attributes.emplace(key, value).second) {
        Error(error, "attribute " + key + " given twice", at_);
        return false;
      }
    }
    // Content: text, comments and child elements up to the matching end tag.
    for (;;) {
      std::string text;
      if (!CharData('<', text, error)) return false;
      element.text += text;
      if (at_ >= s_.size()) {
        Error(error, "element " + element.name + " is not closed", start);
        return false;
      }
      if (s_.compare(at_, 4, "<!--") == 0) {
        if (!Comment(error)) return false;
        continue;
      }
      if (s_.compare(at_, 2, "</") == 0) {
        at_ += 2;
        std::string name;
        if (!Name(name) || name != element.name) {
          Error(error, "end tag does not match <" + element.name + ">", at_);
          return false;
        }
        while (at_ < s_.size() && IsSpace(s_[at_])) ++at_;
        if (at_ >= s_.size() || s_[at_] != '>') {
          Error(error, "bad end tag", at_);
          return false;
        }
        ++at_;
        return true;
      }
      XmlElement child;
      if (!Element(child, error)) return false;
      element.text += child.text;
      element.children.push_back(std::move(child));
    }
  }

  const std::string& s_;
  size_t at_ = 0;
};

void Collect(const XmlElement& element, const std::function<bool(const XmlElement&)>& match,
             std::vector<const XmlElement*>& out) {
  if (match(element)) out.push_back(&element);
  for (const XmlElement& child : element.children) Collect(child, match, out);
}

}  // namespace

std::optional<XmlElement> ParseXml(const std::string& document, std::string& error) {
  return Parser(document).Document(error);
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
    return e.name == name && (cls.empty() || e.Attribute("class") == cls);
  });
}

const XmlElement* FindById(const XmlElement& root, const std::string& id) {
  auto found = FindElements(root, [&](const XmlElement& e) { return e.Attribute("id") == id; });
  return found.empty() ? nullptr : found.front();
}

}  // namespace qz58::test
