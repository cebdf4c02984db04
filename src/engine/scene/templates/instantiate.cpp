/*
 * Copies trees of scene objects and brings the copies into a scene. TreeCopier first builds the
 * whole new tree and pairs each original part with its copy, and only then copies the fields, when
 * every reference into the subtree has a counterpart to lead to. The copy stays detached while its
 * name and pose are set; BringToLife then gives it a parent or a scene, so this must remain the
 * last step that changes it. Prepare turns failures into a log entry and an empty answer, which
 * the public functions pass on.
 */
#include "engine/scene/templates/instantiate.h"

#include "engine/fields/copy.h"
#include "engine/fields/creation.h"
#include "engine/object/error.h"
#include "engine/object/list.h"
#include "engine/object/log.h"

namespace engine {
namespace {

class TreeCopier {
public:
    TreeCopier() { fields.Reserve(kUsualParts); }

    Ref<SceneObject> Copy(const SceneObject& original) {
        // Until the fields are copied nothing refers to the new objects, so on a failure they simply go.
        Ref<SceneObject> copy = SceneObject::CreateDetached(original.Name());
        Mirror(original, *copy);
        try {
            fields.Run();
            // A derived transform takes in its fields through this call, which has to wait until
            // they have been copied.
            for (const auto& transform : derivedTransforms) transform->OnFieldsChanged();
        } catch (...) {
            // Some fields may already refer to the new objects, and these could keep one another
            // alive, so letting go of the root is not enough.
            copy->DestroyNow();
            throw;
        }
        return copy;
    }

private:
    static constexpr size_t kUsualParts = 60;

    void Mirror(const SceneObject& original, SceneObject& copy) {
        fields.Pair(original, copy);
        if (!original.IsActive()) copy.SetActive(false);
        copy.SetLayer(original.Layer());
        if (!original.Tag().empty()) copy.SetTag(original.Tag());

        const auto& components = original.Components();
        // The first component of an object is its transform. It is handled apart, because a new
        // object already has one.
        MirrorTransform(static_cast<const Transform&>(*components.front()), copy);
        for (const auto& component : std::span(components).subspan(1)) MirrorComponent(*component, copy);

        // Creating the child under the copy keeps the order of the children. The recursion adds
        // the whole subtree to the same set of pairs.
        for (const auto& child : original.Children()) Mirror(*child, *SceneObject::Create(child->Name(), &copy));
    }

    void MirrorTransform(const Transform& original, SceneObject& owner) {
        if (original.GetType() == TypeOf<Transform>()) {
            fields.Pair(original, *owner.Components().front());
        } else {
            // Attaching a derived transform puts it in place of the plain one that the new object
            // came with.
            MirrorComponent(original, owner);
            derivedTransforms.push_back(owner.GetTransform());
        }
        // The first component is looked up again here, since it may have been replaced just above.
        // A pose set earlier would have gone to the old transform.
        auto& copy = static_cast<Transform&>(*owner.Components().front());
        copy.SetLocalRotation(original.LocalRotation());
        copy.SetLocalScale(original.LocalScale());
        copy.SetLocalPosition(original.LocalPosition());
    }

    void MirrorComponent(const Component& original, SceneObject& owner) {
        // The new component is of the original's actual type, not of the type it is referred to
        // by.
        const Ref<Object> made = CreateObject(original.GetType());
        if (!made) {
            throw Error(Format("the {0} on \"{1}\" cannot be created by its type", original.GetType().Name(),
                               original.GetSceneObject()->Path()));
        }
        auto& copy = static_cast<Component&>(*made);
        if (copy.Enabled() != original.Enabled()) copy.SetEnabled(original.Enabled());
        owner.Attach(&copy);
        fields.Pair(original, copy);
    }

    FieldCopier fields;
    std::vector<Ref<Transform>> derivedTransforms;
};

/// A detached copy with its final name; none, with an error, if there can be none.
Ref<SceneObject> Prepare(const Ref<SceneObject>& original) {
    if (!original) {
        Log::Error("The object to instantiate is absent or destroyed");
        return nullptr;
    }
    try {
        Ref<SceneObject> copy = CopyDetached(*original);
        copy->SetName(original->Name() + "(Clone)");
        return copy;
    } catch (const std::exception& exception) {
        Log::Error("\"{0}\" cannot be instantiated: {1}", original->Name(), exception.what());
        return nullptr;
    }
}

void BringToLife(SceneObject& copy, const Ref<SceneObject>& parent, bool keepWorldPose) {
    // With a parent in a detached tree the copy stays detached too, because it then has a parent
    // and is not moved to a scene.
    if (parent) copy.SetParent(parent, keepWorldPose);
    // The parent may have refused it.
    if (!copy.Parent() && !copy.GetScene()) copy.MoveToScene();
}

}  // namespace

Ref<SceneObject> CopyDetached(const SceneObject& original) {
    return TreeCopier().Copy(original);
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<SceneObject>& parent, bool keepWorldPose) {
    Ref<SceneObject> copy = Prepare(original);
    if (!copy) return nullptr;
    if (keepWorldPose) {
        // The copy has no parent yet, so its local pose is its world pose. For an original at 1
        // under an unrotated, unscaled parent at 5, the copy gets 6, and SetParent then keeps it
        // there.
        const Ref<Transform> from = original->GetTransform();
        const Ref<Transform> to = copy->GetTransform();
        to->SetLocalRotation(from->Rotation());
        to->SetLocalScale(from->WorldScale());
        to->SetLocalPosition(from->Position());
    }
    BringToLife(*copy, parent, keepWorldPose);
    return copy;
}

Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, Vec3 position, Quat rotation,
                             const Ref<SceneObject>& parent) {
    Ref<SceneObject> copy = Prepare(original);
    if (!copy) return nullptr;
    // Worked out beforehand, so that the first callbacks find the object in its place.
    if (parent) {
        position = parent->GetTransform()->WorldToLocalPoint(position);
        // The parent's rotation is applied before the local one, so its inverse is taken off in
        // front: parent times the result gives the wanted world rotation again.
        rotation = parent->GetTransform()->Rotation().Inverse() * rotation;
    }
    copy->GetTransform()->SetLocalRotation(rotation);
    copy->GetTransform()->SetLocalPosition(position);
    BringToLife(*copy, parent, false);
    return copy;
}

Ref<Component> InstantiateComponent(const Ref<Component>& original, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> owner = original ? original->GetSceneObject() : nullptr;
    const Ref<SceneObject> copy = Prepare(owner);
    if (!copy) return nullptr;
    // The copy's components stand in the same order as the original's, so the index carries over.
    // It is used before BringToLife, whose callbacks could change the list.
    Ref<Component> component = copy->Components().at(IndexOf(owner->Components(), original));
    BringToLife(*copy, parent, false);
    return component;
}

}  // namespace engine
