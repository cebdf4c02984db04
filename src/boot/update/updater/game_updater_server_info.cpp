// The second step of a run: ask the web server what to download and where the game server is.

#include "boot/update/patcher/client_dlc.h"
#include "boot/update/patcher/game_patcher.h"
#include "boot/update/updater/game_updater.h"
#include "core/log/qv_log.h"
#include "core/settings/static_config.h"
#include "engine/codec/json.h"
#include "engine/http/http_message.h"
#include "engine/object/strings.h"
#include "engine/routine/component_routines.h"
#include "net/login/platform/platform_sdk.h"

namespace ZR::Framework {
namespace {

namespace Strings = engine::Strings;
using QVClient::QVLog;
using Error = GameUpdater::UpdateError;

// Recorded for each request, retries included, while the step below is recorded for each answer,
// good or bad.
constexpr int32_t kStepAttempt = 200014;
constexpr int32_t kStepAnswer = 200015;
// Failures at counts 1 and 2 are retried silently, and the one at 3 is shown; since the test is a
// remainder, counts 4 and 5 are silent again and 6 is shown.
constexpr int32_t kAttemptsPerError = 3;
// Host and port are replaced as a pair when the server's record yields no usable address.
constexpr std::string_view kLoopbackHost = "127.0.0.1";
constexpr int32_t kFallbackPort = 10101;

constexpr int32_t kNotFound = 404;
constexpr int32_t kFirstServerError = 500;

/// A web server that says it has no server info, or fails at it, is up but does not serve the game's update yet.
bool AnsweredWithoutAnUpdate(std::string_view error) {
    // An error text without a status, such as one for a lost connection, gives false. So does 403,
    // while 404 and 503 give true.
    const std::optional<int32_t> status = engine::HttpOutcome::StatusOf(error);
    return status && (*status == kNotFound || *status >= kFirstServerError);
}

// Missing, empty and only white space all count as blank.
bool IsBlank(const std::optional<std::string>& text) {
    return !text || Strings::Trim(*text).empty();
}

/// The record from the answer: each member a text, a number or a boolean, which is taken as it is spelt.
Ref<GameUpdater::ServerInfo> ParseServerInfo(std::string_view text) {
    const engine::Json json = engine::Json::Parse(text);
    if (!json.IsObject()) throw engine::Error(Format("the answer is {0}, not an object", json.KindName()));
    const auto info = Make<GameUpdater::ServerInfo>();
    // Ties each JSON key to the field it fills. ToJson holds the same table in the other
    // direction, so a new member has to be added to both.
    const std::pair<std::string_view, std::optional<std::string>*> members[] = {{"ver", &info->ver},
                                                                                {"cdn", &info->cdn},
                                                                                {"cdnbak", &info->cdnbak},
                                                                                {"host", &info->host},
                                                                                {"port", &info->port},
                                                                                {"phost", &info->phost},
                                                                                {"pport", &info->pport},
                                                                                {"newapp", &info->newapp},
                                                                                {"notice", &info->notice},
                                                                                {"state", &info->state},
                                                                                {"tag", &info->tag},
                                                                                {"md5", &info->md5},
                                                                                {"supportver", &info->supportver},
                                                                                {"forceupdate", &info->forceupdate},
                                                                                {"packresetver", &info->packresetver}};
    for (const auto& member : json.Members()) {
        // Applies to every member, known or not: a single nested value makes the whole answer
        // invalid.
        if (member.value.IsArray() || member.value.IsObject())
            throw engine::Error(Format("{0} is {1}", member.key, member.value.KindName()));
        for (const auto& [key, field] : members) {
            // Unknown keys are ignored here, and a null leaves the field unset, just as if the key
            // were missing.
            if (member.key == key && !member.value.IsNull()) *field = member.value.PlainText();
        }
    }
    // Only cdn is required at this point, because ContentUrl later reads it without a check. A
    // missing ver is left to ReadServerInfo, which has its own error code for it.
    if (!info->cdn) throw engine::Error("the answer has no cdn");
    return info;
}

/// A version names a file of the patch folder, whose other files are then deleted: it must stay a plain name.
void CheckVersionIsAName(const std::string& version) {
    // For example, "1.2/x" would lead into another folder once it is put into the name of the
    // patch list.
    if (Strings::Contains(version, "/") || Strings::Contains(version, "\\") || Strings::Contains(version, ".."))
        throw engine::Error(Format("ver is no plain version: {0}", version));
}

int32_t PortOf(const std::string& text) {
    return Strings::ToInt32(Strings::Trim(text));
}

std::string ContentUrl(const std::string& base) {
    // Trailing slashes are cut so that exactly one separates the parts: in "cdn/a//" the last
    // other character is at index 4, so five characters, "cdn/a", are kept. A base of nothing but
    // slashes becomes empty, since npos + 1 is 0.
    return Format("{0}/{1}", base.substr(0, base.find_last_not_of('/') + 1), GamePatcher::platformDir());
}

engine::Json ToJson(const GameUpdater::ServerInfo& info) {
    engine::Json json = engine::Json::Object({});
    const std::pair<std::string_view, const std::optional<std::string>*> members[] = {
        {"ver", &info.ver},
        {"cdn", &info.cdn},
        {"cdnbak", &info.cdnbak},
        {"host", &info.host},
        {"port", &info.port},
        {"phost", &info.phost},
        {"pport", &info.pport},
        {"newapp", &info.newapp},
        {"notice", &info.notice},
        {"state", &info.state},
        {"tag", &info.tag},
        {"md5", &info.md5},
        {"supportver", &info.supportver},
        {"forceupdate", &info.forceupdate},
        {"packresetver", &info.packresetver}};
    // An unset field is written as null instead of being left out, so every key is present in the
    // result.
    for (const auto& [key, field] : members) json.Set(key, *field ? engine::Json(**field) : engine::Json(nullptr));
    return json;
}

}  // namespace

// Asks the web server for the record of this client. The answer comes back in OnLoadServerInfo,
// which either comes here again for a retry or continues with the patch list.
void GameUpdater::LoadServerInfo() {
    RecordStep(kStepAttempt);
    // Checked before the counter is raised, so a start without a network does not use up one of
    // the attempts.
    if (!IsNetworkValid()) return SetError("Network invalid.", Error::NetworkInvalid);
    SetCurStage(UpdateStage::LoadingServerInfo);
    // A client without a saved version asks with 0. For a server name "s" and major version 2 the
    // query ends in k=s.2.
    const int32_t major = _clientVersion.empty() ? 0 : GamePatcher::GetMajorVer(_clientVersion);
    ++_loadServerInfoCount;
    const std::string url =
        Format("{0}/ver?k={1}.{2}", GamePatcher::webServerUrlWithVersion(), GamePatcher::serverName, major);
    StartRoutine(this, GamePatcher::TesselWebGet(url, 0, false, Bind(this, &GameUpdater::OnLoadServerInfo)));
}

Routine GameUpdater::DelayLoadServerInfo() {
    // Lets the failed request's callback return before the next request starts, instead of nesting
    // one in the other.
    co_yield engine::Wait::EndOfFrame();
    LoadServerInfo();
}

void GameUpdater::OnLoadServerInfo(const std::optional<std::string>& text, const std::optional<Bytes>&, int32_t,
                                   const std::optional<std::string>& errorStr) {
    RecordStep(kStepAnswer);
    if (errorStr && !errorStr->empty()) {
        if (_loadServerInfoCount % kAttemptsPerError != 0) {
            StartRoutine(this, DelayLoadServerInfo());
            return;
        }
        // Set only when the failure is about to be shown, and before SetError, so that the flag is
        // ready when the error is raised.
        _serverNotReady = AnsweredWithoutAnUpdate(*errorStr);
        return SetError(*errorStr, Error::LoadServerInfoError);
    }
    if (IsBlank(text)) return SetError("serverInfo text is empty.", Error::ServerInfoEmpty);

    try {
        // Has two ways to fail: what it throws becomes a parse error below, and what it reports
        // through SetError is seen only from the stage.
        ReadServerInfo(*text);
    } catch (const std::exception& error) {
        return SetError(Format("Parse ServerInfo failed. text: {0} error: {1}", *text, error.what()),
                        Error::ParseServerInfoFailed);
    }
    // ReadServerInfo returns no result, so the failed stage is the only sign that it has already
    // raised an error; without this check the run would go on to the patch list.
    if (_curStage == UpdateStage::UpdateFailed) return;

    QVLog::Info("OnLoadServerInfo ver: {0} res: {1} host: {2} port: {3}", GamePatcher::newVersion,
                GamePatcher::resourceUrl, GamePatcher::serverHost, GamePatcher::serverPort);
    // Tested only after the record has been stored, because the state comes from that same record.
    if (GamePatcher::serverState == "maintain1" && !GamePatcher::CanSkipMaintain())
        return SetError("server maintain1.", Error::ServerMaintain);
    ZR::PlatformSDK::GetIns();
    LoadPatchList();
}

/// Stops at the first error that it raises; anything it throws is a parse failure.
void GameUpdater::ReadServerInfo(const std::string& text) {
    const Ref<ServerInfo> info = ParseServerInfo(text);
    if (IsBlank(info->ver)) return SetError(Format("newVersion is empty. text: {0}", text), Error::EmptyNewVersion);
    CheckVersionIsAName(*info->ver);

    // Nothing is stored before the record has passed every check that can throw.
    std::string host = GamePatcher::serverHost;
    int32_t port = GamePatcher::serverPort;
    // Host and port count only together. With a host but a blank port, both are passed over in
    // favour of phost and pport. If pport is blank as well, the port known so far stays.
    if (!IsBlank(info->host) && !IsBlank(info->port)) {
        host = *info->host;
        port = PortOf(*info->port);
    } else {
        host = info->phost.value_or("");
        if (!IsBlank(info->pport)) port = PortOf(*info->pport);
    }

    GamePatcher::newVersion = *info->ver;
    // Only the text 1, with or without white space around it, forces an update; any other value
    // reads as no.
    _forceUpdate = !IsBlank(info->forceupdate) && Strings::Trim(*info->forceupdate) == "1";
    GamePatcher::serverHost = host;
    GamePatcher::serverPort = port;
    GamePatcher::newAppDownloadPage = info->newapp.value_or("");
    // Either half missing replaces both, so a host from the server is never combined with the
    // fallback port.
    if (IsBlank(GamePatcher::serverHost) || GamePatcher::serverPort == 0) {
        GamePatcher::serverHost = kLoopbackHost;
        GamePatcher::serverPort = kFallbackPort;
    }
    GamePatcher::serverState = info->state.value_or("");
    GamePatcher::serverTag = info->tag.value_or("");

    if (!_skipVersionCheck && !IsBlank(info->supportver)) {
        const int64_t client = GamePatcher::GetPatchVersionInt64(_clientVersion);
        const int64_t required = GamePatcher::GetPatchVersionInt64(*info->supportver);
        // Zero on either side turns the check off. With client 5 and required 7 the run stops;
        // with client 0 or with 7 against 7 it goes on.
        if (client < required && client != 0 && required != 0)
            return SetError(Format("Unsupportted version. {0} < {1}", client, required), Error::VersionError);
    }
    if (!IsBlank(info->packresetver)) {
        // An empty optional means the text could not be read. Otherwise the groups are kept for
        // ChooseDownloadsOf, which then takes the full pack for those in its pack range even if a
        // version is installed.
        _dlcGroupsToReset = ClientDLC::ResetClientDLCPackVersion(ClientDLC::clientDLCSavePath(), *info->packresetver);
        if (!_dlcGroupsToReset) {
            return SetError(Format("packresetver format incorrect. {0}", *info->packresetver),
                            Error::PackResetVerFormatError);
        }
    }

    GamePatcher::resourceUrl = ContentUrl(*info->cdn);
    // Without a backup address in the answer, the one already stored stays in use.
    if (!IsBlank(info->cdnbak)) GamePatcher::resourceUrlBak = ContentUrl(*info->cdnbak);
    // The notice arrives as Base64; one that does not decode becomes an empty text and does not
    // fail the run.
    if (!IsBlank(info->notice)) GamePatcher::noticeText = GamePatcher::Base64StringToString(info->notice).value_or("");
    // LoadPatchList passes this to the downloader along with the file name; it is empty if the
    // server gave none.
    _patchListMd5 = info->md5.value_or("");

    const auto map = Make<StaticConfig::Values>();
    // The same answer is read a second time as flat pairs, so that keys unknown to ServerInfo can
    // override settings too. The notice is left out, as it has been stored above.
    for (auto& [key, value] : engine::Json::ParseFlat(text)) {
        if (key != "notice") map->insert_or_assign(std::move(key), std::move(value));
    }
    // Remembered before the merge, which may change it. The versioned server address is reset only
    // if the setting really changed.
    const bool withoutUrlVersion = StaticConfig::DISABLE_URLVER;
    StaticConfig::MergeStaticConfig(map);
    if (StaticConfig::DISABLE_URLVER != withoutUrlVersion) GamePatcher::SetwebServerUrlWithVersion(std::nullopt);

    if (_isTestingClient) {
        // The notice is dropped only after noticeText has taken it, so the text kept for a testing
        // client holds the record without it.
        info->notice.reset();
        _serverInfoJsonStr = ToJson(*info).ToString();
    }
}

}  // namespace ZR::Framework
