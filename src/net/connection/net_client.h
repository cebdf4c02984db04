// The door through which every request leaves, and the base of the game's network client.
//
//   class GameClient : public NetClient<GameClient> { ... };
//   GameClient::Instance()->SetManager(Make<GameManager>());
//   GameClient::Instance()->Launch(host);

#pragma once

#include "core/runtime/singleton.h"
#include "engine/object/bytes.h"
#include "net/connection/net_manager.h"

namespace ZR::Framework {

/// All of `NetClient` that does not depend on its class. Being no template, it can be patched like any other code.
class NetClientBase : public Object {
public:
    void SetManager(Ref<NetManager> manager);
    Ref<NetManager> GetNetManager() const;

    void Launch(Ref<Component> routineHost);
    virtual void OnStart();
    /// Once in each logic tick.
    virtual void Tick(float deltaTime);
    void OnPause(bool pause);

    SCRIPT_METHOD bool IsConnected() const;
    bool IsConnectedForRecon() const;
    /// Closes the connection, and ignores whatever it reports from now on.
    void ResetConnection(bool async);

    /// Answers whether the frame went to the transport, which sends it or keeps it until connected; a tester's drop
    /// rule may swallow it instead.
    bool Send(Ref<NetBitStream> stream);
    /// Stamps a request with its order number, just before it is sent.
    virtual void OnSetOrder(Ref<NetBitStream> stream);
    void LogSend(uint16_t msgId) const;

    /// A received message as a frame, long enough for an order and an id however short the message is.
    static Ref<NetBitStream> CreateNetBitStream(engine::ByteView bytes);

    /// For testers: the next request is dropped.
    bool dropUp = false;

protected:
    NetClientBase() = default;

    Ref<NetManager> netMgr;
};

template <class T>
class NetClient : public NetClientBase {
public:
    static Ref<T> Instance() { return Singleton<T>::Instance(); }
    static bool IsCreated() { return Singleton<T>::IsCreated(); }
    static bool Destroyed() { return Singleton<T>::Destroyed(); }
};

}  // namespace ZR::Framework
