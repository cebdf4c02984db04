// One animated property of one living object, read and written as up to four numbers.

#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/fields/field_handle.h"
#include "engine/scene/transform.h"

namespace engine::detail {

/// It does not keep its object alive, and does nothing once that is destroyed.
class BoundProperty {
public:
    /// `owner` is the transform, the object or the component, as the property has it. Throws `Error` if a field is
    /// missing or cannot take the property's keys.
    BoundProperty(const Ref<Asset>& owner, AnimatedProperty property, std::string_view name);

    /// The paths of the first `count` numbers of a field: "color.r", "color.g" and so on for "color". Throws `Error`.
    static std::vector<std::string> NumbersOf(const Ref<Asset>& owner, const std::string& field, int32_t count);

    AnimatedProperty Property() const { return property; }
    const Weak<Asset>& Owner() const { return owner; }
    /// Flipping a switch runs components' callbacks, so `Write` leaves that until the pose is complete.
    bool IsSwitch() const { return property == AnimatedProperty::Active || property == AnimatedProperty::Enabled; }

    /// How many of the four numbers mean something: three for a position, one for a field.
    int32_t Width() const;
    /// The pose of a transform that no class derives from: a bone, whose moving runs nobody's code.
    bool IsBone() const { return bone.Get(); }
    /// Asks the cache for a bone's transform, which is about to be written.
    void Prefetch() const;

    Vec4 Read() const;
    // These answer whether an authored field has changed, which its component is then to hear of.
    bool Write(Vec4 value) const;
    bool Write(const FieldChoice& choice) const;

private:
    Weak<Asset> owner;
    AnimatedProperty property;
    int32_t shaderProperty = 0;
    std::unique_ptr<FieldHandle> field;  // apart, since most are bones, and a crowd's should fit the cache
    // A bone is held, so that seeing whether it is destroyed costs no visit to its weak link; a destroyed one stays
    // only until the next write.
    mutable Ref<Transform> bone;
};

}  // namespace engine::detail
