// The 3D map of one campaign chapter, on the root of the chapter's map template. It makes a section node on each
// authored holder, refreshes the nodes as the progress changes, moves the map camera to a section and back ("focus"),
// places the arrow that points at the current section when it has turned out of view, and carries the tuning values
// that the avatar reads.
//
//   map->uiSectionSelect = window;
//   map->SetData(chapter);                                   // nodes made the first time, refreshed later
//   map->OnFocus(node->GetTransform()->Parent(), true, {});  // a selection focus holds until OnCameraReturn

#pragma once

#include <vector>

#include "core/runtime/prelude.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/object/map.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class Tween;
}  // namespace engine

namespace QVClient {
class ChapterData;
}  // namespace QVClient

namespace ZR {

class UISectionItem;
class UISectionSelectWindow;

class UIChapterMap : public Framework::UIController {
public:
    /// A holder of a section node on the map.
    struct SectionItem {
        /// The `ID` of the section's row.
        int32_t id = 0;
        /// Where its node is made.
        Ref<Transform> sectionContainer;
    };

    /// The turn limits of the section layer that one section adds once it is unlocked.
    struct BorderData {
        /// The section's `SectionID`.
        int32_t id = 0;
        float topRotate = 0;
        float bottomRotate = 0;
    };

    void OnInitUI() override;
    void OnDestroy() override;

    Ref<QVClient::ChapterData> Data() const;
    /// Makes the nodes the first time, and refreshes them on every later set.
    void SetData(Ref<QVClient::ChapterData> value);

    /// The node of a `sectionList` id, or none.
    Ref<UISectionItem> GetItemByID(int32_t id);
    /// A record of zeros for an id without one.
    BorderData GetBorderByID(int32_t id);

    /// The engine's application focus callback stays visible beside the camera focus.
    using Component::OnFocus;
    /// Moves the camera to the target. A selection focus holds there; a plain one waits `openSectionDelay`, holds
    /// `stopTime` and comes back. `callBack` runs once when the focus ends; while a selection focus holds, a new focus
    /// only calls it.
    void OnFocus(Ref<Transform> target, bool setSelect, Delegate<void()> callBack);
    /// Puts the camera back at once from any focus and calls the pending callback.
    void OnStopFocus();
    /// Plays a held selection focus back, then calls `callBack`; without a held focus calls it at once.
    void OnCameraReturn(Delegate<void()> callBack);

    /// Puts the map's arrow on the item's holder, unless it shows already.
    void ShowTipArrow(Ref<UISectionItem> item, bool isUp);
    /// Hides the map's arrow and the window's.
    void HideTipArrow();
    /// Tilts the arrow by the layer's turn past the item, and places the window's arrow on screen.
    void SetTipArrowRotation(Vec3 mapRotation, Ref<UISectionItem> item);

    /// Rotation limits by section, read by the avatar.
    AUTHORED std::vector<BorderData> borderDatas;
    /// The camera that a focus moves.
    AUTHORED Ref<Transform> cameraTrans;
    /// Set by the window that shows the map.
    Weak<UISectionSelectWindow> uiSectionSelect;
    AUTHORED std::vector<SectionItem> sectionList;
    // Added to the target's world position and the camera's Euler angles by a plain focus.
    AUTHORED Vec3 offsetPosition;
    AUTHORED Vec3 offsetRotation;
    // The same for a selection focus.
    AUTHORED Vec3 selectOffsetPosition;
    AUTHORED Vec3 selectOffsetRotation;
    /// Seconds of each focus move.
    AUTHORED float duration = 1;
    /// Seconds a plain focus holds before it returns.
    AUTHORED float stopTime = 2;
    /// Seconds before a plain focus starts.
    AUTHORED float openSectionDelay = 2;
    AUTHORED Ref<UISectionItem> sectionBlueprint;
    AUTHORED Vec3 deliveryRotationOffset;
    AUTHORED Vec3 deliveryPlayerPostionOffset;
    /// Between the layer's rotation and the rotation of a section's holder.
    AUTHORED Vec3 selectMapRotationOffset;
    // The layer angles, in degrees, between which a node shows.
    AUTHORED float appearRotation = 0;
    AUTHORED float disappearRotation = 0;
    // Extra tilt of the arrow for a section beyond the top or the bottom.
    AUTHORED float tipTopOffset = 0;
    AUTHORED float tipBottomOffset = 0;
    AUTHORED Ref<SceneObject> tipArrow;
    /// The arrow's 3D holder.
    AUTHORED Ref<Transform> arrowContainer;
    // Move distances of the avatar; the second on screens that match their width.
    AUTHORED float disMove = 0;
    AUTHORED float disMove43 = 0;
    AUTHORED bool setSelect = false;
    AUTHORED float bottomRotate = 0;
    AUTHORED float topRotate = 0;

private:
    void OnUpdateData();
    void InitSectionData();
    void RefreshData();
    void ClearTween();
    void StopAllCos();
    void OnSelectFocusComplete();
    void OnFocusComplete();
    Routine OnPlayBackforwards();
    Routine ReturnBack(float time, Delegate<void()> callBack);
    void SetArrowPos(Vec3 pos);

    /// By the `id` of their `sectionList` entry.
    engine::OrderedMap<int32_t, Ref<UISectionItem>> sections;
    /// `borderDatas` by `id`.
    engine::OrderedMap<int32_t, BorderData> borders;
    // Where the camera was when the last focus started.
    Vec3 fromPostion;
    Quat fromRotation;
    Ref<engine::Tween> tween_position;
    Ref<engine::Tween> tween_rotation;
    /// A selection focus has arrived and holds.
    bool isFocus = false;
    /// A focus is moving.
    bool isFocusing = false;
    Ref<QVClient::ChapterData> data;
    /// Called once when the current focus ends.
    Delegate<void()> autoReturnCallBack;
    bool isInit = false;
    engine::RoutineHandle returnBackCo;
    engine::RoutineHandle backforwardCo;
    /// The point of the arrow whose screen position places the window's arrow.
    Ref<Transform> arrowPosTag;
};

}  // namespace ZR
