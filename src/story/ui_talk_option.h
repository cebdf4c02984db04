// The button bar of a dialogue: review, hide, auto mode and skip (with the first-skip confirmation and the skip
// report). `UICGTalkOption` is the skip bar of an inserted CG scene.

#pragma once

#include <vector>

#include "core/runtime/framework/game_event.h"
#include "core/runtime/pooled_object.h"
#include "core/runtime/prelude.h"
#include "engine/scene/component.h"
#include "story/story_events.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class Button;
class Director;
class Scene;
}  // namespace engine

namespace QVClient::Scope {
class QVScope;
}

namespace ZR {

class UIAVGReview;

/// Its "Auto" and "AutoOff" buttons show the dialogue manager's auto mode, whichever bar switched it: a telling's
/// branches and the dialogues that it lets in each have a bar of their own.
class UITalkOption : public Framework::UISubController, public Framework::GameEventListener {
public:
    /// Out of line, so that templates can make a bar by its name.
    UITalkOption();

    void OnInitUI() override;
    void OnEnableUI() override;
    /// Ends only this bar's own subscriptions.
    void OnDestroy() override;

    void Open();
    void Close();
    /// Does nothing.
    void Sel();
    void SkipBtnEnable();
    void SkipBtnDisable();

    /// Opening the log leaves auto mode, so that the story does not run on while the player reads back.
    NO_SCRIPT void OnReview();
    /// The log's way back: a story that was told by itself when the log opened goes on by itself again.
    NO_SCRIPT void OnReviewClosed();
    /// The "Branch" button.
    NO_SCRIPT void OnBrance();
    NO_SCRIPT void OnHide();
    NO_SCRIPT void OnAuto();
    NO_SCRIPT void OnAutoOff();
    NO_SCRIPT void OnSkip();
    NO_SCRIPT void OnMaskArea();
    NO_SCRIPT void EnterAutoMode();
    NO_SCRIPT void ExitAutoMode();
    NO_SCRIPT void SkipAvg();
    NO_SCRIPT void OpenNameSet();
    NO_SCRIPT void OnSkipNameSet();

    NO_SCRIPT void OnShowOptionBtn(DialogEventShowOptionBtn& evt);
    NO_SCRIPT void OnHideOptionBtn(DialogEventHideOptionBtn& evt);
    /// A change of auto mode.
    NO_SCRIPT void OnReceive(Ref<Framework::GameEvent> ge) override;

    /// For the scripts; nothing here uses it.
    Ref<engine::Director> playableDirector;
    NO_SCRIPT Ref<engine::Button> reviewBtn;
    NO_SCRIPT Ref<engine::Button> branchBtn;
    NO_SCRIPT Ref<engine::Button> hideBtn;
    NO_SCRIPT Ref<engine::Button> autoBtn;
    NO_SCRIPT Ref<engine::Button> autoOffBtn;
    NO_SCRIPT Ref<engine::Button> skipBtn;
    /// Shown full screen while the dialogue is hidden.
    NO_SCRIPT Ref<engine::Button> maskAreaBtn;
    NO_SCRIPT Ref<UIAVGReview> reviewWindow;
    NO_SCRIPT Ref<SceneObject> top;
    NO_SCRIPT Ref<SceneObject> talkUI;
    NO_SCRIPT Ref<SceneObject> selectQuestion;
    NO_SCRIPT Ref<SceneObject> selectGrid;
    NO_SCRIPT bool cacheSelectQuestionActiveState = false;
    NO_SCRIPT bool cacheSelectGridActiveState = false;
    /// Under "globe.avg.optionBtn".
    NO_SCRIPT QVClient::Lease<QVClient::Scope::QVScope> qv;

private:
    void ShowAutoMode(bool on);
    bool listensForAutoMode = false;
    /// Auto mode as it was when the log was opened, until the log is left.
    bool autoModeBeforeReview = false;
};

class UICGTalkOption : public Component {
public:
    UICGTalkOption();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void OnShowOptionBtn(DialogEventShowOptionBtn& evt);
    void OnHideOptionBtn(DialogEventHideOptionBtn& evt);
    void OnSkip();
    void SkipCG();
    void OpenNameSet();
    void OnSkipNameSet();
    /// Remembers the scene that is loading now.
    static void SetCurScene();
    static void DoSkip();

    /// A skipped CG scene is unloaded once it has loaded.
    static bool isSkip;
    /// The scene remembered as still loading.
    static Ref<engine::Scene> curLoadingScene;

    Ref<engine::Button> skipBtn;
    /// For the scripts; nothing here uses it.
    Ref<List<Ref<engine::Director>>> timeLineList;
    /// Under "globe.avg.cgOptionBtn".
    NO_SCRIPT QVClient::Lease<QVClient::Scope::QVScope> qv;
};

}  // namespace ZR
