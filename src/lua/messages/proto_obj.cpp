/*
 * Hands out boxes for single scalars and takes them back. A box in use is put together from two
 * pooled parts: the box itself, from the queue below, and a typed holder for the value, from the
 * `ObjPool` of that type. `Release` takes them apart again. A box without a holder is free, which
 * is what `Release` and `ToObject` test.
 */
#include "lua/messages/proto_obj.h"

#include "engine/object/error.h"
#include "engine/object/log.h"
#include "lua/messages/obj_pool.h"

namespace Protobuf::ProtoData {
namespace {

using QVClient::Protobuf::EnumValue;

// 512 is the queue's first capacity, not a limit; it doubles when full.
constinit engine::Resettable<FreeQueue<ProtoObj, 512>> pool{engine::ResetStage::Game};

template <class T>
T KindMismatch(ScalarKind held) {
    engine::Log::Error("ExceptedType = <{0}>, TryGetType = <{1}>", held, kKindOf<T>);
    return T();
}

}  // namespace

template <class T>
Ref<ProtoObj> ProtoObj::Get(T value) {
    Ref<TypeObj<T>> holder = ObjPool<TypeObj<T>>::Get();
    holder->value = value;
    Ref<ProtoObj> box = pool->Pop();
    if (!box) box = Make<ProtoObj>();
    box->mObjType = kKindOf<T>;
    box->mTypeObj = std::move(holder);
    // Remembered so that `Release`, which does not know `T`, can return the holder to the pool of
    // its type.
    box->mTypeObjHolder = ObjPool<TypeObj<T>>::Instance();
    return box;
}

template <class T>
T ProtoObj::Value() const {
    // The cast relies on this test, as `Get` sets the kind and the holder together. Nothing is
    // converted: a box of 5 as `int32_t`, read as `int64_t`, logs an error and gives 0.
    if (mObjType == kKindOf<T>) return static_cast<const TypeObj<T>&>(*mTypeObj).value;
    return KindMismatch<T>(mObjType);
}

template <class T>
T ProtoObj::ValueOf(const HostValue& scalar) {
    if (const T* held = scalar.If<T>()) return *held;
    return KindMismatch<T>(scalar.Kind());
}

// The templates are defined in this source, so a type can be used elsewhere only if it is
// instantiated below. A new kind needs its line here, or its users fail to link.
#define BOX_HOLDS(T)                            \
    template Ref<ProtoObj> ProtoObj::Get<T>(T); \
    template T ProtoObj::Value<T>() const;      \
    template T ProtoObj::ValueOf<T>(const HostValue&)

BOX_HOLDS(bool);
BOX_HOLDS(char16_t);
BOX_HOLDS(int8_t);
BOX_HOLDS(uint8_t);
BOX_HOLDS(int16_t);
BOX_HOLDS(uint16_t);
BOX_HOLDS(int32_t);
BOX_HOLDS(uint32_t);
BOX_HOLDS(int64_t);
BOX_HOLDS(uint64_t);
BOX_HOLDS(float);
BOX_HOLDS(double);
BOX_HOLDS(Decimal128);

#undef BOX_HOLDS

Ref<ProtoObj> ProtoObj::GetByObject(const HostValue& value) {
    return value.Visit([&]<class T>(const T& held) -> Ref<ProtoObj> {
        if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, Decimal128>) {
            return Get<T>(held);
        } else if constexpr (std::is_same_v<T, EnumValue>) {
            // The box holds the plain number and no longer shows that it came from an enumeration.
            return GetByObject(value.Underlying());
        } else {
            engine::Log::Error("[error]Unknow parse type <{0}>", value.TypeName());
            return nullptr;
        }
    });
}

HostValue ProtoObj::TryGet(HostValue value) {
    // Tested first because `GetByObject` would log an error and give null for text, lists or
    // messages, which are stored as they are.
    if (value.IsScalar() || value.Is<EnumValue>()) return GetByObject(value);
    return value;
}

void ProtoObj::Cleanup() {
    // The value holders lie in pools of their own, which `ObjPoolBase::Cleanup` empties.
    pool->Clear();
}

ScalarKind ProtoObj::ValueType() const {
    return mObjType;
}

HostValue ProtoObj::ToObject() const {
    if (!mTypeObj) throw engine::Error("Invalid cast: the box has been released");
    return mTypeObj->Value();
}

std::string ProtoObj::ToString() const {
    return "[PO]" + ToObject().ToString() + "[-PO]";
}

void ProtoObj::Release() {
    // A box that a script has stored in two fields comes here twice. Queued twice, it would serve two owners at once.
    if (!mTypeObj) return;
    // The box has to lose its holder before it is queued, since an empty `mTypeObj` is what marks
    // it as free.
    std::exchange(mTypeObjHolder, nullptr)->Release(std::move(mTypeObj));
    pool->Push(this);
}

void ProtoObj::Dispose() {
    Release();
}

}  // namespace Protobuf::ProtoData
