// An open bundle: content files that ship, load and unload together.
//
//   Ref<Bundle> bundle = Bundle::FromFile(path);
//   Ref<Asset> panel = bundle->LoadNamed("ui/Panel");
//   bundle->Unload(true);
//
// While it is open, its scenes and shaders can be found by name, and the files of other bundles can refer to its files.
// So whoever loads from a bundle first opens those that it depends on.
//
// An asset's name in a bundle is its file's path, that path without the ending, or the bare file name without the
// ending. "#part" after any of them picks one of the file's parts.

#pragma once

#include <memory>
#include <optional>

#include "engine/scene/asset_source.h"

namespace engine {

class BundleFile;

class Bundle final : public AssetSource {
public:
    /// Reads only the index, which starts `offset` bytes into the file. Throws `Error` for a missing or bad file.
    NO_SCRIPT static Ref<Bundle> FromFile(std::string_view path, int64_t offset = 0);

    bool Contains(std::string_view name) const;

    // Whatever goes wrong in a load is logged, and answered with no asset.
    Ref<Asset> LoadNamed(std::string_view name);
    Ref<Asset> LoadNamed(std::string_view name, const Type& kind);
    /// Never none.
    Ref<AssetRequest> LoadNamedAsync(std::string_view name);
    Ref<AssetRequest> LoadNamedAsync(std::string_view name, const Type& kind);

    /// Decodes every file but the scenes, since any may have parts of that kind.
    std::vector<Ref<Asset>> LoadAllOf(const Type& kind);
    Ref<AssetRequest> LoadAllOfAsync(const Type& kind);

    /// Closes it; from now on it tests as absent. Loads that are under way still finish.
    void Unload(bool destroyAssets);

    std::string ToString() const override;

    NO_SCRIPT std::vector<std::string> Paths() const override;
    NO_SCRIPT Reader Open(std::string_view path) const override;

protected:
    Ref<AssetSource> Lender(std::string_view path) override;

private:
    template <class T, class... Args>
    friend Ref<T> Make(Args&&... args);

    explicit Bundle(std::shared_ptr<const BundleFile> file);

    std::optional<std::string> FindPath(std::string_view name, const Type& kind) const;
    std::optional<std::string> PathToLoad(std::string_view name, const Type& kind) const;
    std::vector<std::string_view> AssetPathsToLoad() const;
    bool RequireOpen() const;

    std::shared_ptr<const BundleFile> file;
};

}  // namespace engine
