// A number tip on the flat HUD layer, such as the change of a deck or grave count with its prefix. Tips posted at one
// place in one step of the battle are merged into one, and the merged tips appear one by one.
//
//   BattleAPI::FireEventShow2DHpChange("Deck ", deckPos, EventBattleHPChange::E_TYPE::ADD, 1);

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/hud/battle_hud_pool_base.h"
#include "battle/hud/pooled_mb.h"
#include "battle/hud/ring_queue.h"
#include "battle/scene/hud_tip_events.h"
#include "core/runtime/prelude.h"
#include "engine/math/color.h"

namespace engine {
class ClipPlayer;
class Image;
class Label;
}  // namespace engine

namespace QVClient::Battle {

class BattleHUDUI2DTip : public PooledMB {
public:
    struct SpriteInfo {
        std::string spritePath;
        Vec2 bgSize;
        /// 0 or less keeps the label's own size.
        float fontSize = 0;
    };

    /// The prefix, then "+" and `AddColor` for an increase or "-" and `SubColor` otherwise, then the value, at a world
    /// position; the tip waits until `StartPlayHUDAnim`.
    void InitNumText(EventBattleHPChange::E_TYPE changeType, std::string_view prefixText, std::string_view valText,
                     Vec3 initPos);
    /// Starts the tip's clock from 0, shows it and plays its animation from the start.
    void StartPlayHUDAnim();

    void OnFixedUpdate() override;
    /// Gives back the background's sprite.
    void OnDestroy() override;

    AUTHORED Color AddColor;
    AUTHORED Color SubColor;
    AUTHORED Ref<engine::Label> textCtl;
    AUTHORED Ref<engine::Image> ImageCom;
    AUTHORED SpriteInfo bgInfo;
    AUTHORED float LastingTime = 0;
    AUTHORED Ref<engine::ClipPlayer> animCtl;
    /// Negative while the tip waits, 0 and upwards while it plays.
    float mElpasedTime = 0;
    NO_SCRIPT std::string mTextSb;
    /// The background's sprite, whose reference the tip holds while it lives.
    NO_SCRIPT std::optional<std::string> mBackgroundTaken;
};

/// Shows the flat HUD's number tips under the 2D HUD root.
class BattleHUD2DTipPool : public BattleHUDPoolBase<BattleHUDUI2DTip> {
public:
    void Init(Ref<Scope::QVScope> parentScope) override;
    std::string GetPreLoadPath() override;
    std::string poolTag() override;
    int32_t preLoadCnt() override;
    /// The 2D HUD root; none when it does not exist.
    Ref<Transform> hostRoot() override;

    NO_SCRIPT Lease<Scope::QVScope> thisScope;
    /// Collected since the last merge.
    NO_SCRIPT std::vector<EventHUD2DTipNumberShow> numTipAllDataList;
    /// Merged, waiting to be shown.
    NO_SCRIPT RingQueue<EventHUD2DTipNumberShow> numTipMergeDataQueue;
    /// Present exactly while its routine is pending.
    NO_SCRIPT std::optional<engine::RoutineHandle> curNumTipMergeHandle;
    NO_SCRIPT std::optional<engine::RoutineHandle> curNumTipInitHandle;

protected:
    void OnReturnToPool() override;

private:
    void onHUDTipNumberShow(EventHUD2DTipNumberShow& evt);
    void onHUDTipReturn(EventHUD2DTipReturn& evt);
    /// Merges what one step collected by place and change, then has the merged tips shown.
    Routine MergeHUDTipData();
    /// Shows the merged tips one by one, 0.5 battle seconds apart.
    Routine InitNumTipShow();
    /// Ends both routines and forgets whatever they had to do.
    void StopShowing();
};

}  // namespace QVClient::Battle
