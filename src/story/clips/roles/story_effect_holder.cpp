/*
 * Finds the holder of a role's effect by name and tag together. The dialogue manager's list is
 * searched first, and the tree under `owner` if that gives no match, so a listed holder is found
 * even outside that tree.
 */
#include "story/clips/roles/story_effect_holder.h"

#include "engine/scene/scene_object.h"
#include "story/dialog_manager.h"

namespace ZR::Framework {
namespace {

bool IsHolder(const Ref<SceneObject>& object, std::string_view name, std::string_view tag) {
    return object && object->Name() == name && object->Tag() == tag;
}

Ref<SceneObject> FindBelow(const Ref<SceneObject>& root, std::string_view name, std::string_view tag) {
    if (!root) return nullptr;
    // Depth first: a child is tested before its own descendants, and the first match wins. The
    // root itself is not tested.
    for (const Ref<SceneObject>& child : root->Children()) {
        if (IsHolder(child, name, tag)) return child;
        if (Ref<SceneObject> found = FindBelow(child, name, tag)) return found;
    }
    return nullptr;
}

}  // namespace

std::string RoleEffectTag(TimeLineStep::RolePosition position) {
    return Format("StoryRoleEffect/{0}", static_cast<int32_t>(position));
}

Ref<SceneObject> FindRoleEffectHolder(const Ref<SceneObject>& owner, std::string_view effectName,
                                      TimeLineStep::RolePosition position) {
    const std::string tag = RoleEffectTag(position);
    const std::vector<Ref<SceneObject>> listed = DialogManager::Ins()->effectList;
    for (const Ref<SceneObject>& effect : listed) {
        if (IsHolder(effect, effectName, tag)) return effect;
    }
    return FindBelow(owner, effectName, tag);
}

}  // namespace ZR::Framework
