/*
 * Parses a path into steps once, then follows these steps from the owner's root value on each use.
 * `Resolve` records a step only after `Follow` has taken it successfully, and `Value` later
 * repeats the same walk, so both agree on what a step means. Where an item, entry or object has
 * gone since, `Follow` answers none and the walk ends there. Reading and writing numbers both
 * build on `Value`.
 */
#include "engine/fields/field_handle.h"

#include <algorithm>
#include <cmath>

#include "engine/object/error.h"
#include "engine/object/log.h"
#include "engine/object/strings.h"
#include "engine/scene/component.h"

namespace engine {
namespace {

int64_t ParseKey(std::string_view text, const Shape* keys) {
    // For enumeration keys a name is tried first, and a plain number is accepted as well. Lists
    // pass null and take numbers only.
    if (keys && keys->kind == ShapeKind::Enum) {
        if (const auto value = keys->NamedType().EnumeratorValue(text)) return *value;
    }
    if (const auto number = Strings::ParseInt64(text)) return *number;
    throw Error(Format("[{0}] is no index or key", text));
}

int64_t NearestThatFits(double number, const Shape& shape) {
    // Above this, a double no longer holds every whole number.
    constexpr int kExactBits = 53;
    // An unsigned byte gets a limit of 256 and so the range 0 to 255; a signed one gets 128 and so
    // -128 to 127. For 64 bits the limit is 2^53.
    const double limit = std::ldexp(1.0, std::min<int>(8 * static_cast<int>(shape.size) - shape.isSigned, kExactBits));
    // Clamping comes first, so infinities never reach `llround`. Halves round away from zero: 2.5
    // gives 3.
    return std::llround(std::clamp(number, shape.isSigned ? -limit : 0, limit - 1));
}

std::optional<double> NumberIn(FieldValue value) {
    switch (value.Kind()) {
        case ShapeKind::Bool: return value.Bool();
        case ShapeKind::Integer:
        case ShapeKind::Enum: return static_cast<double>(value.Integer());
        case ShapeKind::Real: return value.Real();
        default: return std::nullopt;
    }
}

}  // namespace

FieldHandle FieldHandle::Resolve(const Ref<Object>& owner, std::string_view path) {
    FieldHandle handle;
    handle.owner = owner;
    // The owner must not be null here, as it is dereferenced at once.
    handle.root = FieldValue::Of(*owner);
    handle.ownerIsComponent = owner->GetType().IsA(TypeOf<Component>());
    try {
        FieldValue value = *handle.root;
        std::string_view rest = path;
        // Runs at least once, so an empty path fails as an unknown field instead of leading to the
        // object itself.
        do {
            if (rest.starts_with('[')) {
                // Everything up to the bracket is the key, so "[a.b]" is one key with a dot in it.
                const size_t close = rest.find(']');
                if (close == std::string_view::npos) throw Error("a \"[\" is not closed");
                value = handle.AppendItem(handle.Open(value), rest.substr(1, close - 1));
                rest.remove_prefix(close + 1);
            } else {
                if (rest.starts_with('.')) rest.remove_prefix(1);
                // "color.a" gives "color" and leaves ".a"; the next round drops the dot and takes
                // "a".
                const std::string_view name = rest.substr(0, rest.find_first_of(".["));
                value = handle.AppendField(handle.Open(value), name);
                rest.remove_prefix(name.size());
            }
        } while (!rest.empty());
    } catch (const Error& error) {
        throw Error(Format("{0} has no field \"{1}\": {2}", owner->GetType().Name(), path, error.what()));
    }
    return handle;
}

/// Steps into an optional or a held object, which a path does not spell out.
FieldValue FieldHandle::Open(FieldValue value) {
    // Recurses, because an optional may hold a reference. Only values that the path goes on from
    // are opened, so a path that ends at an optional leads to the optional itself.
    if (value.Kind() == ShapeKind::Optional) return Open(Append(value, {.shape = value.GetShape().item}));
    if (value.Kind() != ShapeKind::Reference) return value;
    const Object* target = value.Target();
    // Null has no shape to record, but `Append` then throws before the step is kept. Weak
    // references are not opened.
    return Append(value, {.shape = target ? &FieldValue::Of(*target).GetShape() : nullptr});
}

FieldValue FieldHandle::AppendField(FieldValue from, std::string_view name) {
    const auto* field = from.Kind() == ShapeKind::Record ? from.Table().Find(name) : nullptr;
    if (!field) throw Error(Format("\"{0}\" is unknown", name));
    return Append(from, {.shape = field->shape, .position = field->offset});
}

FieldValue FieldHandle::AppendItem(FieldValue from, std::string_view key) {
    const Shape& shape = from.GetShape();
    if (shape.kind == ShapeKind::List || shape.kind == ShapeKind::Array) {
        // A negative index becomes a huge position, which `Follow` finds to be beyond the count.
        return Append(from, {.shape = shape.item, .position = static_cast<size_t>(ParseKey(key, nullptr))});
    }
    if (shape.kind != ShapeKind::Map) throw Error(Format("[{0}] follows neither a list nor a map", key));
    if (shape.key->kind == ShapeKind::Text) return Append(from, {.shape = shape.item, .keyText = std::string(key)});
    return Append(from, {.shape = shape.item, .keyNumber = ParseKey(key, shape.key)});
}

FieldValue FieldHandle::Append(FieldValue from, Step step) {
    // Tried before it is stored, so `steps` only has steps that led somewhere when the path was
    // resolved.
    const auto to = Follow(from, step);
    if (!to) throw Error("a value on the way is absent");
    steps.push_back(std::move(step));
    return *to;
}

std::optional<FieldValue> FieldHandle::Follow(FieldValue from, const Step& step) {
    std::optional<FieldValue> to;
    if (from.Kind() == ShapeKind::Record) {
        to.emplace(static_cast<char*>(from.Address()) + step.position, *step.shape);
    } else if (from.Kind() == ShapeKind::Reference) {
        // An object of another type may have taken the first one's place.
        if (const Object* target = from.Target()) to = FieldValue::Of(*target);
        // Shapes are compared by address. The steps after this one have offsets for that very
        // shape, which would hit the wrong bytes in an object of another type.
        if (to && &to->GetShape() != step.shape) to.reset();
    } else if (from.Kind() == ShapeKind::Map) {
        from.ForEachEntry([&](MapKey key, FieldValue value) {
            // A step sets either the number or the text, and the other keeps its default, so both
            // are compared. The search visits all entries on each use.
            if (key.number == step.keyNumber && key.text == step.keyText) to = value;
        });
    } else if (step.position < from.Count()) {
        to = from.Item(step.position);
    }
    return to;
}

std::optional<FieldValue> FieldHandle::Value() const {
    // The root points into the object's memory, so it counts only while the owner is alive.
    std::optional<FieldValue> value = owner ? root : std::nullopt;
    for (size_t at = 0; value && at < steps.size(); ++at) value = Follow(*value, steps[at]);
    return value;
}

bool FieldHandle::IsNumber() const {
    return Number().has_value();
}

std::optional<double> FieldHandle::Number() const {
    const auto value = Value();
    return value ? NumberIn(*value) : std::nullopt;
}

bool FieldHandle::SetNumber(double number) const {
    const auto value = Value();
    const auto before = value ? NumberIn(*value) : std::nullopt;
    // Refuses kinds that are not numbers, and NaN, for which neither clamping nor rounding has an
    // answer.
    if (!before || std::isnan(number)) return false;
    if (value->Kind() == ShapeKind::Real) {
        value->SetReal(number);
    } else if (value->Kind() == ShapeKind::Bool) {
        value->Bool() = number >= 0.5;
    } else {
        value->SetInteger(NearestThatFits(number, value->GetShape()));
    }
    // Reads back what was stored instead of comparing with `number`: setting 300 on an unsigned
    // byte that is already 255 changes nothing.
    return NumberIn(*value) != before;
}

void FieldHandle::NotifyOwner() const {
    if (!owner || !ownerIsComponent) return;
    // The strong reference keeps the component alive during the call, even if the call drops all
    // others. The cast below relies on the type check in `Resolve`.
    const Ref<Object> component = owner.Lock();
    Guarded([&] { static_cast<Component&>(*component).OnFieldsChanged(); });
}

}  // namespace engine
