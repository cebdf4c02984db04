/*
 * Shows loose pictures as sprites cut from shared pages. `SetImage` queues a request and `DoDT`
 * works the queue: `ShowPacked` serves a picture that already lies on a page, and any other waits
 * for a `DTTask`, whose result arrives in `OnDTCompleted`. `packerMap` holds the pages,
 * `spriteMap` the slots of packed pictures, and `mSprites` the counted records of those being
 * shown. A slot whose path has no record is idle: `CheckUeslessSprite` may take it, unless a
 * request waits for it, and `Release` may free it with its page. Callers balance each callback
 * with one `RemoveRecord`.
 */
#include "assets/runtime_atlas/dynamic_texture_mgr.h"

#include <algorithm>

#include "assets/runtime_atlas/dt_task.h"
#include "assets/runtime_atlas/rectangle_packer.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/util/qv_common_util.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/object/log.h"
#include "engine/os/device.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "ui/qv_ui_go_cache_mgr.h"

namespace QVClient {
namespace {

// Slots that `CheckUeslessSprite` passes over before it waits for the next frame: with 25
// unsuitable ones it waits after the 10th and the 20th.
constexpr int kSlotsPerFrame = 10;
constexpr std::string_view CONST_STR_DICPATH = "{0}/AssetPacker/{1}/{2}/";
constexpr std::string_view CONST_STR_PNG_PATTERN = "{0}/{1}.png";
constexpr std::string_view CONST_STR_JSON_PATTERN = "{0}/{1}.json";

// Makes the key that the maps use and the callback receives. "Card/Wolf" stays as it is,
// "Icons/Sword" becomes "DynamicRes/Icons/Sword", and "UI/Atlas/Sword" loses its first folder and
// becomes "DynamicRes/Atlas/Sword".
std::string Normalised(std::string path) {
    const std::string folder = Format("{0}/", DynamicTextureMgr::dynamicPathStart);
    if (path.starts_with("Card/") || path.starts_with(folder)) return path;
    if (path.find("Atlas/") != std::string::npos) path.erase(0, path.find('/') + 1);
    return folder + path;
}

// Counts one showing, which one `RemoveRecord` must undo. The callback comes last, when the widget
// already has its picture.
void Show(const TextureToPack& request, SpriteRecord& record) {
    ++record.count;
    request.img->SetSprite(record.sprite);
    request.img->GetSceneObject()->SetActive(true);
    // One caller's fault must not stop the requests behind it.
    engine::Guarded([&] { request.callback(request.id); });
}

}  // namespace

int32_t DynamicTextureMgr::TEXTURE_SIZE() {
    return engine::Device::Info().family == engine::SystemFamily::Windows ? 1024 : 512;
}

void DynamicTextureMgr::Init() {}

void DynamicTextureMgr::UnInit() {}

void DynamicTextureMgr::SetImage(Ref<engine::Image> img, std::string path, Delegate<void(const std::string&)> cb) {
    if (!cb) return QVLog::Error("DT : callback function is null !");
    path = Normalised(std::move(path));
    // A widget has at most one waiting request. `CheckLatest` relies on this, as it looks at the
    // first match only.
    std::erase_if(todoList, [&](const TextureToPack& pending) { return pending.img == img; });
    img->GetSceneObject()->SetActive(false);
    todoList.push_back({path, path, img, cb});
    StartDT();
}

void DynamicTextureMgr::StartDT() {
    // A running `DoDT` looks at the queue again after each request, so it finds the new one by
    // itself.
    if (DTCo.Handle().IsRunning()) return;
    // Kept before it starts, since its first step may call back, and the callback ask for another picture.
    DTCo = DoDT();
    TimingMgr::RunProcedureFiber(DTCo);
}

Routine DynamicTextureMgr::DoDT() {
    while (!todoList.empty()) {
        // Leaves the queue before it is worked on, so that whatever `CheckLatest` finds there for
        // this widget is newer.
        const TextureToPack request = std::move(todoList.front());
        todoList.pop_front();
        if (!request.img) continue;
        if (!ShowPacked(request)) co_yield TimingMgr::WaitUntilDone(StartDTTask(request));
        co_yield TimingMgr::WaitEndOfFrame();
    }
}

// A picture being shown shares its sprite, and one that lies idle on a page gets a new record. One
// without a slot, or whose page is gone, answers false, which makes `DoDT` start a task.
bool DynamicTextureMgr::ShowPacked(const TextureToPack& request) {
    if (const Ref<SpriteRecord> record = GetSprite(request.id)) {
        Show(request, *record);
        return true;
    }
    if (!spriteMap.contains(request.id)) return false;
    const SpriteData slot = spriteMap.at(request.id);
    const Ref<PackerData> page = GetPackerByName(slot.packer);
    if (page) {
        AddSpriteToMap(request, *page, slot.rect);
    } else {
        QVLog::Error("dt : sprite map has key : {0} , but cannt find packer data ! packer ：{1} ", slot.path,
                     slot.packer);
    }
    return page != nullptr;
}

RoutineHandle DynamicTextureMgr::StartDTTask(const TextureToPack& request) {
    const Ref<DTTask> task = MemObjPool<DTTask>::GetObj();
    task->Excecute(
        DTTask::Param{{{Format("globe.DT.DTTask.{0}", request.id)}}, request.img, request.id, request.callback});
    return task->curHandler();
}

void DynamicTextureMgr::OnDTCompleted(TextureToPack request, std::string packerName, Rect rect) {
    const std::string& path = request.id;
    const Ref<PackerData> page = GetPackerByName(packerName);
    if (!page) return QVLog::Error("dt:cannt find packer data ! packer name : {0} ", packerName);

    if (spriteMap.contains(path)) QVLog::Error("dt: path duplicated ! path : {0} ", path);
    // Recorded even if the widget has moved on: the picture then lies idle, ready for a later
    // request or for the reuse of its slot.
    spriteMap[path] = {packerName, rect, path};
    // `Release` reads this list to see what is shown from the page and which slots go with it, so
    // a path must stand in it only once.
    if (engine::Contains(page->pathList, path)) {
        QVLog::Error("DT : packer data add path duplicate ! path : {0}", path);
    } else {
        page->pathList.push_back(path);
    }
    if (CheckLatest(request)) AddSpriteToMap(request, *page, rect);
}

// The request itself has left the queue, so no entry for its widget means that it is still wanted.
// An entry for another picture supersedes it. One for the same picture is removed, or the widget
// would be served and counted twice.
bool DynamicTextureMgr::CheckLatest(const TextureToPack& request) {
    auto newer = std::ranges::find(todoList, request.img, &TextureToPack::img);
    if (newer == todoList.end()) return true;
    if (newer->id != request.id) return false;
    todoList.erase(newer);
    return true;
}

void DynamicTextureMgr::AddSpriteToMap(const TextureToPack& request, const PackerData& page, Rect rect) {
    // The widget went away during loading. Without a record the picture is not counted, and its
    // slot stays idle.
    if (!request.img) return;
    Ref<SpriteRecord> record = GetSprite(request.id);
    if (!record) {
        record = mSprites[request.id] = MemObjPool<SpriteRecord>::GetObj();
        record->sprite = Make<engine::Sprite>(page.texture, rect,
                                              engine::SpriteShape{.pivot = {0, 0}, .pixelsPerUnit = pixelsPerUnit});
        record->sprite->SetName(Format("DTSprite:{0} , {1}", request.id, engine::Clock::Time()));
    }
    Show(request, *record);
}

// Expects the path that the callback received, not the one given to `SetImage`. With two showings,
// the first call leaves a count of 1 and the second drops the record. The slot in `spriteMap`
// stays, so showing the picture again needs no task.
void DynamicTextureMgr::RemoveRecord(std::string_view path) {
    auto found = mSprites.find(path);
    if (found == mSprites.end()) return QVLog::Error("DT : remove record error ! path : {0}", path);
    if (--found->second->count > 0) return;
    found->second->ReturnToPool();
    mSprites.erase(found);
}

Ref<SpriteRecord> DynamicTextureMgr::GetSprite(std::string_view id) const {
    auto found = mSprites.find(id);
    return found == mSprites.end() ? nullptr : found->second;
}

void DynamicTextureMgr::Release() {
    for (const auto& [name, page] : std::vector(packerMap.values_container())) {
        // One picture still shown keeps the whole page. A waiting request does not: its picture is
        // packed anew when its turn comes.
        if (std::ranges::any_of(page->pathList, [&](const std::string& path) { return mSprites.contains(path); }))
            continue;
        for (const std::string& path : page->pathList) {
            if (spriteMap.erase(path) == 0) QVLog::Error("DT : remove sprite data error ! path : {0}", path);
        }
        packerMap.erase(name);
        page->ReturnToPool();
    }
}

RoutineHandle DynamicTextureMgr::GetUselessSprite(int32_t w, int32_t h) {
    // Otherwise the result of an earlier search could pass for this one's.
    UselessSprite.reset();
    return TimingMgr::RunProcedureFiber(CheckUeslessSprite(w, h));
}

Routine DynamicTextureMgr::CheckUeslessSprite(int32_t w, int32_t h) {
    // A copy, because `Release` may take slots away while this waits.
    std::vector<std::string> paths;
    for (const auto& [path, slot] : spriteMap) paths.push_back(path);

    int passedOver = 0;
    for (const std::string& path : paths) {
        auto slot = spriteMap.find(path);
        if (slot == spriteMap.end()) continue;
        const bool isWanted = mSprites.contains(path) || std::ranges::count(todoList, path, &TextureToPack::id) > 0;
        if (!isWanted && slot->second.rect.width == static_cast<float>(w) &&
            slot->second.rect.height == static_cast<float>(h)) {
            UselessSprite = slot->second;
            // Out of the map, the slot can neither be shown by `ShowPacked` nor be found by
            // another search.
            spriteMap.erase(slot);
            co_return;
        }
        if (++passedOver % kSlotsPerFrame == 0) co_yield TimingMgr::WaitEndOfFrame();
    }
}

// A new page is returned without a test of the size, so the caller must already have turned away
// pictures larger than a page.
Ref<PackerData> DynamicTextureMgr::GetCanUsePacker(int32_t w, int32_t h) {
    for (const auto& [name, page] : packerMap) {
        if (page->rp->CanUse(w, h)) return page;
    }
    return GetNewPacker();
}

Ref<PackerData> DynamicTextureMgr::GetNewPacker() {
    // Numbers are not used again after `Release`, so an old name cannot lead to a later page.
    const std::string name = ToText(packerIndex++);
    const Ref<PackerData> page = MemObjPool<PackerData>::GetObj();
    page->texture = Make<engine::PixelTexture>(TEXTURE_SIZE(), TEXTURE_SIZE());
    page->texture->SetName(Format("DT:{0} , {1}", name, engine::Clock::Time()));
    page->rp = MemObjPool<RectanglePacker>::GetObj();
    page->rp->Init(TEXTURE_SIZE(), TEXTURE_SIZE(), PADDING, name);
    return packerMap[name] = page;
}

Ref<PackerData> DynamicTextureMgr::GetPackerByName(std::string_view name) const {
    return packerMap.contains(name) ? packerMap.at(name) : nullptr;
}

std::string DynamicTextureMgr::GetSavePath() {
    if (savePath.empty())
        savePath = Format(CONST_STR_DICPATH, engine::DataFolders::Persistent(), cacheName, cacheVersion);
    return savePath;
}

void DynamicTextureMgr::SaveTexture(Ref<PackerData> pd) {
    engine::File::Write(Format(CONST_STR_PNG_PATTERN, GetSavePath(), pd->rp->packeName()), pd->texture->EncodePng());
    engine::File::Write(Format(CONST_STR_JSON_PATTERN, GetSavePath(), pd->rp->packeName()),
                        pd->rp->GetSaveJsonString());
}

void DynamicTextureMgr::DebugShowPacker() {
    QVCommonUtil::ForceDeleteFiles(GetSavePath(), "*");
    for (const auto& [name, page] : packerMap) SaveTexture(page);
}

// Adding `count` makes negative numbers wrap too: with 3 pages, -1 gives 2 and 3 gives 0. There
// must be at least one page, or this divides by zero.
int32_t DynamicTextureMgr::WrapPageIndex(int32_t index) const {
    const auto count = static_cast<int32_t>(packerMap.size());
    return (index % count + count) % count;
}

int32_t DynamicTextureMgr::ShowPackerTexture(Ref<engine::RawImage> rawImage, int32_t index) const {
    if (packerMap.empty()) return 0;
    rawImage->SetTexture(packerMap.nth(WrapPageIndex(index))->second->texture);
    return WrapPageIndex(index);
}

std::string DynamicTextureMgr::DescribePacker(int32_t index) const {
    if (packerMap.empty()) return "";
    const RectanglePacker& packer = *packerMap.nth(WrapPageIndex(index))->second->rp;
    return Format("Name:{0}-MaxSize:{1}x{2}\nDynSize:{3}x{4}", packer.packeName(), packer.Width(), packer.Height(),
                  packer.packedWidth(), packer.packedHeight());
}

int32_t DynamicTextureMgr::ShowPackerTextureByGameObjId(int32_t rawImgObjId, int32_t infoObjId, int32_t index) {
    const Ref<engine::RawImage> rawImage = QVUIGoCacheMgr::Ins()->GetComponent<engine::RawImage>(rawImgObjId);
    if (!rawImage) return index;
    // The answer is already wrapped, so picture and text belong to the same page.
    const int32_t shown = Ins()->ShowPackerTexture(rawImage, index);
    ShowPackerInfo(infoObjId, shown);
    return shown;
}

void DynamicTextureMgr::ShowPackerInfo(int32_t gameOjbId, int32_t index) {
    const std::string description = Ins()->DescribePacker(index);
    if (description.empty()) return;
    if (const Ref<engine::Label> label = QVUIGoCacheMgr::Ins()->GetComponent<engine::Label>(gameOjbId)) {
        label->SetText(description);
    }
}

}  // namespace QVClient
