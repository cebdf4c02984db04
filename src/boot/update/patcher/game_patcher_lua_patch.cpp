#include "binding/lua_vm.h"
#include "boot/update/patcher/game_patcher.h"
#include "boot/update/patcher/request_utils.h"
#include "core/log/qv_log.h"
#include "core/util/signed_script.h"
#include "engine/codec/ascii.h"
#include "lua/qv_lua_manager.h"

namespace ZR::Framework {

namespace {

using QVClient::QVLog;

enum class LuaPatchResult : int32_t { Ran = 0, RequestFailed = -1, Empty = -2, Refused = -3, NotStarted = -4 };

void Report(const GamePatcher::OnLuaPatchLoaded& cb, LuaPatchResult result) {
    if (cb) cb(static_cast<int32_t>(result));
}

/// Runs the answer's script if its signature verifies, and otherwise answers with the reason.
std::optional<std::string> RunVerified(const std::optional<std::string>& answer) {
    const std::optional<std::string> script = GamePatcher::Base64StringToString(answer);
    if (!script || script->empty()) return "the answer does not decode";
    const std::optional<std::string_view> body =
        QVClient::SignedScript::Verified(*script, QVClient::SignedScript::PackagedKey());
    if (!body) return "the script's signature does not verify";
    const Ref<binding::LuaVm> vm = QVClient::QVLuaManager::Ins()->LuaEnv();
    if (!vm) return "there is no Lua VM";
    try {
        vm->Run(*body, "chunk");
    } catch (const std::exception& error) {
        return error.what();
    }
    return std::nullopt;
}

}  // namespace

void GamePatcher::LoadLuaPatch(std::string name, OnLuaPatchLoaded cb) {
    // The name comes from the scripts, which may have it from a server: it stays one value of the query.
    const std::string url =
        Format("{0}/lua?id={1}&k={2}", webServerUrlWithVersion(), serverId(), engine::Percent::Encode(name));
    const auto onAnswer = [name, cb](const std::optional<std::string>& text, const std::optional<Bytes>&, int32_t,
                                     const std::optional<std::string>& errorStr) {
        if (errorStr && !errorStr->empty()) {
            Report(cb, LuaPatchResult::RequestFailed);
            return QVLog::Error("LoadLuaPatch error: {0} name: {1}", *errorStr, name);
        }
        if (!text || text->empty()) {
            Report(cb, LuaPatchResult::Empty);
            return QVLog::Error("LoadLuaPatch empty text. name: {0}", name);
        }
        if (const std::optional<std::string> failure = RunVerified(text)) {
            Report(cb, LuaPatchResult::Refused);
            return QVLog::Error("LoadLuaPatch error: {0} name: {1}", *failure, name);
        }
        Report(cb, LuaPatchResult::Ran);
    };
    if (!RequestUtils::Instance()->StartTesselWebGet(url, 0, false, onAnswer).IsValid()) {
        Report(cb, LuaPatchResult::NotStarted);
        QVLog::Error("LoadLuaPatch StartTesselWebGet failed. name: {0}", name);
    }
}

}  // namespace ZR::Framework
