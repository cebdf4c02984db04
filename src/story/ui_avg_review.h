// The review window of a dialogue: the lines and chosen answers of the log, newest at the bottom.

#pragma once

#include "core/runtime/prelude.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class Button;
class Label;
class ScrollView;
}  // namespace engine

namespace ZR::Framework {
class DialogLog;
}

namespace ZR {

class UIAVGReview : public Framework::UISubController {
public:
    UIAVGReview();
    void OnInitUI() override;
    void Open();
    void Sel();
    void OnBack();

    AUTHORED Ref<SceneObject> reviewTextBlueprint;
    AUTHORED Ref<SceneObject> reviewOptionBlueprint;
    AUTHORED Ref<engine::ScrollView> scrollRect;
    AUTHORED Ref<Transform> grid;
    AUTHORED Ref<engine::Button> backBtn;
    /// The entries shown now.
    Ref<List<Ref<SceneObject>>> objList;
};

/// One entry of the review window.
class UIAVGReviewItem : public Framework::UISubController {
public:
    void Sel(Ref<Framework::DialogLog> log);

    AUTHORED Ref<engine::Label> titleText;
    AUTHORED Ref<engine::Label> ContentText;
    AUTHORED Ref<engine::Label> brunchText;
    AUTHORED Ref<SceneObject> backObj;
};

}  // namespace ZR
