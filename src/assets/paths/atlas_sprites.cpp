/*
 * Maps asset names to an atlas and a sprite name in it, from a table that a load call reads, and
 * hands out sprites by loading their atlas. Each sprite handed out costs one reference of its
 * atlas, and is remembered so that repeated requests get the same one. Releasing gives the atlas
 * reference back but does not itself forget the sprite; `ObjectReference1` clears an atlas's
 * sprites when it unloads that atlas. Until the table is filled, no name is found.
 */
#include "assets/paths/atlas_sprites.h"

#include "assets/paths/resource_manager.h"
#include "boot/data/game_consts.h"
#include "boot/data/table_loader.h"
#include "core/log/game_logger.h"
#include "engine/fields/json_fields.h"
#include "engine/object/map.h"
#include "engine/object/reset.h"
#include "engine/object/strings.h"
#include "engine/render/sprite.h"

namespace ZR::Framework {

using engine::HashMap, engine::Json, engine::Sprite;

namespace {

using AtlasList = engine::OrderedMap<std::string, AtlasSprites::AtlasJsonInfo>;

struct Atlases {
    HashMap<std::string, Ref<AtlasSprites::SpriteAtlasInfo>> _spriteAtlasDict;
    /// The sprites that were handed out, by atlas and by their name in it.
    HashMap<std::string, HashMap<std::string, Ref<Sprite>>> _atlasSpriteRefs;
};

engine::Resettable<Atlases> atlases{engine::ResetStage::Game};

/// Throws if the file is malformed.
AtlasList ReadAtlasList() {
    const std::string text = TableLoader::FromFileTxt(Format("Config/{0}", GameConsts::atlasSpritesName));
    if (engine::Strings::IsBlank(text)) return {};
    const Json file = Json::Parse(text);
    if (file.IsNull()) return {};
    AtlasList list;
    for (const auto& [name, atlas] : file.Members()) {
        list[name] = atlas.IsNull() ? AtlasSprites::AtlasJsonInfo()
                                    : engine::FromJson<AtlasSprites::AtlasJsonInfo>(atlas, {.tolerant = true});
    }
    return list;
}

// Uses `find` at both levels, as `[]` would leave empty entries for atlases that were merely asked
// about.
Ref<Sprite> HandedOut(const AtlasSprites::SpriteAtlasInfo& info) {
    const auto sprites = atlases->_atlasSpriteRefs.find(info.atlasName);
    if (sprites == atlases->_atlasSpriteRefs.end()) return nullptr;
    const auto sprite = sprites->second.find(info.spriteName);
    return sprite == sprites->second.end() ? nullptr : sprite->second;
}

}  // namespace

void AtlasSprites::LoadSpriteAtlasDict() {
    AtlasList list;
    try {
        list = ReadAtlasList();
    } catch (const engine::Error& error) {
        return GameLogger::Error(Format("Load AtlasSprites failed: {0}", error.what()));
    }
    if (list.empty()) return GameLogger::Error("AtlasSprites is empty.");

    // Cleared only after the file was read in full, so a failed read keeps the old names. Sprites
    // already handed out stay remembered across a reload.
    atlases->_spriteAtlasDict.clear();
    for (const auto& [atlasName, atlas] : list) {
        for (const auto& [assetName, spriteName] : atlas.sprites) {
            addSpriteInfo(assetName, atlasName, spriteName);
            // "Atlas/Icons/Coin" is also entered as "Icons/Coin", so one picture can count twice
            // in the size logged below.
            if (assetName.starts_with(kPrefix)) addSpriteInfo(assetName.substr(kPrefix.size()), atlasName, spriteName);
        }
    }
    if (GameLogger::IsEnable()) {
        GameLogger::Log(Format("LoadSpriteAtlasDict finished. count: {0}", atlases->_spriteAtlasDict.size()));
    }
}

void AtlasSprites::addSpriteInfo(std::string_view assetName, std::string_view atlasName, std::string_view spriteName) {
    if (GetSpriteAtlasInfo(assetName)) {
        return GameLogger::Error(Format("Duplicate sprite asset name: {0} atlasName: {1}", assetName, atlasName));
    }
    const Ref<SpriteAtlasInfo> info = Make<SpriteAtlasInfo>();
    info->atlasName = atlasName;
    info->spriteName = spriteName;
    atlases->_spriteAtlasDict.emplace(assetName, info);
}

Ref<AtlasSprites::SpriteAtlasInfo> AtlasSprites::GetSpriteAtlasInfo(std::string_view assetName) {
    const auto info = atlases->_spriteAtlasDict.find(assetName);
    return info == atlases->_spriteAtlasDict.end() ? nullptr : info->second;
}

Ref<Sprite> AtlasSprites::GetAtlasSprite(std::string_view assetName) {
    const Ref<SpriteAtlasInfo> info = GetSpriteAtlasInfo(assetName);
    if (!info) return nullptr;
    // Loaded on every request, even for a sprite that is already known, since each sprite handed
    // out must take the reference that its `ReleaseAtlasSprite` gives back.
    const auto atlas = Cast<engine::SpriteAtlas>(ResourceManager::Load(info->atlasName));
    if (!atlas) {
        GameLogger::Error("atlas == null. " + info->atlasName);
        return nullptr;
    }
    // A remembered sprite that has since been destroyed tests as none, so it is fetched again and
    // replaced.
    if (Ref<Sprite> known = HandedOut(*info)) return known;

    Ref<Sprite> sprite = atlas->GetSprite(info->spriteName);
    if (!sprite) {
        GameLogger::Error("sprite == null. " + info->spriteName);
        return nullptr;
    }
    return atlases->_atlasSpriteRefs[info->atlasName][info->spriteName] = sprite;
}

bool AtlasSprites::ReleaseAtlasSprite(std::string_view assetName) {
    const Ref<SpriteAtlasInfo> info = GetSpriteAtlasInfo(assetName);
    if (!info || !HandedOut(*info)) return false;
    // The entry is not erased here: after two requests, both releases must find it. The last
    // release may unload the atlas, which clears its entries.
    ResourceManager::Release(info->atlasName);
    return true;
}

// Matches the exact text, so the name must be written as in the table.
void AtlasSprites::ClearAtlasSpriteRefs(std::string_view atlasName) {
    atlases->_atlasSpriteRefs.erase(std::string(atlasName));
}

void AtlasSprites::ClearAllAtlasSpriteRefs() {
    atlases->_atlasSpriteRefs.clear();
}

}  // namespace ZR::Framework
