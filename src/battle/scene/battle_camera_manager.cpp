#include "battle/scene/battle_camera_manager.h"

#include <cmath>
#include <string>
#include <vector>

#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "core/settings/zr_setting.h"
#include "core/settings/zr_user_info.h"
#include "engine/animation/playback.h"
#include "engine/camera/blend_list_camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_noise.h"
#include "engine/camera/target_group.h"
#include "engine/camera/virtual_camera.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/render/command_buffer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "engine/ui/events/raycasters.h"
#include "ui/qv_ui_manager.h"

namespace QVClient::Battle {
namespace {

constexpr const char* kBloomLayer = "TransparentFX";
// The mask draws over the opaque board and under its effects.
constexpr engine::CameraStage kMaskStage = engine::CameraStage::BeforeTransparent;

// The narrowest window, as ten times its width over its height, whose close-up on the near hero the scene's own aim
// holds (4:3). In a narrower one the lens is so much taller that its edges cross the board's rows of badges, one row
// after another as the window narrows.
constexpr int32_t kNarrowestAimedShape10 = 13;
// The narrowest window, again as ten times its width over its height, whose close-up lens opens with the window
// (a square). In a taller one a lens that went on opening would take in the whole board, and the beaten hero would
// stand small in it: there the close-up keeps the square's lens, and closes in across.
constexpr int32_t kNarrowestOpenedCloseUp10 = 10;

void SetCameraActive(const Ref<engine::VirtualCamera>& camera, bool active) {
    if (camera) camera->GetSceneObject()->SetActive(active);
}

bool IsCameraActive(const Ref<engine::VirtualCamera>& camera) {
    return camera && camera->GetSceneObject()->IsActive();
}

void SetCameraEnabled(const Ref<engine::Camera>& camera, bool enabled) {
    if (camera) camera->SetEnabled(enabled);
}

/// Whether the node is the enemy's hero or a part of it: the hero that stands across the board, far from the camera.
bool FramesTheEnemyHero(const Ref<SceneObject>& node) {
    const Ref<BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
    if (!node || !field) return false;
    BattlePosPointer place(GlobalDataDefine::BATTLECAMP_ENEMY(), BattleDataManager::Ins()->HERO_NODE_INDEX);
    const Ref<Entity> hero = field->GetEntity(place);
    const Ref<SceneObject> model = hero ? hero->EntityGo() : nullptr;
    if (!model) return false;
    for (Ref<engine::Transform> at = node->GetTransform(); at; at = at->Parent()) {
        if (at == model->GetTransform()) return true;
    }
    return false;
}

Ref<ZR::ZRSetting> Settings() {
    const Ref<ZR::ZRRoot> root = ZR::ZRRoot::Instance();
    return root ? root->setting : nullptr;
}

}  // namespace

Ref<engine::Raycaster> BattleCameraManager::mainCamRayCaster() const {
    return rayCaster;
}

void BattleCameraManager::SetmainCamRayCaster(Ref<engine::Raycaster> caster) {
    rayCaster = std::move(caster);
}

void BattleCameraManager::OnCreate() {
    GoCacheMgr::Ins()->CacheBattleCamera(Ref<BattleCameraManager>(this));
    mScope = Scope::QVScope::Create("globe.battle.cameraManager");
    if (mScope) {
        mScope->Listen<BattleEventShakeCamera>(Bind(this, &BattleCameraManager::OnShakeCamera));
        mScope->Listen<BattleEventSwitchEmbattleCamera>(Bind(this, &BattleCameraManager::OnSwitchEmbattleCamera));
        mScope->Listen<BattleEventSwitchBattleShowCamera>(Bind(this, &BattleCameraManager::OnSwitchBattleShowCamera));
        mScope->Listen<BattleEventSwitchHeroDeadCamera>(Bind(this, &BattleCameraManager::OnSwitchHeroDeadCamera));
        mScope->Listen<BattleEventSwitchEmbattleBossCamera>(
            Bind(this, &BattleCameraManager::OnSwitchEmbattleBossCamera));
        mScope->Listen<BattleEventSwitchBattleShowBossCamera>(
            Bind(this, &BattleCameraManager::OnSwitchBattleShowBossCamera));
        mScope->Listen<BattleEventSwitchBattleCamera>(Bind(this, &BattleCameraManager::OnSwitchBattleCamera));
        mScope->Listen<BattleEventSwitchCutinCamera>(Bind(this, &BattleCameraManager::OnSwitchCutinCamera));
        mScope->Listen<BattleEventSwitchBlackMask>(Bind(this, &BattleCameraManager::OnSwitchBlackMask));
        mScope->Listen<BattleEventCreateTempCamera>(Bind(this, &BattleCameraManager::OnCreateTempCamera));
        mScope->Listen<BattleEventDestoryTempCamera>(Bind(this, &BattleCameraManager::OnDestoryTempCamera));
        mScope->Listen<BattleEventSwitchEnterBattleCamera>(Bind(this, &BattleCameraManager::OnSwitchEnterBattleCamera));
        mScope->Listen<BattleEventSwitchBattleCameraAnimation>(
            Bind(this, &BattleCameraManager::OnSwitchBattleCameraAnimation));
    }
    CloseAllStateCamera();
    if (CheckHasDefaultBlendSetting()) {
        defaultBlendSetting = brain->blends[DEFAULT_BLEND_INDEX].blend;
    } else {
        QVLog::Error("The battle camera brain needs a blend list of at least {0} entries", DEFAULT_BLEND_INDEX + 1);
    }
    if (mainCamera) {
        const Ref<engine::ColliderRaycaster> caster =
            GoCacheMgr::GetOrCreateComponent<engine::ColliderRaycaster>(mainCamera->GetSceneObject());
        if (caster) caster->layerMask = engine::Layers::Mask(GlobalDataDefine::BATTLEFIELD_3D_LAYER);
        rayCaster = caster;
    }
    SwitchBattleCameraAnimation(!ZR::ZRUserInfo::LoadPVEBattleAccelerate());
    if (const Ref<ZR::ZRSetting> setting = Settings()) {
        if (mainCamera) mainCamera->allowMultisampling = setting->enableAntiAliasing;
        InitBloomCamera(setting->enableBloom);
    }
    OnScreenReshaped();
    engine::Screen::OnResized() += Bind(this, &BattleCameraManager::OnScreenReshaped);
}

void BattleCameraManager::OnScreenReshaped() {
    for (const Ref<engine::VirtualCamera>& camera :
         {closeCamera, embattleCamera, battleShowCamera, battleShowBossCamera, battleShowBossCamera2,
          embattleBossCamera, enterBattleCamera, commonTempCamera}) {
        modifyLensSetting(camera);
    }
    FitCloseUpAim();
}

void BattleCameraManager::OnDestroy() {
    engine::Screen::OnResized() -= Bind(this, &BattleCameraManager::OnScreenReshaped);
    GoCacheMgr::Ins()->ClearBattleCameraCache();
    m_dicTickList.clear();
    if (mScope) {
        mScope->Clear(false);
        mScope = nullptr;
    }
}

void BattleCameraManager::OnFixedUpdate() {
    for (auto& [id, record] : m_dicTickList) {
        if (!record.noise) continue;
        if (record.leftTime <= 0) {
            record.noise->SetEnabled(false);
        } else {
            // Real physics steps: a shake lasts as long at any battle speed.
            record.leftTime -= engine::Clock::FixedDeltaTime();
        }
    }
}

void BattleCameraManager::CloseAllStateCamera() {
    for (const Ref<engine::VirtualCamera>& camera : {closeCamera, embattleCamera, embattleBossCamera,
                                                     battleShowBossCamera, battleShowBossCamera2, battleShowCamera}) {
        SetCameraActive(camera, false);
    }
    SetCameraActive(commonTempCamera, false);
}

void BattleCameraManager::SwitchBattleCameraAnimation(bool isShow) {
    Ref<engine::VirtualCamera> live;
    if (IsCameraActive(battleShowCamera)) {
        live = battleShowCamera;
    } else if (IsCameraActive(battleShowBossCamera)) {
        live = battleShowBossCamera;
    } else if (IsCameraActive(battleShowBossCamera2)) {
        live = battleShowBossCamera2;
    }
    if (!live) return;
    if (const Ref<engine::Playback> animation = live->GetSceneObject()->GetComponent<engine::Playback>()) {
        animation->SetEnabled(isShow);
    }
}

void BattleCameraManager::InitBloomCamera(bool val) {
    const int32_t layer = engine::Layers::Number(kBloomLayer);
    if (layer < 0) return;
    const int32_t bit = static_cast<int32_t>(1u << static_cast<uint32_t>(layer));
    if (mainCamera) mainCamera->cullingMask = val ? (mainCamera->cullingMask & ~bit) : (mainCamera->cullingMask | bit);
    if (efxCamera) efxCamera->GetSceneObject()->SetActive(val);
}

void BattleCameraManager::modifyLensSetting(Ref<engine::VirtualCamera> virtualCam) {
    if (!virtualCam) return;
    // From the scene's own lens, taken the first time, so that fitting it again never widens it twice.
    const float authored =
        authoredLenses.try_emplace(virtualCam->InstanceId(), virtualCam->FieldOfView()).first->second;
    virtualCam->SetFieldOfView(QVUIManager::Ins()->FitFieldOfView(authored));
}

void BattleCameraManager::FitCloseUpAim() {
    if (!closeCamera || !closeCamera->followOffset) return;
    if (!authoredCloseAim) authoredCloseAim = closeCamera->lookAtOffset;
    const Ref<QVUIManager> ui = QVUIManager::Ins();
    const float authored =
        authoredLenses.try_emplace(closeCamera->InstanceId(), closeCamera->FieldOfView()).first->second;
    const float shape10 = ui->RatioScale() * QVUIManager::desingRation10Scale;
    // Between 4:3 and the design shape the scene's aim holds for a close-up on the near hero, whose lens would take
    // the far hero in at its top edge if it opened above. On the far hero it would open below as much as above, and
    // bring the near side's front row into view at the window's foot, under the result's box there.
    const bool narrow = ui->IfMatchWidth() && (shape10 < kNarrowestAimedShape10 - 0.5f || closeUpOnFarHero);
    if (narrow && shape10 < kNarrowestOpenedCloseUp10) {
        closeCamera->SetFieldOfView(QVUIManager::FitFieldOfView(
            authored, static_cast<float>(kNarrowestOpenedCloseUp10) / QVUIManager::desingRation10Scale));
    }
    if (!narrow) {
        closeCamera->lookAtOffset = *authoredCloseAim;
        return;
    }
    // The close-up follows and looks at the same hero, so the sight runs from the follow offset to the look-at offset.
    // Its lower edge stays where the design shape's lens puts it, and the rest of the taller lens opens above: what
    // lies close under the camera (the near side's places, in a close-up on the far hero) stays as far out of view
    // as there, and the view takes in the whole board beyond the hero, the far hero's badges with it.
    const engine::Vec3 sight = *authoredCloseAim - *closeCamera->followOffset;
    const float length = sight.Length();
    const engine::Vec3 flat(sight.x, 0, sight.z);
    if (length <= 0 || flat.Length() <= 0) return;
    const float pitch = std::atan2(-sight.y, flat.Length());
    const float aimedPitch = pitch + (authored - closeCamera->FieldOfView()) / 2 * engine::Math::RadiansPerDegree;
    const engine::Vec3 aimed =
        flat.Normalized() * (std::cos(aimedPitch) * length) + engine::Vec3(0, -std::sin(aimedPitch) * length, 0);
    closeCamera->lookAtOffset = *closeCamera->followOffset + aimed;
}

void BattleCameraManager::Shake(float amp, float freq, float shakeTime, bool usingGlobal) {
    if (!brain) return;
    Ref<engine::Viewpoint> live = brain->LiveCamera();
    if (!live) return;
    if (const Ref<engine::BlendListCamera> list = Cast<engine::BlendListCamera>(live)) {
        live = list->LiveChild();
        if (!live) return;
    }
    const Ref<engine::VirtualCamera> camera = Cast<engine::VirtualCamera>(live);
    if (!camera) return;
    const Ref<engine::CameraNoise> noise = camera->GetSceneObject()->GetOrAddComponent<engine::CameraNoise>();
    if (!noise) return;
    noise->profile = noiseSetting;
    noise->amplitudeGain = usingGlobal ? Amplitude : amp;
    noise->frequencyGain = usingGlobal ? Frequency : freq;
    ShakeRecord& record = m_dicTickList[std::to_string(noise->InstanceId())];
    record.noise = noise;
    record.leftTime = usingGlobal ? ShakeTime : shakeTime;
    noise->SetEnabled(true);
}

bool BattleCameraManager::CheckHasDefaultBlendSetting() {
    return brain && brain->blends.size() > static_cast<size_t>(DEFAULT_BLEND_INDEX);
}

void BattleCameraManager::SetBlendSetting(engine::CameraBlend blend) {
    if (!CheckHasDefaultBlendSetting()) return;
    brain->blends[DEFAULT_BLEND_INDEX].blend = std::move(blend);
}

Routine BattleCameraManager::ResetBlendSetting(float time) {
    co_yield TimingMgr::BattleWaitTime(time, false);
    if (tempCameraNode) {
        // A copy: destroying a child changes the list.
        const std::vector<Ref<SceneObject>> children = tempCameraNode->GetSceneObject()->Children();
        for (size_t i = 1; i < children.size(); ++i) {
            if (children[i]) children[i]->Destroy();
        }
    }
    SetBlendSetting(defaultBlendSetting);
}

void BattleCameraManager::OnShakeCamera(BattleEventShakeCamera& evt) {
    Shake(evt.Amplitude, evt.Frequency, evt.ShakeTime, evt.GlobalUsing);
}

void BattleCameraManager::OnSwitchEmbattleCamera(BattleEventSwitchEmbattleCamera&) {
    CloseAllStateCamera();
    SetCameraActive(embattleCamera, true);
}

void BattleCameraManager::OnSwitchBattleShowCamera(BattleEventSwitchBattleShowCamera&) {
    CloseAllStateCamera();
    SetCameraActive(battleShowCamera, true);
}

void BattleCameraManager::OnSwitchHeroDeadCamera(BattleEventSwitchHeroDeadCamera& evt) {
    if (closeCameraTargetGroup) {
        closeCameraTargetGroup->targets.clear();
        closeCameraTargetGroup->targets.push_back(
            {.target = evt.hero ? evt.hero->GetTransform() : nullptr, .weight = 1.0f, .radius = 0});
    }
    closeUpOnFarHero = FramesTheEnemyHero(evt.hero);
    FitCloseUpAim();
    CloseAllStateCamera();
    SetCameraActive(closeCamera, true);
}

void BattleCameraManager::OnSwitchEmbattleBossCamera(BattleEventSwitchEmbattleBossCamera&) {
    CloseAllStateCamera();
    SetCameraActive(embattleBossCamera, true);
}

void BattleCameraManager::OnSwitchBattleShowBossCamera(BattleEventSwitchBattleShowBossCamera& evt) {
    CloseAllStateCamera();
    const std::vector<int32_t> sides = evt.battleSide != 0 ? std::vector<int32_t>{evt.battleSide}
                                                           : std::vector<int32_t>{GlobalDataDefine::BATTLECAMP_ME(),
                                                                                  GlobalDataDefine::BATTLECAMP_ENEMY()};
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    for (const int32_t side : sides) {
        if (data->CheckHasHero(side)) {
            SetCameraActive(battleShowBossCamera2, true);
            return;
        }
    }
    SetCameraActive(battleShowBossCamera, true);
}

void BattleCameraManager::OnSwitchBattleCamera(BattleEventSwitchBattleCamera& evt) {
    SetCameraEnabled(mainCamera, evt.open);
    SetCameraEnabled(efxCamera, evt.open);
}

void BattleCameraManager::OnSwitchCutinCamera(BattleEventSwitchCutinCamera& evt) {
    SetCameraEnabled(mainCamera, evt.openVal);
    SetCameraEnabled(efxCamera, evt.openVal);
    SetCameraEnabled(QVUIManager::Ins()->UICamera(), evt.openVal);
}

void BattleCameraManager::OnSwitchBlackMask(BattleEventSwitchBlackMask& evt) {
    if (evt.isOn) {
        if (!mBlackScreenBuffer) mBlackScreenBuffer = Make<engine::CommandBuffer>();
        mBlackScreenBuffer->Clear();
        if (blackSpriteRenderer) {
            mBlackScreenBuffer->DrawRenderer(blackSpriteRenderer, blackSpriteRenderer->SharedMaterial());
        }
        if (mainCamera) {
            // Attached once, however often the mask is asked for.
            mainCamera->RemoveCommandBuffer(kMaskStage, mBlackScreenBuffer);
            mainCamera->AddCommandBuffer(kMaskStage, mBlackScreenBuffer);
        }
        return;
    }
    if (!mBlackScreenBuffer) return;
    if (mainCamera) mainCamera->RemoveCommandBuffer(kMaskStage, mBlackScreenBuffer);
    mBlackScreenBuffer->Clear();
}

void BattleCameraManager::OnCreateTempCamera(BattleEventCreateTempCamera& evt) {
    SetBlendSetting(evt.blendSetting);
    switch (evt.cameraPosType) {
        case CameraPositionEvent::E_CAMERA_POS_TYPE::Self: {
            if (!evt.cameraBlueprint) {
                QVLog::Error("A temporary camera has no template; entity {0} keeps the battle camera", evt.entityId);
                return;
            }
            const Ref<SceneObject> parent = tempCameraNode ? tempCameraNode->GetSceneObject() : nullptr;
            const Ref<SceneObject> copy = engine::Instantiate(evt.cameraBlueprint, Vec3{}, Quat::Identity(), parent);
            if (!copy) {
                QVLog::Error("The temporary camera {0} could not be copied", evt.cameraBlueprint->Name());
                return;
            }
            if (!evt.isResetPos) return;
            const Ref<Entity> target = EntityManager::Ins()->GetTargetEntity(evt.entityId);
            if (!target) return;
            const Ref<Transform> placed = copy->GetTransform();
            placed->SetPosition(target->Position());
            placed->SetRotation(target->Rotation() * placed->Rotation());
            return;
        }
        case CameraPositionEvent::E_CAMERA_POS_TYPE::Common: SetCameraActive(commonTempCamera, true); return;
    }
}

void BattleCameraManager::OnDestoryTempCamera(BattleEventDestoryTempCamera&) {
    SetCameraActive(commonTempCamera, false);
    if (tempCameraNode) {
        const std::vector<Ref<SceneObject>> children = tempCameraNode->GetSceneObject()->Children();
        for (size_t i = 1; i < children.size(); ++i) {
            if (children[i]) children[i]->SetActive(false);
        }
    }
    TimingMgr::RunBattleFiber(ResetBlendSetting(0));
}

void BattleCameraManager::OnSwitchEnterBattleCamera(BattleEventSwitchEnterBattleCamera&) {
    CloseAllStateCamera();
    SetCameraActive(enterBattleCamera, true);
}

void BattleCameraManager::OnSwitchBattleCameraAnimation(BattleEventSwitchBattleCameraAnimation& evt) {
    SwitchBattleCameraAnimation(evt.isEnable);
}

}  // namespace QVClient::Battle
