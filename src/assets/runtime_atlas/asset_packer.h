// Packs a list of pictures onto large sheets in one go. The game's screens use the runtime atlas instead.

#pragma once

#include <map>

#include "assets/runtime_atlas/atlas_records.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace QVClient {

class AssetPacker : public Component {
public:
    /// Does nothing: only what is put straight into `itemsToRaster` is packed.
    void AddTextureToPack(std::string file, std::string customID = "");
    void AddTexturesToPack(std::vector<std::string> files);

    /// Packs, or reads the cache if that is used and there. Throws if the cache has no name.
    void Process(bool allow4096Textures = false);

    Ref<engine::Sprite> GetSprite(std::string_view id) const;
    /// In the order of their ids.
    std::vector<Ref<engine::Sprite>> GetSprites(std::string_view prefix) const;
    // Both destroy the sheets, and leave the component.
    void Dispose();
    void Destroy();

    Delegate<void()> OnProcessCompleted;
    std::vector<TextureToPack> itemsToRaster;
    AUTHORED float pixelsPerUnit = 100;
    AUTHORED bool useCache = false;
    AUTHORED std::string cacheName;
    AUTHORED int32_t cacheVersion = 1;
    AUTHORED bool deletePreviousCacheVersion = true;

private:
    struct Picture {
        std::string id;
        Ref<engine::PixelTexture> texture;
    };

    /// Without a folder, nothing is saved.
    Routine CreatePack(std::string folder);
    void PackSheets(std::vector<Picture> pictures, const std::string& folder);
    /// Takes the pictures that fit onto one sheet out of the list.
    Ref<engine::PixelTexture> FillSheet(std::vector<Picture>& pictures, int32_t size);
    /// Only reads the files: no sprites come of them.
    Routine LoadPack(std::string folder);

    bool allow4096Textures = false;
    std::map<std::string, Ref<engine::Sprite>, std::less<>> mSprites;
};

}  // namespace QVClient
