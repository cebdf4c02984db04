/*
 * Walks an object's fields by their shapes and hands the strong references that are set to the
 * visitor. Walk recurses through the values of one object, while Meet queues the objects found for
 * Run, so long chains of objects do not deepen the stack and rings come to an end.
 */
#include "engine/fields/references.h"

#include <unordered_set>

#include "engine/fields/field_value.h"
#include "engine/scene/asset.h"

namespace engine {
namespace {

class ReferenceWalk {
public:
    explicit ReferenceWalk(const std::function<void(Ref<Object>&)>& visit) : visit(visit) {}

    void Run(const Object& object) {
        Walk(FieldValue::Of(object));
        while (!waiting.empty()) {
            // Held by a reference of its own, since the visitor may clear the last other one
            // during the walk.
            const Ref<Object> held = std::move(waiting.back());
            waiting.pop_back();
            Walk(FieldValue::Of(*held));
        }
    }

private:
    void Walk(FieldValue value) {
        switch (value.Kind()) {
            case ShapeKind::Record:
                for (const auto& span : value.Table().Spans()) {
                    if (span.shape) Walk({static_cast<char*>(value.Address()) + span.offset, *span.shape});
                }
                break;
            case ShapeKind::Optional:
            case ShapeKind::List:
            case ShapeKind::Array:
                for (size_t at = 0, count = value.Count(); at < count; ++at) Walk(value.Item(at));
                break;
            case ShapeKind::Map: value.ForEachEntry([this](MapKey, FieldValue item) { Walk(item); }); break;
            // A reference to a shared list or map has the shape of an optional, so its items are
            // walked but it is not itself visited.
            case ShapeKind::Reference: Meet(*static_cast<Ref<Object>*>(value.Address())); break;
            default: break;
        }
    }

    void Meet(Ref<Object>& reference) {
        if (reference.Get()) visit(reference);
        // Looked at again because the visitor may just have cleared it.
        if (!reference || reference->GetType().IsA(TypeOf<Asset>())) return;
        if (seen.insert(reference.Get()).second) waiting.push_back(reference);
    }

    const std::function<void(Ref<Object>&)>& visit;
    std::unordered_set<const Object*> seen;
    std::vector<Ref<Object>> waiting;
};

}  // namespace

void ForEachReference(const Object& object, const std::function<void(Ref<Object>&)>& visit) {
    if (!FieldTable::Of(object.GetType()).Spans().empty()) ReferenceWalk(visit).Run(object);
}

}  // namespace engine
