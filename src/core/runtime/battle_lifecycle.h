// What the battle calls on the services that live with it.

#pragma once

namespace QVClient {

class IBattleInitFunc {
public:
    virtual void InitOnBattleStart() = 0;
    virtual void UnInitOnBattleEnd() = 0;

protected:
    ~IBattleInitFunc() = default;
};

class IBattleUpdate {
public:
    virtual void Update(float fDelta) = 0;

protected:
    ~IBattleUpdate() = default;
};

}  // namespace QVClient
