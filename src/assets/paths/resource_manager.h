// Assets by path for the UI: pictures for its widgets, and a small pool of objects.
//
//   if (ResourceManager::_SetImage(icon, "Icons/Coin")) shown = "Icons/Coin";
//   ResourceManager::_ReleaseImage(icon, shown);
//
// Every load that succeeds takes one reference, which the matching release gives back.

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/runtime/prelude.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"

namespace engine {
class AsyncOperation;
class Image;
class RawImage;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace ZR::Framework {

/// Marks an object that `ResourceManager::Instantiate` has made.
class PooledSceneNode : public Component {
public:
    Ref<SceneObject> original;
};

class ResourceManager {
public:
    ResourceManager() = delete;

    using UserCallback = Delegate<void(const std::string& path)>;
    using AsyncLoadCallback = Delegate<void(Ref<engine::AsyncOperation> operation)>;

    /// The scripts set it, to hear of every load that has been made or started here.
    static UserCallback userCallback;

    static Ref<engine::Asset> Load(std::string_view path);
    /// The operation goes to the callback on a later logic tick; without a callback, it is the answer.
    static Ref<engine::AsyncOperation> LoadAsync(std::string_view path, AsyncLoadCallback callback = nullptr);
    /// Answers whether there was a reference to give back.
    static bool Release(std::string_view path);

    /// From its atlas, or else a single sprite of that name, or else one under "Atlas/".
    static Ref<engine::Sprite> LoadSprite(std::string_view texName);
    static Ref<engine::Sprite> LoadSingleSprite(std::string_view path);
    static void ReleaseSprite(std::string_view texName);

    // Pictures for widgets. One that fails leaves its widget as it was. A release works even if the widget is gone.
    static bool _SetImage(Ref<engine::Image> image, std::string_view texName);
    static void _ReleaseImage(Ref<engine::Image> image, std::string_view texName);
    static bool _SetRawImage(Ref<engine::RawImage> image, std::string_view texName, bool needSetNativeSize = false);
    static bool _SetRawImageRect(Ref<engine::RawImage> image, std::string_view texName, Rect uvRect);
    static void _ReleaseRawImage(Ref<engine::RawImage> image, std::string_view texName);
    static bool _SetSpirteRenderer(Ref<engine::SpriteRenderer> renderer, std::string_view texName);
    /// Shows a texture that the caller has loaded, and takes no reference.
    static bool _SetImageObj(Ref<engine::Image> image, Ref<engine::Asset> obj);

    // Scripts also know four of those without the underscore.
    static bool SetImage(Ref<engine::Image> image, std::string_view texName);
    static void ReleaseImage(Ref<engine::Image> image, std::string_view texName);
    static bool SetRawImage(Ref<engine::RawImage> image, std::string_view texName, bool needSetNativeSize = false);
    static void ReleaseRawImage(Ref<engine::RawImage> image, std::string_view texName);

    /// Makes rich text find the sprite set X as the asset "Font/X/XSprite", which then stays loaded.
    static void InstallSpriteAssetHook();

    // The object pool (resource_manager_pool.cpp). It counts no references, and knows nothing of `SceneNodePool`.

    /// The newest pooled object of the template, or else a new one, as the parent's last child.
    static Ref<SceneObject> Instantiate(Ref<SceneObject> original, Ref<Transform> parent = nullptr);
    /// Without `isDestroy`, an object from `Instantiate` goes back to the pool, and any other is left alone.
    static void Destroy(Ref<SceneObject> sceneNode, bool isDestroy = false);
    /// Marks the object as made from that template.
    static void Create(Ref<SceneObject> original, Ref<SceneObject> sceneNode);
    /// Takes an object out of the pool and activates it. `list` becomes the template's living list.
    static Ref<SceneObject> GetFreeSceneNode(Ref<SceneObject> obj, Ref<List<Ref<SceneObject>>>& list);
    static void ClearCachedSceneNodes();

    // The development folder, "GameResource" in the application's (resource_manager_names.cpp).

    /// "UI/Icon" of "Assets/GameResource/UI/Icon.png".
    static std::string GetNameFromAssetPath(std::string_view assetpath);
    /// The reverse, whatever the name's letter case. With `i18n`, the current language's variant goes first.
    static std::optional<std::string> GetAssetPathFromName(std::string_view name, bool i18n);
    /// Searches the folder that `sysPath` lies in for a name in lower case. Empty if it is not there.
    static std::string fetchname(std::string_view sysPath, std::string_view name, std::string_view i18nTag);
};

}  // namespace ZR::Framework
