#pragma once

#include "binding/lua_vm.h"
#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace QVClient {

/// For trying table views by hand. It runs its script in a VM of its own, with `self` and `lua_safe_bind`, and calls
/// the script's functions `awake`, `start` and `ondestroy`.
class LuaTableDataTest : public Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// Logs the table bound as "one": through the typed reads, and then through the indexer.
    void PrintTable() const;

    AUTHORED std::string script;

private:
    void CallScript(const char* function) const;

    Ref<binding::LuaVm> vm;
    binding::LuaTable environment;
};

}  // namespace QVClient
