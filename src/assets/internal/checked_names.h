// A name as it is used for a key; or none, with the operation's complaint in the log.

#pragma once

#include "assets/internal/trace.h"
#include "assets/resource_utils.h"

namespace ZR::Framework {

inline std::optional<std::string> CheckedAssetName(std::string_view assetName, std::string_view complaint) {
    std::optional<std::string> name = ResourceUtils::AdjustAssetName(assetName);
    if (!name) Trace::Error("{0}", complaint);
    return name;
}

inline BundleName CheckedBundleName(const BundleName& abName, std::string_view complaint) {
    BundleName name = ResourceUtils::AdjustBundleName(abName);
    if (!name) Trace::Error("{0}", complaint);
    return name;
}

}  // namespace ZR::Framework
