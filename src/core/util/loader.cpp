/*
 * Converts objects to and from a stream in three formats. Binary and XML both pass through
 * `ObjectGraph`, while JSON uses the engine's own reader and writer. The private functions answer
 * with an untyped `Ref<Object>`, which the templates in the header cast to the requested type.
 * Only compact JSON goes through a second pass, which walks the object and its finished JSON side
 * by side and prunes the defaults.
 */
#include "core/util/loader.h"

#include "core/util/internal/object_graph.h"
#include "engine/codec/json.h"
#include "engine/codec/xml.h"
#include "engine/fields/json_fields.h"

namespace ZR::Framework {

using engine::FieldValue, engine::Json, engine::MemoryStream, engine::ShapeKind;

namespace {

// Numbers, enums and flags are judged by the field itself, the other kinds by whether their JSON
// is null. An optional that holds 0 therefore stays, since its JSON is 0 and not null.
bool HoldsDefault(FieldValue value, const Json& written) {
    switch (value.Kind()) {
        case ShapeKind::Bool: return !value.Bool();
        case ShapeKind::Integer:
        case ShapeKind::Enum: return value.Integer() == 0;
        case ShapeKind::Real: return value.Real() == 0;
        default: return written.IsNull();
    }
}

/// Only from records: an item of a list or a map counts whatever it holds.
void DropDefaults(FieldValue value, Json& written) {
    // `written` must be the JSON of this very `value`, because list items and map entries are
    // paired by position alone.
    switch (value.Kind()) {
        case ShapeKind::Record:
            // The walk goes over the object's fields and not over the JSON members, so a member
            // can be removed on the way. A field without a member is passed over.
            value.ForEachField([&](std::string_view name, FieldValue field) {
                Json* member = written.Find(name);
                if (member && HoldsDefault(field, *member)) {
                    written.Remove(name);
                } else if (member) {
                    DropDefaults(field, *member);
                }
            });
            break;
        case ShapeKind::Reference:
            // `Target()` is dereferenced only where the JSON holds an object, so a reference
            // written as null is left alone.
            if (written.IsObject()) DropDefaults(FieldValue::Of(*value.Target()), written);
            break;
        case ShapeKind::Optional:
            // The JSON has no level of its own for an optional, so the same node goes on with the
            // inner value.
            if (value.Count() > 0) DropDefaults(value.Item(0), written);
            break;
        case ShapeKind::List:
        case ShapeKind::Array:
            for (size_t index = 0; index < value.Count(); ++index)
                DropDefaults(value.Item(index), written.Items().at(index));
            break;
        case ShapeKind::Map: {
            size_t index = 0;
            value.ForEachEntry(
                [&](engine::MapKey, FieldValue item) { DropDefaults(item, written.Members().at(index++).value); });
            break;
        }
        default: break;
    }
}

}  // namespace

Ref<Object> Loader::LoadGraph(const Ref<MemoryStream>& stream, const engine::Type& type) {
    const Bytes bytes = stream->ReadToEnd();
    engine::ByteView unread = bytes;
    const ObjectGraph graph = ObjectGraph::FromBinary(unread);
    // Steps back over what the graph did not use, so that the next reader starts right behind it.
    // With 100 bytes read and 40 of them unread, the position goes from 100 to 60.
    stream->SetPosition(stream->Position() - std::ssize(unread));
    return graph.ToObject(type);
}

void Loader::Save(Ref<Object> t, Ref<MemoryStream> stream) {
    stream->Write(ObjectGraph::FromObject(t).ToBinary());
}

Ref<Object> Loader::LoadJsonObject(std::string_view text, const engine::Type& type) {
    return engine::ReadJsonObject(Json::Parse(text), type, {.tolerant = true});
}

void Loader::SaveJson(Ref<Object> t, Ref<MemoryStream> stream, bool formatted) {
    // Without an object a default `Json` is written, and the pruning is skipped because it needs
    // an object to walk.
    Json json = t ? engine::ToJson(*t) : Json();
    if (t && !formatted) DropDefaults(FieldValue::Of(*t), json);
    stream->Write(engine::ToBytes(formatted ? json.ToIndentedString() : json.ToString()));
}

Ref<Object> Loader::LoadXmlObject(const Ref<MemoryStream>& stream, const engine::Type& type) {
    return ObjectGraph::FromXml(engine::XmlElement::Parse(engine::AsText(stream->ReadToEnd()))).ToObject(type);
}

void Loader::SaveXML(Ref<Object> t, Ref<MemoryStream> stream) {
    // The type's name becomes the root element. `t` is dereferenced here, so it must not be none.
    const std::string rootName = t->GetType().Name();
    stream->Write(engine::ToBytes(ObjectGraph::FromObject(t).ToXml(rootName).ToString()));
}

}  // namespace ZR::Framework
