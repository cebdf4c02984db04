// What the updater learns of this build and its servers, and the small services that the client takes from it.
//
//   auto build = GamePatcher::LoadJsonConfig<GamePatcher::BuildInfo>(GameConsts::buildInfoName, true);
//   StartRoutine(this, GamePatcher::TesselWebGet(GamePatcher::webServerUrlWithVersion() + "/notice", 0, false,
//   onFinish));
//
// Unless it says otherwise, an operation logs a failure and answers with a neutral value. The state belongs to the main
// thread; the file and compression utilities keep none, and any thread may call them.

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/codec/text_encoding.h"
#include "engine/fields/json_fields.h"
#include "engine/object/map.h"

namespace engine {
class HttpForm;
}

namespace ZR::Framework {

class GamePatcher {
public:
    GamePatcher() = delete;

    /// "BuildInfo.json".
    class BuildInfo : public Object {
    public:
        AUTHORED std::string ServerName;
        AUTHORED std::optional<std::string> WebServer;
        AUTHORED std::string SdkName;
        AUTHORED std::string BuildVer;
        AUTHORED std::string BuildTime;
    };

    /// The download groups. Each pack has its own, from `PAK_BEGIN` on.
    enum class DLCGroup : int32_t {
        NONE = 0,
        BASIC = 1,
        PAK_BEGIN = 11,
        PAK_END = 100,
        MOBILE_zh_CN = 101,
        MOBILE_zh_TW = 102,
        STEAM_zh_CN = 103,
        STEAM_zh_TW = 104,
        MP4_zh_CN = 105,
        MP4_zh_TW = 106,
    };

    /// One zip on the content server: a full pack or a patch.
    class PatchFileInfo : public Object {
    public:
        AUTHORED std::string version;  ///< that its group has once it is unpacked
        AUTHORED std::string name;
        AUTHORED int64_t size = 0;
        AUTHORED std::string md5;
        AUTHORED int32_t group = 0;
        AUTHORED int64_t unzippedSize = 0;
        AUTHORED bool downloaded = false;
    };

    /// One file that the zips install.
    struct FileListInfo {
        int32_t group = 0;
        std::string md5;
        int32_t checksum = 0;  ///< of a pack
    };

    class PatchListInfo : public Object {
    public:
        AUTHORED std::string version;
        // By group, oldest first. An element may be absent.
        AUTHORED engine::OrderedMap<int32_t, std::vector<Ref<PatchFileInfo>>> patches;
        AUTHORED engine::OrderedMap<int32_t, std::vector<Ref<PatchFileInfo>>> packs;
        /// By path within the download folder.
        AUTHORED engine::OrderedMap<std::string, FileListInfo> files;
    };

    /// The body comes as `text`, or in byte mode as `bytes` with its `size`. `errorStr` is none on success.
    using OnWWWRequestFinish = Delegate<void(const std::optional<std::string>& text, const std::optional<Bytes>& bytes,
                                             int32_t size, const std::optional<std::string>& errorStr)>;

    // From the build record.
    static std::string serverName;
    static std::string webServerUrl;
    static std::string sdkName;
    static std::string buildVer;

    // From the server info.
    static std::string newAppDownloadPage;
    static std::string newVersion;
    static std::string resourceUrl;
    static std::string resourceUrlBak;
    static std::string serverHost;
    static int32_t serverPort;
    static std::string noticeText;
    static std::string serverState;
    static std::string serverTag;

    /// The scripts' own.
    static int32_t serverGroup;
    static Ref<PatchListInfo> patchList;

    // The build and its addresses (game_patcher.cpp).

    /// The outside record counts only on a tester's device; see `CanSkipMaintain`.
    static void OnLoadBuildInfo(Ref<BuildInfo> inpackBuildInfo, Ref<BuildInfo> outpackBuildInfo);
    /// The base of every web request; empty while no web server is known. It is cached until it is set to none.
    static std::string webServerUrlWithVersion();
    static void SetwebServerUrlWithVersion(std::optional<std::string> value);
    /// The server's name without its platform, as it was when this was first asked.
    static std::string serverId();
    static std::string clientVersionSavePath();
    static std::string platformDir();
    /// Whether "skip_maintain.txt" is in the persistent folder, which marks a tester's device.
    static bool CanSkipMaintain();

    // Versions: three numbers between points. Further parts are ignored.
    static int32_t GetMajorVer(std::string_view version);
    /// Orders versions as numbers; 0 stands for none.
    static int64_t GetPatchVersionInt64(std::string_view version);
    static std::optional<std::string> GetPatchVersion(std::string_view version);

    /// The bundle's downloaded file as of the last refresh, or else its packaged one.
    static std::string GetABLoadPath(std::string_view abName);
    static void RefreshEntryABLoadPath();
    static void RefreshAllPatchedABLoadPath();

    // Configuration files (game_patcher_config.cpp). `T` is a record, which is read by the names of its fields; `Json`;
    // or `TextMap`, whose numbers read as text. An object comes as a `Ref`, anything else as an optional.

    using TextMap = engine::Map<std::string, std::string>;
    template <class T>
    using Loaded = std::conditional_t<std::is_base_of_v<Object, T>, Ref<T>, std::optional<T>>;

    /// The packaged text of that name, or the file in the persistent folder. Only the latter may be missing silently.
    template <class T>
    static Loaded<T> LoadJsonConfig(std::string_view fileName, bool inpack) {
        Loaded<T> loaded;
        ReadConfig(fileName, inpack, [&](std::string_view text) { loaded = Parse<T>(text); });
        return loaded;
    }

    /// Logs nothing: `errorStr` tells what went wrong, and is none on success.
    template <class T>
    static Loaded<T> LoadJsonConfigFromFile(std::string_view path, std::optional<std::string>& errorStr) {
        Loaded<T> loaded;
        errorStr = ReadConfigFile(path, [&](std::string_view text) { loaded = Parse<T>(text); });
        return loaded;
    }

    // The patch list (game_patcher_patch_list.cpp). The unzip worker may look files up while the list is left alone.

    /// Appends the zips that bring the group's installed data up to date, and answers their total size. With
    /// `downloadFullPack` that is the newest full pack, and the patches after it, unless that pack is installed; the
    /// leftover zips of older full packs are deleted then. Otherwise it is the patches after the installed level: none
    /// if that level is not in the chain.
    static int64_t FillPatchedFileList(Ref<List<Ref<PatchFileInfo>>> patchedFileList, int32_t dlcGroup,
                                       bool downloadFullPack);
    /// How the names of the zips begin.
    static std::string GetPatchFileNamePrefix(bool isFullPack);
    static std::string GetServerFileMd5(std::string_view fileName);
    static int32_t GetServerFileGroup(std::string_view fileName);
    static int32_t GetServerFileChecksum(std::string_view fileName);

    // Requests (game_patcher_web.cpp), to be run on a component; `RequestUtils` runs them without one. A routine that
    // is killed aborts its request and calls nobody.

    // These pass on whatever arrived, even with an error.
    static Routine WWWGetRequest(std::string url, bool isBinary, OnWWWRequestFinish onFinish);
    static Routine WWWPostRequest(std::string url, Ref<engine::HttpForm> form, bool isBinary,
                                  OnWWWRequestFinish onFinish);
    // These pass on a body only with success. The time-out is in seconds, and 0 means no limit.
    static Routine TesselWebGet(std::string url, int32_t timeout, bool isBinary, OnWWWRequestFinish onFinish);
    static Routine TesselWebPost(std::string url, Ref<engine::HttpForm> form, int32_t timeout, bool isBinary,
                                 OnWWWRequestFinish onFinish);

    // The Lua patch (game_patcher_lua_patch.cpp).

    /// 0 once the script ran; -1 when the request failed, -2 for an empty answer, -3 when the answer does not decode,
    /// its signature does not verify or the script fails, -4 when the request cannot start.
    using OnLuaPatchLoaded = Delegate<void(int32_t result)>;
    /// Fetches the named script from the web server and runs it in the game's VM, only if the package's key signed
    /// it. Every failure is logged with the name; `cb` may be empty.
    static void LoadLuaPatch(std::string name, OnLuaPatchLoaded cb);

    // Log upload (game_patcher_log_upload.cpp). The zipping runs on a worker of its own; the rest on the main thread.

    /// Asks the web server whether uploads under the key are on and, with `checkMaintain`, whether the servers are
    /// down for maintenance; uploads as `UploadRecentLogFiles` does unless the answer forbids it.
    static void UploadRecentLogFilesWhenEnabled(std::string checkKeyName, std::string folder, std::string id,
                                                float cooldownSeconds, bool checkMaintain);
    /// Uploads today's logs, unless an upload under the same key started less than the cool-down ago. The cool-down
    /// starts with the upload, whatever comes of it.
    static void UploadRecentLogFiles(std::string_view checkKeyName, std::string_view folder, std::string_view id,
                                     float cooldownSeconds);
    /// Starts a `LogUploader` of its own for the logs of the last `recentDays` days (all of them for 0).
    static void ZipLogFilesAndUploadToServer(int32_t recentDays, std::string_view url, std::string_view folder,
                                             std::string_view uid);
    /// Posts one file, BZip2-compressed with `needCompress`, as the log-upload server takes it. Answers whether the
    /// post started; `onFinish` hears how it ended.
    static bool UploadFileToServer(std::string_view url, std::string_view filePath, std::string_view mimeType,
                                   bool needCompress, std::string_view folder, std::string_view uid, int32_t index,
                                   OnWWWRequestFinish onFinish);
    /// Zips the engine's output log and posts it. Answers whether the post started.
    static bool ZipOutputLogAndUploadToServer(std::string_view url, std::string_view folder, std::string_view uid);
    /// The static configuration's "LOG_UPLOAD_URL", or else the web server's "/upload".
    static std::string logUploadUrl();
    /// The static configuration's "LOG_UPLOAD_TOKEN", which every upload carries.
    static std::string logUploadToken();

    // Files and compression (game_patcher_files.cpp).

    /// A missing file is logged only with `verbose`.
    static std::optional<std::string> LoadTextFromFile(std::string_view path, bool trimStr = false,
                                                       bool verbose = true);
    /// Without an encoding, it is UTF-8 with a byte-order mark.
    static void SaveTextToFile(std::string_view path, std::string_view text, bool autoCreateDir = true,
                               std::optional<engine::TextEncoding> encoding = std::nullopt);
    static bool SaveBytesToFile(std::string_view savePath, engine::ByteView bytes, int32_t size);
    /// In upper case. Throws for a file that cannot be read.
    static std::string MD5File(std::string_view file);
    static std::optional<std::vector<std::string>> DirectoryGetFiles(std::string_view path,
                                                                     std::string_view searchPattern, bool recursive);
    static std::optional<std::vector<std::string>> DirectoryGetDirectories(std::string_view path,
                                                                           std::string_view searchPattern,
                                                                           bool recursive);
    /// The filters are regular expressions, for a file's name and for that of each folder on the way down to it.
    static void FastZipCreateZip(std::string_view zipFileName, std::string_view sourceDirectory, bool recurse,
                                 std::string_view fileFilter = "", std::string_view directoryFilter = "");
    /// Packaged files are read where they lie, so there is nothing to copy.
    static bool ExtractStreamingAssetsFile(std::string_view fileName, std::string_view savePath, bool overwrite);

    // BZip2, and Base64 of it.
    static Bytes CompressStringToBytes(std::string_view text);
    static std::optional<std::string> DecompressBytesToString(const std::optional<Bytes>& bytes);
    static std::optional<Bytes> LoadAndCompressFromFile(std::string_view filePath);
    static std::optional<std::string> StringToBase64String(const std::optional<std::string>& str);
    static std::optional<std::string> Base64StringToString(const std::optional<std::string>& base64String);

    // Scripts still call these, but notices are not stored: each answers none.
    static std::optional<std::string> LoadLocalNotice(int32_t min);
    static std::optional<std::string> SaveLocalNotice(std::string_view content, int32_t min, bool setCopyBuffer);
    static std::optional<std::string> LoadAndSaveMin();

    // The device and the scene (game_patcher_device.cpp).

    /// The names from the root down, joined by "/".
    static std::string GetNodePath(Ref<Transform> node);
    /// Appends the node's name and then its ancestors', nearest first.
    static void RecursiveGetNodePath(Ref<Transform> node, Ref<List<std::string>> nodeNames);
    /// In bytes, where the persistent folder lies; 0 if that cannot be found out.
    static int64_t GetFreeSpaceSize();
    static bool IsTapTapInstalled();
    /// Leaves out a field whose name or value is empty.
    static void FormAddString(Ref<engine::HttpForm> form, std::string_view key, std::string_view value);
    /// Posts the device's description with its benchmark scores.
    static void DeviceReport(float score, float score1, std::string_view ext);

private:
    using TextReader = std::function<void(std::string_view text)>;

    static void ReadConfig(std::string_view fileName, bool inpack, const TextReader& read);
    static std::optional<std::string> ReadConfigFile(std::string_view path, const TextReader& read);
    static Ref<TextMap> ParseTextMap(std::string_view text);

    template <class T>
    static auto Parse(std::string_view text) {
        if constexpr (std::is_same_v<T, TextMap>) {
            return ParseTextMap(text);
        } else if constexpr (std::is_same_v<T, engine::Json>) {
            return engine::Json::Parse(text);
        } else {
            return engine::FromJson<T>(engine::Json::Parse(text), {.tolerant = true});
        }
    }
};

}  // namespace ZR::Framework
