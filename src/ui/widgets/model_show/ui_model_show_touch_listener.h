// The touch area of the card model viewer: a drag turns the shown model about its own Y axis, a degree to the pixel,
// and a tap asks the scripts for the model's reaction.
//
// It learns the model from `ModelShowRegisterModelEvent`, under a scope that every viewer shares. Disabling only
// forgets the scope; destroying ends this listener's own subscription.

#pragma once

#include "core/runtime/pooled_object.h"
#include "engine/scene/component.h"
#include "engine/ui/events/handlers.h"
#include "events/qv_scope.h"
#include "ui/widgets/model_show/model_show_register_model_event.h"

namespace ZR {

class UIModelShowTouchListener : public Component,
                                 public engine::BeginDragHandler,
                                 public engine::EndDragHandler,
                                 public engine::DragHandler,
                                 public engine::PointerClickHandler {
public:
    static constexpr std::string_view kScopePath = "globe.ModelShowTouchListener";

    void OnBeginDrag(Ref<engine::PointerEvent> event) override;
    void OnEndDrag(Ref<engine::PointerEvent> event) override;
    void OnDrag(Ref<engine::PointerEvent> event) override;
    /// The release of a drag is no tap.
    void OnPointerClick(Ref<engine::PointerEvent> event) override;
    void OnRegister(ModelShowRegisterModelEvent& evtParam);

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

    Ref<QVClient::Scope::QVScope> qv;
    Ref<SceneObject> curModel;
    bool isDrag = false;

private:
    QVClient::Lease<QVClient::Scope::QVScope> listenedIn;
    QVClient::Lease<QVClient::Scope::QVScope::Record> subscription;
};

}  // namespace ZR
