#include "assets/asset_manager.h"
#include "boot/diagnostics/log_uploader.h"
#include "boot/update/patcher/game_patcher.h"
#include "boot/update/patcher/request_utils.h"
#include "core/log/qv_log.h"
#include "core/settings/static_config.h"
#include "engine/codec/json.h"
#include "engine/http/http_form.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/io/path.h"
#include "engine/io/preferences.h"
#include "engine/object/strings.h"
#include "engine/object/utf.h"
#include "engine/scene/scene_object.h"
#include "engine/time/date_time.h"

namespace ZR::Framework {
namespace {

namespace File = engine::File;
namespace Folder = engine::Folder;
namespace Strings = engine::Strings;
using engine::DateTime;
using QVClient::QVLog;

constexpr std::string_view kTimeFormat = "yyyy-MM-dd HH:mm:ss";
constexpr std::string_view kOutputLogName = "output_log.txt";
/// Only so much of an id goes into the form.
constexpr int32_t kLongestId = 48;
/// Of the days whose logs go up: today only.
constexpr int32_t kRecentDays = 1;

std::string RecordTimeKey(std::string_view key) {
    return Format("RecordTime_{0}", key);
}

/// Whether uploads under the key stay off, from the gate's answer.
bool GateForbids(const std::string& key, const std::string& body, bool checkMaintain) {
    engine::Json answer;
    try {
        answer = engine::Json::Parse(body);
    } catch (const engine::JsonError& error) {
        QVLog::Error("parse serverinfo failed. text: {0} error: {1}", body, error.what());
        return true;
    }
    std::string value;
    std::string state;
    if (answer.IsNull()) {
        QVLog::Warning("empty result: {0}", body);
    } else {
        if (checkMaintain) {
            if (const engine::Json* found = answer.Find("state")) {
                state = found->PlainText();
            } else {
                QVLog::Warning("no state: {0}", body);
            }
        }
        if (const engine::Json* found = answer.Find(key)) {
            value = found->PlainText();
        } else {
            QVLog::Warning("no result: {0} name: {1}", body, key);
        }
    }
    if (checkMaintain && (state == "maintain1" || state == "maintain2")) {
        QVLog::Info("Ignore uploading, server maintain: {0} name: {1}", state, key);
        return true;
    }
    const std::string lowered = Strings::ToLower(value);
    if (lowered == "0" || lowered == "false" || lowered == "no" || lowered == "off") {
        QVLog::Info("Ignore uploading, upload disabled: {0}", key);
        return true;
    }
    return false;
}

/// Whether an upload under the key started less than the cool-down before `now`. A record that does not read, or lies
/// in the future, holds nothing back.
bool CoolingDown(std::string_view key, DateTime now, float cooldownSeconds) {
    const std::string preference = RecordTimeKey(key);
    if (!engine::Preferences::HasKey(preference)) return false;
    const std::string stored = engine::Preferences::GetString(preference);
    const std::optional<DateTime> last = DateTime::ParseExact(stored, kTimeFormat);
    if (!last) {
        QVLog::Error("UploadRecentLogFiles ParseExact error: \"{0}\" is no time of the form {1}", stored, kTimeFormat);
        return false;
    }
    return *last <= now && (now - *last).TotalSeconds() < cooldownSeconds;
}

void DeleteQuietly(const std::string& path) {
    try {
        File::Delete(path);
    } catch (const std::exception& error) {
        QVLog::Error("Delete file error: {0} {1}", error.what(), path);
    }
}

/// Zips the output log from a copy, and answers with the zip's path; none without an output log or a zip.
std::optional<std::string> ZipOutputLog(const std::string& tempLogPath) {
    Folder::Create(tempLogPath);
    const std::string outputLog = Format("{0}/{1}", AssetManager::fileRootPath(), kOutputLogName);
    if (!File::Exists(outputLog)) return {};
    File::Copy(outputLog, Format("{0}/{1}", tempLogPath, kOutputLogName));
    const std::string zip = Format("{0}.zip", tempLogPath);
    GamePatcher::FastZipCreateZip(zip, tempLogPath, true);
    if (File::Exists(zip)) return zip;
    QVLog::Error("zip file not exists. {0}", zip);
    return {};
}

}  // namespace

std::string GamePatcher::logUploadUrl() {
    const std::optional<std::string> configured = StaticConfig::GetStaticConfig("LOG_UPLOAD_URL");
    if (configured && !Strings::IsBlank(*configured)) return *configured;
    return Format("{0}/upload", webServerUrlWithVersion());
}

std::string GamePatcher::logUploadToken() {
    return StaticConfig::GetStaticConfig("LOG_UPLOAD_TOKEN").value_or("");
}

void GamePatcher::UploadRecentLogFilesWhenEnabled(std::string checkKeyName, std::string folder, std::string id,
                                                  float cooldownSeconds, bool checkMaintain) {
    std::string url = Format("{0}/cver?k={1}.{2}&n={3}", webServerUrlWithVersion(), serverName, GetMajorVer(newVersion),
                             checkKeyName);
    if (checkMaintain) url += "&n=state";
    RequestUtils::Instance()->StartTesselWebGet(
        url, 0, false,
        [=](const std::optional<std::string>& text, const std::optional<Bytes>&, int32_t,
            const std::optional<std::string>& errorStr) {
            if (errorStr && !errorStr->empty()) return QVLog::Error("UploadRecentLogFilesWhenEnabled: {0}", *errorStr);
            if (!text || text->empty()) return QVLog::Error("UploadRecentLogFilesWhenEnabled empty result");
            if (GateForbids(checkKeyName, *text, checkMaintain)) return;
            UploadRecentLogFiles(checkKeyName, folder, id, cooldownSeconds);
        });
}

void GamePatcher::UploadRecentLogFiles(std::string_view checkKeyName, std::string_view folder, std::string_view id,
                                       float cooldownSeconds) {
    const DateTime now = DateTime::Now();
    const std::string nowText = now.ToString(kTimeFormat);
    if (CoolingDown(checkKeyName, now, cooldownSeconds)) {
        QVLog::Info("Ignore uploading.");
        return;
    }
    ZipLogFilesAndUploadToServer(kRecentDays, logUploadUrl(), folder, engine::Utf::Substring(id, 0, kLongestId));
    engine::Preferences::SetString(RecordTimeKey(checkKeyName), nowText);
}

void GamePatcher::ZipLogFilesAndUploadToServer(int32_t recentDays, std::string_view url, std::string_view folder,
                                               std::string_view uid) {
    const int32_t index = LogUploader::folderIndexCounter++;
    try {
        const Ref<SceneObject> host = SceneObject::Create(Format("LogUploader{0}", index));
        if (!host) return QVLog::Error("Create LogUploader failed.");
        const Ref<LogUploader> uploader = host->AddComponent<LogUploader>();
        if (!uploader) return QVLog::Error("AddComponent LogUploader failed.");
        host->SetActive(true);
        uploader->StartUpload(recentDays, std::string(url), std::string(folder), std::string(uid), index);
    } catch (const std::exception& error) {
        QVLog::Error("Create LogUploader failed. {0}", error.what());
    }
}

bool GamePatcher::UploadFileToServer(std::string_view url, std::string_view filePath, std::string_view mimeType,
                                     bool needCompress, std::string_view folder, std::string_view uid, int32_t index,
                                     OnWWWRequestFinish onFinish) {
    if (!File::Exists(filePath)) {
        QVLog::Error("File not exists. {0}", filePath);
        return false;
    }
    try {
        std::string fileName(engine::Path::Name(filePath));
        Bytes contents;
        if (needCompress) {
            std::optional<Bytes> compressed = LoadAndCompressFromFile(filePath);
            if (!compressed) throw engine::Error(Format("{0} cannot be compressed", filePath));
            contents = std::move(*compressed);
            fileName += ".bz2";
        } else {
            contents = File::Read(filePath);
        }
        const auto form = Make<engine::HttpForm>();
        form->AddFile("file", std::move(contents), fileName, mimeType);
        form->AddField("folder", folder);
        form->AddField("uid", uid);
        form->AddField("index", index);
        form->AddField("token", logUploadToken());
        if (!RequestUtils::Instance()
                 ->StartTesselWebPost(std::string(url), form, 0, false, std::move(onFinish))
                 .IsValid())
            throw engine::Error("the post did not start");
        return true;
    } catch (const std::exception& error) {
        QVLog::Error("UploadFileToServer error: {0}", error.what());
        return false;
    }
}

bool GamePatcher::ZipOutputLogAndUploadToServer(std::string_view url, std::string_view folder, std::string_view uid) {
    const std::string logRoot = Format("{0}/QVLog", AssetManager::fileRootPath());
    const std::string tempLogPath = Format("{0}/temp/outputlog", logRoot);
    bool started = false;
    try {
        if (const std::optional<std::string> zip = ZipOutputLog(tempLogPath)) {
            started = UploadFileToServer(url, *zip, "", false, folder, uid, 0,
                                         [zip = *zip](const std::optional<std::string>&, const std::optional<Bytes>&,
                                                      int32_t, const std::optional<std::string>& errorStr) {
                                             QVLog::Info("Upload finished. {0}", zip);
                                             if (errorStr && !errorStr->empty())
                                                 QVLog::Error("Upload error. {0} {1}", *errorStr, zip);
                                             DeleteQuietly(zip);
                                         });
        }
    } catch (const std::exception& error) {
        QVLog::Error("ZipOutputLogAndUploadToServer createZip error: {0}", error.what());
    }
    try {
        Folder::Delete(tempLogPath);
    } catch (const std::exception& error) {
        QVLog::Error("ZipOutputLogAndUploadToServer delete tempLogPath error: {0}", error.what());
    }
    return started;
}

}  // namespace ZR::Framework
