// The decoders of the files that hold authored objects: templates, scenes and data assets.

#include "engine/codec/json_document.h"
#include "engine/fields/json_fields.h"
#include "engine/object/format.h"
#include "engine/scene/asset_decoder.h"
#include "engine/scene/asset_stand_in.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/scene/templates/internal/inner_references.h"
#include "engine/scene/templates/internal/tree_reader.h"

namespace engine {
namespace {

constexpr int32_t kFormatVersion = 1;

Json ParseObjects(Bytes bytes) {
    return ParseVersioned(bytes, kFormatVersion);
}

// Its other members are the asset's fields, and one of those may be called "version".
Json ParseDataAsset(Bytes bytes) {
    return ParseVersioned(bytes, kFormatVersion, "$version");
}

// Keeps the objects of a scene file as children of one detached holder and hands out a fresh copy
// of them for each build, so the originals stay as they were read.
class AuthoredScene final : public SceneAsset {
public:
    explicit AuthoredScene(Ref<SceneObject> holder) : holder(std::move(holder)) {}
    ~AuthoredScene() override { holder->DestroyNow(); }

    // They are copied as one tree, so that references between the roots are kept.
    std::vector<Ref<SceneObject>> BuildRoots() override {
        const Ref<SceneObject> copy = CopyDetached(*holder);
        const std::vector<Ref<SceneObject>> roots = copy->Children();
        // The list of roots was copied before, since detaching changes the holder's children. Each
        // root must be out before the holder's copy is destroyed, or it would go with it. Their
        // local poses are kept.
        for (size_t at = roots.size(); at-- > 0;) roots[at]->SetParent(nullptr, false);
        copy->DestroyNow();
        return roots;
    }

protected:
    void OnUnload() override { holder->DestroyNow(); }

private:
    Ref<SceneObject> holder;
};

// The root is named after the file, so "props/lamp.template.json" gives "lamp". The tree is
// watched from here on in case its components refer back to the root.
Ref<SceneObject> MakeTemplate(Json file, const AssetOrigin& origin) {
    const std::string name(AssetDecoder::For(origin.path)->Stem(origin.path));
    Ref<SceneObject> root = detail::ReadTemplate(file, name, origin);
    detail::WatchIfSelfHolding(root);
    return root;
}

Ref<SceneAsset> MakeScene(Json file, const AssetOrigin& origin) {
    // An unknown member is refused before any object is made, so a misspelt name is reported and
    // not ignored.
    for (const JsonMember& member : file.Members()) {
        if (member.key != "objects") throw FieldError(member.key, "a scene has no such member");
    }
    return Make<AuthoredScene>(detail::ReadSceneObjects(file.At("objects"), origin));
}

Ref<Asset> MakeDataAsset(Json file, const AssetOrigin& origin) {
    if (!file.Has("$type")) throw Error("it names no \"$type\"");
    // Both callbacks hold references to the origin and are used up within this call. The first
    // turns a path into an asset of the wanted type, the second logs a replacement under the name
    // of this file.
    const auto resolve = [&](const std::string& path, const Type& wanted) {
        return AssetStandIn::Resolve(origin.source, path, wanted);
    };
    const auto standInTaken = [&](const std::string& problem) {
        AssetStandIn::Report(Format("\"{0}\" lacks an asset: {1}", origin.path, problem));
    };
    return FromJson<Asset>(file, {.resolve = resolve, .standInTaken = standInTaken});
}

// Each decoder joins a file ending to two steps: the first turns bytes into Json, the second turns
// that Json and its origin into the asset.
const AssetDecoder templates{{".template.json"}, &ParseObjects, &MakeTemplate};
const AssetDecoder scenes{{".scene.json"}, &ParseObjects, &MakeScene};
const AssetDecoder dataAssets{{".asset.json"}, &ParseDataAsset, &MakeDataAsset};

}  // namespace
}  // namespace engine
