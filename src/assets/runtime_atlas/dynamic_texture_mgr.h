// Copies loose pictures, such as card art, onto shared pages, so that a screen full of them is drawn in few batches.
//
//   DynamicTextureMgr::Ins()->SetImage(art, "Card/Wolf", [uses, art](const std::string& path) {
//       uses->RecordDTImageResPath(art, path);
//   });
//
// Requests are worked off one at a time, at most one in a frame. A picture that nobody shows keeps its slot until one
// of exactly its size needs it, or its page is released.

#pragma once

#include <deque>
#include <optional>

#include "assets/runtime_atlas/atlas_records.h"
#include "core/runtime/singleton.h"
#include "engine/routine/routine.h"

namespace engine {
class RawImage;
}

namespace QVClient {

class DynamicTextureMgr : public QVSingleton<DynamicTextureMgr> {
public:
    static constexpr int32_t PADDING = 1;
    static constexpr std::string_view dynamicPathStart = "DynamicRes";
    /// A page's width and height.
    static int32_t TEXTURE_SIZE();

    void Init() override;
    void UnInit() override;

    /// Hides the widget until it shows the picture, and then calls back with the path under which that is counted. A
    /// later request for the same widget takes this one's place. After a failure, which is logged, it stays hidden.
    void SetImage(Ref<engine::Image> img, std::string path, Delegate<void(const std::string& path)> cb);
    /// One showing of the picture has ended.
    void RemoveRecord(std::string_view path);
    /// None unless the picture is being shown.
    Ref<SpriteRecord> GetSprite(std::string_view id) const;
    /// Frees the pages of which nothing is shown.
    void Release();

    /// Starts the search for an idle slot of this size. When it has ended, `UselessSprite` holds the slot that it has
    /// taken out of use, if any.
    engine::RoutineHandle GetUselessSprite(int32_t w, int32_t h);
    /// The oldest page with room, or else a new one.
    Ref<PackerData> GetCanUsePacker(int32_t w, int32_t h);
    Ref<PackerData> GetNewPacker();
    Ref<PackerData> GetPackerByName(std::string_view name) const;

    /// For the task that has copied a picture onto a page: records its slot, and shows it if it is still wanted.
    void OnDTCompleted(TextureToPack request, std::string packerName, Rect rect);

    // For the debug console.

    /// Fixed by its first use.
    std::string GetSavePath();
    void SaveTexture(Ref<PackerData> pd);
    /// Replaces the saved pages by the present ones.
    void DebugShowPacker();
    /// Answers with the number of the page that it shows: `index`, wrapped around.
    int32_t ShowPackerTexture(Ref<engine::RawImage> rawImage, int32_t index) const;
    /// The name and the sizes of that page; empty if there is none.
    std::string DescribePacker(int32_t index) const;
    /// The two above for UI handles: the page is shown on the raw image of one and described in the text of the other.
    /// Answers with the page's number, or with `index` when the first handle has no raw image.
    static int32_t ShowPackerTextureByGameObjId(int32_t rawImgObjId, int32_t infoObjId, int32_t index);
    /// Writes the description of that page into the text of the handle, when there are pages.
    static void ShowPackerInfo(int32_t gameOjbId, int32_t index);

    float pixelsPerUnit = 100;
    std::string cacheName = "dt";
    int32_t cacheVersion = 1;
    std::optional<SpriteData> UselessSprite;

private:
    void StartDT();
    Routine DoDT();
    /// Answers whether the picture was there to be shown.
    bool ShowPacked(const TextureToPack& request);
    engine::RoutineHandle StartDTTask(const TextureToPack& request);
    /// Whether the widget still wants this picture.
    bool CheckLatest(const TextureToPack& request);
    void AddSpriteToMap(const TextureToPack& request, const PackerData& page, Rect rect);
    Routine CheckUeslessSprite(int32_t w, int32_t h);
    int32_t WrapPageIndex(int32_t index) const;

    /// By name, oldest first.
    engine::OrderedMap<std::string, Ref<PackerData>> packerMap;
    int32_t packerIndex = 0;
    engine::OrderedMap<std::string, SpriteData> spriteMap;
    engine::HashMap<std::string, Ref<SpriteRecord>> mSprites;
    std::deque<TextureToPack> todoList;
    Routine DTCo;
    std::string savePath;
};

}  // namespace QVClient
