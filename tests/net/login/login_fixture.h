// The game's network client on its own transport, with the sample's scripts listening to what the host tells them.

#pragma once

#include "core/app/zr_root.h"
#include "engine/scene/component.h"
#include "net/frames/net_bit_stream.h"
#include "net/frames/net_packet.h"
#include "net/login/zr_net_client.h"
#include "net/login/zr_net_manager.h"
#include "net/routing/qv_net_manager.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"

namespace ZR {

// Shows what a script receives: values in order, tables by their values in key order, host callbacks as "callback".
constexpr auto kListen = R"lua(
    heard = {}
    local function show(value)
        if type(value) == "function" then return "callback" end
        if type(value) ~= "table" then return tostring(value) end
        local keys = {}
        for key in pairs(value) do keys[#keys + 1] = key end
        table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
        local parts = {}
        for _, key in ipairs(keys) do parts[#parts + 1] = tostring(key) .. "=" .. show(value[key]) end
        return "{" .. table.concat(parts, ",") .. "}"
    end
    for _, name in ipairs(...) do
        Eventer.Listen(name, function(...)
            local values = table.pack(...)
            local parts = {}
            for i = 1, values.n do parts[i] = show(values[i]) end
            heard[#heard + 1] = name .. "(" .. table.concat(parts, ",") .. ")"
        end)
    end)lua";

class LoginFixture : public testing_support::ScriptFixture {
protected:
    struct RoutineHost : Component {};

    explicit LoginFixture(const std::map<std::string, std::string>& tables = {}) {
        client->SetManager(transport);
        client->Launch(Spawn<RoutineHost>());
        BootSample();
        QVClient::QVNetManager::Ins()->Init();
        if (!tables.empty()) {
            testing_support::InstallTables(tables);
            testing_support::LoadTables();
        }
        Lua(engine::Format(
            "local listen = load([[{0}]]); listen({{'ShowMessageBox', 'OnShowLoginQueue', 'EnterGame', "
            "'UIOpenLegacyPanel', 'StartPing', 'EditSettingSuccess', 'RequestOpenGift', 'CreatePVERoomRequest'}})",
            kListen));
    }

    static std::string Heard() {
        return Lua<std::string>("local all = table.concat(heard, ' '); heard = {}; return all");
    }

    /// Hands a message from the server, numbered so, to the dispatch of one tick.
    void Receive(uint16_t id, uint32_t order, engine::ByteView payload = {}) {
        const auto frame = Make<NetBitStream>(id);
        frame->SetOrder(order);
        frame->WriteInt(0);  // two empty strings
        frame->WritePayload(payload);
        transport->AddPacket(Make<TesselNetwork::NetPacket>(frame));
        transport->Tick();
    }

    const Ref<ZRNetClient> client = ZRNetClient::Instance();
    const Ref<ZRNetManager> transport = Make<ZRNetManager>();
    const Ref<ZRRoot> root = ZRRoot::Instance();
};

}  // namespace ZR
