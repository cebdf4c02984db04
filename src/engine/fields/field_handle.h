// One authored field of one object, found by its path once and then read and written without allocating.
//
//   FieldHandle alpha = FieldHandle::Resolve(image, "color.a");
//   alpha.SetNumber(fade.Evaluate(time));
//   alpha.NotifyOwner();
//
// A path goes through records and held objects with dots, through lists with "[2]" and through maps with "[key]". A
// handle does not keep its object alive and follows the path anew on each use, so it is safe whatever becomes of the
// object and its lists: where the path leads nowhere, reads answer with none and writes do nothing.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fields/field_value.h"

namespace engine {

class NO_SCRIPT FieldHandle {
public:
    /// A handle that leads nowhere.
    FieldHandle() = default;

    /// Throws `Error` if the object does not have that field now.
    static FieldHandle Resolve(const Ref<Object>& owner, std::string_view path);

    /// For fields of any kind; give it to `ReadJson` or `WriteJson`, for example. Use it at once.
    std::optional<FieldValue> Value() const;

    /// Whether the field is a number, a boolean or an enumeration, which the next two take as numbers.
    bool IsNumber() const;
    std::optional<double> Number() const;
    /// Integers are rounded and kept in range; a boolean is true from one half on. Answers whether the value changed.
    bool SetNumber(double number) const;

    /// Fields are written directly, not through setters. So after a batch of writes to a component, call this, which
    /// runs its `OnFieldsChanged`.
    void NotifyOwner() const;

private:
    /// From a value to one inside it.
    struct Step {
        const Shape* shape = nullptr;  // of where it leads; of the object's fields, for a reference
        size_t position = 0;           // a field's offset, or an item's index
        int64_t keyNumber = 0;
        std::string keyText;
    };

    static std::optional<FieldValue> Follow(FieldValue from, const Step& step);
    FieldValue Append(FieldValue from, Step step);
    FieldValue AppendField(FieldValue from, std::string_view name);
    FieldValue AppendItem(FieldValue from, std::string_view key);
    FieldValue Open(FieldValue value);

    Weak<Object> owner;
    std::optional<FieldValue> root;
    std::vector<Step> steps;
    bool ownerIsComponent = false;
};

}  // namespace engine
