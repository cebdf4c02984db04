// The decoder of "*.sequence.json" files.

#include "engine/codec/json_document.h"
#include "engine/fields/creation.h"
#include "engine/fields/json_fields.h"
#include "engine/fields/references.h"
#include "engine/object/format.h"
#include "engine/scene/asset_decoder.h"
#include "engine/scene/asset_source.h"
#include "engine/sequence/clip_sequence.h"

namespace engine {
namespace {

constexpr int32_t kFormatVersion = 1;

/// A sequence whose clips may name one another, even in rings, which it breaks when it goes.
class LoadedSequence final : public ClipSequence {
public:
    ~LoadedSequence() override {
        for (const auto& [name, asset] : named) {
            ForEachReference(*asset, [](Ref<Object>& reference) {
                if (Cast<ClipAsset>(reference).Get()) reference = nullptr;
            });
        }
    }

    HashMap<std::string, Ref<ClipAsset>> named;
};

class SequenceReader {
public:
    explicit SequenceReader(AssetSource& source) : source(source) {}

    Ref<ClipSequence> Read(Json file) {
        for (Json& track : ItemsOf(file, "tracks")) {
            for (Json& clip : ItemsOf(track, "clips")) SetAsideIfNamed(clip);
        }
        const JsonReadOptions options{.resolve = std::bind_front(&SequenceReader::Resolve, this)};
        ReadJson(file, FieldValue::Of(*sequence), options);
        for (const auto& [name, fields] : setAside) {
            ReadAt(Format("the clip \"{0}\"", name),
                   [&] { ReadJson(fields, FieldValue::Of(*sequence->named.at(name)), options); });
        }
        sequence->Check();
        return sequence;
    }

private:
    /// What is no list is left for the reader of fields to refuse.
    static std::span<Json> ItemsOf(Json& object, std::string_view member) {
        Json* list = object.Find(member);
        return list && list->IsArray() ? std::span(list->Items()) : std::span<Json>();
    }

    /// Makes a named clip's asset before any field is read, so that a reference to it may lead forward.
    void SetAsideIfNamed(Json& clip) {
        if (!clip.Has("name")) return;
        const std::string name = clip["name"].AsText();
        ReadAt(Format("the clip \"{0}\"", name), [&] {
            Json fields = clip.At("asset");
            const Type& type = RequireType(fields.At("$type").AsText(), TypeOf<ClipAsset>());
            const Ref<ClipAsset> asset = Cast<ClipAsset>(CreateObject(type));
            if (!asset) throw Error(Format("a {0} cannot be created", type.Name()));
            if (!sequence->named.emplace(name, asset).second) throw Error("another clip has that name");
            asset->SetName(name);
            fields.Remove("$type");
            setAside.push_back({name, std::move(fields)});
        });
        clip.Remove("name");
        clip.Set("asset", "@" + name);
    }

    // A broken sound or animation is logged and leaves its clip empty, so that the story still reaches its end.
    Ref<Object> Resolve(const std::string& text, const Type& wanted) const {
        if (!text.starts_with('@')) return source.Load(text, wanted);
        const auto found = sequence->named.find(std::string_view(text).substr(1));
        if (found == sequence->named.end()) throw Error(Format("no clip is called \"{0}\"", text.substr(1)));
        return found->second;
    }

    AssetSource& source;
    Ref<LoadedSequence> sequence = Make<LoadedSequence>();
    std::vector<JsonMember> setAside;
};

Json ParseSequence(Bytes bytes) {
    return ParseVersioned(bytes, kFormatVersion);
}

Ref<ClipSequence> MakeSequence(Json file, const AssetOrigin& origin) {
    return SequenceReader(origin.source).Read(std::move(file));
}

const AssetDecoder sequences{{".sequence.json"}, &ParseSequence, &MakeSequence};

}  // namespace
}  // namespace engine
