/*
 * Opens bundle files and turns the names that callers use into paths, which the loading of the
 * base class then works with. Loads by name or kind first check that the bundle is still open, and
 * log an error if it is not. Asynchronous loads of several files are gathered into one request.
 * Open bundles are also listed globally, so that an asset of one can find a file in another.
 */
#include "engine/bundle/bundle.h"

#include <algorithm>

#include "engine/bundle/bundle_file.h"
#include "engine/io/path.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/render/shader.h"
#include "engine/scene/asset_decoder.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

using Entries = std::span<const BundleFile::Entry>;

// Weak, so that the list keeps no bundle alive. It stays in the order of opening, and a path that
// several bundles hold is lent by the earliest.
Resettable<std::vector<Weak<Bundle>>> openBundles{ResetStage::Engine};

/// What several requests give of one kind. It is done when the last of them is.
class GatheredRequest final : public AssetRequest {
public:
    GatheredRequest(std::vector<Ref<AssetRequest>> requests, const Type& kind)
        : requests(std::move(requests)), kind(kind) {}

    static Ref<AssetRequest> Of(const std::vector<Ref<AssetRequest>>& requests, const Type& kind) {
        const auto gathered = Make<GatheredRequest>(requests, kind);
        // Without requests no callback would ever come, so it is complete at once.
        if (requests.empty()) gathered->Complete();
        for (const auto& request : requests) request->WhenDone(Bind(gathered, &GatheredRequest::OnOneDone));
        return gathered;
    }

private:
    void OnOneDone() {
        // Progress counts finished requests, whatever their size: the first of four gives 0.25.
        // The last one goes on to collect and complete.
        if (++finished < requests.size()) {
            SetProgress(static_cast<float>(finished) / static_cast<float>(requests.size()));
            return;
        }
        // Collecting only now puts the assets in the order of the requests, not in that of their
        // finishing. The exchange also lets go of the requests.
        for (const auto& request : std::exchange(requests, {})) {
            for (const auto& asset : request->AllAssets()) {
                if (asset->GetType().IsA(kind)) assets.push_back(asset);
            }
        }
        Complete();
    }

    std::vector<Ref<AssetRequest>> requests;
    const Type& kind;
    size_t finished = 0;
};

/// Of the files that go by this name without their ending, the first that decodes to the kind. Failing that it is the
/// first of all, whose parts may be of the kind.
std::optional<std::string_view> FindWithoutEnding(Entries candidates, std::string_view name, const Type& kind) {
    std::optional<std::string_view> first;
    for (const BundleFile::Entry& entry : candidates) {
        // A cheap test that spares most entries the search for a decoder; a path without the name
        // in it cannot match below.
        if (entry.path.find(name) == std::string_view::npos) continue;
        const AssetDecoder* decoder = AssetDecoder::For(entry.path);
        if (!decoder) continue;
        const std::string_view stem = decoder->Stem(entry.path);
        // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): a range from the path's start to the stem's end.
        const std::string_view withFolders(entry.path.data(), stem.data() + stem.size());
        // For "ui/Panel.x" with the stem "Panel", both "Panel" and "ui/Panel" match, but "i/Panel"
        // does not.
        if (name != stem && name != withFolders) continue;
        // Fits both ways: a request for a base kind takes a file of a derived one, and a request
        // for a derived kind takes a file whose decoder only names the base.
        if (decoder->Kind().IsA(kind) || kind.IsA(decoder->Kind())) return entry.path;
        if (!first) first = entry.path;
    }
    return first;
}

}  // namespace

Bundle::Bundle(std::shared_ptr<const BundleFile> file) : file(std::move(file)) {}

Ref<Bundle> Bundle::FromFile(std::string_view path, int64_t offset) {
    // A missing or bad file throws here, before the bundle is registered anywhere.
    Ref<Bundle> bundle = Make<Bundle>(std::make_shared<const BundleFile>(path, offset));
    // Entries of bundles that are gone are cleared at each opening, so the list does not keep
    // growing.
    std::erase(*openBundles, nullptr);
    openBundles->emplace_back(bundle);
    Scenes::AddSource(bundle);
    Shader::AddSource(bundle);
    return bundle;
}

bool Bundle::Contains(std::string_view name) const {
    return FindPath(name, TypeOf<Asset>()).has_value();
}

Ref<Asset> Bundle::LoadNamed(std::string_view name) {
    return LoadNamed(name, TypeOf<Asset>());
}

Ref<Asset> Bundle::LoadNamed(std::string_view name, const Type& kind) {
    const std::optional<std::string> path = PathToLoad(name, kind);
    return path ? Load(*path, kind) : nullptr;
}

Ref<AssetRequest> Bundle::LoadNamedAsync(std::string_view name) {
    return LoadNamedAsync(name, TypeOf<Asset>());
}

Ref<AssetRequest> Bundle::LoadNamedAsync(std::string_view name, const Type& kind) {
    const std::optional<std::string> path = PathToLoad(name, kind);
    // A name that is not found gives a request that is already done and has no assets, so callers
    // need no test for null.
    return path ? LoadAsync(*path, kind) : GatheredRequest::Of({}, kind);
}

std::vector<Ref<Asset>> Bundle::LoadAllOf(const Type& kind) {
    std::vector<Ref<Asset>> all;
    for (std::string_view path : AssetPathsToLoad()) std::ranges::move(LoadAll(path, kind), std::back_inserter(all));
    return all;
}

Ref<AssetRequest> Bundle::LoadAllOfAsync(const Type& kind) {
    std::vector<Ref<AssetRequest>> requests;
    // Asked for without a kind, since the gathered request picks out the fitting assets at the
    // end.
    for (std::string_view path : AssetPathsToLoad()) requests.push_back(LoadAsync(path));
    return GatheredRequest::Of(requests, kind);
}

void Bundle::Unload(bool destroyAssets) {
    if (IsDestroyed()) return;
    // Holds the bundle until the unloading is through, even if that drops the last other reference
    // to it.
    const Ref<Bundle> keep = this;
    // Marked first, so that a load by name or kind is already refused while the assets are
    // unloaded.
    MarkDestroyed();
    UnloadAll(destroyAssets);
}

std::string Bundle::ToString() const {
    return Format("{0} (Bundle)", Path::Name(file->GetPath()));
}

std::vector<std::string> Bundle::Paths() const {
    std::vector<std::string> paths;
    paths.reserve(file->Entries().size());
    for (const BundleFile::Entry& entry : file->Entries()) paths.emplace_back(entry.path);
    return paths;
}

AssetSource::Reader Bundle::Open(std::string_view path) const {
    const BundleFile::Entry* entry = file->Find(path);
    if (!entry) return nullptr;
    // The reader shares the file, which keeps `entry` valid and lets a load finish after the
    // bundle itself is gone.
    return [file = file, entry] { return file->Read(*entry); };
}

Ref<AssetSource> Bundle::Lender(std::string_view path) {
    for (const auto& bundle : *openBundles) {
        if (bundle && bundle->file->Find(path)) return bundle.Lock();
    }
    return nullptr;
}

std::optional<std::string> Bundle::FindPath(std::string_view name, const Type& kind) const {
    // "ui/Panel#icon" is looked up as "ui/Panel". Without a "#" the search gives `npos`, and the
    // whole name is taken.
    const std::string_view whole = name.substr(0, name.find('#'));
    if (file->Find(whole)) return std::string(name);

    // Only a bare file name costs a walk over all entries.
    std::optional<std::string_view> path = FindWithoutEnding(file->StartingWith(whole), whole, kind);
    if (!path) path = FindWithoutEnding(file->Entries(), whole, kind);
    if (!path) return std::nullopt;
    // Puts the part back on: "Panel#icon" becomes "ui/Panel.x#icon".
    return std::string(*path).append(name.substr(whole.size()));
}

std::optional<std::string> Bundle::PathToLoad(std::string_view name, const Type& kind) const {
    if (!RequireOpen()) return std::nullopt;
    std::optional<std::string> path = FindPath(name, kind);
    if (!path) Log::Error("The bundle \"{0}\" holds no \"{1}\"", file->GetPath(), name);
    return path;
}

std::vector<std::string_view> Bundle::AssetPathsToLoad() const {
    if (!RequireOpen()) return {};
    std::vector<std::string_view> paths;
    for (const BundleFile::Entry& entry : file->Entries()) {
        const AssetDecoder* decoder = AssetDecoder::For(entry.path);
        // Files that no decoder knows are left out as well as scenes. The views point into the
        // index, so they hold only as long as `file` does.
        if (decoder && !decoder->Kind().IsA(TypeOf<SceneAsset>())) paths.push_back(entry.path);
    }
    return paths;
}

bool Bundle::RequireOpen() const {
    if (IsDestroyed()) Log::Error("The bundle \"{0}\" has been unloaded", file->GetPath());
    return !IsDestroyed();
}

}  // namespace engine
