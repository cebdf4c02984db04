// One entry option of the arena: pay with an item. It shows the cost, or once bought the result, and tells the
// scripts which item was chosen.
//
//   item.Data = data        -- an ArenaCostData
//   item.onEnter = function(itemId) ... end

#pragma once

#include <cstdint>

#include "core/runtime/prelude.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Label;
}  // namespace engine

namespace QVClient {
class BagItem;
}

namespace ZR {

class UIArenaCostItem : public Framework::UISubController {
public:
    /// Carried for the scripts; the widget does not read it.
    enum class COST_TYPE : int32_t { COMMON = 0, GOLD = 1 };

    class ArenaCostData : public Object {
    public:
        COST_TYPE type = COST_TYPE::COMMON;
        Ref<QVClient::BagItem> cost;
        /// Shown once bought.
        int32_t count = 0;
        bool isBuy = false;
    };

    Ref<ArenaCostData> Data() const { return data; }
    /// A new record loads the icon and the name; the same one again only refreshes.
    void SetData(Ref<ArenaCostData> value);
    /// The result state when bought, the cost state otherwise.
    void Refresh();
    /// Hands the cost item's id to `onEnter`, when both it and a record are set.
    void OnEnter();

    void OnInitUI() override;
    void OnEnableUI() override;
    void OnDisableUI() override;

    Ref<engine::Image> img_cost;
    Ref<engine::Label> txt_costName;
    Ref<engine::Label> txt_costCount;
    Ref<SceneObject> desc;
    Ref<engine::Button> btn_enter;
    Ref<engine::CanvasGroup> cg;
    Delegate<void(int32_t)> onEnter;

private:
    Ref<ArenaCostData> data;
};

}  // namespace ZR
