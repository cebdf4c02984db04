/*
 * Shows one arena entry option in one of two states, cost or result, and reports a click on it.
 * OnInitUI finds the parts by child name, so it has to run before SetData can show anything.
 * SetData stores the record and loads what depends on the item, then Refresh picks the state from
 * isBuy. The click is hooked up only while the widget is enabled, and OnEnter passes the item id
 * on.
 */
#include "battle/hud/screens/ui_arena_cost_item.h"

#include "engine/object/format.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "player/bag_item.h"
#include "tables/card.h"
#include "tables/rows/items.h"
#include "tables/zr_table.h"
#include "ui/windows/ui_resource_ctrl.h"

namespace ZR {

namespace {

// The placeholder takes the item's name, and the fixed suffix means entry.
constexpr std::string_view kEntryName = "{0}入场";

// Gives null when the child or its component is absent, which is why the uses of these parts check
// them first.
template <class T>
Ref<T> ChildComponent(const Ref<Transform>& parent, std::string_view name) {
    const Ref<Transform> child = parent->FindChild(name);
    return child ? child->GetSceneObject()->GetComponent<T>() : nullptr;
}

void Show(const Ref<Component>& part, bool shown) {
    if (part) part->GetSceneObject()->SetActive(shown);
}

}  // namespace

void UIArenaCostItem::OnInitUI() {
    const Ref<Transform> self = GetTransform();
    img_cost = ChildComponent<engine::Image>(self, "Image");
    txt_costName = ChildComponent<engine::Label>(self, "ItemName");
    txt_costCount = ChildComponent<engine::Label>(self, "Count");
    const Ref<Transform> result = self->FindChild("Result");
    desc = result ? result->GetSceneObject() : nullptr;
    if (desc) desc->SetActive(false);
    btn_enter = GetComponent<engine::Button>();
    cg = GetComponent<engine::CanvasGroup>();
    UISubController::OnInitUI();
}

void UIArenaCostItem::OnEnableUI() {
    if (btn_enter) btn_enter->onClick += Bind(this, &UIArenaCostItem::OnEnter);
    UISubController::OnEnableUI();
}

void UIArenaCostItem::OnDisableUI() {
    // Must mirror the subscription in OnEnableUI, otherwise each reopening would add another call
    // per click.
    if (btn_enter) btn_enter->onClick -= Bind(this, &UIArenaCostItem::OnEnter);
    UISubController::OnDisableUI();
}

void UIArenaCostItem::SetData(Ref<ArenaCostData> value) {
    // The same record may have been changed in place, for instance by setting isBuy, so the state
    // is redrawn without loading the icon again.
    if (value && value == data) {
        Refresh();
        return;
    }
    data = std::move(value);
    // A null record leaves the last look on screen, but Refresh and OnEnter then do nothing.
    if (!data) return;
    const Ref<Table::Card> tables = ZRTable::Instance()->card();
    const int32_t itemId = data->cost ? data->cost->itemId : 0;
    if (const Ref<Table::ItemDefine> row = tables ? tables->GetItemByID(itemId) : nullptr) {
        if (img_cost && resctl) resctl->SetImage(img_cost, row->ItemIcon());
        if (txt_costName) txt_costName->SetText(engine::Format(kEntryName, row->Name()));
    }
    Refresh();
}

void UIArenaCostItem::Refresh() {
    if (!data) return;
    const bool bought = data->isBuy;
    // With a cost of 50 and a result count of 3, the label reads 50 before buying and 3
    // afterwards. A record without a cost reads 0 until bought.
    const int32_t shown = bought ? data->count : (data->cost ? data->cost->count : 0);
    if (txt_costCount) txt_costCount->SetText(std::to_string(shown));
    Show(img_cost, !bought);
    Show(txt_costName, !bought);
    if (desc) desc->SetActive(bought);
    if (cg) {
        // A bought option stops taking input, both through the group and through the button below.
        cg->SetBlocksRaycasts(!bought);
        cg->SetInteractable(!bought);
    }
    if (btn_enter) btn_enter->SetInteractable(!bought);
}

void UIArenaCostItem::OnEnter() {
    if (!onEnter || !data || !data->cost || !data->cost->info) return;
    onEnter(data->cost->info->ID());
}

}  // namespace ZR
