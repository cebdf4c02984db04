// The host half of the scripts' chapter panel: the screen on which the player walks the avatar across one chapter's
// map and picks a section. It loads each chapter's map once for its life, places the avatar, turns joystick drags into
// moves and taps into selections, plays the opening of a newly opened section, and asks the scripts for a section's
// stage info, hearing back from them in the scope "globe.pveui".
//
//   -- the panel's script, once it is open
//   UIInterface.OnOpenChapterGame(panel, chapterId, sectionId, stageId)

#pragma once

#include <string>
#include <vector>

#include "core/runtime/framework/game_event.h"
#include "core/runtime/prelude.h"
#include "engine/math/curve.h"
#include "engine/math/vec.h"
#include "engine/object/map.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class Button;
class Camera;
class CanvasGroup;
class Label;
class PointerEvent;
}  // namespace engine

namespace QVClient {
class ChapterData;
class SectionData;
struct LuaGameEvent;
namespace Scope {
class QVScope;
}  // namespace Scope
}  // namespace QVClient

namespace ZR {
class SoundPlayerClip;
namespace Framework {
class TouchArea;
class VirtualJoystick;
}  // namespace Framework

class UIChapterMap;
class UISectionItem;
class UISectionSelectPlayer;

class UISectionSelectWindow : public Framework::UIController, public Framework::GameEventListener {
public:
    void OnInitUI() override;
    void OnDisableUI() override;
    void OnDestroyUI() override;
    /// Does nothing.
    void OnUpdateUI() override;
    /// Shows the avatar on `ZRGE_PVEShowPlayer`; ignores any other event.
    void OnReceive(Ref<Framework::GameEvent> ge) override;

    Ref<QVClient::ChapterData> chapterData() const;
    void SetchapterData(Ref<QVClient::ChapterData> value);
    Ref<UISectionItem> CurrentOpenItem() const;
    /// Shows the guide layer while a section waits for its opening; none hides it and recomputes the nodes in view.
    void SetCurrentOpenItem(Ref<UISectionItem> value);

    /// The scripts have opened the panel: chooses the chapter (falling back when it is 0 or locked), shows its map and
    /// puts the avatar at the section, or where it last was.
    void OpenCallBackFromLua(int32_t cid, int32_t sectionID, int32_t stageID);
    void OnDeck();
    void OnShowEquip();
    /// Closes the panel and forgets the selection.
    void OnBack();
    /// `OnBack`, unless the avatar is jumping.
    void OnClickTitleBack();
    /// Shows the map of `chapterData`, loading it the first time.
    void Sel();
    /// Refreshes every section node.
    void SelSection();
    /// Asks the scripts for the section's stages; a map-event section only marks the info as shown.
    void ShowSectionInfo(Ref<QVClient::SectionData> section, Ref<UISectionItem> uiitem, bool needPos);
    void CloseSectionInfo();
    /// Activates or deactivates "PlayerArae".
    void SwitchPlayer(bool isOn);
    /// Jumps to the node of that `SectionID`, or asks for the info of a section not shown on the map.
    void OnFastSelect(int32_t sectionID);
    void ShowTips(bool isShow, std::string tip);
    void PlaySound();
    void OnMapClick(Ref<engine::PointerEvent> eventData);
    void OnJoystickEnd();
    /// Does nothing.
    void OnTouchAreaPointerUp(Ref<engine::PointerEvent> eventData);
    /// Does nothing.
    void ResetGridPos();

    /// The nodes of the current map, in the order of its section list.
    std::vector<Ref<UISectionItem>> sectionItems;
    /// Shapes the reset of the map's camera rig.
    AUTHORED engine::Curve cameraResetCurve;
    // Debug switches: log the distance to a tapped node, and the map's top distances every physics step.
    AUTHORED bool OutPutClickSectionDistance = false;
    AUTHORED bool ShowTopDistance = false;
    AUTHORED bool ShowCameraTopDistance = false;
    // The two waits of an avatar's jump, in seconds.
    AUTHORED float jumpSectionDelayTime = 0;
    AUTHORED float jumpSectionOpenInfoDelayTime = 0;
    /// The map's rig, "CameraMove".
    Ref<SceneObject> cameraMove;
    /// The rig's local rotation when the map was set up.
    Vec3 oriCameraMoveRotation;
    AUTHORED float joystickRadius = 0;
    AUTHORED Ref<SceneObject> Tips;
    AUTHORED Ref<engine::Label> txtTips;
    /// The tap sound.
    AUTHORED Ref<SoundPlayerClip> sound;
    /// The arrow at the screen's edge that the map shows and hides.
    AUTHORED Ref<SceneObject> Arrow;
    /// The camera by which the map places that arrow.
    AUTHORED Ref<engine::Camera> sc;
    /// From the start of a drag on the joystick area until a frame after its end.
    bool isTouchAreaDrag = false;
    /// While set, taps do not select; only the scripts set it.
    bool isMapDrag = false;
    /// Between asking for a section's stage info and closing it.
    bool isSectionInfoShow = false;

private:
    void InitData(int32_t cid, int32_t sectionID, int32_t stageID);
    void InitChapterData(int32_t cd);
    void SetMap(Ref<UIChapterMap> map);
    void InitMap();
    void InitSelSection();
    void SavePlayer();
    Routine PlaySectionOpen();
    void OnOpenComplete();
    void OnSkipSectionOpen();
    Routine ShowSectionNodeAtFrameEnd();
    Routine EndDragAtFrameEnd();
    void OnJoystickMove(Vec3 direction);
    void OnTouchAreaPointerDown(Ref<engine::PointerEvent> eventData);
    void OnTouchAreaBeginDrag(Ref<engine::PointerEvent> eventData);
    void OnTouchAreaDrag(Ref<engine::PointerEvent> eventData);
    void OnTouchAreaEndDrag(Ref<engine::PointerEvent> eventData);
    void OnCloseStageInfoFromLua(QVClient::LuaGameEvent& evt);
    void OnStageEnterBattleFromLua(QVClient::LuaGameEvent& evt);
    void OnChangeChapterAndSectionFromLua(QVClient::LuaGameEvent& evt);

    Ref<QVClient::ChapterData> _chapterData;
    Ref<UISectionSelectPlayer> player;
    Ref<Framework::TouchArea> mapTouchArea;
    /// Blocks the map while a section's opening plays.
    Ref<SceneObject> guidLayer;
    Ref<engine::Button> btn_skip;
    Ref<UISectionItem> currentOpenItem;
    /// Every map loaded by this window, by chapter `ID`.
    engine::OrderedMap<int32_t, Ref<UIChapterMap>> maps;
    Ref<Transform> chapterRoot;
    Ref<UIChapterMap> chapterMap;
    Ref<Framework::VirtualJoystick> joystick;
    Ref<Framework::TouchArea> joystickArea;
    Ref<engine::CanvasGroup> joystickAreaCanvas;
    Ref<QVClient::Scope::QVScope> scope;
    engine::RoutineHandle sectionShowCo;
    engine::RoutineHandle endDragCo;
    engine::RoutineHandle PlaySectionOpenCo;
    bool playerIsMove = false;
    // The section (its `SectionID`) and stage that the opener asked for; zero once the map is set up.
    int32_t posSection = 0;
    int32_t posStage = 0;
    /// The shown map's camera takes the lens for the window's shape now, and the window's own camera its size.
    void FitTheMapsLens();
    /// `sc` takes its size and place for the window's shape now: as authored, but closer in a window taller than it
    /// is wide, as far as the sections' markers, badges and names stay inside it.
    void FitTheMapsView();
    /// The authored field of view of each map's camera, before it is scaled.
    engine::OrderedMap<int32_t, float> mapFOV;
    /// The authored orthographic size of `sc`, taken the first time it is fitted; 0 before.
    float authoredViewSize = 0;
    /// The authored local position of `sc`, taken with its size.
    Vec3 authoredViewPlace;
};

}  // namespace ZR
