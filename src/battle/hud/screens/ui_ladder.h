// The ranked ladder's entry on the PVP entrance, with its reward button, and the rank icon with its stars.
//
//   ladder.onEnterLadder = function() ... end

#pragma once

#include <vector>

#include "core/runtime/prelude.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace ZR {

/// One star of a rank.
class UILadderStar : public Framework::UISubController {
public:
    void Show(bool needStar);

    void OnInitUI() override;

    Ref<SceneObject> star;
};

class UILadder : public Framework::UISubController {
public:
    static constexpr int32_t STAR_LEVEL_CHANGE = 13;

    /// Does nothing.
    void Refresh();
    /// Opens the ladder's rewards.
    void OnReward();
    void OnEnter();

    void OnInitUI() override;
    void OnEnableUI() override;
    void OnDisableUI() override;

    Ref<engine::Button> btn_enter;
    /// Not read by the code.
    std::vector<Ref<UILadderStar>> starList;
    Delegate<void()> onEnterLadder;
    AUTHORED Ref<engine::Button> betn_Reward;
};

class UILadderIconItem : public Framework::UISubController {
public:
    static constexpr int32_t STAR_LEVEL_CHANGE = 13;

    /// Does nothing.
    void UpdateInfo();

    void OnInitUI() override;

    AUTHORED Ref<engine::Image> icon;
    AUTHORED std::vector<Ref<Transform>> starList;
};

}  // namespace ZR
