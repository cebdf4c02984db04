// Records of what one owner has loaded, so that it can release everything at once.
//
//   Ref<ImageRefInfo> shown = ImageRefInfo::Create();
//   if (ResourceManager::_SetImage(icon, path)) shown->RecordImageResPath(icon, path);
//   shown->ReturnToPool();   // releases what it still holds
//
// Each recording stands for one reference. A record does not keep its widgets alive.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime/pooled_object.h"
#include "engine/object/map.h"

namespace engine {
class Image;
class RawImage;
}  // namespace engine

namespace QVClient {

class ResourceRefInfo : public PooledObject {
public:
    static Ref<ResourceRefInfo> Create();

    void RecordResPath(std::string_view resPath);
    void ReleaseAllRes();

protected:
    void OnReturnToPool() override;

private:
    engine::OrderedMap<std::string, int32_t> mDictPathRef;
};

class ImageRefInfo : public PooledObject {
public:
    static Ref<ImageRefInfo> Create();

    void RecordImageResPath(Ref<engine::Image> image, std::string_view resPath);
    /// Also clears the widgets.
    void ReleaseAllImageRes();

protected:
    void OnReturnToPool() override;

private:
    engine::OrderedMap<std::string, std::vector<Weak<engine::Image>>> mDictImageRef;
};

class RawImageRefInfo : public PooledObject {
public:
    static Ref<RawImageRefInfo> Create();

    void RecordRawImageResPath(Ref<engine::RawImage> image, std::string_view resPath);
    bool SameAsCurrent(std::string_view path) const;
    /// Also clears the widgets. `CurrentVisible` stays.
    void ReleaseAllRawImageRes();

    /// The path that was recorded last.
    std::optional<std::string> CurrentVisible;

protected:
    void OnReturnToPool() override;

private:
    engine::OrderedMap<std::string, std::vector<Weak<engine::RawImage>>> mDictRawImageRef;
};

}  // namespace QVClient
