/*
 * Runs the clips that let the player set the pace of a sequence: typed lines, option buttons and a
 * click to go on. An asset's CreateBehaviour looks up the scene objects and hands them, with its
 * settings, to a new behaviour that holds the director weakly. OnClipStart then sets up once,
 * guarded by `isFirst`. A typed line pauses the director when its typing ends, the options once
 * the last button is out, and a click or the end of a chosen dialogue plays it again. The
 * click-next clip does no pausing itself and resumes a director that is already paused.
 */
#include "story/clips/generic/playable_text.h"

#include "assets/paths/resource_manager.h"
#include "core/log/qv_log.h"
#include "engine/scene/messages.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout_group.h"
#include "story/clips/dialogue/type_text_effect.h"
#include "story/dialog_manager.h"
#include "story/table_string_manager.h"
#include "story/talk_option_info.h"
#include "story/ui_avg_player.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/zr_table.h"
#include "ui/windows/ui_controller_manager.h"
#include "ui/windows/ui_util.h"

namespace ZR::Framework {
namespace {

using QVClient::QVLog;

/// Between the speaker's name and the line, in a line that names its speaker.
constexpr std::string_view kFullWidthColon = "\xEF\xBC\x9A";

// A missing owner, child or component all come out as null, so callers can use this as a fallback
// without checks of their own.
template <class T>
Ref<T> ComponentAt(const Ref<SceneObject>& owner, std::string_view path) {
    if (!owner) return nullptr;
    const Ref<SceneObject> found = owner->FindChild(path);
    return found ? found->GetComponent<T>() : nullptr;
}

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The director is held weakly because a branch dialogue may end after the sequence has gone; one
// that is already playing is left alone.
void Resume(const Weak<engine::Director>& director) {
    const Ref<engine::Director> played = director.Lock();
    if (played && !played->IsPlaying()) played->Play();
}

/// Starts the dialogue of a talk row, or answers false when the table has none or it cannot be shown.
bool ShowTalk(int32_t dialogId, DialogManager::EndPlay onEnd) {
    const Ref<Table::NormalTalkDefine> talk = ZRTable::Instance()->card()->GetNormalTalkByID(dialogId);
    if (!talk) return false;
    return static_cast<bool>(DialogManager::Ins()->ShowMainDialog(talk->TimeLine(), talk->Position(),
                                                                  talk->TimeLineBlueprint(), true, true,
                                                                  std::move(onEnd), ZRStoryType::Story3D, true));
}

}  // namespace

void PlayableBehaviourTypeText::OnClipStart() {
    // Read on each start, ahead of the first-start test, because OnEnd works out the rest of the
    // clip from it.
    duration = ClipDuration();
    // The rest must run once: a second pass would add the click listener again and look for a
    // speaker in `content` that has already been cut.
    if (!isFirst) return;
    isPause = false;
    // Without a label `tt` stays null: nothing is typed, so OnEnd is not called back and the clip
    // does not pause the director.
    if (text) tt = text->GetSceneObject()->GetOrAddComponent<::ZR::TypeTextEffect>();
    if (nextBtn) nextBtn->onClick += Bind(this, &PlayableBehaviourTypeText::OnNext);
    SetShown(nextObj, false);
    isFirst = false;
    elaspedTime = 0;

    std::string speaker;
    if (speakerText && includeName) {
        // With a full-width colon between them, "Anna" and "Hello" are split into speaker and
        // line. The colon takes three bytes in UTF-8, hence the skip by its size and not by one.
        // If there is no colon the speaker stays empty; `speakerName` is not consulted in this
        // branch.
        if (const size_t colon = content.find(kFullWidthColon); colon != std::string::npos) {
            speaker = content.substr(0, colon);
            content = content.substr(colon + kFullWidthColon.size());
        }
    } else if (speakerText && !speakerName.empty()) {
        speaker = TableStringManager::Instance()->Get(speakerName);
    }
    if (tt) {
        tt->FollowSequence(director.Lock());
        tt->Show(text, content, time, Bind(this, &PlayableBehaviourTypeText::OnEnd));
    }
    // Set even when empty, so that the name from an earlier line does not stay on the label.
    if (speakerText) speakerText->SetText(speaker);
}

void PlayableBehaviourTypeText::OnProcessFrame(float deltaTime) {
    elaspedTime += deltaTime;
}

void PlayableBehaviourTypeText::OnDestroy() {
    // Takes off what OnClipStart added, which relies on a second Bind of the same object and
    // method matching the first.
    if (nextBtn) nextBtn->onClick -= Bind(this, &PlayableBehaviourTypeText::OnNext);
}

void PlayableBehaviourTypeText::OnNext() {
    const Ref<engine::Director> played = director.Lock();
    if (!played) return;
    // The button has two uses: while the sequence plays, a click completes the typing; once OnEnd
    // has paused it, a click goes on.
    if (played->IsPlaying()) {
        if (tt) tt->ShowAll();
        return;
    }
    // `isPause` is set by this clip's own OnEnd, so a click does not resume a director that
    // something else paused. `isFirstClick` limits the clip to one resume.
    if (!isFirstClick || !needClick || !isPause) return;
    played->Play();
    isFirstClick = false;
    isPause = false;
    SetShown(nextObj, false);
}

void PlayableBehaviourTypeText::OnEnd() {
    // A line that needs no click lets the sequence run on at its own pace.
    if (!needClick) return;
    isPause = true;
    if (const Ref<engine::Director> played = director.Lock()) {
        // Jumps to the clip's end before pausing, so that the click is not followed by a wait for
        // the rest of the clip. With a duration of 5, 2 seconds elapsed and the director at 12,
        // the new time is 12 + (5 - 2) = 15.
        played->SetTime(played->Time() + (duration - elaspedTime));
        played->Pause();
    }
    SetShown(nextObj, true);
}

Ref<engine::ClipBehaviour> PlayableTypeText::CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) {
    // The exposed reference comes first, then a fixed child path under the owner. The line's label
    // has a third choice, the text of the CGCanvas window, which is opened just for this when both
    // others fail.
    _dialog = graph ? graph->Resolve<engine::Label>(dialog) : nullptr;
    if (!_dialog) _dialog = ComponentAt<engine::Label>(owner, "TalkArea/Text");
    if (!_dialog) {
        const Ref<::ZR::UICGCanvas> canvas =
            Cast<::ZR::UICGCanvas>(UIControllerManager::Instance()->ShowUI("CGCanvas"));
        if (canvas) _dialog = canvas->text;
    }
    _speaker = graph ? graph->Resolve<engine::Label>(speaker) : nullptr;
    if (!_speaker) _speaker = ComponentAt<engine::Label>(owner, "TalkUI/TalkName/TalkName");
    _nextBtn = graph ? graph->Resolve<engine::Button>(nextBtn) : nullptr;
    if (!_nextBtn) _nextBtn = ComponentAt<engine::Button>(owner, "ClickArea");
    if (owner) {
        // A marker found under the owner replaces the authored one, and does so in the asset's own
        // field, so it is still there at the next graph build.
        if (const Ref<SceneObject> marker = owner->FindChild("TalkUI/TalkNext")) nextObj = marker;
    }

    const Ref<PlayableBehaviourTypeText> behaviour = Make<PlayableBehaviourTypeText>();
    behaviour->typeText = Ref<PlayableTypeText>(this);
    behaviour->content = TableStringManager::Instance()->Get(dialogContent);
    behaviour->text = _dialog;
    behaviour->time = time;
    behaviour->director = graph ? graph->GetDirector() : nullptr;
    behaviour->nextBtn = _nextBtn;
    behaviour->nextObj = nextObj;
    behaviour->needClick = needClick;
    behaviour->speakerName = speakerName;
    behaviour->speakerText = _speaker;
    behaviour->includeName = includeName;
    return behaviour;
}

void PlayableBehaviourShowOption::OnClipStart() {
    if (!isFirst) return;
    // The first button appears at once and the others follow from OnProcessFrame. With an empty
    // list CreateOption logs an error and makes nothing.
    CreateOption(0);
    optionIndex = 1;
    elaspedTime = 0;
    if (grid) {
        grid->SetEnabled(false);
        grid->SetEnabled(true);
    }
    isFirst = false;
    createOptionDelayTime = ZRTable::Instance()->GetGlobalFloatValue("SelectDelay", 0);
    if (grid) engine::DeliverMessage(grid->GetSceneObject(), "PlayableShowOptionPlaying", true);
}

void PlayableBehaviourShowOption::OnProcessFrame(float deltaTime) {
    const int32_t count = optionInfos ? static_cast<int32_t>(optionInfos->size()) : 0;
    if (optionIndex < count) {
        elaspedTime += deltaTime;
        // At most one button a frame, as the timer restarts from zero. With a delay of 0.25 and
        // frames of 0.1 the next one comes on the third frame, at 0.3.
        if (elaspedTime >= createOptionDelayTime) {
            CreateOption(optionIndex);
            optionIndex++;
            elaspedTime = 0;
        }
        return;
    }
    // Without options there is nothing to wait for.
    if (isPause || isFirst || count == 0) return;
    if (const Ref<engine::Director> played = director.Lock()) played->Pause();
    // Remembered so that the pause happens once; otherwise the first frame after OnEnd resumes the
    // director would pause it again.
    isPause = true;
}

void PlayableBehaviourShowOption::OnDestroy() {
    // Buttons under a root outside the dialogue would outlive it.
    const Ref<PlayableShowOption> asset = showOption.Lock();
    for (const auto& [option, button] : optionObjList) {
        if (!button) continue;
        if (asset) {
            asset->DestoryOption(button);
        } else {
            // The asset is held weakly and may be gone by now; the buttons still have to go.
            button->Destroy();
        }
    }
    optionObjList.clear();
}

void PlayableBehaviourShowOption::CreateOption(int32_t index) {
    if (!optionInfos || index < 0 || index >= static_cast<int32_t>(optionInfos->size())) {
        QVLog::Error("The option clip has no option {0}", index);
        return;
    }
    const Ref<::ZR::TalkOptionInfo> option = optionInfos->at(static_cast<size_t>(index));
    // A null entry gets no button, but the caller still counts it, so the options after it are
    // reached.
    if (!option) return;
    // An option's own template wins over the one loaded for the whole clip.
    const Ref<SceneObject> blueprint = option->blueprintPath.empty()
                                           ? optionBlueprint
                                           : Cast<SceneObject>(ResourceManager::Load(option->blueprintPath));
    if (!blueprint) {
        QVLog::Error("The option {0} has no button template", option->ID);
        return;
    }
    const Ref<SceneObject> button = engine::Instantiate(blueprint, grid ? grid->GetSceneObject() : nullptr);
    if (!button) return;
    button->SetName(ToText(option->ID));
    button->GetTransform()->SetLocalPosition({0, 0, 0});
    button->GetTransform()->SetLocalScale({1, 1, 1});
    optionObjList[option] = button;
    if (const Ref<engine::Label> label = ComponentAt<engine::Label>(button, "Text")) {
        label->SetText(TableStringManager::Instance()->Get(option->content));
    }
    button->SetActive(true);
    if (const Ref<engine::Button> control = button->GetComponentInChildren<engine::Button>(true)) {
        // Captured weakly, so the button's listener does not keep the behaviour alive, and a click
        // after the behaviour has gone does nothing.
        const Weak<PlayableBehaviourShowOption> self(this);
        control->onClick += [self, option] {
            if (const Ref<PlayableBehaviourShowOption> behaviour = self.Lock()) behaviour->OnClick(option);
        };
    }
}

// Removes all the buttons first, then follows the option: a talk row if `dialogId` is set, else
// the dialogue at `path`, else straight on. `option` is taken by value, so clearing the map that
// also refers to it cannot end its life here.
void PlayableBehaviourShowOption::OnClick(Ref<::ZR::TalkOptionInfo> option) {
    const Ref<PlayableShowOption> asset = showOption.Lock();
    // A copy, so that a change to `optionObjList` while the buttons are being destroyed cannot
    // upset the loop.
    const auto buttons = optionObjList;
    for (const auto& [shown, button] : buttons) {
        if (asset) {
            asset->DestoryOption(button);
        } else if (button) {
            button->Destroy();
        }
    }
    optionObjList.clear();
    if (!option) {
        OnEnd();
        return;
    }
    const DialogManager::EndPlay onEnd = Bind(this, &PlayableBehaviourShowOption::OnEnd);
    if (option->dialogId != 0) {
        // When the row cannot be shown no end callback is to be expected, so OnEnd is called here;
        // otherwise the director would stay paused.
        if (!ShowTalk(option->dialogId, onEnd)) OnEnd();
        return;
    }
    if (option->path.empty()) {
        OnEnd();
        return;
    }
    // A branch that cannot be shown never ends: the sequence goes on as for an option that leads nowhere.
    if (!DialogManager::Ins()->ShowMainDialog(option->path, option->rootPath, option->blueprintPath, true, true, onEnd,
                                              ZRStoryType::Story3D, true)) {
        OnEnd();
    }
}

void PlayableBehaviourShowOption::OnEnd() {
    Resume(director);
}

Ref<engine::ClipBehaviour> PlayableShowOption::CreateBehaviour(Ref<engine::SequenceGraph> graph,
                                                               Ref<SceneObject> owner) {
    _rootTrans = graph ? graph->Resolve<Transform>(rootTrans) : nullptr;
    Ref<SceneObject> root;
    if (!_rootTrans && !rootPath.empty()) {
        root = UIUtil::FindSceneNodeByPath(rootPath);
    } else if (owner) {
        root = owner->FindChild("SelectGrid");
    }
    if (!root) QVLog::Warning("invalid root");

    const Ref<PlayableBehaviourShowOption> behaviour = Make<PlayableBehaviourShowOption>();
    behaviour->showOption = Ref<PlayableShowOption>(this);
    // With no root, or a root without a layout group, the grid is null and CreateOption
    // instantiates the buttons without a parent.
    behaviour->grid = root ? root->GetComponent<engine::LayoutGroup>() : nullptr;
    behaviour->director = graph ? graph->GetDirector() : nullptr;
    behaviour->optionInfos = optionInfos;
    behaviour->optionBlueprint = Cast<SceneObject>(ResourceManager::Load(optionBlueprintPath));
    return behaviour;
}

// A new clip starts with an empty list instead of a null one.
PlayableShowOption::PlayableShowOption() : optionInfos(MakeList<Ref<::ZR::TalkOptionInfo>>()) {}

void PlayableShowOption::DestoryOption(Ref<SceneObject> obj) {
    if (obj) obj->Destroy();
}

void PlayableBehaviourClickNext::OnClipStart() {
    if (!isFirst) return;
    isFirst = false;
    if (!button) return;
    const Weak<PlayableBehaviourClickNext> self(this);
    // Weak, because a strong reference in the button's own listener would make the button keep
    // itself alive.
    const Weak<engine::Button> clicked = button;
    listener = [self, clicked] {
        if (const Ref<PlayableBehaviourClickNext> behaviour = self.Lock()) behaviour->OnClick(clicked.Lock());
    };
    button->onClick += listener;
}

void PlayableBehaviourClickNext::OnDestroy() {
    if (button && listener) button->onClick -= listener;
}

void PlayableBehaviourClickNext::OnClick(Ref<engine::Button> /*playable*/) {
    const Ref<engine::Director> played = director.Lock();
    // A click while the sequence is still playing is ignored and does not use up the one click
    // that counts.
    if (!isFirstClick || !played || played->IsPlaying()) return;
    played->Play();
    isFirstClick = false;
}

Ref<engine::ClipBehaviour> PlayableClickNext::CreateBehaviour(Ref<engine::SequenceGraph> graph,
                                                              Ref<SceneObject> /*owner*/) {
    _button = graph ? graph->Resolve<engine::Button>(button) : nullptr;
    const Ref<PlayableBehaviourClickNext> behaviour = Make<PlayableBehaviourClickNext>();
    behaviour->button = _button;
    behaviour->director = graph ? graph->GetDirector() : nullptr;
    return behaviour;
}

}  // namespace ZR::Framework
