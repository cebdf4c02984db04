// The game servers that the package lists, the player's stored choice among them, and the current server: the one the
// client connects to after the web login. The current server comes from the update state, never from the list.
//
//   ZRServerList::Instance()->Load();
//   Ref<ZRServerList::ServerData::ServerInfo> server = ZRServerList::Instance()->GetCurrentServer();

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/runtime/singleton.h"
#include "engine/object/annotations.h"

namespace QVClient {

class ZRServerList : public ZR::Framework::Singleton<ZRServerList> {
public:
    /// The packaged "Table/ServerList.json".
    class ServerData : public Object {
    public:
        class ServerInfo : public Object {
        public:
            AUTHORED std::string key;
            AUTHORED std::string name;
            /// A host name or an address.
            AUTHORED std::string ip;
            AUTHORED int32_t port = 0;
            AUTHORED std::string servername;
        };

        AUTHORED Ref<List<Ref<ServerInfo>>> servers = MakeList<Ref<ServerInfo>>();
    };

    static constexpr std::string_view FileName = "Table/ServerList.json";
    static constexpr std::string_view SelectedKey = "selectedServerIndex";

    /// Builds the current server first, so that it exists even when the file is missing or bad, which is logged and
    /// answered with false; the list then keeps what it held.
    bool Load();
    /// Takes the server's name, host and port from the update state as they are now.
    void UpdateCurServer();
    /// Remembers a listed entry at once; any other index is ignored.
    void Select(int32_t index);
    /// None before the first `Load` or `UpdateCurServer`.
    Ref<ServerData::ServerInfo> GetCurrentServer() const { return curServer; }
    /// The first listed server with exactly that key, else the current server.
    Ref<ServerData::ServerInfo> GetServerByKey(std::string_view key) const;

    Ref<ServerData> serverData;
    Ref<ServerData::ServerInfo> curServer;

    NO_SCRIPT int32_t Selected() const { return selected; }

private:
    int32_t selected = 0;
};

}  // namespace QVClient
