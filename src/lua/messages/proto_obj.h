// The pooled box in which a dynamic message keeps one number or truth.
//
//   Ref<ProtoObj> box = ProtoObj::Get<int32_t>(5);
//   box->Value<int32_t>();   // 5; as any other kind it logs an error and gives 0
//   box->Release();
//
// A box that has been stored in a message is the message's to release.

#pragma once

#include "lua/messages/host_value.h"

namespace Protobuf::ProtoData {

using QVClient::Protobuf::HostValue;

class ObjPoolBase;

class NO_SCRIPT IRelease : public Object {
public:
    virtual void Release() = 0;
};

class ProtoObj final : public IRelease {
public:
    /// Carries a box's value.
    class NO_SCRIPT TypeObjBase : public IRelease {
    public:
        virtual HostValue Value() const = 0;
    };

    template <class T>
    class NO_SCRIPT TypeObj final : public TypeObjBase {
    public:
        HostValue Value() const override { return value; }
        void Release() override { value = T(); }

        T value{};
    };

    /// `T` is the type of one of the kinds, here and in `Value`.
    template <class T>
    static Ref<ProtoObj> Get(T value);
    /// A box of the value's own kind. Logs an error and gives none if it is neither a scalar nor an enumeration value.
    static Ref<ProtoObj> GetByObject(const HostValue& value);
    /// The value as a message stores it: in a box if one can hold it, otherwise unchanged.
    static HostValue TryGet(HostValue value);
    /// Drops the free boxes.
    static void Cleanup();

    template <class T>
    T Value() const;
    /// What `Value<T>` gives for a box of the plain scalar's kind, without making the box.
    template <class T>
    NO_SCRIPT static T ValueOf(const HostValue& scalar);
    /// A free box still has its last kind.
    ScalarKind ValueType() const;
    /// A plain copy of the value. Throws `Error` for a free box, as `ToString` does.
    HostValue ToObject() const;
    std::string ToString() const override;

    /// Gives the box and its holder back to their pools.
    void Release() override;
    void Dispose();

private:
    Ref<TypeObjBase> mTypeObj;
    Ref<ObjPoolBase> mTypeObjHolder;
    ScalarKind mObjType = ScalarKind::Bool;
};

}  // namespace Protobuf::ProtoData
