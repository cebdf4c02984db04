// The generated bindings against Lua C functions written by hand that make the same checks, and a replaceable method
// against a plain one.

#include <lua5.3/lua.hpp>

#include "bench/support/figures.h"
#include "binding/lua_vm.h"
#include "binding/samples/samples.h"

namespace {

using namespace engine::prelude;
using namespace QVClient::Samples;

// The registry key that ties the two halves together: BindByHand registers the metatable under
// this name, and CheckSpell accepts only userdata that carries it.
constexpr const char* SpellMetatable = "bench.Spell";

// Lua integers are 64 bits wide, so the value is narrowed and compared with itself: 2147483648
// comes back as -2147483648, differs, and raises a Lua error instead of wrapping. A missing
// argument already fails in luaL_checkinteger.
int32_t CheckInt32(lua_State* L, int index) {
    const lua_Integer number = luaL_checkinteger(L, index);
    luaL_argcheck(L, number == static_cast<int32_t>(number), index, "out of range");
    return static_cast<int32_t>(number);
}

// Rejects only surplus arguments; missing ones are caught by the checks on each argument.
void CheckCount(lua_State* L, int count) {
    if (lua_gettop(L) > count) luaL_error(L, "too many arguments");
}

// The userdata holds a bare pointer and keeps nothing alive. The destroyed check reads through
// that pointer, so the Spell's memory must outlast every script that can reach it; main's
// reference sees to that.
Spell& CheckSpell(lua_State* L) {
    Spell* spell = *static_cast<Spell**>(luaL_checkudata(L, 1, SpellMetatable));
    luaL_argcheck(L, !spell->IsDestroyed(), 1, "destroyed");
    return *spell;
}

int SumByHand(lua_State* L) {
    CheckCount(L, 2);
    lua_pushinteger(L, Dealer::Sum(CheckInt32(L, 1), CheckInt32(L, 2)));
    return 1;
}

int PlayByHand(lua_State* L) {
    CheckCount(L, 2);
    lua_pushinteger(L, CheckSpell(L).Play(CheckInt32(L, 2)));
    return 1;
}

/// Its upvalue holds the methods, and a number for each field.
int IndexByHand(lua_State* L) {
    // The key is copied because lua_rawget replaces the top of the stack with the value found. The
    // object stays at index 1, where CheckSpell expects it.
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TFUNCTION) return 1;
    // Methods have returned by now. The number 1 stands for `level`; an unknown key gives nil,
    // which converts to 0 and raises the error.
    if (lua_tointeger(L, -1) != 1) return luaL_error(L, "no such member");
    lua_pushinteger(L, CheckSpell(L).level);
    return 1;
}

void BindByHand(lua_State* L, Spell& spell) {
    lua_pushcfunction(L, SumByHand);
    lua_setglobal(L, "SumByHand");

    *static_cast<Spell**>(lua_newuserdata(L, sizeof(Spell*))) = &spell;
    luaL_newmetatable(L, SpellMetatable);
    // This table becomes the closure's upvalue: lua_pushcclosure pops it, which leaves the
    // metatable at -2 for `__index`.
    lua_newtable(L);
    lua_pushcfunction(L, PlayByHand);
    lua_setfield(L, -2, "Play");
    lua_pushinteger(L, 1);
    lua_setfield(L, -2, "level");
    lua_pushcclosure(L, IndexByHand, 1);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "spellByHand");
}

/// Runs the statement many times, with `x` set to the subject.
bench::Work Loop(binding::LuaVm& vm, std::string_view subject, std::string_view statement) {
    // The chunk is compiled here, once, so a measured run only calls it. Holding the subject in a
    // local keeps its global lookup out of the 20,000 iterations.
    return [loop = vm.Load(Format("local x = {0} for i = 1, 20000 do {1} end", subject, statement))] { loop.Call(); };
}

[[gnu::noinline]] int32_t PlainSum(int32_t a, int32_t b) {
    asm("");  // or the compiler would drop the calls
    return a + b;
}

// With the function as a template argument, each instance names its callee directly rather than
// through a runtime pointer. The shared alignment keeps code placement from favouring one of them.
template <int32_t (*sum)(int32_t, int32_t)>
[[gnu::aligned(64)]] void CallMany() {
    int32_t total = 0;
    for (int32_t round = 0; round < 100'000; ++round) total = sum(total, round);
    benchmark::DoNotOptimize(total);
}

}  // namespace

int main() {
    const auto vm = Make<binding::LuaVm>();
    const auto spell = Make<Spell>();
    vm->Globals().Set("spell", spell);
    vm->WithState([&](lua_State* L) { BindByHand(L, *spell); });

    // `bound` and `byHand` are Lua expressions for the same subject, and `statement` runs
    // unchanged on either as `x`.
    struct Case {
        const char* name;
        const char* bound;
        const char* byHand;
        const char* statement;
    };
    for (const Case& each : {Case{"static function", "QVClient.Samples.Dealer.Sum", "SumByHand", "x(i, 2)"},
                             Case{"member function", "spell", "spellByHand", "x:Play(1)"},
                             Case{"field", "spell", "spellByHand", "local level = x.level"}}) {
        bench::CompareTimes(Format("binding: {0} / written by hand", each.name), 1.3,
                            Loop(*vm, each.bound, each.statement), Loop(*vm, each.byHand, each.statement));
    }

    const bench::Work known = Loop(*vm, "QVClient.Samples.Dealer", "x.Sum(x.Forget(spell).level, spell:Play(1))");
    bench::Report("binding: allocations for numbers and known objects", bench::CountAllocations(known), 0);
    // With the collector stopped, garbage stays in the count, so the difference between the two
    // readings shows every byte allocated. The run before the first reading absorbs one-time
    // growth.
    vm->Run("collectgarbage('stop')");
    known();
    const size_t bytesBefore = vm->BytesInUse();
    known();
    bench::Report("binding: bytes that Lua allocates for them", vm->BytesInUse() - bytesBefore, 0);

    bench::CompareTimes("binding: method that is not replaced / plain call", 1.1, CallMany<Dealer::Sum>,
                        CallMany<PlainSum>);
    return bench::Finish();
}
