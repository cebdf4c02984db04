// XML as a tree of elements, which is enough for records: an element holds either text or other elements.
//
//   const XmlElement server = XmlElement::Parse("<Server id=\"3\"><Name>East</Name></Server>");
//   if (const XmlElement* name = server.Child("Name")) Show(name->text);

#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/codec/codec_error.h"

namespace engine {

struct NO_SCRIPT XmlElement {
    /// Deeper nesting is refused, so that code may walk a tree by recursion.
    static constexpr size_t kMaxDepth = 256;

    /// The root of a document. Declared entities are never expanded, so nothing is fetched or blown up. Throws
    /// `CodecError`, which tells the line.
    static XmlElement Parse(std::string_view document);

    /// The first with that name, or none.
    const XmlElement* Child(std::string_view childName) const;
    const std::string* Attribute(std::string_view attributeName) const;

    /// An indented document in UTF-8, with this as its root.
    std::string ToString() const;

    bool operator==(const XmlElement& other) const = default;

    std::string name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;
};

}  // namespace engine
