// The marks over a board slot: the four push directions a unit may take, the pushes a tutorial recommends, and the
// marker of a selectable slot. Each pool keeps one widget per board position from its first show until its hide.
//
//   BattleAPI::FireEventShowPushArrow(pointer, Vec3(-1, 0, 0), true);   // the left mark of that slot comes on
//   BattleAPI::FireEventHidePushArrow(pointer);                          // and the widget goes back

#pragma once

#include <string>

#include "battle/hud/battle_hud_pool_base.h"
#include "battle/hud/pooled_mb.h"
#include "battle/hud/widgets/battle_hud_records.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "core/runtime/prelude.h"
#include "engine/math/vec.h"

namespace QVClient::Battle {

struct BattleEventShowPushArrow;
struct BattleEventHidePushArrow;
struct BattleEventShowRecommendPush;
struct BattleEventShowSlotSelectEffect;
struct BattleEventHideSlotSelectEffect;
struct BattleShowStartEvent;

class BattleHUDPushArrow : public BattleHUDUIBase {
public:
    /// The mark of `direction` (up, down, right or left; any other changes no mark) goes on or off by `showAllow`; the
    /// other marks keep their state. Then the widget stands at the slot tile of `pointer`.
    void ShowArrow(Vec3 direction, bool showAllow, BattlePosPointer pointer);

    AUTHORED Ref<SceneObject> upAllowArrow;
    AUTHORED Ref<SceneObject> downAllowArrow;
    AUTHORED Ref<SceneObject> leftAllowArrow;
    AUTHORED Ref<SceneObject> rightAllowArrow;
};

class BattleHUDRecommendPushArrow : public BattleHUDUIBase {
public:
    /// Mark i is on exactly when `showList` holds i + 1; without a list every mark goes off and the widget stays put.
    void ShowArrow(BattlePosPointer pointer, Ref<List<int32_t>> showList);

    /// The marks, in the order of the numbers of a show list.
    AUTHORED Ref<List<Ref<SceneObject>>> arrows = MakeList<Ref<SceneObject>>();
};

class BattleHUDSlotSelectEffect : public BattleHUDUIBase {
public:
    /// Stops facing the camera and stands at the slot tile of `pointer`.
    void Show(BattlePosPointer pointer);
};

class BattleHUDPushArrowPool : public BattleHUDPoolBase<BattleHUDPushArrow> {
public:
    void Init(Ref<Scope::QVScope> parentScope) override;
    /// The global setting "BattleRePushArrow".
    std::string GetPreLoadPath() override;
    std::string poolTag() override { return "BattleHUDPushArrowPool"; }
    int32_t preLoadCnt() override { return 6; }
    bool createSubCanvas() override { return true; }

    void onArrowShow(BattleEventShowPushArrow& evt);
    void onArrowHide(BattleEventHidePushArrow& evt);

    Ref<Scope::QVScope> thisScope;
    NO_SCRIPT HUDRecords<BattlePosPointer, BattleHUDPushArrow> dic;

protected:
    void OnReturnToPool() override;
};

/// Made only in a stage with a guide.
class BattleHUDRecommendPushArrowPool : public BattleHUDPoolBase<BattleHUDRecommendPushArrow> {
public:
    void Init(Ref<Scope::QVScope> parentScope) override;
    /// "UI2/Battle/Battle3DUI/Arrow_Recommend".
    std::string GetPreLoadPath() override;
    std::string poolTag() override { return "BattleHUDRecommendPushArrowPool"; }
    int32_t preLoadCnt() override { return 2; }
    bool createSubCanvas() override { return true; }

    /// With a list, shows the marks over `pointer`; without one, gives every widget back.
    void onArrowShow(BattleEventShowRecommendPush& evt);

    Ref<Scope::QVScope> tscope;
    NO_SCRIPT HUDRecords<BattlePosPointer, BattleHUDRecommendPushArrow> dic;

protected:
    void OnReturnToPool() override;
};

class BattleHUDSlotSelectEffectPool : public BattleHUDPoolBase<BattleHUDSlotSelectEffect> {
public:
    void Init(Ref<Scope::QVScope> parentScope) override;
    /// The global setting "BattleReSlotSelectEffect".
    std::string GetPreLoadPath() override;
    std::string poolTag() override { return "BattleHUDSlotSelectEffectPool"; }
    int32_t preLoadCnt() override { return 6; }

    void onShowSlotSelectEffect(BattleEventShowSlotSelectEffect& evt);
    void onHideSlotSelectEffect(BattleEventHideSlotSelectEffect& evt);
    /// Every marker goes when the battle show starts.
    void onBattleShowStart(BattleShowStartEvent& evt);

    Ref<Scope::QVScope> thisScope;
    NO_SCRIPT HUDRecords<BattlePosPointer, BattleHUDSlotSelectEffect> dic;

protected:
    void OnReturnToPool() override;
};

}  // namespace QVClient::Battle
