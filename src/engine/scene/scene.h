// Scenes: named sets of root objects that are loaded and unloaded together.
//
//   Scenes::AddSource(bundle);
//   Scenes::Load("Login");
//   Ref<SceneLoad> load = Scenes::LoadAsync("Forest", SceneLoadMode::Additive);
//
// Loads and unloads take effect in the loading phase of a later frame, in the order in which they were asked for, so no
// callback has its scene pulled from under it. There is always an active scene, which new root objects join; before the
// first load it is a nameless one.

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/delegate.h"
#include "engine/scene/asset.h"
#include "engine/scene/async_operation.h"

namespace engine {

class AssetSource;
class SceneObject;

enum class SceneLoadMode {
    Single,    ///< in place of all open scenes; persistent objects stay
    Additive,  ///< beside them
};

/// What a scene file decodes to. A file is a scene if its decoder makes this kind of asset.
class SceneAsset : public Asset {
public:
    /// A fresh copy of the scene's objects, as detached trees. Throws `Error` if it cannot make them all.
    NO_SCRIPT virtual std::vector<Ref<SceneObject>> BuildRoots() = 0;
};

class Scene final : public Object {
public:
    const std::string& Name() const { return name; }
    /// False while it is still loading, and once it has been unloaded.
    bool IsLoaded() const { return loaded; }
    /// The living list: copy it before calling anything that may run a callback.
    const std::vector<Ref<SceneObject>>& Roots() const { return roots; }

private:
    friend class SceneObject;
    friend class SceneDirectory;
    template <class T, class... Args>
    friend Ref<T> Make(Args&&... args);

    explicit Scene(std::string name) : name(std::move(name)) {}

    /// Takes in detached trees. All of them are in place before the first component is created.
    void Populate(const std::vector<Ref<SceneObject>>& trees);
    void DestroyObjects();

    std::string name;
    std::vector<Ref<SceneObject>> roots;
    bool loaded = false;
};

/// Its progress rises to 0.9 while the scene is read, and jumps to 1 once the scene's objects have been created.
class SceneLoad : public AsyncOperation {
public:
    bool AllowActivation() const { return allowActivation; }
    /// While this is off, the load waits at 0.9, and so do the loads and unloads behind it.
    void SetAllowActivation(bool allow) { allowActivation = allow; }

private:
    friend class SceneDirectory;
    bool allowActivation = true;
};

struct SceneEvents {
    /// Once in a run: the first loaded scene is in the list and active, but none of its components is created yet.
    Delegate<void()> beforeFirstScene;
    /// After its components were created and enabled, before they start.
    Delegate<void(Ref<Scene>, SceneLoadMode)> loaded;
    Delegate<void(Ref<Scene>)> unloaded;
};

class Scenes {
public:
    /// Offers a source's scenes for loading by name, for as long as it lives. The latest source is asked first.
    NO_SCRIPT static void AddSource(Ref<AssetSource> source);
    NO_SCRIPT static void RemoveSource(Ref<AssetSource> source);

    /// Reads the scene now and opens it in the next frame. Its name is its file's, without the ending and with or
    /// without the folders. A scene that is unknown or broken is logged, and the open scenes stay as they are.
    static bool Load(std::string_view name, SceneLoadMode mode = SceneLoadMode::Single);
    /// None if no source has the scene. The load of a broken one is logged, and is done without a new scene.
    static Ref<SceneLoad> LoadAsync(std::string_view name, SceneLoadMode mode = SceneLoadMode::Single);
    /// None, with an error, for a scene that is not loaded or is the only one.
    static Ref<AsyncOperation> UnloadAsync(Ref<Scene> scene);
    /// Whether an open source has the scene, by the names that `Load` takes.
    static bool Exists(std::string_view name);
    /// Opens an empty scene beside the others, at once.
    static Ref<Scene> Create(std::string name);

    static Ref<Scene> Active();
    /// Refuses a scene that is not loaded.
    static bool SetActive(Ref<Scene> scene);
    /// The open scenes and those that are still loading.
    static std::vector<Ref<Scene>> All();
    static Ref<Scene> Find(std::string_view name);
    /// The home of persistent objects, which is not in the list and is never unloaded.
    static Ref<Scene> Persistent();

    static SceneEvents& Events();
};

}  // namespace engine
