// The bundles that each bundle needs open. Nobody follows a dependency's own list, so each list names them all.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime/prelude.h"

namespace ZR::Framework {

class BundleDependencies {
public:
    BundleDependencies() = delete;

    static void SetAssetBundleDepends(const std::string& abName,
                                      const std::optional<std::vector<std::string>>& depends);
    /// The stored list itself; none, never an empty one, for a bundle that needs no other.
    static Ref<List<std::string>> GetAssetBundleDependencies(std::string_view abName);
    static void ClearAssetBundleDependencies();

    template <class Visit>
    NO_SCRIPT static void ForEach(std::string_view abName, const Visit& visit) {
        const Ref<List<std::string>> depends = GetAssetBundleDependencies(abName);
        for (size_t i = 0; depends && i < depends->size(); ++i) visit(std::optional((*depends)[i]));
    }
};

}  // namespace ZR::Framework
