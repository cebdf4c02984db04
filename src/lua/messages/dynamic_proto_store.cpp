// What decoding and releasing do for each field and each nested message. Nothing here can be replaced by a script, so
// that it all inlines; the replaceable operations that scripts and callers see lead here.

#include <bit>

#include "engine/object/error.h"
#include "engine/object/scope_exit.h"
#include "lua/messages/dynamic_proto.h"
#include "lua/messages/dynamic_proto_factory.h"
#include "lua/messages/internal/field_kinds.h"
#include "lua/messages/internal/names.h"
#include "lua/messages/internal/wire_reader.h"
#include "lua/messages/obj_pool.h"
#include "lua/messages/proto_obj.h"

namespace QVClient::Protobuf {
namespace {

// This is the one pool that PopPooled, PushPooled, TakeFromPool and GiveToPool share. `constinit`
// has it ready before any code runs, whatever the order of static initialization.
constinit engine::Resettable<::Protobuf::ProtoData::FreeQueue<DynamicProto, 128>> queue{engine::ResetStage::Game};

/// Scripts can chain messages deeper than the stack could follow. So whatever lies too deep is put off, and let go of
/// by the outermost call.
template <void (*letGo)(HostValue&)>
inline void WithBoundedDepth(HostValue& value) {
    // Each `letGo` has its own pair of statics, so Drop and GiveBack count their depth separately.
    static int depth = 0;
    static std::vector<HostValue>* putOff = nullptr;
    // Any depth above zero means that an outermost call is still running, so `putOff` points at
    // its live list. Were kMaxDepth 2, a chain would go three values at a time: the first three
    // directly, the fourth put off, then the fourth to sixth from the loop below, and so on.
    if (depth > DynamicProto::kMaxDepth) return putOff->push_back(std::move(value));

    std::vector<HostValue> mine;
    // Just the outermost call lends out its list. That of an inner call stays empty, so its loop
    // ends at once.
    if (depth++ == 0) putOff = &mine;
    const engine::ScopeExit leave([] { --depth; });
    letGo(value);
    while (!mine.empty()) {
        // The value is taken out before it is let go of, because `letGo` may append to `mine` and
        // so move its elements. The depth is still one here, so each value put off gets the full
        // depth again.
        HostValue next = std::move(mine.back());
        mine.pop_back();
        letGo(next);
    }
}

// A nested message goes through GiveToPool and thus GiveBackAll, which leads back here for its own
// fields. Text, bytes and plain numbers need nothing. The reference itself stays in the field
// until GiveBackAll clears the fields.
inline void GiveBackOne(const HostValue& value) {
    if (const auto* box = value.If<Ref<ProtoObj>>()) {
        (*box)->Release();
    } else if (const auto* nested = value.If<Ref<DynamicProto>>()) {
        DynamicProtoFactory::GiveToPool(*nested);
    }
}

/// How many lists of a message may lie packed.
constexpr size_t kMaxPacked = INT16_MAX;

template <class T>
inline uint64_t ToBits(T number) {
    if constexpr (std::is_same_v<T, float>) {
        return std::bit_cast<uint32_t>(number);
    } else if constexpr (std::is_same_v<T, double>) {
        return std::bit_cast<uint64_t>(number);
    } else {
        return static_cast<uint64_t>(number);
    }
}

// Undoes ToBits, provided that `T` is the type the bits came from. An int32_t takes the low 32
// bits, so -1 comes back as -1.
template <class T>
inline T FromBits(uint64_t bits) {
    if constexpr (std::is_same_v<T, float>) {
        return std::bit_cast<float>(static_cast<uint32_t>(bits));
    } else if constexpr (std::is_same_v<T, double>) {
        return std::bit_cast<double>(bits);
    } else {
        return static_cast<T>(bits);
    }
}

/// Asks for a message of the list early, since the walk will soon reach it.
inline const DynamicProto* Prefetched(const ValueList& items, size_t index) {
    // An index past the end gives null, so callers can look ahead without checking the size.
    const auto* nested = index < items.size() ? items[index].If<Ref<DynamicProto>>() : nullptr;
    if (nested) __builtin_prefetch(nested->Get(), 1);
    return nested ? nested->Get() : nullptr;
}

// Gives back the items of a list, or else the value itself. The list keeps its items for now;
// GiveBackAll empties it later if nobody else holds it.
void GiveBack(HostValue& value) {
    const auto* list = value.If<Ref<ValueList>>();
    if (!list) return GiveBackOne(value);
    const ValueList& items = **list;
    for (size_t index = 0; index < items.size(); ++index) {
        // The message two places ahead is fetched first, because PrefetchFields has to read the
        // message itself to learn where its fields lie. By the next turn that memory has likely
        // arrived.
        Prefetched(items, index + 2);
        if (const DynamicProto* next = Prefetched(items, index + 1)) next->PrefetchFields();
        GiveBackOne(items[index]);
    }
}

void Drop(HostValue& value) {
    // The value dies at the end of this scope, while WithBoundedDepth still counts the call. Left
    // in its entry, it would be destroyed along with the vector, and a long chain would recurse
    // uncounted.
    const HostValue dropped = std::move(value);
}

/// Of two fields with one key, the first is found.
template <class Key>
inline bool FillIndex(engine::Map<Key, Ref<FieldDescriptorProto>>& index, const DescriptorProto& type,
                      Key FieldDescriptorProto::* key) {
    // Equal sizes count as up to date. The result tells IndexFields whether the number table has
    // to follow. If two fields share a key, the index stays shorter than the field list and is
    // filled anew on each call.
    if (index.size() == type.field.size()) return false;
    index.clear();
    for (const Ref<FieldDescriptorProto>& field : type.field) index.try_emplace((*field).*key, field);
    return true;
}

/// The numbers of most types are small and few are missing, so that a table finds each field at once.
constexpr int32_t kMaxTableNumber = 1024;

// The table is all or nothing: a single number outside 0 to 1024 empties it, and Parse then looks
// up every field of the type in the map.
void FillTable(DynamicProto::MsgDescriptor& type) {
    std::vector<Ref<FieldDescriptorProto>>& table = type.fieldsByNumber;
    table.clear();
    type.numbersInTable = true;
    for (const auto& [number, field] : *type.FieldIdIndex) {
        if (number < 0 || number > kMaxTableNumber) {
            type.numbersInTable = false;
            return table.clear();
        }
        // The table grows to the highest number seen and leaves null in the gaps. Numbers 1 and 5
        // give six slots, of which 0, 2, 3 and 4 are null, and Parse skips such fields as unknown.
        if (table.size() <= static_cast<size_t>(number)) table.resize(number + 1);
        table[number] = field;
    }
}

}  // namespace

void DynamicProto::PrefetchFields() const {
    // Reading the vector's pointer touches the message, so this pays off once the message itself
    // has been fetched. The 1 asks for memory that is about to be written.
    __builtin_prefetch(fieldData.data(), 1);
}

// Left to the members' own destructors, a chain of messages would recurse once per link without
// limit. Scalars own nothing and are passed over.
DynamicProto::~DynamicProto() {
    for (Entry& entry : fieldData) {
        if (!entry.value.IsScalar()) WithBoundedDepth<Drop>(entry.value);
    }
}

void DynamicProto::Prepare(const Ref<MsgDescriptor>& type, const DynamicDescriptors& maps) {
    // A pooled message mostly comes back as the type it had, on the same maps.
    if (msgDescriptor != type) msgDescriptor = type;
    // From here on GiveBackAll works again. Without this the message could never return to the
    // pool.
    isRelease = false;
    if (descriptors.FileDescriptors != maps.FileDescriptors || descriptors.MsgDescriptors != maps.MsgDescriptors ||
        descriptors.EnumDescriptors != maps.EnumDescriptors ||
        descriptors.EnumValueDescriptors != maps.EnumValueDescriptors) {
        descriptors = maps;
    }
}

// The indexes belong to the descriptor, so all messages of a type share them, and mostly just the
// first parse has to fill them.
void DynamicProto::IndexFields() {
    MsgDescriptor& type = *msgDescriptor;
    // FillIndex must run first, as the table is built from the number index. The second test
    // covers an index that was already complete, such as the empty one of a type without fields,
    // while its table was never filled.
    if (FillIndex(*type.FieldIdIndex, *type.Protocol, &FieldDescriptorProto::number) || !type.tableFilled) {
        FillTable(type);
        type.tableFilled = true;
    }
    FillIndex(*type.FieldNameIndex, *type.Protocol, &FieldDescriptorProto::name);
}

// Returns the nested values to their pools and empties the message for its next use. It gives
// false if that was already done, which keeps GiveToPool from queueing one message twice.
bool DynamicProto::GiveBackAll() {
    if (isRelease) return false;
    // Set before the walk, so that a message which reaches itself through its fields is not
    // entered again.
    isRelease = true;
    for (size_t index = 0; index < fieldData.size(); ++index) {
        HostValue& value = fieldData[index].value;
        if (value.IsScalar()) continue;
        value.Is<Ref<ProtoObj>>() ? GiveBackOne(value) : WithBoundedDepth<GiveBack>(value);
    }
    for (Entry& entry : fieldData) {
        auto* list = entry.value.If<Ref<ValueList>>();
        // A count of one means that this entry alone holds the list. One that is also held
        // elsewhere must keep its items, so it is neither cleared nor reused.
        if (!list || (*list)->ReferenceCount() != 1) continue;
        (*list)->clear();
        // The spare list now holds a second reference; clearing the fields below drops the first
        // one, which leaves the list to `spareLists` alone.
        spareLists.push_back(*list);
    }
    fieldData.clear();
    // The slots stay in `packedLists`, where StoreDecoded takes them up again from index 0. Those
    // from `packedInUse` on were not used and are already empty.
    for (size_t index = 0; index < packedInUse; ++index) packedLists[index].bits.clear();
    packedInUse = 0;
    storedNumbers = 0;
    mErrorMsg.clear();
    return true;
}

// The list is empty either way, since GiveBackAll clears each list before it keeps it as a spare.
Ref<ValueList> DynamicProto::NewList() {
    if (spareLists.empty()) return MakeList<HostValue>();
    Ref<ValueList> list = std::move(spareLists.back());
    spareLists.pop_back();
    return list;
}

// Turns raw bits into list items, in the order in which they were read. While an entry is packed
// its list stays empty, so nothing can come before them.
void DynamicProto::Unpack(Entry& entry) {
    if (entry.packed < 0) return;
    // The entry is marked as plain, but its slot remains taken until GiveBackAll, because the
    // indexes of other entries must not shift.
    const PackedNumbers& numbers = packedLists[std::exchange(entry.packed, -1)];
    ValueList& list = **entry.value.If<Ref<ValueList>>();
    for (size_t index = 0; index < numbers.bits.size(); ++index) list.push_back(PackedAt(numbers, index));
}

// `kind` has to be the one that StoreDecoded recorded with the bits. The seven cases are the
// number types that ReadField decodes; any other kind gives no value.
HostValue DynamicProto::PackedAt(const PackedNumbers& numbers, size_t index) {
    const uint64_t bits = numbers.bits[index];
    switch (numbers.kind) {
        case ScalarKind::Bool: return FromBits<bool>(bits);
        case ScalarKind::Int32: return FromBits<int32_t>(bits);
        case ScalarKind::UInt32: return FromBits<uint32_t>(bits);
        case ScalarKind::Int64: return FromBits<int64_t>(bits);
        case ScalarKind::UInt64: return FromBits<uint64_t>(bits);
        case ScalarKind::Float32: return FromBits<float>(bits);
        case ScalarKind::Float64: return FromBits<double>(bits);
        default: return nullptr;
    }
}

DynamicProto::Entry* DynamicProto::FindEntry(int32_t number) {
    // Bit n of `storedNumbers` stands for field n, so a clear bit settles the question without a
    // walk. With 34, which is binary 100010, fields 1 and 5 may be stored and field 3 is not.
    // Numbers from 64 on always take the walk.
    if (number >= 0 && number < 64 && !(storedNumbers >> number & 1)) return nullptr;
    // From the back, where the list that is being filled lies.
    for (size_t index = fieldData.size(); index-- > 0;) {
        if (fieldData[index].number == number) return &fieldData[index];
    }
    return nullptr;
}

// A repeated field gains an item, while a single one is overwritten, so the last value on the wire
// wins. Repeated numbers are gathered as raw bits where possible, which saves building a HostValue
// for each until Unpack is called.
template <class Value>
[[gnu::always_inline]] inline void DynamicProto::StoreDecoded(const FieldDescriptorProto& field, Value value) {
    constexpr bool isNumber = std::is_arithmetic_v<Value>;
    Entry* entry = FindEntry(field.number);
    if (field.IsRepeated()) {
        if (!entry) {
            entry = &AddEntry(field.number, NewList(), true);
            if constexpr (isNumber) {
                // Once the slots run out, the entry stays unpacked and its numbers go straight
                // into the list. The limit comes from `packed`, an int16_t in which a negative
                // value means not packed.
                if (packedInUse < kMaxPacked) {
                    if (packedInUse == packedLists.size()) packedLists.emplace_back();
                    // A reused slot still has the kind of its former list, so it is set each time.
                    packedLists[packedInUse].kind = ::Protobuf::ProtoData::kKindOf<Value>;
                    entry->packed = static_cast<int16_t>(packedInUse++);
                }
            }
        }
        if constexpr (isNumber) {
            if (entry->packed >= 0) {
                PackedNumbers& numbers = packedLists[entry->packed];
                if (numbers.kind == ::Protobuf::ProtoData::kKindOf<Value>) return numbers.bits.push_back(ToBits(value));
                // A slot holds bits of one kind only. A number of another kind first turns the
                // whole entry into plain items and is then appended below.
                Unpack(*entry);
            }
        }
        ValueList& list = **entry->value.If<Ref<ValueList>>();
        // A list that has been handed out holds boxes only.
        if constexpr (isNumber) {
            if (!entry->unboxed) return list.emplace_back(ProtoObj::Get(value)), void();
        }
        list.emplace_back(std::move(value));
    } else if (entry) {
        entry->value = std::move(value);
        entry->unboxed = isNumber;
    } else {
        AddEntry(field.number, std::move(value), isNumber);
    }
}

// Drops one leading dot, so ".game.Item" is looked up as "game.Item". The descriptor found is
// remembered in the field, which spares later messages the lookup. A path that is not found gives
// null.
Ref<DynamicProto> DynamicProto::NewNested(const FieldDescriptorProto& field) {
    // As `PickMessageName` has it.
    const std::string_view path = std::string_view(field.type_name).substr(field.type_name.starts_with('.'));
    FieldDescriptorProto::FoundType& found = field.foundType;
    // A remembered type counts only for the same map and the same path, since one field descriptor
    // may be used with different maps.
    if (Object* known = found.type.Identity();
        known && found.in.Identity() == descriptors.MsgDescriptors.Identity() && found.name == path) {
        return DynamicProtoFactory::TakeFromPool(static_cast<MsgDescriptor*>(known), descriptors);
    }
    if (const Ref<MsgDescriptor> type = Lookup(descriptors.MsgDescriptors, path)) {
        found = {descriptors.MsgDescriptors, std::string(path), type};
        return DynamicProtoFactory::TakeFromPool(type, descriptors);
    }
    Fail(Format("invalid message path {0}", path));
    return nullptr;
}

// Reads fields until the reader's end and stores the good ones. A single bad field makes the
// result false, yet the fields around it are still read and kept.
bool DynamicProto::Parse(WireReader& reader) {
    IndexFields();
    mErrorMsg.clear();
    const MsgDescriptor& type = *msgDescriptor;
    const auto& fields = *type.FieldIdIndex;
    const auto& table = type.fieldsByNumber;
    try {
        while (const int32_t number = reader.NextField()) {
            const FieldDescriptorProto* field = nullptr;
            if (type.numbersInTable) {
                // A number beyond the table and an empty slot both leave `field` null, and the
                // field is skipped.
                if (static_cast<size_t>(number) < table.size()) field = table[number].Get();
            } else if (const auto found = fields.find(number); found != fields.end()) {
                field = found->second.Get();
            }
            field ? ReadField(reader, *field) : reader.Skip();
        }
    } catch (const engine::Error& failure) {
        // There is no telling where the next field starts.
        mErrorMsg.push_back(failure.what());
        // This gives up on the rest of this message only. For a nested one, the Block in
        // ReadNested moves the reader to its end, so the outer message goes on. LimitExceeded is
        // not caught here and ends the whole call.
        reader.CountFault();
    }
    return mErrorMsg.empty();
}

// Every case that succeeds returns at once, so the lines after the `catch` run just for a field
// that failed or has an unsupported type.
void DynamicProto::ReadField(WireReader& reader, const FieldDescriptorProto& field) {
    using enum FieldDescriptorProto::Type;
    try {
        switch (field.type) {
            case TYPE_MESSAGE: return ReadNested(reader, field);
            case TYPE_DOUBLE: return StoreDecoded(field, reader.ReadDouble());
            case TYPE_FLOAT: return StoreDecoded(field, reader.ReadFloat());
            case TYPE_INT64:
            case TYPE_SFIXED64:
            case TYPE_SINT64: return StoreDecoded(field, reader.ReadInt64());
            case TYPE_UINT64:
            case TYPE_FIXED64: return StoreDecoded(field, reader.ReadUInt64());
            case TYPE_INT32:
            case TYPE_SFIXED32:
            case TYPE_SINT32:
            case TYPE_ENUM: return StoreDecoded(field, reader.ReadInt32());
            case TYPE_UINT32:
            case TYPE_FIXED32: return StoreDecoded(field, reader.ReadUInt32());
            case TYPE_BOOL: return StoreDecoded(field, reader.ReadBool());
            // ReadDelimited gives a view into the input, so the text is copied for the message to
            // own.
            case TYPE_STRING: return StoreDecoded(field, std::string(reader.ReadDelimited()));
            case TYPE_BYTES: return StoreDecoded(field, engine::ToBytes(reader.ReadDelimited()));
            default: mErrorMsg.push_back(UnsupportedText(field));
        }
    } catch (const engine::Error& failure) {
        mErrorMsg.push_back(
            Format("{0}.{1}.{2} {3}", PackageName(), Descriptor()->name, field.name, DescribeFailure(failure)));
    }
    reader.CountFault();
    // A failed read may have stopped halfway through the value. Skip returns to its start and
    // passes over all of it; if even that fails, the error goes to Parse, which stops reading this
    // message.
    reader.Skip();
}

void DynamicProto::ReadNested(WireReader& reader, const FieldDescriptorProto& field) {
    // This stays outside the `try`: if the block cannot be opened, ReadField handles the error and
    // skips the field. Once open, it leaves the reader behind the nested message however the parse
    // went.
    const WireReader::Block block(reader);
    try {
        Ref<DynamicProto> nested = NewNested(field);
        if (!nested) {
            mErrorMsg.push_back(Format("{0}.{1}.{2} => invalid message path {3}", PackageName(), Descriptor()->name,
                                       field.name, PickMessageName(field)));
        } else if (nested->Parse(reader)) {
            StoreDecoded(field, std::move(nested));
        } else {
            // A nested message with any error is not stored. Its errors become an error of this
            // message, so Parse returns false all the way up to the outermost one.
            mErrorMsg.push_back(nested->ErrorMsg());
        }
    } catch (const engine::Error& failure) {
        mErrorMsg.push_back(
            Format("{0}.{1}.{2} => {3}", PackageName(), Descriptor()->name, field.name, failure.what()));
    }
}

// Hands out the message without Prepare, so the caller has to set its type and maps before use.
Ref<DynamicProto> DynamicProtoFactory::PopPooled() {
    return queue->Pop();
}

// Queues the message as it is. GiveToPool is the way that empties it first.
void DynamicProtoFactory::PushPooled(const Ref<DynamicProto>& released) {
    queue->Push(released);
}

Ref<DynamicProto> DynamicProtoFactory::TakeFromPool(const Ref<DynamicProto::MsgDescriptor>& type,
                                                    const DynamicProto::DynamicDescriptors& maps) {
    // Its fields are indexed when it is parsed.
    Ref<DynamicProto> message = queue->Pop();
    // An empty pool is no failure; a new message is made instead.
    if (!message) return Make<DynamicProto>(type, maps);
    // Pooled messages lie wherever they were made. Fetching the next ones early hides most of the wait for memory.
    if (const DynamicProto* next = queue->Peek(0)) next->PrefetchFields();
    // Just the message itself is fetched here. By the next call it is the first in the queue, and
    // PrefetchFields can then read it without much waiting.
    if (const DynamicProto* later = queue->Peek(1)) __builtin_prefetch(later, 1);
    message->Prepare(type, maps);
    return message;
}

// Null is ignored, and so is a message that was already given back.
void DynamicProtoFactory::GiveToPool(const Ref<DynamicProto>& message) {
    if (message && message->GiveBackAll()) queue->Push(message);
}

}  // namespace QVClient::Protobuf
