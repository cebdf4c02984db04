/*
 * Keeps the references and recorded values with which the floor map is staged. Once the scene is
 * loaded, FindInfiCam collects the camera and its effect components; CreateDirector binds them and
 * the avatar to the selection sequence, so both must be set by then. RecordTargetInfo stores the
 * destination that DoChangePostion, DoChangeFXPos and DoFinishAction use later, the last of them
 * sending the level. FitTheLenses recomputes the camera lenses from stored original values. The
 * flight states in EfxFlags and their targets are independent of all this.
 */
#include "tower/infi_map_show_service.h"

#include "assets/qv_asset_mgr.h"
#include "engine/animation/animator.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/math/quat.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/sequence/clip_sequence.h"
#include "engine/sequence/director.h"
#include "engine/ui/ui_transform.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "tower/infi_procedure_service.h"
#include "tower/ui/qv_game_model_service.h"
#include "ui/qv_ui_manager.h"
#include "ui/widgets/effects/simple_effects.h"

namespace ZR {

namespace {

constexpr const char* kMapCameraTag = "InfiMapCam";

// Guards the indexing of EfxFlags: INVALID (-1) and MAX (4) are both refused.
bool KnownKind(int32_t kind) {
    return kind >= 0 && kind < InfiMapShowService::MAX_EFX_CNT;
}

}  // namespace

// A push while the kind is SCHEDULED or PLAYING is dropped, not queued, so a new flight needs
// ResetTaskMark first. This class itself writes only IDLE and SCHEDULED; PLAYING has to be set
// through the public EfxFlags.
void InfiMapShowService::PushEFXTask(E_EFXTYPE taskType) {
    const auto kind = static_cast<int32_t>(taskType);
    if (!KnownKind(kind) || EfxFlags[kind] != E_EFXSTATE::IDLE) return;
    EfxFlags[kind] = E_EFXSTATE::SCHEDULED;
}

void InfiMapShowService::ResetTaskMark(int32_t typeInt) {
    if (KnownKind(typeInt)) EfxFlags[typeInt] = E_EFXSTATE::IDLE;
}

void InfiMapShowService::ResetAllTaskMark() {
    for (int32_t kind = 0; kind < static_cast<int32_t>(EfxFlags.size()); ++kind) ResetTaskMark(kind);
}

// The index is not limited to the effect kinds. Storing null works as removal, because GetTarget
// tests the stored reference as well as the key.
void InfiMapShowService::RefreshTarget(int32_t index, Ref<engine::UiTransform> trans) {
    efxTargetDic[index] = std::move(trans);
}

Ref<engine::UiTransform> InfiMapShowService::GetTarget(int32_t index) const {
    const auto found = efxTargetDic.find(index);
    return found != efxTargetDic.end() && found->second ? found->second : nullptr;
}

bool InfiMapShowService::IsSceneLoaded() const {
    return isSceneLoaded;
}

// Setting false changes only the flag; the camera references found earlier stay.
void InfiMapShowService::SetIsSceneLoaded(bool value) {
    isSceneLoaded = value;
    if (value) FindInfiCam();
}

bool InfiMapShowService::IfMap3DEnvCreated() const {
    return IsSceneLoaded();
}

void InfiMapShowService::FindInfiCam() {
    const Ref<SceneObject> go = SceneObject::FindWithTag(kMapCameraTag);
    if (!go) return;
    infiCam = go->GetComponent<engine::Camera>();
    if (infiCam) {
        // Recorded once, so that a second find does not scale the scaled view again.
        if (InitFov == -std::numeric_limits<float>::infinity()) InitFov = infiCam->fieldOfView;
        // The flag keeps a second find from adding a second resize handler.
        if (!fitsTheWindow) {
            engine::Screen::OnResized() += engine::Bind(this, &InfiMapShowService::FitTheLenses);
            fitsTheWindow = true;
        }
    }
    // Runs after InitFov is recorded, since FitTheLenses leaves the map camera alone while that
    // value is still minus infinity.
    FitTheLenses();
    cmBrain = go->GetComponent<engine::CameraBrain>();
    camEffectAnimator = go->GetComponent<engine::Animator>();
    radEffect = go->GetComponent<RadialBlur>();
    colorFade = go->GetComponent<ColorFadeInOut>();
}

// The blur component is the first condition: without it nothing is reset. Without a start camera,
// only the blur values are.
void InfiMapShowService::ResetCamera() {
    if (!radEffect) return;
    radEffect->SampleDist = 1;
    radEffect->SampleStrength = 0;
    if (!startVCam) return;
    if (infiCam) {
        const Ref<Transform> from = startVCam->GetTransform();
        const Ref<Transform> to = infiCam->GetTransform();
        to->SetPosition(from->Position());
        to->SetRotation(from->Rotation());
        // FitTheLenses writes its fitted value into the start camera, so the lens is copied as it
        // stands and not fitted again.
        infiCam->fieldOfView = startVCam->FieldOfView();
    }
    if (colorFade) colorFade->Value = 0;
}

Ref<SceneObject> InfiMapShowService::CharIns() const {
    return m_charIns ? m_charIns : nullptr;
}

// The scale is applied only here. A later change of char_scale affects the offset in
// calWorldPostion but not an avatar that is already set.
void InfiMapShowService::SetCharIns(Ref<SceneObject> value) {
    m_charIns = std::move(value);
    if (m_charIns) m_charIns->GetTransform()->SetLocalScale({char_scale, char_scale, char_scale});
}

bool InfiMapShowService::IfMapCharCreated() const {
    return static_cast<bool>(m_charIns);
}

void InfiMapShowService::SetCharInfo(Ref<SceneObject> charIns, Ref<Transform> parent) {
    if (!charIns || !parent) return;
    const Ref<Transform> trans = charIns->GetTransform();
    trans->SetForward(calWorldDirection(parent));
    trans->SetPosition(calWorldPostion(parent));
}

engine::Vec3 InfiMapShowService::calWorldDirection(Ref<Transform> parent) const {
    if (!parent) return {};
    // The up vector turned half round the right axis: the platform's down direction.
    return engine::Quat::FromAxisAngle(parent->Right(), 180) * parent->Up();
}

// With char_scale 4.6 the offset is 2.3: a platform at height 10 whose up vector is (0, 1, 0)
// gives height 7.7. Normalizing keeps that distance independent of the up vector's length.
engine::Vec3 InfiMapShowService::calWorldPostion(Ref<Transform> parent) const {
    if (!parent) return {};
    return parent->Position() + (-parent->Up()).Normalized() * (0.5f * char_scale);
}

Ref<SceneObject> InfiMapShowService::LayoutIns() const {
    return m_layoutIns ? m_layoutIns : nullptr;
}

void InfiMapShowService::SetLayoutIns(Ref<SceneObject> value) {
    m_layoutIns = std::move(value);
    if (m_layoutIns) m_layoutIns->GetTransform()->SetLocalScale(layoutScale);
}

bool InfiMapShowService::IfMapLayoutCreated() const {
    return static_cast<bool>(m_layoutIns);
}

// Needs the avatar and the camera parts beforehand, since tracks are bound to whatever is set at
// this moment and to null otherwise. DestroyDirector reaches the scene node only through
// DirectorIns, so end an earlier sequence before making another.
void InfiMapShowService::CreateDirector(std::string assetPath, engine::Vec3 initPos) {
    const Ref<SceneObject> go = QVClient::QVAssetMgr::CreateSceneNode(assetPath, nullptr, initPos);
    const Ref<engine::Director> director = go ? go->GetComponent<engine::Director>() : nullptr;
    if (!director) return;
    if (director->sequence) {
        // Tracks are matched by their exact names; one with another name keeps the binding it came
        // with.
        for (const Ref<engine::SequenceTrack>& track : director->sequence->Tracks()) {
            if (!track) continue;
            if (track->Name() == "CharacterIns") {
                director->SetBinding(track->Name(), m_charIns ? Ref<engine::Asset>(m_charIns) : nullptr);
            } else if (track->Name() == "CMBrain") {
                director->SetBinding(track->Name(), cmBrain ? Ref<engine::Asset>(cmBrain) : nullptr);
            } else if (track->Name() == "RadialBlurAnimator") {
                director->SetBinding(track->Name(),
                                     camEffectAnimator ? Ref<engine::Asset>(camEffectAnimator) : nullptr);
            }
        }
    }
    DirectorIns = director;
    go->GetTransform()->SetLocalScale({1, 1, 1});
    director->Stop();
    const Ref<Transform> avatar = m_charIns ? m_charIns->GetTransform() : nullptr;
    for (const Ref<engine::VirtualCamera>& vcam : go->GetComponentsInChildren<engine::VirtualCamera>()) {
        // If several camera names contain "Start", the last one found is kept for ResetCamera; the
        // match is case-sensitive.
        if (vcam->GetSceneObject()->Name().find("Start") != std::string::npos) startVCam = vcam;
        vcam->follow = avatar;
        vcam->lookAt = avatar;
    }
    // Comes after DirectorIns is assigned, because the sequence's cameras are found through it.
    FitTheLenses();
}

// Called on each resize, on a camera find and after a sequence is made, so it has to give the same
// result when repeated.
void InfiMapShowService::FitTheLenses() {
    const Ref<QVClient::QVUIManager> ui = QVClient::QVUIManager::Ins();
    if (!ui) return;
    if (infiCam && InitFov != -std::numeric_limits<float>::infinity())
        infiCam->fieldOfView = ui->FitFieldOfView(InitFov);
    if (!DirectorIns) return;
    for (const Ref<engine::VirtualCamera>& vcam :
         DirectorIns->GetSceneObject()->GetComponentsInChildren<engine::VirtualCamera>()) {
        // Each sequence's lenses are taken as it comes, and fitted from those values at every shape of the window.
        const float authored = sequenceLenses.try_emplace(vcam->InstanceId(), vcam->FieldOfView()).first->second;
        // try_emplace stores a lens only on the first visit. A camera that came with 40 is fitted
        // from 40 on each later call, even though its current lens is already a fitted value.
        vcam->SetFieldOfView(ui->FitFieldOfView(authored));
    }
}

void InfiMapShowService::DestroyDirector() {
    if (!DirectorIns) return;
    QVClient::QVAssetMgr::DestroySceneNode(DirectorIns->GetSceneObject()->InstanceId());
    DirectorIns = nullptr;
}

void InfiMapShowService::PlayDirector() {
    if (DirectorIns) DirectorIns->Play();
}

bool InfiMapShowService::IsDirectorPlaying() const {
    return DirectorIns && DirectorIns->IsPlaying();
}

bool InfiMapShowService::IfDirectorCreated() const {
    return static_cast<bool>(DirectorIns);
}

// Position and direction are computed now, so a platform that moves afterwards does not move the
// target. A null transform gives zero vectors, yet the level id is still recorded.
void InfiMapShowService::RecordTargetInfo(Ref<Transform> trans, int32_t levelId) {
    targetWorldDir = calWorldDirection(trans);
    targetWorldPos = calWorldPostion(trans);
    m_levelId = levelId;
}

// For the start, the avatar's position is read at the time of the call, so this must run before
// DoChangePostion if the marker is to show where the avatar stood.
void InfiMapShowService::DoChangeFXPos(Ref<Transform> fxTrans, bool startOrEnd) {
    if (!fxTrans) return;
    if (!startOrEnd) {
        fxTrans->SetPosition(targetWorldPos);
    } else if (m_charIns) {
        fxTrans->SetPosition(m_charIns->GetTransform()->Position());
    }
}

void InfiMapShowService::DoChangePostion() {
    if (!m_charIns) return;
    const Ref<Transform> trans = m_charIns->GetTransform();
    trans->SetForward(targetWorldDir);
    trans->SetPosition(targetWorldPos);
}

// The selection is sent even when no sequence exists. It uses the level of the last
// RecordTargetInfo, or 0 if there was none.
void InfiMapShowService::DoFinishAction() {
    if (DirectorIns) {
        // Rewinds the sequence, which stays in DirectorIns and can be played again.
        DirectorIns->SetTime(0);
        DirectorIns->Stop();
    }
    QVClient::LuaInterface::UIInterface::InfiShowMapBackBtn(false);
    QVClient::QVLuaManager::InfiChangeTitleState(1);
    InfiProcedureService::Instance()->SendNetSelStage(m_levelId);
}

void InfiMapShowService::SetInfiMapActive(bool val) {
    if (m_charIns) m_charIns->SetActive(val);
    if (DirectorIns) DirectorIns->GetSceneObject()->SetActive(val);
    if (m_layoutIns) m_layoutIns->SetActive(val);
    QVGameModelService::Instance()->SetActive(val);
}

// Call DestroyDirector first if the sequence's node is to go, since that method does nothing once
// DirectorIns is null. The camera references, flight states, targets and recorded level survive.
void InfiMapShowService::Clear() {
    m_charIns = nullptr;
    DirectorIns = nullptr;
    m_layoutIns = nullptr;
}

}  // namespace ZR
