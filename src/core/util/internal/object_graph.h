// Records as plain data, halfway between the objects and a file. Reading a file this far creates no object of the game.

#pragma once

#include <map>
#include <memory>
#include <variant>

#include "core/runtime/prelude.h"
#include "engine/object/bytes.h"

namespace engine {
struct XmlElement;
}

namespace ZR::Framework {

/// Every conversion throws `FormatError` for what does not fit, nests deeper than `kMaxDepth` or is too large.
struct ObjectGraph {
    static constexpr int kMaxDepth = 128;
    /// Shared nodes and runs of nulls let a small file stand for any number of values, so they are counted.
    static constexpr size_t kMaxValues = 1 << 21;

    struct NodeId {
        int32_t id;
    };
    using Value = std::variant<std::monostate, bool, int64_t, double, NodeId>;

    /// What all records of a class share.
    struct Layout {
        /// Empty where the file does not say.
        std::string className;
        std::vector<std::string> members;
    };

    struct Node {
        enum class Kind { Text, Array, Record } kind = Kind::Text;
        std::string text;
        std::shared_ptr<const Layout> layout;
        std::vector<Value> values;
    };

    /// Takes one graph off the front of the bytes.
    static ObjectGraph FromBinary(engine::ByteView& bytes);
    Bytes ToBinary() const;

    static ObjectGraph FromXml(const engine::XmlElement& element);
    engine::XmlElement ToXml(std::string rootName) const;

    static ObjectGraph FromObject(const Ref<Object>& object);
    Ref<Object> ToObject(const engine::Type& type) const;

    /// Gives the node the next id.
    NodeId Add(Node node);
    /// None for a value that is no node.
    const Node* NodeOf(const Value& value) const;

    Value root;
    std::map<int32_t, Node> nodes;
};

}  // namespace ZR::Framework
