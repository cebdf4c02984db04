// Sends events to the enabled components of active objects. A kind is named by its handler's method.
//
//   UiEvents::Send(card, &PointerClickHandler::OnPointerClick, event);
//   Ref<SceneObject> taker = UiEvents::SendUp(hit.object, &DropHandler::OnDrop, event);
//
// An exception in one receiver is logged, and the others still get the event.

#pragma once

#include <type_traits>

#include "engine/object/log.h"
#include "engine/ui/events/handlers.h"

namespace engine {

class NO_SCRIPT UiEvents {
public:
    UiEvents() = delete;

    /// The object, or the nearest above it, that has a receiver of this kind.
    template <class Handler>
    static Ref<SceneObject> Nearest(Ref<SceneObject> object) {
        return Nearest(std::move(object), TypeOf<Handler>());
    }

    /// To every receiver on the object, which may be none. Answers whether there was any.
    template <class Handler, class Event>
    static bool Send(Ref<SceneObject> object, void (Handler::*method)(Ref<Event>),
                     std::type_identity_t<Ref<Event>> event) {
        const Receivers receivers(object, TypeOf<Handler>());
        for (size_t i = 0; i < receivers.count; ++i) {
            const Ref<Component> receiver = receivers[i];
            if (!receiver->IsActiveAndEnabled()) continue;
            Guarded([&] { (dynamic_cast<Handler&>(*receiver).*method)(event); });
        }
        return receivers.count > 0;
    }

    /// To the nearest object with a receiver, which is the answer.
    template <class Handler, class Event>
    static Ref<SceneObject> SendUp(Ref<SceneObject> object, void (Handler::*method)(Ref<Event>),
                                   std::type_identity_t<Ref<Event>> event) {
        Ref<SceneObject> taker = Nearest<Handler>(std::move(object));
        Send(taker, method, std::move(event));
        return taker;
    }

private:
    /// The receivers as they were when the sending began, on a stack that nested sendings share.
    struct Receivers {
        Receivers(const Ref<SceneObject>& object, const Type& handler);
        Receivers(const Receivers&) = delete;
        ~Receivers();

        Ref<Component> operator[](size_t index) const;

        size_t first;
        size_t count = 0;
    };

    static Ref<SceneObject> Nearest(Ref<SceneObject> object, const Type& handler);
};

}  // namespace engine
