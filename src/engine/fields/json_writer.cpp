/*
 * Turns a value into a JSON tree by recursion over the kinds of its fields, in forms that the
 * reader takes back. Objects behind strong references are written in place, so one that is
 * referred to twice appears twice. A depth counter, raised for each record written by field names,
 * ends the recursion when objects refer back to each other.
 */
#include "engine/fields/internal/notation.h"
#include "engine/fields/json_fields.h"
#include "engine/scene/asset.h"

namespace engine {
namespace {

std::string IntegerText(int64_t number, const Shape& shape) {
    if (shape.kind == ShapeKind::Enum) return shape.NamedType().EnumeratorName(number);
    // An unsigned 64-bit value arrives as signed bits: -1 must become "18446744073709551615".
    return shape.isSigned ? std::to_string(number) : std::to_string(static_cast<uint64_t>(number));
}

class Writer {
public:
    Json Write(FieldValue value) {
        const Shape& shape = value.GetShape();
        switch (value.Kind()) {
            case ShapeKind::Bool: return value.Bool();
            case ShapeKind::Integer:
                // A JSON tree's integers are signed, so the largest unsigned ones go as texts.
                if (FieldValue::Holds(shape, value.Integer())) return value.Integer();
                [[fallthrough]];
            case ShapeKind::Enum: return IntegerText(value.Integer(), shape);
            case ShapeKind::Real:
                // A float goes in as a float because widening shows its rounding: 0.1f as a double
                // is about 0.10000000149.
                return shape.size == sizeof(float) ? Json(static_cast<float>(value.Real())) : Json(value.Real());
            case ShapeKind::Text: return value.Text();
            case ShapeKind::Record:
                return detail::IsTuple(shape.NamedType()) ? WriteTuple(value) : WriteFields(value, {});
            case ShapeKind::Optional: return value.Count() ? Write(value.Item(0)) : Json();
            case ShapeKind::List:
            case ShapeKind::Array: return WriteItems(value);
            case ShapeKind::Flags: return WriteFlags(value.Flags());
            case ShapeKind::Map: return WriteMap(value);
            case ShapeKind::Reference: return WriteObject(value.Target(), shape);
            case ShapeKind::WeakReference: break;
        }
        return nullptr;
    }

private:
    Json WriteTuple(FieldValue record) {
        // The names are dropped, so the order of the fields is all that tells the numbers apart;
        // the reader goes by the same order.
        Json numbers = Json::Array();
        record.ForEachField([&](std::string_view, FieldValue field) { numbers.Append(Write(field)); });
        return numbers;
    }

    // Members passed in stay in front of the fields, which puts "$type" first. The limit is half
    // the tree's own because a list or map between two records adds a level that is not counted
    // here.
    Json WriteFields(FieldValue record, std::vector<JsonMember> members) {
        // Objects that hold one another would nest for ever.
        if (++depth > Json::kMaxDepth / 2) {
            throw FieldError(record.GetShape().NamedType().Name(), "it holds itself, or is nested too deeply");
        }
        record.ForEachField(
            [&](std::string_view name, FieldValue field) { members.push_back({std::string(name), Write(field)}); });
        // Only nesting counts, not number: a list of a thousand records goes back to the same
        // depth after each. A throw skips this, but it also ends the writer's single use.
        --depth;
        return Json::Object(std::move(members));
    }

    Json WriteItems(FieldValue list) {
        Json items = Json::Array();
        for (size_t at = 0; at < list.Count(); ++at) items.Append(Write(list.Item(at)));
        return items;
    }

    static Json WriteFlags(const std::vector<bool>& flags) {
        Json items = Json::Array();
        for (const bool flag : flags) items.Append(flag);
        return items;
    }

    Json WriteMap(FieldValue map) {
        const Shape& keys = *map.GetShape().key;
        std::vector<JsonMember> members;
        map.ForEachEntry([&](MapKey key, FieldValue value) {
            // JSON keys are texts, so numbers and enumerators are spelled in the form that the
            // reader's ParseInteger understands.
            std::string name = keys.kind == ShapeKind::Text ? std::string(key.text) : IntegerText(key.number, keys);
            members.push_back({std::move(name), Write(value)});
        });
        return Json::Object(std::move(members));
    }

    Json WriteObject(const Object* object, const Shape& shape) {
        // An asset and an absent object look the same in the result, so reading it back clears the
        // reference.
        if (!object || object->GetType().IsA(TypeOf<Asset>())) return nullptr;
        std::vector<JsonMember> members;
        // Without "$type" the reader creates the field's declared type, so the name is needed only
        // when the object's type differs.
        if (object->GetType() != shape.NamedType()) {
            members.push_back({std::string(detail::kTypeMember), object->GetType().FullName()});
        }
        return WriteFields(FieldValue::Of(*object), std::move(members));
    }

    size_t depth = 0;
};

}  // namespace

// A fresh writer starts at depth 0. A record passed in directly gets no "$type", as only
// WriteObject adds one.
Json WriteJson(FieldValue value) {
    return Writer().Write(value);
}

}  // namespace engine
