/*
 * Copies finished tables into blocks that stay in place, and answers lookups in their hash parts.
 * `Add` puts slots and nodes into content blocks and the table itself into a table block, whose
 * start address lets `Owns` recognise it later. `Scatter` lays the nodes out in chains that
 * `FindEntry` follows, so the two must agree on the hash and on what `nocolliding` means. Type
 * arrays, texts and the empty table are stored once and shared.
 */
#include "tables/internal/native_arena.h"

#include <algorithm>
#include <utility>

#include "engine/object/bytes.h"

namespace Table {
namespace {

constexpr size_t kTablesPerBlock = 1024;
constexpr size_t kContentBlockSize = 64 * 1024;
constexpr int32_t kEndOfChain = -1;

uint32_t HashOf(uint8_t keyType, int32_t key) {
    return (static_cast<uint32_t>(key) * 2 + keyType) * 2654435761u;
}

/// Fills as many nodes as there are entries: first each home, then the nodes left over.
void Scatter(std::span<const LuaConfNode> entries, std::span<LuaConfNode> nodes) {
    // Hashes 4, 7 and 5 in three nodes have the homes 1, 1 and 2. The first and third settle
    // there, and the second is displaced into node 0, which node 1 then names as its `next`.
    std::ranges::fill(nodes, LuaConfNode{});
    std::vector<LuaConfNode> displaced;
    for (LuaConfNode entry : entries) {
        entry.keyhash = HashOf(entry.keytype, entry.key);
        entry.next = kEndOfChain;
        LuaConfNode& home = nodes[entry.keyhash % nodes.size()];
        entry.nocolliding = !home.nocolliding;
        if (entry.nocolliding) {
            home = entry;
        } else {
            displaced.push_back(entry);
        }
    }

    int32_t vacant = 0;
    for (LuaConfNode entry : displaced) {
        while (nodes[vacant].nocolliding) ++vacant;
        // The entry goes in right behind its home and takes over the rest of the chain, so no
        // chain has to be walked to its end.
        entry.next = std::exchange(nodes[entry.keyhash % nodes.size()].next, vacant);
        nodes[vacant++] = entry;
    }
}

}  // namespace

NativeArena& NativeArena::Get() {
    // Never deleted, so addresses into it still hold while other statics are destroyed at exit.
    static NativeArena* const arena = new NativeArena;
    return *arena;
}

template <class Item>
std::span<Item> NativeArena::Allocate(size_t count) {
    static_assert(sizeof(Item) % alignof(LuaConfValue) == 0, "The next allocation must be aligned too");
    const size_t size = count * sizeof(Item);
    // What is left of the old block stays unused. A request above 64 KiB, say 100000 bytes, gets a
    // block of exactly its own size.
    if (size > room.size()) {
        const size_t blockSize = std::max(size, kContentBlockSize);
        room = {contentBlocks.emplace_back(std::make_unique_for_overwrite<std::byte[]>(blockSize)).get(), blockSize};
    }
    auto* items = reinterpret_cast<Item*>(room.data());
    room = room.subspan(size);
    return {items, count};
}

LuaConfTable& NativeArena::NewTable() {
    if (!openBlock || openBlock->size() == kTablesPerBlock) {
        std::vector<LuaConfTable> block;
        // The full capacity is reserved before the address becomes the key. Neither moving the
        // vector into the map nor adding up to 1024 tables then moves its buffer.
        block.reserve(kTablesPerBlock);
        openBlock = &tableBlocks[reinterpret_cast<uintptr_t>(block.data())];
        *openBlock = std::move(block);
    }
    return openBlock->emplace_back();
}

const uint8_t* NativeArena::SharedTypes(std::span<const uint8_t> types) {
    auto found = typeArrays.find(engine::AsText(types));
    // Elements of an `unordered_set` keep their address when it rehashes, so the pointer given out
    // stays valid.
    if (found == typeArrays.end()) found = typeArrays.emplace(engine::AsText(types)).first;
    return engine::ByteView(*found).data();
}

const LuaConfTable* NativeArena::Add(std::span<const uint8_t> types, std::span<const LuaConfValue> values,
                                     std::span<const LuaConfNode> entries) {
    const bool isEmpty = values.empty() && entries.empty();
    if (isEmpty && emptyTable) return emptyTable;

    const std::span<LuaConfValue> array = Allocate<LuaConfValue>(values.size());
    std::ranges::copy(values, array.begin());
    const std::span<LuaConfNode> hash = Allocate<LuaConfNode>(entries.size());
    Scatter(entries, hash);

    LuaConfTable& table = NewTable() = {
        .sizearray = static_cast<int32_t>(array.size()),
        .sizehash = static_cast<int32_t>(hash.size()),
        .arraytype = SharedTypes(types),
        .array = array.data(),
        .hash = hash.data(),
        .L = this,
    };
    if (isEmpty) emptyTable = &table;
    return &table;
}

bool NativeArena::Owns(const void* address) const {
    const auto place = reinterpret_cast<uintptr_t>(address);
    // The block that could hold the address is the last one starting at or before it. If a table
    // took 48 bytes, offset 96 would be table 2 and offset 100 no table at all. Room reserved but
    // not yet filled is not owned.
    const auto after = tableBlocks.upper_bound(place);
    if (after == tableBlocks.begin()) return false;
    const auto& [start, tables] = *std::prev(after);
    return (place - start) % sizeof(LuaConfTable) == 0 && (place - start) / sizeof(LuaConfTable) < tables.size();
}

const LuaConfNode* NativeArena::FindEntry(const LuaConfTable& table, uint8_t keyType, int32_t key) {
    if (table.sizehash == 0) return nullptr;
    auto at = static_cast<int32_t>(HashOf(keyType, key) % table.sizehash);
    // A displaced entry here belongs to another home's chain. Since every node is filled, no entry
    // has this home.
    if (!table.hash[at].nocolliding) return nullptr;
    for (; at != kEndOfChain; at = table.hash[at].next) {
        if (table.hash[at].key == key && table.hash[at].keytype == keyType) return &table.hash[at];
    }
    return nullptr;
}

int32_t NativeArena::Intern(std::string_view text) {
    // The id is the text's position in `texts`, counted from 0. `texts` holds views of the map's
    // own keys, so those must stay where they are as the map grows.
    const auto [entry, isNew] = textIds.emplace(text, static_cast<int32_t>(texts.size()));
    if (isNew) texts.emplace_back(entry->first);
    return entry->second;
}

int32_t NativeArena::IdOf(std::string_view text) const {
    const auto found = textIds.find(text);
    return found == textIds.end() ? -1 : found->second;
}

}  // namespace Table
