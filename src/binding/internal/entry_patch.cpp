// A thunk is shared by many methods, so the jump leads first to a stub of the method's own, which notes the context in
// a thread-local variable and jumps on. A stub touches only registers that carry no arguments.

#include "binding/internal/entry_patch.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "binding/lua_error.h"

namespace binding {
namespace {

// With this model, the variable lies at one fixed distance from every thread's own pointer.
[[gnu::tls_model("initial-exec")]] thread_local void* arrived = nullptr;

struct Stub {
    std::array<uint8_t, 24> code;
    void* context;
    intptr_t variable;  // from the thread pointer
    const void* thunk;
};

#if defined(__x86_64__)

constexpr size_t EntrySize = 5;
constexpr intptr_t JumpReach = intptr_t{1} << 31;
constexpr std::array<uint8_t, 24> StubCode = {
    0x4c, 0x8b, 0x1d, 17,   0, 0, 0,  // mov r11, [context]
    0x4c, 0x8b, 0x15, 18,   0, 0, 0,  // mov r10, [variable]
    0x64, 0x4d, 0x89, 0x1a,           // mov fs:[r10], r11
    0xff, 0x25, 16,   0,    0, 0,     // jmp [thunk]
};

bool IsReserved(const uint8_t* entry) {
    return std::memcmp(entry, "\x0f\x1f\x44\x00", 4) == 0 || std::memcmp(entry, "\x90\x90\x90\x90\x90", 5) == 0;
}

uint64_t Jump(const uint8_t* entry, const uint8_t* to) {
    return 0xe9 | uint64_t{static_cast<uint32_t>(to - entry - EntrySize)} << 8;
}

#elif defined(__aarch64__)

constexpr size_t EntrySize = 4;
constexpr intptr_t JumpReach = intptr_t{1} << 27;
constexpr std::array<uint8_t, 24> StubCode = {
    0xd0, 0x00, 0x00, 0x58,  // ldr x16, context
    0xe9, 0x00, 0x00, 0x58,  // ldr x9, variable
    0x51, 0xd0, 0x3b, 0xd5,  // mrs x17, tpidr_el0
    0x30, 0x6a, 0x29, 0xf8,  // str x16, [x17, x9]
    0xd0, 0x00, 0x00, 0x58,  // ldr x16, thunk
    0x00, 0x02, 0x1f, 0xd6,  // br x16
};

bool IsReserved(const uint8_t* entry) {
    return std::memcmp(entry, "\x1f\x20\x03\xd5", 4) == 0;
}

uint64_t Jump(const uint8_t* entry, const uint8_t* to) {
    return 0x14000000 | ((to - entry) / 4 & 0x03ffffff);
}

#else
#error "Method replacement knows x86-64 and AArch64"
#endif

const intptr_t pageSize = sysconf(_SC_PAGESIZE);

/// Other threads may be running in these pages, so they stay executable, and a jump is written in one store.
void WriteCode(uint8_t* place, const void* code, size_t size) {
    const auto start = reinterpret_cast<intptr_t>(place);
    auto* page = reinterpret_cast<void*>(start & -pageSize);
    const size_t length = (start & (pageSize - 1)) + size;
    if (mprotect(page, length, PROT_READ | PROT_WRITE | PROT_EXEC) != 0)
        throw LuaError("the system forbids changing code");

    if (const size_t offset = start % sizeof(uint64_t); offset + size <= sizeof(uint64_t)) {
        auto* aligned = reinterpret_cast<uint64_t*>(place - offset);
        uint64_t word = *aligned;
        std::memcpy(reinterpret_cast<char*>(&word) + offset, code, size);
        __atomic_store_n(aligned, word, __ATOMIC_SEQ_CST);
    } else {
        std::memcpy(place, code, size);
    }
    mprotect(page, length, PROT_READ | PROT_EXEC);
    __builtin___clear_cache(reinterpret_cast<char*>(place), reinterpret_cast<char*>(place + size));
}

uint8_t* MapPageNear(const uint8_t* entry) {
    constexpr intptr_t Step = 1 << 20;
    for (intptr_t distance = Step; distance < JumpReach - Step; distance += Step) {
        for (const intptr_t offset : {-distance, distance}) {
            auto* wanted = reinterpret_cast<void*>((reinterpret_cast<intptr_t>(entry) + offset) & -pageSize);
            void* page = mmap(wanted, pageSize, PROT_READ | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (page == wanted) return static_cast<uint8_t*>(page);
            if (page != MAP_FAILED) munmap(page, pageSize);
        }
    }
    throw LuaError("there is no free memory within reach of it");
}

uint8_t* RoomForStub(const uint8_t* entry) {
    static auto* unused = new std::vector<std::span<uint8_t>>;
    for (std::span<uint8_t>& room : *unused) {
        if (room.size() < sizeof(Stub) || std::abs(room.data() - entry) >= JumpReach - pageSize) continue;
        return std::exchange(room, room.subspan(sizeof(Stub))).data();
    }
    uint8_t* page = MapPageNear(entry);
    unused->emplace_back(page + sizeof(Stub), pageSize - sizeof(Stub));
    return page;
}

}  // namespace

EntryPatch::EntryPatch(const void* function, const void* thunk, void* context)
    : entry(static_cast<uint8_t*>(const_cast<void*>(function))) {
    if (!IsReserved(entry)) throw LuaError("it was not compiled to be replaced");
    std::memcpy(reserved, entry, EntrySize);

    const intptr_t variable =
        reinterpret_cast<intptr_t>(&arrived) - reinterpret_cast<intptr_t>(__builtin_thread_pointer());
    const Stub own{StubCode, context, variable, thunk};
    stub = RoomForStub(entry);
    WriteCode(stub, &own, sizeof(own));
}

void EntryPatch::Switch(bool on) {
    const uint64_t jump = Jump(entry, stub);
    WriteCode(entry, on ? static_cast<const void*>(&jump) : reserved, EntrySize);
}

void* EntryPatch::Arrived() {
    // The compiler sees no store to it.
    return *static_cast<void* volatile*>(&arrived);
}

const void* OriginalEntry(const void* function) {
    return static_cast<const uint8_t*>(function) + EntrySize;
}

}  // namespace binding
