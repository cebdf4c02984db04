/*
 * Decides which hand cards can be played and which positions a pointing skill may choose. The
 * hand-card methods build on each other: `ManaEnoughPutCard` calls `SelHandCardsStatus`, which
 * marks each card through `SelHandCardStatus`, so asking the question also updates the display.
 * `CheckSpellCardSelectingTarget` runs a position through the limits of the skill's target row and
 * lastly through a script filter. The row's attack and defence limits are short texts such as
 * ">=3", which `EvalExpress` interprets.
 */
#include <algorithm>
#include <charconv>

#include "battle/hud/battle_api.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/entity.h"
#include "battle/scene/go_cache_mgr.h"
#include "binding/lua_error.h"
#include "core/log/qv_log.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {
namespace {

// A whole decimal integer, with an optional sign, and nothing else.
std::optional<int32_t> ParseNumber(std::string_view text) {
    // `std::from_chars` accepts a leading minus but not a plus, so the plus is removed here: "+5"
    // is read as 5. In "+-5" the plus stays, which makes the parse fail instead of yielding -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    int32_t number = 0;
    const char* end = text.data() + text.size();
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): the text is read up to `end`, not to a NUL.
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // `stop != end` rejects trailing characters, as in "12a", and `error` covers text without
    // digits and numbers too large for `int32_t`.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return number;
}

int32_t LineOf(int32_t index) {
    return index / GlobalDataDefine::BATTLE_MAX_ROW;
}

// Compares indexes alone. Which side the target stands on is decided separately by the caller's
// check of `row->Side()`.
bool LocationAllows(Table::LocationType location, const BattlePosPointer& caster, const BattlePosPointer& target) {
    switch (location) {
        case Table::LocationType::OppositeGrid: return target.Index() == caster.Index();
        case Table::LocationType::FrontLine:
        case Table::LocationType::CloseLine: return LineOf(target.Index()) == 0;
        case Table::LocationType::BackLine: return LineOf(target.Index()) == 1;
        case Table::LocationType::NextToSelf: {
            // A step of 0, the caster's own index, is not a neighbour and fails.
            const int32_t step = target.Index() - caster.Index();
            return step == 1 || step == -1 || step == GlobalDataDefine::BATTLE_MAX_ROW ||
                   step == -GlobalDataDefine::BATTLE_MAX_ROW;
        }
        // Other location types put no restriction on the position.
        default: return true;
    }
}

}  // namespace

void BattleUtils::SelCardNum(int32_t playerSide, bool updateDeck, bool updateGrave) {
    BattleAPI::FireEventSelCardNum(playerSide, updateDeck, updateGrave);
}

// `canUsedCount` is a running total: a usable card raises it by one, while a greyed card or none
// leaves it as it was.
int32_t BattleUtils::SelHandCardStatus(Ref<ZR::HandCard> handCard, bool isEmbattle, int32_t& canUsedCount) {
    if (!handCard) return canUsedCount;
    const Ref<BattleDataManager> battle = BattleDataManager::Ins();
    // Every condition must hold: enough SP, cooldown over, the embattle phase, and no boss on the
    // own side. Outside the embattle phase each card is therefore greyed.
    const bool usable = handCard->EnoughSP(battle->GetBattlePlayerDataByCamp(GlobalDataDefine::BATTLECAMP_ME())) &&
                        handCard->EnoughCD() && isEmbattle && !battle->CheckHasBoss(GlobalDataDefine::BATTLECAMP_ME());
    if (usable) {
        handCard->SetIconUsed(true);
        handCard->ShowCanUseEffect();
        return ++canUsedCount;
    }
    handCard->SetIconUsed(false);
    handCard->HideCanUseEffect();
    return canUsedCount;
}

int32_t BattleUtils::SelHandCardsStatus(bool isEmbattle) {
    int32_t count = 0;
    const Ref<UIHandCardList> list = GoCacheMgr::Ins()->GetHandCardList(GlobalDataDefine::BATTLECAMP_ME());
    if (!list) return 0;
    for (const Ref<ZR::HandCard>& card : list->GetHandCardList()) {
        // `count` is passed by reference and also assigned from the result; both carry the same
        // value. Of three cards with two usable, it ends at 2.
        if (card) count = SelHandCardStatus(card, isEmbattle, count);
    }
    // The start button event is sent even for a count of 0, but not outside the embattle phase or
    // when there is no hand list.
    if (isEmbattle) BattleAPI::FireEventUIBattleSelStartBtnShine(count);
    return count;
}

// Not a pure query: each call marks the hand cards again and may send the start button event.
bool BattleUtils::ManaEnoughPutCard(bool isEmbattle) {
    return SelHandCardsStatus(isEmbattle) > 0;
}

// Each check can only reject, so a target is accepted when it passes them all. A missing card,
// pointing skill or target row rejects as well.
bool BattleUtils::CheckSpellCardSelectingTarget(BattlePosPointer curPtr, BattlePosPointer targetPtr,
                                                Ref<ZRCard> curCardData, binding::LuaFunction pointerShowFilterFunc) {
    if (!curCardData) return false;
    Ref<Table::CardsDefine> cardRow = curCardData->info();
    // A magic card put on a unit position may not choose that same position as its target.
    if (BattleDataManager::IsTotalUnitIndex(curPtr.Index()) && targetPtr.IsEqualTo(curPtr) && cardRow &&
        cardRow->IsMagic()) {
        return false;
    }

    Ref<Table::SkillsDefine> skill = curCardData->GetPointingSkillFirst();
    if (!skill) return false;
    Ref<Table::TargetsDefine> row = ZRTable::Instance()->card()->GetTargetsByID(skill->EffectTarget());
    if (!row) return false;

    if (BattleDataManager::IsHeroIndex(targetPtr.Index()) && !row->Summoner()) return false;

    Ref<Entity> entity;
    // An empty position leaves `entity` and `unit` as none. That alone rejects just a boss
    // position; for others the target type below decides.
    if (Ref<BattleFullField> board = BattleDataManager::Ins()->BattleFullField()) entity = board->GetEntity(targetPtr);
    Ref<ZRCard> unit;
    if (entity) {
        unit = Cast<ZRCard>(entity->GetUnitZRCard());
    } else if (BattleDataManager::IsBossIndex(targetPtr.Index())) {
        return false;
    }

    switch (row->TargetType()) {
        case Table::TargetBasicType::Free:
        case Table::TargetBasicType::Position:
        case Table::TargetBasicType::All:
        case Table::TargetBasicType::Mix: break;
        case Table::TargetBasicType::Creature:
            // On a normal unit position a creature target needs a unit that is already born. Hero
            // and boss positions pass this step without that test.
            if (BattleDataManager::IsNormalUnitIndex(targetPtr.Index()) && !(entity && unit && unit->IsBorned())) {
                return false;
            }
            break;
        default: return false;
    }

    // Foe and ally are judged from the side of `curPtr`, the card being played, not from the local
    // player's side.
    switch (row->Side()) {
        case Table::Side::Foe:
            if (!targetPtr.IsHostile(curPtr.ClientSide())) return false;
            break;
        case Table::Side::Ally:
            if (!targetPtr.IsAlly(curPtr.ClientSide())) return false;
            break;
        default: break;
    }

    // The limits apply only where a unit was found. A unit with `AP` 4 fails an attack limit of
    // "<=3"; the defence limit is compared with its `HP()`.
    if (unit && !(EvalExpress(unit->AP, row->AtkLimit()) && EvalExpress(unit->HP(), row->DefLimit()))) return false;

    switch (row->Self()) {
        case Table::SelfType::Self:
            if (!targetPtr.IsEqualTo(curPtr)) return false;
            break;
        case Table::SelfType::Others:
            if (targetPtr.IsEqualTo(curPtr)) return false;
            break;
        default: break;
    }

    if (!LocationAllows(row->LocationType(), curPtr, targetPtr)) return false;

    // A non-empty race list demands a unit with a card row, so empty positions fail here. Matching
    // either of the unit's two races is enough.
    if (Ref<List<int32_t>> races = row->RaceLimit(); races && !races->empty()) {
        Ref<Table::CardsDefine> unitRow = unit ? unit->info() : nullptr;
        if (!unitRow) return false;
        const bool listed = std::find(races->begin(), races->end(), unitRow->Race1()) != races->end() ||
                            std::find(races->begin(), races->end(), unitRow->Race2()) != races->end();
        if (!listed) return false;
    }

    if (!pointerShowFilterFunc) return true;
    try {
        // The script's answer is inverted: true from the filter means the target is refused.
        return !pointerShowFilterFunc.Call<bool>(targetPtr.ClientSide(), targetPtr.Index());
    } catch (const binding::LuaError& error) {
        QVLog::Error("The spell target filter failed for {0}: {1}", targetPtr.MakeLog(), error.what());
        // A failing script does not block the player: the target has passed the table checks by
        // now, so it stays allowed.
        return true;
    }
}

// The value is the left operand: 5 against ">= 3" becomes 5 >= 3 and holds.
bool BattleUtils::EvalExpress(int32_t value, std::string exp) {
    // Only a text that is empty as given holds; one of blanks alone names no operator and so does not.
    if (exp.empty()) return true;
    // The `unsigned char` parameter matters, since `std::isspace` is undefined for negative `char`
    // values.
    std::erase_if(exp, [](unsigned char c) { return std::isspace(c) != 0; });
    struct Operator {
        std::string_view text;
        bool (*holds)(int32_t, int32_t);
    };
    // Two-character operators must stay ahead of the single ones. If ">" were tried first on
    // ">=3", the remainder "=3" would not parse and the limit would fail for every value.
    static constexpr Operator operators[] = {
        {"<>", [](int32_t v, int32_t n) { return v != n; }}, {">=", [](int32_t v, int32_t n) { return v >= n; }},
        {"<=", [](int32_t v, int32_t n) { return v <= n; }}, {">", [](int32_t v, int32_t n) { return v > n; }},
        {"<", [](int32_t v, int32_t n) { return v < n; }},   {"=", [](int32_t v, int32_t n) { return v == n; }},
    };
    for (const Operator& op : operators) {
        const size_t at = exp.find(op.text);
        if (at == std::string::npos) continue;
        std::string number = exp;
        number.erase(at, op.text.size());
        const std::optional<int32_t> parsed = ParseNumber(number);
        // The first operator found settles the answer. A remainder that is not a whole number
        // gives false, without trying the other operators.
        return parsed && op.holds(value, *parsed);
    }
    // A text without an operator, such as "3", does not hold for any value, not even 3.
    return false;
}

}  // namespace QVClient::Battle
