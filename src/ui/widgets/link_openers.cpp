/*
 * Two components hand an address to the device's URL opener. One hooks its button at start and
 * sends its authored `url`; the other turns a click position into a link index in its label and
 * sends that link's id.
 */
#include "ui/widgets/link_openers.h"

#include "core/log/qv_log.h"
#include "engine/os/device.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/graphics/label.h"

namespace ZR::Framework {

void OpenUrl::OnStart() {
    btn = GetComponent<engine::Button>();
    if (!btn) {
        QVClient::QVLog::Error("can not find button!!!");
        return;
    }
    btn->onClick += Bind(this, &OpenUrl::OnClick);
}

void OpenUrl::OnClick() {
    engine::Device::OpenUrl(url);
}

void LinkOpener::OnPointerClick(Ref<engine::PointerEvent> eventData) {
    const Ref<engine::Label> label = GetComponent<engine::Label>();
    if (!label) return;
    const Ref<engine::Canvas> canvas = engine::Canvas::Around(GetSceneObject());
    // A null camera stands for text laid out directly in screen space, as on an overlay canvas.
    const Ref<engine::Camera> camera =
        !canvas || canvas->Mode() == engine::CanvasMode::Overlay ? nullptr : canvas->WorldCamera();
    const int32_t index = label->LinkAt(eventData->position, camera);
    if (index < 0) return;
    const std::vector<engine::TextLink> links = label->Links();
    // The index and the list come from separate calls, so the bound is tested again: with two
    // links, index 2 is dropped.
    if (static_cast<size_t>(index) >= links.size()) return;
    // The device opener takes it as one argument, never through a shell, and refuses what is not an address.
    engine::Device::OpenUrl(links[static_cast<size_t>(index)].id);
}

}  // namespace ZR::Framework
