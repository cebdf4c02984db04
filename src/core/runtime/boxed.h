// A copy of a value struct, held through its base: an event that outlives its firing, or a procedure's parameters.
//
//   Boxed<IProcedureParam> param = ProcedureShowPopTips::Param{{"globe.tips"}};
//   param->scopeName;
//   param.As<ProcedureShowPopTips::Param>();

#pragma once

#include "core/runtime/prelude.h"
#include "engine/object/error.h"
#include "engine/object/spare_blocks.h"

namespace QVClient {

/// Copies of a box share its value.
template <class Base>
class NO_SCRIPT Boxed {
public:
    /// Holds nothing, and throws when it is used.
    Boxed() = default;
    template <std::derived_from<Base> T>
    Boxed(T value) : box(Make<Holder<T>>(std::move(value))) {}

    /// Shares a value that lies in `owner`, for one whose type is known only at run time.
    Boxed(Ref<Object> owner, Base& value, const engine::Type& type)
        : box(Make<Shared>(std::move(owner), value, type)) {}

    const engine::Type& ValueType() const { return box->ValueType(); }
    Base& operator*() const { return box->Value(); }
    Base* operator->() const { return &box->Value(); }

    /// The value as its own type or as any of its bases; throws if it is neither.
    template <std::derived_from<Base> T>
    T& As() const {
        if (!box->ValueType().IsA(TypeOf<T>())) {
            throw engine::Error(Format("A {0} is no {1}", box->ValueType().FullName(), TypeOf<T>().FullName()));
        }
        return static_cast<T&>(box->Value());
    }

private:
    // A box is made for each procedure's start and each kept event, so its memory is recycled.
    struct Box : Object {
        virtual Base& Value() = 0;
        virtual const engine::Type& ValueType() const = 0;

        static void* operator new(size_t size) { return engine::detail::SpareBlocks::Take(size); }
        static void operator delete(void* block, size_t size) { engine::detail::SpareBlocks::Give(block, size); }
    };

    template <class T>
    struct Holder final : Box {
        explicit Holder(T value) : value(std::move(value)) {}
        Base& Value() override { return value; }
        const engine::Type& ValueType() const override { return TypeOf<T>(); }

        T value;
    };

    struct Shared final : Box {
        Shared(Ref<Object> owner, Base& value, const engine::Type& type)
            : owner(std::move(owner)), value(value), type(type) {}
        Base& Value() override { return value; }
        const engine::Type& ValueType() const override { return type; }

        Ref<Object> owner;
        Base& value;
        const engine::Type& type;
    };

    Ref<Box> box;
};

}  // namespace QVClient
