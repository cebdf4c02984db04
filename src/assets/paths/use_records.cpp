/*
 * Notes what an owner has loaded and gives it all back in one go, either on request or when the
 * record returns to its pool. Plain paths are counted, while pictures keep a weak link to each
 * widget, so that the release can clear it.
 */
#include "assets/paths/use_records.h"

#include <utility>

#include "assets/paths/resource_manager.h"
#include "assets/qv_asset_mgr.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"

namespace QVClient {

using ZR::Framework::ResourceManager;

Ref<ResourceRefInfo> ResourceRefInfo::Create() {
    return MemObjPool<ResourceRefInfo>::GetObj();
}

void ResourceRefInfo::RecordResPath(std::string_view resPath) {
    ++mDictPathRef[std::string(resPath)];
}

void ResourceRefInfo::ReleaseAllRes() {
    for (const auto& [path, count] : std::exchange(mDictPathRef, {})) {
        // One release for each recording: a path recorded three times is released three times.
        for (int32_t use = 0; use < count; ++use) QVAssetMgr::Release(path);
    }
}

void ResourceRefInfo::OnReturnToPool() {
    PooledObject::OnReturnToPool();
    ReleaseAllRes();
}

Ref<ImageRefInfo> ImageRefInfo::Create() {
    return MemObjPool<ImageRefInfo>::GetObj();
}

void ImageRefInfo::RecordImageResPath(Ref<engine::Image> image, std::string_view resPath) {
    mDictImageRef[std::string(resPath)].emplace_back(image);
}

void ImageRefInfo::ReleaseAllImageRes() {
    // Taking the map out first leaves the record empty, so a second call releases nothing twice.
    for (const auto& [path, images] : std::exchange(mDictImageRef, {})) {
        // `Lock` gives none for a widget that is gone. The reference is still given back, with an
        // error in the log.
        for (const auto& image : images) ResourceManager::_ReleaseImage(image.Lock(), path);
    }
}

void ImageRefInfo::OnReturnToPool() {
    PooledObject::OnReturnToPool();
    ReleaseAllImageRes();
}

Ref<RawImageRefInfo> RawImageRefInfo::Create() {
    return MemObjPool<RawImageRefInfo>::GetObj();
}

void RawImageRefInfo::RecordRawImageResPath(Ref<engine::RawImage> image, std::string_view resPath) {
    mDictRawImageRef[std::string(resPath)].emplace_back(image);
    CurrentVisible = resPath;
}

bool RawImageRefInfo::SameAsCurrent(std::string_view path) const {
    // False for any path until one has been recorded, even for an empty one.
    return CurrentVisible == path;
}

void RawImageRefInfo::ReleaseAllRawImageRes() {
    for (const auto& [path, images] : std::exchange(mDictRawImageRef, {})) {
        for (const auto& image : images) ResourceManager::_ReleaseRawImage(image.Lock(), path);
    }
}

void RawImageRefInfo::OnReturnToPool() {
    PooledObject::OnReturnToPool();
    // Record objects are reused, so the next owner must not find the path of the last.
    CurrentVisible.reset();
    ReleaseAllRawImageRes();
}

}  // namespace QVClient
