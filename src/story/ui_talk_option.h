// The button bar of a dialogue: review, hide, auto mode and skip (with the first-skip confirmation and the skip
// report). `UICGTalkOption` is the skip bar of an inserted CG scene.

#pragma once

#include <vector>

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

class UITalkOption : public Framework::UISubController {
public:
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

    void OnReview();
    /// The "Branch" button.
    void OnBrance();
    void OnHide();
    void OnAuto();
    void OnAutoOff();
    void OnSkip();
    void OnMaskArea();
    void EnterAutoMode();
    void ExitAutoMode();
    void SkipAvg();
    void OpenNameSet();
    void OnSkipNameSet();

    void OnShowOptionBtn(DialogEventShowOptionBtn& evt);
    void OnHideOptionBtn(DialogEventHideOptionBtn& evt);

    /// For the scripts; nothing here uses it.
    Ref<engine::Director> playableDirector;
    Ref<engine::Button> reviewBtn;
    Ref<engine::Button> branchBtn;
    Ref<engine::Button> hideBtn;
    Ref<engine::Button> autoBtn;
    Ref<engine::Button> autoOffBtn;
    Ref<engine::Button> skipBtn;
    /// Shown full screen while the dialogue is hidden.
    Ref<engine::Button> maskAreaBtn;
    Ref<UIAVGReview> reviewWindow;
    Ref<SceneObject> top;
    Ref<SceneObject> talkUI;
    Ref<SceneObject> selectQuestion;
    Ref<SceneObject> selectGrid;
    bool cacheSelectQuestionActiveState = false;
    bool cacheSelectGridActiveState = false;
    /// Under "globe.avg.optionBtn".
    NO_SCRIPT QVClient::Lease<QVClient::Scope::QVScope> qv;
};

class UICGTalkOption : public Component {
public:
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
