/*
 * Lays out the ancestors of its object again on every update, from sizes that the label and the
 * own transform have at that moment. The parent gets its new size first, then the grandparent, and
 * last the label its alignment. Width mode and moving the target exclude each other: a target is
 * moved only while `updateParentWidth` is off.
 */
#include "ui/widgets/components/update_parent_height.h"

#include <algorithm>

#include "engine/math/rect.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "lua/qv_lua_manager.h"

namespace {

/// What the grandparent has beyond the parent's height.
constexpr float kGrandparentMargin = 25;
/// A parent higher than this holds more than one line, which reads better from the left.
constexpr float kOneLineHeight = 42;

engine::Ref<engine::UiTransform> RectAbove(const engine::Ref<engine::Transform>& transform) {
    return transform ? engine::Cast<engine::UiTransform>(transform->Parent()) : nullptr;
}

}  // namespace

void UpdateParentHeight::OnCreate() {
    if (!text) text = GetSceneObject()->GetComponent<engine::Label>();
    // Only the x of a corner is moved later; the y stored here is written back with it each time.
    if (target) {
        targetMaxPos = engine::Vec3(target->OffsetMax(), 0);
        targetMinPos = engine::Vec3(target->OffsetMin(), 0);
    }
}

void UpdateParentHeight::OnEnable() {
    if (text) QVClient::QVLuaManager::FireEventToLua("UpdateParentHeight");
}

void UpdateParentHeight::OnUpdate() {
    const engine::Ref<engine::UiTransform> parent = RectAbove(GetTransform());
    if (!parent) return;
    const engine::Ref<engine::UiTransform> own = engine::Cast<engine::UiTransform>(GetTransform());
    // Read before the parent is resized: the grandparent's width and the choice of alignment below
    // both rest on these earlier values.
    const engine::Vec2 start = parent->SizeDelta();
    const float height = (own ? own->SizeDelta().y : 0) + y;
    float width = start.x;

    if (updateParentWidth) {
        if (text) width = std::min(text->TextBounds().width + expandWidth, maxWidth);
    } else if (target && text) {
        const float rendered = text->RenderedWidth();
        if (isRight) {
            // With `maxWidth` 300, `expandWidth` 20 and `minWidth` 50, a text 100 wide gives 300 -
            // 120 = 180, while one 260 wide gives 20 and is held at 50.
            const float x = std::max(maxWidth - (rendered + expandWidth), minWidth);
            target->SetOffsetMin({x, targetMinPos.y});
        } else {
            const float d = rendered - expandWidth;
            const float x = maxWidth - d < minWidth ? maxWidth : maxWidth + d;
            target->SetOffsetMax({x, targetMaxPos.y});
        }
    }
    parent->SetSizeDelta({width, height});
    if (const engine::Ref<engine::UiTransform> grandparent = RectAbove(parent)) {
        grandparent->SetSizeDelta({start.x, height + kGrandparentMargin});
    }
    if (text && resetHorizontalAlignment) {
        const auto horizontal =
            start.y > kOneLineHeight ? engine::HorizontalAlignment::Left : engine::HorizontalAlignment::Right;
        text->SetAlignment(horizontal, text->Style().vertical);
    }
}
