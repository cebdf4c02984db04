// Fixed-item scroll lists on the widget canvas: a 200 by 300 view at (100, 0) over a content hung from its top left
// corner, with items that the test makes as the scripts would.

#pragma once

#include <functional>
#include <string>

#include "engine/math/curve.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/masks.h"
#include "list_fixture.h"
#include "lua/qv_lua_manager.h"
#include "ui/lists/better_page_horizental.h"
#include "ui/lists/better_scroll_item.h"
#include "ui/lists/better_scroll_vertical.h"

namespace ZR {

/// A list with its viewport and content, not yet set up. `authored`, when given, sets the fields that a template
/// would set before the list first wakes.
template <class List>
Ref<List> BuildFixedList(const Ref<engine::Component>& canvas, Vec2 cell, int32_t perLine,
                         const std::function<void(List&)>& authored = nullptr) {
    const Ref<engine::UiTransform> rect = PlaceRect(canvas, {100, 0, 200, 300});
    rect->GetSceneObject()->SetName("FixedList");
    if (authored) rect->GetSceneObject()->SetActive(false);
    const Ref<engine::UiTransform> viewport =
        engine::UiTransform::Of(engine::SceneObject::Create("Viewport", rect->GetSceneObject()));
    viewport->Stretch();
    viewport->GetSceneObject()->AddComponent<engine::Image>();
    viewport->GetSceneObject()->AddComponent<engine::RectMask>();
    const Ref<engine::UiTransform> content =
        engine::UiTransform::Of(engine::SceneObject::Create("Content", viewport->GetSceneObject()));
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({200, 300});
    const Ref<List> list = rect->GetSceneObject()->AddComponent<List>();
    list->SetViewport(viewport);
    list->SetContent(content);
    list->CellSize = cell;
    list->childScale = engine::Curve::Constant(1);
    if constexpr (requires { list->SetColumnCount(1); }) {
        list->SetColumnCount(perLine);
    } else {
        list->SetRowCount(perLine);
    }
    if (authored) {
        authored(*list);
        rect->GetSceneObject()->SetActive(true);
    }
    return list;
}

/// Sets the list up with as many new items as it asks for, each a coloured rectangle of the cell's size.
template <class List>
void AddItems(const Ref<List>& list) {
    list->LuaInitRendererListStart();
    for (int32_t i = 0; i < list->GetRenderCount(); ++i) {
        const Ref<engine::UiTransform> rect =
            engine::UiTransform::Of(engine::SceneObject::Create("Item", list->Content()->GetSceneObject()));
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        rect->SetSizeDelta(list->CellSize);
        rect->GetSceneObject()->AddComponent<engine::Image>();
        rect->GetSceneObject()->template AddComponent<QVLuaBaseScrollItem>();
        list->AddLuaBaseScrollItem(rect->GetSceneObject(), i);
    }
    list->LuaInitRendererListEnd();
}

}  // namespace ZR
