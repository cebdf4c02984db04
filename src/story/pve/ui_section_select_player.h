// The avatar of the section map: a leader and up to four partners that the joystick walks across a chapter map. Where
// a step would leave the walkable screen area at the top or bottom the section layer turns instead, within limits that
// widen as sections unlock; at the sides only the joystick's vertical part turns it. The avatar marks the node it
// stands in, opens a node's stage info or jumps to a far one on a tap, plays a map event's story before its battle, and
// keeps its place and the layer's turn per chapter.
//
//   player->mapInfo = sectionWidget->GetComponent<PVEMapInfo>();
//   player->uichapter = map;
//   player->SetMapInfo();
//   player->Init(map->GetSceneObject());

#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/runtime/framework/game_event.h"
#include "core/runtime/prelude.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class Animator;
class Camera;
class UiTransform;
}  // namespace engine

namespace QVClient {
class SectionData;
class StageData;
}  // namespace QVClient

namespace ZR {

class FollowPlayer;
class PVEMapInfo;
class PVEMapRoleController;
class UIChapterMap;
class UISectionItem;
class UISectionSelectWindow;

/// Which edge of the walkable area a position would cross. Only the first five are produced.
enum class OverBorderType : int32_t {
    None = 0,
    Top = 1,
    Bottom = 2,
    Left = 3,
    Right = 4,
    TopLeft = 5,
    TopRight = 6,
    BottomLeft = 7,
    BottomRight = 8,
};

class UISectionSelectPlayer : public Framework::UISubController, public Framework::GameEventListener {
public:
    static constexpr float MOVE_SPEED = 0.0025f;

    void OnInitUI() override;
    void OnEnableUI() override;
    void OnDisableUI() override;
    /// One physics step of walking, turning the layer and noticing the node underneath.
    void OnUpdateUI() override;
    /// A finished map event: the prize is awaited, then the nodes are refreshed.
    void OnReceive(Ref<Framework::GameEvent> ge) override;
    void OnDestroy() override;

    /// Attaches the role controller, builds the team and reads the chapter's next and current sections.
    NO_SCRIPT void Init(Ref<SceneObject> chapterObj);
    /// Gives the section layer its cameras.
    NO_SCRIPT void SetMapInfo();
    /// A joystick direction, or zero when it is released.
    NO_SCRIPT void Move(Vec3 direction);
    /// Only remembered.
    void SetStartStage(Ref<UISectionItem> section);
    /// Turns the layer to face the node.
    void SetMapRotationByItem(Ref<UISectionItem> item);
    /// Puts the avatar at the node's stand point and makes it the current node.
    void SetPosition(Ref<UISectionItem> item, bool needFocus);
    /// Restores the stored position and layer turn of the chapter.
    void InitPlayerPosition(int32_t chapterId);
    /// Stores the position and layer turn of the chapter.
    void SaveLocalMapInfo(int32_t chapterId);
    /// The key pattern with the chapter's id in place of "{0}".
    std::string GetSaveKey(std::string key, int32_t chapterid);
    /// A tap on the map. Also advances the rig reset and the layer turn by one frame time.
    void OnMapClick();
    /// Shows the nodes within the layer's view and hides the others; points the arrow at the next section when hidden.
    void ShowSectionNode(Quat localRotation);
    /// An angle above 180 becomes (x - 360, 0, 0); any other vector is kept.
    Vec3 FormationRotation(Vec3 vector);
    /// Starts turning the camera rig back to the window's first rotation.
    void ResetCameraMove();
    void OnFastJump(Ref<UISectionItem> item);
    /// Does nothing.
    void ShowMapEventPrize();

    Weak<UISectionSelectWindow> uiSectionSelect;
    /// The section layer's tuning.
    Ref<PVEMapInfo> mapInfo;
    Weak<UIChapterMap> uichapter;
    /// The current lower and upper limits of the layer's angle.
    float topRotate = 0;
    float bottomRotate = 0;
    float topSectionDis = 0;
    float bottomSectionDis = 0;
    /// The node the avatar is in.
    Ref<UISectionItem> cacheData;
    // A timed turn of the layer; only the scripts start one.
    Vec3 mapStartRotation;
    Vec3 mapTargetRotation;
    float mapRotationElaspedTime = 0;
    bool isJumping = false;
    /// The layer's angles at the first `SetPosition`.
    Vec3 oriMapRotation;

private:
    void InitPlayerTeam();
    void DestroyPlayerTeam();
    void PlayIdle();
    void PlayMove();
    Vec3 GetMoveSpeed(Vec3 joystick);
    OverBorderType CheckMoveOverBorder(Vec3 pos);
    void TurnMap(float step);
    /// A world vector's length in the map's own units, in which its tuning is authored: the map stands under the
    /// window's canvas, whose scale follows the window's shape, so that world lengths grow and shrink with it.
    float OnTheMap(Vec3 worldVector) const;
    /// The node nearest the avatar on the map within that distance; with `shownAndOpen`, of those that the map shows
    /// and that are open. None without one.
    Ref<UISectionItem> NearestNode(float within, bool shownAndOpen);
    /// The node that the avatar stood on has gone from the map, as a map event's does once it is passed: the avatar
    /// goes on to the nearest node still shown that is open, rather than stand in empty ground, and stays there.
    void StepOffAVanishedNode();
    void FixPos();
    void FaceDirection();
    Ref<UISectionItem> CheckTarget();
    void UpdateTopBottom();
    void OnJumpToSection(Ref<UISectionItem> item);
    Routine JumpToSection(Ref<UISectionItem> item);
    /// After a stored place is restored: the node visibility, and the node under the avatar made the current one.
    Routine RestoredAtFrameEnd(Quat localRotation);
    /// Shows the node's in-section mark, over the avatar.
    void ShowHere(const Ref<UISectionItem>& item);
    void ShowMapEventTalk(Ref<QVClient::StageData> stage);
    void OnMapEventTalkEnd();

    /// Kept by `SetStartStage`; nothing reads it.
    Ref<UISectionItem> startStage;
    Ref<PVEMapRoleController> playerController;
    /// The walkable screen area.
    Ref<engine::UiTransform> moveRect;
    /// Renders the map.
    Ref<engine::Camera> sceneCamera;
    /// On the leader's "Color/Body".
    Ref<engine::Animator> playerAnim;
    /// On the map's "PlayerRoot".
    Ref<engine::Animator> playerJumpAnim;
    /// The chapter's next jump-node section; the arrow points at its node.
    Ref<QVClient::SectionData> curSectionData;
    /// The chapter's main section in progress.
    Ref<QVClient::SectionData> curDoSectionData;
    /// In creation order.
    std::vector<Ref<FollowPlayer>> followPlayers;
    Ref<SceneObject> playerModel;
    /// The last joystick direction on the ground plane: (x, 0, y).
    Vec3 joystickDirection;
    Vec3 rotationDirection;
    /// The distance the avatar keeps from the layer's centre, in the map's units.
    float oriDis = 0;
    /// Added to a node's stand point.
    Vec3 itemPosFix{0, 0, -0.1f};
    engine::RoutineHandle jumpSectionCo;
    engine::RoutineHandle showSectionInfoCo;
    /// Guards tap handling against re-entry.
    bool firstSelectSection = true;
    Vec3 startCameraResetRotation;
    Vec3 targetCameraResetRotation;
    /// The remaining part of the rig reset: 1 at its start.
    float cameraResetElaspedTime = 0;
    /// Side margin, in screen pixels.
    float borderOffset = 15;
    /// A map event was completed and its prize is awaited.
    bool startMapEventPrizeListener = false;
    /// The height of each node's in-section mark over its stand point as authored, by the mark's instance id.
    std::map<int32_t, float> hereOffsets;
};

}  // namespace ZR
