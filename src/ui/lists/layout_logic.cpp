/*
 * Compares the bounds of the view with those of the content and has the list create or delete
 * lines until the difference is used up. The bounds stay fixed during a call, so Repeat adds up
 * the sizes that the list reports and the conditions correct for them. Creation runs before
 * deletion on both axes.
 */
#include "ui/lists/layout_logic.h"

#include "ui/lists/better_scroll_v2.h"

namespace ZR {
namespace {

using LineStep = float (BetterScrollV2::*)();

/// Takes lines at one end for as long as `stillShort` says the sizes taken so far are not enough, and stops when one
/// yields nothing. Answers whether anything was taken.
template <class StillShort>
bool Repeat(BetterScrollV2& scroll, LineStep step, StillShort stillShort) {
    // The first step needs no test, as the callers have already made it for a total of zero. A gap
    // of 250 with lines of 100 takes three: the totals 100 and 200 are still short, 300 is not.
    float size = (scroll.*step)();
    float total = size;
    while (size > 0 && stillShort(total)) {
        size = (scroll.*step)();
        total += size;
    }
    return total > 0;
}

}  // namespace

void LayoutLogicBase::OnReturnToPool() {
    // Until CreateLayoutLogic sets a list again, Scroll() yields null and UpdateItems returns
    // false.
    mScroll = nullptr;
    PooledObject::OnReturnToPool();
}

Ref<BetterScrollV2> LayoutLogicBase::Scroll() const {
    return mScroll.Lock();
}

Vec2 VerticalLayoutLogic::GetVector(float value) {
    return {0, value};
}

bool VerticalLayoutLogic::UpdateItems(engine::Rect view, engine::Rect content, float threshold) {
    // The strong reference keeps the list alive while its lines are created and deleted.
    const Ref<BetterScrollV2> scroll = Scroll();
    if (!scroll) return false;
    BetterScrollV2& list = *scroll;
    bool changed = false;
    if (view.Min().y < content.Min().y) {
        changed |= Repeat(list, &BetterScrollV2::CreateItemAtEnd,
                          [&](float total) { return view.Min().y < content.Min().y - total; });
    }
    if (view.Max().y > content.Max().y) {
        changed |= Repeat(list, &BetterScrollV2::CreateItemAtStart,
                          [&](float total) { return view.Max().y > content.Max().y + total; });
    }
    // The content must reach past the view by more than the threshold before each deletion, so a
    // line no larger than the threshold is out of view when it goes. With 350 beyond, a threshold
    // of 100 and lines of 100, three are deleted and 50 remains.
    if (view.Min().y > content.Min().y + threshold) {
        changed |= Repeat(list, &BetterScrollV2::DeleteItemAtEnd,
                          [&](float total) { return view.Min().y > content.Min().y + threshold + total; });
    }
    if (view.Max().y < content.Max().y - threshold) {
        changed |= Repeat(list, &BetterScrollV2::DeleteItemAtStart,
                          [&](float total) { return view.Max().y < content.Max().y - threshold - total; });
    }
    return changed;
}

Vec2 HorizontalLayoutLogic::GetVector(float value) {
    return {-value, 0};
}

bool HorizontalLayoutLogic::UpdateItems(engine::Rect view, engine::Rect content, float threshold) {
    const Ref<BetterScrollV2> scroll = Scroll();
    if (!scroll) return false;
    BetterScrollV2& list = *scroll;
    bool changed = false;
    // The end of the data lies at the larger x here, so the signs are the reverse of the vertical
    // case.
    if (view.Max().x > content.Max().x) {
        changed |= Repeat(list, &BetterScrollV2::CreateItemAtEnd,
                          [&](float total) { return view.Max().x > content.Max().x + total; });
    }
    if (view.Min().x < content.Min().x) {
        changed |= Repeat(list, &BetterScrollV2::CreateItemAtStart,
                          [&](float total) { return view.Min().x < content.Min().x - total; });
    }
    if (view.Max().x < content.Max().x - threshold) {
        changed |= Repeat(list, &BetterScrollV2::DeleteItemAtEnd,
                          [&](float total) { return view.Max().x < content.Max().x - threshold - total; });
    }
    if (view.Min().x > content.Min().x + threshold) {
        changed |= Repeat(list, &BetterScrollV2::DeleteItemAtStart,
                          [&](float total) { return view.Min().x > content.Min().x + threshold + total; });
    }
    return changed;
}

}  // namespace ZR
