/*
 * Lets the user pick one of several texts from a list that is copied from a template on opening
 * and destroyed on closing. Picking an item, clicking the blocker, pressing Escape or losing
 * usability leads to Dismiss. Changes of the value pass through SetValueSilently, which clamps it
 * and updates the caption and any open items; SetValue adds the callback. New options close the
 * list first, since items and options share their indices.
 */
#include "engine/ui/controls/drop_down.h"

#include <algorithm>

#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/events/raycasters.h"
#include "engine/ui/events/ui_event_system.h"

namespace engine {
namespace {

// The list's sorting order. The blocker goes one below it, at 29999, so it gets the clicks beside
// the list but not those on it.
constexpr int32_t kListOrder = 30000;

/// One more than the number of the frame in which Escape closed a list; 0 before any.
constinit Resettable<int32_t> escapeClosedAList{ResetStage::Engine};

/// Draws the object, and lets the pointer hit it, in that order and outside any mask.
void Raise(const Ref<SceneObject>& object, int32_t sortingLayer, int32_t order) {
    Ref<Canvas> canvas = object->GetComponent<Canvas>();
    if (!canvas) canvas = object->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerId(sortingLayer);
    canvas->SetSortingOrder(order);
    if (!object->GetComponent<UiRaycaster>()) object->AddComponent<UiRaycaster>();
}

void Discard(Ref<SceneObject>& object) {
    if (!object) return;
    // The reference is emptied first, so a Close that is reached again while the object goes finds
    // nothing left to do.
    const Ref<SceneObject> gone = std::exchange(object, nullptr);
    gone->SetActive(false);
    gone->Destroy();
}

}  // namespace

void DropDown::SetOptions(std::vector<std::string> texts) {
    Close();
    options = std::move(texts);
    SetValueSilently(value);
}

void DropDown::AddOption(std::string text) {
    Close();
    options.push_back(std::move(text));
    SetValueSilently(value);
}

void DropDown::ClearOptions() {
    SetOptions({});
}

void DropDown::SetValue(int32_t index) {
    const int32_t old = value;
    SetValueSilently(index);
    if (value != old) onValueChanged(value);
}

void DropDown::SetValueSilently(int32_t index) {
    // The lower bound is applied last: with three options 7 becomes 2, and with none the upper
    // bound is -1 and the result 0. The cast keeps that -1 from wrapping round.
    value = std::max(std::min(index, static_cast<int32_t>(options.size()) - 1), 0);
    if (caption) caption->SetText(options.empty() ? "" : options[value]);
    for (int32_t at = 0; at < std::ssize(items); ++at) items[at]->SetIsOnSilently(at == value);
}

void DropDown::SetCaption(Ref<Label> label) {
    caption = std::move(label);
    SetValueSilently(value);
}

void DropDown::SetListTemplate(Ref<UiTransform> rect) {
    listTemplate = std::move(rect);
}

void DropDown::Open() {
    const Ref<Canvas> canvas = Canvas::Around(GetSceneObject());
    if (IsOpen() || !IsUsable() || options.empty() || !canvas) return;
    const Ref<Toggle> pattern = listTemplate ? listTemplate->GetComponentInChildren<Toggle>(true) : nullptr;
    // The items are repeated in the toggle's parent, so a toggle on the template itself would put
    // them outside the list.
    if (!pattern || pattern->GetTransform() == listTemplate) {
        Log::Error("Drop-down \"{0}\" needs a list template with a toggle below it", Name());
        return;
    }
    Close();
    const Ref<SceneObject> original = listTemplate->GetSceneObject();
    // The template is switched off before it is copied, so the copy can be filled and placed
    // before the SetActive below shows it.
    original->SetActive(false);
    list = Instantiate(original, original->Parent());
    list->SetName("List");
    Raise(list, canvas->SortingLayerId(), kListOrder);
    FillList(list->GetComponentInChildren<Toggle>(true));
    KeepListOn(canvas->RootCanvas());
    MakeBlocker(canvas);
    list->SetActive(true);

    const Ref<Toggle> chosen = items.at(value);
    ScrollToItem(chosen);
    chosen->Select();
}

void DropDown::Close() {
    items.clear();
    Discard(list);
    Discard(blocker);
}

bool DropDown::TakesEscape() {
    // The list is already closed by then, so only the stored frame tells whoever asks later in the
    // same frame. Adding one keeps frame 0 apart from the 0 that means none.
    if (*escapeClosedAList == Clock::FrameNumber() + 1) return true;
    const std::vector<Ref<DropDown>> menus = SceneObject::FindComponents<DropDown>();
    return std::ranges::any_of(menus, [](const Ref<DropDown>& menu) { return menu->IsOpen(); });
}

void DropDown::OnPointerClick(Ref<PointerEvent> event) {
    if (Accepts(event)) Open();
}

void DropDown::OnSubmit(Ref<UiEvent>) {
    Open();
}

void DropDown::OnUpdate() {
    if (!IsOpen()) return;
    if (Input::KeyWentDown(Key::Escape)) {
        *escapeClosedAList = Clock::FrameNumber() + 1;
        return Dismiss();
    }
    if (!IsUsable()) return Dismiss();
    // The arrow keys may have led to an item that is out of view.
    const Ref<UiEventSystem> events = UiEventSystem::Current();
    if (!events || !(Input::IsKeyHeld(Key::Up) || Input::IsKeyHeld(Key::Down))) return;
    for (const Ref<Toggle>& item : items) {
        if (item && item->GetSceneObject() == events->Selected()) return ScrollToItem(item);
    }
}

void DropDown::OnEnable() {
    Control::OnEnable();
    if (listTemplate) listTemplate->GetSceneObject()->SetActive(false);
    SetValueSilently(value);
}

void DropDown::OnDisable() {
    Control::OnDisable();
    Close();
}

void DropDown::OnDestroy() {
    Control::OnDestroy();
    onValueChanged = nullptr;
}

void DropDown::OnFieldsChanged() {
    Control::OnFieldsChanged();
    SetOptions(options);
}

void DropDown::FillList(const Ref<Toggle>& pattern) {
    const Ref<UiTransform> first = pattern->GetUiTransform();
    const Ref<SceneObject> holder = pattern->GetSceneObject()->Parent();
    const Ref<UiTransform> content = UiTransform::Of(holder);
    const float itemHeight = first->Size().y;
    const float padding = std::max(content->GetRect().YMax() - first->RectIn(content).YMax(), 0.f);
    // The gap above the first item is kept below the last one too: five items of 20 with a gap of
    // 4 need 5 * 20 + 2 * 4 = 108, and item 2 starts 4 + 40 = 44 from the top.
    const float height = itemHeight * options.size() + 2 * padding;

    pattern->SetGroup(nullptr);
    pattern->GetSceneObject()->SetActive(true);
    items.push_back(pattern);
    while (items.size() < options.size()) {
        items.push_back(Instantiate(pattern->GetSceneObject(), holder)->GetComponent<Toggle>());
    }
    for (int32_t index = 0; index < std::ssize(items); ++index) {
        const Ref<Toggle>& item = items[index];
        item->SetName(Format("Item {0}", index));
        item->GetUiTransform()->PlaceFromEdge(1, padding + itemHeight * index, itemHeight);
        item->SetIsOnSilently(index == value);
        if (const Ref<Label> label = item->GetComponentInChildren<Label>(true)) label->SetText(options[index]);
        // The new state is ignored, so a click that switches the chosen item off closes the list
        // as well, and SetValue finds no change. The weak reference keeps an item from holding the
        // drop-down alive.
        item->onValueChanged += [self = Weak(this), index](bool) {
            const Ref<DropDown> owner = self.Lock();
            if (!owner) return;
            owner->Dismiss();
            owner->SetValue(index);
        };
    }

    // The list gives up the room that the items do not need.
    const Ref<UiTransform> frame = UiTransform::Of(list);
    if (content != frame) {
        // A viewport 150 high with 108 of items leaves 42 to spare, and the frame shrinks by that.
        // With a negative spare the frame keeps its size and the content is longer than its view.
        const float spare = UiTransform::Of(holder->Parent())->Size().y - height;
        if (spare > 0) frame->SetSizeAlong(1, frame->Size().y - spare);
    }
    content->SetSizeAlong(1, height);
}

void DropDown::KeepListOn(const Ref<Canvas>& root) {
    const Ref<UiTransform> screen = root->GetUiTransform();
    const Ref<UiTransform> frame = UiTransform::Of(list);
    const Rect below = frame->RectIn(screen);
    // Mirrors the list about the drop-down's centre: with centres at 100 and 20 it rises by 160,
    // to 180. It moves only if it reaches below the screen and would fit under the top.
    const float rise = 2 * (GetUiTransform()->RectIn(screen).Center().y - below.Center().y);
    if (below.y >= screen->GetRect().y || below.YMax() + rise > screen->GetRect().YMax()) return;
    frame->SetPosition(frame->Position() + screen->LocalToWorld().TransformVector({0, rise, 0}));
}

void DropDown::ScrollToItem(const Ref<Toggle>& item) {
    const Ref<ScrollView> view = list->GetComponentInChildren<ScrollView>();
    if (!view || !view->Content()) return;
    const Rect window = view->Viewport()->GetRect();
    const Rect place = item->GetUiTransform()->RectIn(view->Viewport());
    // With a window from 0 to 100, an item at -30 to -10 gives 30, one at 110 to 130 gives -30,
    // and one fully inside gives 0.
    const float shift = std::max(window.y - place.y, std::min(window.YMax() - place.YMax(), 0.f));
    view->Content()->SetAnchoredPosition(view->Content()->AnchoredPosition() + Vec2(0, shift));
}

void DropDown::MakeBlocker(const Ref<Canvas>& canvas) {
    blocker = SceneObject::Create("Blocker");
    blocker->SetLayer(GetSceneObject()->Layer());
    blocker->SetParent(canvas->RootCanvas()->GetSceneObject(), false);
    UiTransform::Of(blocker)->Stretch();
    Raise(blocker, canvas->SortingLayerId(), kListOrder - 1);
    blocker->AddComponent<HitArea>();
    const Ref<Button> button = blocker->AddComponent<Button>();
    // Otherwise pressing the blocker would select it, and the arrow keys could lead to it.
    button->navigable = false;
    button->onClick += Bind(this, &DropDown::Dismiss);
}

void DropDown::Dismiss() {
    Close();
    if (IsUsable()) Select();
}

}  // namespace engine
