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
        ListenTo({"ShowMessageBox", "OnShowLoginQueue", "EnterGame", "UIOpenLegacyPanel", "StartPing",
                  "EditSettingSuccess", "RequestOpenGift", "CreatePVERoomRequest"});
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
