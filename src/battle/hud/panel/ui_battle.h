// The host component of the battle panel "UIPanelBattle". It hands the panel's two hand fans to the scene cache
// before each battle, turns the battle's panel events into Lua events and panel calls (mana spent, player infos, the
// start button, the black screen, the red flash when the own hero is hit, the result, the cut-ins), and switches the
// layer that passes clicks on the panel's empty parts through to the board.

#pragma once

#include <cstdint>
#include <vector>

#include "core/runtime/pooled_object.h"
#include "core/runtime/prelude.h"
#include "engine/routine/routine.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class AudioClip;
}

namespace QVClient {
class UIHandCardList;
}

namespace QVClient::Scope {
class QVScope;
}

namespace QVClient::Battle {
class BattlePlayerData;
struct BattleEventMagicCardDead;
struct BattleEventReturnActionFinish;
struct EventBattleHPChange;
}  // namespace QVClient::Battle

namespace ZR {

class UICutin;
class UITouchForward;
struct EventUIBattleSubSP;
struct EventUIBattleSwitchTouchForward;
struct EventUIBattleSwitchTouchForwardSibling;
struct EventUIBattleSwitchAVGBlackScreenObj;
struct EventUIBattleSel;
struct EventUIBattleShowBattleResult;
struct EventUIBattleSelStartBtnShine;
struct EventUIBattleSelPlayerInfo;
struct EventPlayUltraCutin;

class UIBattle : public Framework::UIController {
public:
    /// The host component of the open battle panel, or null.
    static Ref<UIBattle> GetCurrentOpenPanelController();

    /// Before a battle: the scene cache takes the fans, the black screen closes, the battle camera comes on and the
    /// hero-skill cards are cleared.
    void InitBeforeBattle();

    /// The side's HP, mana, deck and graveyard displays.
    void SelPlayerInfo(Ref<QVClient::Battle::BattlePlayerData> player);
    void SubSP(Ref<QVClient::Battle::BattlePlayerData> player, int32_t subSp);
    void SelStartBtnShine(int32_t canUsedCount);
    /// Ends the deployment count-down and shows the result window after its delay.
    void ShowBattleResult();
    /// Refreshes every player's infos.
    void Sel();
    void HideEmbattleObj();

    void OnInitUI() override;
    void OnEnableUI() override;
    void OnDisableUI() override;
    void OnDestroyUI() override;
    void OnFocus(bool focused) override;

    static constexpr float CARD_TIPS_PRESS_TIME = 0.5f;

    AUTHORED Ref<UITouchForward> uiTouchForward;
    AUTHORED Ref<Transform> myHeroSkillTrans;
    AUTHORED Ref<Transform> myBaseInfoTrans;
    /// The two fans, own side first.
    AUTHORED std::vector<Ref<QVClient::UIHandCardList>> handCardListCache;
    /// The hero-hit effect, hidden when the panel first opens.
    AUTHORED Ref<Component> heroHitEfx;
    AUTHORED Ref<UICutin> ultraCutin;
    AUTHORED Ref<engine::AudioClip> infiWinBGM;

    static constexpr const char* kScopePath = "globe.battle.UI.UIBattle";

private:
    void Subscribe();
    void DropScope();

    void OnReturnActionFinish(QVClient::Battle::BattleEventReturnActionFinish& evt);
    void OnMagicCardDead(QVClient::Battle::BattleEventMagicCardDead& evt);
    void OnHPChange(QVClient::Battle::EventBattleHPChange& evt);
    void OnSubSP(EventUIBattleSubSP& evt);
    void OnSel(EventUIBattleSel& evt);
    void OnShowBattleResult(EventUIBattleShowBattleResult& evt);
    void OnSelStartBtnShine(EventUIBattleSelStartBtnShine& evt);
    void OnSelPlayerInfo(EventUIBattleSelPlayerInfo& evt);
    void OnSwitchAVGBlackScreenObj(EventUIBattleSwitchAVGBlackScreenObj& evt);
    void OnSwitchTouchForward(EventUIBattleSwitchTouchForward& evt);
    void OnSwitchTouchForwardSibling(EventUIBattleSwitchTouchForwardSibling& evt);
    void OnPlayUltraCutin(EventPlayUltraCutin& evt);

    Routine DelayShowBattleResult();

    /// The panel's scope while it is enabled; the battle's end may give it back first.
    QVClient::Lease<QVClient::Scope::QVScope> qv;
};

}  // namespace ZR
