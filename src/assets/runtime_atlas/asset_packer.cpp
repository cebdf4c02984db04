/*
 * Loads the listed pictures, packs them onto square sheets and hands out sprites by id. `Process`
 * chooses the routine: `CreatePack` builds the sheets, while `LoadPack` runs when caching is on
 * and the cache folder exists. `CreatePack` collects the loaded textures first and then lets
 * `PackSheets` fill one sheet after another until no picture is left. Sprites can be asked for
 * once `OnProcessCompleted` has fired after such a build.
 */
#include "assets/runtime_atlas/asset_packer.h"

#include "assets/qv_asset_mgr.h"
#include "assets/runtime_atlas/rectangle_packer.h"
#include "core/runtime/timing_mgr.h"
#include "core/util/qv_common_util.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/render/sprite.h"
#include "engine/routine/component_routines.h"
#include "engine/scene/async_operation.h"

namespace QVClient {

using engine::PixelTexture;
namespace Folder = engine::Folder;

namespace {

// {0} is the folder and {1} the number of the sheet, counted from 0.
constexpr std::string_view kSheetFile = "{0}/data/{1}.png";
constexpr std::string_view kLayoutFile = "{0}/data/{1}.json";

}  // namespace

void AssetPacker::AddTextureToPack(std::string, std::string) {}

void AssetPacker::AddTexturesToPack(std::vector<std::string> files) {
    for (const std::string& file : files) AddTextureToPack(file);
}

void AssetPacker::Process(bool allow4096) {
    // Stored before a routine starts, because `PackSheets` reads it later to choose the sheet
    // size.
    allow4096Textures = allow4096;
    if (!useCache) {
        // The empty folder tells `CreatePack` and `PackSheets` to leave the disk alone.
        engine::StartRoutine(this, CreatePack(""));
        return;
    }
    if (cacheName.empty()) throw engine::Error("No cache name specified");
    // The version is part of the path, so raising `cacheVersion` from 1 to 2 leads to a folder
    // that doesn't exist yet, and the pictures are packed anew.
    const std::string folder =
        Format("{0}/AssetPacker/{1}/{2}/", engine::DataFolders::Persistent(), cacheName, cacheVersion);
    TimingMgr::RunProcedureFiber(Folder::Exists(folder) ? LoadPack(folder) : CreatePack(folder));
}

Routine AssetPacker::CreatePack(std::string folder) {
    if (!folder.empty()) {
        const std::string older = Format("{0}/QVDynamicTexture/{1}/", engine::DataFolders::Persistent(), cacheName);
        if (deletePreviousCacheVersion && Folder::Exists(older)) {
            for (const std::string& version : Folder::Folders(older)) QVCommonUtil::DeleteFileByDirectory(version);
        }
        Folder::Create(folder);
    }

    std::vector<Picture> pictures;
    // Walks over a copy, because the routine is suspended inside the loop and `itemsToRaster` is
    // public: a change made meanwhile would break the iteration.
    for (const TextureToPack& item : std::vector(itemsToRaster)) {
        const Ref<engine::AsyncOperation> loading = QVAssetMgr::LoadAsync(item.file);
        if (!loading) continue;
        co_yield TimingMgr::WaitUntilDone(loading);
        // A picture that fails to load, or isn't a `PixelTexture`, is left out silently, and
        // `GetSprite` will return null for its id.
        if (auto texture = Cast<PixelTexture>(QVAssetMgr::CastObject(loading))) pictures.push_back({item.id, texture});
    }
    PackSheets(std::move(pictures), folder);
    OnProcessCompleted();
}

void AssetPacker::PackSheets(std::vector<Picture> pictures, const std::string& folder) {
    const int32_t size = allow4096Textures ? 4096 : 2048;
    // The loop below ends only when the list is empty. A picture larger than the sheet would never
    // leave it, so it is refused before any sheet is made.
    for (const Picture& picture : pictures) {
        if (picture.texture->Width() > size || picture.texture->Height() > size) {
            throw engine::Error("A texture size is bigger than the sprite sheet size!");
        }
    }
    for (int32_t number = 0; !pictures.empty(); ++number) {
        const Ref<PixelTexture> sheet = FillSheet(pictures, size);
        if (!folder.empty()) engine::File::Write(Format(kSheetFile, folder, number), sheet->EncodePng());
    }
}

// The packer knows each picture by its index in the list, so the list must keep its order and
// length until the placed ones are erased at the end. Say the packer places 0 and 2 of three
// pictures: these lose their texture reference, the erase drops them, and picture 1 is left for
// the next sheet.
Ref<PixelTexture> AssetPacker::FillSheet(std::vector<Picture>& pictures, int32_t size) {
    const auto sheet = Make<PixelTexture>(size, size);
    RectanglePacker packer;
    packer.Init(size, size, 1, "");
    for (int32_t index = 0; const Picture& picture : pictures) {
        packer.insertRectangle(picture.texture->Width(), picture.texture->Height(), index++);
    }
    for (int32_t index = 0, count = packer.packRectangles(true); index < count; ++index) {
        const IntegerRectangle place = packer.getRectangle(index);
        // Results may come in another order than the pictures went in, so the id leads back to the
        // picture, not `index`.
        Picture& picture = pictures[place.id];
        // Taking the texture out of the entry also marks it as placed, which is what the erase
        // below looks for.
        sheet->CopyFrom(std::exchange(picture.texture, nullptr), {0, 0, place.width, place.height}, place.x, place.y);
        // A repeated id replaces the sprite stored before it.
        mSprites[picture.id] = Make<engine::Sprite>(
            sheet, place.ToRect(), engine::SpriteShape{.pivot = {0, 0}, .pixelsPerUnit = pixelsPerUnit});
    }
    std::erase_if(pictures, [](const Picture& picture) { return !picture.texture; });
    return sheet;
}

Routine AssetPacker::LoadPack(std::string folder) {
    const size_t sheets = (Folder::Files(folder).size() + Folder::Folders(folder).size()) / 2;
    for (size_t number = 0; number < sheets; ++number) {
        for (std::string_view file : {kSheetFile, kLayoutFile}) {
            co_yield TimingMgr::WaitUntilDone(QVAssetMgr::LoadAsync(Format(file, folder, number)));
        }
    }
    // If there were no sheets, the loop has not waited at all. This wait still puts off the
    // completion event until the end of the frame.
    co_yield TimingMgr::WaitEndOfFrame();
    OnProcessCompleted();
}

Ref<engine::Sprite> AssetPacker::GetSprite(std::string_view id) const {
    // The map's transparent comparison allows the lookup by view, without building a string.
    auto found = mSprites.find(id);
    return found == mSprites.end() ? nullptr : found->second;
}

// An empty prefix matches each id and so returns all sprites.
std::vector<Ref<engine::Sprite>> AssetPacker::GetSprites(std::string_view prefix) const {
    std::vector<Ref<engine::Sprite>> sprites;
    for (const auto& [id, sprite] : mSprites) {
        if (id.starts_with(prefix)) sprites.push_back(sprite);
    }
    return sprites;
}

void AssetPacker::Dispose() {
    // The map is emptied before the textures go, so lookups find nothing afterwards and a second
    // call has nothing to destroy.
    for (const auto& [id, sprite] : std::exchange(mSprites, {})) sprite->GetTexture()->Destroy();
}

void AssetPacker::Destroy() {
    Dispose();
}

}  // namespace QVClient
