/*
 * Gives a sequence clips that change the scene around it: objects, animators, sound, pictures,
 * models and the sky. CreateBehaviour copies the authored values into a behaviour, and where a
 * reference belongs to the sequence it is resolved through the graph. The behaviour's hooks then
 * do the work, finding scene objects by path as late as possible in several clips, since such an
 * object may not exist at creation. Where isFirst is cleared only after the target was found, a
 * failed start can be tried again; where it is cleared first, the clip has a single try.
 */
#include "story/clips/generic/playable_scene.h"

#include <charconv>

#include "assets/paths/resource_manager.h"
#include "assets/sound/qv_audio_mgr.h"
#include "core/log/qv_log.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/sequence/sequence_graph.h"
#include "engine/ui/graphics/image.h"
#include "story/clips/scene/animation_manager.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/zr_table.h"
#include "ui/widgets/auto_destroy.h"
#include "ui/windows/ui_util.h"

namespace ZR::Framework {
namespace {

using QVClient::QVLog;

// An empty path means that nothing was authored, so it gives null without a search.
Ref<SceneObject> AtPath(const std::string& path) {
    return path.empty() ? nullptr : UIUtil::FindSceneNodeByPath(path);
}

// Gives one null result for a missing object and for an object without the component, so callers
// need a single test.
template <class T>
Ref<T> ComponentAtPath(const std::string& path) {
    const Ref<SceneObject> found = AtPath(path);
    return found ? found->GetComponent<T>() : nullptr;
}

/// The list's first three numbers, or `fallback` when it has none; missing ones are zero.
Vec3 VectorOf(const Ref<List<float>>& numbers, Vec3 fallback) {
    // For example {2, 5} becomes (2, 5, 0), and a fourth number is ignored.
    if (!numbers || numbers->empty()) return fallback;
    Vec3 vector{0, 0, 0};
    for (size_t i = 0; i < 3 && i < numbers->size(); ++i) vector[static_cast<int>(i)] = numbers->at(i);
    return vector;
}

/// The Unit row that a control clip names, and its model's template in place of `blueprintPath`.
Ref<Table::UnitDefine> UnitOf(const std::string& unitId, std::string& blueprintPath) {
    int32_t id = 0;
    const char* end = unitId.data() + unitId.size();
    const auto [stop, error] = std::from_chars(unitId.data(), end, id);
    // The whole text has to be a number that fits: "12" gives 12, while "12a" stops before its
    // end, and an empty text or one beyond the range of int32_t is refused as well.
    if (unitId.empty() || error != std::errc{} || stop != end) return nullptr;
    const Ref<Table::UnitDefine> unit = ZRTable::Instance()->card()->GetUnitByID(id);
    // Without a row the caller's path stays as it was, so an authored blueprint path still serves.
    if (unit) blueprintPath = unit->TalkModel();
    return unit;
}

/// Makes the model under `root` (the top of the scene without one) and places its body point by the Unit row.
Ref<SceneObject> PlaceModel(const std::string& blueprintPath, const Ref<SceneObject>& root,
                            const Ref<Table::UnitDefine>& unit) {
    const Ref<SceneObject> blueprint = Cast<SceneObject>(ResourceManager::Load(blueprintPath));
    if (!blueprint) {
        QVLog::Error("The model \"{0}\" cannot be loaded", blueprintPath);
        return nullptr;
    }
    const Ref<SceneObject> model = engine::Instantiate(blueprint, root);
    if (!model) return nullptr;
    const Ref<Transform> transform = model->GetTransform();
    // The model is set to its parent's origin, unscaled and unturned, whatever its blueprint
    // holds, so that the row's values below start from a known state.
    transform->SetLocalPosition({0, 0, 0});
    transform->SetLocalScale({1, 1, 1});
    transform->SetLocalRotation(Quat{});
    if (!unit) return model;
    // The row's values go to the body point and not to the model's own transform. The point is
    // looked for under two spellings.
    Ref<Transform> body = UIUtil::FindDummy(transform, "Body");
    if (!body) body = UIUtil::FindDummy(transform, "body");
    if (!body) {
        // The model is still usable without the point, so it is returned with only the reset
        // above.
        QVLog::Error("没有找到dummy点 模型={0}", model->Name());
        return model;
    }
    body->SetLocalPosition(VectorOf(unit->Position(), {0, 0, 0}));
    body->SetLocalScale(VectorOf(unit->Scale(), {0, 0, 0}));
    const Ref<List<float>> rotation = unit->Rotation();
    // A missing list and an empty one both mean no rotation, so the fallback given to VectorOf is
    // never used here.
    if (rotation && !rotation->empty()) {
        body->SetLocalEulerAngles(VectorOf(rotation, {0, 0, 0}));
    } else {
        body->SetLocalRotation(Quat{});
    }
    return model;
}

}  // namespace

void PlayableBehaviourActivation::OnClipStart() {
    if (!isFirst) return;
    // The path wins, and the resolved object is the fallback when the path is empty or finds
    // nothing.
    Ref<SceneObject> target = AtPath(objPath);
    if (!target) target = obj;
    if (!target) {
        QVLog::Warning("can not find obj");
        return;
    }
    target->SetActive(isActive);
    // Cleared only after a target was switched, so a start that found none leaves the clip ready
    // for the next one.
    isFirst = false;
}

Ref<engine::ClipBehaviour> PlayableActivation::CreateBehaviour(Ref<engine::SequenceGraph> graph,
                                                               Ref<SceneObject> /*owner*/) {
    // Without a graph the reference cannot be resolved, and objPath is then the only way to a
    // target.
    _obj = graph ? graph->Resolve<SceneObject>(obj) : nullptr;
    const Ref<PlayableBehaviourActivation> behaviour = Make<PlayableBehaviourActivation>();
    behaviour->obj = _obj;
    behaviour->objPath = objPath;
    behaviour->isActive = isActive;
    return behaviour;
}

void PlayableBehaviourAnimation::OnClipStart() {
    // Once an animator has been found, the clip has done all it will do.
    if (animationManager) return;
    // Unlike in the activation clip, the resolved reference is no fallback here: once a path is
    // given, only the path counts.
    const Ref<engine::Animator> found =
        animatorPath.empty() ? animator : ComponentAtPath<engine::Animator>(animatorPath);
    if (!found) {
        QVLog::Warning("can not find this path :{0}", animatorPath);
        return;
    }
    animator = found;
    // From here on the manager itself, not isFirst, keeps a further start from doing anything.
    animationManager = Make<::ZR::AnimationManager>(found);
    if (found->GetSceneObject()->IsActive()) {
        animationManager->PlayAnimation(animName);
        isFirst = false;
    }
}

Ref<engine::ClipBehaviour> PlayableAnimation::CreateBehaviour(Ref<engine::SequenceGraph> graph,
                                                              Ref<SceneObject> /*owner*/) {
    _animator = graph ? graph->Resolve<engine::Animator>(animator) : nullptr;
    const Ref<PlayableBehaviourAnimation> behaviour = Make<PlayableBehaviourAnimation>();
    behaviour->animator = _animator;
    behaviour->animatorPath = animatorPath;
    behaviour->animName = animName;
    return behaviour;
}

void PlayableBehaviourAnimatorWeight::OnClipStart() {
    if (!isFirst) return;
    const Ref<engine::Animator> animator = ComponentAtPath<engine::Animator>(animatorPath);
    if (!animator) return;
    const int32_t layer = animator->LayerIndex(layName);
    // A negative index means that the animator has no such layer. The weight is then skipped but
    // the clip still counts as done, while a missing animator leaves it open for another start.
    if (layer >= 0) animator->SetLayerWeight(layer, weight);
    isFirst = false;
}

Ref<engine::ClipBehaviour> PlayableAnimatorWeight::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                   Ref<SceneObject> /*owner*/) {
    const Ref<PlayableBehaviourAnimatorWeight> behaviour = Make<PlayableBehaviourAnimatorWeight>();
    behaviour->animatorPath = animatorPath;
    behaviour->layName = layerName;
    behaviour->weight = weight;
    return behaviour;
}

void PlayableBehaviourAudio::OnClipStart() {
    if (!isFirst) return;
    // Cleared before the path is tested, so an empty path is logged once and not at each start.
    isFirst = false;
    if (clipPath.empty()) {
        QVLog::Error("Play Audio of PlayableAudio Failed AudioClipPath is null");
        return;
    }
    switch (audioType) {
        case ::ZR::AudioType::BGM: QVClient::QVAudioMgr::PlayBGM(clipPath, true, 0); break;
        case ::ZR::AudioType::Voice: QVClient::QVAudioMgr::PlayVoice(clipPath, true); break;
        case ::ZR::AudioType::Sound: QVClient::QVAudioMgr::PlayCommonSFX(clipPath, false); break;
    }
}

Ref<engine::ClipBehaviour> PlayableAudio::CreateBehaviour(Ref<engine::SequenceGraph> graph,
                                                          Ref<SceneObject> /*owner*/) {
    _blueprint = graph ? graph->Resolve<engine::AudioClip>(blueprint) : nullptr;
    const Ref<PlayableBehaviourAudio> behaviour = Make<PlayableBehaviourAudio>();
    behaviour->audioType = audioType;
    behaviour->blueprint = _blueprint;
    behaviour->clipPath = clipPath;
    return behaviour;
}

// Runs while a frame is prepared, not at the clip's start, and the flag limits it to the first
// such frame.
void PlayableBehaviourBackGround::OnPrepareFrame(float /*deltaTime*/) {
    if (!isFirst) return;
    isFirst = false;
    if (!image) {
        QVLog::Warning("can not find image");
        return;
    }
    ResourceManager::_SetImageObj(image, picObj);
}

Ref<engine::ClipBehaviour> PlayableBackGround::CreateBehaviour(Ref<engine::SequenceGraph> graph,
                                                               Ref<SceneObject> /*owner*/) {
    _picObj = graph ? graph->Resolve<engine::Asset>(picObj) : nullptr;
    const Ref<PlayableBehaviourBackGround> behaviour = Make<PlayableBehaviourBackGround>();
    // Looked up at creation, so the image has to be in the scene by then; otherwise the first
    // frame only logs a warning.
    behaviour->image = ComponentAtPath<engine::Image>(imagePath);
    behaviour->picObj = _picObj;
    return behaviour;
}

void PlayableBehaviourDestroy::OnClipStart() {
    if (!isFirst) return;
    const Ref<SceneObject> target = AtPath(path);
    if (!target) return;
    // The delay is handed to a component on the target itself, so this behaviour counts no time.
    target->AddComponent<AutoDestroy>()->Set(delayTime);
    isFirst = false;
}

Ref<engine::ClipBehaviour> PlayableDestroy::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                            Ref<SceneObject> /*owner*/) {
    const Ref<PlayableBehaviourDestroy> behaviour = Make<PlayableBehaviourDestroy>();
    behaviour->path = path;
    behaviour->delayTime = delayTime;
    return behaviour;
}

void PlayableBehaviourFade::OnClipStart() {
    if (!isFirst) return;
    const Ref<SceneObject> model = AtPath(modelPath);
    if (!model) return;
    isFirst = false;
    // Another mode changes nothing, yet the clip is already spent, because the flag was cleared as
    // soon as the model was found.
    if (fadeMode != PlayableFade::FadeMode::FadeOut) return;
    // The whole change is made in one step, not spread over the clip, and is not clamped. With a
    // fadeValue of 0.25 a material at 0.75 goes to 0.5 when isFadeOut is set, and to 1 when it is
    // not.
    const float change = isFadeOut ? -fadeValue : fadeValue;
    for (const Ref<engine::Renderer>& renderer : model->GetComponentsInChildren<engine::Renderer>(false)) {
        for (const Ref<engine::Material>& material : renderer->OwnMaterials()) {
            // Materials without the property are passed over, so a model may mix different
            // shaders.
            if (material && material->HasProperty("_minan")) {
                material->SetFloat("_minan", material->GetFloat("_minan") + change);
            }
        }
    }
}

Ref<engine::ClipBehaviour> PlayableFade::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                         Ref<SceneObject> /*owner*/) {
    const Ref<PlayableBehaviourFade> behaviour = Make<PlayableBehaviourFade>();
    behaviour->modelPath = modelPath;
    behaviour->fadeMode = fadeMode;
    behaviour->isFadeOut = isFadeOut;
    return behaviour;
}

void PlayableBehaviourControl::OnClipStart() {
    if (!isFirst) return;
    isFirst = false;
    // The model was made and hidden at creation, so the clip's start only has to show it. It is
    // null when the root or the model could not be had.
    if (blueprint) blueprint->SetActive(true);
}

Ref<engine::ClipBehaviour> PlayableControl::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                            Ref<SceneObject> /*owner*/) {
    const Ref<PlayableBehaviourControl> behaviour = Make<PlayableBehaviourControl>();
    // Takes blueprintPath by reference, so a found row replaces the asset's own path, and it has
    // to run before PlaceModel reads that path.
    const Ref<Table::UnitDefine> unit = UnitOf(unitId, blueprintPath);
    const Ref<SceneObject> root = AtPath(rootPath);
    // The behaviour is returned without a model, so its start does nothing.
    if (!root) {
        QVLog::Warning("can not find root :{0}", rootPath);
        return behaviour;
    }
    // The model belongs to the asset, not to the behaviour: a second creation reuses it where it
    // stands instead of adding another under the root.
    if (!temp) temp = PlaceModel(blueprintPath, root, unit);
    // A model kept from an earlier play waits for its clip again.
    if (temp) temp->SetActive(false);
    behaviour->root = root->GetTransform();
    behaviour->blueprint = temp;
    return behaviour;
}

// Loads the model at the first prepared frame and not at creation as PlayableControl does, and
// leaves it as instantiated, without hiding it. A root that is not found is accepted here: the
// model then goes to the top of the scene.
void PlayableBehaviourControlTime::OnPrepareFrame(float /*deltaTime*/) {
    if (!isFirst) return;
    isFirst = false;
    const Ref<Table::UnitDefine> unit = UnitOf(unitID, blueprintPath);
    if (!temp) temp = PlaceModel(blueprintPath, AtPath(rootPath), unit);
}

Ref<engine::ClipBehaviour> PlayableControlTime::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                Ref<SceneObject> /*owner*/) {
    const Ref<PlayableBehaviourControlTime> behaviour = Make<PlayableBehaviourControlTime>();
    behaviour->rootPath = rootPath;
    behaviour->blueprintPath = blueprintPath;
    // The id is passed on as text and only parsed in the first frame, where a found row replaces
    // the behaviour's copy of the path and leaves the asset's alone.
    behaviour->unitID = unitId;
    return behaviour;
}

// The sky is remembered when the graph starts, before this clip puts its own in place, so the
// saved material is the one to go back to.
void PlayableBehaviourChangeSkyBox::OnGraphStart() {
    FormerMat = engine::Atmosphere::Current()->skyBox;
}

void PlayableBehaviourChangeSkyBox::OnClipStart() {
    engine::Atmosphere::Current()->skyBox = targetSkyBoxMat;
}

// Puts back the sky of the graph's start, so a change made by something else in the meantime is
// replaced too.
void PlayableBehaviourChangeSkyBox::OnClipStop() {
    engine::Atmosphere::Current()->skyBox = FormerMat;
}

Ref<engine::ClipBehaviour> PlayableChangeSkyBox::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                 Ref<SceneObject> /*owner*/) {
    const Ref<PlayableBehaviourChangeSkyBox> behaviour = Make<PlayableBehaviourChangeSkyBox>();
    behaviour->targetSkyBoxMat = mat;
    return behaviour;
}

}  // namespace ZR::Framework
