/*
 * Turns paths into assets and keeps them per source until they are unloaded. A synchronous load
 * goes through `RequireFile`, which finds the owning source and answers from its `loaded` table or
 * decodes on the spot. A background load decodes in a `DecodeJob` and is completed by `FinishSome`
 * in the frame's loading phase. Both ways meet in `Finish`, which stores the asset and is entered
 * again when a file refers to others. The inner steps throw; the public loads, apart from
 * `Require`, log instead.
 */
#include "engine/scene/asset_source.h"

#include <algorithm>
#include <exception>

#include "engine/object/error.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/object/scope_exit.h"
#include "engine/scene/asset_decoder.h"
#include "engine/scene/decode_job.h"
#include "engine/scene/frame.h"
#include "engine/scene/templates/internal/inner_references.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

/// A long chain of files that refer to one another must not use up the stack.
constexpr size_t kDeepestReference = 64;

constexpr size_t kLowPriorityLoadsInAFrame = 2;
constexpr size_t kNormalPriorityLoadsInAFrame = 16;

Resettable<std::vector<Weak<AssetSource>>> livingSources{ResetStage::Engine};

/// Of all sources. What is loaded while there are any is loaded for another file.
int filesBeingFinished = 0;

std::string_view FileOf(std::string_view path) {
    return path.substr(0, path.find('#'));
}

const AssetDecoder& DecoderFor(std::string_view file) {
    const AssetDecoder* decoder = AssetDecoder::For(file);
    if (!decoder) throw Error("no decoder knows this kind of file");
    return *decoder;
}

/// What a path asks for, of a file's asset and its parts.
std::vector<Ref<Asset>> Select(const Ref<Asset>& whole, std::string_view path, const Type& kind) {
    std::vector<Ref<Asset>> chosen = whole->Parts();
    const size_t mark = path.find('#');
    // The whole goes in front, so a caller that takes the first prefers it to its parts. With a
    // mark it is no candidate: "models/wolf.glb#Idle" leaves the parts of the right kind named
    // "Idle".
    if (mark == std::string_view::npos) chosen.insert(chosen.begin(), whole);
    std::erase_if(chosen, [&](const Ref<Asset>& asset) {
        if (!asset || !asset->GetType().IsA(kind)) return true;
        return mark != std::string_view::npos && asset->Name() != path.substr(mark + 1);
    });
    return chosen;
}

std::vector<Ref<Asset>> SelectSome(const Ref<Asset>& whole, std::string_view path, const Type& kind) {
    std::vector<Ref<Asset>> chosen = Select(whole, path, kind);
    if (chosen.empty()) throw Error(Format("it holds no such {0}", kind.Name()));
    return chosen;
}

/// By anything but its source; or one of its parts by anything but the asset, and the list made here.
bool IsReferenced(const Ref<Asset>& asset) {
    const detail::InnerReferences inner(*asset);
    return inner.FromOutside(*asset) > 1 || std::ranges::any_of(asset->Parts(), [&](const Ref<Asset>& part) {
               return part && inner.FromOutside(*part) > 2;
           });
}

void DestroyWithParts(Asset& asset) {
    // Taken before the whole is destroyed; the references in this list keep the parts alive until
    // their own turn.
    const std::vector<Ref<Asset>> parts = asset.Parts();
    asset.DestroyNow();
    for (const auto& part : parts) {
        if (part) part->DestroyNow();
    }
}

/// Puts the path before whatever goes wrong in the step, so a failure names the whole chain of references.
template <class Step>
auto Loading(std::string_view path, const Step& step) {
    try {
        return step();
    } catch (const std::exception& exception) {
        throw Error(Format("\"{0}\" cannot be loaded: {1}", path, exception.what()));
    }
}

/// The step's result; an empty one, and a line in the log, if it fails.
template <class Step>
auto Logged(const Step& step) -> decltype(step()) {
    try {
        return step();
    } catch (const std::exception& exception) {
        Log::Write(LogType::Error, exception.what());
        return {};
    }
}

}  // namespace

/// The requests that are not done yet.
class BackgroundLoads {
public:
    Ref<AssetRequest> Start(AssetSource& asked, std::string_view path, const Type& kind) {
        const std::string_view file = FileOf(path);
        Load load{Make<AssetRequest>(), asked.OwnerOf(file), std::string(path), &kind};
        const AssetDecoder* decoder = AssetDecoder::For(file);
        // A load with nothing to decode is queued all the same, without a job. `Results` then
        // finds the cached asset or throws the fitting error, and the request still completes in a
        // later step.
        if (AssetSource::Reader read = load.source->Open(file); read && decoder && !load.source->Cached(file)) {
            load.job = DecodeJob::Start(std::move(read), *decoder);
        }
        return loads.emplace_back(std::move(load)).request;
    }

    // On stepped time it waits for the workers, so that a load takes the same number of frames in every run.
    void FinishSome() {
        size_t allowance = priority == LoadPriority::Low      ? kLowPriorityLoadsInAFrame
                           : priority == LoadPriority::Normal ? kNormalPriorityLoadsInAFrame
                                                              : loads.size();
        // The count is fixed beforehand, so loads that callbacks start here wait for the next
        // call. Loads without a job cost no allowance, but they too wait once it is used up.
        for (size_t i = 0, count = loads.size(); i < count && allowance > 0; ++i) {
            if (loads[i].job && !loads[i].job->IsDone() && !Clock::IsStepped()) continue;
            // Moved out because finishing an asset or calling back may start loads, and a growing
            // vector would invalidate a reference into it. The request left empty marks the entry
            // for the erase below.
            const Load load = std::move(loads[i]);
            if (load.job) --allowance;
            // Set before `Complete`, so that callbacks find the assets. A failure leaves the list
            // empty, and the request completes nonetheless.
            load.request->assets = Logged([&] { return Loading(load.path, [&] { return Results(load); }); });
            load.request->Complete();
        }
        std::erase_if(loads, [](const Load& load) { return !load.request; });
    }

    LoadPriority priority = LoadPriority::Normal;

private:
    struct Load {
        Ref<AssetRequest> request;
        Ref<AssetSource> source;
        std::string path;
        const Type* kind;
        std::shared_ptr<DecodeJob> job;  // none if there was nothing to decode
    };

    static std::vector<Ref<Asset>> Results(const Load& load) {
        const std::string_view file = FileOf(load.path);
        // Another load of the same file may have overtaken this one.
        const Ref<Asset> whole = load.job && !load.source->Cached(file)
                                     ? load.source->Finish(file, DecoderFor(file), load.job->TakeResult())
                                     : load.source->RequireFile(file);
        return SelectSome(whole, load.path, *load.kind);
    }

    std::vector<Load> loads;
};

namespace {

Resettable<BackgroundLoads> backgroundLoads{ResetStage::Engine};
const FrameHook finishLoads{FramePhase::Loading, [] { backgroundLoads->FinishSome(); }};

}  // namespace

AssetSource::AssetSource() {
    // The destructor does not remove its entry, so those of sources that are gone are swept out
    // here.
    std::erase(*livingSources, nullptr);
    livingSources->emplace_back(this);
}

AssetSource::~AssetSource() = default;

Ref<Asset> AssetSource::Load(std::string_view path, const Type& kind) {
    return Logged([&] { return Require(path, kind); });
}

Ref<Asset> AssetSource::Require(std::string_view path, const Type& kind) {
    // `SelectSome` throws on an empty choice, so `front` has something to take. Nested calls each
    // add their path, as in: "a" cannot be loaded: "b" cannot be loaded: there is no such file.
    return Loading(path, [&] { return SelectSome(RequireFile(FileOf(path)), path, kind).front(); });
}

std::vector<Ref<Asset>> AssetSource::LoadAll(std::string_view path, const Type& kind) {
    // Uses `Select`, so a file that holds nothing of the kind gives an empty list and no line in
    // the log.
    return Logged([&] { return Loading(path, [&] { return Select(RequireFile(FileOf(path)), path, kind); }); });
}

Ref<AssetRequest> AssetSource::LoadAsync(std::string_view path, const Type& kind) {
    return backgroundLoads->Start(*this, path, kind);
}

Ref<AssetSource> AssetSource::OwnerOf(std::string_view file) {
    // A source's own file goes before a lender's. If nobody has the file this source counts as its
    // owner, and the error arises when `RequireFile` opens it.
    const Ref<AssetSource> lender = Cached(file) || Open(file) ? nullptr : Lender(file);
    return lender ? lender : this;
}

Ref<Asset> AssetSource::Cached(std::string_view file) const {
    const auto found = loaded.find(file);
    return found != loaded.end() ? found->second : nullptr;
}

Ref<Asset> AssetSource::RequireFile(std::string_view file) {
    const Ref<AssetSource> owner = OwnerOf(file);
    // Marked before the table is consulted, so that a file loaded earlier is marked too when
    // another comes to refer to it. The mark belongs to the owner, whose `UnloadAsset` looks for
    // it.
    if (filesBeingFinished > 0) owner->referredTo.emplace(file);
    if (Ref<Asset> known = owner->Cached(file)) return known;
    const Reader read = owner->Open(file);
    if (!read) throw Error("there is no such file");
    const AssetDecoder& decoder = DecoderFor(file);
    return owner->Finish(file, decoder, decoder.Decode(read()));
}

Ref<Asset> AssetSource::Finish(std::string_view file, const AssetDecoder& decoder, const std::shared_ptr<void>& data) {
    // A file enters `loaded` only after its decoder is done, so the table cannot stop a circle. If
    // a needs b and b needs a, the second a gets this far, is found in `finishing` and throws
    // instead of recursing on.
    if (Contains(finishing, file)) throw Error("it refers to itself");
    if (finishing.size() >= kDeepestReference) throw Error("its references go too deep");
    finishing.emplace_back(file);
    ++filesBeingFinished;
    // Runs on a throw as well. Nested calls push and pop in pairs, so the last entry is this
    // call's own file.
    const ScopeExit leave([this] {
        finishing.pop_back();
        --filesBeingFinished;
    });
    // If this throws, nothing is stored, and a later load tries the file again.
    Ref<Asset> asset = decoder.Finish(data, {std::string(file), *this});
    return loaded[std::string(file)] = asset;
}

void AssetSource::UnloadAsset(const Ref<Asset>& asset) {
    if (!asset) return;
    const auto isIt = [&](const auto& entry) { return entry.second == asset; };
    const auto hasIt = [&](const auto& entry) { return entry.second && Contains(entry.second->Parts(), asset); };
    auto origin = std::ranges::find_if(loaded, isIt);
    // The asset may be a part, in which case the entry of its whole file goes. Unloading the clip
    // "Idle" forgets "models/wolf.glb" but destroys just the clip.
    if (origin == loaded.end()) origin = std::ranges::find_if(loaded, hasIt);
    if (origin != loaded.end() && referredTo.contains(origin->first)) return;

    // The file's other assets live on while they are referenced.
    const Ref<Asset> doomed = asset;
    if (origin != loaded.end()) loaded.erase(origin);
    doomed->DestroyNow();
}

void AssetSource::UnloadAll(bool destroyAssets) {
    referredTo.clear();
    // The table is emptied before anything is destroyed, so that callbacks which load or unload do
    // not disturb this loop.
    for (const auto& [file, asset] : std::exchange(loaded, {})) {
        if (destroyAssets) DestroyWithParts(*asset);
    }
}

void AssetSource::UnloadUnreferenced() {
    // An asset that goes may have been the last to refer to another.
    for (bool any = true; std::exchange(any, false);) {
        for (const auto& source : std::vector(*livingSources)) any |= source && source->DestroyUnreferenced();
        any |= detail::DestroyAbandonedTemplates();
    }
}

bool AssetSource::DestroyUnreferenced() {
    std::vector<Ref<Asset>> unused;
    // Only collects. Destroying inside `erase_if` could run code that changes `loaded` while it is
    // being walked.
    std::erase_if(loaded, [&](const auto& entry) {
        if (entry.second && IsReferenced(entry.second)) return false;
        unused.push_back(entry.second);
        referredTo.erase(entry.first);
        return true;
    });
    for (const auto& asset : unused) DestroyWithParts(*asset);
    return !unused.empty();
}

LoadPriority AssetSource::BackgroundPriority() {
    return backgroundLoads->priority;
}

void AssetSource::SetBackgroundPriority(LoadPriority priority) {
    backgroundLoads->priority = priority;
}

}  // namespace engine
