/*
 * Reads the packaged server list, keeps the chosen index in the preferences and builds the current
 * server from the patcher's values. The list and the current server are separate: a lookup by key
 * tries the list first and falls back on the current server, so a failed load still leaves
 * something to return.
 */
#include "net/login/zr_server_list.h"

#include "boot/data/table_loader.h"
#include "boot/update/patcher/game_patcher.h"
#include "core/log/qv_log.h"
#include "engine/fields/json_fields.h"
#include "engine/io/preferences.h"

namespace QVClient {

using engine::Preferences;
using ZR::Framework::GamePatcher;

bool ZRServerList::Load() {
    UpdateCurServer();
    const std::string text = ZR::Framework::TableLoader::FromFileTxt(FileName);
    if (text.empty()) {
        QVLog::Error("Load ServerList failed.");
        return false;
    }
    try {
        Ref<ServerData> parsed = engine::FromJson<ServerData>(engine::Json::Parse(text), {.tolerant = true});
        if (!parsed) throw std::runtime_error("Load ServerList failed: the file holds null");
        // A null list reads as no servers, which the lookups below can walk.
        if (!parsed->servers) parsed->servers = MakeList<Ref<ServerData::ServerInfo>>();
        // Assigned only once parsing and the null checks are through, so a throw above leaves the
        // previous list in place.
        serverData = std::move(parsed);
    } catch (const std::exception& e) {
        // The message may quote the file, so it is an argument, never the format.
        QVLog::Error("{0}", e.what());
        return false;
    }
    // With nothing stored, the present value stays.
    selected = Preferences::GetInt(SelectedKey, selected);
    return true;
}

void ZRServerList::UpdateCurServer() {
    const auto server = Make<ServerData::ServerInfo>();
    server->name = GamePatcher::serverName;
    server->ip = GamePatcher::serverHost;
    server->port = GamePatcher::serverPort;
    curServer = server;
}

void ZRServerList::Select(int32_t index) {
    // With three servers, 0 to 2 are accepted; before a successful load every index is refused.
    if (!serverData || !serverData->servers || index < 0 || index >= static_cast<int32_t>(serverData->servers->size()))
        return;
    selected = index;
    Preferences::SetInt(SelectedKey, index);
    Preferences::Save();
}

Ref<ZRServerList::ServerData::ServerInfo> ZRServerList::GetServerByKey(std::string_view key) const {
    if (serverData && serverData->servers) {
        for (const Ref<ServerData::ServerInfo>& server : *serverData->servers) {
            if (server && server->key == key) return server;
        }
    }
    return curServer;
}

}  // namespace QVClient
