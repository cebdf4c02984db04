#include "net/login/platform_config.h"

#include "boot/data/table_loader.h"
#include "core/log/qv_log.h"
#include "engine/codec/json.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"

namespace ZR {
namespace {

using QVClient::QVLog;

constexpr std::string_view kFileName = "Table/PlatformConfig.json";
/// Under the application's folder, where the packaged-data reader looks for loose files.
constexpr std::string_view kSavePath = "/GameResource/Table/PlatformConfig.json";

PlatformConfigRecord Parse(const engine::Json& file) {
    PlatformConfigRecord record;
    record.platformDefine = file.At("platformDefine").AsText();
    for (const engine::Json& entry : file.At("cdnUrls").Items()) {
        PlatformUrlInfo info;
        info.key = entry.At("key").AsText();
        for (const engine::Json& url : entry.At("urls").Items()) info.urls.push_back(url.AsText());
        record.cdnUrls.push_back(std::move(info));
    }
    return record;
}

engine::Json Write(const PlatformConfigRecord& record) {
    engine::Json entries = engine::Json::Array();
    for (const PlatformUrlInfo& info : record.cdnUrls) {
        engine::Json urls = engine::Json::Array();
        for (const std::string& url : info.urls) urls.Append(url);
        entries.Append(engine::Json::Object({{"key", info.key}, {"urls", std::move(urls)}}));
    }
    return engine::Json::Object({{"platformDefine", record.platformDefine}, {"cdnUrls", std::move(entries)}});
}

}  // namespace

std::string PlatformConfig::PlatformDefine() const {
    return Config.platformDefine;
}

void PlatformConfig::SetPlatformDefine(std::string value) {
    Config.platformDefine = std::move(value);
}

void PlatformConfig::Load() {
    try {
        std::optional<Bytes> bytes = Framework::TableLoader::FromFile(kFileName);
        if (!bytes) throw engine::Error("the file is missing");
        Config = Parse(engine::Json::Parse(engine::AsText(*bytes)));
    } catch (const engine::Error&) {
        QVLog::Error("[PlatformConfig] Load failed with {0}", kFileName);
    }
}

void PlatformConfig::Save() {
    const std::string path = engine::DataFolders::Application() + std::string(kSavePath);
    try {
        engine::File::Write(path, Write(Config).ToIndentedString());
    } catch (const engine::Error&) {
        QVLog::Error("[PlatformConfig] Save failed with {0}", path);
    }
}

PlatformUrlInfo PlatformConfig::GetUrlInfo(std::string_view key) const {
    for (const PlatformUrlInfo& info : Config.cdnUrls) {
        if (info.key == key) return info;
    }
    QVLog::Warning("[PlatformConfig] Can't find url info with: {0}", key);
    return {};
}

PlatformUrlInfo PlatformConfig::GetCurrentUrlInfo() const {
    return GetUrlInfo(Config.platformDefine);
}

}  // namespace ZR
