// Pooled scroll lists on the widget canvas: a 200 by 300 view at (100, 0) whose content stacks lines of 100 units,
// with the sample's scripts recording what the list tells them.

#pragma once

#include <string>

#include "../widgets/widget_fixture.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/content_fitter.h"
#include "engine/ui/layout/grid_layout.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout.h"
#include "lua/qv_lua_manager.h"
#include "ui/lists/better_scroll_v2.h"
#include "watched_item.h"

namespace ZR {

// Only Row scrolls sideways. Column and Grid share the vertical set-up in BuildList and differ in
// the layout component put on the content.
enum class Shape { Column, Row, Grid };

/// A rectangle counted from the bottom left corner of its parent.
inline Ref<engine::UiTransform> PlaceRect(const Ref<engine::Component>& parent, engine::Rect rect) {
    // The pivot is not set here, so the centre serves as the anchored position only while a new
    // rectangle pivots on its middle. With both anchors in one corner the size delta is the size
    // itself: {100, 0, 200, 300} becomes 200 by 300 placed at (200, 150).
    const auto made = engine::UiTransform::Of(engine::SceneObject::Create("Rect", parent->GetSceneObject()));
    made->SetAnchors(engine::Vec2::Zero(), engine::Vec2::Zero());
    made->SetSizeDelta(rect.Size());
    made->SetAnchoredPosition(rect.Center());
    return made;
}

// Declared ahead because BuildList calls it above its definition.
inline Ref<WatchedItem> BuildTemplate(const Ref<engine::UiTransform>& parent, float lineSize, std::string name);

/// A list of lines of `lineSize` along its axis, in a view of 200 by 300 at (100, 0); a grid has three cells of 60 by
/// 100 to a line.
inline Ref<BetterScrollV2> BuildList(const Ref<engine::Component>& canvas, Shape shape, float lineSize,
                                     int32_t copies) {
    const Ref<engine::UiTransform> rect = PlaceRect(canvas, {100, 0, 200, 300});
    rect->GetSceneObject()->SetName("List");
    const Ref<BetterScrollV2> list = rect->GetSceneObject()->AddComponent<BetterScrollV2>();
    const Ref<engine::UiTransform> viewport =
        engine::UiTransform::Of(engine::SceneObject::Create("Viewport", rect->GetSceneObject()));
    viewport->Stretch();
    const Ref<engine::UiTransform> content =
        engine::UiTransform::Of(engine::SceneObject::Create("Content", viewport->GetSceneObject()));
    const Ref<engine::ContentFitter> fitter = content->GetSceneObject()->AddComponent<engine::ContentFitter>();
    if (shape == Shape::Row) {
        // The row spans the height of the view and is pinned to its left edge, so its width is
        // left to the fitter and grows rightwards.
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({0, 0});
        const Ref<engine::RowLayout> row = content->GetSceneObject()->AddComponent<engine::RowLayout>();
        row->SetControlsSize(true, true);
        row->SetExpands(false, true);
        fitter->SetHorizontalFit(engine::FitMode::Preferred);
    } else {
        // Pinned across the top edge with the pivot on that edge, so more lines extend the content
        // downwards and the first line keeps its place.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        if (shape == Shape::Grid) {
            const Ref<engine::GridLayout> grid = content->GetSceneObject()->AddComponent<engine::GridLayout>();
            grid->SetCellSize({60, lineSize});
            grid->SetConstraint(engine::GridConstraint::FixedColumnCount);
            // Three cells of 60 take 180 of the view's 200 units, so a full line fits across it.
            grid->SetConstraintCount(3);
        } else {
            const Ref<engine::ColumnLayout> column = content->GetSceneObject()->AddComponent<engine::ColumnLayout>();
            column->SetControlsSize(true, true);
            column->SetExpands(true, false);
        }
        fitter->SetVerticalFit(engine::FitMode::Preferred);
    }
    list->m_Content = content;
    list->m_Viewport = viewport;
    list->m_Horizontal = shape == Shape::Row;
    list->m_Vertical = shape != Shape::Row;
    // The template hangs under the list and not under the content, so it is never counted among
    // the children that Shown reads.
    list->mListItemBlueprintCfg = {{BuildTemplate(rect, lineSize, "Template"), copies}};
    return list;
}

inline Ref<WatchedItem> BuildTemplate(const Ref<engine::UiTransform>& parent, float lineSize, std::string name) {
    const Ref<engine::UiTransform> rect = PlaceRect(parent, {0, 0, 100, 100});
    rect->GetSceneObject()->SetName(std::move(name));
    rect->GetSceneObject()->AddComponent<engine::Image>();
    const Ref<engine::LayoutElement> element = rect->GetSceneObject()->AddComponent<engine::LayoutElement>();
    // Both axes get the line size, so the same template serves a column and a row; across the list
    // the layout stretches the item instead.
    element->SetPreferredHeight(lineSize);
    element->SetPreferredWidth(lineSize);
    const Ref<WatchedItem> item = rect->GetSceneObject()->AddComponent<WatchedItem>();
    item->layoutElement = element;
    return item;
}

class ListFixture : public testing_support::WidgetFixture {
protected:
    using Shape = ZR::Shape;

    ListFixture() {
        InstallSample();
        QVClient::QVLuaManager::Ins()->Init();
        RecordEvents();
    }
    ~ListFixture() override {
        // The hooks are function statics that outlive the test. One left set would run in the next
        // test, with captures that may be gone by then.
        WatchedItem::onShown() = nullptr;
        WatchedItem::onSnapped() = nullptr;
    }

    Ref<BetterScrollV2> MakeList(Shape shape = Shape::Column, float lineSize = 100, int32_t copies = 0) {
        return BuildList(canvas, shape, lineSize, copies);
    }

    static Ref<WatchedItem> AddTemplate(const Ref<engine::UiTransform>& parent, float lineSize, std::string name) {
        return BuildTemplate(parent, lineSize, std::move(name));
    }

    /// The data indices of the content's items, in child order.
    static std::string Shown(const Ref<BetterScrollV2>& list) {
        std::string shown;
        // Each child has to carry an item component, since its index is read without a check. An
        // empty content gives an empty string.
        for (const Ref<SceneObject>& child : list->content()->GetSceneObject()->Children()) {
            if (!shown.empty()) shown += ",";
            shown += std::to_string(child->GetComponent<BetterScrollV2Item>()->Index);
        }
        return shown;
    }

    // For a column or a grid, whose pivot is on the top edge, this grows as the list scrolls down:
    // 150 means that one and a half lines of 100 have passed the top of the view.
    static float ContentY(const Ref<BetterScrollV2>& list) { return list->content()->AnchoredPosition().y; }

    /// The list events heard since the last call, as "index:type" for each item shown.
    std::string Updates(const Ref<BetterScrollV2>& list) {
        std::string heard;
        // The id is matched together with its closing comma, so a list with id 12 does not pick up
        // the events of list 123.
        const std::string prefix =
            "UpdateBetterScrollV2Item(" + std::to_string(list->GetSceneObject()->InstanceId()) + ",";
        std::string events = TakeEvents();
        size_t at = 0;
        while ((at = events.find(prefix, at)) != std::string::npos) {
            at += prefix.size();
            const size_t end = events.find(')', at);
            const std::string rest = events.substr(at, end - at);  // item,index,type
            // For "57,4,1" the commas are at 2 and 4, which cuts out "4" and "1" and adds "4:1";
            // the item's own id is dropped because it differs from run to run.
            const size_t first = rest.find(',');
            const size_t second = rest.find(',', first + 1);
            if (!heard.empty()) heard += " ";
            heard += rest.substr(first + 1, second - first - 1) + ":" + rest.substr(second + 1);
        }
        return heard;
    }

    /// The middle of the view.
    static constexpr engine::Vec2 kMiddle{200, 150};

    testing_support::PointerDriver finger = testing_support::PointerDriver::Finger();
};

}  // namespace ZR
