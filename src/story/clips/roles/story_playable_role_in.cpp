/*
 * Brings a role on stage, either as a 2D picture that events fill in, or as a 3D model loaded at
 * once or in the background. For a model, BeginLoading finds the role's node and pauses the
 * director; both ways of loading end in AfterModelLoad, which lets the director go on and then
 * dresses the model. `awaitingModel`, `instanceID` and `pausedDirector` record what is still
 * pending. DoEnd completes an entrance that was cut short, while OnDestroy only cancels the
 * request.
 */
#include "story/clips/roles/story_playable_role_in.h"

#include "assets/asset_manager.h"
#include "assets/qv_asset_mgr.h"
#include "battle/hud/battle_api.h"
#include "core/log/qv_log.h"
#include "engine/animation/animator.h"
#include "engine/math/quat.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/shader_values.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"
#include "story/clips/roles/lip_movement.h"
#include "story/dialog_manager.h"
#include "story/story_time_line.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/rows/system.h"
#include "tables/zr_table.h"
#include "ui/widgets/effects/lerp_fade.h"
#include "ui/windows/ui_util.h"

namespace ZR::Framework {

namespace {

constexpr std::string_view kRimShader = "ZRCharacterAVGNPC";
constexpr std::string_view kRimColour = "Fresnel_Color";
constexpr std::string_view kTint = "_TintColor";

// Three values of a row's list, or `fallback` when it holds fewer.
Vec3 Triple(const Ref<List<float>>& values, Vec3 fallback) {
    if (!values || values->size() < 3) return fallback;
    return {values->at(0), values->at(1), values->at(2)};
}

// Goes by part of the name, and the search minds case: "Role_Face" and "face01" match, "FACE" does
// not.
bool IsFaceMaterial(const Ref<engine::Material>& material) {
    if (!material) return false;
    const std::string& name = material->Name();
    return name.find("face") != std::string::npos || name.find("Face") != std::string::npos;
}

// A model without the layer is left as it is.
void SetLayerWeight(const Ref<engine::Animator>& animator, std::string_view layer, float weight) {
    int32_t index = animator->LayerIndex(layer);
    if (index >= 0) animator->SetLayerWeight(index, weight);
}

// Applies the unit row's position, scale and rotation to the body node inside the model, not to
// the model's root, which AfterModelLoad has just reset. The node may be spelled "Body" or "body".
void PlaceBody(const Ref<SceneObject>& model, const Ref<::Table::UnitDefine>& unit) {
    Ref<Transform> body = UIUtil::FindDummy(model->GetTransform(), "Body");
    if (!body) body = UIUtil::FindDummy(model->GetTransform(), "body");
    if (!body) {
        QVClient::QVLog::Error("没有找到dummy点 模型={0}", model->Name());
        return;
    }
    body->SetLocalPosition(Triple(unit->Position(), {0, 0, 0}));
    // An empty list gives a zero scale, as authors have come to expect.
    body->SetLocalScale(Triple(unit->Scale(), {0, 0, 0}));
    const Ref<List<float>> rotation = unit->Rotation();
    // Three values are read as Euler angles. A shorter list gives no rotation.
    body->SetLocalRotation(rotation && rotation->size() >= 3 ? engine::Quat::FromEuler(Triple(rotation, {}))
                                                             : engine::Quat::Identity());
}

void TintRims(const Ref<SceneObject>& model, Color colour) {
    for (const Ref<engine::Renderer>& renderer : model->GetComponentsInChildren<engine::Renderer>(true)) {
        for (const Ref<engine::Material>& material : renderer->OwnMaterials()) {
            const Ref<engine::Shader> shader = material ? material->GetShader() : nullptr;
            if (shader && shader->Name() == kRimShader) material->SetColor(kRimColour, colour);
        }
    }
}

// Tints only the first renderer found with a face material, then stops.
void Blush(const Ref<SceneObject>& model, Color colour) {
    for (const Ref<engine::Renderer>& renderer : model->GetComponentsInChildren<engine::Renderer>(true)) {
        if (!IsFaceMaterial(renderer->SharedMaterial())) continue;
        auto block = Make<engine::PropertyBlock>();
        // The present block is read first, so that its other values survive when it is set again.
        renderer->GetPropertyBlock(block);
        // Must come before the new colour is set, since it hands over the old tint.
        DialogManager::Ins()->AddBlushMaterial(renderer, block->GetColor(kTint));
        block->SetColor(kTint, colour);
        renderer->SetPropertyBlock(block);
        return;
    }
}

}  // namespace

void StoryPlayableRoleInBehaviour::OnClipStart() {
    // `isFirst` is not cleared here but in Load2DModel and BeginLoading. A 3D role whose row or
    // model path is missing never gets that far, so DoEnd looks its row up once more.
    if (!isFirst || !part) return;
    if (part->is2D) {
        Load2DModel();
    } else {
        LoadModel();
    }
}

void StoryPlayableRoleInBehaviour::OnProcessFrame(float deltaTime) {
    // The lips wait for AfterModelLoad, which begins them once there is a model.
    if (!part || !startMouthAnim) return;
    LipMovement::Step({startMouthAnim, elaspedTime, maxTime, isPlayingMouthAnim, mouthAnimTime}, part->mouthTimePoints,
                      deltaTime, animator);
}

void StoryPlayableRoleInBehaviour::LoadModel() {
    unit = ZRTable::Instance()->card()->GetUnitByID(part->roleID);
    if (!unit || unit->TalkModel().empty()) {
        QVClient::QVLog::Error("模型路径为空。ID={0}", part->roleID);
        return;
    }
    // Has to come before either way of loading, as both read the `root` that it finds.
    BeginLoading();
    if (!part->isAsync) {
        MakeModelAtOnce();
        return;
    }
    RequestModel();
}

void StoryPlayableRoleInBehaviour::RequestModel() {
    // Without its node the model would stand at the root of the scene and outlive the story.
    if (!root) {
        // Passing null still matters: it ends the wait and lets the director go on.
        AfterModelLoad(nullptr);
        return;
    }
    // Set before the call, because the callback may run inside it and turns away any answer while
    // this is false. If that happens the flag is false again on return, and the finished request's
    // number is not kept, so DoEnd does not try to cancel it.
    awaitingModel = true;
    const int32_t request = QVClient::QVAssetMgr::CreateSceneNodeAsync(
        unit->TalkModel(), Bind(this, &StoryPlayableRoleInBehaviour::ZRLoadModelCallback),
        root ? root->GetTransform() : nullptr);
    // The model may have come within the call.
    if (awaitingModel) instanceID = request;
}

void StoryPlayableRoleInBehaviour::BeginLoading() {
    const Ref<SceneObject> main = owner.Lock();
    rootPath = StoryTimeLine::GetRoleNodeByPosition(part->rolePosition, ZRStoryType::Story3D);
    // A missing node does not stop the loading here. Both ways of loading check `root` themselves
    // and finish with null, which undoes the pause made below.
    root = main && !rootPath.empty() ? main->FindChild(rootPath) : nullptr;
    if (!root) QVClient::QVLog::Error("StoryPlayableRoleIn: the dialogue has no role node \"{0}\"", rootPath);
    isFirst = false;
    // The sequence stands still until the model is there. Loading at once pauses too, but
    // AfterModelLoad ends that pause within the same call.
    if (Ref<engine::Director> director = pd.Lock()) {
        director->Pause();
        pausedDirector = true;
    }
}

void StoryPlayableRoleInBehaviour::MakeModelAtOnce() {
    if (!root) {
        AfterModelLoad(nullptr);
        return;
    }
    const Ref<SceneObject> created =
        QVClient::QVAssetMgr::CreateSceneNode(unit->TalkModel(), root ? root->GetTransform() : nullptr);
    if (!created) QVClient::QVLog::Error("模型数据没有找到。路径={0}", unit->TalkModel());
    // Called for a failed creation as well, or the director would stay paused.
    AfterModelLoad(created);
}

void StoryPlayableRoleInBehaviour::Load2DModel() {
    // Cleared before anything can fail, so DoEnd does not try a failed picture again.
    isFirst = false;
    const Ref<::Table::Unit2DDefine> row = ZRTable::Instance()->card()->GetUnit2DByID(part->role2DId);
    if (!row) {
        QVClient::QVLog::Error("StoryPlayableRoleIn: no Unit2D row {0}", part->role2DId);
        return;
    }
    const Ref<SceneObject> main = owner.Lock();
    rootPath = StoryTimeLine::GetRoleNodeByPosition(part->rolePosition, ZRStoryType::Story2D);
    root = main && !rootPath.empty() ? main->FindChild(rootPath) : nullptr;
    // Without its node the picture would stand at the root of the scene and outlive the story.
    if (!root) {
        QVClient::QVLog::Error("StoryPlayableRoleIn: the dialogue has no 2D role node \"{0}\"", rootPath);
        return;
    }
    const std::string picturePath = ZRTable::Instance()->GetGlobalStringValue("StoryRolePicPath");
    // One global path serves all 2D roles. What tells them apart is the row and the expression
    // index sent with the event below.
    rolePic = QVClient::QVAssetMgr::CreateSceneNode(picturePath);
    if (!rolePic) {
        QVClient::QVLog::Error("StoryPlayableRoleIn: the role picture \"{0}\" could not be made", picturePath);
        return;
    }
    rolePic->GetTransform()->SetParent(root->GetTransform(), false);
    // The picture is made without a parent, so once it hangs under the node its position and scale
    // are set to match.
    rolePic->GetTransform()->SetPosition(root->GetTransform()->Position());
    rolePic->GetTransform()->SetLocalScale({1, 1, 1});
    QVClient::Battle::BattleAPI::FireEventStoryShow2DRole(rolePic->InstanceId(), row, part->role2DExpressIndex,
                                                          part->rolePosition);
    if (part->isFade) {
        QVClient::Battle::BattleAPI::FireEventStoryFade2DRole(part->rolePosition, part->fadeIn, part->fadeTime);
    }
}

// The common end of a load, with null for one that failed. The pending state is cleared and the
// director released before the null check, so a failure does not hold up the story.
void StoryPlayableRoleInBehaviour::AfterModelLoad(Ref<SceneObject> model) {
    const Ref<engine::Director> director = pd.Lock();
    if (!director) return;
    instanceID = 0;
    awaitingModel = false;
    // Only the wait for the model is ended: a pause of a line since then stays.
    if (pausedDirector) {
        pausedDirector = false;
        director->Play();
    }
    if (!model) return;
    this->model = model;
    const Ref<Transform> transform = model->GetTransform();
    // Clears what the model brought along, so that it stands exactly on its node. The unit's own
    // offsets go to the body node afterwards.
    transform->SetLocalPosition({0, 0, 0});
    transform->SetLocalRotation(engine::Quat::Identity());
    transform->SetLocalScale({1, 1, 1});
    if (unit) PlaceBody(model, unit);
    animator = model->GetComponentInChildren<engine::Animator>(true);
    if (animator) {
        if (!part->inAnimName.empty()) animator->SetTrigger(part->inAnimName);
        if (animator->LayerIndex("Expression") >= 0) {
            SetLayerWeight(animator, "Expression", part->faceAnimName.empty() ? 0.f : 1.f);
            if (!part->faceAnimName.empty()) animator->SetTrigger(part->faceAnimName);
        }
    }
    if (!part->mouthTimePoints.empty()) {
        LipMovement::Begin({startMouthAnim, elaspedTime, maxTime, isPlayingMouthAnim, mouthAnimTime},
                           part->mouthTimePoints);
    }
    if (part->adjustColor) TintRims(model, part->color);
    if (part->isFade) {
        fade = model->GetComponent<LerpFade>();
        // A new fade starts opposite to its goal, at 0 to fade in and at 1 to fade out. A fade
        // that the model already has keeps its alpha.
        if (!fade) {
            fade = model->AddComponent<LerpFade>();
            fade->SetAlpha(part->fadeIn ? 0.f : 1.f);
        }
        if (part->fadeIn) {
            fade->FadeIn(0, part->fadeTime);
        } else {
            fade->FadeOut(0, part->fadeTime);
        }
    }
    // The blush takes the same `color` as the rims, so a part with both switches on uses one
    // colour for both.
    if (part->openBlush) Blush(model, part->color);
}

// An `instanceID` of 0 while a model is awaited means that the answer came inside the request
// call, before its number was stored, so it is accepted without comparison. Otherwise the numbers
// must agree: while 7 is awaited, an answer to 6 is dropped.
void StoryPlayableRoleInBehaviour::ZRLoadModelCallback(std::string /*assetPath*/, Ref<SceneObject> sceneNode,
                                                       int32_t loadRequestId) {
    // A request cancelled meanwhile is answered by nobody.
    if (!awaitingModel || (instanceID != 0 && loadRequestId != instanceID)) return;
    // A model that comes in the frame in which its dialogue is taken down goes back at once, and the dialogue stays
    // paused.
    if (DialogManager::Ins()->IsTakenDown(pd.Lock())) {
        awaitingModel = false;
        instanceID = 0;
        if (sceneNode) AssetManager::DestroySceneNode(sceneNode->InstanceId());
        return;
    }
    if (!sceneNode && unit) QVClient::QVLog::Error("模型数据没有找到。路径={0}", unit->TalkModel());
    // A null node is passed on too, so that the director resumes.
    AfterModelLoad(sceneNode);
}

bool StoryPlayableRoleInBehaviour::CheckMouthTime(float elaspedTime, float deltaTime, float& duration) {
    return LipMovement::CheckMouthTime(part ? part->mouthTimePoints : "", elaspedTime, deltaTime, duration);
}

// Three states are possible: a request is still open, the entrance never began, or it is already
// done. The first two are completed here, and the third only needs its lips stopped.
void StoryPlayableRoleInBehaviour::DoEnd() {
    StoryPlayableAssetBehaviour::DoEnd();
    if (!part) return;
    bool cancelled = false;
    if (instanceID > 0 && unit) {
        AssetManager::CancelCreateSceneNodeRequest(instanceID, unit->TalkModel());
        instanceID = 0;
        // Makes the callback ignore an answer that still arrives for the cancelled request.
        awaitingModel = false;
        cancelled = true;
    }
    // A role whose model was still on its way is made at once too, so that it stays for the rest of the scene.
    if (cancelled) {
        const Ref<SceneObject> created =
            QVClient::QVAssetMgr::CreateSceneNode(unit->TalkModel(), root ? root->GetTransform() : nullptr);
        // Must run before the new request below. It clears `awaitingModel` and `instanceID`, which
        // would otherwise wipe out that request and have its answer dropped. It also uses up
        // `pausedDirector`, so the late model does not call Play again.
        AfterModelLoad(created);
        // While its files are still being read it cannot be made at once: it comes as soon as they are, and the story
        // goes on meanwhile.
        if (!created) RequestModel();
    } else if (isFirst && part->is2D) {
        Load2DModel();
    } else if (isFirst) {
        unit = ZRTable::Instance()->card()->GetUnitByID(part->roleID);
        if (!unit || unit->TalkModel().empty()) return;
        BeginLoading();
        // The clip is over, so the model is made at once even if the part asks for background
        // loading.
        MakeModelAtOnce();
    }
    // Comes last because `animator` may only have been found by the loading just above.
    if (animator) LipMovement::SetTalkWeight(animator, 0);
}

// The callback is bound to this behaviour, so an open request is cancelled with it. Unlike DoEnd,
// this makes no model in its place.
void StoryPlayableRoleInBehaviour::OnDestroy() {
    if (instanceID > 0 && unit) AssetManager::CancelCreateSceneNodeRequest(instanceID, unit->TalkModel());
    instanceID = 0;
    awaitingModel = false;
}

// True once the role's picture or model exists, or when there is no part and so nothing to bring
// in. It stays false while a model is loading and after a load that failed.
bool StoryPlayableRoleInBehaviour::DoPreProcessEnd() {
    if (!part) return true;
    return part->is2D ? static_cast<bool>(rolePic) : static_cast<bool>(model);
}

Ref<engine::ClipBehaviour> StoryPlayableRoleIn::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                Ref<SceneObject> owner) {
    auto behaviour = Make<StoryPlayableRoleInBehaviour>();
    behaviour->part = part;
    behaviour->owner = isSubTimeline ? DialogManager::Ins()->ownerObj : owner;
    // Taken from the object that plays this clip, even in a branch: the branch's own sequence has
    // to wait for the model, while the role itself stands under the main dialogue object.
    behaviour->pd = owner ? owner->GetComponent<engine::Director>() : nullptr;
    if (!part) QVClient::QVLog::Error("StoryPlayableRoleIn: a role clip without its part");
    onEnd = Bind(behaviour, &StoryPlayableRoleInBehaviour::DoEnd);
    onPreProcessEnd = Bind(behaviour, &StoryPlayableRoleInBehaviour::DoPreProcessEnd);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableRoleIn::GetPart() {
    return part;
}

}  // namespace ZR::Framework
