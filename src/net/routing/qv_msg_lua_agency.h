// The scripts' claim on one message id: a notification for the whole run, or the reply to one request.

#pragma once

#include <string>

#include "binding/lua_handle.h"
#include "core/runtime/pooled_object.h"

namespace QVClient {

class QVMsgLuaAgency : public PooledObject {
public:
    /// `protoName` is without its package, and empty for a message that is not to be decoded.
    void Init(uint16_t downMsgId, std::string_view protoName, uint16_t upMsgId, bool hasLuaProcFunc);

    uint16_t DownMsgID() const;
    /// The request that it answers; 0 for a notification.
    uint16_t UpMsgId() const;
    std::string DownProtoName() const;
    /// Whether the scripts want the message as a table.
    bool HasLuaProcFunc() const;
    bool IfNotify() const;
    /// The arguments of its event, which are the same table every time.
    binding::LuaTable evtParamTable() const;

    /// Fires "OnLuaRepMsgSuccess" with the id, `IfNotify` and the table, which may be none.
    void ImplEventParam(binding::LuaTable msgDataTable);

protected:
    void OnReturnToPool() override;

private:
    uint16_t downId = 0;
    uint16_t upId = 0;
    std::string downName;
    bool wantsTable = false;
    binding::LuaTable arguments;
};

}  // namespace QVClient
