/*
 * Owns a Lua state and runs the host's work on it inside protected calls. Compiling, making
 * tables, setting up `require` and housekeeping go through `WithState` to `Protect`, which hands
 * the work over as a `Job` and rethrows whatever went wrong once Lua's frames are gone. `depth`
 * counts the runs in progress: a `Close` during one only marks the VM as closed, and the outermost
 * `Protect` then closes the state. The list of open VMs and the pending job are unguarded globals,
 * so everything must stay on one thread.
 */
#include "binding/lua_vm.h"

#include "binding/internal/access.h"
#include "binding/internal/box.h"
#include "binding/internal/libraries.h"
#include "binding/internal/replacement.h"
#include "binding/native.h"
#include "engine/object/reset.h"

namespace binding {
namespace {

using engine::Ref;

/// Host and scripts calling each other in turns use far more of the C stack than Lua's own limit reckons with.
constexpr int MaxDepth = 48;

// Must match what `luaL_traceback` writes, since `AddTraceback` and `ErrorFrom` both search for
// it.
constexpr std::string_view TraceHeading = "\nstack traceback:";

/// Never destroyed: a static may hold a VM until after `main`.
std::vector<LuaVm*>& OpenVms() {
    static auto* vms = new std::vector<LuaVm*>;
    return *vms;
}

// The reference keeps the VM alive during its own closing. `Close` takes it off the list, so the
// loop ends, and the list is read afresh each time because closing one VM may close others.
const engine::ResetHook closeAll{engine::ResetStage::Scripts, [] {
                                     while (!OpenVms().empty()) Ref(OpenVms().back())->Close();
                                 }};

struct Job {
    void (*work)(lua_State*, const void*);
    const void* context;
    std::exception_ptr exception;
};

// Not an argument of `RunJob`, since a script can find that function on the call stack and call it.
Job* nextJob = nullptr;

// Takes the job so that it runs once; a script that calls this function finds none and nothing
// happens. Host exceptions are caught here because they must not unwind through Lua's frames,
// while Lua's own errors pass on to `lua_pcall`.
int RunJob(lua_State* L) {
    Job* job = std::exchange(nextJob, nullptr);
    try {
        if (job) job->work(L, job->context);
    } catch (const std::exception&) {
        job->exception = std::current_exception();
    }
    return 0;
}

// Runs as the message handler, while the failing calls are still on the stack. An error that
// already carries a trace keeps it, so the innermost one survives nested calls.
int AddTraceback(lua_State* L) {
    const std::string_view message = luaL_tolstring(L, 1, nullptr);
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): Lua ends every string that it hands out with a NUL.
    if (message.find(TraceHeading) == std::string_view::npos) luaL_traceback(L, L, message.data(), 1);
    return 1;
}

// Splits "a:3: bad\nstack traceback:..." into "a:3: bad" and "stack traceback:...", dropping the
// newline between them. The value stays on the stack.
LuaError ErrorFrom(lua_State* L) {
    const std::string text = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "an error without a message";
    const size_t trace = text.find(TraceHeading);
    return LuaError(text.substr(0, trace), trace == std::string::npos ? "" : text.substr(trace + 1));
}

// The "=" makes Lua show the name unchanged in messages instead of as [string "..."]. On success
// the function is left on top of the stack, which `Search` and `Load` rely on.
LuaFunction Compile(lua_State* L, std::string_view chunk, std::string_view name, const char* mode) {
    const std::string shownAsItIs = "=" + std::string(name);
    if (luaL_loadbufferx(L, chunk.data(), chunk.size(), shownAsItIs.c_str(), mode) != LUA_OK) throw ErrorFrom(L);
    return Read<LuaFunction>(L, -1);
}

/// Its upvalue is the host's searcher.
int Search(lua_State* L) {
    const std::string module = luaL_checkstring(L, 1);
    const std::optional<engine::Bytes> chunk = Read<LuaVm::Searcher>(L, lua_upvalueindex(1))(module);
    if (!chunk) {
        Push(L, "\n\tno script '" + module + "' in the game's data");
        return 1;
    }
    std::string_view text(reinterpret_cast<const char*>(chunk->data()), chunk->size());
    // `luaL_loadbufferx` does not skip a byte order mark as Lua's file loader does, so the chunk
    // would fail to compile at its first character.
    if (constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF"; text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
    }
    // Modules come with the game's data, and bytecode is not checked when it is loaded: they are text alone.
    Compile(L, text, module, "t");
    return 1;
}

}  // namespace

LuaVm::LuaVm(LuaLibraries libraries) : state(luaL_newstate()) {
    if (!state) throw std::bad_alloc();
    // Lua copies this space into each new coroutine, so the VM can be found from any of its
    // threads.
    At<LuaVm*>(lua_getextraspace(state)) = this;
    OpenVms().push_back(this);
    WithState([&](lua_State* L) {
        PrepareBoxes(L);
        OpenLibraries(L, libraries);
    });
}

LuaVm::~LuaVm() {
    Close();
}

Ref<LuaVm> LuaVm::Of(lua_State* state) {
    return &VmOf(state);
}

void LuaVm::AddSearcher(Searcher searcher) {
    WithState([&](lua_State* L) {
        luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
        lua_getfield(L, -1, LUA_LOADLIBNAME);
        lua_getfield(L, -1, "searchers");
        Push(L, searcher);
        lua_pushcclosure(L, Native<Search>, 1);
        // Appends after the existing entries: with 2 searchers in the list, the new one becomes
        // number 3.
        lua_seti(L, -2, luaL_len(L, -2) + 1);
    });
}

void LuaVm::Preload(std::string_view module, NativeFunction opener) {
    WithState([&](lua_State* L) {
        luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
        // The name is pushed as a value since a `string_view` need not end in a NUL, which
        // `lua_setfield` would require.
        Push(L, module);
        lua_pushcfunction(L, opener);
        lua_rawset(L, -3);
    });
}

LuaFunction LuaVm::Load(std::string_view text, std::string_view chunkName, const LuaTable& environment) {
    LuaFunction function;
    WithState([&](lua_State* L) {
        function = Compile(L, text, chunkName, "t");
        if (!environment) return;
        Push(L, environment);
        // The first upvalue of a loaded chunk is `_ENV`, through which it reaches its globals.
        // Without a usable environment it keeps the VM's own.
        lua_setupvalue(L, -2, 1);
    });
    return function;
}

LuaFunction LuaVm::LoadCompiled(std::string_view bytecode, std::string_view chunkName) {
    LuaFunction function;
    WithState([&](lua_State* L) { function = Compile(L, bytecode, chunkName, "b"); });
    return function;
}

std::vector<LuaValue> LuaVm::Run(std::string_view text, std::string_view chunkName, const LuaTable& environment) {
    return Load(text, chunkName, environment).CallWith();
}

LuaTable LuaVm::Globals() {
    LuaTable table;
    WithState([&](lua_State* L) {
        lua_pushglobaltable(L);
        table = HandleAccess::As<LuaTable>(HandleAccess::Make(L, -1));
    });
    return table;
}

LuaTable LuaVm::NewTable() {
    LuaTable table;
    WithState([&](lua_State* L) {
        lua_newtable(L);
        table = HandleAccess::As<LuaTable>(HandleAccess::Make(L, -1));
    });
    return table;
}

// The objects are let go at the end of `Protect`, and only by the outermost run. Called from
// within a script, this frees references but leaves the objects for later.
void LuaVm::Tick() {
    if (open) WithState([this](lua_State* L) { FreeReleasedReferences(L); });
}

void LuaVm::CollectGarbage() {
    // The first round runs the finalisers, which free what the host's objects held in Lua.
    for (int round = 0; round < 2 && open; ++round) {
        WithState([this](lua_State* L) {
            FreeReleasedReferences(L);
            lua_gc(L, LUA_GCCOLLECT, 0);
        });
    }
}

size_t LuaVm::BytesInUse() const {
    // Lua reports whole kilobytes and the remainder apart: 12 and 300 make 12588 bytes.
    return state ? size_t{1024} * lua_gc(state, LUA_GCCOUNT, 0) + lua_gc(state, LUA_GCCOUNTB, 0) : 0;
}

void LuaVm::Close() {
    if (!open) return;
    const Ref<LuaVm> kept = this;
    // Cleared before anything else, so that finalisers run by the closing can neither start new
    // work nor close the VM again.
    open = false;
    std::erase(OpenVms(), this);
    ForgetClosedReplacements();
    if (depth == 0) CloseState();
}

void LuaVm::Protect(void (*work)(lua_State*, const void*), const void* context) {
    if (!open) throw LuaError("The Lua VM has been closed");
    // The two slots are for the message handler and `RunJob`. With 48 runs in progress, the next
    // one is refused.
    if (depth == MaxDepth || !lua_checkstack(state, 2))
        throw LuaError("Calls between Lua and the host nest too deeply");

    // The work may drop the last other reference to this VM, whose members are still needed below.
    const Ref<LuaVm> kept = this;
    const int top = lua_gettop(state);
    Job job{work, context};
    lua_pushcfunction(state, AddTraceback);
    lua_pushcfunction(state, RunJob);
    // A finaliser can come here again before this job has begun.
    Job* const waiting = std::exchange(nextJob, &job);
    ++depth;
    if (lua_pcall(state, 0, 0, top + 1) != LUA_OK) job.exception = std::make_exception_ptr(ErrorFrom(state));
    --depth;
    // If this run came in before an outer job had begun, that job is put back for its own `RunJob`
    // to find.
    nextJob = waiting;
    lua_settop(state, top);

    // Comes before the rethrow, so failed work is cleaned up after as well. Inner runs skip it, as
    // the state is still in use beneath them.
    if (depth == 0) open ? DropCollectedObjects() : CloseState();
    if (job.exception) std::rethrow_exception(job.exception);
}

void LuaVm::CloseState() {
    // `state` is null before Lua starts closing, so `BytesInUse` gives 0 from here on.
    lua_close(std::exchange(state, nullptr));
    DropCollectedObjects();
}

void LuaVm::FreeReleasedReferences(lua_State* thread) {
    for (int reference : releasedReferences) luaL_unref(thread, LUA_REGISTRYINDEX, reference);
    // A reference may be freed only once, because `luaL_ref` hands its number out again.
    releasedReferences.clear();
}

// Each batch is moved out before it is destroyed, since destructors may add to the list. The loop
// goes on until they add nothing more.
void LuaVm::DropCollectedObjects() {
    while (!collectedObjects.empty()) std::exchange(collectedObjects, {});
}

}  // namespace binding
