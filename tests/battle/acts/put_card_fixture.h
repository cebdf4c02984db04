// A round being played with cards to put: unit, spell and giant spell cards whose builders cannot load, so that a put
// reaches the slot without a model, and a log that keeps the order of what the board is told.

#pragma once

#include <string>
#include <vector>

#include "act_fixture.h"
#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/model/board/battle_camp_events.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/hud_tip_events.h"
#include "battle/scene/render_events.h"
#include "battle/scene/slot_events.h"

namespace QVClient::Battle {

// Keeps a log of what the board is told, so that a test can compare the order of events as plain
// strings. SetUp runs the base set-up and then hooks listeners that each append a short line to
// one shared list. A test builds cards with Card, stands them on the board with StandWith, starts
// a put and reads the list through Told, which also empties it for the next step.
class PutCardFixture : public ActFixture {
protected:
    // These ids have to stay equal to the ID values in the rows of WithCards.
    static constexpr int32_t kUnit = 7;
    static constexpr int32_t kSpell = 8;
    static constexpr int32_t kGiantSpell = 9;
    static constexpr int32_t kHeroSkill = 10;
    /// A spell whose presentation no row of `BattleUnit` holds.
    static constexpr int32_t kUnlistedSpell = 12;
    static constexpr int32_t kUnlistedShow = 2999;

    // WithCards runs before the base is built, which is why it is static and touches no member.
    PutCardFixture(std::map<std::string, std::string> more = {}) : ActFixture("0.5", WithCards(std::move(more))) {}

    void SetUp() override {
        ActFixture::SetUp();
        // Each listener holds its own copy of the shared pointer and not this, so the list lives
        // as long as a listener that may write to it.
        auto log = order;
        const Ref<Scope::QVScope> scope = Scope::QVScope::Create(kOrderScope);
        // Only the slot index is written, not the side, so position (2, 4) reads create4. Format
        // spells a bool as True or False, and the expected strings depend on that.
        scope->Listen<EventBattleCreateMainEntity>([log](EventBattleCreateMainEntity& evt) {
            log->push_back(Format("create{0} visible={1} builder={2}", evt.posPointer.Index(), evt.LoadedVisible,
                                  static_cast<bool>(evt.entityBuidler)));
        });
        scope->Listen<EventBattleKoupaiPut>([log](EventBattleKoupaiPut& evt) {
            log->push_back(Format("koupaiPut{0} hero={1}", evt.posPointer.Index(), evt.isHeroCard));
        });
        // The number is the card's group and not a slot: the spell with GroupId 3 gives gilding3
        // wherever it lies.
        scope->Listen<EventShowGildingEffect>(
            [log](EventShowGildingEffect& evt) { log->push_back(Format("gilding{0}", evt.cardGroupId)); });
        scope->Listen<EventBattleKoupaiAppear>(
            [log](EventBattleKoupaiAppear& evt) { log->push_back(Format("koupaiAppear{0}", evt.posPointer.Index())); });
        scope->Listen<EventBattleKoupaiDisappear>([log](EventBattleKoupaiDisappear& evt) {
            log->push_back(Format("koupaiDisappear{0}", evt.posPointer.Index()));
        });
        scope->Listen<EventBattleKoupaiDie>(
            [log](EventBattleKoupaiDie& evt) { log->push_back(Format("koupaiDie{0}", evt.posPointer.Index())); });
        scope->Listen<EventBattleFanbanLight>([log](EventBattleFanbanLight&) { log->push_back("light"); });
        scope->Listen<SelChessEvent>([log](SelChessEvent&) { log->push_back("select"); });
        scope->Listen<EventBossVisible>([log](EventBossVisible&) { log->push_back("boss"); });
        scope->Listen<EventBattleChangeBuff>([log](EventBattleChangeBuff&) { log->push_back("buffs"); });
        scope->Listen<BattleEventBattleHUDBuffShow>([log](BattleEventBattleHUDBuffShow& evt) {
            log->push_back(Format("hud{0}", evt.card ? evt.card->CardUID : 0));
        });
        scope->Listen<BattleEventBattleHUDBuffReturn>(
            [log](BattleEventBattleHUDBuffReturn&) { log->push_back("hudReturn"); });
        scope->Listen<BattleEventBattleHUDChessInfoReturn>(
            [log](BattleEventBattleHUDChessInfoReturn&) { log->push_back("infoReturn"); });
        scope->Listen<BattleEventPushCard>([log](BattleEventPushCard&) { log->push_back("push"); });
    }

    /// A card of that type and unique id, born or not.
    static Ref<ZRCard> Card(int32_t typeId, int32_t uid, bool born) {
        // The factory takes the unique id first and the type second, the reverse of this helper;
        // both are integers, so a swap would still compile.
        const Ref<ZRCard> card = ZRCard::CreateCardInstance(uid, typeId, GlobalDataDefine::INVALID_INT, nullptr);
        card->isBorned = born;
        return card;
    }
    /// A unit standing at the position with that card registered.
    Ref<Entity> StandWith(BattlePosPointer pointer, Ref<ZRCard> card) {
        const Ref<Entity> unit = Stand(pointer, Make<ActionSeqBuilder>());
        BattleDataManager::Ins()->ReplaceZRCard(unit->EntityId(), std::move(card));
        return unit;
    }
    /// What the board was told so far, emptied.
    std::vector<std::string> Told() {
        // A moved-from vector has no guaranteed content, so the clear is what makes the next
        // reading start empty.
        std::vector<std::string> told = std::move(*order);
        order->clear();
        return told;
    }

    std::shared_ptr<std::vector<std::string>> order = std::make_shared<std::vector<std::string>>();

private:
    static constexpr const char* kOrderScope = "globe.test.acts.puts";  // cleared with the fixture's own

    static std::map<std::string, std::string> WithCards(std::map<std::string, std::string> more) {
        // Cards rows passed by a caller are overwritten here, while a BattleUnit table that the
        // caller passed is kept below.
        more["Cards"] =
            R"({ ID = 7, BattleShowIndex = 11 }, { ID = 8, IsMagic = true, BattleShowIndex = 11, GroupId = 3 },
                         { ID = 9, IsMagic = true, IsHuge = true, BattleShowIndex = 11 },
                         { ID = 10, IsMagic = true, BattleShowIndex = 11 },
                         { ID = 12, IsMagic = true, BattleShowIndex = 2999, Name = "Unlisted" })";
        more.try_emplace("BattleUnit", "{ ID = 11 }");
        return more;
    }
};

}  // namespace QVClient::Battle
