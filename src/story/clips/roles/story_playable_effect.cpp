/*
 * Loads an effect, wraps an instance of it in a new holder object and hangs the holder on a screen
 * node or a role. LoadEffect does this once, from the clip's start or, if the clip ends unplayed,
 * from DoEnd. ChoosePlacement only decides where the holder belongs; LoadEffect then moves it
 * there and raises its renderers to the canvas's sorting order. An effect that does not loop is
 * given a self-destruction, and DoEnd removes such an effect early, while others outlast the clip.
 */
#include "story/clips/roles/story_playable_effect.h"

#include "assets/paths/resource_manager.h"
#include "core/log/qv_log.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/sequence/sequence_graph.h"
#include "engine/ui/canvas/canvas.h"
#include "story/clips/roles/story_effect_holder.h"
#include "story/clips/story_clip_owner.h"
#include "story/dialog_manager.h"
#include "story/story_time_line.h"
#include "ui/widgets/auto_destroy.h"
#include "ui/windows/ui_util.h"

namespace ZR::Framework {
namespace {

using QVClient::QVLog;
using EffectType = TimeLineStep::EffectPart::EffectType;

/// How many ancestors of its anchor a screen effect climbs, so that it leaves the dialogue object.
constexpr int kScreenEffectClimb = 4;
// Valid node values run from 0 to 8, while the scene objects are named from Node1 to Node9.
constexpr int32_t kNodeCount = 9;

/// Where an effect goes: first under `first`, when there is one, to take its place there, then under `anchor`.
struct Placement {
    // When null, LoadEffect puts the holder under `anchor` first and then moves it up to an
    // ancestor.
    Ref<SceneObject> first;
    Ref<SceneObject> anchor;
};

Ref<SceneObject> ChildOr(const Ref<SceneObject>& object, std::string_view path) {
    const Ref<SceneObject> child = object->FindChild(path);
    return child ? child : object;
}

// Gives null when there are fewer ancestors than asked for: with two ancestors and four
// generations, the third step reaches null and the loop stops.
Ref<SceneObject> Ancestor(Ref<SceneObject> object, int generations) {
    for (int i = 0; i < generations && object; ++i) object = object->Parent();
    return object;
}

// The offset is local, so it counts from whatever parent the holder has at that moment. Call this
// only after the holder has been put under the object the offset is meant for.
void PlaceLocally(const Ref<SceneObject>& holder, const TimeLineStep::EffectPart& part) {
    const Ref<Transform> transform = holder->GetTransform();
    transform->SetLocalPosition({part.deltaX, part.deltaY, part.deltaZ});
    transform->SetLocalRotation(Quat{});
    transform->SetLocalScale({1, 1, 1});
}

// An empty result means that there is nowhere to show the effect, and the caller must then get rid
// of the holder. Most of these cases are logged here, so the caller adds no message.
std::optional<Placement> ChoosePlacement(const Ref<SceneObject>& owner, const TimeLineStep::EffectPart& part) {
    if (part.effectType == EffectType::Normal) {
        const int32_t node = static_cast<int32_t>(part.effectNode);
        if (node < 0 || node >= kNodeCount) {
            QVLog::Error("The story effect \"{0}\" names no screen node ({1})", part.effectPath, node);
            return std::nullopt;
        }
        // The node value is shifted by one for the name: value 2 behind the UI gives
        // "BehindEffect/Node3".
        const std::string path = Format("{0}{1}", part.behindUI ? "BehindEffect/Node" : "BeforeEffect/Node", node + 1);
        const Ref<SceneObject> anchor = FindUnder(owner, path);
        if (!anchor) {
            QVLog::Error("The story has no effect node \"{0}\"", path);
            return std::nullopt;
        }
        return Placement{nullptr, anchor};
    }
    const std::string nodePath = StoryTimeLine::GetRoleNodeByPosition(
        part.rolePosition, part.is2D ? ZRStoryType::Story2D : ZRStoryType::Story3D);
    const Ref<SceneObject> node = FindUnder(owner, nodePath);
    if (!node) {
        QVLog::Error("The story effect \"{0}\" has no role position {1}", part.effectPath, part.rolePosition);
        return std::nullopt;
    }
    if (!part.inModel) {
        // Outside the model, the effect takes its position from the body's effect node, or from
        // the role's node when there is none, but hangs from the parent of the role's node. It
        // therefore does not depend on the model object.
        const Ref<SceneObject> body = FindUnder(owner, nodePath + "/Color/Body/Effect");
        const Ref<SceneObject> parent = node->Parent();
        if (!parent) return std::nullopt;
        return Placement{body ? body : node, parent};
    }
    // A role stands at a position as the first child of its node, so a node without children has
    // no role to carry the effect.
    if (node->ChildCount() == 0) {
        QVLog::Warning("No role stands at {0} for the story effect \"{1}\"", part.rolePosition, part.effectPath);
        return std::nullopt;
    }
    const Ref<SceneObject> role = node->Child(0);
    if (part.is2D) {
        const Ref<SceneObject> anchor = ChildOr(role, "Effect");
        // The same object is given twice on purpose: a filled `first` keeps the holder under the
        // role and out of the branch that climbs to an ancestor.
        return Placement{anchor, anchor};
    }
    return Placement{nullptr, ChildOr(role, "Color/Body/Effect")};
}

}  // namespace

void StoryPlayableEffectBehaviour::OnClipStart() {
    if (!isFirst) return;
    LoadEffect();
    isFirst = false;
}

void StoryPlayableEffectBehaviour::OnProcessFrame(float /*deltaTime*/) {
    // The effect plays by itself once placed.
}

void StoryPlayableEffectBehaviour::LoadEffect() {
    const Ref<SceneObject> ownerObj = owner.Lock();
    if (!part || !ownerObj) return;
    temp = SceneObject::Create(UIUtil::GetEffectName(part->effectPath));
    const Ref<SceneObject> original = Cast<SceneObject>(ResourceManager::Load(part->effectPath));
    // Registered before the result is looked at, so a path that fails to load is registered as
    // well.
    DialogManager::Ins()->RegisterResourceLoad(part->effectPath);
    Ref<SceneObject> effect;
    if (original) {
        effect = engine::Instantiate(original);
        if (effect) effect->SetParent(temp, true);
    } else {
        QVLog::Error("The story effect \"{0}\" cannot be loaded", part->effectPath);
    }
    if (effect) {
        const Ref<engine::ParticleSystem> system = effect->GetComponent<engine::ParticleSystem>();
        // Only a particle system on the effect's own top object counts. An effect that loops, or
        // has no system there, gets no self-destruction, and DoEnd then leaves it in place.
        if (system && !system->loop) {
            const Ref<AutoDestroy> selfDestruct = temp->AddComponent<AutoDestroy>();
            selfDestruct->Set(system->duration, Bind(this, &StoryPlayableEffectBehaviour::OnAutoDestroy));
            autoDestroy = selfDestruct;
        }
    }

    const std::optional<Placement> placement = ChoosePlacement(ownerObj, *part);
    if (!placement) {
        // Nowhere to show it: the holder would be left at the top of the scene.
        temp->DestroyNow();
        temp = nullptr;
        autoDestroy = nullptr;
        return;
    }
    if (part->effectType == EffectType::Model && part->inModel) temp->SetTag(RoleEffectTag(part->rolePosition));
    if (placement->first) {
        temp->SetParent(placement->first, true);
        // The offset has to be set between the two moves, because it is measured from `first`.
        // After the second move the same numbers would be measured from `anchor`.
        PlaceLocally(temp, *part);
        temp->SetParent(placement->anchor, true);
    } else {
        temp->SetParent(placement->anchor, true);
        PlaceLocally(temp, *part);
        temp->SetParent(Ancestor(placement->anchor, kScreenEffectClimb), true);
        const Ref<Transform> transform = temp->GetTransform();
        // Read back after the climb, so y and z are already in the new parent's space. Only x is
        // overwritten, which puts the holder level with that parent whatever `deltaX` was.
        Vec3 local = transform->LocalPosition();
        local.x = 0;
        transform->SetLocalPosition(local);
        DialogManager::Ins()->AddEffect(temp);
    }

    const Ref<SceneObject> canvasObj = FindUnder(ownerObj, part->behindUI ? "BehindEffect" : "BeforeEffect");
    const Ref<engine::Canvas> canvas = canvasObj ? canvasObj->GetComponent<engine::Canvas>() : nullptr;
    // Without a canvas the shift is 0 and the renderers keep their own orders.
    ownerLayer = canvas ? canvas->SortingOrder() : 0;
    for (const Ref<engine::Renderer>& renderer : temp->GetComponentsInChildren<engine::Renderer>(false)) {
        // The shift is added, not assigned, so that the effect's layers keep their order among
        // themselves: 0 and 2 under a canvas at 10 become 10 and 12.
        renderer->sortingOrder += ownerLayer;
    }
}

void StoryPlayableEffectBehaviour::OnAutoDestroy(Ref<SceneObject> /*holder*/) {
    ResetSortingOrder();
}

void StoryPlayableEffectBehaviour::ResetSortingOrder() {
    // The holder's renderers go with it, so there is nothing to put back.
}

void StoryPlayableEffectBehaviour::DoEnd() {
    StoryPlayableAssetBehaviour::DoEnd();
    // A clip that ends unplayed still loads its effect. One that does not loop is then destroyed
    // again just below, so in effect only the lasting ones appear.
    if (isFirst) {
        LoadEffect();
        isFirst = false;
    }
    // `autoDestroy` is set only for an effect that does not loop, so this test spares the looping
    // ones.
    if (autoDestroy && temp) {
        DialogManager::Ins()->RemoveEffect(temp);
        temp->DestroyNow();
    }
    ResetSortingOrder();
}

Ref<engine::ClipBehaviour> StoryPlayableEffect::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                Ref<SceneObject> owner) {
    const Ref<StoryPlayableEffectBehaviour> behaviour = Make<StoryPlayableEffectBehaviour>();
    behaviour->part = part;
    behaviour->owner = StoryClipOwner(*this, owner);
    BindEndHooks(*this, behaviour);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableEffect::GetPart() {
    return part;
}

}  // namespace ZR::Framework
