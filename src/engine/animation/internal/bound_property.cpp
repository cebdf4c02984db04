/*
 * Ties one animated property to the object that holds it, and moves its value in and out as a
 * `Vec4`. The constructor does the costly lookups once: a shader property id, a field handle, or a
 * direct pointer for plain transforms. `Read` and `Write` then switch on the property, and do
 * nothing once the owner is gone. Texts and references have no numeric form, so they go through
 * the `Write` that takes a `FieldChoice`.
 */
#include "engine/animation/internal/bound_property.h"

#include <algorithm>

#include "engine/object/format.h"
#include "engine/object/reset.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"

namespace engine::detail {
namespace {

// One block serves all shader reads and writes. Each use must clear it before the next begins, or
// values of one renderer would reach another.
struct Scratch {
    Ref<PropertyBlock> block = Make<PropertyBlock>();
};

Resettable<Scratch> scratch{ResetStage::Engine};

// The cast is unchecked, so the property has to suit the owner's type, and callers test that the
// owner is still there.
template <class T>
T& As(const Weak<Asset>& owner) {
    return static_cast<T&>(*owner.Identity());
}

Vec4 ReadShaderValue(const Renderer& renderer, int32_t id) {
    const Ref<PropertyBlock>& block = scratch->block;
    renderer.GetPropertyBlock(block);
    const Ref<Material> material = renderer.SharedMaterial();
    // The renderer's own value wins over the material's. With neither, the block answers with its
    // default.
    const Vec4 value = block->HasProperty(id) || !material ? block->GetVector(id) : material->GetVector(id);
    block->Clear();
    return value;
}

void WriteShaderValue(Renderer& renderer, int32_t id, Vec4 value) {
    const Ref<PropertyBlock>& block = scratch->block;
    // Starts from the renderer's present block, so that its other values are kept when it is set
    // again.
    renderer.GetPropertyBlock(block);
    block->SetVector(id, value);
    renderer.SetPropertyBlock(block);
    block->Clear();
}

}  // namespace

BoundProperty::BoundProperty(const Ref<Asset>& owner, AnimatedProperty property, std::string_view name)
    : owner(owner), property(property) {
    const bool isPose = property == AnimatedProperty::Position || property == AnimatedProperty::Rotation ||
                        property == AnimatedProperty::Angles || property == AnimatedProperty::Scale;
    // Needs exactly `Transform`, not a class derived from it, because `Write` makes a call on
    // `bone` that bypasses overrides. Derived transforms go through `owner` instead.
    if (isPose && owner->GetType() == TypeOf<Transform>()) bone = Cast<Transform>(owner);
    if (property == AnimatedProperty::ShaderValue) shaderProperty = Shader::PropertyId(name);
    if (property == AnimatedProperty::Field) {
        field = std::make_unique<FieldHandle>(FieldHandle::Resolve(owner, name));
        // Fails at binding, so that `Read` and `Write` need not check the kind again.
        if (!field->IsNumber()) throw Error(Format("\"{0}\" is no number", name));
    }
    if (property == AnimatedProperty::FieldChoice) {
        field = std::make_unique<FieldHandle>(FieldHandle::Resolve(owner, name));
        const ShapeKind kind = field->Value()->Kind();
        if (kind != ShapeKind::Text && kind != ShapeKind::Reference) {
            throw Error(Format("\"{0}\" is neither a text nor a reference", name));
        }
    }
}

// Splits a field into paths that can each be bound as a number. A record "tint" with fields r, g,
// b and a gives "tint.r", "tint.g" and "tint.b" for a count of 3; fields past the count are left
// out, and too few throw.
std::vector<std::string> BoundProperty::NumbersOf(const Ref<Asset>& owner, const std::string& field, int32_t count) {
    if (count == 1) return {field};
    const FieldValue record = *FieldHandle::Resolve(owner, field).Value();
    if (record.Kind() != ShapeKind::Record || std::ssize(record.Table().Fields()) < count) {
        throw Error(Format("\"{0}\" does not have {1} numbers", field, count));
    }
    std::vector<std::string> paths;
    for (const auto& part : record.Table().Fields().first(count)) paths.push_back(Format("{0}.{1}", field, part.name));
    return paths;
}

// How many components of the `Vec4` count. Angles take 4 because they too are read and written as
// a quaternion.
int32_t BoundProperty::Width() const {
    switch (property) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale: return 3;
        case AnimatedProperty::Rotation:
        case AnimatedProperty::Angles:
        case AnimatedProperty::ShaderValue: return 4;
        case AnimatedProperty::Active:
        case AnimatedProperty::Enabled:
        case AnimatedProperty::Field:
        case AnimatedProperty::FieldChoice: break;
    }
    return 1;
}

void BoundProperty::Prefetch() const {
    if (!bone.Get()) return;
    constexpr uintptr_t kLine = 64;
    const auto start = reinterpret_cast<uintptr_t>(bone.Get());
    // Rounding down matters for objects that straddle lines. With 128 bytes at address 48, the
    // steps are 0, 64 and 128; from 48 itself they would be 48 and 112, and the last line would be
    // missed.
    for (uintptr_t line = start & ~(kLine - 1); line < start + sizeof(Transform); line += kLine) {
        // The 1 announces a write. A prefetch does not fault, so the transform need not be checked
        // for being alive.
        __builtin_prefetch(reinterpret_cast<const void*>(line), 1);
    }
}

Vec4 BoundProperty::Read() const {
    if (!owner) return {};
    switch (property) {
        case AnimatedProperty::Position: return {As<Transform>(owner).LocalPosition(), 0};
        case AnimatedProperty::Rotation:
        case AnimatedProperty::Angles: {
            const Quat rotation = As<Transform>(owner).LocalRotation();
            return {rotation.x, rotation.y, rotation.z, rotation.w};
        }
        case AnimatedProperty::Scale: return {As<Transform>(owner).LocalScale(), 0};
        case AnimatedProperty::Active: return {As<SceneObject>(owner).IsActive() ? 1.f : 0.f, 0, 0, 0};
        case AnimatedProperty::Enabled: return {As<Component>(owner).Enabled() ? 1.f : 0.f, 0, 0, 0};
        // A field that has no number at the moment reads as 0.
        case AnimatedProperty::Field: return {static_cast<float>(field->Number().value_or(0)), 0, 0, 0};
        case AnimatedProperty::ShaderValue: return ReadShaderValue(As<Renderer>(owner), shaderProperty);
        case AnimatedProperty::FieldChoice: break;
    }
    return {};
}

bool BoundProperty::Write(Vec4 value) const {
    if (Transform* const plain = bone.Get()) {
        // `Get` can still give a pointer when the transform is gone, so this test must come before
        // its use. Clearing `bone` sends later calls to the owner check below.
        if (!bone) {
            bone = nullptr;
            return false;
        }
        // Called as what it is, since nothing overrides them.
        if (property == AnimatedProperty::Position) {
            plain->Transform::SetLocalPosition(value.XYZ());
        } else if (property == AnimatedProperty::Scale) {
            // What remains after position and scale is a rotation, as `bone` is set for pose
            // properties alone.
            plain->SetLocalScale(value.XYZ());
        } else {
            plain->SetLocalRotation({value.x, value.y, value.z, value.w});
        }
        return false;
    }
    if (!owner) return false;
    switch (property) {
        case AnimatedProperty::Position: As<Transform>(owner).SetLocalPosition(value.XYZ()); break;
        case AnimatedProperty::Rotation:
        case AnimatedProperty::Angles:
            As<Transform>(owner).SetLocalRotation({value.x, value.y, value.z, value.w});
            break;
        case AnimatedProperty::Scale: As<Transform>(owner).SetLocalScale(value.XYZ()); break;
        case AnimatedProperty::Field: return field->SetNumber(value.x);
        case AnimatedProperty::ShaderValue: WriteShaderValue(As<Renderer>(owner), shaderProperty, value); break;
        // These are readable as 1 or 0, but a numeric write leaves them unchanged.
        case AnimatedProperty::Active:
        case AnimatedProperty::Enabled:
        case AnimatedProperty::FieldChoice: break;
    }
    return false;
}

// Answers true just when the field has changed. It needs a binding that has a field, since the
// handle is used unchecked.
bool BoundProperty::Write(const FieldChoice& choice) const {
    const auto value = field->Value();
    if (!value) return false;
    if (value->Kind() == ShapeKind::Text) {
        if (value->Text() == choice.text) return false;
        value->Text() = choice.text;
        return true;
    }
    // The first asset of the field's type wins, so order matters when several fit. Empty entries
    // are passed over.
    const auto fitting = std::ranges::find_if(choice.assets, [&](const Ref<Asset>& asset) {
        return asset && asset->GetType().IsA(value->GetShape().NamedType());
    });
    // If none fits, the reference is cleared rather than left at its old target.
    Object* const wanted = fitting == choice.assets.end() ? nullptr : fitting->Get();
    if (value->Target() == wanted) return false;
    // The search above has already matched the type, so the check is not repeated.
    value->SetTargetUnchecked(wanted);
    return true;
}

}  // namespace engine::detail
