/*
 * Runs the section map window: picks a chapter, loads or reuses its map, and settles where the
 * avatar stands and whether a section's stages open. Lua enters through `OpenCallBackFromLua`,
 * which fixes the chapter in `InitData` and then calls `Sel`; that leads, at once or after an
 * asynchronous load, to `SetMap` and `InitMap`. The requested section and stage wait in
 * `posSection` and `posStage` until `InitMap` uses them up. Touches are passed on to the joystick
 * and the avatar. The avatar's place is stored under the current chapter's id, so it must be saved
 * before `_chapterData` changes.
 */
#include "story/pve/ui_section_select_window.h"

#include <algorithm>
#include <cmath>

#include "assets/qv_asset_mgr.h"
#include "assets/sound/sound_players.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/runtime/framework/game_event_system.h"
#include "core/runtime/timing_mgr.h"
#include "core/settings/game_local_data_manager.h"
#include "engine/camera/virtual_camera.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/text/world_text.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/graphics/label.h"
#include "events/lua_game_event.h"
#include "events/qv_scope.h"
#include "lua/facades/ui_interface.h"
#include "lua/lua_event_extesion.h"
#include "lua/qv_lua_manager.h"
#include "player/pve/chapter_data.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "story/pve/pve_map_events.h"
#include "story/pve/pve_map_info.h"
#include "story/pve/ui_chapter_map.h"
#include "story/pve/ui_section_item.h"
#include "story/pve/ui_section_select_player.h"
#include "tables/rows/pve.h"
#include "ui/qv_ui_manager.h"
#include "ui/widgets/touch_area.h"
#include "ui/widgets/virtual_joystick.h"
#include "ui/windows/ui_util.h"

namespace ZR {

using QVClient::QVLog;

namespace {

using Framework::UIUtil;
using QVClient::LuaEventExtesion;
using QVClient::QVGamePVEDataMgr;
using QVClient::QVLuaManager;
using QVClient::TimingMgr;

constexpr std::string_view kScope = "globe.pveui";
constexpr std::string_view kStagePanel = "UIPanelPVEMapStage";
constexpr std::string_view kChapterPanel = "UIPanelChapterGame";
constexpr int32_t kNewChapterRedPoint = 102;

// Null while there is no root, so callers test the result before they add or remove a listener.
Ref<Framework::GameEventSystem> RootEvents() {
    const Ref<ZRRoot> root = ZRRoot::Instance();
    return root ? root->gameEventSystem : nullptr;
}

// Logs a missing object by its path. An object that is there but lacks the component is not
// logged, so the result has to be tested either way.
template <class T>
Ref<T> ComponentAt(const Ref<SceneObject>& root, std::string_view path) {
    const Ref<SceneObject> found = root->FindChild(path);
    if (!found) {
        QVLog::Error("section map window : no object at {0}", path);
        return nullptr;
    }
    return found->GetComponent<T>();
}

// A null component is passed over, which lets callers hand in optional widgets such as the
// joystick untested.
void SetShown(const Ref<engine::Component>& component, bool shown) {
    if (component) UIUtil::SetActive(component->GetSceneObject(), shown, 1);
}

// Compares the squared length, so vectors shorter than 0.00001 count as zero. `InitSelSection`
// uses it to read a stored position of zero as "nothing stored".
bool IsZero(Vec3 v) {
    return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f;
}

// Gives 0 for no chapter. `InitChapterData` relies on that: an id below 1 is its sign that there
// is no usable chapter.
int32_t ChapterIdOf(const Ref<QVClient::ChapterData>& chapter) {
    return chapter ? chapter->chapterInfo->ID() : 0;
}

/// The share of a tall window's width at its right that its closer view of the map leaves clear of the sections.
constexpr float kTallMapMargin = 0.05f;

}  // namespace

void UISectionSelectWindow::OnInitUI() {
    const Ref<SceneObject> self = GetSceneObject();
    const Ref<UISectionSelectWindow> me(this);
    sectionItems.clear();
    // Stays subscribed through a disable and is taken off in `OnDestroyUI`. A resize before a map
    // is set finds no `cameraMove`, and the lens is then left alone.
    engine::Screen::OnResized() += engine::Bind(this, &UISectionSelectWindow::FitTheMapsLens);
    chapterRoot = self->GetTransform()->FindChild("ChapterWidget");
    if (!chapterRoot) QVLog::Error("section map window : no object at ChapterWidget");

    if (const Ref<SceneObject> area = self->FindChild("PlayerArae")) {
        // The avatar's controller is added here rather than found on the object, so its link back
        // to the window has to be set by hand.
        player = area->AddComponent<UISectionSelectPlayer>();
        player->uiSectionSelect = me;
    } else {
        QVLog::Error("section map window : no object at PlayerArae");
    }

    if (const Ref<SceneObject> touchMove = self->FindChild("TouchMove")) {
        joystickArea = touchMove->AddComponent<Framework::TouchArea>();
        joystick = ComponentAt<Framework::VirtualJoystick>(touchMove, "MoveArea");
        joystickAreaCanvas = touchMove->GetComponent<engine::CanvasGroup>();
    } else {
        QVLog::Error("section map window : no object at TouchMove");
    }
    if (joystick) {
        // Hidden until `InitMap` has a map to walk on.
        SetShown(joystick, false);
        joystick->radius = joystickRadius;
        joystick->onJoystickMove = Bind(me, &UISectionSelectWindow::OnJoystickMove);
        joystick->onJoystickEnd = Bind(me, &UISectionSelectWindow::OnJoystickEnd);
    }
    if (joystickArea) {
        // The touch area, not the joystick, receives the fingers: its drag handlers pass the
        // events on, so a drag may begin anywhere on the area.
        joystickArea->onPointerDown += Bind(me, &UISectionSelectWindow::OnTouchAreaPointerDown);
        joystickArea->onPointerUp += Bind(me, &UISectionSelectWindow::OnTouchAreaPointerUp);
        joystickArea->onBeginDrag += Bind(me, &UISectionSelectWindow::OnTouchAreaBeginDrag);
        joystickArea->onDrag += Bind(me, &UISectionSelectWindow::OnTouchAreaDrag);
        joystickArea->onEndDrag += Bind(me, &UISectionSelectWindow::OnTouchAreaEndDrag);
    }

    if (const Ref<SceneObject> block = self->FindChild("TouchBlock")) {
        mapTouchArea = block->AddComponent<Framework::TouchArea>();
    } else {
        QVLog::Error("section map window : no object at TouchBlock");
    }

    guidLayer = self->FindChild("GuidLayer");
    if (guidLayer) {
        guidLayer->SetActive(false);
        btn_skip = ComponentAt<engine::Button>(self, "GuidLayer/Skip");
    } else {
        QVLog::Error("section map window : no object at GuidLayer");
    }
    // Hidden the way that `ShowTips` and the map show them again.
    if (Tips) UIUtil::SetActive(Tips, false, 1);
    if (Arrow) UIUtil::SetActive(Arrow, false, 1);
    UIController::OnInitUI();
}

void UISectionSelectWindow::OnDisableUI() {
    // A map hidden for a battle, or taken down at a logout, may not be destroyed before the program ends: the avatar's
    // place is kept now, so that the next login finds it where it was left.
    SavePlayer();
    if (player) player->cacheData = nullptr;
    // Undoes the switch made in `OpenCallBackFromLua`, which turns the fog off while the section
    // map is open.
    engine::Atmosphere::Current()->fog = true;
    const Ref<UISectionSelectWindow> me(this);
    if (mapTouchArea) mapTouchArea->onPointerClick -= Bind(me, &UISectionSelectWindow::OnMapClick);
    if (joystickArea) joystickArea->onPointerClick -= Bind(me, &UISectionSelectWindow::OnMapClick);
    if (btn_skip) btn_skip->onClick -= Bind(me, &UISectionSelectWindow::OnSkipSectionOpen);
    if (const auto events = RootEvents()) events->RemoveListener(Ref<Framework::GameEventListener>(me));
    UIController::OnDisableUI();
}

void UISectionSelectWindow::OnDestroyUI() {
    const Ref<UISectionSelectWindow> me(this);
    // Has to come before `chapterMap` is cleared below, since it asks the map to report the
    // camera's return.
    CloseSectionInfo();
    if (btn_skip) btn_skip->onClick -= Bind(me, &UISectionSelectWindow::OnSkipSectionOpen);
    // Saved while the map still stands: the avatar's `mapInfo` is a component of the map, and the
    // layer's turn is part of what is stored.
    SavePlayer();
    if (_chapterData) {
        // `InitChapterData` reads this back when neither the requested nor the currently selected
        // chapter can be used.
        GameLocalDataManager::SetInt(GameLocalDataManager::CHAPTER_CURRENT_SELECTED, ChapterIdOf(_chapterData));
    }
    if (const auto events = RootEvents()) events->RemoveListener(Ref<Framework::GameEventListener>(me));
    if (scope) {
        scope->Clear(false);
        scope = nullptr;
    }
    // Covers the maps of the chapters visited earlier too, which were merely hidden when the
    // chapter changed.
    for (const auto& [id, map] : maps) {
        if (map) QVClient::QVAssetMgr::DestroySceneNode(map->GetSceneObject()->InstanceId());
    }
    maps.clear();
    chapterMap = nullptr;
    // The routines run on members of this window, so none may be left to resume after it is gone.
    sectionShowCo.Kill();
    endDragCo.Kill();
    PlaySectionOpenCo.Kill();
    posSection = posStage = 0;
    mapFOV.clear();
    engine::Screen::OnResized() -= engine::Bind(this, &UISectionSelectWindow::FitTheMapsLens);
    UIController::OnDestroyUI();
}

void UISectionSelectWindow::OnUpdateUI() {}

void UISectionSelectWindow::OnReceive(Ref<Framework::GameEvent> ge) {
    // Brings back the avatar that `OnStageEnterBattleFromLua` hid.
    if (ge && ge->Name() == Framework::GameEvent::Name<ZRGE_PVEShowPlayer>()) SwitchPlayer(true);
}

Ref<QVClient::ChapterData> UISectionSelectWindow::chapterData() const {
    return _chapterData;
}

void UISectionSelectWindow::SetchapterData(Ref<QVClient::ChapterData> value) {
    _chapterData = std::move(value);
}

Ref<UISectionItem> UISectionSelectWindow::CurrentOpenItem() const {
    return currentOpenItem;
}

// The skip layer is shown exactly while a node is set. Setting null ends an opening, and the
// visibility of the nodes is then worked out again from the layer's present turn.
void UISectionSelectWindow::SetCurrentOpenItem(Ref<UISectionItem> value) {
    currentOpenItem = std::move(value);
    if (guidLayer) guidLayer->SetActive(currentOpenItem != nullptr);
    if (!currentOpenItem && player && player->mapInfo) {
        player->ShowSectionNode(player->mapInfo->GetTransform()->LocalRotation());
    }
}

// `InitData` goes first because `Sel` reads the chapter it chose. With the map already loaded,
// `Sel` runs through `SetMap` and `InitMap` before it returns; otherwise this method ends before
// there is a map.
void UISectionSelectWindow::OpenCallBackFromLua(int32_t cid, int32_t sectionID, int32_t stageID) {
    const Ref<UISectionSelectWindow> me(this);
    InitData(cid, sectionID, stageID);
    engine::Atmosphere::Current()->fog = false;
    // Taken off first, so that opening again without a disable in between does not listen twice.
    for (const Ref<Framework::TouchArea>& area : {mapTouchArea, joystickArea}) {
        if (!area) continue;
        area->onPointerClick -= Bind(me, &UISectionSelectWindow::OnMapClick);
        area->onPointerClick += Bind(me, &UISectionSelectWindow::OnMapClick);
    }
    if (btn_skip) {
        btn_skip->onClick -= Bind(me, &UISectionSelectWindow::OnSkipSectionOpen);
        btn_skip->onClick += Bind(me, &UISectionSelectWindow::OnSkipSectionOpen);
    }
    Sel();
    if (const auto events = RootEvents()) {
        const std::string& name = Framework::GameEvent::Name<ZRGE_PVEShowPlayer>();
        // Removing by name before adding keeps a single registration when the window is opened
        // twice in a row.
        events->RemoveListener(name, Ref<Framework::GameEventListener>(me));
        events->AddListener(name, Ref<Framework::GameEventListener>(me));
    }
    // The scope outlives a disable, so its subscriptions are made once for the window's life.
    if (!scope) {
        scope = QVClient::Scope::QVScope::Create(kScope);
        LuaEventExtesion::ListenLua(scope, "PVEMAP_CloseStageInfoFromLua",
                                    Bind(me, &UISectionSelectWindow::OnCloseStageInfoFromLua));
        LuaEventExtesion::ListenLua(scope, "PVEMAP_StageEnterBattleFromLua",
                                    Bind(me, &UISectionSelectWindow::OnStageEnterBattleFromLua));
        LuaEventExtesion::ListenLua(scope, "PVEMAP_ChangeChapterAndSectionFromLua",
                                    Bind(me, &UISectionSelectWindow::OnChangeChapterAndSectionFromLua));
    }
}

void UISectionSelectWindow::OnDeck() {
    QVClient::LuaInterface::UIInterface::OpenDeckBuild();
}

void UISectionSelectWindow::OnShowEquip() {
    QVClient::LuaInterface::UIInterface::OnEquip(QVClient::EquipPanelShowType::Equip, nullptr, 0);
}

void UISectionSelectWindow::OnBack() {
    QVLuaManager::CloseLuaUI(kChapterPanel, true);
    QVGamePVEDataMgr::Ins()->InitSelectData();
}

void UISectionSelectWindow::OnClickTitleBack() {
    // Leaving is refused while the avatar is on its way to another node.
    if (player && player->isJumping) return;
    OnBack();
}

// Shows the map of `_chapterData`. A map that was loaded before is set at once; a new one arrives
// later in the callback, when the window may have moved on to another chapter or be gone.
void UISectionSelectWindow::Sel() {
    if (!_chapterData) {
        QVLog::Error("section map window : no chapter to show");
        return;
    }
    const int32_t requested = ChapterIdOf(_chapterData);
    if (const auto found = maps.find(requested); found != maps.end()) {
        SetMap(found->second);
        return;
    }
    // Held weakly so that a pending load does not keep the window alive. A map that arrives after
    // the window has gone is destroyed in the callback.
    const Weak<UISectionSelectWindow> weak(Ref<UISectionSelectWindow>(this));
    QVClient::QVAssetMgr::CreateSceneNodeAsync(
        _chapterData->chapterInfo->blueprintPath(),
        [weak, requested](const std::string& assetName, Ref<SceneObject> go, int32_t) {
            if (!go) {
                QVLog::Error("section map window : no chapter map {0}", assetName);
                return;
            }
            const Ref<UISectionSelectWindow> window = weak.Lock();
            const Ref<UIChapterMap> map = go->GetComponent<UIChapterMap>();
            // A late map is kept under the chapter it was asked for, and only one for each chapter.
            if (!window || !map || window->maps.contains(requested)) {
                if (!map) QVLog::Error("section map window : {0} has no chapter map", assetName);
                QVClient::QVAssetMgr::DestroySceneNode(go->InstanceId());
                return;
            }
            window->maps[requested] = map;
            // If chapter 3 was asked for and the player went on to chapter 5 before it loaded, map
            // 3 is stored under 3 and hidden. Going back to 3 then finds it in `maps` without
            // another load.
            if (ChapterIdOf(window->_chapterData) == requested) {
                window->SetMap(map);
            } else {
                go->SetActive(false);
            }
        });
}

void UISectionSelectWindow::SelSection() {
    // Walks a copy, so that a change to `sectionItems` during a refresh cannot invalidate the
    // loop.
    for (const Ref<UISectionItem>& item : std::vector(sectionItems)) {
        if (item) item->Refresh();
    }
}

// Opens the stage panel through Lua with the stage in `posStage`, so within `InitMap` it has to
// run before that is reset to 0. With `needPos` and a node, the avatar is first put on that node;
// a null node leaves it where it is.
void UISectionSelectWindow::ShowSectionInfo(Ref<QVClient::SectionData> section, Ref<UISectionItem> uiitem,
                                            bool needPos) {
    isSectionInfoShow = true;
    if (!section) {
        QVLog::Error("section map window : no section to show the stages of");
        return;
    }
    // A map event has no stage panel here. Returning at this point also means that the joystick
    // stays as it was and the avatar is not moved, even with `needPos`.
    if (QVGamePVEDataMgr::IsMapEventBySectionData(section)) return;
    SetShown(joystick, false);
    if (needPos && uiitem && player) player->SetPosition(uiitem, true);
    QVLuaManager::FireEventToLuaInt("PVEMAP_TryOpenStageInfo", ChapterIdOf(_chapterData),
                                    section->sectionInfo->SectionID(), posStage, 0);
}

void UISectionSelectWindow::CloseSectionInfo() {
    isSectionInfoShow = false;
    if (chapterMap) {
        const Weak<UISectionSelectWindow> weak(Ref<UISectionSelectWindow>(this));
        // The joystick comes back when the map reports that its camera has returned, not right
        // away. The window is held weakly because it may be closed in the meantime.
        chapterMap->OnCameraReturn([weak] {
            if (const Ref<UISectionSelectWindow> window = weak.Lock()) SetShown(window->joystick, true);
        });
    }
    QVLuaManager::CloseLuaUI(kStagePanel, true);
}

void UISectionSelectWindow::SwitchPlayer(bool isOn) {
    if (player) player->GetSceneObject()->SetActive(isOn);
}

// Matches by `SectionID()` and stops at the first node found. A section that is not shown on the
// map has no place to jump to, so its stages are opened directly without moving the avatar.
void UISectionSelectWindow::OnFastSelect(int32_t sectionID) {
    for (const Ref<UISectionItem>& item : std::vector(sectionItems)) {
        const Ref<QVClient::SectionData> section = item ? item->Section() : nullptr;
        if (!section || section->sectionInfo->SectionID() != sectionID) continue;
        if (!section->sectionInfo->isShowInMap()) {
            ShowSectionInfo(section, nullptr, true);
        } else if (player) {
            player->OnFastJump(item);
            player->SetStartStage(item);
        }
        return;
    }
}

// Switches the object only on a change of state. An empty tip shows the box with the text it
// already had.
void UISectionSelectWindow::ShowTips(bool isShow, std::string tip) {
    if (!Tips) return;
    if (UIUtil::IsActive(Tips) != isShow) UIUtil::SetActive(Tips, isShow, 1);
    if (isShow && !tip.empty() && txtTips) txtTips->SetText(std::move(tip));
}

void UISectionSelectWindow::PlaySound() {
    if (sound) sound->Play();
}

void UISectionSelectWindow::OnMapClick([[maybe_unused]] Ref<engine::PointerEvent> eventData) {
    if (player) player->OnMapClick();
}

void UISectionSelectWindow::OnJoystickEnd() {
    playerIsMove = false;
    // A zero direction is how the avatar is told that the joystick was released.
    if (player) player->Move({});
    // Where the avatar comes to rest is kept at once, as the program may end before the map is closed.
    SavePlayer();
}

void UISectionSelectWindow::OnTouchAreaPointerUp([[maybe_unused]] Ref<engine::PointerEvent> eventData) {}

void UISectionSelectWindow::ResetGridPos() {}

// The section and stage are only noted here. `InitMap` acts on them, which may be some frames
// later if the map has yet to load.
void UISectionSelectWindow::InitData(int32_t cid, int32_t sectionID, int32_t stageID) {
    InitChapterData(cid);
    posSection = sectionID;
    posStage = stageID;
    SwitchPlayer(true);
}

// Tries the requested chapter if it is unlocked, then the currently selected one if its type is 0,
// then the stored one, and last the latest chapter. For example, a request for a locked chapter 7
// with chapter 3 of type 0 selected gives 3. The caller must therefore read `_chapterData` rather
// than assume it got `cd`. It can still end up null, which `Sel` reports.
void UISectionSelectWindow::InitChapterData(int32_t cd) {
    const Ref<QVGamePVEDataMgr> progress = QVGamePVEDataMgr::Ins();
    if (cd != 0) {
        _chapterData = progress->GetChapter(cd);
        if (_chapterData && QVLuaManager::Ins()->CheckChapterUnlock(_chapterData->chapterInfo->ID())) return;
    }
    _chapterData = progress->GetChapter(progress->CurPVESelectChapterId());
    if (_chapterData && static_cast<int32_t>(_chapterData->chapterInfo->Type()) == 0) return;
    int32_t id = GameLocalDataManager::GetInt(GameLocalDataManager::CHAPTER_CURRENT_SELECTED, 0);
    // Nothing stored reads as 0, the default passed above.
    if (id < 1) {
        const Ref<QVClient::ChapterData> last = progress->GetLastChapter();
        id = ChapterIdOf(last);
    }
    _chapterData = progress->GetChapter(id);
}

void UISectionSelectWindow::SetMap(Ref<UIChapterMap> map) {
    if (!map) return;
    chapterMap = map;
    const Ref<SceneObject> mapObject = map->GetSceneObject();
    // Set before the first `FitTheMapsLens`, which looks for the lens under it; otherwise the
    // camera of the previous map would be fitted.
    cameraMove = mapObject->FindChild("CameraMove");
    const Ref<SceneObject> camera = cameraMove ? cameraMove->FindChild("DefultCamera") : nullptr;
    if (!camera) QVLog::Error("section map window : the chapter map has no CameraMove/DefultCamera");
    map->cameraTrans = camera ? camera->GetTransform() : nullptr;
    const Ref<engine::VirtualCamera> virtualCamera = camera ? camera->GetComponent<engine::VirtualCamera>() : nullptr;
    // The authored value is taken once, so that showing the map again does not scale it twice.
    if (virtualCamera && !mapFOV.contains(ChapterIdOf(_chapterData)))
        mapFOV[ChapterIdOf(_chapterData)] = virtualCamera->FieldOfView();
    FitTheMapsLens();
    map->uiSectionSelect = Ref<UISectionSelectWindow>(this);
    const Ref<Transform> transform = mapObject->GetTransform();
    // The local transform is reset after the parenting, so the map sits at the root's origin
    // whatever place it was created with or had before.
    transform->SetParent(chapterRoot, false);
    transform->SetLocalPosition({});
    transform->SetLocalRotation(Quat::Identity());
    transform->SetLocalScale({1, 1, 1});
    // Runs while a newly chosen map may still be inactive, so that the sections and the avatar are
    // set up before the map is switched on.
    InitMap();
    mapObject->SetActive(true);
    // The sections' reach is known only now that they stand on the map with their names.
    FitTheMapsLens();
    const int32_t id = ChapterIdOf(_chapterData);
    // The new-chapter mark is used up once its own chapter is shown; opening another chapter
    // leaves it and its red point in place.
    if (GameLocalDataManager::HasKey(GameLocalDataManager::RP_NEWCHAPTER) &&
        GameLocalDataManager::GetInt(GameLocalDataManager::RP_NEWCHAPTER) == id) {
        GameLocalDataManager::DeleteKey(GameLocalDataManager::RP_NEWCHAPTER);
        QVLuaManager::RefreshRPState(kNewChapterRedPoint, false);
    }
}

// Called on each resize as well as by `SetMap`, so it starts from the value kept in `mapFOV` and
// not from the lens's present one. Otherwise repeated calls would scale the view again and again.
void UISectionSelectWindow::FitTheMapsLens() {
    const Ref<SceneObject> camera = cameraMove ? cameraMove->FindChild("DefultCamera") : nullptr;
    const Ref<engine::VirtualCamera> virtualCamera = camera ? camera->GetComponent<engine::VirtualCamera>() : nullptr;
    const int32_t id = ChapterIdOf(_chapterData);
    if (virtualCamera && mapFOV.contains(id))
        virtualCamera->SetFieldOfView(QVClient::QVUIManager::Ins()->FitFieldOfView(mapFOV[id]));
    if (sc && sc->orthographic) FitTheMapsView();
}

// Needs `sc`, which the caller tests. The result depends on the window's size and the sections,
// not on earlier calls, because the design's view is restored before anything is measured.
void UISectionSelectWindow::FitTheMapsView() {
    // A map that lives on a canvas keeps the design's width in a narrow window. Taller than it is wide, that leaves
    // it a strip across the middle: there the view closes in, towards the size at which the map shows as large as in
    // a square window of that height. It closes in on the sections' left edge, which stays where the design has it,
    // clear of the stages' sheet on the left, and no further than leaves the furthest marker, badge or name on the
    // right inside the window. The sections turn with the drum about an axis across the window, so how far each
    // reaches sideways holds wherever the avatar stands; every section counts, also those turned out of sight now.
    const Ref<Transform> lens = sc->GetTransform();
    // Zero or less means that the design's view has not been taken yet. It is taken before the
    // first change to the camera, and never again.
    if (authoredViewSize <= 0) {
        authoredViewSize = sc->orthographicSize;
        authoredViewPlace = lens->LocalPosition();
    }
    // Restored before the early return as well, so a window that has become wide again gets the
    // design's view back.
    sc->orthographicSize = authoredViewSize;
    lens->SetLocalPosition(authoredViewPlace);
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    if (!QVClient::QVUIManager::Ins()->IfMatchWidth() || width <= 0 || height <= 0 || width >= height) return;
    // The sections' reach across the view as the design has it, in shares of the view's width.
    float left = 1, right = 0;
    const auto measure = [&](const Ref<engine::Renderer>& part) {
        if (!part) return;
        const engine::Bounds bounds = part->WorldBounds();
        for (const Vec3 corner : {bounds.Min(), bounds.Max()}) {
            const float across = sc->WorldToViewport(corner).x;
            left = std::min(left, across);
            right = std::max(right, across);
        }
    };
    for (const Ref<UISectionItem>& item : sectionItems) {
        if (!item) continue;
        measure(item->icon);
        measure(item->nameBg);
        measure(item->sectionName);
    }
    // Sections that already reach outside the design's view give no usable edge to hold on to, so
    // the view stays as designed.
    if (right <= left || left < 0 || right > 1) return;
    // With a window of 1000 by 1500, `left` 0.3 and `right` 0.8, the window allows 1.5 and the
    // sections (0.95 - 0.3) / 0.5 = 1.3, so the view closes in by 1.3. The sections then span 0.3
    // to 0.95. The lower bound of 1 keeps the view from widening: 0.3 to 0.98 would give about
    // 0.96.
    const float closer = std::min(height / width, std::max(1.0f, (1 - kTallMapMargin - left) / (right - left)));
    const float size = authoredViewSize / closer;
    // The left edge stays put: the view's middle moves towards it by what the narrower view gives up on that side.
    const float shift = (left - 0.5f) * 2 * sc->Aspect() * (authoredViewSize - size);
    sc->orthographicSize = size;
    lens->SetPosition(lens->Position() + lens->Right() * shift);
}

// Sets up the shown map for `_chapterData`: fills the node list, hands the map to the avatar, then
// decides on the section to open. The list must be filled before the avatar is placed, as
// `InitSelSection` searches it.
void UISectionSelectWindow::InitMap() {
    const Ref<QVGamePVEDataMgr> progress = QVGamePVEDataMgr::Ins();
    chapterMap->SetData(_chapterData);
    SetShown(joystick, true);

    sectionItems.clear();
    // Keeps the map's own order, which matters: the first entry is where the avatar goes when
    // nothing better is known. Entries without a node are left out, so the loops below need no
    // null test.
    for (const UIChapterMap::SectionItem& entry : chapterMap->sectionList) {
        if (const Ref<UISectionItem> item = chapterMap->GetItemByID(entry.id)) sectionItems.push_back(item);
    }
    if (player) {
        // Angles are read as signed, so a rig tilted to x = 350 is remembered as -10. A later turn
        // back to this rotation then takes the short way.
        if (cameraMove)
            oriCameraMoveRotation = player->FormationRotation(cameraMove->GetTransform()->LocalEulerAngles());
        const Ref<SceneObject> widget = chapterMap->GetSceneObject()->FindChild("SectionWidget");
        player->mapInfo = widget ? widget->GetComponent<PVEMapInfo>() : nullptr;
        if (!player->mapInfo) QVLog::Error("section map window : the chapter map has no SectionWidget with its tuning");
        // The avatar's `SetMapInfo` and `Init` work from `mapInfo` and `uichapter`, so both are
        // set first. On a change of chapter they would otherwise use the previous map.
        player->uichapter = chapterMap;
        player->SetMapInfo();
        player->Init(chapterMap->GetSceneObject());
    }
    if (progress->CurPVESelectStageID() == -1 || currentOpenItem) CloseSectionInfo();

    Ref<UISectionItem> asked;
    if (posSection != 0) {
        for (const Ref<UISectionItem>& item : sectionItems) {
            if (item->Section() && item->Section()->sectionInfo->SectionID() == posSection) {
                asked = item;
                break;
            }
        }
    }
    // A requested section that has no node or is still locked falls back to the usual choice
    // instead of failing.
    if (asked && QVLuaManager::Ins()->CheckSectionUnlock(posSection)) {
        ShowSectionInfo(asked->Section(), asked, true);
    } else {
        InitSelSection();
    }
    // Used up by now, also when the section was not found, so that showing a map again does not
    // open the same stage once more.
    posSection = posStage = 0;
    // Started after the avatar is placed. The routine itself waits two frames before it moves the
    // camera.
    if (currentOpenItem) PlaySectionOpenCo = TimingMgr::RunProcedureFiber(PlaySectionOpen());
    if (progress->currentCanFigheChapter() != progress->lastFightChapter()) {
        QVLuaManager::FireEventToLua("PVEMAP_ShowNewChapterOpen");
    }
    QVLuaManager::FireEventToLuaInt("PVEMAP_ChooseChapterComplete", ChapterIdOf(_chapterData), 0, 0, 0);
}

// Chooses the avatar's place when no section was asked for: the stored place of this chapter, else
// the selected section's node, else the last section that can be selected, else the first node.
// Does nothing on a map without nodes, which makes the use of the first node at the end valid.
void UISectionSelectWindow::InitSelSection() {
    if (!player || sectionItems.empty()) return;
    const Ref<QVGamePVEDataMgr> progress = QVGamePVEDataMgr::Ins();
    const int32_t chapterId = ChapterIdOf(_chapterData);
    // The selected section belongs to the selected chapter, so it counts only when that is the
    // chapter on show.
    const bool here = chapterId == progress->CurPVESelectChapterId();
    // Compares `ID()`, unlike `InitMap` and `OnFastSelect`, which compare `SectionID()`. The two
    // must not be mixed up when a section number is passed around.
    const auto nodeOf = [&](int32_t sectionId) -> Ref<UISectionItem> {
        for (const Ref<UISectionItem>& item : sectionItems) {
            if (item->Section() && item->Section()->sectionInfo->ID() == sectionId) return item;
        }
        return nullptr;
    };
    const Ref<UISectionItem> sel = nodeOf(progress->CurPVESelectSectionId());
    const bool saved = !IsZero(GameLocalDataManager::GetVector3(
        player->GetSaveKey(std::string(GameLocalDataManager::CHAPTER_PLAYER_POSITION), chapterId)));
    const auto placeAt = [&](const Ref<UISectionItem>& item, bool focus) {
        player->SetPosition(item, focus);
        player->SetStartStage(item);
    };

    if (saved) {
        // The stored place comes first, but opening the selected section's stages below moves the
        // avatar on to that section's node, unless the section is a map event.
        player->InitPlayerPosition(chapterId);
        if (sel && here) {
            // The stages stay closed in one case: the section is clear while the current stage is
            // not. The branch without a stored place applies the same test, written the other way
            // round.
            if (!(sel->Section()->IsClear() && !progress->curStageIsClear())) {
                ShowSectionInfo(sel->Section(), sel, true);
            }
        } else if (const Ref<QVClient::SectionData> section =
                       progress->GetSection(_chapterData, progress->CurPVESelectSectionId());
                   section && here) {
            // The selected section has no node on this map, so its stages open while the avatar
            // keeps the restored place.
            ShowSectionInfo(section, nullptr, true);
        }
        return;
    }
    if (sel && here) {
        if (!sel->Section()->IsClear() || progress->curStageIsClear()) {
            // Placed here rather than by `ShowSectionInfo`, which gets no node: that method
            // returns early for a map event, and the avatar would then have no place at all.
            placeAt(sel, true);
            ShowSectionInfo(sel->Section(), nullptr, true);
        } else {
            placeAt(sel, false);
        }
        return;
    }
    const Ref<QVClient::SectionData> last = progress->GetLastCanSelectSection();
    const Ref<UISectionItem> lastNode = last ? nodeOf(last->sectionInfo->ID()) : nullptr;
    placeAt(lastNode && here ? lastNode : sectionItems.front(), false);
}

// Stores under the id of the present `_chapterData`, so it must run before a new chapter is
// chosen.
void UISectionSelectWindow::SavePlayer() {
    if (player && _chapterData) player->SaveLocalMapInfo(ChapterIdOf(_chapterData));
}

Routine UISectionSelectWindow::PlaySectionOpen() {
    co_yield engine::Wait::EndOfFrame();
    co_yield engine::Wait::EndOfFrame();
    // Read after the two waits, since the opening may have ended or another node been set in the
    // meantime.
    const Ref<UISectionItem> item = currentOpenItem;
    if (!item || !chapterMap) co_return;
    SetShown(joystick, false);
    chapterMap->HideTipArrow();
    item->OnOpen();
    item->Appear();
    // From here the routine is over, and the opening ends through `OnOpenComplete` when the map
    // calls back.
    chapterMap->OnFocus(item->GetTransform()->Parent(), false,
                        Bind(Ref<UISectionSelectWindow>(this), &UISectionSelectWindow::OnOpenComplete));
}

// Reached from the map's camera move or straight from a skip. Clearing the node hides the skip
// layer and refreshes which nodes are shown.
void UISectionSelectWindow::OnOpenComplete() {
    QVLuaManager::FireEventToLua("PlayBuildCameraAnimeFinish");
    SetShown(joystick, true);
    SetCurrentOpenItem(nullptr);
}

void UISectionSelectWindow::OnSkipSectionOpen() {
    // Comes first because `OnOpenComplete` below clears `currentOpenItem`.
    if (currentOpenItem) currentOpenItem->StopSectionOpen();
    if (PlaySectionOpenCo.IsRunning()) {
        // Skipped before the camera moved: nothing is pending on the map, so the opening ends here.
        PlaySectionOpenCo.Kill();
        if (currentOpenItem) OnOpenComplete();
    } else if (chapterMap) {
        // The routine has already handed over to the map, so the map is told to stop its focus
        // move.
        chapterMap->OnStopFocus();
    }
    // Repeated skips leave a single refresh pending.
    sectionShowCo.Kill();
    sectionShowCo = TimingMgr::RunProcedureFiber(ShowSectionNodeAtFrameEnd());
}

Routine UISectionSelectWindow::ShowSectionNodeAtFrameEnd() {
    co_yield engine::Wait::EndOfFrame();
    if (player && player->mapInfo) player->ShowSectionNode(player->mapInfo->GetTransform()->LocalRotation());
}

Routine UISectionSelectWindow::EndDragAtFrameEnd() {
    co_yield engine::Wait::EndOfFrame();
    // Put off to the end of the frame, so that whatever else handles the release in the same frame
    // still sees it as part of a drag.
    isTouchAreaDrag = false;
}

void UISectionSelectWindow::OnJoystickMove(Vec3 direction) {
    playerIsMove = true;
    if (player) player->Move(direction);
}

void UISectionSelectWindow::OnTouchAreaPointerDown([[maybe_unused]] Ref<engine::PointerEvent> eventData) {}

void UISectionSelectWindow::OnTouchAreaBeginDrag(Ref<engine::PointerEvent> eventData) {
    isTouchAreaDrag = true;
    if (!joystick) return;
    // The joystick gets the preparing call and the start together, because the touch area passes
    // nothing on before a drag has begun.
    joystick->OnInitializePotentialDrag(eventData);
    joystick->OnBeginDrag(eventData);
}

void UISectionSelectWindow::OnTouchAreaDrag(Ref<engine::PointerEvent> eventData) {
    if (joystick) joystick->OnDrag(eventData);
}

void UISectionSelectWindow::OnTouchAreaEndDrag(Ref<engine::PointerEvent> eventData) {
    if (joystick) joystick->OnEndDrag(eventData);
    // A routine that is already waiting will clear the flag, so no second one is started.
    if (!endDragCo.IsRunning()) endDragCo = TimingMgr::RunProcedureFiber(EndDragAtFrameEnd());
}

void UISectionSelectWindow::OnCloseStageInfoFromLua([[maybe_unused]] QVClient::LuaGameEvent& evt) {
    CloseSectionInfo();
}

void UISectionSelectWindow::OnStageEnterBattleFromLua([[maybe_unused]] QVClient::LuaGameEvent& evt) {
    // The place is stored before the battle, from which `OnReceive` later brings the avatar back.
    SavePlayer();
    SwitchPlayer(false);
}

void UISectionSelectWindow::OnChangeChapterAndSectionFromLua(QVClient::LuaGameEvent& evt) {
    if (!evt.luaParam) {
        QVLog::Error("section map window : a chapter change without its chapter and section");
        return;
    }
    // Lua counts from 1: the chapter comes first, the section second.
    const int32_t cid = evt.luaParam.Get<int32_t>(1);
    const int32_t sid = evt.luaParam.Get<int32_t>(2);
    // A section of the chapter on show needs no reload; the avatar jumps there, or the stages open
    // if the section is not on the map.
    if (cid == ChapterIdOf(_chapterData)) {
        OnFastSelect(sid);
        return;
    }
    // Must precede `InitData`, which replaces `_chapterData`; the old chapter's place would
    // otherwise be stored under the new chapter's id.
    SavePlayer();
    // Hidden, not destroyed: the map stays in `maps` and `Sel` reuses it on a return.
    if (chapterMap) chapterMap->GetSceneObject()->SetActive(false);
    InitData(cid, sid, 0);
    Sel();
    if (_chapterData) {
        // Stores the chapter that `InitData` settled on, which differs from `cid` when that one is
        // locked.
        GameLocalDataManager::SetInt(GameLocalDataManager::CHAPTER_CURRENT_SELECTED, ChapterIdOf(_chapterData));
    }
}

}  // namespace ZR
