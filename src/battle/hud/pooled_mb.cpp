#include "battle/hud/pooled_mb.h"

#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

void PooledMB::DoOnReturn() {
    onReturn();
}

void PooledMB::DoOnGet() {
    onGet();
}

void PooledMB::onReturn() {}

void PooledMB::onGet() {}

bool BattleHUDUIBase::Visible() const {
    BATTLE_UNBUILT();
    return false;
}

void BattleHUDUIBase::SetVisible(bool value) {
    BATTLE_UNBUILT();
    (void)value;
}

Vec3 BattleHUDUIBase::GetEntityFollowingPos() {
    return {};
}

void BattleHUDUIBase::Init() {}

void BattleHUDUIBase::OnCreate() {}

void BattleHUDUIBase::OnFixedUpdate() {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle
