// A talk bubble over a unit or a hero, and the pools that hold them: one for units, one for the own hero, one for the
// enemy hero and bosses.

#pragma once

#include <cstdint>
#include <string>

#include "battle/hud/battle_hud_pool_base.h"
#include "battle/hud/pooled_mb.h"
#include "core/runtime/prelude.h"

namespace engine {
class Label;
class StatePlayer;
}  // namespace engine

namespace QVClient::Battle {

class Entity;

class BattleHUDUITalkBubble : public BattleHUDUIBase {
public:
    /// Shows the line and gives the bubble's animation length in seconds; 0 when nothing is shown.
    float InitContent(int32_t talkId, Ref<Entity> talkEntity);
    /// The length of the bubble's clip; 0 without one.
    float ClipTime() const;

    AUTHORED Ref<engine::Label> textCtl;
    /// Holds the bubble's one clip.
    AUTHORED Ref<engine::StatePlayer> animCtl;
};

/// Makes one bubble and hears no events.
class BattleHUDTalkBubblePoolBase : public BattleHUDPoolBase<BattleHUDUITalkBubble> {
public:
    void Init(Ref<Scope::QVScope> parentScope) override;
    int32_t preLoadCnt() override;
};

class BattleHUDBiologyTalkBubblePool : public BattleHUDTalkBubblePoolBase {
public:
    std::string poolTag() override;
    std::string GetPreLoadPath() override;
    int32_t preLoadCnt() override;
};

class BattleHUDMyHeroTalkBubblePool : public BattleHUDTalkBubblePoolBase {
public:
    std::string poolTag() override;
    std::string GetPreLoadPath() override;
};

class BattleHUDEnemyHeroTalkBubblePool : public BattleHUDTalkBubblePoolBase {
public:
    std::string poolTag() override;
    std::string GetPreLoadPath() override;
};

}  // namespace QVClient::Battle
