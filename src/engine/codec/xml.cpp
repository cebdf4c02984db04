/*
 * Translates between XML text and a tree of `XmlElement`, with a pugixml document as the temporary
 * form in between. Reading copies names, attributes and text out of that document by recursion, so
 * the result does not depend on it. Writing builds such a document from the elements and saves it
 * into a string.
 */
#include "engine/codec/xml.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/object/format.h"

namespace engine {
namespace {

XmlElement ElementOf(pugi::xml_node node, size_t depth) {
    // The root has depth 1. Checking before the descent bounds the recursion, and one less than
    // the depth is the limit that the message names.
    if (depth > XmlElement::kMaxDepth) throw CodecError(Format("Bad XML: nested deeper than {0} levels", depth - 1));
    XmlElement element{.name = node.name()};
    for (pugi::xml_attribute attribute : node.attributes()) {
        element.attributes.emplace_back(attribute.name(), attribute.value());
    }
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) {
            element.children.push_back(ElementOf(child, depth + 1));
        } else {
            // The parser drops comments and processing instructions by default, so this is text or
            // CDATA. Pieces are joined and their places are lost: "<a>x<b/>y</a>" has the text
            // "xy".
            element.text += child.value();
        }
    }
    return element;
}

void AppendElement(pugi::xml_node parent, const XmlElement& element) {
    pugi::xml_node node = parent.append_child(element.name.c_str());
    for (const auto& [name, value] : element.attributes) node.append_attribute(name.c_str()) = value.c_str();
    // Text goes ahead of the child elements, so that example is written as "<a>xy<b/></a>".
    if (!element.text.empty()) node.text() = element.text.c_str();
    for (const XmlElement& child : element.children) AppendElement(node, child);
}

struct TextWriter : pugi::xml_writer {
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }

    std::string text;
};

}  // namespace

XmlElement XmlElement::Parse(std::string_view document) {
    pugi::xml_document tree;
    const auto result =
        tree.load_buffer(document.data(), document.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) {
        const auto line = std::ranges::count(document.substr(0, result.offset), '\n') + 1;
        throw CodecError(Format("Bad XML in line {0}: {1}", line, result.description()));
    }
    // There is a root here, because pugixml reports a document without one as an error.
    return ElementOf(tree.document_element(), 1);
}

// Finds the first direct child of that name. The pointer leads into `children`, so it holds only
// until that list changes.
const XmlElement* XmlElement::Child(std::string_view childName) const {
    const auto found = std::ranges::find(children, childName, &XmlElement::name);
    return found == children.end() ? nullptr : &*found;
}

const std::string* XmlElement::Attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes) {
        if (key == attributeName) return &value;
    }
    return nullptr;
}

std::string XmlElement::ToString() const {
    pugi::xml_document tree;
    AppendElement(tree, *this);
    TextWriter writer;
    writer.text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    // The declaration is already in the text, so pugixml must not add its own.
    tree.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(writer.text);
}

}  // namespace engine
