// The rows of a unit's lasting effects over it: status effects among the buff icons, abilities among the skill icons,
// four to a row and page, paging once a second when there are more. `BattleHUDBuffPool` keeps one for each unit
// entity that has buffs.
//
//   BattleAPI::FireEventBattleHUDBuffShow(card, entityId);   // made or refreshed; given back when the unit has none

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/hud/battle_hud_pool_base.h"
#include "battle/hud/pooled_mb.h"
#include "battle/hud/widgets/battle_hud_records.h"
#include "core/runtime/prelude.h"

namespace engine {
class Image;
}

namespace QVClient {
class ContinuedEffectBuilder;
class ImageRefInfo;
class ResourceRefInfo;
}  // namespace QVClient

namespace QVClient::Battle {

class ZRCard;
struct SkillBuff;
struct BattleEventBattleHUDBuffShow;
struct BattleEventBattleHUDBuffReturn;

class BattleHUDBuffTitle : public BattleHUDUIBase {
public:
    /// Collects the unit's buffs into the two rows, from their first pages, and stands at the unit's HUD anchor.
    void InitTitle(Ref<ZRCard> card, uint32_t entityID);
    /// Shows the current page of each row; a lone buff row takes the ability row's place.
    void ShowIcon();
    /// The records of one page of the buff row, in `list`.
    std::vector<Ref<ContinuedEffectBuilder>>& GetBuffDataByPage(int32_t page);
    std::vector<Ref<ContinuedEffectBuilder>>& GetSkillDataByPage(int32_t page);
    /// A buff of the same id is already collected; the kind is not compared.
    static bool CheckRepeat(const std::vector<SkillBuff>& list, const SkillBuff& buff);
    /// The lasting-effect builder at `passivePath`, kept loaded until the widget returns; none when it does not load
    /// or is another asset.
    Ref<ContinuedEffectBuilder> loadSkillPassiveDef(std::string passivePath, int32_t skillID);

    void OnUpdate() override;

    /// Icons per row and page.
    AUTHORED int32_t MAX_ICON_SHOW_COUNT = 4;
    AUTHORED Ref<Transform> buffRoot;
    /// The buff row's place over the ability row, and its place in the ability row's stead.
    AUTHORED Vec3 buffRootVec;
    AUTHORED Vec3 skillRootVec;
    AUTHORED std::vector<Ref<engine::Image>> buffItemShowList;
    AUTHORED std::vector<Ref<engine::Image>> skillItemShowList;

    std::vector<Ref<ContinuedEffectBuilder>> buffItemDataList;
    std::vector<Ref<ContinuedEffectBuilder>> skillItemDataList;
    /// One page, the scratch of `GetBuffDataByPage` and `GetSkillDataByPage`.
    std::vector<Ref<ContinuedEffectBuilder>> list;
    uint32_t entityID = 0;
    /// -1 until the first `InitTitle`.
    float elaspedTime = -1;
    int32_t buffShowPage = 0;
    int32_t skillShowPage = 0;
    int32_t buffMaxPage = 0;
    int32_t skillMaxPage = 0;
    Ref<ResourceRefInfo> mRefInfo;
    Ref<ImageRefInfo> mImageRefInfo;

protected:
    void onGet() override;
    void onReturn() override;

private:
    /// The last page index of a row of `count` icons.
    int32_t LastPage(size_t count) const;
    std::vector<Ref<ContinuedEffectBuilder>>& FillPage(const std::vector<Ref<ContinuedEffectBuilder>>& row,
                                                       int32_t page);
    void ShowRow(const std::vector<Ref<engine::Image>>& slots, const std::vector<Ref<ContinuedEffectBuilder>>& page);
    void StandAtAnchor();

    /// The buffs collected by `InitTitle`, kept for its next call.
    std::vector<SkillBuff> collected;
};

class BattleHUDBuffPool : public BattleHUDPoolBase<BattleHUDBuffTitle> {
public:
    void Init(Ref<Scope::QVScope> parentScope) override;
    /// The global setting "BattleReHUDBuff".
    std::string GetPreLoadPath() override;
    std::string poolTag() override { return "BattleHUDBuffPool"; }
    int32_t preLoadCnt() override { return 6; }
    bool createSubCanvas() override { return true; }

    void onBuffShow(BattleEventBattleHUDBuffShow& evt);
    void onBuffReturn(BattleEventBattleHUDBuffReturn& evt);

    Ref<Scope::QVScope> thisScope;
    NO_SCRIPT HUDRecords<uint32_t, BattleHUDBuffTitle> dic;

protected:
    void OnReturnToPool() override;
};

}  // namespace QVClient::Battle
