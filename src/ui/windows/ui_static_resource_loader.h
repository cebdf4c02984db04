// Loads the pictures that a template's widgets show while its object is enabled, and gives them back when it is
// disabled. Only a game that runs from bundles needs this; in the editor's layout the widgets hold their pictures.
// An entry marked `lazyload` waits until a `UIStaticResourceLazyLoader` that names it is enabled.

#pragma once

#include <string>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class RawImage;
class SpriteRenderer;
}  // namespace engine

namespace ZR::Framework {

class UIStaticResourceLoader : public Component {
public:
    class SpriteRef : public Object {
    public:
        AUTHORED Ref<engine::Image> image;
        AUTHORED std::string spritePath;
        AUTHORED bool lazyload = false;
        bool loaded = false;
    };
    class TexRef : public Object {
    public:
        AUTHORED Ref<engine::RawImage> rawImage;
        AUTHORED std::string texPath;
        AUTHORED bool lazyload = false;
        bool loaded = false;
    };
    class SpriteRendererRef : public Object {
    public:
        AUTHORED Ref<engine::SpriteRenderer> spriteRenderer;
        AUTHORED std::string spritePath;
        AUTHORED bool lazyload = false;
        bool loaded = false;
    };

    void OnEnable() override;
    void OnDisable() override;

    void LoadAllRefRes();
    void ReleaseAllRefRes();
    /// `refType` 1 is a sprite entry, 2 a texture entry, 3 a sprite-renderer entry.
    void LazyLoad(int32_t refType, int32_t index);
    bool LoadSpriteRef(int32_t index, bool forceLoad);
    bool LoadTexRef(int32_t index, bool forceLoad);
    bool LoadSpriteRendererRef(int32_t index, bool forceLoad);

    AUTHORED std::vector<Ref<SpriteRef>> m_SpriteRefs;
    AUTHORED std::vector<Ref<TexRef>> m_TexRefs;
    AUTHORED std::vector<Ref<SpriteRendererRef>> m_SpriteRendererRefs;
    /// For scripts; the loader itself never reads it.
    bool m_Ready = false;
};

/// Loads one lazy entry of its loader when its own object is enabled.
class UIStaticResourceLazyLoader : public Component {
public:
    void OnEnable() override;

    AUTHORED Ref<UIStaticResourceLoader> actualLoader;
    AUTHORED int32_t refType = 0;
    AUTHORED int32_t refIndex = 0;
};

}  // namespace ZR::Framework
