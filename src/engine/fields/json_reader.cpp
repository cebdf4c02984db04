/*
 * Walks a JSON tree and a record side by side, with the kind of each field choosing how its JSON
 * is taken. One reader serves one call and keeps the path to the current value; helpers throw
 * plain errors, and the outermost call puts the path in front. Records accept an object, a short
 * form for some math types, or an array of fields in order. Values are written as they are read,
 * so an error midway leaves the earlier ones set. References either go through the caller's
 * resolver or become new objects, filled by the same walk.
 */
#include <algorithm>

#include "engine/fields/creation.h"
#include "engine/fields/internal/notation.h"
#include "engine/fields/json_fields.h"
#include "engine/math/curve.h"
#include "engine/math/gradient.h"
#include "engine/object/format.h"
#include "engine/object/log.h"
#include "engine/object/strings.h"
#include "engine/scene/component.h"

namespace engine {
namespace {

[[noreturn]] void Expected(std::string_view what, const Json& found) {
    throw Error(Format("expected {0}, found {1}", what, found.KindName()));
}

int64_t InRange(int64_t number, const Shape& shape) {
    if (!FieldValue::Holds(shape, number)) throw Error(Format("{0} is out of range", number));
    return number;
}

/// An enumerator's name, or a whole number in digits.
int64_t ParseInteger(std::string_view text, const Shape& shape) {
    // Names come first; digits are the fallback, so a value without a name can still be read.
    if (shape.kind == ShapeKind::Enum) {
        if (const auto value = shape.NamedType().EnumeratorValue(text)) return *value;
    }
    if (const auto number = Strings::ParseInt64(text)) return InRange(*number, shape);
    // "18446744073709551615" is too large for a signed number, so it travels as -1, the same 64
    // bits, and SetInteger stores them unchanged. It skips InRange, which would refuse a negative
    // number for an unsigned shape.
    if (const auto huge = Strings::ParseUInt64(text); huge && shape.size == sizeof(uint64_t) && !shape.isSigned) {
        return static_cast<int64_t>(*huge);
    }
    if (shape.kind == ShapeKind::Enum) throw Error(Format("{0} has no value \"{1}\"", shape.NamedType().Name(), text));
    throw Error(Format("\"{0}\" is no whole number", text));
}

template <class Point>
void RequireTimeOrder(const std::vector<Point>& points) {
    // Equal neighbours pass: 0, 1, 1 is in order, 0, 2, 1 is not.
    if (!std::ranges::is_sorted(points, {}, &Point::time)) throw Error("the times are not in order");
}

class Reader {
public:
    explicit Reader(const JsonReadOptions& options) : options(options) {}

    /// After an exception, `path` still leads to the value that raised it.
    template <class Step>
    auto NamingThePlace(Step step) {
        // This wraps only the outermost step, never a nested one, so the path is added once.
        try {
            return step();
        } catch (const Error& error) {
            throw FieldError(path, error.what());
        }
    }

    void Read(const Json& json, FieldValue value) {
        // Nullable kinds go on even when tolerant, because for them null is a value: it empties
        // the field.
        if (json.IsNull() && options.tolerant && !IsNullable(value.Kind())) return;
        const Shape& shape = value.GetShape();
        switch (value.Kind()) {
            case ShapeKind::Bool: value.Bool() = json.AsBool(); break;
            case ShapeKind::Integer:
            case ShapeKind::Enum:
                // Texts are taken for plain integers as well as enumerators, since the writer
                // gives unsigned numbers beyond the signed range as texts.
                value.SetInteger(json.IsText() ? ParseInteger(json.AsText(), shape) : InRange(json.AsInt64(), shape));
                break;
            case ShapeKind::Real: value.SetReal(shape.size == sizeof(float) ? json.AsFloat() : json.AsDouble()); break;
            case ShapeKind::Text:
                value.Text() = options.tolerant && json.IsNumber() ? json.PlainText() : json.AsText();
                break;
            case ShapeKind::Record: ReadRecord(json, value); break;
            case ShapeKind::Optional:
                // Reset comes first because Item needs something to point at. It also means that
                // the new value starts from defaults, so fields the JSON leaves out do not keep
                // what the old value had.
                value.Reset(json.IsNull() ? 0 : 1);
                if (!json.IsNull()) Read(json, value.Item(0));
                break;
            case ShapeKind::List:
            case ShapeKind::Array: ReadItems(json.Items(), value); break;
            case ShapeKind::Flags:
                value.Flags().clear();
                // A vector of bools packs its bits, which have no address for a FieldValue to
                // view, so they are appended here instead of going through ReadItems.
                for (const Json& item : json.Items()) value.Flags().push_back(item.AsBool());
                break;
            case ShapeKind::Map: ReadMap(json, value); break;
            case ShapeKind::Reference:
            // The target is replaced, not filled in place: an object already in the field is left
            // as it was. SetTarget checks the type again, which matters for what a resolver
            // returns.
            case ShapeKind::WeakReference: value.SetTarget(ReadReference(json, shape).Identity()); break;
        }
    }

    Ref<Object> ReadObject(const Json& json, const Type& base) {
        if (json.IsNull()) return nullptr;
        if (!json.IsObject()) Expected("an object", json);
        const Json* named = json.Find(detail::kTypeMember);
        // RequireType refuses a name that does not derive from the base, so the object is sure to
        // fit the field.
        const Type& type = named ? RequireType(named->AsText(), base) : base;
        if (type.IsA(TypeOf<Component>())) throw Error("a component can only be referred to, not written in place");
        Ref<Object> object = CreateObject(type);
        if (!object) {
            // The hint is added only when the base itself was tried, as naming a derived type may
            // then help.
            throw Error(Format("a {0} cannot be created{1}", type.Name(), named ? "" : "; name a type in \"$type\""));
        }
        // "$type" has done its work and is skipped; in a record that is no object of its own, it
        // is looked up like any other field name.
        ReadMembers(json, FieldValue::Of(*object), /*typeWasRead=*/true);
        return object;
    }

private:
    static bool IsNullable(ShapeKind kind) {
        return kind == ShapeKind::Optional || kind == ShapeKind::Reference || kind == ShapeKind::WeakReference;
    }

    /// Runs a step with one more piece on the path.
    template <class Step>
    void Within(std::string_view piece, Step step) {
        // The pieces "hits", "[2]" and "offset" make "hits[2].offset": a dot goes before names but
        // not before brackets. If the step throws, the path is not shortened, and that is how
        // NamingThePlace knows where it happened.
        const size_t length = path.size();
        if (!path.empty() && !piece.starts_with('[')) path += '.';
        path += piece;
        step();
        path.resize(length);
    }

    void ReadRecord(const Json& json, FieldValue record) {
        const Type& type = record.GetShape().NamedType();
        if (json.IsObject()) {
            ReadMembers(json, record, /*typeWasRead=*/false);
        } else if (!ReadShortForm(json, type, record)) {
            ReadFieldsInOrder(json, type, record);
        }
        // Checked after reading, so that every notation of a curve or gradient is covered. By then
        // the points are already in the record.
        if (type == TypeOf<Curve>()) RequireTimeOrder(static_cast<Curve*>(record.Address())->keys);
        if (type == TypeOf<Gradient>()) RequireTimeOrder(static_cast<Gradient*>(record.Address())->stops);
    }

    void ReadMembers(const Json& json, FieldValue record, bool typeWasRead) {
        for (const JsonMember& member : json.Members()) {
            if (typeWasRead && member.key == detail::kTypeMember) continue;
            Within(member.key, [&] {
                if (const auto field = record.Field(member.key)) return Read(member.value, *field);
                if (!options.tolerant)
                    throw Error(Format("{0} has no such field", record.GetShape().NamedType().Name()));
            });
        }
    }

    // Gives false when the JSON is no short form of this type, and the caller then tries the
    // fields in order. A colour of four numbers takes that second way.
    bool ReadShortForm(const Json& json, const Type& type, FieldValue record) {
        const bool isTriple = json.IsArray() && json.Size() == 3;
        if (type == TypeOf<Color>() && json.IsText()) {
            const auto color = Color::Parse(json.AsText());
            if (!color) throw Error(Format("\"{0}\" is no colour", json.AsText()));
            *static_cast<Color*>(record.Address()) = *color;
        } else if (type == TypeOf<Color>() && isTriple) {
            // Three numbers leave the fourth at 1: [1, 0.5, 0] becomes {1, 0.5, 0, 1}.
            const Vec3 rgb = ReadTriple(json);
            *static_cast<Color*>(record.Address()) = {rgb.x, rgb.y, rgb.z, 1};
        } else if (type == TypeOf<Quat>() && isTriple) {
            *static_cast<Quat*>(record.Address()) = Quat::FromEuler(ReadTriple(json));
        } else if ((type == TypeOf<Curve>() || type == TypeOf<Gradient>()) && json.IsArray()) {
            // The array is read as the record's first field, without adding a piece to the path.
            Read(json, record.Field(record.Table().Fields().front()));
        } else {
            return false;
        }
        return true;
    }

    Vec3 ReadTriple(const Json& json) {
        Vec3 triple;
        // A Vec3 is a tuple, so this comes back through ReadRecord and ReadFieldsInOrder, which
        // check the numbers and name the bad one.
        Read(json, FieldValue::Of(triple));
        return triple;
    }

    void ReadFieldsInOrder(const Json& json, const Type& type, FieldValue record) {
        const bool isTuple = detail::IsTuple(type);
        if (!json.IsArray()) Expected(isTuple ? "an array" : "an object", json);
        const auto fields = record.Table().Fields();
        // Tuples need every value. Other records may stop early: three values for five fields set
        // the first three and leave the last two alone.
        if (isTuple ? json.Size() != fields.size() : json.Size() > fields.size()) {
            throw Error(Format("a {0} has {1} values, not {2}", type.Name(), fields.size(), json.Size()));
        }
        for (size_t at = 0; at < json.Size(); ++at) {
            Within(fields[at].name, [&] { Read(json[at], record.Field(fields[at])); });
        }
    }

    void ReadItems(const std::vector<Json>& items, FieldValue list) {
        // Only a list can change its length. An array has a fixed one, so two items for an array
        // of three fail the next check.
        if (list.Kind() == ShapeKind::List) list.Reset(items.size());
        if (list.Count() != items.size())
            throw Error(Format("expected {0} items, found {1}", list.Count(), items.size()));
        for (size_t at = 0; at < items.size(); ++at) {
            Within('[' + std::to_string(at) + ']', [&] { Read(items[at], list.Item(at)); });
        }
    }

    void ReadMap(const Json& json, FieldValue map) {
        const Shape& keys = *map.GetShape().key;
        const auto& members = json.Members();
        map.ClearEntries();
        for (const JsonMember& member : members) {
            Within('[' + member.key + ']', [&] {
                // A map entry gets both forms of its key, and the map's own key type decides which
                // is used; the number is left at 0 for text keys.
                const int64_t number = keys.kind == ShapeKind::Text ? 0 : ParseInteger(member.key, keys);
                // The entry is filled before the next is added, since adding may move it. Two keys
                // can mean one entry, such as an enumerator's name and its digits; the later is
                // then read over the earlier.
                Read(member.value, map.Entry({number, member.key}));
            });
        }
    }

    Ref<Object> ReadReference(const Json& json, const Shape& shape) {
        if (json.IsNull()) return nullptr;
        if (json.IsText() && options.resolve) {
            try {
                // Any other error from the resolver passes through and ends the reading.
                return options.resolve(json.AsText(), shape.NamedType());
            } catch (const StandInTaken& taken) {
                // Built only for its wording and never thrown, so the notice looks like a real
                // error's message.
                const std::string problem = FieldError(path, taken.what()).what();
                if (options.standInTaken) {
                    options.standInTaken(problem);
                } else {
                    Log::Write(LogType::Error, problem);
                }
                return taken.standIn;
            }
        }
        // A weak reference would not keep a newly made object alive, so it takes only null or a
        // resolved text. For other references, a text without a resolver goes on to ReadObject,
        // which refuses it.
        if (shape.kind == ShapeKind::WeakReference) Expected("a reference", json);
        return ReadObject(json, shape.NamedType());
    }

    const JsonReadOptions& options;
    std::string path;
};

}  // namespace

StandInTaken::StandInTaken(const std::string& problem, Ref<Object> standIn)
    : Error(problem), standIn(std::move(standIn)) {}

StandInTaken::~StandInTaken() = default;

// At the top level the path is empty, and the problem stands without a leading colon.
FieldError::FieldError(const std::string& path, const std::string& problem)
    : FormatError(path.empty() ? problem : path + ": " + problem) {}

void ReadJson(const Json& json, FieldValue value, const JsonReadOptions& options) {
    Reader reader(options);
    reader.NamingThePlace([&] { reader.Read(json, value); });
}

Ref<Object> ReadJsonObject(const Json& json, const Type& base, const JsonReadOptions& options) {
    Reader reader(options);
    return reader.NamingThePlace([&] { return reader.ReadObject(json, base); });
}

}  // namespace engine
