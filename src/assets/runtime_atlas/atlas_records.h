// What the runtime atlas keeps of its pages, slots, shown pictures and requests.

#pragma once

#include "core/runtime/pooled_object.h"
#include "engine/math/rect.h"
#include "engine/object/map.h"

namespace engine {
class Image;
class PixelTexture;
class Sprite;
}  // namespace engine

namespace QVClient {

class RectanglePacker;

/// One page. Giving it back destroys its texture.
class PackerData : public PooledObject {
public:
    Ref<RectanglePacker> rp;
    Ref<engine::PixelTexture> texture;
    /// The pictures whose slots lie on it.
    std::vector<std::string> pathList;

protected:
    void OnReturnToPool() override;
};

/// The slot that holds a picture's pixels. It stays when nobody shows the picture.
struct SpriteData {
    /// The page's name.
    std::string packer;
    Rect rect;
    std::string path;
};

/// A picture that is being shown. Giving it back destroys its sprite.
class SpriteRecord : public PooledObject {
public:
    std::string ToString() const override;

    Ref<engine::Sprite> sprite;
    int32_t count = 0;

protected:
    void OnReturnToPool() override;
};

struct TextureToPack {
    std::string file;
    std::string id;
    Ref<engine::Image> img;
    Delegate<void(const std::string& path)> callback;
};

/// The atlas pictures that the widgets of one UI object have been given. Giving it back releases them.
class DTImageRefInfo : public PooledObject {
public:
    static Ref<DTImageRefInfo> Create();

    void RecordDTImageResPath(Ref<engine::Image> image, std::string resPath);
    bool SameAsCurrent(std::string_view path) const;
    /// Also takes the sprites off the widgets.
    void ReleaseAllDTImageRes();

    /// The path that was recorded last.
    std::string CurrentVisible;

protected:
    void OnReturnToPool() override;

private:
    engine::OrderedMap<std::string, std::vector<Ref<engine::Image>>> mDictDTImageRef;
};

}  // namespace QVClient
