/*
 * Keeps the global list of sorting layers and finds the sorting groups above an object. A layer's
 * id is its distance from "Default" in that list, so layers behind it get negative ids and those
 * in front positive ones. Groups that are enabled or disabled raise a shared counter, and a chain
 * compares this with the value it last saw to tell whether its remembered groups still hold.
 */
#include "engine/render/sorting.h"

#include <algorithm>
#include <utility>

#include "engine/object/list.h"
#include "engine/object/reset.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

constexpr std::string_view kDefaultName = "Default";

struct LayerOrder {
    /// From the back to the front.
    std::vector<std::string> names{std::string(kDefaultName)};
    int32_t defaultIndex = 0;
};

Resettable<LayerOrder> layers{ResetStage::Engine};

/// Rises whenever a group comes or goes.
uint64_t groupsVersion = 1;

}  // namespace

void SortingLayers::Define(const std::vector<std::string>& names) {
    layers->names = names;
    // With Back, Default, Front the default index is 1, so their ids are -1, 0 and 1.
    if (!Contains(names, kDefaultName)) layers->names.emplace(layers->names.begin(), kDefaultName);
    layers->defaultIndex = IndexOf(layers->names, kDefaultName);
}

int32_t SortingLayers::Id(std::string_view name) {
    if (name.empty()) return kDefault;
    // A new name goes to the end, so the ids given out earlier stay the same.
    if (!Contains(layers->names, name)) layers->names.emplace_back(name);
    return IndexOf(layers->names, name) - layers->defaultIndex;
}

std::string SortingLayers::NameOf(int32_t id) {
    // The sum is made in 64 bits because an id near the int32_t limit would overflow.
    const int64_t index = int64_t{id} + layers->defaultIndex;
    return index >= 0 && index < std::ssize(layers->names) ? layers->names[index] : std::string(kDefaultName);
}

int32_t SortingGroup::SortingLayerId() const {
    return SortingLayers::Id(sortingLayer);
}

void SortingGroup::SetSortingLayerId(int32_t id) {
    sortingLayer = SortingLayers::NameOf(id);
}

void SortingGroup::OnEnable() {
    ++groupsVersion;
}

void SortingGroup::OnDisable() {
    ++groupsVersion;
}

std::span<const Weak<SortingGroup>> SortingGroupChain::Above(const SceneObject& object) {
    // The counter starts at 1 and rises, so a version of 0, fresh or after Invalidate, forces a
    // new walk.
    if (std::exchange(version, groupsVersion) == groupsVersion) return groups;
    groups.clear();
    for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
        const Ref<SortingGroup> group = at->GetComponent<SortingGroup>();
        if (group && group->IsActiveAndEnabled()) groups.emplace_back(group);
    }
    // The walk went upwards, so this puts the outermost group first.
    std::ranges::reverse(groups);
    return groups;
}

}  // namespace engine
