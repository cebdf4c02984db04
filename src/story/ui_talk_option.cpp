/*
 * Drives the button bar of a dialogue and the smaller skip bar of a CG scene. Both look up their
 * buttons by path, listen for show and hide events in scopes of their own, and send a skip through
 * the same first-time question, which holds the story until it is answered. Auto mode itself lives
 * in the dialogue manager; the talk bar only switches it and mirrors it in two buttons. A skip
 * ends by destroying dialogues, unless a player without a name must choose one first; then the
 * choice's callback destroys them.
 */
#include "story/ui_talk_option.h"

#include <memory>

#include "battle/hud/battle_api.h"
#include "core/app/zr_loader.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/runtime/framework/game_event_system.h"
#include "core/settings/game_local_data_manager.h"
#include "engine/object/reset.h"
#include "engine/scene/scene.h"
#include "engine/sequence/director.h"
#include "engine/ui/controls/button.h"
#include "events/qv_scope.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "net/login/qv_game_account_mgr.h"
#include "net/login/zr_net_client.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "player/qv_game_op_statistics_mgr.h"
#include "protocol/records/settings.h"
#include "story/dialog_manager.h"
#include "story/story_events.h"
#include "story/story_time_line.h"
#include "story/ui_avg_review.h"
#include "tables/card.h"
#include "tables/rows/pve.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"
#include "ui/windows/ui_controller_manager.h"
#include "ui/windows/ui_util.h"

namespace ZR {

// Static, so the wish to unload outlives the bar that made it: whichever CG bar is updated next
// can finish the job.
bool UICGTalkOption::isSkip = false;
Ref<engine::Scene> UICGTalkOption::curLoadingScene;

namespace {

// Both are forgotten when the process starts over.
const engine::ResetHook resetSkip{engine::ResetStage::Game, [] {
                                      UICGTalkOption::isSkip = false;
                                      UICGTalkOption::curLoadingScene = nullptr;
                                  }};

}  // namespace

namespace {

constexpr std::string_view kOptionBarScope = "globe.avg.optionBtn";
constexpr std::string_view kCGBarScope = "globe.avg.cgOptionBtn";
constexpr int32_t kSkipTitleText = 1482;
constexpr int32_t kSkipMessageText = 1483;

// A missing path is logged and gives null. The helpers below accept null, so a bar lacking a
// button still works with the others.
Ref<engine::Button> ButtonAt(const Ref<SceneObject>& root, std::string_view path) {
    Ref<SceneObject> found = root->FindChild(path);
    if (!found) {
        QVClient::QVLog::Error("The story's button bar has no \"{0}\"", path);
        return nullptr;
    }
    return found->GetComponent<engine::Button>();
}

void AddClick(const Ref<engine::Button>& button, Delegate<void()> handler) {
    if (button) button->onClick += handler;
}

void SetObjectActive(const Ref<engine::Button>& button, bool active) {
    if (button) button->GetSceneObject()->SetActive(active);
}

void SetObjectActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SoftShow(const Ref<SceneObject>& object, bool shown) {
    if (object) Framework::UIUtil::SetActive(object, shown, shown ? 1.0f : 0.0f);
}

// Only a scale of zero on all three axes counts as hidden; {0, 1, 1} still counts as shown, and a
// null object as hidden.
bool ShownByScale(const Ref<SceneObject>& object) {
    return object && object->GetTransform()->LocalScale() != Vec3{0, 0, 0};
}

// Each bar listens in a scope of its own below the shared one, so that ending one bar spares the others.
QVClient::Lease<QVClient::Scope::QVScope> OwnScope(std::string_view shared) {
    Ref<QVClient::Scope::QVScope> parent = QVClient::Scope::QVScope::Create(shared);
    return parent ? parent->AddChild("") : nullptr;
}

void EndScope(QVClient::Lease<QVClient::Scope::QVScope>& scope) {
    // Out of the shared scope too, where it would stay, empty, for as long as the game runs.
    if (Ref<QVClient::Scope::QVScope> live = scope.Lock()) live->Remove();
    scope = nullptr;
}

// Pauses every dialogue and every scene that a story lets in which is playing now, and the pending auto step, so that
// nothing of the story goes on while a question about it is open; gives back the directors that it paused.
std::vector<Weak<engine::Director>> HoldTheStory() {
    const Ref<DialogManager> dialogs = DialogManager::Ins();
    // A copy, so that appending the other timelines leaves the manager's own list alone.
    std::vector<Ref<engine::Director>> directors = dialogs->dialogList;
    directors.insert(directors.end(), dialogs->unControlTimelines.begin(), dialogs->unControlTimelines.end());
    // Weak, so that an open question keeps no director alive; one that is gone by the time of the
    // answer simply fails to lock.
    std::vector<Weak<engine::Director>> held;
    for (const Ref<engine::Director>& director : directors) {
        if (!director || !director->IsPlaying()) continue;
        director->Pause();
        held.emplace_back(director);
    }
    dialogs->StopGoNextIenumerator();
    return held;
}

// The question was put aside: what was playing plays on, and a line that waits goes on by itself again in auto mode.
// A director that was paused already (a line waiting for its click) stays as it was.
void LetTheStoryGoOn(const std::vector<Weak<engine::Director>>& held) {
    for (const Weak<engine::Director>& each : held) {
        if (const Ref<engine::Director> director = each.Lock(); director && !director->IsPlaying()) director->Play();
    }
    const Ref<DialogManager> dialogs = DialogManager::Ins();
    // The talk bar has left auto mode before it asks, but the CG bar has not, so there the mode
    // can still be on and its stopped step has to be started anew.
    if (dialogs->IsAutoMode()) dialogs->EnterAutoMode();
}

// Asks once for each account before its first skip; the answer is recorded before it is given. While the question is
// open the story waits for the answer: left to run on, a late yes would skip what came after the question, or
// nothing at all once the part that was asked about had ended.
void ConfirmFirstSkip(Delegate<void()> skip) {
    if (GameLocalDataManager::GetInt(GameLocalDataManager::GUIDE_SKIPAVG, 0) == 1) {
        skip();
        return;
    }
    // Putting the question aside uses it up as well: the next press finds 1 and skips at once.
    GameLocalDataManager::SetInt(GameLocalDataManager::GUIDE_SKIPAVG, 1);
    // Shared, so that copies of the delegate refer to one list of held directors.
    const auto held = std::make_shared<const std::vector<Weak<engine::Director>>>(HoldTheStory());
    const Delegate<void()> goOn([held] { LetTheStoryGoOn(*held); });
    QVClient::LuaInterface::UIInterface::ShowConfirmBox(
        TableString::Get(kSkipTitleText), TableString::Get(kSkipMessageText), std::move(skip), goOn, "", "");
}

void OpenNameSelection(Delegate<void()> onChosen) {
    QVClient::QVLuaManager::CloseLuaUI("UIPanelAVG", true);
    QVClient::LuaInterface::UIInterface::OpenGenderSelect(std::move(onChosen), true);
}

}  // namespace

UITalkOption::UITalkOption() = default;

// Finds the parts by path and then subscribes. The talk and question objects are siblings of the
// bar, so they are looked up through the parent; without a parent they stay null and the show and
// hide helpers pass over them.
void UITalkOption::OnInitUI() {
    const Ref<SceneObject> self = GetSceneObject();
    reviewBtn = ButtonAt(self, "Top/Review");
    branchBtn = ButtonAt(self, "Top/Branch");
    hideBtn = ButtonAt(self, "Top/Hide");
    autoBtn = ButtonAt(self, "Top/Auto");
    autoOffBtn = ButtonAt(self, "Top/AutoOff");
    skipBtn = ButtonAt(self, "Top/Skip");
    maskAreaBtn = ButtonAt(self, "MaskArea");
    if (Ref<SceneObject> review = self->FindChild("Review")) reviewWindow = review->GetComponent<UIAVGReview>();
    top = self->FindChild("Top");
    if (Ref<SceneObject> parent = self->Parent()) {
        talkUI = parent->FindChild("TalkUI");
        selectQuestion = parent->FindChild("SelectQuestion");
        selectGrid = parent->FindChild("SelectGrid");
    }
    if (maskAreaBtn) SoftShow(maskAreaBtn->GetSceneObject(), false);

    AddClick(reviewBtn, engine::Bind(this, &UITalkOption::OnReview));
    AddClick(branchBtn, engine::Bind(this, &UITalkOption::OnBrance));
    AddClick(hideBtn, engine::Bind(this, &UITalkOption::OnHide));
    AddClick(autoBtn, engine::Bind(this, &UITalkOption::OnAuto));
    AddClick(autoOffBtn, engine::Bind(this, &UITalkOption::OnAutoOff));
    AddClick(skipBtn, engine::Bind(this, &UITalkOption::OnSkip));
    AddClick(maskAreaBtn, engine::Bind(this, &UITalkOption::OnMaskArea));

    // Ending the old scope first keeps a repeated init from handling each event twice.
    EndScope(qv);
    qv = OwnScope(kOptionBarScope);
    if (Ref<QVClient::Scope::QVScope> scope = qv.Lock()) {
        scope->Listen<DialogEventShowOptionBtn>(engine::Bind(this, &UITalkOption::OnShowOptionBtn));
        scope->Listen<DialogEventHideOptionBtn>(engine::Bind(this, &UITalkOption::OnHideOptionBtn));
    }
    // The flag does the same for the game event system: one listener per bar, however often init
    // runs, and OnDestroy removes it only if it was added.
    if (!listensForAutoMode) {
        ZRRoot::Instance()->gameEventSystem->AddListener(Framework::GameEvent::Name<ZRGE_DialogSwitchAutoMode>(),
                                                         Ref<Framework::GameEventListener>(Ref<UITalkOption>(this)));
        listensForAutoMode = true;
    }
    // Another bar may have switched the mode before this one began to listen, so the buttons start
    // from the manager's state and not from an event.
    ShowAutoMode(DialogManager::Ins()->IsAutoMode());
}

void UITalkOption::OnEnableUI() {
    SkipBtnEnable();
    Sel();
    ShowAutoMode(DialogManager::Ins()->IsAutoMode());
}

void UITalkOption::OnDestroy() {
    EndScope(qv);
    if (listensForAutoMode) {
        ZRRoot::Instance()->gameEventSystem->RemoveListener(Framework::GameEvent::Name<ZRGE_DialogSwitchAutoMode>(),
                                                            Ref<Framework::GameEventListener>(Ref<UITalkOption>(this)));
        listensForAutoMode = false;
    }
    UISubController::OnDestroy();
}

void UITalkOption::OnReceive(Ref<Framework::GameEvent> ge) {
    if (const auto* change = dynamic_cast<const ZRGE_DialogSwitchAutoMode*>(ge.Get())) {
        ShowAutoMode(change->enterAutoMode);
    }
}

// Shows exactly one of the two buttons: with the mode on, the one that turns it off. It changes no
// mode, so the event handler can call it without sending the switch round again.
void UITalkOption::ShowAutoMode(bool on) {
    SetObjectActive(autoBtn, !on);
    SetObjectActive(autoOffBtn, on);
}

void UITalkOption::Open() {
    SetObjectActive(top, true);
    SetObjectActive(skipBtn, true);
}

void UITalkOption::Close() {
    SetObjectActive(top, false);
    SetObjectActive(skipBtn, false);
}

void UITalkOption::Sel() {}

void UITalkOption::SkipBtnEnable() {
    if (skipBtn) skipBtn->SetInteractable(true);
}

void UITalkOption::SkipBtnDisable() {
    if (skipBtn) skipBtn->SetInteractable(false);
}

void UITalkOption::OnReview() {
    // Must be read before OnAutoOff, after which the manager would no longer report the mode the
    // player had chosen.
    autoModeBeforeReview = DialogManager::Ins()->IsAutoMode();
    OnAutoOff();
    QVClient::Battle::BattleAPI::FireEventHideOptionBtn();
    if (reviewWindow) reviewWindow->Open();
}

void UITalkOption::OnReviewClosed() {
    // The flag is used once; a further close without a new opening does not start auto mode.
    if (!autoModeBeforeReview) return;
    autoModeBeforeReview = false;
    EnterAutoMode();
}

void UITalkOption::OnBrance() {
    OnAutoOff();
}

void UITalkOption::OnHide() {
    OnAutoOff();
    SoftShow(talkUI, false);
    // Both states are read before anything is hidden, since afterwards the scale could no longer
    // tell. With a question showing and the grid hidden they are true and false, and OnMaskArea
    // brings back the question alone.
    cacheSelectQuestionActiveState = ShownByScale(selectQuestion);
    cacheSelectGridActiveState = ShownByScale(selectGrid);
    if (cacheSelectGridActiveState) SoftShow(selectGrid, false);
    if (cacheSelectQuestionActiveState) SoftShow(selectQuestion, false);
    SetObjectActive(top, false);
    // The mask lies over the whole story to take the click that brings it back; off, it is inactive, since even
    // hidden it would take the clicks meant for the lines beneath.
    SetObjectActive(maskAreaBtn, true);
    if (maskAreaBtn) SoftShow(maskAreaBtn->GetSceneObject(), true);
}

void UITalkOption::OnAuto() {
    EnterAutoMode();
}

void UITalkOption::OnAutoOff() {
    ExitAutoMode();
}

void UITalkOption::OnSkip() {
    OnAutoOff();
    ConfirmFirstSkip(engine::Bind(this, &UITalkOption::SkipAvg));
}

void UITalkOption::OnMaskArea() {
    // Undoes OnHide. The talk box comes back in any case, the question and grid only as
    // remembered. Auto mode, which OnHide left, stays off.
    SoftShow(talkUI, true);
    SoftShow(selectQuestion, cacheSelectQuestionActiveState);
    SoftShow(selectGrid, cacheSelectGridActiveState);
    if (maskAreaBtn) SoftShow(maskAreaBtn->GetSceneObject(), false);
    SetObjectActive(maskAreaBtn, false);
    SetObjectActive(top, true);
    SetObjectActive(skipBtn, true);
}

void UITalkOption::EnterAutoMode() {
    ShowAutoMode(true);
    DialogManager::Ins()->EnterAutoMode();
}

void UITalkOption::ExitAutoMode() {
    ShowAutoMode(false);
    DialogManager::Ins()->ExitAutoMode();
}

// Runs at once when the account has been asked before, else on a yes. The button is disabled first
// so that a second press cannot start another skip; OnEnableUI or the next show event enables it
// again.
void UITalkOption::SkipAvg() {
    SkipBtnDisable();
    OnAutoOff();
    const Ref<DialogManager> dialogs = DialogManager::Ins();
    // With a name still to be chosen, the skip stops here: no request, no count and no skip event.
    // OnSkipNameSet destroys the dialogues after the choice.
    if (dialogs->CheckShowNameSet() && !QVClient::QVGameAccountMgr::Ins()->CheckHasPlayerName()) {
        OpenNameSet();
        return;
    }
    const int32_t stageId = QVClient::QVGamePVEDataMgr::Ins()->CurPVESelectStageID();
    // The server request is sent only if the selected stage has a row in the table; the count, the
    // event and the clean-up below happen either way.
    if (::ZRTable::Instance()->card()->GetStageByID(stageId)) {
        ZRNetClient::Instance()->SkipStoryReq(ZRLoader::Instance()->storyData->curMainStoryID);
    }
    QVClient::QVGameOpStatisticsMgr::Ins()->AddOperationCountOnce(Protocol::EClickType::SKIP);
    // Sent while the dialogues still stand; they are destroyed as the last step.
    ZRRoot::Instance()->gameEventSystem->SendMessage(Make<ZRGE_DialogSkip>());
    dialogs->DestoryAllDialog();
}

void UITalkOption::OpenNameSet() {
    OpenNameSelection(engine::Bind(this, &UITalkOption::OnSkipNameSet));
    // The main dialogue is only paused and put out of sight here, since it is destroyed once the
    // choice has been made.
    if (Ref<engine::Director> main = DialogManager::Ins()->GetCurMainDialog()) {
        main->Pause();
        main->GetSceneObject()->SetActive(false);
    }
}

void UITalkOption::OnSkipNameSet() {
    DialogManager::Ins()->DestoryAllDialog();
}

void UITalkOption::OnShowOptionBtn(DialogEventShowOptionBtn& evt) {
    // Done for either type, because SkipAvg may have left the button disabled. For a type other
    // than AVG the whole top goes, and the skip button, being its child, goes with it.
    SkipBtnEnable();
    if (evt.type == ShowOptionBtnType::AVG) {
        SetObjectActive(top, true);
        SetObjectActive(skipBtn, true);
    } else {
        SetObjectActive(top, false);
    }
}

void UITalkOption::OnHideOptionBtn(DialogEventHideOptionBtn& /*evt*/) {
    SetObjectActive(top, false);
}

UICGTalkOption::UICGTalkOption() = default;

void UICGTalkOption::OnCreate() {
    timeLineList = MakeList<Ref<engine::Director>>();
    skipBtn = ButtonAt(GetSceneObject(), "Top/Skip");
    AddClick(skipBtn, engine::Bind(this, &UICGTalkOption::OnSkip));
    qv = OwnScope(kCGBarScope);
    if (Ref<QVClient::Scope::QVScope> scope = qv.Lock()) {
        scope->Listen<DialogEventShowOptionBtn>(engine::Bind(this, &UICGTalkOption::OnShowOptionBtn));
        scope->Listen<DialogEventHideOptionBtn>(engine::Bind(this, &UICGTalkOption::OnHideOptionBtn));
    }
    SetObjectActive(skipBtn, true);
}

void UICGTalkOption::OnUpdate() {
    // Polled on each update, because the scene to be dropped may still be loading when the player
    // skips; the unload is put off until it has loaded.
    if (!isSkip || !curLoadingScene || !curLoadingScene->IsLoaded()) return;
    engine::Scenes::UnloadAsync(curLoadingScene);
    // Cleared at once, so that the next update does not ask for the same unload again.
    isSkip = false;
}

void UICGTalkOption::OnDestroy() {
    EndScope(qv);
}

void UICGTalkOption::OnShowOptionBtn(DialogEventShowOptionBtn& evt) {
    SetObjectActive(skipBtn, evt.type == ShowOptionBtnType::CG);
}

void UICGTalkOption::OnHideOptionBtn(DialogEventHideOptionBtn& /*evt*/) {
    SetObjectActive(skipBtn, false);
}

void UICGTalkOption::OnSkip() {
    ConfirmFirstSkip(engine::Bind(this, &UICGTalkOption::SkipCG));
}

// Takes one of three ways. With no name step due, it marks the loading scene and destroys the main
// dialogue. With the step due and a name present, it also counts the skip and goes on to "Main".
// With the step due and no name, it opens the choice and stops the uncontrolled timelines, leaving
// the main dialogue to OnSkipNameSet.
void UICGTalkOption::SkipCG() {
    Framework::UIControllerManager::Instance()->HideUI("CGCanvas");
    const Ref<DialogManager> dialogs = DialogManager::Ins();
    if (dialogs->CheckShowNameSet()) {
        if (QVClient::QVGameAccountMgr::Ins()->CheckHasPlayerName()) {
            // Set before SetCurScene, which clears it again when there is no scene to wait for; in
            // the other order the flag would stay set with nothing to unload.
            isSkip = true;
            SetCurScene();
            dialogs->DestroyCurMainDialog();
            QVClient::QVGameOpStatisticsMgr::Ins()->AddOperationCountOnce(Protocol::EClickType::SKIP);
            QVClient::QVLuaManager::ChangeProcedure("Main", 0);
        } else {
            OpenNameSet();
            dialogs->StopUnControlTimeline();
        }
        return;
    }
    // The same order as above, for the same reason.
    isSkip = true;
    SetCurScene();
    dialogs->DestroyCurMainDialog();
}

void UICGTalkOption::OpenNameSet() {
    OpenNameSelection(engine::Bind(this, &UICGTalkOption::OnSkipNameSet));
}

void UICGTalkOption::OnSkipNameSet() {
    DialogManager::Ins()->DestroyCurMainDialog();
}

void UICGTalkOption::SetCurScene() {
    // The loop does not stop at the first match, so the last loading scene wins: with A loaded and
    // B and C loading, C is remembered. If none is loading, the scene remembered earlier is kept.
    for (const Ref<engine::Scene>& scene : engine::Scenes::All()) {
        if (scene && !scene->IsLoaded()) curLoadingScene = scene;
    }
    // A scene that has gone since it was remembered is no scene to wait for.
    if (!curLoadingScene) DoSkip();
}

// Only gives up the wait; the dialogue is destroyed by the caller.
void UICGTalkOption::DoSkip() {
    isSkip = false;
}

}  // namespace ZR
