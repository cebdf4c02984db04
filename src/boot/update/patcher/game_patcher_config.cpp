#include "boot/data/game_consts.h"
#include "boot/update/patcher/game_patcher.h"
#include "core/log/qv_log.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/path.h"
#include "engine/object/utf.h"

namespace ZR::Framework {

namespace File = engine::File;
using QVClient::QVLog;

void GamePatcher::ReadConfig(std::string_view fileName, bool inpack, const TextReader& read) {
    std::string source;
    std::optional<std::string> text;
    try {
        if (inpack) {
            source = engine::Path::Stem(fileName);
            text = engine::DataFolders::PackagedText(source);
            if (!text) QVLog::Error("file not exitst. {0}", fileName);
        } else {
            source = Format("{0}/{1}", engine::DataFolders::Persistent(), fileName);
            if (File::Exists(source)) text = engine::DecodeText(File::Read(source));
        }
        if (text) read(*text);
    } catch (const std::exception& error) {
        constexpr int32_t kMostShown = 16 * 1024;
        QVLog::Error("LoadJsonConfig error: {0}", error.what());
        QVLog::Error("LoadJsonConfig fullpath: {0}", source.empty() ? " empty " : source);
        // The static configuration holds the build's keys, which never go to the log.
        if (fileName == GameConsts::staticConfigName) {
            QVLog::Error("({0} characters, not shown)", engine::Utf::Length(text.value_or("")));
        } else {
            QVLog::Error("{0}", engine::Utf::Substring(text.value_or(""), 0, kMostShown));
        }
    }
}

std::optional<std::string> GamePatcher::ReadConfigFile(std::string_view path, const TextReader& read) {
    try {
        if (!File::Exists(path)) return Format("File not exists. {0}", path);
        const std::string text = engine::DecodeText(File::Read(path));
        if (text.empty()) return Format("File is empty.{0}", path);
        read(text);
        return {};
    } catch (const std::exception& error) {
        return Format("LoadJsonConfigFromFile error: {0}", error.what());
    }
}

Ref<GamePatcher::TextMap> GamePatcher::ParseTextMap(std::string_view text) {
    const auto map = Make<TextMap>();
    for (auto& member : engine::Json::ParseFlat(text)) map->insert(std::move(member));
    return map;
}

}  // namespace ZR::Framework
