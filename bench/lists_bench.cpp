// Scrolling either recycled list costs the same whatever the length of its data, and once warm it makes no object.

#include <algorithm>
#include <ctime>

#include "bench/support/figures.h"
#include "core/runtime/timing_mgr.h"
#include "engine/math/scalar.h"
#include "engine/object/reset.h"
#include "engine/os/window.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/content_fitter.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout.h"
#include "ui/lists/better_scroll_item.h"
#include "ui/lists/better_scroll_v2.h"
#include "ui/lists/better_scroll_v2_item.h"
#include "ui/lists/better_scroll_vertical.h"

using engine::Ref, engine::SceneObject, engine::UiTransform, engine::Vec2;

namespace {

// Every line, in either list, is this high, so a view of 400 shows ten at a time.
constexpr float kLine = 40;
/// Lines that one sweep moves down and back up.
constexpr int kSweepLines = 30;
// It does not divide a line's 40, so edges cross the view at changing offsets: the first steps
// stand at 17, 34 and 51, the last already 11 into the second line.
constexpr float kStep = 17;

Ref<UiTransform> AddRect(const Ref<SceneObject>& parent, std::string name, Vec2 size) {
    const Ref<UiTransform> rect = UiTransform::Of(SceneObject::Create(std::move(name), parent));
    rect->SetSizeDelta(size);
    return rect;
}

/// A vertical list of lines of 40 in a view of 200 by 400, shown from the middle of its data.
Ref<ZR::BetterScrollV2> MakeList(int32_t count) {
    // main builds one list after another in the same process, so each build starts by resetting
    // the engine and then sets the clock and window up again.
    engine::ResetAll();
    engine::Clock::SetFixedFrameTime(1 / 60.0);
    engine::Window::Open({.width = 400, .height = 600, .mode = engine::WindowMode::NoDrawing});
    const Ref<engine::Canvas> canvas = SceneObject::Create("Canvas")->AddComponent<engine::Canvas>();
    const Ref<UiTransform> rect = AddRect(canvas->GetSceneObject(), "List", {200, 400});
    const Ref<ZR::BetterScrollV2> list = rect->GetSceneObject()->AddComponent<ZR::BetterScrollV2>();
    const Ref<UiTransform> content = AddRect(rect->GetSceneObject(), "Content", {0, 0});
    // Anchored and pivoted at its top edge, the content grows downwards as lines are added, and
    // its anchored y is the distance scrolled.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    const Ref<engine::ColumnLayout> column = content->GetSceneObject()->AddComponent<engine::ColumnLayout>();
    // The column takes each line's height from its LayoutElement and stretches only the width, so
    // lines stay at 40 and the fitter can make the content as high as their sum.
    column->SetControlsSize(true, true);
    column->SetExpands(true, false);
    content->GetSceneObject()->AddComponent<engine::ContentFitter>()->SetVerticalFit(engine::FitMode::Preferred);

    // The blueprint hangs under the list and not under the content, so the column does not lay it
    // out as a line of its own.
    const Ref<UiTransform> blueprint = AddRect(rect->GetSceneObject(), "Item", {200, kLine});
    blueprint->GetSceneObject()->AddComponent<engine::Image>();
    const Ref<engine::LayoutElement> element = blueprint->GetSceneObject()->AddComponent<engine::LayoutElement>();
    element->SetPreferredHeight(kLine);
    const Ref<ZR::BetterScrollV2Item> item = blueprint->GetSceneObject()->AddComponent<ZR::BetterScrollV2Item>();
    item->layoutElement = element;

    list->m_Content = content;
    list->m_Horizontal = false;
    list->mListItemBlueprintCfg = {{item, 0}};
    list->InitBetterScrollV2(count, 1, nullptr, count / 2 > kSweepLines ? count / 2 : 0);
    // One frame runs before the list is handed out, so its first layout is not part of what the
    // caller measures.
    engine::Frame::Run();
    return list;
}

/// Down by 30 lines and back, a frame for each step.
void Sweep(const Ref<ZR::BetterScrollV2>& list) {
    // 30 * 40 / 17 is cut to 70 steps, so a sweep covers 1190 of the 1200 units each way. Both
    // directions take the same number of steps, which brings the list back to its start, ready for
    // the next round.
    const int steps = static_cast<int>(kSweepLines * kLine / kStep);
    for (int direction : {1, -1}) {
        for (int step = 0; step < steps; ++step) {
            // A positive step moves the content up, which brings later lines into view.
            list->SetContentAnchoredPosition(list->content()->AnchoredPosition() + Vec2(0, direction * kStep));
            engine::Frame::Run();
        }
    }
}

// The first sweep is left out of the time because it may still fill the pool. The twenty that
// follow run 140 frames each, 2,800 in all, and are measured in processor time, so time spent
// waiting for other programs does not count.
double SecondsForSweeps(int32_t count) {
    const Ref<ZR::BetterScrollV2> list = MakeList(count);
    Sweep(list);
    const std::clock_t start = std::clock();
    for (int round = 0; round < 20; ++round) Sweep(list);
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

/// A vertical fixed-item list of lines of 40 in a view of 200 by 400, shown from the middle of its data.
Ref<ZR::BetterScrollVertical> MakeFixedList(int32_t count) {
    engine::ResetAll();
    engine::Clock::SetFixedFrameTime(1 / 60.0);
    // The list binds its items on the procedure scheduler.
    QVClient::TimingMgr::Ins()->Init();
    engine::Window::Open({.width = 400, .height = 600, .mode = engine::WindowMode::NoDrawing});
    const Ref<engine::Canvas> canvas = SceneObject::Create("Canvas")->AddComponent<engine::Canvas>();
    const Ref<UiTransform> rect = AddRect(canvas->GetSceneObject(), "List", {200, 400});
    const Ref<UiTransform> content = AddRect(rect->GetSceneObject(), "Content", {200, 0});
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    const Ref<ZR::BetterScrollVertical> list = rect->GetSceneObject()->AddComponent<ZR::BetterScrollVertical>();
    // The content, cell size and scale curve are set before LuaInitRendererListStart, and
    // GetRenderCount is asked only after it.
    list->SetContent(content);
    list->CellSize = {200, kLine};
    list->childScale = engine::Curve::Constant(1);
    list->LuaInitRendererListStart();
    // The list itself says how many items it wants, and is asked before SetDataCount, so the
    // number of item objects cannot depend on count. Each is registered with its index between the
    // Start and End calls.
    for (int32_t i = 0; i < list->GetRenderCount(); ++i) {
        const Ref<UiTransform> item = AddRect(content->GetSceneObject(), "Item", {200, kLine});
        item->SetAnchors({0, 1}, {0, 1});
        item->SetPivot({0, 1});
        item->GetSceneObject()->AddComponent<engine::Image>();
        item->GetSceneObject()->AddComponent<ZR::QVLuaBaseScrollItem>();
        list->AddLuaBaseScrollItem(item->GetSceneObject(), i);
    }
    list->LuaInitRendererListEnd();
    list->SetDataCount(count, false);
    // For 100 items the content starts at 50 * 40 = 2,000, for 100,000 at 2,000,000. A float holds
    // whole numbers of that size exactly, so steps of 17 add up without drift even in the long
    // list.
    content->SetAnchoredPosition({0, kLine * static_cast<float>(count / 2 > kSweepLines ? count / 2 : 0)});
    engine::Frame::Run();
    return list;
}

// Here the content is moved directly and not through a method of the list, unlike in Sweep. The
// steps and distance are the same.
void SweepFixed(const Ref<ZR::BetterScrollVertical>& list) {
    const int steps = static_cast<int>(kSweepLines * kLine / kStep);
    for (int direction : {1, -1}) {
        for (int step = 0; step < steps; ++step) {
            const Ref<UiTransform> content = list->Content();
            content->SetAnchoredPosition(content->AnchoredPosition() + Vec2(0, direction * kStep));
            engine::Frame::Run();
        }
    }
}

// Measured as in SecondsForSweeps: one sweep to warm up, then twenty timed.
double SecondsForFixedSweeps(int32_t count) {
    const Ref<ZR::BetterScrollVertical> list = MakeFixedList(count);
    SweepFixed(list);
    const std::clock_t start = std::clock();
    for (int round = 0; round < 20; ++round) SweepFixed(list);
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

/// The instance ids of the engine's objects run on without gaps, so a probe before and after counts what was made.
int32_t NextInstanceId() {
    // The probe takes up ids itself, which callers have to subtract.
    return SceneObject::CreateDetached("Probe")->InstanceId();
}

// Returns the ids used by five rounds together, not by one. The first call of work is the warm-up
// and is not counted.
double ObjectsMadeBy(const bench::Work& work) {
    work();
    // Two probes with nothing between them show how many ids one probe uses. If that is 2, idle
    // work gives before = 104 and after = 106, and 2 - 2 reports 0; if the rounds had used 5 ids,
    // after would be 111 and the result 7 - 2 = 5.
    const int32_t first = NextInstanceId();
    const int32_t second = NextInstanceId();
    const int32_t before = NextInstanceId();
    for (int round = 0; round < 5; ++round) work();
    const int32_t after = NextInstanceId();
    return static_cast<double>((after - before) - (second - first));
}

double ObjectsMadeInWarmSweeps(int32_t count) {
    const Ref<ZR::BetterScrollV2> list = MakeList(count);
    return ObjectsMadeBy([&] { Sweep(list); });
}

double ObjectsMadeInWarmFixedSweeps(int32_t count) {
    const Ref<ZR::BetterScrollVertical> list = MakeFixedList(count);
    return ObjectsMadeBy([&] { SweepFixed(list); });
}

}  // namespace

int main() {
    // Infinity lets the first measured time win the first std::min.
    double many = engine::Math::Infinity;
    double few = engine::Math::Infinity;
    // Short and long lists take turns, so a slow spell of the machine hits both, and the least of
    // seven times is the one least disturbed. Each turn builds its lists afresh.
    for (int turn = 0; turn < 7; ++turn) {
        few = std::min(few, SecondsForSweeps(100));
        many = std::min(many, SecondsForSweeps(100'000));
    }
    // A ratio near 1 means that the length of the data adds nothing to a step; work that grew with
    // the data would push it towards 1,000.
    bench::Report("lists: scrolling the pooled list with 100,000 items / with 100", many / few, 1.1);
    double fixedMany = engine::Math::Infinity;
    double fixedFew = engine::Math::Infinity;
    for (int turn = 0; turn < 7; ++turn) {
        fixedFew = std::min(fixedFew, SecondsForFixedSweeps(100));
        fixedMany = std::min(fixedMany, SecondsForFixedSweeps(100'000));
    }
    bench::Report("lists: scrolling the fixed-item list with 100,000 items / with 100", fixedMany / fixedFew, 1.1);
    // These counts must be exactly 0: one object made per sweep would already show up, since five
    // sweeps are added together.
    bench::Report("lists: objects made by the fixed-item list in warm scrolling of 100,000 items",
                  ObjectsMadeInWarmFixedSweeps(100'000), 0);
    bench::Report("lists: objects made by the pooled list in warm scrolling of 100,000 items",
                  ObjectsMadeInWarmSweeps(100'000), 0);
    bench::Report("lists: objects made by the pooled list in warm scrolling of 100 items", ObjectsMadeInWarmSweeps(100),
                  0);
    engine::ResetAll();
    return bench::Finish();
}
