// Finds a picture by its asset name in the atlas that it was packed into, as "Config/AtlasSprites.json" tells.
//
//   Ref<Sprite> coin = AtlasSprites::GetAtlasSprite("Atlas/Icons/Coin");   // or "Icons/Coin"
//   AtlasSprites::ReleaseAtlasSprite("Atlas/Icons/Coin");

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/runtime/prelude.h"

namespace engine {
class Sprite;
}

namespace ZR::Framework {

class AtlasSprites {
public:
    AtlasSprites() = delete;

    /// Where a picture is.
    class SpriteAtlasInfo : public Object {
    public:
        std::string atlasName;
        std::string spriteName;
    };

    // The records of the file, which maps each atlas's name to an `AtlasJsonInfo`.
    struct AtlasSpriteInfo {
        std::string assetName;
        std::string spriteName;
    };
    struct AtlasJsonInfo {
        std::vector<AtlasSpriteInfo> sprites;
        std::vector<std::string> supportLang;
    };

    /// May be left out at the start of a name.
    static constexpr std::string_view kPrefix = "Atlas/";

    /// A file that is missing, empty or malformed leaves the names as they were.
    static void LoadSpriteAtlasDict();
    /// The first entry of a name wins.
    static void addSpriteInfo(std::string_view assetName, std::string_view atlasName, std::string_view spriteName);
    static Ref<SpriteAtlasInfo> GetSpriteAtlasInfo(std::string_view assetName);

    /// Takes one reference of the atlas, even if that turns out to lack the sprite.
    static Ref<engine::Sprite> GetAtlasSprite(std::string_view assetName);
    /// Gives that reference back. Answers false for a sprite that is not among those handed out.
    static bool ReleaseAtlasSprite(std::string_view assetName);

    // These forget which sprites were handed out; they neither destroy nor release anything.
    static void ClearAtlasSpriteRefs(std::string_view atlasName);
    static void ClearAllAtlasSpriteRefs();
};

}  // namespace ZR::Framework
