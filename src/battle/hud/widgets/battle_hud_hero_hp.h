// A hero's life on the board, one for each side, with a mana bar that the scripts can drive; and its pool, which
// shows, refreshes and removes it on the battle's hero events. The widget stays where it is placed.
//
//   BattleAPI::FireEventShowPlayerHP(GlobalDataDefine::BATTLECAMP_ME());

#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "battle/hud/battle_hud_pool_base.h"
#include "battle/hud/pooled_mb.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "core/runtime/prelude.h"
#include "engine/math/color.h"

namespace engine {
class Image;
class WorldText;
}  // namespace engine

namespace QVClient::Battle {

class BattlePlayerData;
struct BattleShowStartEvent;
struct EmbattleStartEvent;
struct EventBattleHPChange;
struct HidePlayerHP;
struct PlayerHPManaUpdateEvent;
struct ShowPlayerHP;

class BattleHUDHeroHP : public BattleHUDUIBase {
public:
    /// Pins the widget in place and notes the entity on the hero's node.
    void InitPlayerInfo(BattlePosPointer pointer);
    /// Binds the side's player, places the widget and shows the player's life.
    void Sel(int32_t side);
    void SelHP(int32_t curHP, int32_t maxHP);
    /// `hpDownColor` below the player's maximum life, `hpNormalColor` otherwise.
    void ShowHpChangeAnim(int32_t hp);
    /// At `myPos` on the local player's side, `enemyPos` on the other.
    void ShowEmbattlePos();
    /// Keeps the place of the deployment.
    void ShowBattleShowPos();

    // For the scripts.
    void Show();
    void Hide();
    /// The bar as it stood before the gain.
    void AddMana(int32_t addMana);
    void SubMana(int32_t subMana);
    void AddHP(int32_t addHp);
    void SubHP(int32_t subHp);

    AUTHORED Ref<Transform> hpRoot;
    AUTHORED Ref<engine::WorldText> hpText;
    AUTHORED Ref<engine::Image> manaImage;
    AUTHORED Vec3 myPos;
    AUTHORED Vec3 enemyPos;
    AUTHORED Color hpNormalColor;
    AUTHORED Color hpDownColor;
    Ref<BattlePlayerData> player;
    BattlePosPointer pointer;

private:
    void SetManaFill(int32_t mana);
};

class BattleHUDHeroHPPool : public BattleHUDPoolBase<BattleHUDHeroHP> {
public:
    void Init(Ref<Scope::QVScope> parentScope) override;
    std::string GetPreLoadPath() override;
    std::string poolTag() override;
    bool createSubCanvas() override;
    int32_t preLoadCnt() override;

    /// The side's widget, or none.
    Ref<BattleHUDHeroHP> GetHUDHeroHP(int32_t side);

    NO_SCRIPT Lease<Scope::QVScope> thisScope;
    /// By client side.
    std::map<int32_t, Ref<BattleHUDHeroHP>> dic;

protected:
    void OnReturnToPool() override;

private:
    void OnPlayerUpdate(PlayerHPManaUpdateEvent& evt);
    void OnPlayerHPChanged(EventBattleHPChange& evt);
    void OnEmbattle(EmbattleStartEvent& evt);
    void OnBattleShow(BattleShowStartEvent& evt);
    void OnPlayerHPShow(ShowPlayerHP& evt);
    void OnPlayerHPHide(HidePlayerHP& evt);
};

}  // namespace QVClient::Battle
