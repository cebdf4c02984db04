// One animated property of one living object, read and written as up to four numbers.

#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/fields/field_handle.h"

namespace engine::detail {

/// It does not keep its object alive, and does nothing once that is gone.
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

    Vec4 Read() const;
    // These answer whether an authored field has changed, which its component is then to hear of.
    bool Write(Vec4 value) const;
    bool Write(const FieldChoice& choice) const;

private:
    Weak<Asset> owner;
    AnimatedProperty property;
    int32_t shaderProperty = 0;
    std::unique_ptr<FieldHandle> field;  // apart, since most are bones, and a crowd's should fit the cache
};

}  // namespace engine::detail
