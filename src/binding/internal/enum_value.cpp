// What scripts can do with an enumerator.

#include <functional>

#include "binding/internal/transfer.h"
#include "binding/native.h"

namespace binding {
namespace {

const Box& Self(lua_State* L) {
    const Box* box = ToBox(L, 1, BoxKind::Enum);
    if (!box) throw LuaError("expected an enumerator, got " + DescribeValue(L, 1));
    return *box;
}

int ToString(lua_State* L) {
    Push(L, Self(L).record->Type().EnumeratorName(At<int64_t>(Self(L).data)));
    return 1;
}

int Index(lua_State* L) {
    const std::string_view name = luaL_checkstring(L, 2);
    if (name == "Name") return ToString(L);
    if (name != "Value") throw LuaError(Self(L).record->name + " has no member '" + std::string(name) + "'");
    lua_pushinteger(L, At<int64_t>(Self(L).data));
    return 1;
}

template <class Comparison>
int Compare(lua_State* L) {
    lua_pushboolean(L, Comparison()(Read<int64_t>(L, 1), Read<int64_t>(L, 2)));
    return 1;
}

template <class Operation>
int CombineFlags(lua_State* L) {
    lua_settop(L, 2);
    if (!ToBox(L, 1)) lua_insert(L, 1);
    PushEnum(L, *Self(L).record, Operation()(Read<int64_t>(L, 1), Read<int64_t>(L, 2)));
    return 1;
}

}  // namespace

void AddEnumMetamethods(lua_State* L) {
    static constexpr luaL_Reg metamethods[] = {{"__index", Native<Index>},
                                               {"__tostring", Native<ToString>},
                                               {"__lt", Native<Compare<std::less<>>>},
                                               {"__le", Native<Compare<std::less_equal<>>>},
                                               {"__band", Native<CombineFlags<std::bit_and<>>>},
                                               {"__bor", Native<CombineFlags<std::bit_or<>>>},
                                               {}};
    luaL_setfuncs(L, metamethods, 0);
}

}  // namespace binding
