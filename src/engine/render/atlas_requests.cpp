/*
 * Turns a sprite file into a sprite in two steps: the JSON is parsed into a tag and a name, then
 * the handlers are asked for the atlas of that tag and the named sprite is copied out of it. The
 * answer must come before the handlers return.
 */
#include "engine/render/atlas_requests.h"

#include "engine/codec/json.h"
#include "engine/object/format.h"
#include "engine/object/reset.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/asset_decoder.h"

namespace engine {
namespace {

Resettable<Delegate<void(std::string, AtlasRequests::Answer)>> handlers{ResetStage::Engine};

struct SpriteInAtlas {
    std::string tag;
    std::string name;
};

SpriteInAtlas ParseSprite(Bytes bytes) {
    const Json file = Json::Parse(AsText(bytes));
    // A file that gives no version counts as version 1.
    if (file["version"].IntOr(1) != 1) throw Error("its version is not 1");
    return {file.At("atlas").AsText(), file.At("sprite").AsText()};
}

Ref<SpriteAtlas> RequestAtlas(const std::string& tag) {
    // Shared, since a handler may keep the callback.
    const auto answered = std::make_shared<Ref<SpriteAtlas>>();
    (*handlers)(tag, [answered](Ref<SpriteAtlas> atlas) { *answered = std::move(atlas); });
    // A null atlas counts as no answer. One that comes later still finds the shared slot alive,
    // but nobody reads it.
    if (!*answered) throw Error(Format("nobody supplies the atlas \"{0}\"", tag));
    return *answered;
}

Ref<Sprite> MakeSprite(SpriteInAtlas wanted, const AssetOrigin&) {
    const Ref<Sprite> found = RequestAtlas(wanted.tag)->GetSprite(wanted.name);
    if (!found) throw Error(Format("the atlas \"{0}\" has no sprite \"{1}\"", wanted.tag, wanted.name));
    // A copy, so that unloading this file leaves the atlas whole.
    return Make<Sprite>(found->GetTexture(), found->GetRect(),
                        SpriteShape{found->Pivot(), found->PixelsPerUnit(), found->Border()});
}

const AssetDecoder sprites{{".sprite.json"}, &ParseSprite, &MakeSprite};

}  // namespace

Delegate<void(std::string, AtlasRequests::Answer)>& AtlasRequests::Handlers() {
    return *handlers;
}

}  // namespace engine
