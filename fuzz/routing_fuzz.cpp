// The input is one message from the server, which goes the whole way: packet, dispatch, agency, Lua table. Its id
// chooses among all types of the wire schema. A script must hear of each message exactly once, whatever is in it.

#include <cstdlib>
#include <string>

#include "binding/lua_vm.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/object/log.h"
#include "lua/qv_lua_manager.h"
#include "net/connection/net_client.h"
#include "net/frames/net_bit_stream.h"
#include "net/frames/net_packet.h"
#include "net/routing/qv_net_manager.h"

namespace {

using engine::Make, engine::Ref;
using QVClient::QVLuaManager, QVClient::QVNetManager;
using TesselNetwork::NetBitStream;

// Boot.lua for the routing test. RegisterMsgPoolInfo collects the type names with their
// "Protocol." prefix cut off, and Expect picks one by id: with 5 types, id 7 gives 7 % 5 + 1 = 3,
// the third, since Lua counts from 1. GameClient looks up the global "client" only when it is
// called, so StartGame can set that after the script has run.
constexpr std::string_view kBoot = R"lua(
    heard = 0
    local router, types = QVClient.QVNetManager.Ins, {}
    Eventer = {MapToCSEvent2ID = {}, CSFireEvent = function() heard = heard + 1 end}
    Network = {
        RegisterMsgPoolInfo = function(name) types[#types + 1] = name:sub(#"Protocol." + 1) end,
        GetDownProtoBuff = function() return {} end,
    }
    function Expect(id) assert(router:CreateLuaMsgAgency(id, types[id % #types + 1], true, 1)) end
    Host.Replace(QVClient.QVNetManager, "GameClient", function() return client end))lua";

class Transport : public ZR::Framework::NetManager {
    void OnReadStreamGlobal(Ref<NetBitStream> stream) override {
        for (std::string skipped : {"user", "token"}) stream->ReadString(skipped);
    }
};

class Client : public ZR::Framework::NetClient<Client> {};

// The order matters: folders and files must be in place before the managers' Init, and the type
// names registered before the first Expect.
Ref<binding::LuaVm> StartGame() {
    engine::Log::SetConsoleEnabled(false);
    // A writable array, because mkdtemp puts the real name in place of the X's; the later uses of
    // folder rely on that.
    char folder[] = "/tmp/brindlemoor-fuzz-XXXXXX";
    const std::string files = std::string(mkdtemp(folder)) + "/GameResource/";
    engine::DataFolders::SetApplication(folder);
    engine::DataFolders::SetPersistent(folder);
    engine::File::Copy(DESCRIPTOR_SET, files + "Message/pack_msg");
    engine::File::Write(files + "LuaScripts/Boot.lua", kBoot);
    // The scripts boot only beside the game's tables, of which there need be none.
    engine::File::Write(files + "LuaScripts/DataTable/LuaConfEntry.lua",
                        std::string_view("TableKey2ID, TableRootObjs, TableLineObjs = {}, {}, {}"));

    Client::Instance()->SetManager(Make<Transport>());
    QVNetManager::Ins()->Init();
    QVLuaManager::Ins()->Init();
    QVNetManager::Ins()->RegisterMsgPoolInfo();
    engine::Folder::Delete(folder);

    const Ref<binding::LuaVm> vm = QVLuaManager::Ins()->LuaEnv();
    vm->Globals().Set("client", Ref<ZR::Framework::NetClientBase>(Client::Instance()));
    std::atexit(engine::ResetAll);
    return vm;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Started by the first input and shared by all later ones. The weak reference leaves the
    // engine's reset at exit free to release the VM.
    static const engine::Weak<binding::LuaVm> vm = StartGame();
    const Ref<NetBitStream> frame = Client::CreateNetBitStream({data, size});
    // The agency for this id has to exist before Tick dispatches the packet.
    vm->Get<binding::LuaFunction>("Expect").Call(frame->GetMsgID());
    const auto heardBefore = vm->Get<int64_t>("heard");

    Client::Instance()->GetNetManager()->AddPacket(Make<TesselNetwork::NetPacket>(frame));
    Client::Instance()->Tick(0);
    // The count runs on across inputs, so only the difference tells: after 4, a lost message
    // leaves 4 and one delivered twice gives 6.
    if (vm->Get<int64_t>("heard") != heardBefore + 1) std::abort();
    vm->Tick();
    return 0;
}
