// Reads and writes records by their `AUTHORED` fields: as a binary object graph, as JSON or as XML.
//
//   Ref<ServerList> servers = Loader::LoadJson<ServerList>(text);
//
// `T` is a class of objects. Reading passes over members that name no field, creates only the fields' own types and
// those derived from them, and throws `FormatError` for anything malformed. docs/formats.md has the details.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/io/memory_stream.h"

namespace ZR::Framework {

class Loader {
public:
    Loader() = delete;

    /// None for a graph without a root.
    template <class T>
    static Ref<T> Load(const Ref<engine::MemoryStream>& stream) {
        return Cast<T>(LoadGraph(stream, TypeOf<T>()));
    }
    static void Save(Ref<Object> t, Ref<engine::MemoryStream> stream);

    template <class T>
    static Ref<T> LoadJson(std::string_view jsonString) {
        return Cast<T>(LoadJsonObject(jsonString, TypeOf<T>()));
    }
    template <class T>
    static Ref<T> LoadJson(const Ref<engine::MemoryStream>& stream) {
        return LoadJson<T>(engine::AsText(stream->ReadToEnd()));
    }
    /// Unless `formatted`, on one line and without the members that are absent, zero or false.
    static void SaveJson(Ref<Object> t, Ref<engine::MemoryStream> stream, bool formatted);

    template <class T>
    static Ref<T> LoadXML(const Ref<engine::MemoryStream>& stream) {
        return Cast<T>(LoadXmlObject(stream, TypeOf<T>()));
    }
    static void SaveXML(Ref<Object> t, Ref<engine::MemoryStream> stream);

private:
    static Ref<Object> LoadGraph(const Ref<engine::MemoryStream>& stream, const engine::Type& type);
    static Ref<Object> LoadJsonObject(std::string_view text, const engine::Type& type);
    static Ref<Object> LoadXmlObject(const Ref<engine::MemoryStream>& stream, const engine::Type& type);
};

}  // namespace ZR::Framework
