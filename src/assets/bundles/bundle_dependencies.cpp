/*
 * Keeps one dependency list per bundle, under the name exactly as given. Setting a list stores a
 * new object instead of changing the old one, so a reference taken earlier, such as the one in a
 * BundleHold, still shows the former names.
 */
#include "assets/bundles/bundle_dependencies.h"

#include "engine/object/hash.h"
#include "engine/object/reset.h"

namespace ZR::Framework {
namespace {

engine::Resettable<engine::HashMap<std::string, Ref<List<std::string>>>> _dependencies{engine::ResetStage::Game};

}  // namespace

void BundleDependencies::SetAssetBundleDepends(const std::string& abName,
                                               const std::optional<std::vector<std::string>>& depends) {
    if (depends && !depends->empty()) {
        (*_dependencies)[abName] = MakeList(*depends);
    } else {
        // An empty list also removes an earlier entry.
        _dependencies->erase(abName);
    }
}

Ref<List<std::string>> BundleDependencies::GetAssetBundleDependencies(std::string_view abName) {
    const auto found = _dependencies->find(abName);
    return found != _dependencies->end() ? found->second : nullptr;
}

void BundleDependencies::ClearAssetBundleDependencies() {
    _dependencies->clear();
}

}  // namespace ZR::Framework
