// The build's platform settings from the packaged "Table/PlatformConfig.json": which platform definition is in force,
// and for each definition its list of content-delivery addresses.
//
//   PlatformConfig::Instance()->Load();
//   std::vector<std::string> servers = PlatformConfig::Instance()->GetCurrentUrlInfo().urls;

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/runtime/singleton.h"

namespace ZR {

/// The addresses of one platform definition.
struct PlatformUrlInfo {
    std::string key;
    std::vector<std::string> urls;
};

struct PlatformConfigRecord {
    std::string platformDefine;
    std::vector<PlatformUrlInfo> cdnUrls;
};

class PlatformConfig : public Framework::Singleton<PlatformConfig> {
public:
    using urlInfo = PlatformUrlInfo;
    using ConfigRecord = PlatformConfigRecord;

    std::string PlatformDefine() const;
    void SetPlatformDefine(std::string value);

    /// Replaces the record with the packaged file's; a file that cannot be read leaves it as it was.
    void Load();
    /// Writes the record where the packaged-data reader finds loose files during development.
    void Save();

    /// The first entry of exactly this key, or an empty one.
    urlInfo GetUrlInfo(std::string_view key) const;
    urlInfo GetCurrentUrlInfo() const;

    ConfigRecord Config;
};

}  // namespace ZR
