/*
 * Turns a unit's buffs into two rows of icons and pages through them. `InitTitle` drops repeated
 * buff ids, finds each buff's effect record through the tables and sorts the records into the
 * status row or the ability row; `ShowIcon` draws the current pages and `OnUpdate` turns them. The
 * pool keeps titles by entity id, filling one on the show event and giving it back on the return
 * event. Loaded assets and images are noted in two reference records, which `onReturn` releases.
 */
#include "battle/hud/widgets/battle_hud_buff_title.h"

#include <algorithm>

#include "assets/paths/resource_manager.h"
#include "assets/paths/use_records.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/model/battle_utils.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/effect_builders.h"
#include "battle/scene/entity_manager.h"
#include "core/log/qv_log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "engine/ui/graphics/image.h"
#include "events/qv_scope.h"
#include "tables/card.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {

namespace {

using ZR::Framework::ResourceManager;
using HUDType = ContinuedEffectBuilder::E_BUFFHUDTYPE;

constexpr float kPageSeconds = 1.0f;

// The builder path of a buff's row, or none when it has no row (logged).
std::optional<std::pair<std::string, int32_t>> PassiveEffectOf(const SkillBuff& buff) {
    const Ref<Table::Card> tables = ZRTable::Instance()->card();
    // The kind of buff decides which table its id is looked up in; both branches end in the same
    // pair of effect path and row id.
    if (buff.buffType == ClientBuffType::Passive) {
        const Ref<Table::PassiveSkillsDefine> row = tables ? tables->GetPassiveSkillsByID(buff.buffId) : nullptr;
        if (!row) {
            QVLog::Error("InitTitle GetPassiveSKillDef Failed {0}", buff.buffId);
            return std::nullopt;
        }
        return std::pair(row->SkillPassiveEffect(), row->ID());
    }
    const Ref<Table::SkillsDefine> row = tables ? tables->GetSkillsByID(buff.buffId) : nullptr;
    if (!row) {
        QVLog::Error("InitTitle GetActiveSKillDef Failed {0}", buff.buffId);
        return std::nullopt;
    }
    return std::pair(row->SkillPassiveEffect(), row->ID());
}

}  // namespace

bool BattleHUDBuffTitle::CheckRepeat(const std::vector<SkillBuff>& list, const SkillBuff& buff) {
    return std::any_of(list.begin(), list.end(), [&](const SkillBuff& kept) { return kept.buffId == buff.buffId; });
}

void BattleHUDBuffTitle::InitTitle(Ref<ZRCard> card, uint32_t entityID_) {
    // Returns before anything is changed, so a title already on show keeps its entity, rows and
    // pages.
    if (!card) {
        QVLog::Error("InitTitle Failed!! : {0}", EntityManager::Ins()->GetEntityLogStr(entityID_));
        return;
    }
    entityID = entityID_;
    collected.clear();
    // The first buff of an id wins and the order is kept: ids 5, 7, 5 are collected as 5, 7.
    for (const SkillBuff& buff : card->GetBuffers())
        if (!CheckRepeat(collected, buff)) collected.push_back(buff);

    buffItemDataList.clear();
    skillItemDataList.clear();
    for (const SkillBuff& buff : collected) {
        const auto effect = PassiveEffectOf(buff);
        // A buff without a row was logged by the lookup. One with an empty path simply has no icon
        // and is skipped without a log.
        if (!effect || effect->first.empty()) continue;
        const Ref<ContinuedEffectBuilder> record = loadSkillPassiveDef(effect->first, effect->second);
        if (!record) continue;
        // A record of any other HUD type goes into neither row and is not shown.
        if (record->hudType == HUDType::STATUS) {
            buffItemDataList.push_back(record);
        } else if (record->hudType == HUDType::ABILITY) {
            skillItemDataList.push_back(record);
        }
    }

    elaspedTime = 0;
    buffShowPage = 0;
    skillShowPage = 0;
    // The page limits depend on the finished rows, so they are taken after the sorting and before
    // the first `ShowIcon`.
    buffMaxPage = LastPage(buffItemDataList.size());
    skillMaxPage = LastPage(skillItemDataList.size());
    ShowIcon();
    StandAtAnchor();
}

int32_t BattleHUDBuffTitle::LastPage(size_t count) const {
    // A full last page ends the row: 8 icons make pages 0 and 1, never an empty page 2.
    if (count == 0 || MAX_ICON_SHOW_COUNT <= 0) return 0;
    // With 4 icons to a page, 9 icons give (9 - 1) / 4 = 2, so the pages run from 0 to 2.
    return (static_cast<int32_t>(count) - 1) / MAX_ICON_SHOW_COUNT;
}

Ref<ContinuedEffectBuilder> BattleHUDBuffTitle::loadSkillPassiveDef(std::string passivePath, int32_t skillID) {
    const Ref<engine::Asset> asset = ResourceManager::Load(passivePath);
    if (!asset) {
        if (!passivePath.empty()) QVLog::Error("loadSkillPassiveDef Failed : {0} SkillID : {1}", passivePath, skillID);
        return nullptr;
    }
    if (!mRefInfo) mRefInfo = ResourceRefInfo::Create();
    // Recorded before the cast, so an asset that turns out to be of another type is still released
    // when the widget returns.
    mRefInfo->RecordResPath(passivePath);
    return Cast<ContinuedEffectBuilder>(asset);
}

// Copies one page into the shared `list` and returns a reference to it, so the next call for
// either row overwrites the result. For 6 records at 4 to a page, page 1 starts at 4 and ends at
// min(8, 6) = 6, which gives records 4 and 5. A page outside the row comes back empty.
std::vector<Ref<ContinuedEffectBuilder>>& BattleHUDBuffTitle::FillPage(
    const std::vector<Ref<ContinuedEffectBuilder>>& row, int32_t page) {
    list.clear();
    const int64_t first = static_cast<int64_t>(page) * MAX_ICON_SHOW_COUNT;
    if (page < 0 || first >= static_cast<int64_t>(row.size())) return list;
    const int64_t end = std::min<int64_t>(first + MAX_ICON_SHOW_COUNT, static_cast<int64_t>(row.size()));
    list.insert(list.end(), row.begin() + first, row.begin() + end);
    return list;
}

std::vector<Ref<ContinuedEffectBuilder>>& BattleHUDBuffTitle::GetBuffDataByPage(int32_t page) {
    return FillPage(buffItemDataList, page);
}

std::vector<Ref<ContinuedEffectBuilder>>& BattleHUDBuffTitle::GetSkillDataByPage(int32_t page) {
    return FillPage(skillItemDataList, page);
}

void BattleHUDBuffTitle::ShowRow(const std::vector<Ref<engine::Image>>& slots,
                                 const std::vector<Ref<ContinuedEffectBuilder>>& page) {
    // Slots beyond the page size are left untouched, neither filled nor hidden.
    const size_t shown = std::min(slots.size(), static_cast<size_t>(std::max(MAX_ICON_SHOW_COUNT, 0)));
    for (size_t i = 0; i < shown; ++i) {
        const Ref<engine::Image>& slot = slots[i];
        if (!slot) continue;
        // Slots left over on a short page are switched off, or they would keep the icons of the
        // page before: 2 records in 4 slots hide the last two.
        if (i >= page.size() || !page[i]) {
            slot->GetSceneObject()->SetActive(false);
            continue;
        }
        slot->GetSceneObject()->SetActive(true);
        const std::string& icon = page[i]->BuffIconPath;
        // Only an image that was really set is recorded for release.
        if (ResourceManager::SetImage(slot, icon)) {
            if (!mImageRefInfo) mImageRefInfo = ImageRefInfo::Create();
            mImageRefInfo->RecordImageResPath(slot, icon);
        }
    }
}

void BattleHUDBuffTitle::ShowIcon() {
    // The buff row must be drawn before the ability page is fetched, because both pages live in
    // `list` and the next fetch replaces this one.
    ShowRow(buffItemShowList, GetBuffDataByPage(buffShowPage));
    // The ability page never goes past the row's last page, so it is empty only when the unit has
    // no ability icons at all.
    const bool noAbilities = GetSkillDataByPage(skillShowPage).empty();
    if (buffRoot) buffRoot->SetLocalPosition(noAbilities ? skillRootVec : buffRootVec);
    ShowRow(skillItemShowList, GetSkillDataByPage(skillShowPage));
}

void BattleHUDBuffTitle::StandAtAnchor() {
    GetTransform()->SetPosition(EntityManager::Ins()->GetEntityHUDPos(entityID));
}

void BattleHUDBuffTitle::OnUpdate() {
    if (elaspedTime < -1) return;
    elaspedTime += engine::Clock::DeltaTime();
    // Both rows turn on the same clock but wrap on their own: with last pages 2 and 0, the buff
    // row runs 0, 1, 2, 0 while the ability row stays on 0.
    if (elaspedTime >= kPageSeconds) {
        buffShowPage = buffShowPage >= buffMaxPage ? 0 : buffShowPage + 1;
        skillShowPage = skillShowPage >= skillMaxPage ? 0 : skillShowPage + 1;
        ShowIcon();
        elaspedTime = 0;
    }
    // Repeated on each update, so that the title follows a unit that moves.
    StandAtAnchor();
}

void BattleHUDBuffTitle::onGet() {
    if (!mRefInfo) mRefInfo = ResourceRefInfo::Create();
    if (!mImageRefInfo) mImageRefInfo = ImageRefInfo::Create();
}

void BattleHUDBuffTitle::onReturn() {
    if (mRefInfo) {
        // The resources are released while the record still lists them, and only then is the
        // record given back. Clearing the pointer makes `onGet` create a new one for the next use.
        mRefInfo->ReleaseAllRes();
        mRefInfo->ReturnToPool();
        mRefInfo = nullptr;
    }
    if (mImageRefInfo) {
        mImageRefInfo->ReleaseAllImageRes();
        mImageRefInfo->ReturnToPool();
        mImageRefInfo = nullptr;
    }
}

// --- The pool ---

void BattleHUDBuffPool::Init(Ref<Scope::QVScope> parentScope) {
    thisScope = AddPoolScope(parentScope, poolTag());
    if (!thisScope) return;
    thisScope->Listen<BattleEventBattleHUDBuffShow>(Bind(this, &BattleHUDBuffPool::onBuffShow));
    thisScope->Listen<BattleEventBattleHUDBuffReturn>(Bind(this, &BattleHUDBuffPool::onBuffReturn));
}

std::string BattleHUDBuffPool::GetPreLoadPath() {
    return BattleUtils::GetGlobalConfigString("BattleReHUDBuff");
}

void BattleHUDBuffPool::onBuffShow(BattleEventBattleHUDBuffShow& evt) {
    const Ref<ZRCard> card = evt.card;
    if (!card) return;
    // A unit that has lost its last buff goes through the return event, whose handler takes the
    // title out of `dic`, so no empty title is made or kept here.
    if (card->GetBuffers().empty()) {
        BattleAPI::FireEventBattleHUDBuffReturn(evt.entityID);
        return;
    }
    Ref<BattleHUDBuffTitle> title = dic.Find(evt.entityID);
    if (!title) {
        title = GetVacancyObj();
        if (!title) return;
        // Recorded under the entity so that the next show event refreshes this title instead of
        // taking a second one.
        dic.Set(evt.entityID, title);
    }
    // A refresh rebuilds the rows and starts again from the first pages, also for a title that was
    // already paging.
    title->InitTitle(card, evt.entityID);
}

void BattleHUDBuffPool::onBuffReturn(BattleEventBattleHUDBuffReturn& evt) {
    // Taking the title out of `dic` before giving it back keeps a later show event from finding a
    // returned widget. An entity without a title is passed over.
    if (Ref<BattleHUDBuffTitle> title = dic.Take(evt.entityID)) ReturnControlObj(title);
}

void BattleHUDBuffPool::OnReturnToPool() {
    BattleHUDPoolBase::OnReturnToPool();
    ForgetPoolScope(thisScope);
    dic.Clear();
}

}  // namespace QVClient::Battle
