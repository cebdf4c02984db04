// Makes, copies and destroys C++ values by their descriptions. Nothing here touches Lua.

#pragma once

#include <cstddef>

#include "binding/internal/class_record.h"

namespace binding {

/// These throw `LuaError` for a type that cannot be held.
size_t SizeOf(const Marshal& type);
void Construct(const Marshal& type, void* place);
void CopyConstruct(const Marshal& type, void* place, const void* original);
void Assign(const Marshal& type, void* value, const void* original);
void Destroy(const Marshal& type, void* value);

bool SameType(const Marshal& a, const Marshal& b);

/// Of an integer or an enumeration. Storing cuts off what does not fit.
int64_t LoadInteger(const Marshal& type, const void* value);
void StoreInteger(const Marshal& type, void* value, int64_t number);
/// Toward zero; 0 for what no integer holds.
int64_t Truncate(double number);

/// All references, and all delegates, are laid out alike.
using AnyRef = engine::Ref<engine::Object>;
using AnyWeak = engine::Weak<engine::Object>;
using AnyDelegate = engine::Delegate<void()>;

template <class T>
T& At(void* value) {
    return *static_cast<T*>(value);
}

template <class T>
const T& At(const void* value) {
    return *static_cast<const T*>(value);
}

template <class Operations>
const Operations& OperationsOf(const Marshal& type) {
    return *static_cast<const Operations*>(type.operations);
}

/// The vector or map inside an `engine::List` or `engine::Map`.
void* ItemsOf(engine::Object& shared);

/// Room for one value, which is destroyed with it.
class Temporary {
public:
    Temporary() = default;
    explicit Temporary(const Marshal& type) { Emplace(type); }
    Temporary(const Marshal& type, const void* original) { EmplaceCopy(type, original); }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary();

    void* Emplace(const Marshal& type);
    void* EmplaceCopy(const Marshal& type, const void* original);
    /// For a value that someone else constructs; call `Adopt` once they have.
    void* Reserve(const Marshal& type);
    void Adopt(const Marshal& type) { held = &type; }

    void* Get() const { return value; }
    const Marshal& Type() const { return *held; }

private:
    const Marshal* held = nullptr;
    void* value = nullptr;
    alignas(std::max_align_t) char small[48];
};

/// Gives a value identity, so that Lua and a `LuaValue` can keep it.
struct HeldValue final : engine::Object {
    HeldValue() = default;
    HeldValue(const Marshal& type, const void* original) : value(type, original) {}

    Temporary value;
};

/// A vector or an array. Items are copied in and out, so that no address is held while a script can run.
class ListView {
public:
    ListView(const Marshal& type, const void* list) : type(type), list(const_cast<void*>(list)) {}

    const Marshal& ItemType() const { return *type.element; }
    size_t Count() const { return Operations().count(list); }
    bool IsFixed() const { return !Operations().resize; }
    /// Throws if an array is given another size.
    void Resize(size_t size) const;
    void Get(size_t index, Temporary& item) const;
    void Set(size_t index, const void* item) const;
    /// Null for a vector of truths.
    void* Address(size_t index) const;

private:
    const ListOperations& Operations() const { return OperationsOf<ListOperations>(type); }

    const Marshal& type;
    void* list;
};

}  // namespace binding
