/*
 * Builds the section nodes of a chapter map, flies its camera to a section and back, and poses the
 * arrow. `SetData` creates the nodes on its first call and only refreshes them afterwards, so
 * `uiSectionSelect` has to be set before it: the nodes copy it when they are made. A focus starts
 * two tweens, one for position and one for rotation; when they finish, a selection focus is marked
 * as held, while a plain one starts a fiber that waits and plays the same tweens backwards.
 * `isFocus`, `isFocusing` and the stored tweens decide what a new focus or a return does.
 */
#include "story/pve/ui_chapter_map.h"

#include <algorithm>

#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_transform.h"
#include "player/pve/chapter_data.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "story/pve/ui_section_item.h"
#include "story/pve/ui_section_select_window.h"
#include "ui/qv_ui_manager.h"
#include "ui/windows/ui_util.h"

namespace ZR {

using QVClient::QVLog;

namespace {

using Framework::UIUtil;
using QVClient::TimingMgr;

/// Degrees above 180 taken as the negative angle they stand for.
float Signed(float degrees) {
    // 350 becomes -10, while 180 itself stays 180. Without this a slight negative tilt would
    // compare as greater than a positive one.
    return degrees > 180 ? degrees - 360 : degrees;
}

/// The holder of a node on the layer: its object's grandparent.
Ref<Transform> HolderOf(const Ref<UISectionItem>& item) {
    const Ref<Transform> parent = item ? item->GetTransform()->Parent() : nullptr;
    return parent ? parent->Parent() : nullptr;
}

void SetShown(const Ref<Transform>& transform, bool shown) {
    if (transform) UIUtil::SetActive(transform->GetSceneObject(), shown, 1);
}

}  // namespace

void UIChapterMap::OnInitUI() {
    if (arrowContainer) arrowPosTag = arrowContainer->FindChild("Container");
    HideTipArrow();
    UIController::OnInitUI();
}

void UIChapterMap::OnDestroy() {
    // The tweens are created with auto-kill off and the fibers are run by `TimingMgr`, so both are
    // ended here before the window goes.
    ClearTween();
    StopAllCos();
    UIController::OnDestroy();
}

Ref<QVClient::ChapterData> UIChapterMap::Data() const {
    return data;
}

void UIChapterMap::SetData(Ref<QVClient::ChapterData> value) {
    data = std::move(value);
    OnUpdateData();
}

Ref<UISectionItem> UIChapterMap::GetItemByID(int32_t id) {
    const auto found = sections.find(id);
    return found != sections.end() ? found->second : nullptr;
}

UIChapterMap::BorderData UIChapterMap::GetBorderByID(int32_t id) {
    const auto found = borders.find(id);
    return found != borders.end() ? found->second : BorderData{};
}

void UIChapterMap::OnFocus(Ref<Transform> target, bool setSelect, Delegate<void()> callBack) {
    if (isFocus) {
        if (callBack) callBack();
        return;
    }
    // A focus still under way is ended first, which puts the camera back. The start pose recorded
    // below is then the resting one and not a point in mid-flight.
    if (isFocusing) OnStopFocus();
    if (!cameraTrans || !target) {
        QVLog::Error("chapter map : a focus needs its camera and a target");
        if (callBack) callBack();
        return;
    }
    isFocusing = true;
    autoReturnCallBack = std::move(callBack);
    fromPostion = cameraTrans->Position();
    fromRotation = cameraTrans->Rotation();
    ClearTween();

    const Vec3 positionOffset = setSelect ? selectOffsetPosition : offsetPosition;
    const Vec3 rotationOffset = setSelect ? selectOffsetRotation : offsetRotation;
    const Vec3 endPosition = target->Position() + positionOffset;
    // The position is taken from the target, but the angles from the camera's present ones: a
    // camera at 30 degrees with an offset of 10 ends at 40, whichever way the target faces.
    const Vec3 endAngles = cameraTrans->EulerAngles() + rotationOffset;

    tween_position = engine::TransformTweens::Move(cameraTrans, endPosition, duration);
    tween_rotation = engine::TransformTweens::Rotate(cameraTrans, endAngles, duration, engine::RotateMode::Shortest);
    // A finished tween has to stay alive, because the way back plays these same two tweens in
    // reverse.
    tween_position->SetAutoKill(false);
    tween_rotation->SetAutoKill(false);
    if (setSelect) {
        tween_rotation->onComplete = Bind(Ref<UIChapterMap>(this), &UIChapterMap::OnSelectFocusComplete);
    } else {
        // Both tweens get the same delay and duration, so the completion of the rotation alone
        // stands for the arrival of both.
        tween_position->SetDelay(openSectionDelay);
        tween_rotation->SetDelay(openSectionDelay);
        tween_rotation->onComplete = Bind(Ref<UIChapterMap>(this), &UIChapterMap::OnFocusComplete);
    }
}

void UIChapterMap::OnStopFocus() {
    ClearTween();
    StopAllCos();
    if (cameraTrans) {
        cameraTrans->SetRotation(fromRotation);
        cameraTrans->SetPosition(fromPostion);
    }
    isFocus = false;
    // The callback is taken out of its field before it runs, so a call that comes back in here
    // finds nothing to run a second time.
    const Delegate<void()> callBack = std::exchange(autoReturnCallBack, nullptr);
    if (callBack) callBack();
}

void UIChapterMap::OnCameraReturn(Delegate<void()> callBack) {
    if (isFocus && !isFocusing) {
        float time = 0;
        if (tween_position) {
            tween_position->PlayBackwards();
            // The wait covers the longer of the two tweens; a missing one adds nothing, and with
            // neither the time stays 0.
            time = std::max(time, tween_position->Duration());
        }
        if (tween_rotation) {
            tween_rotation->PlayBackwards();
            time = std::max(time, tween_rotation->Duration());
        }
        if (!returnBackCo.IsRunning())
            returnBackCo = TimingMgr::RunProcedureFiber(ReturnBack(time, std::move(callBack)));
        return;
    }
    if (isFocus && isFocusing) OnStopFocus();
    if (callBack) callBack();
}

void UIChapterMap::ShowTipArrow(Ref<UISectionItem> item, [[maybe_unused]] bool isUp) {
    if (!arrowContainer || UIUtil::IsActive(arrowContainer->GetSceneObject())) return;
    // Without a holder the arrow still shows, in the pose it last had.
    if (const Ref<Transform> holder = HolderOf(item)) {
        arrowContainer->SetLocalPosition(holder->LocalPosition());
        arrowContainer->SetLocalRotation(holder->LocalRotation());
    }
    SetShown(arrowContainer, true);
}

void UIChapterMap::HideTipArrow() {
    SetShown(arrowContainer, false);
    if (const Ref<UISectionSelectWindow> window = uiSectionSelect.Lock(); window && window->Arrow) {
        UIUtil::SetActive(window->Arrow, false, 1);
    }
}

// The side is chosen from signed angles. With a holder at 350 degrees, `n` is -10; with an offset
// of 5 the threshold is -5, so a layer at 20 takes `tipTopOffset`. If that is 3, the arrow's tilt
// is 20 - 5 + 3 = 18. A layer at or under the threshold takes `tipBottomOffset`.
void UIChapterMap::SetTipArrowRotation(Vec3 mapRotation, Ref<UISectionItem> item) {
    const Ref<Transform> holder = HolderOf(item);
    if (!arrowContainer || !holder) return;
    const float n = Signed(holder->LocalEulerAngles().x);
    const Vec3 r = mapRotation - selectMapRotationOffset;
    const float m = Signed(mapRotation.x);
    const float extra = m > n + selectMapRotationOffset.x ? tipTopOffset : tipBottomOffset;
    arrowContainer->SetLocalRotation(Quat::FromEuler(r.x + extra, r.y, r.z));
    // `arrowPosTag` is a child of the container, so its world position is read only after the new
    // rotation is in place.
    if (arrowPosTag) SetArrowPos(arrowPosTag->Position());
}

void UIChapterMap::OnUpdateData() {
    if (!isInit) {
        InitSectionData();
        isInit = true;
    } else {
        RefreshData();
    }
}

void UIChapterMap::InitSectionData() {
    for (const SectionItem& entry : sectionList) {
        if (!sectionBlueprint || !entry.sectionContainer) {
            QVLog::Error("chapter map : section {0} has no template or no holder", entry.id);
            continue;
        }
        const Ref<UISectionItem> node = engine::Instantiate(sectionBlueprint, entry.sectionContainer->GetSceneObject());
        if (!node) continue;
        // This comes before `SetSection`, since that call may find the section newly reached and
        // hand the node to the window.
        node->uiSectionSelect = uiSectionSelect;
        node->GetTransform()->SetAsFirstSibling();
        node->SetSection(QVClient::QVGamePVEDataMgr::Ins()->GetSection(data, entry.id));
        // When an id is listed twice the later node replaces the earlier one here, and
        // `RefreshData` no longer reaches the first.
        sections[entry.id] = node;
    }
    for (const BorderData& border : borderDatas) borders[border.id] = border;
}

void UIChapterMap::RefreshData() {
    // A refresh may hand a node to the window, which may refresh again: walk a copy.
    std::vector<Ref<UISectionItem>> nodes;
    for (const auto& [id, node] : sections) nodes.push_back(node);
    for (const Ref<UISectionItem>& node : nodes) {
        if (node) node->RefreshOpenState();
    }
}

// The handles are cleared as well, as the return paths take a tween that is not null as one they
// can play back.
void UIChapterMap::ClearTween() {
    if (tween_position) tween_position->Kill();
    if (tween_rotation) tween_rotation->Kill();
    tween_position = nullptr;
    tween_rotation = nullptr;
}

void UIChapterMap::StopAllCos() {
    returnBackCo.Kill();
    backforwardCo.Kill();
}

void UIChapterMap::OnSelectFocusComplete() {
    isFocus = true;
    isFocusing = false;
}

void UIChapterMap::OnFocusComplete() {
    if (!backforwardCo.IsRunning()) backforwardCo = TimingMgr::RunProcedureFiber(OnPlayBackforwards());
}

// Runs once a plain focus has arrived. With a `stopTime` of 2 and a `duration` of 1, the callback
// comes 3 seconds after arrival. `isFocusing` stays true all the while, so a new focus cuts this
// short through `OnStopFocus`.
Routine UIChapterMap::OnPlayBackforwards() {
    co_yield TimingMgr::ProcedureWaitTime(stopTime, false);
    float back = 0;
    if (tween_rotation) tween_rotation->PlayBackwards();
    if (tween_position) {
        tween_position->PlayBackwards();
        back = tween_position->Duration();
    }
    // The position tween's length also covers the rotation, as both were made with the same
    // `duration`.
    co_yield TimingMgr::ProcedureWaitTime(back, false);
    const Delegate<void()> callBack = std::exchange(autoReturnCallBack, nullptr);
    if (callBack) callBack();
    isFocus = false;
    isFocusing = false;
}

Routine UIChapterMap::ReturnBack(float time, Delegate<void()> callBack) {
    co_yield TimingMgr::ProcedureWaitTime(time, false);
    // The flag drops before the callback runs, so a callback that starts another focus is not
    // turned away as if one still held.
    isFocus = false;
    if (callBack) callBack();
}

// Takes the world point to the screen through the window's `sc`, then to the window's own plane
// through the UI camera. When that plane gives no point, the arrow is shown but keeps its last
// place.
void UIChapterMap::SetArrowPos(Vec3 pos) {
    const Ref<UISectionSelectWindow> window = uiSectionSelect.Lock();
    if (!window || !window->Arrow) return;
    UIUtil::SetActive(window->Arrow, true, 1);
    if (!window->sc) return;
    const Vec3 screen = window->sc->WorldToScreen(pos);
    const Ref<engine::UiTransform> rect = Cast<engine::UiTransform>(window->GetTransform());
    if (!rect) return;
    const std::optional<Vec2> local =
        rect->ScreenToLocal({screen.x, screen.y}, QVClient::QVUIManager::Ins()->UICamera());
    if (local) window->Arrow->GetTransform()->SetLocalPosition({local->x, local->y, 0});
}

}  // namespace ZR
