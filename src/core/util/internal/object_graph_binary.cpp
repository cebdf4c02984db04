// The published binary record format (MS-NRBF), as far as plain data needs it: no method calls, and no array of more
// than one dimension.

#include <algorithm>
#include <bit>

#include "core/util/internal/object_graph.h"
#include "engine/codec/little_endian.h"

namespace ZR::Framework {
namespace {

using engine::ByteView, engine::FormatError;
using Node = ObjectGraph::Node;
using NodeId = ObjectGraph::NodeId;
using Value = ObjectGraph::Value;
namespace LittleEndian = engine::LittleEndian;

enum class Record : uint8_t {
    Header = 0,
    ClassLikeEarlier = 1,
    SystemClass = 4,
    Class = 5,
    Text = 6,
    Array = 7,
    Primitive = 8,
    Reference = 9,
    Null = 10,
    End = 11,
    Library = 12,
    FewNulls = 13,
    ManyNulls = 14,
    PrimitiveArray = 15,
    ObjectArray = 16,
    TextArray = 17,
};

// The position in this list is the byte in the file, so the order must stay: `Object`, which
// `PutClass` writes for each member, is 2.
enum class MemberKind : uint8_t { Primitive, Text, Object, SystemClass, Class, ObjectArray, TextArray, PrimitiveArray };

enum class Primitive : uint8_t {
    None = 0,  ///< ours: the value is a record of its own
    Bool = 1,
    UInt8 = 2,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    Int8 = 10,
    Float = 11,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

constexpr int32_t kVersion = 1;

// Reads the records one after another into a flat table of nodes. A nested object is stored under
// its own id and its holder keeps only that id, so references may point forward or backward;
// whether the target exists is checked later, by `NodeOf`. `Run` may be called once, since it
// moves the graph out.
class Reader {
public:
    explicit Reader(ByteView& bytes) : bytes(bytes) {}

    ObjectGraph Run() {
        if (Take<Record>() != Record::Header) throw FormatError("This is no object graph");
        // Root id 0 leaves the root null. The number after it is read only to get past it, and the
        // two after that must be version 1 and 0.
        if (const auto root = Take<int32_t>()) graph.root = NodeId{root};
        Take<int32_t>();
        if (Take<int32_t>() != kVersion || Take<int32_t>() != 0)
            throw FormatError("The object graph is of another version");
        for (Record record; (record = NextRecord()) != Record::End;) ReadValue(record, 0);
        return std::move(graph);
    }

private:
    struct Class {
        std::shared_ptr<const ObjectGraph::Layout> layout;
        std::vector<Primitive> primitives;
    };

    // Copies the bytes as they lie, which is right only where the machine is little-endian like
    // the format. The assertion stops the build elsewhere, and so covers the writer's `bit_cast`
    // too.
    template <class T>
    T Take() {
        T value;
        std::ranges::copy(LittleEndian::TakeBytes(bytes, sizeof(T)), reinterpret_cast<uint8_t*>(&value));
        static_assert(std::endian::native == std::endian::little);
        return value;
    }

    /// Its length goes first, seven bits to a byte.
    std::string TakeText() {
        size_t length = 0;
        // The low seven bits come first, and a set top bit says that another byte follows. 0xAC
        // 0x02 gives 44 + (2 << 7) = 300. A fifth byte that still has its top bit set is refused.
        for (int shift = 0; shift <= 28; shift += 7) {
            const auto byte = Take<uint8_t>();
            length |= static_cast<size_t>(byte & 0x7F) << shift;
            if (byte < 0x80) return std::string(engine::AsText(LittleEndian::TakeBytes(bytes, length)));
        }
        throw FormatError("A text of the object graph has no valid length");
    }

    // Takes the count off one allowance for the whole graph, before anything of that size is
    // built. The sign is tested first, as a negative count would turn into a huge one in the cast.
    size_t Spend(int64_t count) {
        if (count < 0 || static_cast<size_t>(count) > valuesLeft) throw FormatError("The object graph is too large");
        valuesLeft -= count;
        return count;
    }

    // Library records may stand before any other record. They are read past here, so no caller has
    // to expect one; nodes keep a class name but no library.
    Record NextRecord() {
        Record record;
        while ((record = Take<Record>()) == Record::Library) {
            Take<int32_t>();
            TakeText();
        }
        return record;
    }

    Value TakePrimitive(Primitive primitive) {
        switch (primitive) {
            case Primitive::Bool: return Take<uint8_t>() != 0;
            case Primitive::Float: return double{Take<float>()};
            case Primitive::Double: return Take<double>();
            case Primitive::Int8: return int64_t{Take<int8_t>()};
            case Primitive::UInt8: return int64_t{Take<uint8_t>()};
            case Primitive::Int16: return int64_t{Take<int16_t>()};
            case Primitive::UInt16: return int64_t{Take<uint16_t>()};
            case Primitive::Int32: return int64_t{Take<int32_t>()};
            case Primitive::UInt32: return int64_t{Take<uint32_t>()};
            // Both kinds share the 64 bits of the signed type, so the largest unsigned number is
            // held as -1. `IntegerFor` does no range check on fields of eight bytes for that
            // reason.
            case Primitive::Int64:
            case Primitive::UInt64: return Take<int64_t>();
            default: throw FormatError(Format("The object graph has a primitive of kind {0}", primitive));
        }
    }

    /// Of all that a member's declaration says, only this matters: whether its value lies in place.
    Primitive TakeDeclaration(MemberKind kind) {
        if (kind == MemberKind::Primitive) return Take<Primitive>();
        if (kind == MemberKind::PrimitiveArray) Take<Primitive>();
        if (kind == MemberKind::SystemClass || kind == MemberKind::Class) TakeText();
        if (kind == MemberKind::Class) Take<int32_t>();
        return Primitive::None;
    }

    // The file lists all names, then one kind byte for each member, then whatever more each kind
    // needs, in member order. Taking the kind bytes as one block first leaves the position at
    // those extra parts. They must be read even when unused, or all that follows would be misread.
    Class TakeClass(bool hasLibrary) {
        ObjectGraph::Layout layout{TakeText()};
        for (size_t left = Spend(Take<int32_t>()); left > 0; --left) layout.members.push_back(TakeText());
        Class declared;
        for (uint8_t kind : LittleEndian::TakeBytes(bytes, layout.members.size())) {
            declared.primitives.push_back(TakeDeclaration(MemberKind{kind}));
        }
        if (hasLibrary) Take<int32_t>();
        declared.layout = std::make_shared<ObjectGraph::Layout>(std::move(layout));
        return declared;
    }

    // Reads one value for each place. `primitiveAt` tells whether the value at an index lies in
    // place or is a record of its own. One null record can fill several places: with 5 wanted and
    // 2 read, a run of 3 completes the list and a run of 4 is refused. The places were paid for by
    // `Spend` beforehand, so a run costs nothing more.
    template <class PrimitiveAt>
    std::vector<Value> TakeValues(int64_t wanted, PrimitiveAt primitiveAt, int depth) {
        const size_t count = Spend(wanted);
        std::vector<Value> values;
        while (values.size() < count) {
            if (const Primitive primitive = primitiveAt(values.size()); primitive != Primitive::None) {
                values.push_back(TakePrimitive(primitive));
            } else if (const Record record = NextRecord(); record == Record::FewNulls || record == Record::ManyNulls) {
                const size_t nulls = record == Record::FewNulls ? Take<uint8_t>() : Take<uint32_t>();
                if (nulls > count - values.size()) throw FormatError("The object graph has more nulls than places");
                values.resize(values.size() + nulls);
            } else {
                values.push_back(ReadValue(record, depth + 1));
            }
        }
        return values;
    }

    Node TakeRecordOf(const Class& declared, int depth) {
        const auto primitiveAt = [&](size_t index) { return declared.primitives[index]; };
        return {
            Node::Kind::Record, {}, declared.layout, TakeValues(std::ssize(declared.primitives), primitiveAt, depth)};
    }

    Node TakeArray(Record record, int depth) {
        constexpr uint8_t kLastShapeFromZero = 2;
        // Only the general array record carries a shape and a number of dimensions. Shapes above 2
        // would bring lower bounds along, and more dimensions more lengths; neither is read, so
        // both are refused before the length is taken.
        if (record == Record::Array && (Take<uint8_t>() > kLastShapeFromZero || Take<int32_t>() != 1)) {
            throw FormatError("The object graph has an array of an unusual shape");
        }
        const auto length = Take<int32_t>();
        Primitive primitive = Primitive::None;
        // The element type follows the length in both records. Object and text arrays have none,
        // so their elements are records of their own.
        if (record == Record::Array) primitive = TakeDeclaration(Take<MemberKind>());
        if (record == Record::PrimitiveArray) primitive = Take<Primitive>();
        return {.kind = Node::Kind::Array, .values = TakeValues(length, [&](size_t) { return primitive; }, depth)};
    }

    Node TakeNode(Record record, int32_t id, int depth) {
        switch (record) {
            case Record::Text: return {.text = TakeText()};
            case Record::SystemClass:
            case Record::Class:
                // The class is entered under the id of its first object before the values are
                // read, because a value inside may already be another object of that class. The
                // reference stays valid meanwhile, since a map does not move its entries.
                return TakeRecordOf(classes.emplace(id, TakeClass(record == Record::Class)).first->second, depth);
            case Record::ClassLikeEarlier: {
                auto earlier = classes.find(Take<int32_t>());
                if (earlier == classes.end())
                    throw FormatError("The object graph uses a class that it has not declared");
                return TakeRecordOf(earlier->second, depth);
            }
            case Record::Array:
            case Record::PrimitiveArray:
            case Record::ObjectArray:
            case Record::TextArray: return TakeArray(record, depth);
            default: throw FormatError(Format("The object graph has a record of kind {0}", record));
        }
    }

    Value ReadValue(Record record, int depth) {
        if (depth > ObjectGraph::kMaxDepth) throw FormatError("The object graph nests too deep");
        // Null and primitive records have no id, so they must be dealt with before the id is
        // taken. A reference is nothing but its id. For the rest, the node enters the table only
        // after everything nested in it has been read, and an id that is already there is an
        // error.
        if (record == Record::Null) return {};
        if (record == Record::Primitive) return TakePrimitive(Take<Primitive>());
        const NodeId node{Take<int32_t>()};
        if (record != Record::Reference && !graph.nodes.emplace(node.id, TakeNode(record, node.id, depth)).second) {
            throw FormatError(Format("The object graph has two objects {0}", node.id));
        }
        return node;
    }

    ByteView& bytes;
    ObjectGraph graph;
    std::map<int32_t, Class> classes;
    size_t valuesLeft = ObjectGraph::kMaxValues;
};

/// Declares every member as any object, and writes every node by itself, so that nothing nests.
class Writer {
public:
    Bytes Run(const ObjectGraph& graph) {
        const auto* root = std::get_if<NodeId>(&graph.root);
        // Nodes numbered by `Add` run from 1 to the size of the table, so the next number is free
        // for the library.
        library = static_cast<int32_t>(graph.nodes.size() + 1);
        // A null root is written as id 0, which `Reader` turns back into a null.
        Put(Record::Header, root ? root->id : 0, int32_t{-1}, kVersion, int32_t{0});
        Put(Record::Library, library);
        PutText("Brindlemoor");
        for (const auto& [id, node] : graph.nodes) PutNode(id, node);
        Put(Record::End);
        return std::move(bytes);
    }

private:
    template <class... T>
    void Put(T... values) {
        const auto append = [&](const auto& raw) { bytes.insert(bytes.end(), raw.begin(), raw.end()); };
        (append(std::bit_cast<std::array<uint8_t, sizeof(T)>>(values)), ...);
    }

    void PutText(std::string_view text) {
        size_t length = text.size();
        // Mirrors `TakeText`: 300 goes out as 0xAC, its low seven bits with the top bit set, and
        // then as 0x02. Lengths below 128 take a single byte.
        for (; length >= 0x80; length >>= 7) Put(static_cast<uint8_t>(length | 0x80));
        Put(static_cast<uint8_t>(length));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }

    // `std::visit` in `PutNode` picks among these by the type held. Each plain value names its own
    // primitive kind, because members are declared as objects and say nothing about it. Integers
    // go out at 64 bits and reals as doubles, whatever the width of the field they came from.
    void PutValue(std::monostate) { Put(Record::Null); }
    void PutValue(NodeId node) { Put(Record::Reference, node.id); }
    void PutValue(bool flag) { Put(Record::Primitive, Primitive::Bool, flag); }
    void PutValue(int64_t number) { Put(Record::Primitive, Primitive::Int64, number); }
    void PutValue(double number) { Put(Record::Primitive, Primitive::Double, number); }

    // A class is declared in full with its first object, and later objects name that object's id
    // instead. Classes are told apart by the address of the layout, not by name, so the short form
    // depends on nodes sharing one layout.
    void PutClass(int32_t id, const ObjectGraph::Layout& layout) {
        auto [first, isFirst] = firstOfClass.emplace(&layout, id);
        if (!isFirst) return Put(Record::ClassLikeEarlier, id, first->second);
        Put(Record::Class, id);
        PutText(layout.className);
        Put(static_cast<int32_t>(layout.members.size()));
        for (const std::string& member : layout.members) PutText(member);
        // One kind byte for each member. `Object` needs no further description, so the library id
        // can follow at once.
        bytes.insert(bytes.end(), layout.members.size(), static_cast<uint8_t>(MemberKind::Object));
        Put(library);
    }

    // The values must match the declared members or the array length in number, as no end is
    // marked. Text nodes have no values. Nodes go out in id order, so a reference may precede the
    // node it names.
    void PutNode(int32_t id, const Node& node) {
        switch (node.kind) {
            case Node::Kind::Text:
                Put(Record::Text, id);
                PutText(node.text);
                break;
            case Node::Kind::Array: Put(Record::ObjectArray, id, static_cast<int32_t>(node.values.size())); break;
            case Node::Kind::Record: PutClass(id, *node.layout); break;
        }
        for (const Value& value : node.values) std::visit([&](auto held) { PutValue(held); }, value);
    }

    Bytes bytes;
    int32_t library = 0;
    std::map<const ObjectGraph::Layout*, int32_t> firstOfClass;
};

}  // namespace

ObjectGraph ObjectGraph::FromBinary(ByteView& bytes) {
    return Reader(bytes).Run();
}

Bytes ObjectGraph::ToBinary() const {
    return Writer().Run(*this);
}

}  // namespace ZR::Framework
