/*
 * Numbers the requests of the asset layer and turns asset names into keys, names inside bundles
 * and web addresses. The counter and the script settings live in statics, which a reset hook puts
 * back to their first values. Empty names are logged and answered with none or null, not with an
 * exception, so callers have to test what they get.
 */
#include "assets/resource_utils.h"

#include <array>

#include "assets/internal/trace.h"
#include "engine/http/http_request.h"
#include "engine/io/data_folders.h"
#include "engine/io/path.h"
#include "engine/object/reset.h"
#include "engine/object/strings.h"

namespace ZR::Framework {
namespace {

constexpr int32_t kInitialPoolCount = 8;
constexpr std::array<std::string_view, 3> kQualitySuffixes = {"_LQ", "_MQ", "_HQ"};

int32_t _curRequestID = 0;

// Statics outlive a game reset, so a new one that must start afresh has to be restored here too.
void RestoreInitialValues() {
    _curRequestID = 0;
    ResourceUtils::MaxSceneNodePoolCount = kInitialPoolCount;
    ResourceUtils::ShowCacheMissWarning = false;
}

const engine::ResetHook restore{engine::ResetStage::Game, &RestoreInitialValues};

}  // namespace

int32_t ResourceUtils::MaxSceneNodePoolCount = kInitialPoolCount;
bool ResourceUtils::ShowCacheMissWarning = false;

int32_t ResourceUtils::NextRequestID() {
    return ++_curRequestID;
}

int32_t ResourceUtils::RequestIdOrNext(int32_t requestID) {
    return requestID == kNewRequestId ? NextRequestID() : requestID;
}

std::optional<std::string> ResourceUtils::AdjustAssetName(std::string_view assetName) {
    if (!assetName.empty()) return ShrinkABName(std::string(assetName));
    Trace::Error("[AdjustAssetName]: abName invalid.");
    return std::nullopt;
}

void ResourceUtils::AdjustAssetNames(const ExcludeList& names) {
    // A null list ends the loop before it starts. Invalid names are blanked and not removed, so
    // the other entries keep their positions.
    for (size_t i = 0; names && i < names->size(); ++i) names->at(i) = AdjustAssetName(names->at(i)).value_or("");
}

BundleName ResourceUtils::AdjustBundleName(const BundleName& abName) {
    return abName;
}

BundleName ResourceUtils::ShrinkABName(const BundleName& abName) {
    return abName;
}

std::string ResourceUtils::FromABNameToRaw(std::string_view abName) {
    return std::string(engine::Path::Stem(abName));
}

std::string ResourceUtils::AjustFmodName(std::string_view assetName) {
    return engine::Strings::Replace(assetName, ".bytes", "");
}

// Drops folder and extension, then marks the quality. For "fx/Hit.dat", quality 1 gives "Hit_LQ",
// 3 gives "Hit_HQ" and 5 gives "Hit_Q5"; zero and negative values give plain "Hit".
std::optional<std::string> ResourceUtils::AdjustAssetNameInBundle(std::string_view assetName, int32_t fxQuality) {
    if (assetName.empty()) {
        Trace::Error("[AdjustAssetName]: assetName invalid.");
        return std::nullopt;
    }
    std::string name = FromABNameToRaw(assetName);
    // Has to precede the table lookup, which would otherwise read past the end. Quality 3 equals
    // the table's size and still belongs to the table, at index 2.
    if (fxQuality > std::ssize(kQualitySuffixes)) return name + Format("_Q{0}", fxQuality);
    if (fxQuality > 0) name += kQualitySuffixes[fxQuality - 1];
    return name;
}

std::string ResourceUtils::GetInnerFileWWWUrl(std::string_view abName) {
    return Format("{0}/{1}", engine::DataFolders::PackagedRaw(), abName);
}

Ref<engine::HttpRequest> ResourceUtils::LoadInnerFileWWW(std::string_view abName) {
    if (abName.empty()) {
        Trace::Error("[LoadInnerFileWWW]: abName invalid.");
        return nullptr;
    }
    // The empty name is turned away above, since the address would then end in a bare slash and
    // name no file.
    const Ref<engine::HttpRequest> request = engine::HttpRequest::Get(GetInnerFileWWWUrl(abName));
    request->Send();
    return request;
}

Ref<engine::Bundle> ResourceUtils::LoadInnerAssetBundle(std::string_view abName) {
    if (abName.empty()) Trace::Error("[LoadInnerAssetBundle]: abName invalid.");
    return nullptr;
}

Ref<engine::AssetRequest> ResourceUtils::LoadInnerAssetBundleAsync(std::string_view abName) {
    if (abName.empty()) Trace::Error("[LoadInnerAssetBundleAsync]: abName invalid.");
    return nullptr;
}

}  // namespace ZR::Framework
