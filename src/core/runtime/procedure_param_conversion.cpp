// Scripts see a procedure's parameters as the struct in the box, so that they can start a procedure or replace its
// body.

#include "binding/conversion.h"
#include "core/runtime/procedure_co_base.h"

namespace QVClient {
namespace {

binding::LuaValue ToLua(const Boxed<IProcedureParam>& param) {
    return binding::AnyStruct{&param.ValueType(), &*param}.ToLua(TypeOf<IProcedureParam>());
}

Boxed<IProcedureParam> FromLua(const binding::LuaValue& value) {
    const auto param = binding::AnyStruct::From(value, TypeOf<IProcedureParam>());
    return {param.owner, *static_cast<IProcedureParam*>(param.base), *param.type};
}

const binding::Conversion<Boxed<IProcedureParam>> conversion{&ToLua, &FromLua};

}  // namespace
}  // namespace QVClient
