// Between a graph and the objects' authored fields. The fields decide what is made; the graph only supplies values.

#include "core/util/internal/object_graph.h"
#include "engine/fields/creation.h"
#include "engine/fields/field_value.h"
#include "engine/object/error.h"
#include "engine/object/strings.h"
#include "engine/scene/asset.h"

namespace ZR::Framework {
namespace {

using engine::FieldValue, engine::FormatError, engine::ShapeKind, engine::Type;
using Node = ObjectGraph::Node;
using Value = ObjectGraph::Value;

/// What follows the last "." or "+" of a class, or of a member that is named with its class.
std::string_view LastName(std::string_view name) {
    // Without a separator the search gives `npos`, and adding 1 wraps to 0, so the whole name is
    // returned. "A.B+C" gives "C".
    return name.substr(name.find_last_of(".+") + 1);
}

// Builds objects from a graph. `MakeObject` creates one and hands it to `Fill`, which goes through
// its fields by their shape and comes back to `MakeObject` for each reference. The graph must
// outlive the filler, as nodes are remembered by address.
class Filler {
public:
    explicit Filler(const ObjectGraph& graph) : graph(graph) {}

    Ref<Object> MakeObject(const Value& value, const Type& declared, int depth) {
        if (std::holds_alternative<std::monostate>(value)) return nullptr;
        const Node& node = RequireNode(value);
        // A node becomes one object however many references lead to it. The type is checked again
        // each time, since a second field may declare another type than the first. An entry that
        // is still empty means that the object is being filled further up the call chain, so the
        // reference closes a ring.
        if (auto known = made.find(&node); known != made.end()) {
            if (!known->second) throw FormatError("Objects of the graph hold one another in a ring");
            if (!known->second->GetType().IsA(declared))
                throw FormatError("An object of the graph is no " + declared.Name());
            return known->second;
        }
        // Has to be entered before the fields are filled; otherwise a ring would not be noticed
        // here.
        made[&node] = nullptr;
        const Ref<Object> object = Create(node, declared);
        Fill(FieldValue::Of(*object), value, depth + 1);
        return made[&node] = object;
    }

private:
    // The declared type is used unless the graph names another class, which is then looked up by
    // its last name with the declared type as a bound. A failed lookup is rethrown as
    // `FormatError`, the one error that the conversions promise. Assets are never created from a
    // graph.
    static Ref<Object> Create(const Node& node, const Type& declared) {
        const bool isNamed = node.layout && !node.layout->className.empty();
        const Type* type = &declared;
        try {
            if (isNamed && LastName(node.layout->className) != declared.Name()) {
                type = &engine::RequireType(LastName(node.layout->className), declared);
            }
        } catch (const engine::Error& error) {
            throw FormatError(error.what());
        }
        Ref<Object> object = type->IsA(TypeOf<engine::Asset>()) ? nullptr : engine::CreateObject(*type);
        if (!object) throw FormatError(Format("A {0} cannot be read from a file", type->FullName()));
        return object;
    }

    const Node& RequireNode(const Value& value) const {
        if (const Node* node = graph.NodeOf(value)) return *node;
        throw FormatError("The graph has a plain value in the place of an object");
    }

    // Finds a member by its exact name. The result is null for plain values, for nodes without a
    // layout and for unknown names, so callers can probe any value with it.
    const Value* Member(const Value& value, std::string_view name) const {
        const Node* node = graph.NodeOf(value);
        const int32_t index = node && node->layout ? engine::IndexOf(node->layout->members, name) : -1;
        return index < 0 ? nullptr : &node->values[index];
    }

    /// An array, the elements inside an XML element, or a growable list: a record with an array and its used size.
    std::span<const Value> Items(const Value& value) const {
        const Value *items = Member(value, "_items"), *size = Member(value, "_size");
        // Anything that is not a growable list supplies its own values. An empty XML element is a
        // text node without values, and so passes for an empty list.
        if (!items || !size) return RequireNode(value).values;
        const std::span<const Value> room = RequireNode(*items).values;
        // An array with room for 4 and a used size of 3 yields the first 3 values. A negative size
        // becomes a huge number in the cast and fails the next test.
        const auto used = static_cast<uint64_t>(Integer(*size));
        if (used > room.size()) throw FormatError("A list of the graph is longer than its array");
        return room.first(used);
    }

    const std::string& Text(const Value& value) const {
        if (const Node* node = graph.NodeOf(value); node && node->kind == Node::Kind::Text) return node->text;
        throw FormatError("A value of the graph is not of its field's kind");
    }

    // XML has nothing but texts, so each of these takes its value as a text too.
    bool Flag(const Value& value) const {
        if (auto* flag = std::get_if<bool>(&value)) return *flag;
        if (auto parsed = engine::Strings::ParseBool(Text(value))) return *parsed;
        throw FormatError(Format("\"{0}\" is neither true nor false", Text(value)));
    }

    int64_t Integer(const Value& value) const {
        auto* number = std::get_if<int64_t>(&value);
        return number ? *number : engine::Strings::ToInt64(Text(value));
    }

    double Real(const Value& value) const {
        if (auto* whole = std::get_if<int64_t>(&value)) return static_cast<double>(*whole);
        auto* number = std::get_if<double>(&value);
        return number ? *number : engine::Strings::ToDouble(Text(value));
    }

    // Accepts three forms: an enumerator's name, a record that wraps the number in `value__`, and
    // a plain number or its text. The name is tried first and only for enums, so an enum given as
    // "3" is still parsed as a number.
    int64_t IntegerFor(const engine::Shape& shape, const Value& value) const {
        const Value* boxed = Member(value, "value__");
        const Node* node = graph.NodeOf(value);
        const auto named =
            node && shape.kind == ShapeKind::Enum ? shape.NamedType().EnumeratorValue(node->text) : std::nullopt;
        const int64_t number = named ? *named : Integer(boxed ? *boxed : value);
        // The largest unsigned numbers travel by their bits.
        if (shape.size < sizeof(number) && !FieldValue::Holds(shape, number)) {
            throw FormatError(Format("{0} does not fit its field", number));
        }
        return number;
    }

    // Separate from the reader's allowance, and needed for graphs from XML as well. Records, texts
    // and lists are copied into each field that refers to them, so one node may be paid for many
    // times.
    void Spend(size_t count) {
        if (count > budget) throw FormatError("The graph is too large");
        budget -= count;
    }

    // Members that the type does not have are skipped, and fields that the graph does not mention
    // keep the value they had. A blank text node is let through because an XML element without
    // children is read as a text; it has no values, so nothing is filled.
    void FillRecord(FieldValue record, const Node& node, int depth) {
        if (node.kind == Node::Kind::Array || !engine::Strings::IsBlank(node.text)) {
            throw FormatError("The graph has no record where one belongs");
        }
        Spend(node.values.size());
        for (size_t index = 0; index < node.values.size(); ++index) {
            if (auto field = record.Field(LastName(node.layout->members[index])))
                Fill(*field, node.values[index], depth);
        }
    }

    // The count is paid for before `Reset` makes room for it. A fixed array cannot be resized, so
    // its length has to match exactly. An optional arrives here as a list of one.
    void FillItems(FieldValue list, std::span<const Value> items, int depth) {
        Spend(items.size());
        if (list.Kind() != ShapeKind::Array) list.Reset(items.size());
        if (list.Count() != items.size()) throw FormatError("An array of the graph has the wrong length");
        for (size_t index = 0; index < items.size(); ++index) Fill(list.Item(index), items[index], depth);
    }

    void FillMap(FieldValue map, std::span<const Value> entries, int depth) {
        const engine::Shape& keys = *map.GetShape().key;
        map.ClearEntries();
        for (const Value& entry : entries) {
            const Value *key = Member(entry, "key"), *value = Member(entry, "value");
            if (!key || !value) throw FormatError("An entry of the graph lacks its key or its value");
            const auto mapKey =
                keys.kind == ShapeKind::Text ? engine::MapKey{0, Text(*key)} : engine::MapKey{IntegerFor(keys, *key)};
            // Long key texts count by their size, not just as one value. If a `Value` takes 16
            // bytes, a key of 100 bytes costs 1 + 6 = 7.
            Spend(1 + mapKey.text.size() / sizeof(Value));
            Fill(map.Entry(mapKey), *value, depth);
        }
    }

    // Assigns one value to one field, converting by the field's shape and not by what the graph
    // says. The depth grows with each call, which bounds the recursion through records, lists and
    // objects alike.
    void Fill(FieldValue field, const Value& value, int depth) {
        if (++depth > ObjectGraph::kMaxDepth) throw FormatError("The graph nests too deep");
        // A null empties an optional and clears a reference. Fields of other kinds keep what they
        // held, so a null number does not become 0.
        if (std::holds_alternative<std::monostate>(value)) {
            if (field.Kind() == ShapeKind::Optional) field.Reset(0);
            if (field.Kind() == ShapeKind::Reference) field.SetTarget(nullptr);
            return;
        }
        switch (field.Kind()) {
            case ShapeKind::Bool: field.Bool() = Flag(value); break;
            case ShapeKind::Integer:
            case ShapeKind::Enum: field.SetInteger(IntegerFor(field.GetShape(), value)); break;
            case ShapeKind::Real: field.SetReal(Real(value)); break;
            case ShapeKind::Text:
                Spend(Text(value).size() / sizeof(Value));
                field.Text() = Text(value);
                break;
            case ShapeKind::Record: FillRecord(field, RequireNode(value), depth); break;
            // The value stands for the optional's content itself, with no list around it, just as
            // `Describe` writes it.
            case ShapeKind::Optional: FillItems(field, {&value, 1}, depth); break;
            case ShapeKind::List:
            case ShapeKind::Array: FillItems(field, Items(value), depth); break;
            case ShapeKind::Flags:
                // Flags are appended one by one instead of going through `FillItems`, so they have
                // to be paid for here.
                Spend(Items(value).size());
                field.Flags().clear();
                for (const Value& item : Items(value)) field.Flags().push_back(Flag(item));
                break;
            case ShapeKind::Map: FillMap(field, Items(value), depth); break;
            case ShapeKind::Reference:
                field.SetTarget(MakeObject(value, field.GetShape().NamedType(), depth).Get());
                break;
            case ShapeKind::WeakReference: break;
        }
    }

    const ObjectGraph& graph;
    /// None for an object that is still being filled.
    std::map<const Node*, Ref<Object>> made;
    size_t budget = ObjectGraph::kMaxValues;
};

// The reverse of `Filler`: walks objects by their fields and adds nodes to the graph it was given,
// children before their holder.
class Describer {
public:
    explicit Describer(ObjectGraph& graph) : graph(graph) {}

    // An object met again yields the same id, so sharing survives the round trip. It is remembered
    // only once it is fully described; a ring therefore runs on until the depth limit in
    // `Describe` stops it. Assets become null, matching `Filler`, which refuses to create them.
    Value DescribeObject(const Object* object, int depth) {
        if (!object || object->GetType().IsA(TypeOf<engine::Asset>())) return {};
        if (!described.contains(object)) described[object] = Describe(FieldValue::Of(*object), depth);
        return described[object];
    }

private:
    Value DescribeRecord(FieldValue record, int depth) {
        const Type& type = record.GetShape().NamedType();
        // Names are collected once for each type, while values are collected for each record, both
        // in the order of `ForEachField`. The shared layout is also what lets the binary writer
        // declare the class only once.
        if (!layouts.contains(&type)) {
            ObjectGraph::Layout layout{type.FullName()};
            record.ForEachField([&](std::string_view name, FieldValue) { layout.members.emplace_back(name); });
            layouts[&type] = std::make_shared<ObjectGraph::Layout>(std::move(layout));
        }
        Node node{.kind = Node::Kind::Record, .layout = layouts[&type]};
        record.ForEachField([&](std::string_view, FieldValue field) { node.values.push_back(Describe(field, depth)); });
        return graph.Add(std::move(node));
    }

    std::vector<Value> DescribeItems(FieldValue items, int depth) {
        if (items.Kind() == ShapeKind::Flags) return {items.Flags().cbegin(), items.Flags().cend()};
        std::vector<Value> values;
        if (items.Kind() != ShapeKind::Map) {
            for (size_t index = 0; index < items.Count(); ++index) values.push_back(Describe(items.Item(index), depth));
            return values;
        }
        // Each entry becomes a record of "key" and "value", the names that `FillMap` looks for.
        // Text keys need a node of their own; other keys are stored as plain numbers.
        items.ForEachEntry([&](engine::MapKey key, FieldValue item) {
            const bool isText = items.GetShape().key->kind == ShapeKind::Text;
            const Value keyValue = isText ? Value(graph.Add({.text = std::string(key.text)})) : Value(key.number);
            values.push_back(graph.Add({Node::Kind::Record, {}, entryLayout, {keyValue, Describe(item, depth)}}));
        });
        return values;
    }

    // Lists, arrays, flags and maps share the default case and become array nodes. Enums are
    // stored by number, not by name. An empty optional and a weak reference both become null; on
    // reading, the first is reset and the second is left alone.
    Value Describe(FieldValue field, int depth) {
        if (++depth > ObjectGraph::kMaxDepth)
            throw FormatError("The objects nest too deep, or hold one another in a ring");
        switch (field.Kind()) {
            case ShapeKind::Bool: return field.Bool();
            case ShapeKind::Integer:
            case ShapeKind::Enum: return field.Integer();
            case ShapeKind::Real: return field.Real();
            case ShapeKind::Text: return graph.Add({.text = field.Text()});
            case ShapeKind::Record: return DescribeRecord(field, depth);
            case ShapeKind::Optional: return field.Count() == 0 ? Value() : Describe(field.Item(0), depth);
            case ShapeKind::Reference: return DescribeObject(field.Target(), depth);
            case ShapeKind::WeakReference: return {};
            default: return graph.Add({.kind = Node::Kind::Array, .values = DescribeItems(field, depth)});
        }
    }

    ObjectGraph& graph;
    std::map<const Object*, Value> described;
    std::map<const Type*, std::shared_ptr<const ObjectGraph::Layout>> layouts;
    // One layout serves the entries of all maps in the graph, whatever their key and value types,
    // as it holds only the two names.
    const std::shared_ptr<const ObjectGraph::Layout> entryLayout =
        std::make_shared<ObjectGraph::Layout>(ObjectGraph::Layout{"Entry", {"key", "value"}});
};

}  // namespace

ObjectGraph ObjectGraph::FromObject(const Ref<Object>& object) {
    ObjectGraph graph;
    graph.root = Describer(graph).DescribeObject(object.Get(), 0);
    return graph;
}

Ref<Object> ObjectGraph::ToObject(const Type& type) const {
    // The table of made objects and the allowance last for this one call, so converting the same
    // graph twice gives separate objects. A null root gives a null object.
    return Filler(*this).MakeObject(root, type, 0);
}

}  // namespace ZR::Framework
