#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/controls/toggle.h"
#include "lua/facades/internal/ui_handles.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "ui/lists/better_page_horizental.h"
#include "ui/triggers/qv_ui_event_click_trigger.h"
#include "ui/triggers/qv_ui_pointer_triggers.h"
#include "ui/triggers/qv_ui_two_fingers_triggers.h"
#include "ui/triggers/qv_ui_widget_triggers.h"

namespace QVClient::LuaInterface {
namespace {

constexpr std::string_view kTriggerEvent = "TriggerUIOpEvents";

/// The object's trigger of that kind, made and recorded on first use, registered anew.
template <class T>
int32_t Bind(int32_t handle, bool exclusive) {
    const Ref<T> trigger = QVUIGoCacheMgr::Ins()->GetOrCreateComponent<T>(handle);
    return trigger ? trigger->RegisterOperationEventInfo(0, exclusive, 1) : 0;
}

/// A widget trigger bound to the handle's registered widget W.
template <class Trigger, class W>
int32_t BindWidget(int32_t handle) {
    const Ref<W> widget = detail::Cached<W>(handle);
    if (!widget) return 0;
    const Ref<Trigger> trigger = QVUIGoCacheMgr::Ins()->GetOrCreateComponent<Trigger>(handle);
    return trigger ? trigger->RegisterTesselComEventInfo(widget, 0) : 0;
}

/// A listener that reports the widget's changes under its own id, in place of every listener before it.
template <class W, class... Args>
int32_t ReportChanges(const Ref<W>& widget, Delegate<void(Args...)>& event) {
    if (!widget) return 0;
    const int32_t id = widget->InstanceId();
    event = [id](Args...) { UIInterface::TriggerUIEvent(id, 1); };
    return id;
}

Ref<engine::PointerEvent> LastFiring(int32_t handle, int32_t triggerId) {
    const Ref<QVUIEventTriggerBase> trigger =
        QVUIGoCacheMgr::Ins()->GetComponentByID<QVUIEventTriggerBase>(handle, triggerId);
    return trigger ? trigger->OpEventData() : nullptr;
}

Delegate<void(int32_t)> PageCallback(binding::LuaFunction cb, binding::LuaTable selfCtl, binding::LuaTable childCtl) {
    if (!cb) return nullptr;
    return [cb = std::move(cb), selfCtl = std::move(selfCtl), childCtl = std::move(childCtl)](int32_t page) {
        cb.Call(selfCtl, childCtl, page);
    };
}

}  // namespace

int32_t UIInterface::BindPointerClick(int32_t gameObjId, int32_t clickTh, float actionTh, int32_t passEvtCnt) {
    const Ref<QVUIEventClickTrigger> click =
        QVUIGoCacheMgr::Ins()->GetOrCreateComponent<QVUIEventClickTrigger>(gameObjId);
    if (!click) return 0;
    click->SetClickLimit(clickTh);
    return click->RegisterOperationEventInfo(actionTh, false, passEvtCnt);
}

int32_t UIInterface::BindPointerDown(int32_t gameObjId) {
    return Bind<QVUIEventPointerDown>(gameObjId, false);
}

int32_t UIInterface::BindPointerUp(int32_t gameObjId) {
    return Bind<QVUIEventPointerUp>(gameObjId, false);
}

int32_t UIInterface::BindPointerPress(int32_t gameObjId) {
    return Bind<QVUIEventPointerPress>(gameObjId, false);
}

int32_t UIInterface::BindBeginDrag(int32_t gameObjId, bool exclusiveWithSwipe) {
    return Bind<QVUIEventBeginDrag>(gameObjId, exclusiveWithSwipe);
}

int32_t UIInterface::BindDrag(int32_t gameObjId, bool exclusiveWithSwipe) {
    return Bind<QVUIEventDrag>(gameObjId, exclusiveWithSwipe);
}

int32_t UIInterface::BindEndDrag(int32_t gameObjId, bool exclusiveWithSwipe) {
    return Bind<QVUIEventEndDrag>(gameObjId, exclusiveWithSwipe);
}

int32_t UIInterface::BindBeginSwipe(int32_t gameObjId, bool exclusiveWithSwipe) {
    return Bind<QVUIEventBeginSwipe>(gameObjId, exclusiveWithSwipe);
}

int32_t UIInterface::BindSwipe(int32_t gameObjId, bool exclusiveWithSwipe) {
    return Bind<QVUIEventSwipe>(gameObjId, exclusiveWithSwipe);
}

int32_t UIInterface::BindEndSwipe(int32_t gameObjId, bool exclusiveWithSwipe) {
    return Bind<QVUIEventSwipeEnd>(gameObjId, exclusiveWithSwipe);
}

int32_t UIInterface::BindPinchIn(int32_t gameObjId) {
    return Bind<QVUIEventPinchIn>(gameObjId, true);
}

int32_t UIInterface::BindPinchOut(int32_t gameObjId) {
    return Bind<QVUIEventPinchOut>(gameObjId, true);
}

int32_t UIInterface::BindPinchEnd(int32_t gameObjId) {
    return Bind<QVUIEventPinchEnd>(gameObjId, false);
}

int32_t UIInterface::BindTwoFingersPointerDown(int32_t gameObjId) {
    return Bind<QVUIEventTwoFingersPointerDown>(gameObjId, false);
}

int32_t UIInterface::BindTwoFingersPointerUp(int32_t gameObjId) {
    return Bind<QVUIEventTwoFingersPointerUp>(gameObjId, false);
}

int32_t UIInterface::BindTwoFingersPointerClick(int32_t gameObjId) {
    return Bind<QVUIEventTwoFingersPointerClick>(gameObjId, false);
}

int32_t UIInterface::BindToggleValueChanged(int32_t gameObjId) {
    return BindWidget<QVUIEventToggle, engine::Toggle>(gameObjId);
}

int32_t UIInterface::BindTmpDropdownValueChange(int32_t gameObjId) {
    return BindWidget<QVUIEventTmpDropDown, engine::DropDown>(gameObjId);
}

Ref<QVUIEventToggle> UIInterface::getOrCreateQVToggle(int32_t gameObjId) {
    if (!detail::Cached<engine::Toggle>(gameObjId)) return nullptr;
    return QVUIGoCacheMgr::Ins()->GetOrCreateComponent<QVUIEventToggle>(gameObjId);
}

void UIInterface::RegisterToggle(int32_t parentGoId, int32_t childGoId) {
    const Ref<engine::ToggleGroup> group = detail::Cached<engine::ToggleGroup>(parentGoId);
    if (!group || !detail::Cached<engine::Toggle>(childGoId)) return;
    if (const Ref<QVUIEventToggle> trigger = getOrCreateQVToggle(childGoId)) trigger->RegisterToggleGroup(group);
}

void UIInterface::RegisterParentToggleGroup(int32_t gameObjId) {
    const Ref<engine::Toggle> toggle = detail::Cached<engine::Toggle>(gameObjId);
    if (!toggle) return;
    const Ref<SceneObject> parent = toggle->GetSceneObject()->Parent();
    const Ref<engine::ToggleGroup> group = parent ? parent->GetComponent<engine::ToggleGroup>() : nullptr;
    if (!group) return;
    if (const Ref<QVUIEventToggle> trigger = getOrCreateQVToggle(gameObjId)) trigger->RegisterToggleGroup(group);
}

int32_t UIInterface::BindScrollValueChanged(int32_t gameObjId) {
    const Ref<engine::ScrollView> view = detail::Find<engine::ScrollView>(gameObjId);
    return view ? ReportChanges(view, view->onValueChanged) : 0;
}

int32_t UIInterface::BindInputValueChanged(int32_t gameObjId, binding::LuaFunction lf, binding::LuaTable selfCtl) {
    const Ref<engine::TextField> field = detail::Cached<engine::TextField>(gameObjId);
    if (!field) return 0;
    field->onValueChanged = nullptr;
    if (lf) {
        field->onValueChanged = [lf = std::move(lf), selfCtl = std::move(selfCtl)](std::string text) {
            lf.Call(selfCtl, text);
        };
    }
    return field->InstanceId();
}

int32_t UIInterface::BindInputOnSelect(int32_t gameObjId) {
    const Ref<engine::TextField> field = detail::Cached<engine::TextField>(gameObjId);
    return field ? ReportChanges(field, field->onSelect) : 0;
}

int32_t UIInterface::BindSliderValueChanged(int32_t gameObjId) {
    const Ref<engine::Slider> slider = detail::Cached<engine::Slider>(gameObjId);
    return slider ? ReportChanges(slider, slider->onValueChanged) : 0;
}

void UIInterface::OnPageMoveEnd(int32_t gameObjId, binding::LuaFunction cb, binding::LuaTable selfCtl,
                                binding::LuaTable childCtl) {
    if (const Ref<ZR::BetterPageHorizental> pages = detail::Cached<ZR::BetterPageHorizental>(gameObjId))
        pages->onPageMoveEndLuaCallBack = PageCallback(std::move(cb), std::move(selfCtl), std::move(childCtl));
}

void UIInterface::OnPageChange(int32_t gameObjId, binding::LuaFunction cb, binding::LuaTable selfCtl,
                               binding::LuaTable childCtl) {
    if (const Ref<ZR::BetterPageHorizental> pages = detail::Cached<ZR::BetterPageHorizental>(gameObjId))
        pages->onPageChange = PageCallback(std::move(cb), std::move(selfCtl), std::move(childCtl));
}

void UIInterface::TriggerUIEvent(int32_t comInsId, int32_t ifPlaySound) {
    QVLuaManager::FireEventToLuaInt(kTriggerEvent, comInsId, ifPlaySound, 0, 0);
}

int32_t UIInterface::QueryPointerClickComId(int32_t gameObjId) {
    const Ref<QVUIEventClickTrigger> click = detail::Cached<QVUIEventClickTrigger>(gameObjId);
    return click ? click->mOpInsId : 0;
}

Vec3 UIInterface::QueryOperationPosition(int32_t evetGameObj, int32_t eventCom) {
    const Ref<engine::PointerEvent> event = LastFiring(evetGameObj, eventCom);
    return event ? Vec3(event->position.x, event->position.y, 0) : Vec3();
}

void UIInterface::QueryOperationDelta(int32_t evetGameObj, int32_t eventCom, float& x, float& y) {
    const Ref<engine::PointerEvent> event = LastFiring(evetGameObj, eventCom);
    x = event ? event->delta.x : 0;
    y = event ? event->delta.y : 0;
}

float UIInterface::QueryOperationDeltaMagnitude(int32_t evetGameObj, int32_t eventCom) {
    const Ref<engine::PointerEvent> event = LastFiring(evetGameObj, eventCom);
    return event ? event->delta.Length() : 0;
}

}  // namespace QVClient::LuaInterface
