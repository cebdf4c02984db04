#include "binding/internal/storage.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "binding/lua_value.h"

namespace binding {
namespace {

/// How a type that the interpreter knows as C++ is handled.
struct KnownType {
    size_t size;
    Lifetime lifetime;
    void (*assign)(void* value, const void* original);
};

template <class T>
constexpr KnownType known{sizeof(T), detail::LifetimeOf<T>(),
                          [](void* value, const void* original) { At<T>(value) = At<T>(original); }};

const KnownType* Known(Kind kind) {
    switch (kind) {
        case Kind::String: return &known<std::string>;
        case Kind::Bytes: return &known<engine::Bytes>;
        case Kind::Ref:
        case Kind::Shared: return &known<AnyRef>;
        case Kind::Weak: return &known<AnyWeak>;
        case Kind::Delegate: return &known<AnyDelegate>;
        case Kind::Value: return &known<LuaValue>;
        case Kind::Table:
        case Kind::Function: return &known<LuaHandle>;
        default: return nullptr;
    }
}

bool IsContainer(Kind kind) {
    return kind == Kind::Optional || kind == Kind::List || kind == Kind::Map;
}

const ClassRecord& ValueRecord(const Marshal& type) {
    const ClassRecord& record = RecordOf(type);
    if (record.category != Category::Value) throw LuaError(ProblemOf(type));
    return record;
}

void CopyItems(const Marshal& type, void* empty, const void* original) {
    void* source = const_cast<void*>(original);
    if (type.kind == Kind::Optional) {
        const auto& operations = OperationsOf<OptionalOperations>(type);
        if (const void* item = operations.value(source)) Assign(*type.element, operations.emplace(empty), item);
    } else if (type.kind == Kind::Map) {
        std::pair<const Marshal&, void*> target{type, empty};
        const auto copy = [](void* context, const void* key, const void* item) {
            auto& [mapType, map] = At<decltype(target)>(context);
            Assign(*mapType.element, OperationsOf<MapOperations>(mapType).insert(map, key), item);
        };
        OperationsOf<MapOperations>(type).visit(source, copy, &target);
    } else if (!OperationsOf<ListOperations>(type).items) {
        At<std::vector<bool>>(empty) = At<std::vector<bool>>(original);
    } else {
        const ListView from(type, original);
        const ListView to(type, empty);
        to.Resize(from.Count());
        for (size_t index = 0; index < from.Count(); ++index) to.Set(index, from.Address(index));
    }
}

template <class T>
T Load(const void* value) {
    T number;
    std::memcpy(&number, value, sizeof(T));
    return number;
}

}  // namespace

size_t SizeOf(const Marshal& type) {
    if (type.size) return type.size;
    if (const KnownType* own = Known(type.kind)) return own->size;
    if (type.kind == Kind::Class) return ValueRecord(type).size;
    throw LuaError(ProblemOf(type));
}

void Construct(const Marshal& type, void* place) {
    if (const KnownType* own = Known(type.kind)) {
        own->lifetime.construct(place);
    } else if (IsContainer(type.kind)) {
        OperationsOf<Lifetime>(type).construct(place);
    } else if (type.kind != Kind::Class) {
        std::memset(place, 0, SizeOf(type));
    } else if (auto* construct = ValueRecord(type).lifetime.construct) {
        construct(place);
    } else {
        throw LuaError(NameOf(type) + " has no default value");
    }
}

void CopyConstruct(const Marshal& type, void* place, const void* original) {
    if (const KnownType* own = Known(type.kind)) {
        own->lifetime.copy(place, original);
    } else if (IsContainer(type.kind)) {
        SizeOf(*type.element);  // what can fail must fail before there is something to destroy
        Construct(type, place);
        CopyItems(type, place, original);
    } else if (type.kind == Kind::Class && ValueRecord(type).lifetime.copy) {
        RecordOf(type).lifetime.copy(place, original);
    } else {
        std::memcpy(place, original, SizeOf(type));
    }
}

void Assign(const Marshal& type, void* value, const void* original) {
    if (value == original) return;
    if (const KnownType* own = Known(type.kind)) return own->assign(value, original);
    if (!IsContainer(type.kind) && type.kind != Kind::Class) return CopyConstruct(type, value, original);

    // The old value may hold the last references to objects, whose destructors must find the new one in place.
    Temporary old;
    if (type.kind != Kind::Class || ValueRecord(type).lifetime.destroy) old.EmplaceCopy(type, value);
    Destroy(type, value);
    CopyConstruct(type, value, original);
}

void Destroy(const Marshal& type, void* value) {
    if (const KnownType* own = Known(type.kind)) {
        own->lifetime.destroy(value);
    } else if (IsContainer(type.kind)) {
        OperationsOf<Lifetime>(type).destroy(value);
    } else if (type.kind == Kind::Class && RecordOf(type).lifetime.destroy) {
        RecordOf(type).lifetime.destroy(value);
    }
}

bool SameType(const Marshal& a, const Marshal& b) {
    if (a.kind != b.kind) return false;
    return a.kind == Kind::Class ? &RecordOf(a) == &RecordOf(b) : *a.id == *b.id;
}

int64_t LoadInteger(const Marshal& type, const void* value) {
    switch (type.size) {
        case 1: return type.isSigned ? int64_t{Load<int8_t>(value)} : Load<uint8_t>(value);
        case 2: return type.isSigned ? int64_t{Load<int16_t>(value)} : Load<uint16_t>(value);
        case 4: return type.isSigned ? int64_t{Load<int32_t>(value)} : Load<uint32_t>(value);
        default: return Load<int64_t>(value);
    }
}

void StoreInteger(const Marshal& type, void* value, int64_t number) {
    static_assert(std::endian::native == std::endian::little);
    std::memcpy(value, &number, type.size);
}

int64_t Truncate(double number) {
    return std::abs(number) < 0x1p63 ? static_cast<int64_t>(number) : 0;
}

void* ItemsOf(engine::Object& shared) {
    return reinterpret_cast<char*>(&shared) + sizeof(engine::Object);
}

Temporary::~Temporary() {
    if (held) Destroy(*held, value);
    if (value != small) ::operator delete(value);
}

void* Temporary::Reserve(const Marshal& type) {
    const size_t size = SizeOf(type);
    return value = size <= sizeof(small) ? small : ::operator new(size);
}

void* Temporary::Emplace(const Marshal& type) {
    Construct(type, Reserve(type));
    Adopt(type);
    return value;
}

void* Temporary::EmplaceCopy(const Marshal& type, const void* original) {
    CopyConstruct(type, Reserve(type), original);
    Adopt(type);
    return value;
}

void ListView::Resize(size_t size) const {
    if (!IsFixed()) return Operations().resize(list, size);
    if (size != Count()) throw LuaError("this list always has " + std::to_string(Count()) + " items");
}

void ListView::Get(size_t index, Temporary& item) const {
    if (const void* address = Address(index)) {
        item.EmplaceCopy(ItemType(), address);
    } else {
        At<bool>(item.Emplace(ItemType())) = At<std::vector<bool>>(list)[index];
    }
}

void ListView::Set(size_t index, const void* item) const {
    if (void* address = Address(index)) {
        Assign(ItemType(), address, item);
    } else {
        At<std::vector<bool>>(list)[index] = At<bool>(item);
    }
}

void* ListView::Address(size_t index) const {
    if (!Operations().items) return nullptr;
    return static_cast<char*>(Operations().items(list)) + index * SizeOf(ItemType());
}

}  // namespace binding
