// One protobuf message whose type is known only at run time.
//
//   Ref<DynamicProto> request = factory->Create("Protocol.ChangeCardRequest");
//   request->AddField("cardUids", int32_t{4});
//   factory->Encode(request, stream);
//   factory->ReturnToPool(request);
//
// A field is named by its descriptor, its name or its number. An operation that fails answers none or false and leaves
// the reason in `ErrorMsg`. Whatever a message stores or hands out belongs to it, and is invalid once it is released.
// The source is split by topic: the fields, their tests and dump, decoding and encoding, and the store (what decoding
// and releasing do for each value, none of which scripts can replace).

#pragma once

#include "core/runtime/pooled_object.h"
#include "engine/object/bytes.h"
#include "lua/messages/descriptors.h"
#include "lua/messages/host_value.h"

namespace engine {
class MemoryStream;
template <class Key, class Value>
class Map;
}  // namespace engine

namespace QVClient::Protobuf {

class WireReader;
class WireWriter;

class DynamicProto : public PooledObject {
public:
    /// How deeply messages may nest in whatever walks them. A type may contain itself, so the data decides the depth.
    static constexpr int32_t kMaxDepth = 64;
    /// How long an encoding or a dump may grow. Messages may share a nested one, so a few can stand for a huge tree.
    static constexpr size_t kMaxBytes = size_t{64} << 20;

    /// One registered type, shared by its messages.
    class MsgDescriptor : public PooledObject {
    public:
        MsgDescriptor(std::string package, Ref<DescriptorProto> protocol);

        std::string FullName() const;

        std::string Package;  ///< for a nested type, the full name of the type around it
        Ref<DescriptorProto> Protocol;
        // Both are empty until the type's first message is made.
        Ref<engine::Map<int32_t, Ref<FieldDescriptorProto>>> FieldIdIndex;
        Ref<engine::Map<std::string, Ref<FieldDescriptorProto>>> FieldNameIndex;

        /// What `FieldIdIndex` holds, by place, while it is refilled only with the field list, and when no number is
        /// too large for a table. Decoding looks fields up here.
        NO_SCRIPT std::vector<Ref<FieldDescriptorProto>> fieldsByNumber;
        NO_SCRIPT bool numbersInTable = false;
        NO_SCRIPT bool tableFilled = false;
    };

    /// What a registry knows, by full name. Copies share the maps.
    struct DynamicDescriptors {
        Ref<engine::Map<std::string, Ref<FileDescriptorProto>>> FileDescriptors;
        Ref<engine::Map<std::string, Ref<MsgDescriptor>>> MsgDescriptors;
        Ref<engine::Map<std::string, Ref<EnumDescriptorProto>>> EnumDescriptors;
        Ref<engine::Map<std::string, Ref<EnumValueDescriptorProto>>> EnumValueDescriptors;
    };

    DynamicProto(const Ref<MsgDescriptor>& type, const DynamicDescriptors& maps);
    ~DynamicProto() override;

    /// Puts a released message to use again, as any type.
    void Reset(const Ref<MsgDescriptor>& type, const DynamicDescriptors& maps);
    /// Gives its boxes and nested messages back to their pools. Owners call `DynamicProtoFactory::ReturnToPool`.
    void Release();
    bool IsRelease() const;
    std::string ErrorMsg() const;
    /// Asks the processor early for the field store, which lies apart from the message, when it will soon be walked.
    NO_SCRIPT void PrefetchFields() const;

    Ref<DescriptorProto> Descriptor() const;
    std::string PackageName() const;
    Ref<EnumDescriptorProto> GetEnumType(std::string_view path) const;
    Ref<EnumValueDescriptorProto> GetEnumValue(std::string_view path) const;
    /// The full name of a message field's type, as a view into the descriptor.
    static std::string_view PickMessageName(const FieldDescriptorProto& field);
    /// The fields that hold something, in the order in which they were first stored.
    std::vector<Ref<FieldDescriptorProto>> ReflectListFields();

    /// What is stored, a number being in a box. An absent field reads as the plain zero of its type.
    HostValue GetFieldValue(const Ref<FieldDescriptorProto>& field);
    HostValue GetFieldValue(std::string_view field_name);
    HostValue GetFieldValue(int32_t field_id);

    /// The stored list itself. That of an absent field is new, and no part of the message.
    Ref<List<HostValue>> GetFieldList(const Ref<FieldDescriptorProto>& field);
    Ref<List<HostValue>> GetFieldList(std::string_view field_name);
    Ref<List<HostValue>> GetFieldList(int32_t field_id);

    /// By descriptor it never makes the message; by name or number it is `MutableMessage`.
    Ref<DynamicProto> GetFieldMessage(const Ref<FieldDescriptorProto>& field);
    Ref<DynamicProto> GetFieldMessage(std::string_view field_name);
    Ref<DynamicProto> GetFieldMessage(int32_t field_id);

    /// The nested message, made if it is absent. Each call appends one to a repeated field.
    Ref<DynamicProto> MutableMessage(const Ref<FieldDescriptorProto>& field);
    Ref<DynamicProto> MutableMessage(std::string_view field_name);
    Ref<DynamicProto> MutableMessage(int32_t field_id);

    // The writers box a number as the kind that it has, which should be the field's: any other is encoded as zero. An
    // enumeration field also takes the full path of a value, such as "Protocol.RoomType.PVE_ROOM".

    bool SetFieldValue(const Ref<FieldDescriptorProto>& field, HostValue value);
    bool SetFieldValue(std::string_view field_name, HostValue value);
    bool SetFieldValue(int32_t field_id, HostValue value);

    bool AddFieldList(const Ref<FieldDescriptorProto>& field, HostValue value);
    bool AddFieldList(std::string_view field_name, HostValue value);
    bool AddFieldList(int32_t field_id, HostValue value);

    /// Appends to a repeated field, and sets any other.
    bool AddField(const Ref<FieldDescriptorProto>& field, HostValue value);
    bool AddField(std::string_view field_name, HostValue value);
    bool AddField(int32_t field_id, HostValue value);

    /// `AddField` without its checks, for the decoder.
    void insertField(const FieldDescriptorProto& field, HostValue value);

    bool RemoveField(const Ref<FieldDescriptorProto>& field);
    bool RemoveField(std::string_view field_name);
    bool RemoveField(int32_t field_number);

    /// Whether the field could take the value, which becomes an integer if need be. Throws `FormatError` for a text or
    /// a number that cannot.
    bool verifyField(const FieldDescriptorProto& field, HostValue& value) const;

    /// An empty message, which is the caller's until it is stored in a field.
    Ref<DynamicProto> CreateMessage(std::string_view path);
    Ref<DynamicProto> CreateMessage(const Ref<FieldDescriptorProto>& field);

    // The wire form is protobuf's, except that no integer is zig-zag coded, lists are never packed, unknown fields are
    // dropped, a nested message that comes again replaces the first, and every stored value is written, in the order of
    // storing. Both directions go on after a bad field, and then answer false.

    /// Reads to the stream's end.
    bool Parse(engine::MemoryStream& stream);
    bool Parse(engine::ByteView bytes);
    NO_SCRIPT bool Parse(WireReader& reader);
    bool Serialize(engine::MemoryStream& stream);
    NO_SCRIPT bool Serialize(WireWriter& writer);

    /// A dump, one field to a line.
    std::string ToString() const override;
    void buildString(std::string& builder, std::string_view ident) const;

private:
    struct Entry {
        template <class Value>
        Entry(int32_t number, Value&& value, bool unboxed)
            : value(std::forward<Value>(value)), number(number), unboxed(unboxed) {}

        HostValue value;
        int32_t number;
        /// Its numbers, alone or in the list, were decoded and stand for boxes, which are made when they are read.
        bool unboxed = false;
        /// Decoded numbers of a list that still lie packed, at this place of `packedLists`; its own list is empty.
        int16_t packed = -1;
    };

    /// The numbers of one decoded list, of one kind, until someone asks for the list.
    struct PackedNumbers {
        ScalarKind kind{};
        std::vector<uint64_t> bits;
    };

    // What decoding and releasing do for each field, without the steps that scripts can replace, so that it inlines.
    NO_SCRIPT void Prepare(const Ref<MsgDescriptor>& type, const DynamicDescriptors& maps);
    NO_SCRIPT void IndexFields();
    /// False if it was released already.
    NO_SCRIPT bool GiveBackAll();
    /// A number, a text, a byte array or a message, which becomes a value in its place.
    template <class Value>
    NO_SCRIPT void StoreDecoded(const FieldDescriptorProto& field, Value value);
    template <class Value>
    NO_SCRIPT Entry& AddEntry(int32_t number, Value&& value, bool unboxed) {
        if (number >= 0 && number < 64) storedNumbers |= uint64_t{1} << number;
        return fieldData.emplace_back(number, std::forward<Value>(value), unboxed);
    }
    /// An empty list, one that a former release left if there is one.
    NO_SCRIPT Ref<ValueList> NewList();
    /// Puts the packed numbers of the entry into its list, as plain numbers that stand for boxes.
    NO_SCRIPT void Unpack(Entry& entry);
    NO_SCRIPT static HostValue PackedAt(const PackedNumbers& numbers, size_t index);
    NO_SCRIPT Ref<DynamicProto> NewNested(const FieldDescriptorProto& field);
    friend class DynamicProtoFactory;

    void buildIndex();
    Ref<FieldDescriptorProto> FindField(int32_t number) const;
    Ref<FieldDescriptorProto> FindField(std::string_view name) const;
    template <class Key>
    Ref<FieldDescriptorProto> FieldToRead(Key key);
    template <class Key>
    Ref<FieldDescriptorProto> FieldToWrite(Key key);
    NO_SCRIPT Entry* FindEntry(int32_t number);
    bool StoreChecked(const FieldDescriptorProto& field, HostValue value);
    void Fail(std::string text);
    std::string UnsupportedText(const FieldDescriptorProto& field) const;

    NO_SCRIPT void ReadField(WireReader& reader, const FieldDescriptorProto& field);
    NO_SCRIPT void ReadNested(WireReader& reader, const FieldDescriptorProto& field);
    /// `unboxed`: the numbers of the entry stand for boxes.
    NO_SCRIPT void write_object(WireWriter& writer, const HostValue& obj, const FieldDescriptorProto& field_desc,
                                bool unboxed = false);
    NO_SCRIPT void WriteNested(WireWriter& writer, const HostValue& obj, const FieldDescriptorProto& field,
                               bool unboxed);

    DynamicDescriptors descriptors;
    std::vector<std::string> mErrorMsg;
    Ref<MsgDescriptor> msgDescriptor;
    std::vector<Entry> fieldData;  // few enough to search, and its room outlasts a release
    /// Which of the numbers below 64 have an entry, so that most searches for a new field end at once.
    uint64_t storedNumbers = 0;
    /// Lists that nothing else held when the message was released, emptied for its next use.
    std::vector<Ref<ValueList>> spareLists;
    /// The first `packedInUse` are in use; the rest keep their room for later decodes.
    std::vector<PackedNumbers> packedLists;
    size_t packedInUse = 0;
    bool isRelease = false;
};

}  // namespace QVClient::Protobuf
