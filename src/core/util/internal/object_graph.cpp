/*
 * Turns an XML element tree into the numbered nodes of a graph and back, and keeps the node table
 * through `Add` and `NodeOf`. Reading goes depth first, so children get lower ids than the record
 * that holds them. Writing starts at the root and follows the ids, so a node that is referred to
 * twice is written out twice. A graph read from XML holds only nulls, texts and records; numbers
 * and flags stay texts until a field asks for them.
 */
#include "core/util/internal/object_graph.h"

#include "engine/codec/xml.h"
#include "engine/object/error.h"

namespace ZR::Framework {

using engine::XmlElement;

namespace {

using Node = ObjectGraph::Node;

ObjectGraph::Value AddElement(ObjectGraph& graph, const XmlElement& element) {
    if (element.Attribute("null")) return {};
    const std::string* className = element.Attribute("type");
    if (!className && element.children.empty()) return graph.Add({.text = element.text});

    ObjectGraph::Layout layout{className ? *className : ""};
    Node record{.kind = Node::Kind::Record};
    for (const XmlElement& child : element.children) {
        layout.members.push_back(child.name);
        record.values.push_back(AddElement(graph, child));
    }
    record.layout = std::make_shared<ObjectGraph::Layout>(std::move(layout));
    return graph.Add(std::move(record));
}

XmlElement ElementOf(const ObjectGraph& graph, std::string name, const ObjectGraph::Value& value) {
    XmlElement element{.name = std::move(name)};
    const Node* node = graph.NodeOf(value);
    if (auto* flag = std::get_if<bool>(&value)) {
        element.text = *flag ? "true" : "false";
    } else if (auto* integer = std::get_if<int64_t>(&value)) {
        element.text = ToText(*integer);
    } else if (auto* real = std::get_if<double>(&value)) {
        // A value that survives the trip through float is printed as one. 0.1f is held as
        // 0.10000000149011612 and casts back unchanged, so the float is printed; the double 0.1
        // changes and keeps its full precision.
        element.text = static_cast<float>(*real) == *real ? ToText(static_cast<float>(*real)) : ToText(*real);
    } else if (!node) {
        element.attributes.emplace_back("null", "true");
    } else {
        element.text = node->text;
        // Written even when the class name is empty: `AddElement` takes an element with neither a
        // type nor children for a text.
        if (node->layout) element.attributes.emplace_back("type", node->layout->className);
        for (size_t index = 0; index < node->values.size(); ++index) {
            element.children.push_back(
                ElementOf(graph, node->layout ? node->layout->members[index] : "Item", node->values[index]));
        }
    }
    return element;
}

}  // namespace

ObjectGraph ObjectGraph::FromXml(const XmlElement& element) {
    ObjectGraph graph;
    graph.root = AddElement(graph, element);
    return graph;
}

XmlElement ObjectGraph::ToXml(std::string rootName) const {
    return ElementOf(*this, std::move(rootName), root);
}

ObjectGraph::NodeId ObjectGraph::Add(Node node) {
    // Ids start at 1, because the binary header uses 0 for a missing root. The next id is free as
    // long as the nodes were all added here.
    const auto id = static_cast<int32_t>(nodes.size() + 1);
    nodes.emplace(id, std::move(node));
    return {id};
}

const Node* ObjectGraph::NodeOf(const Value& value) const {
    const auto* reference = std::get_if<NodeId>(&value);
    if (!reference) return nullptr;
    auto found = nodes.find(reference->id);
    if (found == nodes.end()) throw engine::FormatError(Format("The graph has no object {0}", reference->id));
    return &found->second;
}

}  // namespace ZR::Framework
