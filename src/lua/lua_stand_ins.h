// Objects through which a script's table implements an interface of the host. Each call goes to the table's function of
// the same name, with the table first; one that the table lacks does nothing.
//
//   local listener = QVClient.LuaGameEventListener({ OnReceive = function(self, event) ... end })

#pragma once

#include "binding/lua_handle.h"
#include "core/runtime/framework/game_event.h"
#include "core/runtime/pooled_object.h"

namespace QVClient {

class LuaGameEventListener final : public Object, public ZR::Framework::GameEventListener {
public:
    explicit LuaGameEventListener(binding::LuaTable table);

    void OnReceive(Ref<ZR::Framework::GameEvent> ge) override;

private:
    binding::LuaTable table;
};

/// `Host` and `PoolSeqID` are fields of the table.
class LuaPooledObject final : public IPooledObject {
public:
    explicit LuaPooledObject(binding::LuaTable table);

    Ref<IObjPool> Host() const override;
    void SetHost(Ref<IObjPool> pool) override;
    uint32_t PoolSeqID() const override;
    void SetPoolSeqID(uint32_t id) override;
    void GetFromPool() override;
    void ReturnToPool() override;
    void ClearPool() override;

private:
    binding::LuaTable table;
};

}  // namespace QVClient
