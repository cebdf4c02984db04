#pragma once

#include "assets/game_phase.h"
#include "core/runtime/pooled_object.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"

namespace QVClient {
struct EventBattleReLoginReconnect;
namespace Battle {
class BattlePlayerData;
class QVBattleData;
}  // namespace Battle
namespace Scope {
class QVScope;
}
}  // namespace QVClient

namespace ZR {

struct EventOnFullBattleStart;
struct EventSwitchCharacterEffect;

/// The phase of a battle.
class BattleGamePhase : public Framework::GamePhase {
public:
    explicit BattleGamePhase(std::string name);

    /// Starts the battle's services: at once, or for a battle entered by logging in again, once it has been restored.
    void OnEnter() override;
    void OnLeave() override;

    /// Asks the server for the battle, and starts the services at the first sign of it.
    void WaitUntilRestored();
    void InitBattle();
    /// Switches the scene's real-time shadow, if it has one.
    void _setCharEffect(bool val);

    /// For the scripts: the own camp's player, the enemy camp's, and the running battle's record (made if none).
    SCRIPT_PROPERTY Ref<QVClient::Battle::BattlePlayerData> player1() const;
    SCRIPT_PROPERTY Ref<QVClient::Battle::BattlePlayerData> player2() const;
    SCRIPT_PROPERTY Ref<QVClient::Battle::QVBattleData> CurBattleData() const;

private:
    void onBattleReLoginReconnect(QVClient::EventBattleReLoginReconnect& evt);
    void onBattleEventStart(EventOnFullBattleStart& evt);
    void OnBattleCharacterEffect(EventSwitchCharacterEffect& evt);
    void OnRestored();
    /// Loads the battle's own field in place of the one chosen before the battle was known, and starts the battle
    /// there.
    engine::Routine MoveToTheField(std::string fieldName);

    // Both lie below "globe.battle", and go when that is cleared.
    QVClient::Lease<QVClient::Scope::QVScope> battleScope;
    QVClient::Lease<QVClient::Scope::QVScope> evtScope;
    Ref<SceneObject> tesselLogicRoot;
    engine::RoutineHandle movingTo;
};

}  // namespace ZR
