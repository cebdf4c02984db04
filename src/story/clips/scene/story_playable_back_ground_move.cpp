/*
 * Hands the movement of the background to a `BackGroundMove` component on the clip's owner. The
 * clip start fills the component's slots with the present positions and the targets reckoned from
 * them, then raises its start flag. The end hook stops the component and puts everything on its
 * target, so a clip cut short ends with the same picture as one played through. Both steps choose
 * between the group root and the six layers by `part->isBGGroup`.
 */
#include "story/clips/scene/story_playable_back_ground_move.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/sequence/sequence_graph.h"
#include "story/avg_background_cache.h"
#include "story/clips/scene/back_ground_move.h"
#include "story/clips/story_clip_owner.h"

namespace ZR::Framework {
namespace {

/// One layer's slot in the mover: the transform it moves and the two ends of its way.
struct LayerMove {
    // These are references into the mover, so writing through a slot fills the component's own
    // fields.
    Ref<Transform>& transform;
    Vec3& from;
    Vec3& to;
    float& elapsed;
};

// Gives null for a layer the cache lacks; the setup loop and `DoEnd` both pass over a null
// transform.
Ref<Transform> TransformOf(const Ref<engine::MeshRenderer>& renderer) {
    return renderer ? renderer->GetSceneObject()->GetTransform() : nullptr;
}

}  // namespace

// `isFirst` is cleared at the very end, so an early return leaves it true, and `DoEnd` then does
// not place layers from slots that were not filled.
void StoryPlayableBackGroundMoveBehaviour::OnClipStart() {
    if (!isFirst || !part) return;
    const Ref<SceneObject> ownerObj = owner.Lock();
    if (!ownerObj) return;
    // Clips on the same owner share one mover, so the slots used below are written over whatever
    // an earlier clip left there.
    backGroundMove = ownerObj->GetOrAddComponent<BackGroundMove>();
    const Ref<SceneObject> controller = FindUnder(ownerObj, "Character/CameraController");
    if (!controller) return;
    cache = controller->GetComponent<::ZR::AVGBackgroundCache>();
    if (!cache) return;

    BackGroundMove& mover = *backGroundMove;
    if (part->isBGGroup) {
        mover.BGGroupMoveTrans = cache->dynamicBgRoot ? cache->dynamicBgRoot->GetTransform() : nullptr;
        if (mover.BGGroupMoveTrans) {
            mover.oriBGGroupPos = mover.BGGroupMoveTrans->LocalPosition();
            // The group vector is added unscaled, unlike the layer vectors: from (1, 2, 0), a
            // vector of (3, 0) leads to (4, 2, 0).
            mover.tarBGGroupPos = mover.oriBGGroupPos + Vec3{part->bgGroupVec.x, part->bgGroupVec.y, 0};
        }
        mover.BGGroupElaspedTime = 0;
        mover.isRotation = part->isRotation;
        if (part->isRotation && mover.BGGroupMoveTrans) {
            mover.oriRotation = mover.BGGroupMoveTrans->LocalEulerAngles();
            // The y angle is an absolute target and not a turn to add: (10, 20, 5) with a
            // `bgGroupRotationY` of 90 goes to (10, 90, 5).
            mover.tarRotation = {mover.oriRotation.x, part->bgGroupRotationY, mover.oriRotation.z};
            mover.rotationElaspedTime = 0;
        }
    } else {
        struct Setup {
            LayerMove move;
            Ref<engine::MeshRenderer> renderer;
            Vec3 vector;
        };
        const Setup layers[] = {
            {{mover.frontMoveTrans, mover.oriFrontPos, mover.tarFrontPos, mover.frontElaspedTime},
             cache->frontBG,
             part->frontVec},
            {{mover.backMoveTrans, mover.oriBackPos, mover.tarBackPos, mover.backElaspedTime},
             cache->backBG,
             part->backVec},
            {{mover.midMoveTrans, mover.oriMidPos, mover.tarMidPos, mover.midElaspedTime}, cache->midBG, part->midVec},
            {{mover.mid1MoveTrans, mover.oriMid1Pos, mover.tarMid1Pos, mover.mid1ElaspedTime},
             cache->mid1BG,
             part->mid1Vec},
            {{mover.mid2MoveTrans, mover.oriMid2Pos, mover.tarMid2Pos, mover.mid2ElaspedTime},
             cache->mid2BG,
             part->mid2Vec},
            {{mover.cgMoveTrans, mover.oriCGPos, mover.tarCGPos, mover.cgElaspedTime}, cache->cgBG, part->cgVec},
        };
        for (const Setup& layer : layers) {
            // The row is const, but its references still write to the mover. A null is stored too,
            // so a layer that is missing now does not keep an earlier clip's transform.
            layer.move.transform = TransformOf(layer.renderer);
            if (layer.move.transform) {
                layer.move.from = layer.move.transform->LocalPosition();
                // With the ratio of 0.016, a vector x of 100 moves the layer by 1.6; z stays as it
                // is.
                layer.move.to = layer.move.from + Vec3{layer.vector.x * ratio, layer.vector.y * ratio, 0};
            }
            layer.move.elapsed = 0;
        }
    }
    mover.part = part;
    // Raised last, when the slots and the part are ready for the mover to use.
    mover.startMove = true;
    isFirst = false;
}

void StoryPlayableBackGroundMoveBehaviour::OnProcessFrame(float /*deltaTime*/) {
    // The mover component moves the layers frame by frame.
}

void StoryPlayableBackGroundMoveBehaviour::DoEnd() {
    StoryPlayableAssetBehaviour::DoEnd();
    if (isFirst || !backGroundMove || !part) return;
    // Lets the clip set itself up again if it is restarted, then from the positions reached here.
    isFirst = true;
    BackGroundMove& mover = *backGroundMove;
    // Stopped before the layers are placed, so that the mover does not go on from its own elapsed
    // time and shift them off their targets.
    mover.startMove = false;
    const auto place = [](const Ref<Transform>& transform, Vec3 target) {
        if (transform) transform->SetLocalPosition(target);
    };
    if (part->isBGGroup) {
        place(mover.BGGroupMoveTrans, mover.tarBGGroupPos);
        // `tarRotation` is filled just for a part that rotates; otherwise it may hold an earlier
        // clip's angles.
        if (part->isRotation && mover.BGGroupMoveTrans) mover.BGGroupMoveTrans->SetLocalEulerAngles(mover.tarRotation);
        return;
    }
    place(mover.frontMoveTrans, mover.tarFrontPos);
    place(mover.backMoveTrans, mover.tarBackPos);
    place(mover.midMoveTrans, mover.tarMidPos);
    place(mover.mid1MoveTrans, mover.tarMid1Pos);
    place(mover.mid2MoveTrans, mover.tarMid2Pos);
    place(mover.cgMoveTrans, mover.tarCGPos);
}

Ref<engine::ClipBehaviour> StoryPlayableBackGroundMove::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                        Ref<SceneObject> owner) {
    const Ref<StoryPlayableBackGroundMoveBehaviour> behaviour = Make<StoryPlayableBackGroundMoveBehaviour>();
    behaviour->part = part;
    // The mover and the cache are not looked up here but from this owner when the clip starts.
    behaviour->owner = StoryClipOwner(*this, owner);
    BindEndHooks(*this, behaviour);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableBackGroundMove::GetPart() {
    return part;
}

}  // namespace ZR::Framework
