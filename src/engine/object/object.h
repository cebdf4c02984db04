// Objects with identity, and the two ways to hold one.
//
//   Ref<Deck> deck = Make<Deck>("Starter");   // keeps it alive
//   Weak<Deck> owner = deck;                  // does not
//   if (owner) owner->Shuffle();
//
// Using an absent object throws `NullReference`. A destroyed one (a scene object, component or asset) stays allocated
// while it is referenced, so using it is safe, but it tests as false and equals nullptr.
//
// Counts are not atomic: an object belongs to one thread at a time, nearly always the main one.

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/object/annotations.h"
#include "engine/object/type.h"

namespace engine {

class Object;
template <class T>
class Ref;
template <class T>
class Weak;
template <class T, class... Args>
Ref<T> Make(Args&&... args);

namespace detail {

/// Shared by an object and its weak references; outlives the object while there are any.
struct WeakLink {
    Object* object;
    uint32_t holders;
};

[[noreturn]] void ThrowNullReference(const std::type_info& wanted);

/// An interface does not derive from `Object`, so it is reached across the hierarchy.
template <class T>
inline T* FromObject(Object* object) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<T*>(object);
    } else {
        return dynamic_cast<T*>(object);
    }
}

template <class T>
inline Object* ToObject(T* pointer) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return const_cast<std::remove_const_t<T>*>(pointer);
    } else {
        return dynamic_cast<Object*>(const_cast<std::remove_const_t<T>*>(pointer));
    }
}

/// The part of `Ref` that does not depend on the type, which is why a `Ref` to a class that is only declared can be
/// copied, compared and dropped.
class RefBase {
public:
    /// False when absent or destroyed.
    explicit operator bool() const;
    bool operator==(std::nullptr_t) const { return !static_cast<bool>(*this); }
    /// The object whatever its state, for use as a key.
    Object* Identity() const { return object; }

protected:
    RefBase() = default;
    explicit RefBase(Object* object);
    RefBase(const RefBase& other) : RefBase(other.object) {}
    RefBase(RefBase&& other) noexcept : object(other.object) { other.object = nullptr; }
    RefBase& operator=(const RefBase& other);
    RefBase& operator=(RefBase&& other) noexcept;
    ~RefBase();

    Object* object = nullptr;
};

class WeakBase {
public:
    /// False when absent, gone or destroyed.
    explicit operator bool() const;
    bool operator==(std::nullptr_t) const { return !static_cast<bool>(*this); }
    /// The object while it is allocated, for use as a key.
    Object* Identity() const { return link ? link->object : nullptr; }

protected:
    WeakBase() = default;
    explicit WeakBase(Object* object);
    WeakBase(const WeakBase& other);
    WeakBase(WeakBase&& other) noexcept : link(other.link) { other.link = nullptr; }
    WeakBase& operator=(const WeakBase& other);
    WeakBase& operator=(WeakBase&& other) noexcept;
    ~WeakBase();

    /// None once the object's destructor has begun.
    Object* Reachable() const;

private:
    WeakLink* link = nullptr;
};

}  // namespace detail

/// The base of every class with identity. Made by `Make`, held by `Ref`.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// The most derived type.
    const Type& GetType() const { return type ? *type : Type::Of(typeid(*this)); }

    /// What `Format` shows; the type's full name unless overridden.
    virtual std::string ToString() const;

    bool IsDestroyed() const { return destroyed; }
    NO_SCRIPT uint32_t ReferenceCount() const { return references; }

protected:
    /// From now on, every reference to this object tests as absent.
    void MarkDestroyed() { destroyed = true; }

private:
    friend class detail::RefBase;
    friend class detail::WeakBase;
    template <class T, class... Args>
    friend Ref<T> Make(Args&&... args);

    void FinishMaking(const Type& made);
    void Free();

    const Type* type = nullptr;
    detail::WeakLink* link = nullptr;
    uint32_t references = 1;  // the maker's, so that a constructor may hand out `this`
    bool destroyed = false;
    bool freeing = false;
    bool counted = false;
};

/// A counted reference to an `Object`, or to an interface that one implements.
template <class T>
class Ref : public detail::RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(U* pointer) : RefBase(detail::ToObject(pointer)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(Ref<U> other) : RefBase(std::move(other)) {}

    /// The pointer, for the length of a call; null only when there is no object at all.
    T* Get() const { return detail::FromObject<T>(object); }

    T* operator->() const {
        if (!object) [[unlikely]]
            detail::ThrowNullReference(typeid(T));
        return Get();
    }
    T& operator*() const { return *operator->(); }

private:
    template <class U, class... Args>
    friend Ref<U> Make(Args&&... args);
};

/// A reference that does not keep its object alive: child to parent, listener to owner.
template <class T>
class Weak : public detail::WeakBase {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Weak(U* pointer) : WeakBase(detail::ToObject(pointer)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Weak(const Ref<U>& strong) : WeakBase(strong.Identity()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Weak(Weak<U> other) : WeakBase(std::move(other)) {}

    Ref<T> Lock() const { return detail::FromObject<T>(Reachable()); }

    /// Keeps the object alive until the end of the expression.
    Ref<T> operator->() const { return Lock(); }
};

template <class T>
Ref(T*) -> Ref<T>;
template <class T>
Weak(T*) -> Weak<T>;
template <class T>
Weak(Ref<T>) -> Weak<T>;

template <class T>
concept ObjectReference = std::is_base_of_v<detail::RefBase, T> || std::is_base_of_v<detail::WeakBase, T>;

/// References are equal when they lead to the same object.
template <ObjectReference A, ObjectReference B>
inline bool operator==(const A& a, const B& b) {
    return a.Identity() == b.Identity();
}

template <ObjectReference A, class B>
inline bool operator==(const A& a, B* b) {
    return a.Identity() == detail::ToObject(b);
}

template <class T, class... Args>
inline Ref<T> Make(Args&&... args) {
    Ref<T> made;
    made.object = new T(std::forward<Args>(args)...);
    made.object->FinishMaking(TypeOf<T>());
    return made;
}

/// The same object as a `T`, or none if it is not one.
template <class T, class U>
inline Ref<T> Cast(const Ref<U>& reference) {
    return dynamic_cast<T*>(reference.Identity());
}

namespace detail {

inline RefBase::RefBase(Object* object) : object(object) {
    if (object) ++object->references;
}

inline RefBase::~RefBase() {
    if (object && --object->references == 0) object->Free();
}

inline RefBase& RefBase::operator=(const RefBase& other) {
    return *this = RefBase(other);
}

// The old object goes last, because its destructor may look at this very reference.
inline RefBase& RefBase::operator=(RefBase&& other) noexcept {
    RefBase old(std::move(other));
    std::swap(object, old.object);
    return *this;
}

inline RefBase::operator bool() const {
    return object && !object->destroyed;
}

inline WeakBase::operator bool() const {
    return link && link->object && !link->object->destroyed;
}

inline Object* WeakBase::Reachable() const {
    return link && link->object && !link->object->freeing ? link->object : nullptr;
}

}  // namespace detail
}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& reference) const noexcept {
        return reinterpret_cast<uintptr_t>(reference.Identity()) / alignof(std::max_align_t);
    }
};
