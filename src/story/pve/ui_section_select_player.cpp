/*
 * Walks the avatar over a chapter map that turns like a drum, and keeps track of the section node
 * it stands at. Move stores the stick's direction, and OnUpdateUI turns it into a step of the
 * avatar or, at the screen's borders, a turn of the drum, after which FixPos restores the avatar's
 * distance from the axis. OnMapClick and OnFastJump lead to the jump routine, which places the
 * avatar, saves the place and opens the section or its map event. These paths share cacheData, the
 * node taken as the current one, whose mark ShowHere shows. Init needs the window's nodes and
 * mapInfo in place, and has to run before a position is set, as it measures the distance that
 * FixPos keeps.
 */
#include "story/pve/ui_section_select_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "assets/qv_asset_mgr.h"
#include "core/app/zr_loader.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/runtime/framework/game_event_system.h"
#include "core/runtime/timing_mgr.h"
#include "core/settings/game_local_data_manager.h"
#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/object/log.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/routine/wait.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "engine/ui/ui_transform.h"
#include "lua/qv_lua_manager.h"
#include "player/pve/chapter_data.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "story/dialog_manager.h"
#include "story/pve/follow_player.h"
#include "story/pve/pve_map_events.h"
#include "story/pve/pve_map_info.h"
#include "story/pve/pve_map_role_controller.h"
#include "story/pve/ui_chapter_map.h"
#include "story/pve/ui_section_item.h"
#include "story/pve/ui_section_select_window.h"
#include "story/story_time_line.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/rows/pve.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_manager.h"
#include "ui/windows/ui_controller_manager.h"

namespace ZR {

using QVClient::QVLog;

namespace {

using QVClient::QVGamePVEDataMgr;
using QVClient::QVLuaManager;
using QVClient::TimingMgr;

/// How far from the camera a node may be hit, in world units.
constexpr float kPickDistance = 3;
constexpr float kPartnerScale = 0.3f;
// Added to the first node's distance from the drum's centre, so that the avatar is kept slightly
// farther out than the nodes: a node at 5 gives 5.05, in the map's units.
constexpr float kKeptDistanceMargin = 0.05f;
// Ids in the text table: the first answers a tap on a locked node, the second shows when the
// avatar is held at the drum's top limit in a chapter not yet cleared.
constexpr int32_t kLockedText = 48;
constexpr int32_t kWalkOnText = 1250;

// Compares the squared length, so a vector shorter than 0.00001 counts as zero. Stick input and
// differences of angles both go through this test.
bool IsZero(Vec3 v) {
    return v.SquaredLength() < 1e-10f;
}

// Brings an angle reported in 0 to 360 into the range above -180 and up to 180, so that it can be
// compared with limits below zero: 350 becomes -10, while 180 stays 180.
float Signed(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

// The transform two levels above the node, whose x angle is the node's place around the drum. It
// is not the direct parent, which StandPoint and ShowHere call the holder. Null when either level
// is missing.
Ref<Transform> HolderOf(const Ref<UISectionItem>& item) {
    const Ref<Transform> parent = item ? item->GetTransform()->Parent() : nullptr;
    return parent ? parent->Parent() : nullptr;
}

// Null when there is no root object, so both adding and removing the listener test the result
// first.
Ref<Framework::GameEventSystem> RootEvents() {
    const Ref<ZRRoot> root = ZRRoot::Instance();
    return root ? root->gameEventSystem : nullptr;
}

/// The node whose object is the collider's grandparent, when the hit, in the map's units, is near enough.
Ref<UISectionItem> NodeOf(const engine::RayHit& hit, float distance) {
    // The distance is compared in the map's units, so the caller has to convert the hit's world
    // distance with OnTheMap first.
    if (!hit.collider || distance > kPickDistance) return nullptr;
    const Ref<SceneObject> parent = hit.collider->GetSceneObject()->Parent();
    const Ref<SceneObject> grandparent = parent ? parent->Parent() : nullptr;
    return grandparent ? grandparent->GetComponent<UISectionItem>() : nullptr;
}

// A map event's node leaves the map once the event is passed; a node out of the drum's view is still there.
bool GoneFromTheMap(const Ref<UISectionItem>& item) {
    const Ref<QVClient::SectionData> section = item ? item->Section() : nullptr;
    return section && section->IsClear() && section->GetMapEvent();
}

// Where the avatar stands at a node: its stand point as it lies once the node has grown to its size. A node caught in
// its show animation, as every node is when the map comes back from a story, is still shrunk towards its middle, and
// the avatar put on its stand point then would sink onto the node's marker.
Vec3 StandPoint(const Ref<UISectionItem>& item) {
    const Ref<Transform> node = item->GetTransform();
    const Ref<Transform> holder = node->Parent();
    // The reckoning below holds just for a stand point that is a direct child of the node;
    // otherwise its present world position is taken.
    if (!holder || item->pos->Parent() != node) return item->pos->Position();
    // The node's scale is left out on purpose, which amounts to a scale of 1. With an unturned
    // node at height 10 and a stand point 4 above it, this gives 14 in the holder's frame, even
    // while the node is at half size and the point itself lies at 12.
    return holder->LocalToWorldPoint(node->LocalPosition() + node->LocalRotation() * item->pos->LocalPosition());
}

// A missing section counts as locked, so a tap on a node without one gets the locked text.
bool IsUnlocked(const Ref<QVClient::SectionData>& section) {
    return section && QVLuaManager::Ins()->CheckSectionUnlock(section->sectionInfo->SectionID());
}

}  // namespace

void UISectionSelectPlayer::OnInitUI() {
    const Ref<Transform> parent = GetTransform()->Parent();
    // The lookup goes by this exact spelling, under the avatar's own parent. Without the camera,
    // taps and CheckTarget find no node and CheckMoveOverBorder reports no border.
    const Ref<Transform> camera = parent ? parent->FindChild("ScenceCamera") : nullptr;
    sceneCamera = camera ? camera->GetSceneObject()->GetComponent<engine::Camera>() : nullptr;
    if (!sceneCamera) QVLog::Error("section map avatar : no camera at ScenceCamera");
    // OnDestroy takes this listener off again.
    if (const auto events = RootEvents()) {
        events->AddListener(Framework::GameEvent::Name<ZRGE_MapEventComplete>(),
                            Ref<Framework::GameEventListener>(Ref<UISectionSelectPlayer>(this)));
    }
    moveRect = Cast<engine::UiTransform>(GetTransform());
    UISubController::OnInitUI();
}

// OnMapClick takes no tap while isJumping is set. A jump that does not reach its end would leave
// it set, so both showing and hiding the map clear it.
void UISectionSelectPlayer::OnEnableUI() {
    isJumping = false;
    UISubController::OnEnableUI();
}

void UISectionSelectPlayer::OnDisableUI() {
    isJumping = false;
    UISubController::OnDisableUI();
}

void UISectionSelectPlayer::OnUpdateUI() {
    const Ref<UISectionSelectWindow> window = uiSectionSelect.Lock();
    const Ref<UIChapterMap> map = uichapter.Lock();
    // The completion event and the prize data may come at different times: the event arms the
    // flag, and the prize is handled in the first update that finds both. The flag is cleared
    // first so that it is handled once for each arming.
    if (startMapEventPrizeListener && QVGamePVEDataMgr::Ins()->prizeInfo) {
        startMapEventPrizeListener = false;
        if (window) window->SelSection();
        // The passed event's node has left the map, so the avatar must not stay at it, nor be
        // saved there.
        if (GoneFromTheMap(cacheData)) StepOffAVanishedNode();
    }
    if (window && mapInfo) {
        if (window->ShowTopDistance) engine::Log::Info("{0}", mapInfo->GetTopDis());
        if (window->ShowCameraTopDistance) engine::Log::Info("{0}", mapInfo->GetMoveCameraTopDis());
    }
    const Vec3 jd = joystickDirection;
    // With the stick at rest nothing below runs, so the current node stays as it is. The idle
    // trigger is repeated in each update until the animator has left its move state.
    if (IsZero(jd)) {
        if (playerAnim && playerAnim->CurrentState(0).name == "move") PlayIdle();
        return;
    }
    if (!playerController || !mapInfo || !window) return;

    if (const Ref<UISectionItem> n = CheckTarget()) {
        // A node whose unlock condition fails is passed over: the node before it stays current,
        // with its mark on, until the avatar reaches an open node or stands on none.
        if (n != cacheData && n->Section() && QVGamePVEDataMgr::CheckCond(n->Section()->sectionInfo->CondUnlock())) {
            if (cacheData) cacheData->SwitchInSectionObj(false);
            cacheData = n;
            if (n->inSectionObj && !n->inSectionObj->IsActive()) ShowHere(n);
        }
    } else {
        // Walking off the nodes closes the section's panel and leaves no current node, so a later
        // tap on the node just left is judged by its distance.
        window->CloseSectionInfo();
        if (cacheData) cacheData->SwitchInSectionObj(false);
        cacheData = nullptr;
    }

    const Ref<Transform> avatar = playerController->GetTransform();
    const Ref<Transform> layer = mapInfo->GetTransform();
    // Taken before the drum is turned below, so the test against the top limit uses the angle at
    // the start of this update.
    const float a = Signed(layer->LocalEulerAngles().x);
    const Vec3 step = GetMoveSpeed(jd);
    // The border is tested at the place the step would lead to. At a border, a step that lands
    // back inside therefore counts as None and is simply walked.
    const OverBorderType border = CheckMoveOverBorder(avatar->Position() + step);
    const auto moveBy = [&](Vec3 by) {
        // Off the drum's top no height keeps the avatar at its distance from the axis: such a step would send her
        // down without end, so it is not taken.
        const Vec3 next = avatar->Position() + by;
        if (OnTheMap({0, 0, next.z - layer->Position().z}) >= oriDis) return;
        avatar->SetPosition(next);
        FixPos();
    };

    switch (border) {
        case OverBorderType::None: moveBy(step); break;
        case OverBorderType::Left:
        case OverBorderType::Right:
            // At a side the avatar stands still, and the stick's depth part alone turns the drum:
            // a push straight sideways has z 0 and turns nothing.
            TurnMap(-jd.z * mapInfo->mapRotationSpeed);
            ShowSectionNode(layer->LocalRotation());
            break;
        case OverBorderType::Top:
        case OverBorderType::Bottom: {
            const bool top = border == OverBorderType::Top;
            // Pushing is towards the border reached, pulling is away from it; with z 0 it is
            // neither. At the top, z 0.5 with a rotation speed of 2 gives a turn of -1 degree,
            // which brings the angle down towards topRotate.
            const bool pushing = (top && jd.z > 0) || (!top && jd.z < 0);
            const bool pulling = (top && jd.z < 0) || (!top && jd.z > 0);
            TurnMap(pushing ? -jd.z * mapInfo->mapRotationSpeed : 0);
            ShowSectionNode(layer->LocalRotation());
            // While pushing, the drum turns under the avatar in place of the depth movement, so
            // just the sideways part is walked, at the speed that belongs to that part alone.
            // Pulling away walks the whole step.
            const Vec3 m = pulling ? step : GetMoveSpeed({jd.x, 0, 0});
            // topRotate is the smallest angle the drum is turned down to. From there on no further
            // turn that way is accepted, so the cases below decide whether the avatar itself may
            // walk on instead.
            if (a >= topRotate) {
                window->ShowTips(false, "");
                moveBy(m);
                break;
            }
            // The limit comes from the map in one of two sizes, by how the screen is fitted.
            // Without a map both this and the distance below are 0, and 0 < 0 fails, so the avatar
            // is held back.
            const float e = map ? (QVClient::QVUIManager::Ins()->IfMatchWidth() ? map->disMove43 : map->disMove) : 0;
            const float d = map && map->cameraTrans ? OnTheMap(avatar->Position() - map->cameraTrans->Position()) : 0;
            const Ref<QVClient::ChapterData> chapter = window->chapterData();
            if (d < e && (chapter && (chapter->isClear || curDoSectionData))) {
                moveBy(step);
                window->ShowTips(false, "");
            } else {
                // Held at the top: sideways movement stays possible, and the hint to go on shows
                // unless the chapter is cleared.
                moveBy(m);
                if (!chapter || !chapter->isClear) window->ShowTips(true, TableString::Get(kWalkOnText));
            }
            break;
        }
        default: break;
    }
    FaceDirection();
}

// This just arms the flag; the work waits for OnUpdateUI, where the prize data is looked for.
void UISectionSelectPlayer::OnReceive(Ref<Framework::GameEvent> ge) {
    if (ge && ge->Name() == Framework::GameEvent::Name<ZRGE_MapEventComplete>()) startMapEventPrizeListener = true;
}

void UISectionSelectPlayer::OnDestroy() {
    DestroyPlayerTeam();
    // Both routines run on a scheduler outside this object, so they are stopped here before they
    // could resume on it.
    jumpSectionCo.Kill();
    showSectionInfoCo.Kill();
    if (const auto events = RootEvents()) {
        events->RemoveListener(Ref<Framework::GameEventListener>(Ref<UISectionSelectPlayer>(this)));
    }
    UISubController::OnDestroy();
}

// Called for each new chapter map. The controller has to be set before InitPlayerTeam, which hangs
// the leader's model on it.
void UISectionSelectPlayer::Init(Ref<SceneObject> chapterObj) {
    if (!chapterObj) return;
    const Ref<SceneObject> root = chapterObj->FindChild("PlayerRoot/Player");
    if (!root) {
        // The avatar of the map before must not walk, or be saved, for this one.
        QVLog::Error("section map avatar : the chapter map has no PlayerRoot/Player");
        // SaveLocalMapInfo saves nothing once the controller is null, so the place of the old
        // avatar cannot be written under the new chapter.
        DestroyPlayerTeam();
        playerController = nullptr;
        playerJumpAnim = nullptr;
        return;
    }
    playerController = root->AddComponent<PVEMapRoleController>();
    InitPlayerTeam();
    const Ref<SceneObject> jumpRoot = chapterObj->FindChild("PlayerRoot");
    playerJumpAnim = jumpRoot ? jumpRoot->GetComponent<engine::Animator>() : nullptr;

    const Ref<UISectionSelectWindow> window = uiSectionSelect.Lock();
    if (window && !window->sectionItems.empty() && mapInfo) {
        // The first node's distance stands for the whole drum: FixPos brings the avatar back to
        // this distance after a step, and a step that goes beyond it in depth is refused.
        oriDis =
            OnTheMap(window->sectionItems.front()->GetTransform()->Position() - mapInfo->GetTransform()->Position()) +
            kKeptDistanceMargin;
    }
    const Ref<QVClient::ChapterData> chapter = window ? window->chapterData() : nullptr;
    if (chapter) {
        // This section gets the tip arrow while its node is out of view. The one below lets the
        // avatar walk on past the drum's top in a chapter not yet cleared.
        curSectionData = QVGamePVEDataMgr::Ins()->GetNextLockedSection(chapter->chapterInfo->ID());
        curDoSectionData = chapter->GetDoingSection();
    }
}

void UISectionSelectPlayer::SetMapInfo() {
    if (!mapInfo) return;
    mapInfo->uiCamera = Framework::UIControllerManager::Instance()->GetUICamera();
    mapInfo->sceneCamera = sceneCamera;
    const Ref<UISectionSelectWindow> window = uiSectionSelect.Lock();
    mapInfo->cameraMoveObj = window && window->cameraMove ? window->cameraMove->FindChild("flag") : nullptr;
}

void UISectionSelectPlayer::Move(Vec3 direction) {
    const Ref<UISectionSelectWindow> window = uiSectionSelect.Lock();
    if (window && window->cameraMove) {
        const Vec3 rig = window->cameraMove->GetTransform()->LocalEulerAngles();
        // A reset under way is left to finish; starting it again on a later call would set its
        // time back to a full second.
        if (!IsZero(rig - (oriMapRotation - window->oriCameraMoveRotation)) && cameraResetElaspedTime <= 0) {
            ResetCameraMove();
        }
    }
    // The stick's y becomes depth: {0.5, 1, 0} is stored as {0.5, 0, 1}, a walk to the side and
    // away along the map's z.
    joystickDirection = rotationDirection = Vec3{direction.x, direction.z, direction.y};
    if (IsZero(direction)) {
        PlayIdle();
    } else {
        PlayMove();
    }
}

void UISectionSelectPlayer::SetStartStage(Ref<UISectionItem> section) {
    startStage = std::move(section);
}

void UISectionSelectPlayer::SetMapRotationByItem(Ref<UISectionItem> item) {
    const Ref<Transform> holder = HolderOf(item);
    const Ref<UIChapterMap> map = uichapter.Lock();
    if (!holder || !mapInfo || !map) return;
    const float n = holder->LocalEulerAngles().x;
    const Ref<Transform> layer = mapInfo->GetTransform();
    // ShowSectionNode adds the same offset to a node's angle, so the node turned to lies at the
    // middle of its own reckoning: a holder at 30 with an offset of 5 turns the drum to 35.
    layer->SetLocalRotation(Quat::FromEuler(n + map->selectMapRotationOffset.x, 0, 0));
    ShowSectionNode(layer->LocalRotation());
}

// The order matters. The drum is turned first, as the stand point turns with it; then the avatar
// is placed and its height fixed; then the mark is shown, as it is put over the avatar; the
// followers come last, once the avatar is in place.
void UISectionSelectPlayer::SetPosition(Ref<UISectionItem> item, bool needFocus) {
    if (!item) return;
    const Ref<UISectionSelectWindow> window = uiSectionSelect.Lock();
    // Has to be read before the drum is turned for the item, or it would hold the turned angle
    // instead of the first one.
    if (IsZero(oriMapRotation) && mapInfo) oriMapRotation = mapInfo->GetTransform()->LocalEulerAngles();
    SetMapRotationByItem(item);
    if (window && window->cameraMove) {
        window->cameraMove->GetTransform()->SetLocalRotation(Quat::FromEuler(window->oriCameraMoveRotation));
    }
    if (playerController && item->pos) {
        // The offset is the map's, in its own units, as the map's other distances are.
        const Ref<UIChapterMap> map = uichapter.Lock();
        const Vec3 fix = map ? map->GetTransform()->LocalToWorldVector(itemPosFix) : itemPosFix;
        playerController->GetTransform()->SetPosition(StandPoint(item) + fix);
        FixPos();
    }
    // Switched off before the new mark is shown, because the item may itself be the current node
    // and would otherwise end up without its mark.
    if (cacheData) cacheData->SwitchInSectionObj(false);
    ShowHere(item);
    cacheData = item;
    UpdateTopBottom();
    for (const Ref<FollowPlayer>& follower : followPlayers) {
        if (follower) follower->ResetPos();
    }
    if (needFocus) {
        if (const Ref<UIChapterMap> map = uichapter.Lock()) map->OnFocus(item->GetTransform()->Parent(), true, nullptr);
    }
}

// Puts back what SaveLocalMapInfo stored. The drum's rotation comes first and the avatar
// afterwards; which node is the current one is settled at the end of the frame.
void UISectionSelectPlayer::InitPlayerPosition(int32_t chapterId) {
    const std::string positionKey = GetSaveKey(std::string(GameLocalDataManager::CHAPTER_PLAYER_POSITION), chapterId);
    // Asked before the read, after which the key counts as there.
    const bool putBack = GameLocalDataManager::HasKey(positionKey);
    const Vec3 position = GameLocalDataManager::GetVector3(positionKey);
    const Vec3 local = GameLocalDataManager::GetVector3(
        GetSaveKey(std::string(GameLocalDataManager::CHAPTER_PLAYER_LOCAL_POSITION), chapterId));
    const Quat rotation = GameLocalDataManager::GetQuaternion(
        GetSaveKey(std::string(GameLocalDataManager::CHAPTER_MAP_ROTATION), chapterId));
    if (mapInfo) mapInfo->GetTransform()->SetLocalRotation(rotation);
    const Ref<UISectionSelectWindow> window = uiSectionSelect.Lock();
    if (window && window->cameraMove) {
        window->cameraMove->GetTransform()->SetLocalRotation(Quat::FromEuler(window->oriCameraMoveRotation));
    }
    if (playerController) {
        playerController->GetTransform()->SetPosition(position);
        // Set last, so the place relative to the map is the one that holds, even if the map now
        // lies elsewhere in the world.
        playerController->GetTransform()->SetLocalPosition(local);
    }
    if (mapInfo) TimingMgr::RunProcedureFiber(RestoredAtFrameEnd(mapInfo->GetTransform()->LocalRotation(), putBack));
    UpdateTopBottom();
    for (const Ref<FollowPlayer>& follower : followPlayers) {
        if (follower) follower->ResetPos();
    }
}

// The three values belong together: the avatar's place makes sense only with the drum turned as it
// was then. Without an avatar or a map, what was saved before stays.
void UISectionSelectPlayer::SaveLocalMapInfo(int32_t chapterId) {
    if (!playerController || !mapInfo) return;
    const Ref<Transform> avatar = playerController->GetTransform();
    GameLocalDataManager::SetVector3(GetSaveKey(std::string(GameLocalDataManager::CHAPTER_PLAYER_POSITION), chapterId),
                                     avatar->Position());
    GameLocalDataManager::SetVector3(
        GetSaveKey(std::string(GameLocalDataManager::CHAPTER_PLAYER_LOCAL_POSITION), chapterId),
        avatar->LocalPosition());
    GameLocalDataManager::SetQuaternion(GetSaveKey(std::string(GameLocalDataManager::CHAPTER_MAP_ROTATION), chapterId),
                                        mapInfo->GetTransform()->LocalRotation());
}

// The key is a pattern that takes the chapter's id, so that chapters keep their places apart.
std::string UISectionSelectPlayer::GetSaveKey(std::string key, int32_t chapterid) {
    return Format(key, chapterid);
}

// Handles a tap, then moves the camera's reset and the map's turn forward by one frame. Both
// easings advance only through calls of this method, so it has to be called for as long as one is
// running.
void UISectionSelectPlayer::OnMapClick() {
    const Ref<UISectionSelectWindow> window = uiSectionSelect.Lock();
    const float frame = engine::Clock::DeltaTime();
    if (window && !window->isMapDrag && IsZero(joystickDirection) && firstSelectSection && !isJumping &&
        !window->isTouchAreaDrag && sceneCamera) {
        // Lowered while the tap is handled and raised again afterwards, so that a call made from
        // within the handling, such as from a script, does not take the same tap twice.
        firstSelectSection = false;
        Ref<UISectionItem> tapped;
        const engine::Ray ray = sceneCamera->ScreenToRay(engine::Input::MousePosition());
        // Hits that belong to no node, or lie too far off, are passed over; the first remaining
        // one in the order returned is taken.
        for (const engine::RayHit& hit : engine::Physics::RaycastAll(ray)) {
            tapped = NodeOf(hit, OnTheMap(ray.direction * hit.distance));
            if (tapped) break;
        }
        if (tapped) {
            window->PlaySound();
            QVLuaManager::FireEventToLua("OpenSectionStageInfoStart");
            if (tapped != cacheData) {
                const float distance =
                    playerController
                        ? OnTheMap(tapped->GetTransform()->Position() - playerController->GetTransform()->Position())
                        : 0;
                if (window->OutPutClickSectionDistance) QVLog::Info("section distance : {0}", distance);
                // A node nearer than this gets the sound and the script event but no jump, as the
                // avatar can walk there: with a maxDistance of 2, a node at 1.5 is left alone and
                // one at exactly 2 is jumped to.
                if (mapInfo && distance >= mapInfo->maxDistance) {
                    if (IsUnlocked(tapped->Section())) {
                        OnJumpToSection(tapped);
                    } else {
                        QVLuaManager::PlayOSD(TableString::Get(kLockedText));
                    }
                }
            } else if (!IsUnlocked(tapped->Section())) {
                QVLog::Info("item.name: {0}", tapped->GetSceneObject()->Name());
                QVLuaManager::PlayOSD(TableString::Get(kLockedText));
            } else if (cacheData->Section() && !cacheData->Section()->GetMapEvent() && !window->isSectionInfoShow) {
                // At the current node the first tap may just bring back a hidden mark; with the
                // mark showing, a tap opens the panel. Sections with a map event do not come here,
                // as their story starts from the jump.
                if (tapped->inSectionObj && tapped->inSectionObj->IsActive()) {
                    window->ShowSectionInfo(tapped->Section(), tapped, true);
                } else {
                    ShowHere(tapped);
                }
            }
        }
    }
    firstSelectSection = true;

    if (window && window->cameraMove && cameraResetElaspedTime > 0) {
        cameraResetElaspedTime -= frame;
        const Ref<Transform> rig = window->cameraMove->GetTransform();
        if (cameraResetElaspedTime < 0) {
            cameraResetElaspedTime = 0;
            rig->SetLocalRotation(Quat::FromEuler(targetCameraResetRotation));
        } else {
            // The remaining time runs from 1 to 0, so the curve is read from 0 to 1: with 0.75
            // left it is read at 0.25.
            const float t = window->cameraResetCurve.Evaluate(1 - cameraResetElaspedTime);
            rig->SetLocalRotation(Quat::FromEuler(Vec3::Lerp(startCameraResetRotation, targetCameraResetRotation, t)));
        }
    }
    if (mapInfo && mapRotationElaspedTime > 0) {
        mapRotationElaspedTime -= frame;
        const Ref<Transform> layer = mapInfo->GetTransform();
        if (mapRotationElaspedTime <= 0) {
            mapRotationElaspedTime = 0;
            layer->SetLocalRotation(Quat::FromEuler(mapTargetRotation));
        }
        const float t = mapRotationElaspedTime;
        // The share grows ever faster as the time runs out: 0.8 left gives 0.25, 0.6 left gives
        // about 0.67, and from 0.5 down the target is held. At 0 the division is avoided.
        const float factor = t <= 0 ? 1 : std::clamp((1 - t) / t, 0.f, 1.f);
        layer->SetLocalRotation(Quat::FromEuler(Vec3::Lerp(mapStartRotation, mapTargetRotation, factor)));
    }
}

// Shows the nodes near the given drum angle and hides the rest, so it has to follow a turn of the
// drum; otherwise nodes and tip arrow would stay as they were at the old angle.
void UISectionSelectPlayer::ShowSectionNode(Quat localRotation) {
    const Ref<UISectionSelectWindow> window = uiSectionSelect.Lock();
    const Ref<UIChapterMap> map = uichapter.Lock();
    if (!window || !map) return;
    const float a = localRotation.ToEuler().x;
    const float offset = map->selectMapRotationOffset.x;
    // Runs over a copy, so a change to the window's list while clips are being started does not
    // upset the loop.
    for (const Ref<UISectionItem>& item : std::vector(window->sectionItems)) {
        const Ref<Transform> holder = HolderOf(item);
        if (!holder) continue;
        const float n = Signed(holder->LocalEulerAngles().x);
        // Both ends are left out. A node at 30 with limits of -20 and 40 and an offset of 5 shows
        // while the angle is above 15 and below 75.
        const bool shown = a > n + map->disappearRotation + offset && a < n + map->appearRotation + offset;
        item->isAppear = shown;
        if (shown) {
            item->Appear();
        } else {
            item->DisAppear();
        }
        if (!curSectionData || item->Section() != curSectionData) continue;
        if (shown) {
            map->HideTipArrow();
        } else {
            map->ShowTipArrow(item, true);
            if (mapInfo) map->SetTipArrowRotation(mapInfo->GetTransform()->LocalEulerAngles(), item);
        }
    }
}

// Lets the blend of two x angles go the short way round: from 350 to 10 it would sweep back
// through 340 degrees, while from -10 to 10 it covers 20.
Vec3 UISectionSelectPlayer::FormationRotation(Vec3 vector) {
    return vector.x > 180 ? Vec3{vector.x - 360, 0, 0} : vector;
}

// Only records the start, the target and one second of time; OnMapClick carries the movement out.
void UISectionSelectPlayer::ResetCameraMove() {
    const Ref<UISectionSelectWindow> window = uiSectionSelect.Lock();
    if (!window || !window->cameraMove) return;
    startCameraResetRotation = FormationRotation(window->cameraMove->GetTransform()->LocalEulerAngles());
    targetCameraResetRotation = FormationRotation(window->oriCameraMoveRotation);
    cameraResetElaspedTime = 1;
}

// Jumps without the tests for distance and unlocking that a tap goes through, so the caller
// decides whether the section may be entered.
void UISectionSelectPlayer::OnFastJump(Ref<UISectionItem> item) {
    OnJumpToSection(std::move(item));
}

void UISectionSelectPlayer::ShowMapEventPrize() {}

void UISectionSelectPlayer::InitPlayerTeam() {
    Ref<Table::PartnerDefine> chosen;
    if (const Table::RowList<Table::PartnerDefine>& rows = ZRTable::Instance()->card()->Partner) {
        for (const Ref<Table::PartnerDefine>& row : *rows) {
            const int32_t limit = row->StageLimit();
            const Ref<QVClient::StageData> stage = limit != 0 ? QVGamePVEDataMgr::Ins()->GetStage(limit) : nullptr;
            // The last row that passes wins, so the table's order matters. With limits 0, 12 and
            // 30 and just stage 12 cleared, the second row is chosen. A row whose stage is not
            // found does not pass.
            if (limit == 0 || (stage && stage->isClear())) chosen = row;
        }
    }
    // The old team goes even when no row was chosen, so the models of the map before do not stay
    // behind.
    DestroyPlayerTeam();
    if (!chosen) {
        QVLog::Error("没有找到同伴数据");
        return;
    }
    if (!playerController) return;
    const Ref<Transform> leaderParent = playerController->GetTransform();
    playerModel = QVClient::QVAssetMgr::CreateSceneNode(chosen->Leader(), leaderParent);
    if (playerModel) {
        const Ref<Transform> leader = playerModel->GetTransform();
        leader->SetLocalPosition({});
        leader->SetLocalRotation(Quat::Identity());
        leader->SetLocalScale({1, 1, 1});
        const Ref<SceneObject> body = playerModel->FindChild("Color/Body");
        playerAnim = body ? body->GetComponent<engine::Animator>() : nullptr;
    }
    // Partners hang beside the avatar rather than under it: as its children they would be carried
    // along with its movement, while here they come after it through FollowPlayer.
    const Ref<Transform> partnerParent = leaderParent->Parent();
    const std::string partners[] = {chosen->Partner1(), chosen->Partner2(), chosen->Partner3(), chosen->Partner4()};
    for (size_t slot = 0; slot < std::size(partners); ++slot) {
        if (partners[slot].empty()) continue;
        const Ref<SceneObject> model = QVClient::QVAssetMgr::CreateSceneNode(partners[slot], partnerParent);
        if (!model) continue;
        model->GetTransform()->SetLocalRotation(Quat::Identity());
        model->GetTransform()->SetLocalScale({kPartnerScale, kPartnerScale, kPartnerScale});
        const Ref<FollowPlayer> follower = model->AddComponent<FollowPlayer>();
        // The partners form a chain: the first follows the leader's model, and with the slots
        // filled, slot 2 follows the follower at index 1.
        if (slot == 0) {
            follower->target = playerModel;
        } else if (slot - 1 < followPlayers.size()) {
            follower->target = followPlayers[slot - 1]->GetSceneObject();
        }
        follower->uiPlayer = Ref<UISectionSelectPlayer>(this);
        follower->ResetPos();
        followPlayers.push_back(follower);
    }
}

// The followers go before the leader's model that the first of them targets. A second call finds
// an empty list and a null model and does nothing, so Init, InitPlayerTeam and OnDestroy can all
// call it.
void UISectionSelectPlayer::DestroyPlayerTeam() {
    for (const Ref<FollowPlayer>& follower : followPlayers) {
        if (follower) QVClient::QVAssetMgr::DestroySceneNode(follower->GetSceneObject()->InstanceId());
    }
    followPlayers.clear();
    if (playerModel) QVClient::QVAssetMgr::DestroySceneNode(playerModel->InstanceId());
    playerModel = nullptr;
    playerAnim = nullptr;
}

void UISectionSelectPlayer::PlayIdle() {
    if (playerAnim) playerAnim->SetTrigger("idle");
    for (const Ref<FollowPlayer>& follower : followPlayers) {
        if (follower) follower->Stop();
    }
}

void UISectionSelectPlayer::PlayMove() {
    if (playerAnim) playerAnim->SetTrigger("move");
    for (const Ref<FollowPlayer>& follower : followPlayers) {
        if (follower) follower->Run();
    }
}

// The stick's length counts twice, as the size of the step and as the blend between the two
// speeds. With speeds of 1 and 3, a stick at 0.5 blends to 2 and gives a step of 0.5 * 2 = 1,
// times MOVE_SPEED.
Vec3 UISectionSelectPlayer::GetMoveSpeed(Vec3 joystick) {
    const float low = mapInfo ? mapInfo->moveSpeedMin : 0;
    const float high = mapInfo ? mapInfo->moveSpeed : 0;
    return joystick * (low + (high - low) * joystick.Length()) * MOVE_SPEED;
}

OverBorderType UISectionSelectPlayer::CheckMoveOverBorder(Vec3 pos) {
    if (!sceneCamera) return OverBorderType::None;
    const Vec3 screen = sceneCamera->WorldToScreen(pos);
    const Ref<engine::Camera> ui = mapInfo ? mapInfo->uiCamera : nullptr;
    const float ry = moveRect && ui ? ui->WorldToScreen(moveRect->Position()).y : 0;
    const float ym = moveRect ? moveRect->GetRect().YMax() : 0;
    // The sides are tested before bottom and top, so a corner counts as a side, where the avatar
    // does not walk.
    if (screen.x <= borderOffset) return OverBorderType::Left;
    if (screen.x >= static_cast<float>(engine::Screen::Width()) - borderOffset) return OverBorderType::Right;
    if (screen.y <= ry + ym) return OverBorderType::Bottom;
    if (screen.y >= ry) return OverBorderType::Top;
    return OverBorderType::None;
}

// The limit is tested on the angle before the turn, so one step may carry the drum slightly past
// it; from there just steps that lead back are taken. With topRotate -10, a reported 345 is read
// as -15 and accepts positive steps alone.
void UISectionSelectPlayer::TurnMap(float step) {
    if (!mapInfo) return;
    const Ref<Transform> layer = mapInfo->GetTransform();
    const Vec3 angles = layer->LocalEulerAngles();
    // The limits may lie below zero, where the reported angle has come round to near 360: measured so, a drum turned
    // back past its first section would seem to lie beyond its last, and would turn on for ever.
    const float a = Signed(angles.x);
    if ((a < topRotate && step > 0) || (a > bottomRotate && step < 0) || (topRotate <= a && a <= bottomRotate)) {
        layer->SetLocalRotation(Quat::FromEuler(angles + Vec3{step, 0, 0}));
    }
}

// Measures a world vector in the map's own units, in which the map's distances are authored: on a
// map scaled to 0.5, a world length of 1 gives 2. Without a map the world length is returned.
float UISectionSelectPlayer::OnTheMap(Vec3 worldVector) const {
    const Ref<UIChapterMap> map = uichapter.Lock();
    return (map ? map->GetTransform()->WorldToLocalVector(worldVector) : worldVector).Length();
}

void UISectionSelectPlayer::FixPos() {
    if (!playerController || !mapInfo) return;
    const Ref<Transform> avatar = playerController->GetTransform();
    const Vec3 layer = mapInfo->GetTransform()->Position();
    const Vec3 at = avatar->Position();
    // The axis point level with the avatar in x, so walking sideways along the drum does not
    // change the distance measured.
    const Vec3 centre{layer.x + at.x, layer.y, layer.z};
    const float d = OnTheMap(at - centre);
    Vec3 local = avatar->LocalPosition();
    // Corrects by the excess distance, straight down, which is exact above the axis and closes in
    // over several calls elsewhere. With a distance of 5 to keep, an avatar 4 up and 4 along is
    // 5.66 away and goes down by 0.66 to 3.34; further calls bring it towards 3.
    local.y -= d - oriDis;
    avatar->SetLocalPosition(local);
}

void UISectionSelectPlayer::FaceDirection() {
    if (!playerController || IsZero(rotationDirection)) return;
    const float angle = Vec3::Angle(rotationDirection, {0, 0, 1});
    // The angle between two vectors has no sign, so x tells the side. A stick to the right gives
    // 90, then 270, and is applied as -270, the same as 90; to the left it is applied as -90.
    const float yaw = rotationDirection.x > 0 ? 360 - angle : angle;
    const Ref<Transform> avatar = playerController->GetTransform();
    const Quat q = avatar->LocalRotation();
    avatar->SetLocalRotation(Quat::FromEuler(q.x, -yaw, q.z));
}

// Sends a ray from the camera through the avatar's place on the screen, so the node found is the
// one seen at its feet. Null when the ray meets no node near enough.
Ref<UISectionItem> UISectionSelectPlayer::CheckTarget() {
    if (!sceneCamera || !playerController) return nullptr;
    const Vec3 screen = sceneCamera->WorldToScreen(playerController->GetTransform()->Position());
    const engine::Ray ray = sceneCamera->ScreenToRay({screen.x, screen.y});
    for (const engine::RayHit& hit : engine::Physics::RaycastAll(ray)) {
        if (const Ref<UISectionItem> node = NodeOf(hit, OnTheMap(ray.direction * hit.distance))) return node;
    }
    return nullptr;
}

void UISectionSelectPlayer::UpdateTopBottom() {
    const Ref<UIChapterMap> map = uichapter.Lock();
    if (!map || map->borderDatas.empty()) return;
    // The first entry holds whether or not its section is unlocked; unlocked ones can only widen
    // the range. From -5 to 20 with an unlocked 0 to 60, the drum may turn from -5 to 60.
    topRotate = map->borderDatas.front().topRotate;
    bottomRotate = map->borderDatas.front().bottomRotate;
    for (const UIChapterMap::BorderData& border : map->borderDatas) {
        if (!QVLuaManager::Ins()->CheckSectionUnlock(border.id)) continue;
        topRotate = std::min(topRotate, border.topRotate);
        bottomRotate = std::max(bottomRotate, border.bottomRotate);
    }
}

void UISectionSelectPlayer::OnJumpToSection(Ref<UISectionItem> item) {
    if (playerJumpAnim) playerJumpAnim->SetTrigger("In");
    isJumping = true;
    // One jump at a time: while one is running, the item of a further call is dropped and the
    // first target stands.
    if (!jumpSectionCo.IsRunning()) jumpSectionCo = TimingMgr::RunProcedureFiber(JumpToSection(std::move(item)));
}

Routine UISectionSelectPlayer::JumpToSection(Ref<UISectionItem> item) {
    const Ref<UISectionSelectWindow> window = uiSectionSelect.Lock();
    if (!window) co_return;
    co_yield TimingMgr::ProcedureWaitTime(window->jumpSectionDelayTime, false);
    // Also makes the item the current node, which OnMapEventTalkEnd relies on to find the section
    // to fight.
    SetPosition(item, true);
    // The place reached is kept at once, as the program may end before the map is closed.
    if (const Ref<QVClient::ChapterData> chapter = window->chapterData()) SaveLocalMapInfo(chapter->chapterInfo->ID());
    window->ShowTips(false, "");
    if (playerJumpAnim) playerJumpAnim->SetTrigger("Out");
    co_yield TimingMgr::ProcedureWaitTime(window->jumpSectionOpenInfoDelayTime, false);
    ShowHere(item);
    // Cleared before the section is looked at, so taps are taken again even when the node has
    // none.
    isJumping = false;
    const Ref<QVClient::SectionData> section = item->Section();
    if (!section) co_return;
    // A map event goes straight to its story and battle; other sections open their panel.
    if (const Ref<QVClient::StageData> mapEvent = section->GetMapEvent()) {
        ShowMapEventTalk(mapEvent);
    } else {
        window->ShowSectionInfo(section, item, false);
    }
}

Routine UISectionSelectPlayer::RestoredAtFrameEnd(Quat localRotation, bool putBack) {
    co_yield engine::Wait::EndOfFrame();
    ShowSectionNode(localRotation);
    // The avatar stands where it was left, in a node as a rule: that node is the current one, as if it had walked
    // there, so that a tap on it opens its stages rather than being taken for a tap on a node away. The avatar stands
    // above the stand point of a node that leans on the drum, where the ray through its feet misses the node: the
    // node is then the nearest one that a tap would take for where the avatar is.
    Ref<UISectionItem> here = CheckTarget();
    const Ref<UISectionSelectWindow> window = uiSectionSelect.Lock();
    // Asked just for a saved place, and with nodes that have left the map included, so that an
    // avatar left at such a node is noticed below and moved off it.
    if (!here && putBack && window && mapInfo && playerController) here = NearestNode(mapInfo->maxDistance, false);
    if (putBack && GoneFromTheMap(here)) {
        StepOffAVanishedNode();
        co_return;
    }
    if (!here || here == cacheData || !here->Section() ||
        !QVGamePVEDataMgr::CheckCond(here->Section()->sectionInfo->CondUnlock())) {
        co_return;
    }
    if (cacheData) cacheData->SwitchInSectionObj(false);
    cacheData = here;
    ShowHere(here);
}

void UISectionSelectPlayer::StepOffAVanishedNode() {
    const Ref<UISectionItem> shown = NearestNode(std::numeric_limits<float>::max(), true);
    if (!shown) return;
    // Without the focus movement, as nobody asked to go there. The new place is saved at once, or
    // the next opening would put the avatar back at the node that is gone.
    SetPosition(shown, false);
    const Ref<UISectionSelectWindow> window = uiSectionSelect.Lock();
    if (const Ref<QVClient::ChapterData> chapter = window ? window->chapterData() : nullptr)
        SaveLocalMapInfo(chapter->chapterInfo->ID());
}

// The limit itself is left out, in line with OnMapClick: with 2 given, a node at 1.9 counts and
// one at exactly 2 is away. Of two nodes equally near, the earlier in the list wins.
Ref<UISectionItem> UISectionSelectPlayer::NearestNode(float within, bool shownAndOpen) {
    const Ref<UISectionSelectWindow> window = uiSectionSelect.Lock();
    if (!window || !playerController) return nullptr;
    Ref<UISectionItem> nearest;
    float best = within;
    for (const Ref<UISectionItem>& item : std::vector(window->sectionItems)) {
        if (!item) continue;
        if (shownAndOpen && (GoneFromTheMap(item) || !IsUnlocked(item->Section()))) continue;
        const float distance =
            OnTheMap(item->GetTransform()->Position() - playerController->GetTransform()->Position());
        if (distance < best) {
            best = distance;
            nearest = item;
        }
    }
    return nearest;
}

void UISectionSelectPlayer::ShowHere(const Ref<UISectionItem>& item) {
    item->SwitchInSectionObj(true);
    const Ref<SceneObject> mark = item->inSectionObj;
    if (!mark || !item->pos || !playerController) return;
    // The mark is authored at a height over the node's stand point. The avatar stands upright at its distance from the
    // drum's axis, above the stand point of a node that leans on the drum, where the mark would show at its feet: the
    // mark is held at that height over the avatar instead, as it is over an upright node's stand point.
    const int32_t id = mark->InstanceId();
    // Measured once for each mark, before it is first moved; measured later it would give the
    // place the mark was moved to, not the authored one.
    if (!hereOffsets.contains(id)) {
        // Measured in the holder's units, so that a node caught in its show animation does not shrink the height.
        const Vec3 authored = mark->GetTransform()->LocalPosition() - item->pos->LocalPosition();
        const Ref<Transform> holder = item->GetTransform()->Parent();
        // Only the length is kept, since the mark is raised along the world's up. A mark authored
        // 2 above the stand point, in a holder at scale 0.5, is held 1 world unit over the avatar.
        hereOffsets[id] = holder ? holder->LocalToWorldVector(authored).Length() : authored.Length();
    }
    const Vec3 above = playerController->GetTransform()->Position() + Vec3{0, hereOffsets[id], 0};
    // Placed in the frame of the node at its size, as the avatar is (`StandPoint`): a node still growing into view
    // would otherwise carry the mark off with it as it grows.
    const Ref<Transform> node = item->GetTransform();
    const Ref<Transform> holder = node->Parent();
    if (holder && mark->GetTransform()->Parent() == node) {
        // StandPoint's reckoning solved for the child's place. With an unturned node at height 10
        // and the mark wanted at 14, the mark's local height becomes 4: at half size it shows at
        // 12, and it reaches 14 as the node reaches full size.
        mark->GetTransform()->SetLocalPosition(node->LocalRotation().Inverse() *
                                               (holder->WorldToLocalPoint(above) - node->LocalPosition()));
    } else {
        mark->GetTransform()->SetPosition(above);
    }
}

// Each way through ends in OnMapEventTalkEnd: at once without a story, through the callback after
// a story shown, or directly when the story could not start.
void UISectionSelectPlayer::ShowMapEventTalk(Ref<QVClient::StageData> stage) {
    const Ref<Framework::StoryTimeLine> stories = ZRLoader::Instance()->storyData;
    const int32_t talkId = stage && stage->stageInfo ? stage->stageInfo->BeginTalkId() : 0;
    // 0 names no story: looked up by gender it would find the one kept two above it.
    const Ref<Framework::ZRStoryInfo> info = talkId != 0 && stories ? stories->GetStoryInfo(talkId, true) : nullptr;
    // Without a story the battle starts at once.
    if (!info) return OnMapEventTalkEnd();
    // A story that cannot be shown (its error is logged) holds the battle back no more than a missing one.
    if (!DialogManager::Ins()->ShowMainDialog(
            Framework::StoryTimeLine::GetPathWithoutAsset(info->path),
            std::string(Framework::StoryTimeLine::mainBlueprintRoot), "", info->useCamera, info->useLight,
            engine::Bind(this, &UISectionSelectPlayer::OnMapEventTalkEnd), info->type, true)) {
        OnMapEventTalkEnd();
    }
}

void UISectionSelectPlayer::OnMapEventTalkEnd() {
    const Ref<UISectionSelectWindow> window = uiSectionSelect.Lock();
    // Read from the current node, not from the stage whose story was told, so the jump must have
    // made that node current and it must still be so when the story ends.
    const Ref<QVClient::SectionData> section = cacheData ? cacheData->Section() : nullptr;
    const Ref<QVClient::StageData> stage = section ? section->FirstStage() : nullptr;
    const Ref<QVClient::ChapterData> chapter = window ? window->chapterData() : nullptr;
    if (!stage || !chapter) {
        QVLog::Error("section map avatar : the map event has no section or stage to fight");
        return;
    }
    // Stays 0 when the stage lists no battle or its row is not found. With several battles, the
    // first one's deck is used.
    int32_t deck = 0;
    const Ref<List<int32_t>> battles = stage->stageInfo->BattleIds();
    if (battles && !battles->empty()) {
        if (const Ref<Table::BattleDefine> battle = ZRTable::Instance()->card()->GetBattleByID(battles->front())) {
            deck = battle->MyDeck();
        }
    }
    // The story just told on the map is the stage's opening story: the entry goes on without telling it again, as
    // the entry of a stage with a story before it does once that story has ended.
    const Ref<QVGamePVEDataMgr> progress = QVGamePVEDataMgr::Ins();
    const int32_t chapterId = chapter->chapterInfo->ID();
    // The selection is set before the entry goes on, so that the chapter, section and stage are
    // already the current ones during it.
    progress->SetCurSelection(chapterId, section->sectionInfo->ID(), stage->stageInfo->ID());
    progress->AVGCallBack(chapterId, section->sectionInfo->ID(), stage->stageInfo->ID(), deck, 0);
}

}  // namespace ZR
