/*
 * Loads assets by path and shows the pictures in UI widgets and sprite renderers, through
 * `AtlasSprites` for packed sprites and `NewResMgr` for single assets. The setters that take a
 * path check the widget, then load, and touch the widget only once the asset is there. They do not
 * release the picture shown before, so the caller keeps its path and hands it to the matching
 * release. Loads through `NewResMgr` pass on the shared `userCallback` as it is at the time of the
 * call.
 */
#include "assets/paths/resource_manager.h"

#include "assets/loading/object_reference1.h"
#include "assets/paths/atlas_sprites.h"
#include "assets/paths/new_res_mgr.h"
#include "core/log/qv_log.h"
#include "core/settings/static_config.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/inline_sprites.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"

namespace ZR::Framework {

using engine::Image, engine::PixelTexture, engine::RawImage, engine::Sprite, QVClient::QVLog;

ResourceManager::UserCallback ResourceManager::userCallback;

namespace {

// Drops the callback at the game's reset, so that one set in an earlier run does not hear of loads
// in the next.
const engine::ResetHook forgetUserCallback{engine::ResetStage::Game, [] { ResourceManager::userCallback = nullptr; }};

template <class T>
Ref<T> LoadAs(std::string_view path) {
    // Both the request and the cast name `T`, so an asset of another type comes out as none, and
    // callers need only one check.
    return Cast<T>(NewResMgr::LoadAs(path, TypeOf<T>(), ResourceManager::userCallback));
}

std::string UnderAtlasFolder(std::string_view texName) {
    return std::string(AtlasSprites::kPrefix).append(texName);
}

/// Asked before a picture is loaded, so that no reference is taken for a widget that cannot show it.
bool IsThere(const Ref<Component>& widget, std::string_view texName) {
    if (!widget) QVLog::Error("There is no widget to show \"{0}\"", texName);
    return static_cast<bool>(widget);
}

}  // namespace

Ref<engine::Asset> ResourceManager::Load(std::string_view path) {
    return NewResMgr::Load(path, userCallback);
}

Ref<engine::AsyncOperation> ResourceManager::LoadAsync(std::string_view path, AsyncLoadCallback callback) {
    return NewResMgr::LoadAsync(path, std::move(callback), userCallback);
}

bool ResourceManager::Release(std::string_view path) {
    return NewResMgr::Release(path);
}

// For "Icons/Coin" the order is the atlas sprite, then the asset "Icons/Coin", then
// "Atlas/Icons/Coin". The first hit wins. `ReleaseSprite` has to find out which of them was taken,
// so a change of this order must be made there too.
Ref<Sprite> ResourceManager::LoadSprite(std::string_view texName) {
    if (Ref<Sprite> packed = AtlasSprites::GetAtlasSprite(texName)) return packed;
    if (QVLog::ENABLE_INFO()) QVLog::Warning("atlasInfo == null. {0}", texName);

    Ref<Sprite> sprite = LoadSingleSprite(texName);
    if (!sprite) sprite = LoadSingleSprite(UnderAtlasFolder(texName));
    if (!sprite) QVLog::Error("Load sprite failed. {0}", texName);
    return sprite;
}

Ref<Sprite> ResourceManager::LoadSingleSprite(std::string_view path) {
    // Without `RUN_VIA_BUNDLES` nothing is loaded and the answer is none, which leaves the atlas
    // as the only source for `LoadSprite`.
    Ref<Sprite> sprite = StaticConfig::RUN_VIA_BUNDLES ? LoadAs<Sprite>(path) : nullptr;
    if (QVLog::ENABLE_INFO()) QVLog::Warning("LoadSingleSprite: {0}", path);
    return sprite;
}

void ResourceManager::ReleaseSprite(std::string_view texName) {
    // True means that the atlas has dealt with the reference. Going on would give back a second
    // one for a single load.
    if (AtlasSprites::ReleaseAtlasSprite(texName)) return;
    const std::string otherName = UnderAtlasFolder(texName);
    const Ref<engine::Asset> named = ObjectReference1::GetObjectDirect(texName);
    // A load passes over an asset of that name which is no sprite, so its release must too.
    if (!Cast<Sprite>(named) && ObjectReference1::IsObjectLoaded(otherName)) {
        Release(otherName);
    } else if (named) {
        Release(texName);
    }
}

bool ResourceManager::_SetImage(Ref<Image> image, std::string_view texName) {
    if (!IsThere(image, texName)) return false;
    const Ref<Sprite> sprite = LoadSprite(texName);
    if (!sprite) {
        QVLog::Error("Load sprite failed. {0}", texName);
        return false;
    }
    image->SetSprite(sprite);
    return true;
}

void ResourceManager::_ReleaseImage(Ref<Image> image, std::string_view texName) {
    ReleaseSprite(texName);
    if (image) {
        // Clears whatever the widget shows now, not just the picture of `texName`. To swap
        // pictures, release the old one before setting the new one, or the widget ends up blank.
        image->SetSprite(nullptr);
    } else {
        QVLog::Error("_ReleaseImage image is null.");
    }
}

bool ResourceManager::_SetRawImage(Ref<RawImage> image, std::string_view texName, bool needSetNativeSize) {
    if (!IsThere(image, texName)) return false;
    const Ref<PixelTexture> texture = LoadAs<PixelTexture>(texName);
    if (!texture) {
        engine::Log::Error("SetRawImageFailed! {0}", texName);
        return false;
    }
    // The size comes from the loaded texture, so this has to wait until the load has succeeded.
    if (needSetNativeSize) image->GetUiTransform()->SetSize(texture->Size());
    image->SetTexture(texture);
    return true;
}

bool ResourceManager::_SetRawImageRect(Ref<RawImage> image, std::string_view texName, Rect uvRect) {
    // The native size is not asked for, since the rectangle may show just a part of the texture. A
    // failed load leaves the old rectangle too.
    if (!_SetRawImage(image, texName, false)) return false;
    image->SetUvRect(uvRect);
    return true;
}

void ResourceManager::_ReleaseRawImage(Ref<RawImage> image, std::string_view texName) {
    if (image) {
        image->SetTexture(nullptr);
    } else {
        QVLog::Error("_ReleaseRawImage image is null.");
    }
    Release(texName);
}

bool ResourceManager::_SetSpirteRenderer(Ref<engine::SpriteRenderer> renderer, std::string_view texName) {
    if (!IsThere(renderer, texName)) return false;
    const Ref<Sprite> sprite = LoadSprite(texName);
    // Without a sprite the renderer keeps the one it has; `LoadSprite` has already logged the
    // failure.
    if (sprite) renderer->sprite = sprite;
    return static_cast<bool>(sprite);
}

bool ResourceManager::_SetImageObj(Ref<Image> image, Ref<engine::Asset> obj) {
    // Only a texture will do. The caller must keep it loaded while the image shows it, as no
    // reference is taken here.
    const Ref<PixelTexture> texture = Cast<PixelTexture>(obj);
    if (!texture) {
        QVLog::Error("Can not find resources: {0}", obj ? obj->Name() : "null");
        return false;
    }
    if (!IsThere(image, texture->Name())) return false;

    // A pivot is a fraction of the size, so this one lies far outside; an image makes no use of it.
    const int32_t halfWidth = texture->Width() / 2;
    const int32_t halfHeight = texture->Height() / 2;
    engine::SpriteShape shape{.pivot = Vec2(static_cast<float>(halfWidth), static_cast<float>(halfHeight))};
    // A sprite that is already shown passes its pivot and scale on to the new one. Otherwise the
    // halves above are the pivot, rounded down: a texture of 101 by 60 gives (50, 30).
    if (const Ref<Sprite> shown = image->GetSprite()) shape = {shown->Pivot(), shown->PixelsPerUnit()};
    image->SetSprite(Make<Sprite>(texture, Rect({}, texture->Size()), shape));
    return true;
}

bool ResourceManager::SetImage(Ref<Image> image, std::string_view texName) {
    return _SetImage(std::move(image), texName);
}

void ResourceManager::ReleaseImage(Ref<Image> image, std::string_view texName) {
    _ReleaseImage(std::move(image), texName);
}

bool ResourceManager::SetRawImage(Ref<RawImage> image, std::string_view texName, bool needSetNativeSize) {
    return _SetRawImage(std::move(image), texName, needSetNativeSize);
}

void ResourceManager::ReleaseRawImage(Ref<RawImage> image, std::string_view texName) {
    _ReleaseRawImage(std::move(image), texName);
}

void ResourceManager::InstallSpriteAssetHook() {
    // The name "Emoji" becomes "Font/Emoji/EmojiSprite". The handler reads `userCallback` when it
    // is called, so a callback set after the installation is heard as well.
    engine::InlineSprites::SetRequestHandler([](const std::string& name) {
        return LoadAs<engine::InlineSprites>(Format("Font/{0}/{1}Sprite", name, name));
    });
}

}  // namespace ZR::Framework
