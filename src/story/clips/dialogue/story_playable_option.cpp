/*
 * Turns an option clip into a question that holds the story. `OnClipStart` finds the nodes under
 * the main dialogue object, sends the text out and pauses the clip's own director; the
 * `OnTextrueOutEnd` routine then brings up the answers. A tap stores `selectIndex` and calls
 * `OnClick`, whose delayed routine logs the choice and either resumes the director or opens a
 * branch dialogue with `OnEnd` as its callback. Playback is resumed in `OnEnd` alone, and a skip
 * event keeps it from doing so.
 */
#include "story/clips/dialogue/story_playable_option.h"

#include <array>

#include "core/app/zr_loader.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/runtime/framework/game_event_system.h"
#include "core/runtime/timing_mgr.h"
#include "engine/animation/animator.h"
#include "engine/object/strings.h"
#include "engine/routine/routine.h"
#include "engine/scene/messages.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "story/clips/dialogue/story_playable_show_text.h"
#include "story/dialog_log_manager.h"
#include "story/dialog_manager.h"
#include "story/story_events.h"
#include "story/story_time_line.h"
#include "story/table_string_manager.h"
#include "ui/windows/ui_util.h"

namespace ZR::Framework {

namespace {

// The waits of the two routines: the question comes up 0.2 + 0.1 = 0.3 after the clip starts, and
// a tap takes effect 0.87 later.
constexpr float kTextureOutTime = 0.2f;
constexpr float kFramOutTime = 0.1f;
constexpr float kChoiceTime = 0.87f;
constexpr int32_t kMostAnswers = 3;
// The target of an answer without a branch, and the fallback when no target is listed for the
// answer.
constexpr int32_t kGoOn = -1;
constexpr std::array<std::string_view, kMostAnswers> kAnswerNodes = {"Select1", "Select2", "Select3"};

// The answer node of number 1 to 3: its number, less 1, is the index of its text and target.
std::string_view AnswerName(int32_t number) {
    // Number 3 gives index 2, "Select3"; `at` throws on a number outside 1 to 3 instead of reading
    // past the array.
    return kAnswerNodes.at(static_cast<size_t>(number - 1));
}

int32_t AnswerCount(TimeLineStep::OptionPartAnimType type) {
    switch (type) {
        case TimeLineStep::OptionPartAnimType::One: return 1;
        case TimeLineStep::OptionPartAnimType::Two: return 2;
        case TimeLineStep::OptionPartAnimType::Three: return 3;
        // With 0, `ShowOption` hides all the answers.
        default: return 0;
    }
}

template <class T>
T ItemAt(const Ref<List<T>>& list, int32_t index, T fallback) {
    // The lists may be null or shorter than the number of answers: with two targets, index 2 gives
    // the fallback, and so does -1, the index before a choice.
    if (!list || index < 0 || index >= static_cast<int32_t>(list->size())) return fallback;
    return list->at(static_cast<size_t>(index));
}

void Show(const Ref<Transform>& node, bool visible) {
    if (node) node->GetSceneObject()->SetActive(visible);
}

Ref<SceneObject> MainObject(bool isSubTimeline, const Ref<SceneObject>& owner) {
    // A clip in a sub-timeline uses the question nodes of the manager's `ownerObj`, not of its own
    // owner.
    return isSubTimeline ? DialogManager::Ins()->ownerObj : owner;
}

}  // namespace

void StoryPlayableOptionBehaviour::OnClipStart() {
    // A clip start that comes again must not ask the question a second time.
    if (!isFirst) return;
    if (!part) {
        // Without a question there is nothing to wait for.
        isFirst = false;
        return;
    }
    const Ref<engine::Director> mainDirector = parentDirector.Lock();
    const Ref<SceneObject> main = mainDirector ? mainDirector->GetSceneObject() : nullptr;
    if (main) {
        selectQuestion = main->FindChild("SelectQuestion");
        selectGrid = main->FindChild("SelectGrid");
        animator = main->GetComponent<engine::Animator>();
    }
    const Ref<DialogManager> dialogs = DialogManager::Ins();
    if (animator) {
        // The trigger depends on the frame type still in use, so it is set before the type is
        // reset to `Aside` below.
        animator->SetTrigger(StoryPlayableShowTextBehaviour::GetTalkNameAnimName(false, dialogs->nameFramType));
    }
    dialogs->nameFramType = TimeLineStep::TextPartAnimType::Aside;
    if (animator) animator->SetTrigger("TalkTextureOut");
    if (main) {
        select2BG = main->GetTransform()->FindChild("SelectQuestion/Grid_Alpha2");
        select3BG = main->GetTransform()->FindChild("SelectQuestion/Grid_Alpha3");
    }
    textureOut = QVClient::TimingMgr::RunProcedureFiber(OnTextrueOutEnd());
    isFirst = false;
    // From here on a skip event only sets `isSkip`, which `OnEnd` reads later.
    ZRRoot::Instance()->gameEventSystem->AddListener(GameEvent::Name<ZRGE_DialogSkip>(),
                                                     Ref<StoryPlayableOptionBehaviour>(this));
    isSkip = false;
    // The sequence stands still until `OnEnd`, so the steps in between are timed by the timing
    // manager's routines and not by `OnProcessFrame`.
    if (Ref<engine::Director> own = director.Lock()) own->Pause();
    isPause = true;
}

void StoryPlayableOptionBehaviour::OnProcessFrame(float /*deltaTime*/) {}

void StoryPlayableOptionBehaviour::SwitchSelectObj(bool open) {
    if (selectQuestion) selectQuestion->SetActive(open);
    if (selectGrid) selectGrid->SetActive(open);
}

void StoryPlayableOptionBehaviour::OnReceive(Ref<GameEvent> ge) {
    if (dynamic_cast<const ZRGE_DialogSkip*>(ge.Get())) isSkip = true;
}

void StoryPlayableOptionBehaviour::OnClick() {
    if (isClick) return;
    isClick = true;
    if (animator) animator->SetTrigger("SelectOptionOut");
    for (int32_t number = 1; number <= kMostAnswers; ++number) {
        // With `selectIndex` 1, numbers 1 and 3 are hidden at once, and number 2 stays up until
        // the delayed routine closes the question.
        if (number - 1 == selectIndex || !grid) continue;
        Show(grid->FindChild(AnswerName(number)), false);
    }
    enumerator = QVClient::TimingMgr::RunProcedureFiber(DelayShowSubDialog());
}

void StoryPlayableOptionBehaviour::DoEnd() {
    StoryPlayableAssetBehaviour::DoEnd();
    OnEnd();
}

void StoryPlayableOptionBehaviour::OnDestroy() {
    // A story taken down while the question is up ends the behaviour without `OnEnd`.
    ZRRoot::Instance()->gameEventSystem->RemoveListener(Ref<StoryPlayableOptionBehaviour>(this));
    if (enumerator.IsRunning()) QVClient::TimingMgr::StopProcedureFiber(enumerator);
    // Nor does the question come up afterwards on a dialogue that has gone.
    textureOut.Kill();
}

void StoryPlayableOptionBehaviour::StartShowOption() {
    // Without a part the count is 0, and `ShowOption` then never reaches its reads of `part`.
    ShowOption(part ? AnswerCount(part->animType) : 0);
    elaspedTime = 0;
    const std::string mainText = part ? part->mainText : "";
    if (mainText.empty()) QVClient::QVLog::Error("没有找到字符串={0}", mainText);
    if (const Ref<engine::Director> mainDirector = parentDirector.Lock()) {
        if (Ref<SceneObject> question = mainDirector->GetSceneObject()->FindChild("SelectQuestion/Text")) {
            if (Ref<engine::Label> label = question->GetComponent<engine::Label>()) {
                label->SetText(TableStringManager::Instance()->Get(mainText));
            }
        }
    }
    if (grid) engine::DeliverMessage(grid->GetSceneObject(), "PlayableShowOptionPlaying", true);
}

void StoryPlayableOptionBehaviour::ShowOption(int32_t optionCount) {
    // A count of 2 shows `select2BG` and hides `select3BG`; a count of 1 hides both.
    Show(select2BG, optionCount > 1);
    Show(select3BG, optionCount > 2);
    if (!grid) return;
    for (int32_t number = 1; number <= kMostAnswers; ++number) {
        const Ref<Transform> answer = grid->FindChild(AnswerName(number));
        if (!answer) continue;
        if (number > optionCount) {
            Show(answer, false);
            continue;
        }
        Show(answer, true);
        if (Ref<Transform> text = answer->FindChild("Text")) {
            if (Ref<engine::Label> label = text->GetSceneObject()->GetComponent<engine::Label>()) {
                label->SetText(
                    TableStringManager::Instance()->Get(ItemAt(part->optionTexts, number - 1, std::string())));
            }
        }
        const Ref<Transform> iconNode = answer->FindChild("SelectIcon");
        const Ref<engine::Button> icon =
            iconNode ? iconNode->GetSceneObject()->GetComponent<engine::Button>() : nullptr;
        // A tap switches the icon's button off, so it is switched on again for a question that
        // uses the same nodes later.
        if (icon) icon->SetInteractable(true);
        const Ref<engine::Button> tap = answer->GetSceneObject()->GetComponentInChildren<engine::Button>(true);
        if (!tap) continue;
        // The button belongs to the scene and can outlast this behaviour, so its handler holds
        // weak handles and does nothing once the behaviour has gone.
        const Weak<StoryPlayableOptionBehaviour> self = Ref<StoryPlayableOptionBehaviour>(this);
        const Weak<engine::Button> weakIcon = icon;
        const int32_t index = number - 1;
        // Emptied first, or a handler added for an earlier question on the same button would run
        // as well. Handlers from elsewhere are dropped too.
        tap->onClick = {};
        tap->onClick += [self, weakIcon, index] {
            const Ref<StoryPlayableOptionBehaviour> option = self.Lock();
            if (!option) return;
            // The first choice counts; a later tap on another answer must not change it.
            if (option->isClick) return;
            // Stored before `OnClick`, which needs it to tell which answers to hide.
            option->selectIndex = index;
            if (Ref<engine::Button> chosen = weakIcon.Lock()) chosen->SetInteractable(false);
            option->OnClick();
        };
    }
}

void StoryPlayableOptionBehaviour::OnEnd() {
    // After a skip the director is left as it is, and `isPause` stays true.
    if (!isSkip) {
        const Ref<engine::Director> own = director.Lock();
        // `OnEnd` can run more than once for one question, as a branch's callback and again from
        // `DoEnd`; a director that already plays is left alone.
        if (own && !own->IsPlaying()) {
            isPause = false;
            own->Play();
        }
    }
    ZRRoot::Instance()->gameEventSystem->RemoveListener(Ref<StoryPlayableOptionBehaviour>(this));
    if (enumerator.IsRunning()) QVClient::TimingMgr::StopProcedureFiber(enumerator);
}

Routine StoryPlayableOptionBehaviour::OnTextrueOutEnd() {
    co_yield QVClient::TimingMgr::ProcedureWaitTime(kTextureOutTime, true);
    // The frame is sent out only if it is in, but the second wait follows either way.
    if (animator && animator->CurrentState(0).name == "TalkFramIn") {
        animator->ResetTrigger("TalkFramOut");
        animator->SetTrigger("TalkFramOut");
    }
    co_yield QVClient::TimingMgr::ProcedureWaitTime(kFramOutTime, true);
    if (!animator) {
        // The answers are shown and taken only through the animator: without it the question would wait for ever.
        QVClient::QVLog::Error("StoryPlayableOption: the dialogue has no animator, so the question is passed over");
        OnEnd();
        co_return;
    }
    SwitchSelectObj(true);
    // An exit trigger still pending from an earlier question could send this one out again.
    animator->ResetTrigger("SelectOptionOut");
    animator->SetTrigger("SelectOptionIn");
    StartShowOption();
}

Routine StoryPlayableOptionBehaviour::DelayShowSubDialog() {
    co_yield QVClient::TimingMgr::ProcedureWaitTime(kChoiceTime, false);
    if (!animator || !part) co_return;
    SwitchSelectObj(false);
    const Ref<DialogManager> dialogs = DialogManager::Ins();
    // For `selectIndex` 1 these are the second text and the second target. An index that the
    // targets lack gives -1, so the story goes on.
    const std::string answer = ItemAt(part->optionTexts, selectIndex, std::string());
    const int32_t target = ItemAt(part->optionTargets, selectIndex, kGoOn);
    // Called on both paths before the director resumes or the branch starts, so the choice stands
    // in the log ahead of what follows it.
    auto logChoice = [&] {
        if (dialogs->dialogLogManager) {
            dialogs->dialogLogManager->Add(DialogLog::DialogLogType::Option, part->mainText, answer, selectIndex);
        }
    };
    // Stays null both for target -1 and for a branch that is not found; the two cases meet below.
    Ref<ZRStoryInfo> branch;
    if (target != kGoOn) {
        const Ref<StoryTimeLine> catalogue = ZRLoader::Instance()->storyData;
        branch = catalogue ? catalogue->GetSubStoryInfo(part->timelineId, target) : nullptr;
        // A branch that the catalogue lacks would leave the story paused for good: it goes on as if none was asked.
        if (!branch) {
            QVClient::QVLog::Error("没有找到子Timeline，主ID={0},子ID={1}", part->timelineId, target);
        }
    }
    auto goOn = [&] {
        // The manager decides from the part's `EndStepIndex` whether the text frame comes back in
        // before the story resumes.
        if (dialogs->CanShowTalkFramIn(part->EndStepIndex)) {
            animator->ResetTrigger("TalkFramIn");
            animator->SetTrigger("TalkFramIn");
        }
        OnEnd();
    };
    if (!branch) {
        logChoice();
        goOn();
        co_return;
    }
    // The resource root and the extension are cut off: "Assets/GameResource/Story/a.playable"
    // becomes "Story/a".
    std::string path = engine::Strings::Replace(branch->path, "Assets/GameResource/", "");
    path = engine::Strings::Replace(path, ".playable", "");
    std::string rootPath;
    // The first root found in the scene wins; with neither there, `rootPath` is passed on empty.
    if (UIUtil::FindSceneNodeByPath(std::string(StoryTimeLine::blueprintRoot))) {
        rootPath = StoryTimeLine::blueprintRoot;
    } else if (UIUtil::FindSceneNodeByPath(std::string(StoryTimeLine::mainBlueprintRoot))) {
        rootPath = StoryTimeLine::mainBlueprintRoot;
    }
    logChoice();
    const Ref<engine::Director> mainDirector = parentDirector.Lock();
    // The branch is shown on the main dialogue object even when this clip is in a branch itself.
    // The clip's own director stays paused until the branch calls `OnEnd`.
    const Ref<engine::Director> shown =
        dialogs->ShowSubDialog(mainDirector ? mainDirector->GetSceneObject() : nullptr, path, rootPath,
                               std::string(StoryTimeLine::subBlueprintPath), branch->useCamera, branch->useLight,
                               Bind(this, &StoryPlayableOptionBehaviour::OnEnd), branch->type);
    // A branch that cannot be shown never ends, so nothing would resume the story: it goes on without it.
    if (!shown) {
        QVClient::QVLog::Error("StoryPlayableOption: the branch {0} of story {1} cannot be shown", target,
                               part->timelineId);
        // The choice is already in the log here, so only `goOn` runs.
        goOn();
    }
}

Ref<engine::ClipBehaviour> StoryPlayableOption::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                Ref<SceneObject> owner) {
    const Ref<SceneObject> main = MainObject(isSubTimeline, owner);
    auto behaviour = Make<StoryPlayableOptionBehaviour>();
    // Outside a sub-timeline both handles lead to the same director; inside one, this is the main
    // dialogue's and `director` is the owner's.
    behaviour->parentDirector = main ? main->GetComponent<engine::Director>() : nullptr;
    behaviour->director = owner ? owner->GetComponent<engine::Director>() : nullptr;
    _rootTrans = main ? main->GetTransform()->FindChild("SelectGrid") : nullptr;
    behaviour->showOption = Ref<StoryPlayableOption>(this);
    behaviour->grid = _rootTrans;
    behaviour->part = part;
    // The behaviour is still returned: its `OnClipStart` finds no part and leaves the director
    // running.
    if (!part) QVClient::QVLog::Error("StoryPlayableOption: an option clip without its question");
    // The hooks hold one behaviour at a time: creating another from this asset points them at the
    // newer one.
    onEnd = Bind(behaviour, &StoryPlayableOptionBehaviour::DoEnd);
    onPreProcessEnd = Bind(behaviour, &StoryPlayableOptionBehaviour::DoPreProcessEnd);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableOption::GetPart() {
    return part;
}

}  // namespace ZR::Framework
