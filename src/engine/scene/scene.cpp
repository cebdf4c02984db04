/*
 * Keeps track of the open scenes and the asset sources, and carries out loads and unloads in the
 * Loading phase, not when they are asked for. Requests wait in one queue that is worked off
 * strictly from the front, so a slow load holds up whatever was asked for after it. Opening builds
 * the objects, closes the scenes to be replaced, and then fills the new scene and announces it.
 * All of this state sits in one directory, whose objects are destroyed in an earlier stage of a
 * reset.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <ranges>

#include "engine/object/error.h"
#include "engine/object/list.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/scene/asset_decoder.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

constexpr float kProgressOnceRead = 0.9f;

/// Objects whose last callbacks keep making new ones must not hold up an unload for ever.
constexpr int kDestructionRounds = 8;

struct SceneFile {
    // A firm reference, whereas the directory's own list holds its sources weakly.
    Ref<AssetSource> source;
    std::string path;
    std::string name;
};

/// A load or unload that waits for its turn.
struct SceneChange {
    Ref<Scene> scene;
    Ref<SceneLoad> operation;
    std::optional<SceneLoadMode> mode;  // none for an unload
    // Set only while a background load is still reading; then it is cleared and the asset takes
    // its place.
    Ref<AssetRequest> reading;
    Ref<SceneAsset> asset;
};

template <class Event, class... Args>
void Announce(const Event& event, const Args&... args) {
    // Each listener is guarded separately, so one that throws does not silence the others.
    for (const auto& listener : event.Split()) Guarded([&] { listener(args...); });
}

}  // namespace

/// The state behind `Scenes`.
class SceneDirectory {
public:
    std::optional<SceneFile> Locate(std::string_view name) const {
        std::optional<SceneFile> file = Find(name);
        if (!file) Log::Error("The scene \"{0}\" cannot be loaded: no open source has it", name);
        return file;
    }

    std::optional<SceneFile> Find(std::string_view name) const {
        // The source added last is searched first, so its scenes hide those of the same name in
        // earlier ones.
        for (const auto& source : sources | std::views::reverse) {
            if (!source) continue;
            for (const std::string& path : source->Paths()) {
                const AssetDecoder* decoder = AssetDecoder::For(path);
                if (!decoder || !decoder->Kind().IsA(TypeOf<SceneAsset>())) continue;
                const std::string_view stem = decoder->Stem(path);
                // This needs the stem to be a view into the path itself. If the stem of
                // "maps/Cave.scene" is "Cave", the scene answers to "Cave", "maps/Cave" and the
                // full path.
                const std::string_view withFolders(path.data(), stem.data() + stem.size());
                if (name == stem || name == withFolders || name == path) {
                    return SceneFile{source.Lock(), path, std::string(stem)};
                }
            }
        }
        return std::nullopt;
    }

    SceneChange& QueueLoad(const SceneFile& file, SceneLoadMode mode) {
        scenes.push_back(Make<Scene>(file.name));
        // Callers fill in the asset or the request through this reference, which a deque keeps
        // valid while others are added at its end.
        return changes.emplace_back(SceneChange{scenes.back(), Make<SceneLoad>(), mode});
    }

    Ref<AsyncOperation> QueueUnload(const Ref<Scene>& scene) {
        return changes.emplace_back(SceneChange{scene, Make<SceneLoad>()}).operation;
    }

    // What is asked for by the callbacks of these changes waits for the next frame.
    void ApplyChanges() {
        for (size_t count = changes.size(); count > 0 && IsReady(changes.front()); --count) {
            // Taken off the queue before it is applied, as the callbacks run by Open and Close may
            // add further changes.
            const SceneChange change = std::move(changes.front());
            changes.pop_front();
            if (change.mode) {
                Open(change);
            } else {
                Close(change.scene);
            }
            change.operation->Complete();
        }
        // Only now, so that whoever watches a load's progress sees it stand at its last step for a frame.
        for (SceneChange& change : changes) {
            if (!change.reading || !change.reading->IsDone()) continue;
            // Clearing the request is what makes the change ready for the next frame. If no asset
            // came of it, Build reports that later.
            change.asset = Cast<SceneAsset>(std::exchange(change.reading, nullptr)->GetAsset());
            change.operation->SetProgress(kProgressOnceRead);
        }
    }

    Ref<Scene> Create(std::string name) { return scenes.emplace_back(MakeLoaded(std::move(name))); }

    Ref<Scene> Active() {
        // Once the active scene is closed, the first loaded one in the list takes over; with none
        // left, a new one is made, so callers always get a scene.
        if (active && active->loaded) return active;
        const auto open = std::ranges::find_if(scenes, [](const Ref<Scene>& scene) { return scene->loaded; });
        return active = open != scenes.end() ? *open : Create("");
    }

    void DestroyAllObjects() {
        // Listeners and waiting changes go first, so that the destruction is not announced and no
        // queued load opens afterwards.
        events = {};
        changes.clear();
        // Repeated over all scenes, because a last callback in one may create objects in another
        // that was already emptied.
        for (int round = 0; round < kDestructionRounds; ++round) {
            for (const auto& scene : std::vector(scenes)) scene->DestroyObjects();
            persistent->DestroyObjects();
        }
    }

    std::vector<Weak<AssetSource>> sources;
    std::vector<Ref<Scene>> scenes;
    Ref<Scene> active;
    Ref<Scene> persistent = MakeLoaded("Persistent");
    SceneEvents events;

private:
    static Ref<Scene> MakeLoaded(std::string name) {
        Ref<Scene> scene = Make<Scene>(std::move(name));
        scene->loaded = true;
        return scene;
    }

    // Unloads and blocking loads have no request, so only their operation can hold them back.
    static bool IsReady(const SceneChange& change) { return !change.reading && change.operation->AllowActivation(); }

    // The objects are built before anything is closed, so that a broken scene leaves the open ones alone.
    void Open(const SceneChange& change) {
        std::vector<Ref<SceneObject>> trees;
        if (!Build(change, trees)) {
            // The scene was listed when its load was queued, so a failed one has to be taken out
            // again. ApplyChanges completes the operation even so.
            RemoveFirst(scenes, change.scene);
            return;
        }
        if (change.mode == SceneLoadMode::Single) {
            // A copy, since Close removes entries from the list. It also contains scenes that
            // still wait to load; Close leaves these alone, and they open in their turn.
            const std::vector<Ref<Scene>> replaced = scenes;
            // Loaded and active before the others close, so that their last callbacks find this
            // scene as the active one.
            change.scene->loaded = true;
            active = change.scene;
            for (const auto& scene : replaced) {
                if (scene != change.scene) Close(scene);
            }
        } else {
            Active();  // the newcomer must not become the active scene for want of another
            change.scene->loaded = true;
        }
        if (!std::exchange(hasOpenedScene, true)) Announce(events.beforeFirstScene);
        // Filled before the announcement, so that listeners find the objects in place.
        change.scene->Populate(trees);
        Announce(events.loaded, change.scene, *change.mode);
    }

    static bool Build(const SceneChange& change, std::vector<Ref<SceneObject>>& trees) {
        try {
            if (!change.asset) throw Error("its file could not be read, or has been unloaded");
            trees = change.asset->BuildRoots();
            return true;
        } catch (const std::exception& exception) {
            Log::Error("The scene \"{0}\" cannot be loaded: {1}", change.scene->Name(), exception.what());
            return false;
        }
    }

    void Close(const Ref<Scene>& scene) {
        // Makes a second unload of the same scene harmless, and keeps Active from choosing it
        // while its objects are being destroyed.
        if (!std::exchange(scene->loaded, false)) return;
        scene->DestroyObjects();
        RemoveFirst(scenes, scene);
        Announce(events.unloaded, scene);
    }

    std::deque<SceneChange> changes;
    bool hasOpenedScene = false;
};

namespace {

// The objects go in the first stage of a reset, while the directory is still there for their last callbacks.
Resettable<SceneDirectory> directory{ResetStage::Engine};
const ResetHook destroyObjects{ResetStage::Scene, [] {
                                   if (directory.Peek()) directory->DestroyAllObjects();
                               }};

// After the hook that finishes background loads.
const FrameHook applyChanges{FramePhase::Loading, [] { directory->ApplyChanges(); }, 1};

}  // namespace

void Scene::Populate(const std::vector<Ref<SceneObject>>& trees) {
    std::vector<Ref<Component>> affected;
    for (const auto& tree : trees) {
        tree->scene = this;
        roots.push_back(tree);
        tree->UpdateActivityFlags(affected);
    }
    // Done once for all trees, after every root is listed and flagged, so that whatever this sets
    // off finds the scene complete.
    SceneObject::Reconcile(affected);
}

void Scene::DestroyObjects() {
    // Last callbacks may add new roots, which the next round picks up; after the final round any
    // that remain are left.
    for (int round = 0; round < kDestructionRounds && !roots.empty(); ++round) {
        const std::vector<Ref<SceneObject>> doomed = roots;
        for (const auto& root : doomed | std::views::reverse) {
            // The callbacks of a root destroyed earlier may have moved this one to another scene,
            // where it must live on.
            if (root->GetScene() == this) root->DestroyNow();
        }
    }
}

void Scenes::AddSource(Ref<AssetSource> source) {
    // Adding a known source again therefore does not list it twice, but moves it to the end, where
    // it is searched first.
    RemoveSource(source);
    directory->sources.emplace_back(source);
}

void Scenes::RemoveSource(Ref<AssetSource> source) {
    std::erase_if(directory->sources, [&](const Weak<AssetSource>& known) { return !known || known == source; });
}

bool Scenes::Load(std::string_view name, SceneLoadMode mode) {
    const std::optional<SceneFile> file = directory->Locate(name);
    // The file is read here and now; only the opening waits for the Loading phase. True thus means
    // queued, and building the objects can still fail.
    const Ref<SceneAsset> asset = file ? file->source->Load<SceneAsset>(file->path) : nullptr;
    if (!asset) return false;
    directory->QueueLoad(*file, mode).asset = asset;
    return true;
}

bool Scenes::Exists(std::string_view name) {
    return directory->Find(name).has_value();
}

Ref<SceneLoad> Scenes::LoadAsync(std::string_view name, SceneLoadMode mode) {
    const std::optional<SceneFile> file = directory->Locate(name);
    if (!file) return nullptr;
    SceneChange& change = directory->QueueLoad(*file, mode);
    change.reading = file->source->LoadAsync(file->path, TypeOf<SceneAsset>());
    return change.operation;
}

Ref<AsyncOperation> Scenes::UnloadAsync(Ref<Scene> scene) {
    const auto& scenes = directory->scenes;
    // A scene whose load is still queued is in the list but not loaded, so it is refused here.
    if (!scene || !scene->IsLoaded() || !Contains(scenes, scene)) {
        Log::Error("The scene \"{0}\" cannot be unloaded: it is not open", scene ? scene->Name() : "");
        return nullptr;
    }
    if (scenes.size() == 1) {
        Log::Error("The scene \"{0}\" cannot be unloaded: it is the only one", scene->Name());
        return nullptr;
    }
    return directory->QueueUnload(scene);
}

Ref<Scene> Scenes::Create(std::string name) {
    // Settles the active scene first; otherwise, with none open, the new one would later be picked
    // as active.
    directory->Active();
    return directory->Create(std::move(name));
}

Ref<Scene> Scenes::Active() {
    return directory->Active();
}

bool Scenes::SetActive(Ref<Scene> scene) {
    if (!scene || !scene->IsLoaded() || !Contains(directory->scenes, scene)) {
        Log::Error("The scene \"{0}\" cannot be made active: it is not open", scene ? scene->Name() : "");
        return false;
    }
    directory->active = std::move(scene);
    return true;
}

std::vector<Ref<Scene>> Scenes::All() {
    // A copy that callers may keep while scenes open and close. It includes scenes that are still
    // waiting to load.
    return directory->scenes;
}

Ref<Scene> Scenes::Find(std::string_view name) {
    const auto& scenes = directory->scenes;
    // Names need not be unique: the first match in the list wins, even if it has not been opened
    // yet.
    const auto found = std::ranges::find_if(scenes, [&](const Ref<Scene>& scene) { return scene->Name() == name; });
    return found != scenes.end() ? *found : nullptr;
}

Ref<Scene> Scenes::Persistent() {
    return directory->persistent;
}

SceneEvents& Scenes::Events() {
    return directory->events;
}

}  // namespace engine
