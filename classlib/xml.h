#pragma once
// The small part of XML that window descriptions use: elements, attributes,
// character data with the five named and the numeric character references,
// comments, CDATA, processing instructions and a doctype, which are skipped.
// Pure C++.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace classlib::xml {

struct Element {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text; // the character data directly inside, concatenated
    std::vector<Element> children;

    // The attribute's value, or null.
    const std::string* Attribute(std::string_view attribute) const;
    // The first child of that name, or null.
    const Element* Child(std::string_view child) const;
};

// Reads a document and gives its root element. Throws EStartupError with
// the offset of the first fault for text that is not well-formed, or that
// nests elements deeper than any description does.
Element Parse(std::string_view document);

} // namespace classlib::xml
