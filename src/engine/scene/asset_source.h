// A place that assets come from by path, such as a bundle. It decodes each file once and keeps the asset until it is
// told to unload.
//
//   Ref<AssetSource> source = Bundle::FromFile("content.bundle");
//   Ref<Texture> coin = source->Load<Texture>("icons/coin.png");
//   Ref<AnimationClip> idle = source->Load<AnimationClip>("models/wolf.glb#Idle");
//   Ref<AssetRequest> request = source->LoadAsync("music/battle.ogg");

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/object/hash.h"
#include "engine/object/list.h"
#include "engine/scene/asset.h"
#include "engine/scene/async_operation.h"

namespace engine {

class AssetDecoder;

/// How much of a frame background loads may take: the lower, the fewer are finished in one frame.
enum class LoadPriority { Low, Normal, High };

class AssetRequest : public AsyncOperation {
public:
    /// None until the request is done, and none if it failed.
    Ref<Asset> GetAsset() const { return assets.empty() ? nullptr : assets.front(); }
    /// Everything in the file that is of the kind asked for.
    const std::vector<Ref<Asset>>& AllAssets() const { return assets; }

protected:
    friend class BackgroundLoads;
    std::vector<Ref<Asset>> assets;
};

class NO_SCRIPT AssetSource : public Object {
public:
    /// Reads one file, or throws `Error`. It may be called on any thread, even after the source is gone.
    using Reader = std::function<Bytes()>;

    AssetSource();
    ~AssetSource() override;

    /// The file's asset if it is of that kind, or else the first of its parts that is. A path "file#name" picks a part
    /// by name. Whatever goes wrong is logged with the path and answered with none.
    Ref<Asset> Load(std::string_view path, const Type& kind = TypeOf<Asset>());
    template <class T>
    Ref<T> Load(std::string_view path) {
        return Cast<T>(Load(path, TypeOf<T>()));
    }

    /// For a decoder that cannot do without another asset: as `Load`, but it throws `Error` and logs nothing.
    Ref<Asset> Require(std::string_view path, const Type& kind = TypeOf<Asset>());
    template <class T>
    Ref<T> Require(std::string_view path) {
        return Cast<T>(Require(path, TypeOf<T>()));
    }

    /// The file's asset and all its parts, as far as they are of that kind.
    std::vector<Ref<Asset>> LoadAll(std::string_view path, const Type& kind = TypeOf<Asset>());

    /// Reads and decodes on a worker. The request is never done inside this call.
    Ref<AssetRequest> LoadAsync(std::string_view path, const Type& kind = TypeOf<Asset>());

    /// Destroys one asset, so that its next load decodes it afresh. One that another file has referred to is left for
    /// `UnloadAll` or `UnloadUnreferenced`, since what was made of that file may still show it.
    void UnloadAsset(const Ref<Asset>& asset);
    /// Forgets every asset. Those that are not destroyed live on while they are referenced.
    void UnloadAll(bool destroyAssets);
    /// Destroys the assets, of every source, that nothing but their source refers to.
    static void UnloadUnreferenced();

    static LoadPriority BackgroundPriority();
    static void SetBackgroundPriority(LoadPriority priority);

    /// The paths of this source's own files.
    virtual std::vector<std::string> Paths() const = 0;
    /// Empty if this source has no such file.
    virtual Reader Open(std::string_view path) const = 0;

protected:
    /// The source that has a file which this one lacks: one of a bundle's dependencies, say.
    virtual Ref<AssetSource> Lender(std::string_view /*path*/) { return nullptr; }

private:
    friend class BackgroundLoads;

    Ref<AssetSource> OwnerOf(std::string_view file);
    Ref<Asset> Cached(std::string_view file) const;
    Ref<Asset> RequireFile(std::string_view file);
    Ref<Asset> Finish(std::string_view file, const AssetDecoder& decoder, const std::shared_ptr<void>& data);
    bool DestroyUnreferenced();

    HashMap<std::string, Ref<Asset>> loaded;
    std::unordered_set<std::string> referredTo;
    std::vector<std::string> finishing;  // to notice files that refer to themselves
};

}  // namespace engine
