/*
 * Numbers names in the order in which they are first asked for, from 1 up, in one registry that
 * lasts as long as the process. The map leads from a name to its number, and the vector, indexed
 * by number, leads back to the name.
 */
#include "engine/render/internal/property_names.h"

#include <string>
#include <vector>

#include "engine/object/hash.h"

namespace engine::PropertyNames {
namespace {

struct Entry {
    std::string name;
    int32_t tilingId = 0;
};

struct Registry {
    HashMap<std::string, int32_t> ids;
    std::vector<Entry> entries{1};  // 0 stays unused
};

Registry& Names() {
    static Registry registry;
    return registry;
}

}  // namespace

int32_t Id(std::string_view name) {
    auto& [ids, entries] = Names();
    if (const auto known = ids.find(name); known != ids.end()) return known->second;
    const auto id = static_cast<int32_t>(entries.size());
    entries.push_back({std::string(name)});
    ids.emplace(name, id);
    return id;
}

int32_t TilingOf(int32_t textureId) {
    std::vector<Entry>& entries = Names().entries;
    if (textureId <= 0 || static_cast<size_t>(textureId) >= entries.size()) return 0;
    if (entries[textureId].tilingId == 0) {
        // Id may append to this same vector and so move its elements, which is why the entry is
        // indexed afresh instead of being held by reference.
        const int32_t id = Id(entries[textureId].name + std::string(kTilingSuffix));
        entries[textureId].tilingId = id;
    }
    return entries[textureId].tilingId;
}

int32_t MainTexture() {
    static const int32_t id = Id("_MainTex");
    return id;
}

int32_t MainColor() {
    static const int32_t id = Id("_Color");
    return id;
}

}  // namespace engine::PropertyNames
