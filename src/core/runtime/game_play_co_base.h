// The base of the app-flow procedures and of the battle's sub-procedures.

#pragma once

#include "core/runtime/qv_lua_co_rountine.h"

namespace QVClient {

/// The base of the parameter structs.
struct ICoParamBase {
    /// The path of the scope to run under.
    std::string scopeName;
};

namespace Battle {

class GamePlayCoBase : public QVLuaCoRountine {
public:
    virtual std::string CoTag() const = 0;

    /// Real time, whatever the game's speed.
    float GetTime() const override;

    std::string ScopeName() const;
    void SetScopeName(std::string name);
    /// The routine that this object is running.
    RoutineHandle curHandler() const;
    void SetcurHandler(RoutineHandle handle);

    /// Waits until no routine of `mListSubCo` is running, and then empties the list.
    Wait WaitForSubCo();

protected:
    void OnReturnToPool() override;

    std::vector<RoutineHandle> mListSubCo;

private:
    bool ForgetSubCoOnceEnded();

    std::string scopePath;
    RoutineHandle handler;
};

}  // namespace Battle
}  // namespace QVClient
