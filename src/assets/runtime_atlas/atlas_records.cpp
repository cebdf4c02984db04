/*
 * Empties the atlas's pooled records when they are given back, so that the next user of the object
 * starts with a blank one. It also notes which widget was given which picture, and each such note
 * is paid back with one `RemoveRecord` call to `DynamicTextureMgr`.
 */
#include "assets/runtime_atlas/atlas_records.h"

#include "assets/runtime_atlas/dynamic_texture_mgr.h"
#include "assets/runtime_atlas/rectangle_packer.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphics/image.h"

namespace QVClient {

void PackerData::OnReturnToPool() {
    if (rp) std::exchange(rp, nullptr)->ReturnToPool();
    if (texture) texture->Destroy();
    texture = nullptr;
    pathList.clear();
}

std::string SpriteRecord::ToString() const {
    return Format("DT Sprite record : sname : {0} , count : {1} ", sprite ? sprite->Name() : "", count);
}

void SpriteRecord::OnReturnToPool() {
    if (sprite) sprite->Destroy();
    sprite = nullptr;
    count = 0;
}

Ref<DTImageRefInfo> DTImageRefInfo::Create() {
    return MemObjPool<DTImageRefInfo>::GetObj();
}

void DTImageRefInfo::RecordDTImageResPath(Ref<engine::Image> image, std::string resPath) {
    // The path is needed as a key here before the next line moves it away.
    mDictDTImageRef[resPath].push_back(image);
    CurrentVisible = std::move(resPath);
}

bool DTImageRefInfo::SameAsCurrent(std::string_view path) const {
    return path == CurrentVisible;
}

void DTImageRefInfo::ReleaseAllDTImageRes() {
    // The map is detached first, so the loop runs over a list that nothing else can change. A path
    // recorded twice is removed twice, even where the widget reference is null.
    for (const auto& [path, images] : std::exchange(mDictDTImageRef, {})) {
        for (const Ref<engine::Image>& image : images) {
            if (image) image->SetSprite(nullptr);
            DynamicTextureMgr::Ins()->RemoveRecord(path);
        }
    }
}

void DTImageRefInfo::OnReturnToPool() {
    CurrentVisible.clear();
    ReleaseAllDTImageRes();
}

}  // namespace QVClient
