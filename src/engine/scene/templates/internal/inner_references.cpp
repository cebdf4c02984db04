/*
 * Tells whether a template is still in use when its own components hold references into it.
 * InnerReferences gathers the targets of those references, and what remains of an object's count
 * after taking them off must come from elsewhere. Templates that refer to their own root are put
 * on a watch list when they are read, and DestroyAbandonedTemplates later destroys the ones that
 * nobody else holds.
 */
#include "engine/scene/templates/internal/inner_references.h"

#include <algorithm>

#include "engine/fields/references.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/scene/scene_object.h"

namespace engine::detail {
namespace {

struct Watched {
    // Weak references, so that watching a template does not count as a use of it.
    std::vector<Weak<SceneObject>> roots;

    // Templates still alive when the list goes are destroyed outright, as their inner references
    // would otherwise keep them.
    ~Watched() {
        for (const auto& root : roots) {
            if (root) root->DestroyNow();
        }
    }
};

Resettable<Watched> watched{ResetStage::Scene};

bool IsAbandoned(SceneObject& root) {
    const InnerReferences inner(root);
    // Someone may hold a component of the root and not the root itself. Each component is expected
    // to have exactly one holder from outside the gathered references, the root's list.
    return inner.FromOutside(root) == 0 && std::ranges::all_of(root.Components(), [&](const Ref<Component>& each) {
               return inner.FromOutside(*each) == 1;  // the root's own
           });
}

}  // namespace

InnerReferences::InnerReferences(Asset& asset) {
    if (const auto* root = dynamic_cast<const SceneObject*>(&asset)) Collect(*root);
    for (const Ref<Asset>& part : asset.Parts()) {
        if (const Ref<SceneObject> root = Cast<SceneObject>(part)) Collect(*root);
    }
}

void InnerReferences::Collect(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        // A target is listed once for each reference to it, so two fields that hold the same
        // object take two off its count.
        ForEachReference(*component, [this](Ref<Object>& reference) { targets.push_back(reference.Get()); });
    }
    for (const auto& child : object.Children()) Collect(*child);
}

uint32_t InnerReferences::FromOutside(const Object& object) const {
    const auto inner = static_cast<uint32_t>(std::ranges::count(targets, &object));
    // With a count of 3 and 2 inner references the answer is 1. The minimum keeps the unsigned
    // subtraction from wrapping below zero.
    return object.ReferenceCount() - std::min(inner, object.ReferenceCount());
}

void WatchIfSelfHolding(const Ref<SceneObject>& root) {
    if (InnerReferences(*root).FromOutside(*root) < root->ReferenceCount()) watched->roots.emplace_back(root);
}

bool DestroyAbandonedTemplates() {
    // The loop runs over a copy, so the list itself may change while a template is being
    // destroyed.
    for (const auto& root : std::vector(watched->roots)) {
        if (root && IsAbandoned(static_cast<SceneObject&>(*root.Identity()))) root->DestroyNow();
    }
    // Entries whose template is gone are removed, whether it was destroyed just now or earlier,
    // and both count for the answer.
    return std::erase(watched->roots, nullptr) > 0;
}

void DropDestroyedComponents(Component& component) {
    Guarded([&] {
        ForEachReference(component, [](Ref<Object>& reference) {
            const Type& type = reference->GetType();
            // A destroyed object's transform stays usable, and a plain one leads nowhere further.
            if (!reference && type != TypeOf<Transform>() && type.IsA(TypeOf<Component>())) reference = nullptr;
        });
    });
}

}  // namespace engine::detail
