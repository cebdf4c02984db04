// The sample's scripts and the router, on a real transport.

#pragma once

#include "engine/scene/component.h"
#include "events/qv_scope.h"
#include "lua/qv_lua_manager.h"
#include "net/connection/net_client.h"
#include "net/frames/net_bit_stream.h"
#include "net/frames/net_packet.h"
#include "net/routing/qv_net_manager.h"
#include "net/routing/reconnect_events.h"
#include "support/game/stand_in_server.h"
#include "support/game/table_data.h"

namespace QVClient {

using TesselNetwork::NetBitStream;

template <class Event>
void Fire(Event event) {
    Scope::GameEventService::Ins()->Fire(event);
}

inline void FireAttemptFailed() {
    Fire(EventWeakReconnectFailed{{}, EventWeakReconnectFailed::E_FailedType::ATTEMPT_FAILED});
}

/// The least that a game adds to the transport. It has no server until it is given one.
class TestTransport : public ZR::Framework::NetManager {
public:
    void SetServerIPPort(std::string mainIp, int32_t mainPort) override {
        ip = mainIp;
        port = mainPort;
    }
    bool OnSetGameServerIPPort() override { return port != 0; }
    void OnConnectFailed(Ref<NetBitStream>) override { FireAttemptFailed(); }
    void OnReadStreamGlobal(Ref<NetBitStream> stream) override {
        for (std::string skipped : {"user", "token"}) stream->ReadString(skipped);
    }
};

class TestClient : public ZR::Framework::NetClient<TestClient> {};

class RouterFixture : public testing_support::ServerFixture {
protected:
    struct RoutineHost : Component {};

    RouterFixture() {
        InstallSample();
        testing_support::LoadTables();
        client->SetManager(transport);
        client->Launch(Spawn<RoutineHost>());
        router->Init();

        scripts->RequireBoot(true);
        scripts->LuaEnv()->Globals().Set("client", Ref<ZR::Framework::NetClientBase>(client));
        Lua(R"lua(
            router = QVClient.QVNetManager.Ins
            Host.Replace(QVClient.QVNetManager, "GameClient", function() return client end)
            require "Core/Network"
            require "Core/Connection"
            require "Core/Session"

            -- What the scripts' network facade does with a send and its flags.
            function Network.Send(id, name, fields, flags)
                flags = flags or 0
                if flags & Network.CHECK_INTERVAL ~= 0 and not router:ValidSendInterval(id) then
                    return router:StartReconnect("Ping_Interval_Timeout")
                end
                if flags & Network.RECORD_TIME ~= 0 then router:RecordSendTime(id) end
                local stream = TesselNetwork.NetBitStream(Host.MessageIdentifiers.ID(id))
                stream:WriteString("wren")
                stream:WriteString("token")
                stream:WriteDynamicProto(router:LuaTableToDynamic("Protocol." .. name, fields))
                client:Send(stream)
                if flags & Network.AWAIT_REPLY ~= 0 then router:StartResponsiveTimeout(10) end
            end

            attempts = 0
            Host.Replace(QVClient.ProcedureReconnectBase, "DoReconnect", function(procedure)
                attempts, lastKind = attempts + 1, procedure.CoTag
                Network.Send(10011, "LogicReconnectionRequest", {})
            end)
            Eventer.Listen("OnLuaRepMsgSuccess", function(_, _, message) received = message end))lua");
        RecordEvents();
        scripts->GetLuaGameFunc();
        router->RegisterMsgPoolInfo();
    }

    /// Dispatches a message from the server.
    void Receive(uint16_t id, engine::ByteView payload = {}) {
        const auto frame = Make<NetBitStream>(id);
        frame->WriteInt(0);  // two empty strings
        frame->WritePayload(payload);
        transport->AddPacket(Make<TesselNetwork::NetPacket>(frame));
        transport->Tick();
    }

    static int32_t Attempts() { return Lua<int32_t>("return attempts"); }

    /// Points the transport at the stand-in server, and steps until the sample's boot has loaded the game's modules,
    /// which it does over the ticks.
    void UseTheStandInServer() {
        transport->SetServerIPPort(testing_support::StandInServer::kHost, Server().GamePort());
        RunUntil("Login ~= nil and Network.ToRecord ~= nil");
    }

    /// Steps still frames, ticking the transport and the scripts, until the Lua condition holds.
    void RunUntil(std::string_view condition) {
        StepStillUntil([&] {
            transport->Tick();
            scripts->Update(0);
            return Lua<bool>(Format("return {0}", condition));
        });
    }

    /// Enters the game as "wren", and steps until the scripts have what the server tells at the entry.
    void EnterTheGame() {
        Lua("GiftDataMgr.gifts = {} Eventer.CSFireEvent('EnterGame', {'wren', 'a token', '1.0'})");
        RunUntil("Login.user ~= nil and #GiftDataMgr.gifts > 0 and not Network.IsWaiting()");
    }

    const Ref<TestClient> client = TestClient::Instance();
    const Ref<TestTransport> transport = Make<TestTransport>();
    const Ref<QVNetManager> router = QVNetManager::Ins();
    const Ref<QVLuaManager> scripts = QVLuaManager::Ins();
};

}  // namespace QVClient
