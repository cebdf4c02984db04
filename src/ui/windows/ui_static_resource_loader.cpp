/*
 * Fills widgets with sprites and textures from three authored lists when the component is enabled,
 * and empties them again when it is disabled, provided the game runs from bundles. Loads go
 * through CheckEntry first, which settles bad, loaded and waiting entries before anything is
 * requested. The `loaded` flag ties the two halves together: a successful load sets it, and the
 * release skips entries without it, so one load is matched by one release. The lazy loader
 * component takes the same path with the waiting rule lifted.
 */
#include "ui/windows/ui_static_resource_loader.h"

#include "assets/paths/resource_manager.h"
#include "core/log/game_logger.h"
#include "core/settings/static_config.h"
#include "engine/object/format.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"

namespace ZR::Framework {

namespace {

bool ViaBundles() {
    return StaticConfig::RUN_VIA_BUNDLES;
}

template <class Entry>
bool InRange(const std::vector<Ref<Entry>>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

/// The steps that every kind of entry shares before its own load.
template <class Entry, class Widget>
std::optional<bool> CheckEntry(const std::vector<Ref<Entry>>& list, int32_t index, bool forceLoad,
                               Widget Entry::* widget, std::string_view invalidText, std::string_view nullText,
                               const std::string& objectName) {
    // A value returned here is the caller's final answer: false for a bad or waiting entry, true
    // for one already loaded. An empty result tells the caller to go on and load. The range test
    // comes first because the entry is read by index right after it.
    if (!InRange(list, index)) {
        GameLogger::Error(engine::Format("{0}{1} {2}", invalidText, index, objectName));
        return false;
    }
    const Ref<Entry>& entry = list[static_cast<size_t>(index)];
    // `widget` is a pointer to member, such as &SpriteRef::image, which lets one check serve three
    // entry types.
    if (!entry || !((*entry).*widget)) {
        GameLogger::Error(engine::Format(nullText, objectName));
        return false;
    }
    // Comes before the lazy test and ignores forceLoad, so a second request takes no second
    // reference.
    if (entry->loaded) return true;
    if (entry->lazyload && !forceLoad) return false;
    return std::nullopt;
}

}  // namespace

void UIStaticResourceLoader::OnEnable() {
    LoadAllRefRes();
}

void UIStaticResourceLoader::OnDisable() {
    ReleaseAllRefRes();
}

bool UIStaticResourceLoader::LoadSpriteRef(int32_t index, bool forceLoad) {
    if (auto early = CheckEntry(m_SpriteRefs, index, forceLoad, &SpriteRef::image, "LoadSpriteRef invalid index ",
                                "spriteRef is null GoName : {0}", Name()))
        return *early;
    const Ref<SpriteRef> entry = m_SpriteRefs[static_cast<size_t>(index)];
    const Ref<engine::Sprite> sprite = ResourceManager::LoadSprite(entry->spritePath);
    // `loaded` stays false after a failed load, so a later call tries again.
    if (!sprite) return false;
    entry->image->SetSprite(sprite);
    entry->loaded = true;
    return true;
}

bool UIStaticResourceLoader::LoadTexRef(int32_t index, bool forceLoad) {
    if (auto early = CheckEntry(m_TexRefs, index, forceLoad, &TexRef::rawImage, "LoadTexRef invalid index ",
                                "texRef is null GoName : {0}", Name()))
        return *early;
    const Ref<TexRef> entry = m_TexRefs[static_cast<size_t>(index)];
    // One call both loads and shows the texture. Its result becomes the flag, so ReleaseAllRefRes
    // leaves a failed entry alone.
    entry->loaded = ResourceManager::_SetRawImage(entry->rawImage, entry->texPath, false);
    return entry->loaded;
}

bool UIStaticResourceLoader::LoadSpriteRendererRef(int32_t index, bool forceLoad) {
    if (auto early =
            CheckEntry(m_SpriteRendererRefs, index, forceLoad, &SpriteRendererRef::spriteRenderer,
                       "LoadSpriteRendererRef invalid index ", "spriteRendererRef is null GoName : {0}", Name()))
        return *early;
    const Ref<SpriteRendererRef> entry = m_SpriteRendererRefs[static_cast<size_t>(index)];
    const Ref<engine::Sprite> sprite = ResourceManager::LoadSprite(entry->spritePath);
    if (!sprite) return false;
    entry->spriteRenderer->sprite = sprite;
    entry->loaded = true;
    return true;
}

void UIStaticResourceLoader::LoadAllRefRes() {
    if (!ViaBundles()) return;
    // forceLoad is false for the three lists, so lazy entries not yet loaded are passed over. The
    // results are ignored: one failed entry does not stop the rest.
    for (size_t i = 0; i < m_SpriteRefs.size(); ++i) LoadSpriteRef(static_cast<int32_t>(i), false);
    for (size_t i = 0; i < m_TexRefs.size(); ++i) LoadTexRef(static_cast<int32_t>(i), false);
    for (size_t i = 0; i < m_SpriteRendererRefs.size(); ++i) LoadSpriteRendererRef(static_cast<int32_t>(i), false);
}

void UIStaticResourceLoader::ReleaseAllRefRes() {
    if (!ViaBundles()) return;
    // Walks a copy, so a change to the member list during a release cannot upset the loop. The
    // copied handles still point at the shared entries, so clearing `loaded` takes effect on them.
    for (const Ref<SpriteRef>& entry : std::vector(m_SpriteRefs)) {
        if (!entry || !entry->image) {
            GameLogger::Error(engine::Format("spriteRef is null GoName : {0}, path is {1}", Name(),
                                             entry ? entry->spritePath : std::string("spriteInfo is null")));
            continue;
        }
        if (!entry->loaded) continue;
        // Cleared before the calls below, so a release that leads back here skips this entry.
        entry->loaded = false;
        // The widget lets go of the sprite before the reference is returned, so it does not go on
        // pointing at a sprite that may be unloaded.
        entry->image->SetSprite(nullptr);
        ResourceManager::ReleaseSprite(entry->spritePath);
    }
    for (const Ref<TexRef>& entry : std::vector(m_TexRefs)) {
        if (!entry || !entry->rawImage) {
            GameLogger::Error(engine::Format("texRef is null GoName : {0}", Name()));
            continue;
        }
        if (!entry->loaded) continue;
        entry->loaded = false;
        ResourceManager::_ReleaseRawImage(entry->rawImage, entry->texPath);
    }
    for (const Ref<SpriteRendererRef>& entry : std::vector(m_SpriteRendererRefs)) {
        if (!entry || !entry->spriteRenderer) {
            GameLogger::Error(engine::Format("spriteRendererRef is null GoName : {0}", Name()));
            continue;
        }
        if (!entry->loaded) continue;
        entry->loaded = false;
        entry->spriteRenderer->sprite = nullptr;
        ResourceManager::ReleaseSprite(entry->spritePath);
    }
}

void UIStaticResourceLoader::LazyLoad(int32_t refType, int32_t index) {
    if (!ViaBundles()) return;
    // forceLoad is true here, which lifts the lazy wait. An entry already loaded still returns
    // early, so a repeated request loads nothing twice.
    switch (refType) {
        case 3: LoadSpriteRendererRef(index, true); break;
        case 2: LoadTexRef(index, true); break;
        case 1: LoadSpriteRef(index, true); break;
        default: GameLogger::Error(engine::Format("LazyLoad invalid refType {0}", refType)); break;
    }
}

void UIStaticResourceLazyLoader::OnEnable() {
    // Disabling this component gives nothing back; the picture stays until actualLoader releases
    // its lists.
    if (actualLoader) actualLoader->LazyLoad(refType, refIndex);
}

}  // namespace ZR::Framework
