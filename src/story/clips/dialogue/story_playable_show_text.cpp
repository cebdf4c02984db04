/*
 * Plays one dialogue line in step with a sequence director. The start finds the nodes of the
 * dialogue object and animates the frame; two timers in a row then set the name plate and begin
 * typing and voice. At the pause point, reached by time or by a tap, the director stops, and a
 * further tap or the auto-mode routine calls GoNext to play it again. DialogManager carries state
 * from line to line: whether the frame is in, the last plate type and triggers, and the pending
 * auto advance.
 */
#include "story/clips/dialogue/story_playable_show_text.h"

#include "assets/paths/resource_manager.h"
#include "assets/sound/qv_audio_mgr.h"
#include "battle/hud/battle_api.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/runtime/framework/game_event_system.h"
#include "core/runtime/framework/timer_manager.h"
#include "core/runtime/timing_mgr.h"
#include "engine/animation/animator.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "lua/facades/ui_interface.h"
#include "story/clips/dialogue/type_text_effect.h"
#include "story/dialog_log_manager.h"
#include "story/dialog_manager.h"
#include "story/story_events.h"
#include "story/table_string_manager.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/zr_table.h"

namespace ZR::Framework {

namespace {

using AnimType = TimeLineStep::TextPartAnimType;

// PlayAnim waits this many seconds before the name plate is set. With the plate's own wait, typing
// and voice start about 0.34 + 0.1 = 0.44 seconds after PlayAnim.
constexpr float kTalkFramAnimTime = 0.34f;
constexpr float kTalkNameAnimTime = 0.1f;
/// The typing and the pause end a little before the clip does, so that the director stops inside it.
constexpr float kEndMargin = 0.1f;
/// A skip this early in the story also lifts the black screen that opened it.
constexpr double kBlackScreenSkipTime = 1.0;
constexpr float kGrayTime = 0.1f;
constexpr int32_t kRolePositions = 16;
constexpr std::string_view kFullWidthColon = "\xEF\xBC\x9A";

void SetTrigger(const Ref<engine::Animator>& animator, std::string_view name) {
    if (animator) animator->SetTrigger(name);
}

}  // namespace

void StoryPlayableShowTextBehaviour::OnClipStart() {
    if (!isFirst) return;
    if (!part) {
        // Nothing to show: the line neither waits nor logs.
        QVClient::QVLog::Error("StoryPlayableShowText: a text clip without its line");
        isFirst = false;
        isEnd = true;
        return;
    }
    const Ref<DialogManager> dialogs = DialogManager::Ins();
    ZRRoot::Instance()->gameEventSystem->AddListener(GameEvent::Name<ZRGE_DialogSwitchAutoMode>(),
                                                     Ref<StoryPlayableShowTextBehaviour>(this));
    if (dialogs->dialogLogManager) {
        dialogs->dialogLogManager->Add(DialogLog::DialogLogType::Text, part->speakerName, part->text, 0);
    }
    const Ref<SceneObject> main = owner.Lock();
    if (main) {
        if (Ref<SceneObject> node = main->FindChild("TalkUI/TalkFram/Text")) text = node->GetComponent<engine::Label>();
        if (Ref<SceneObject> node = main->FindChild("TalkUI/TalkName/TalkName")) {
            speakerText = node->GetComponent<engine::Label>();
        }
        if (Ref<SceneObject> node = main->FindChild("ClickArea")) nextBtn = node->GetComponent<engine::Button>();
        nextObj = main->FindChild("TalkUI/TalkNext");
    }
    // The previous line's type has to be read before this line's replaces it; otherwise the
    // comparison passed to PlayAnim would never see a change and the old plate would not be sent
    // out.
    AnimType preType = dialogs->nameFramType;
    dialogs->nameFramType = part->animType;
    content = TableStringManager::Instance()->Get(part->text);
    speakerName = part->speakerName;
    duration = ClipDuration();
    if (text) {
        // Every line types with a fresh typewriter.
        if (Ref<TypeTextEffect> old = text->GetComponent<TypeTextEffect>()) old->DestroyNow();
        text->GetSceneObject()->AddComponent<TypeTextEffect>();
    } else {
        QVClient::QVLog::Error("StoryPlayableShowText: the dialogue has no text node TalkUI/TalkFram/Text");
    }
    isFirst = false;
    if (nextBtn) {
        // The button belongs to the dialogue object and not to the line, so earlier handlers are
        // dropped and a tap reaches just the current line.
        nextBtn->onClick = {};
        nextBtn->onClick += Bind(this, &StoryPlayableShowTextBehaviour::OnClick);
    }
    if (nextObj) nextObj->SetActive(false);
    ShowIcon();
    PlayAnim(preType != part->animType, preType);
    ShowGray();
}

void StoryPlayableShowTextBehaviour::OnProcessFrame(float deltaTime) {
    if (!part) return;
    // Counts from the clip's start at first, then from the start of typing, because StartShowText
    // sets it back to 0. With a pauseTime of 3 the line ends about 2.9 seconds after typing began.
    // isEnd keeps EndPlayable from running again on later frames.
    elaspedTime += deltaTime;
    if (elaspedTime >= part->pauseTime - kEndMargin && !isEnd) EndPlayable();
}

std::string StoryPlayableShowTextBehaviour::GetTalkNameAnimName(bool isIn, TimeLineStep::TextPartAnimType type) {
    switch (type) {
        case AnimType::Left: return isIn ? "TalkNameL" : "TalkNameOutL";
        case AnimType::Middle: return isIn ? "TalkNameM" : "TalkNameOutM";
        case AnimType::Right: return isIn ? "TalkNameR" : "TalkNameOutR";
        default: return "";
    }
}

bool StoryPlayableShowTextBehaviour::CheckSamePartType(std::string inName, std::string outName) {
    return (inName == "TalkNameL" && outName == "TalkNameOutL") ||
           (inName == "TalkNameM" && outName == "TalkNameOutM") || (inName == "TalkNameR" && outName == "TalkNameOutR");
}

// If an earlier line brought the frame in, TalkTextureOut fires, along with the old plate's exit
// when the type changed; if not, the frame comes in and isFramIn is set for the lines after it.
// Both ways end in the same timer, so the line goes on even without an animator.
void StoryPlayableShowTextBehaviour::PlayAnim(bool showTalkNameFrameOutAnim, TimeLineStep::TextPartAnimType preType) {
    const Ref<DialogManager> dialogs = DialogManager::Ins();
    if (dialogs->isFramIn) {
        dialogs->outAnimName = GetTalkNameAnimName(false, preType);
        if (animator) {
            if (showTalkNameFrameOutAnim) {
                animator->SetTrigger(dialogs->outAnimName);
                // Clearing the entry name lets OnTalkFramAnimEnd see a difference and fire the new
                // plate's entry. From Left to Right, outAnimName is TalkNameOutL, inAnimName
                // becomes empty, and TalkNameR fires later.
                dialogs->inAnimName.clear();
            }
            animator->SetTrigger("TalkTextureOut");
        }
    } else {
        if (part->animType != AnimType::Aside && speakerText) speakerText->SetText(GetSpeakerName());
        if (animator && animator->CurrentState(0).name != "TalkFramIn") animator->SetTrigger("TalkFramIn");
        dialogs->isFramIn = true;
    }
    talkFramAnimEndTimer = TimerManager::Instance()->Create(
        kTalkFramAnimTime, Bind(this, &StoryPlayableShowTextBehaviour::OnTalkFramAnimEnd));
}

// Index 0 hides the expression, 1 to 3 pick IconExpress1 to IconExpress3, and an index outside
// that range leaves the node as it was.
void StoryPlayableShowTextBehaviour::SetIconExpress(Ref<::Table::Unit2DDefine> info, int32_t index,
                                                    Ref<Transform> trans) {
    if (!trans) return;
    const Ref<Transform> express = trans->FindChild("Express");
    if (!express) return;
    if (index == 0) {
        express->GetSceneObject()->SetActive(false);
        return;
    }
    if (index < 1 || index > 3 || !info) return;
    express->GetSceneObject()->SetActive(true);
    const std::string picture = index == 1   ? info->IconExpress1()
                                : index == 2 ? info->IconExpress2()
                                             : info->IconExpress3();
    ResourceManager::_SetRawImage(express->GetSceneObject()->GetComponent<engine::RawImage>(), picture, true);
}

// Reached from a tap or from DelayGoNext once the line waits. It resumes the director and cleans
// the shared nodes for the next line. isGoNext stays set, so a later switch to auto mode does not
// advance this line a second time.
void StoryPlayableShowTextBehaviour::GoNext() {
    isGoNext = true;
    if (Ref<engine::Director> played = director.Lock()) played->Play();
    isFirstClick = false;
    if (nextObj) nextObj->SetActive(false);
    QVClient::QVAudioMgr::StopAllVoice();
    if (text) {
        if (Ref<TypeTextEffect> typewriter = text->GetComponent<TypeTextEffect>()) typewriter->Clear();
    }
    isShowTextStarted = false;
    if (nextBtn) nextBtn->onClick = {};
    if (speakerText) speakerText->SetText("");
    if (Ref<SceneObject> main = owner.Lock()) {
        // OnTalkFramAnimEnd shows the plate again, but not for Aside, so an Aside line after a
        // named one stays without it.
        if (Ref<SceneObject> name = main->FindChild("TalkUI/TalkName")) name->SetActive(false);
    }
}

// Without needClick the director is left running. Otherwise it pauses, and in auto mode the
// delayed advance starts at once, its handle kept in DialogManager so that OnReceive can see it
// and OnDestroy can stop it.
void StoryPlayableShowTextBehaviour::OnEnd() {
    if (!needClick) return;
    if (Ref<engine::Director> played = director.Lock()) played->Pause();
    if (nextObj) nextObj->SetActive(true);
    const Ref<DialogManager> dialogs = DialogManager::Ins();
    if (dialogs->IsAutoMode()) {
        dialogs->delayGoNextHandler = QVClient::TimingMgr::RunProcedureFiber(DelayGoNext());
    }
}

// Covers a switch to auto mode made while this line already waits. A line still running needs
// nothing here, as its own OnEnd checks the mode, and the IsRunning test prevents a second advance
// beside a pending one.
void StoryPlayableShowTextBehaviour::OnReceive(Ref<GameEvent> ge) {
    const auto* change = dynamic_cast<const ZRGE_DialogSwitchAutoMode*>(ge.Get());
    if (!change || !change->enterAutoMode) return;
    const Ref<DialogManager> dialogs = DialogManager::Ins();
    if (!isEnd || isGoNext || dialogs->delayGoNextHandler.IsRunning()) return;
    dialogs->delayGoNextHandler = QVClient::TimingMgr::RunProcedureFiber(DelayGoNext());
}

void StoryPlayableShowTextBehaviour::DoEnd() {
    StoryPlayableAssetBehaviour::DoEnd();
}

void StoryPlayableShowTextBehaviour::OnDestroy() {
    const Ref<TimerManager> timers = TimerManager::Instance();
    if (talkFramAnimEndTimer) timers->Remove(talkFramAnimEndTimer);
    if (talkNameAnimEndTimer) timers->Remove(talkNameAnimEndTimer);
    talkFramAnimEndTimer = nullptr;
    talkNameAnimEndTimer = nullptr;
    ZRRoot::Instance()->gameEventSystem->RemoveListener(GameEvent::Name<ZRGE_DialogSwitchAutoMode>(),
                                                        Ref<StoryPlayableShowTextBehaviour>(this));
    if (nextBtn) nextBtn->onClick -= Bind(this, &StoryPlayableShowTextBehaviour::OnClick);
    // A line taken down while it waits for auto mode has the pending advance to itself; left running, it would still
    // silence every voice, those of whatever plays next among them.
    if (isEnd && !isGoNext) DialogManager::Ins()->StopGoNextIenumerator();
}

void StoryPlayableShowTextBehaviour::StartShowText() {
    isShowTextStarted = true;
    elaspedTime = 0;
    if (text) {
        if (Ref<TypeTextEffect> typewriter = text->GetComponent<TypeTextEffect>()) {
            // A part duration of 2.5 gives 2.4 seconds of typing, unless the display speed setting
            // makes the typewriter work out its own length.
            typewriter->Show(text, content, time - kEndMargin, {});
        }
    }
    QVClient::QVAudioMgr::PlayVoice(part->voicePath, true);
}

// With includeName the name is cut out of content: for an A, the colon and Hello it returns A and
// leaves Hello, so it has to run before StartShowText hands content over. Without a colon the name
// is empty and content stays whole. Otherwise speakerName is looked up as a table key.
std::string StoryPlayableShowTextBehaviour::GetSpeakerName() {
    if (!speakerText) return "";
    if (includeName) {
        size_t colon = content.find(kFullWidthColon);
        if (colon == std::string::npos) return "";
        std::string name = content.substr(0, colon);
        content = content.substr(colon + kFullWidthColon.size());
        return name;
    }
    return speakerName.empty() ? "" : TableStringManager::Instance()->Get(speakerName);
}

void StoryPlayableShowTextBehaviour::ShowIcon() {
    const Ref<SceneObject> main = owner.Lock();
    if (!main) return;
    const Ref<SceneObject> left = main->FindChild("TalkUI/TalkIcon/Left");
    const Ref<SceneObject> right = main->FindChild("TalkUI/TalkIcon/Right");
    if (!part->is2D) {
        if (left) left->SetActive(false);
        if (right) right->SetActive(false);
        return;
    }
    Ref<SceneObject> shown;
    Ref<SceneObject> hidden;
    if (part->iconPosition == TimeLineStep::Role2DIconPosition::Left) {
        shown = left;
        hidden = right;
    } else if (part->iconPosition == TimeLineStep::Role2DIconPosition::Right) {
        shown = right;
        hidden = left;
    } else {
        // Neither side is named, so both icons stay as they were.
        return;
    }
    if (hidden) hidden->SetActive(false);
    if (!shown) return;
    shown->SetActive(true);
    const Ref<::Table::Unit2DDefine> info = ZRTable::Instance()->card()->GetUnit2DByID(part->role2DID);
    if (!info) {
        QVClient::QVLog::Error("StoryPlayableShowText: no Unit2D row {0}", part->role2DID);
        return;
    }
    const Ref<engine::RawImage> icon = shown->GetComponent<engine::RawImage>();
    if (ResourceManager::_SetRawImage(icon, info->Icon(), false) && icon) icon->SetNativeSize();
    SetIconExpress(info, part->role2DExpressIndex, shown->GetTransform());
}

// Every position is told, the speaker's included, so a role greyed by an earlier line is released
// when it speaks. With the speaker at 3, position 3 gets false and the other fifteen get true.
void StoryPlayableShowTextBehaviour::ShowGray() {
    for (int32_t position = 0; position < kRolePositions; ++position) {
        auto role = static_cast<TimeLineStep::RolePosition>(position);
        QVClient::Battle::BattleAPI::FireEventStoryGray2DRole(role, role != part->speakerPosition, kGrayTime);
    }
}

// Second step of the opening: fills and shows the plate, then fires its entry if that differs from
// the last one. Two Left lines in a row keep inAnimName at TalkNameL, so the trigger is not fired
// again.
void StoryPlayableShowTextBehaviour::OnTalkFramAnimEnd() {
    // The timer is reused once it has finished, so it is no longer ours to remove.
    talkFramAnimEndTimer = nullptr;
    const Ref<DialogManager> dialogs = DialogManager::Ins();
    std::string name = GetTalkNameAnimName(true, part->animType);
    if (part->animType != AnimType::Aside) {
        if (speakerText) speakerText->SetText(GetSpeakerName());
        if (Ref<SceneObject> main = owner.Lock()) {
            if (Ref<SceneObject> plate = main->FindChild("TalkUI/TalkName")) plate->SetActive(true);
        }
    }
    if (animator && dialogs->inAnimName != name) {
        if (!dialogs->outAnimName.empty()) animator->ResetTrigger(dialogs->outAnimName);
        dialogs->inAnimName = name;
        animator->SetTrigger(name);
    }
    talkNameAnimEndTimer = TimerManager::Instance()->Create(
        kTalkNameAnimTime, Bind(this, &StoryPlayableShowTextBehaviour::OnTalkNameAnimEnd));
}

void StoryPlayableShowTextBehaviour::OnTalkNameAnimEnd() {
    talkNameAnimEndTimer = nullptr;
    SetTrigger(animator, "TalkTextureIn");
    StartShowText();
}

// Ends the line early on a tap. PlayEnd comes first because it judges the director's time before
// the jump below moves it.
void StoryPlayableShowTextBehaviour::FinishStep() {
    PlayEnd();
    OnEnd();
    isEnd = true;
    if (Ref<engine::Director> played = director.Lock()) {
        // The jump skips what was left up to the pause point: at director time 10, with pauseTime
        // 3 and 1 second elapsed, it goes to 10 + (3 - 1) = 12.
        played->SetTime(played->Time() + (part->pauseTime - elaspedTime));
    }
}

void StoryPlayableShowTextBehaviour::PlayEnd() {
    Ref<engine::Director> played = director.Lock();
    if (played && played->Time() <= kBlackScreenSkipTime) QVClient::LuaInterface::UIInterface::CloseBlackScreen();
    if (!part->phaseList) return;
    // A clip's early end may change the list.
    const std::vector<Ref<StoryPlayableAsset>> phase(part->phaseList->begin(), part->phaseList->end());
    for (const Ref<StoryPlayableAsset>& clip : phase) {
        if (clip) clip->DoEnd();
    }
}

// A tap is tried in order: while the text types, it shows the rest and ends the line if canJump
// allows; after the typing but before the pause point, it ends the line on the same condition; at
// the pause point it goes on. Taps during the opening animations or in auto mode do nothing.
void StoryPlayableShowTextBehaviour::OnClick() {
    if (!director) director = parentDirector;
    if (DialogManager::Ins()->IsAutoMode() || !isShowTextStarted) return;
    const Ref<TypeTextEffect> typewriter = text ? text->GetComponent<TypeTextEffect>() : nullptr;
    if (!typewriter) {
        // A dialogue without its text node has nothing to type, but its line must not wait for ever.
        if (needClick && isEnd && isFirstClick) GoNext();
        return;
    }
    if (typewriter->isStart && !typewriter->isShowAll && !isEnd) {
        if (!part->canJump) return;
        typewriter->ShowAll();
        if (nextObj) nextObj->SetActive(true);
        // ShowAll leaves isStart set, so without Stop the typewriter would update the label once
        // more.
        typewriter->Stop();
        text->SetText(content);
        FinishStep();
        return;
    }
    if (!needClick) return;
    if (!isEnd) {
        if (part->canJump) FinishStep();
        return;
    }
    if (isFirstClick) GoNext();
}

// The timed end, unlike FinishStep, neither ends the clips of the phase nor moves the director.
void StoryPlayableShowTextBehaviour::EndPlayable() {
    OnEnd();
    isEnd = true;
}

Routine StoryPlayableShowTextBehaviour::DelayGoNext() {
    co_yield QVClient::TimingMgr::ProcedureWaitTime(ZRTable::Instance()->GetGlobalFloatValue("AutoAvgWaitTime"), true);
    GoNext();
}

Ref<engine::ClipBehaviour> StoryPlayableShowText::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                  Ref<SceneObject> owner) {
    // A line in a branch pauses the branch's own director, taken from owner, but its nodes and
    // animator belong to the main dialogue object, so the two are looked up separately.
    const Ref<SceneObject> main = isSubTimeline ? DialogManager::Ins()->ownerObj : owner;
    auto behaviour = Make<StoryPlayableShowTextBehaviour>();
    behaviour->part = part;
    behaviour->time = part ? part->duration : 0;
    behaviour->director = owner ? owner->GetComponent<engine::Director>() : nullptr;
    behaviour->parentDirector = main ? main->GetComponent<engine::Director>() : nullptr;
    behaviour->needClick = true;
    behaviour->includeName = false;
    behaviour->animator = main ? main->GetComponent<engine::Animator>() : nullptr;
    behaviour->owner = main;
    onEnd = Bind(behaviour, &StoryPlayableShowTextBehaviour::DoEnd);
    onPreProcessEnd = Bind(behaviour, &StoryPlayableShowTextBehaviour::DoPreProcessEnd);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableShowText::GetPart() {
    return part;
}

}  // namespace ZR::Framework
