// The attack and life under a unit, the rows of its buffs over it, and the charge a put card still needs.

#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/widgets/battle_hud_buff_title.h"
#include "battle/hud/widgets/battle_hud_charge_notice.h"
#include "battle/hud/widgets/battle_hud_chess_info.h"
#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/scene/builders/effect_builders.h"
#include "battle/scene/hud_tip_events.h"
#include "battle/scene/slot_events.h"
#include "board_hud_fixture.h"
#include "engine/animation/animator.h"
#include "engine/text/world_text.h"
#include "engine/ui/graphics/image.h"

namespace QVClient::Battle {
namespace {

// These are row IDs in the Cards table below, so the two have to be changed together.
constexpr int32_t kUnit = 1, kSpell = 2, kGiant = 3, kCharge = 4;

// The rows are picked so that each lookup path is met once. Card 4 leads to skill 40 and on to
// buffer 400, whose Parm1 of 3 is the charge that the notice shows. Passive 13 names an effect
// that cannot be loaded, 14 names none, and 20 to 31 are twelve distinct IDs for the paging tests.
const std::map<std::string, std::string> kTables = {
    {"Cards", R"({ ID = 1, Atk = 3, Def = 5 }, { ID = 2, IsMagic = true }, { ID = 3, Atk = 9, Def = 9, IsHuge = true },
                 { ID = 4, Atk = 1, Def = 1, SkillList = { 40 } })"},
    {"Skills", R"({ ID = 40, Buffers = { 400 } }, { ID = 41, SkillPassiveEffect = "Effect/Buff/Ability" })"},
    {"Buffers", R"({ ID = 400, ActiveEffect = "Charge", Parm1 = 3 })"},
    {"PassiveSkills", R"({ ID = 10, SkillPassiveEffect = "Effect/Buff/Status" },
                         { ID = 11, SkillPassiveEffect = "Effect/Buff/Status" },
                         { ID = 12, SkillPassiveEffect = "Effect/Buff/Hidden" },
                         { ID = 13, SkillPassiveEffect = "Effect/Buff/Nowhere" },
                         { ID = 14 },
                         { ID = 20, SkillPassiveEffect = "Effect/Buff/Status" }, { ID = 21, SkillPassiveEffect = "Effect/Buff/Status" },
                         { ID = 22, SkillPassiveEffect = "Effect/Buff/Status" }, { ID = 23, SkillPassiveEffect = "Effect/Buff/Status" },
                         { ID = 24, SkillPassiveEffect = "Effect/Buff/Status" }, { ID = 25, SkillPassiveEffect = "Effect/Buff/Status" },
                         { ID = 26, SkillPassiveEffect = "Effect/Buff/Status" }, { ID = 27, SkillPassiveEffect = "Effect/Buff/Status" },
                         { ID = 28, SkillPassiveEffect = "Effect/Buff/Status" }, { ID = 29, SkillPassiveEffect = "Effect/Buff/Status" },
                         { ID = 30, SkillPassiveEffect = "Effect/Buff/Status" }, { ID = 31, SkillPassiveEffect = "Effect/Buff/Status" })"},
};

/// The moods of the attack and of the life number.
using Mood = std::pair<std::string, std::string>;

// The tables are handed to the board fixture when it is constructed, and the buff and charge tests
// below derive from this class to share them.
class UnitInfoTest : public BoardHudFixture {
protected:
    UnitInfoTest() : BoardHudFixture(kTables) {}

    static std::string Text(const Ref<engine::WorldText>& text) { return text->text; }
    /// The moods the attack and life numbers have taken once the animators have run.
    Mood Moods(const Ref<BattleHUDChessInfo>& info) {
        // The animators take up a new state only when a frame runs, so this call moves the battle
        // on by one frame. Read anything that must not change with time before it.
        BattleFrames(1);
        return {info->apAnim->CurrentState(0).name, info->dpAnim->CurrentState(0).name};
    }
};

// Two comparisons run side by side. The colour weighs the number against the card's base of 3 and
// 5, while the mood weighs it against the number shown last.
TEST_F(UnitInfoTest, NumbersAreColouredAgainstTheBaseAndCachedAgainstTheLastShow) {
    const Ref<BattleHUDChessInfoPool> pool = Pool<BattleHUDChessInfoPool>();
    const Ref<ZRCard> card = Card(kUnit, 3, 5);
    const Ref<Entity> unit = PlaceUnit(BattlePosPointer(1, 0), card);
    BattleAPI::FireEventShowChessInfo(unit->EntityId(), card);
    const Ref<BattleHUDChessInfo> info = pool->GetChessInfo(unit->EntityId());
    ASSERT_TRUE(info);
    EXPECT_EQ(Text(info->apText), "3");
    EXPECT_EQ(Text(info->dpText), "5");
    EXPECT_EQ(info->apText->color, info->apNormalColor);
    EXPECT_EQ(info->dpText->color, info->dpNormalColor);
    // The first show stores its numbers but plays no change, as there is nothing earlier to
    // compare with.
    EXPECT_EQ(info->cacheAP, 3);
    EXPECT_EQ(Moods(info), Mood("Normal", "Normal"));
    // Own side: the root takes the own offset, and the widget follows the unit.
    EXPECT_EQ(info->root->GetTransform()->LocalPosition(), info->myPos);
    EXPECT_TRUE(info->FollowEntity);
    EXPECT_EQ(info->GetEntityFollowingPos(), TilePos(1, 0));

    // Attack 5 is above both the base 3 and the cached 3, so colour and mood both go up. Life 4 is
    // below both the base 5 and the cached 5, so both go down.
    card->AP = 5;
    card->SetHP(4);
    BattleAPI::FireEventShowChessInfo(unit->EntityId(), card);
    EXPECT_EQ(pool->GetChessInfo(unit->EntityId()), info);
    EXPECT_EQ(info->apText->color, info->apUpColor);
    EXPECT_EQ(info->dpText->color, info->dpDownColor);
    EXPECT_EQ(Moods(info), Mood("Up", "Down"));
    // Showing the same numbers again matches the cache, so the mood falls back to Normal. The
    // colour stays, because attack 5 is still above its base.
    BattleAPI::FireEventShowChessInfo(unit->EntityId(), card);
    EXPECT_EQ(Moods(info), Mood("Normal", "Normal"));
    EXPECT_EQ(info->apText->color, info->apUpColor);
    // Attack 2 lies below the cached 5, which gives the mood Down. Life 7 lies above the cached 4
    // and above the base 5, so both its mood and its colour go up.
    card->AP = 2;
    card->SetHP(7);
    BattleAPI::FireEventShowChessInfo(unit->EntityId(), card);
    EXPECT_EQ(info->apText->color, info->apNormalColor);  // a lowered attack keeps the normal colour
    EXPECT_EQ(info->dpText->color, info->dpUpColor);
    EXPECT_EQ(Moods(info), Mood("Down", "Up"));
    EXPECT_EQ(info->cacheDP, 7);
}

// The widget is tied to the unit's battle place and not to where its figure stands, so an attack
// animation does not drag the numbers along.
TEST_F(UnitInfoTest, TheNumbersStayOnTheUnitsPlaceWhileItsFigureLeavesItAndGoWithItToAnother) {
    const Ref<BattleHUDChessInfoPool> pool = Pool<BattleHUDChessInfoPool>();
    const Ref<ZRCard> card = Card(kUnit, 3, 5);
    const Ref<Entity> unit = PlaceUnit(BattlePosPointer(1, 1), card);
    BattleAPI::FireEventShowChessInfo(unit->EntityId(), card);
    const Ref<BattleHUDChessInfo> info = pool->GetChessInfo(unit->EntityId());
    ASSERT_TRUE(info);
    // The figure leaps across the board at its target, over the places of others.
    unit->SetPosition(TilePos(2, 4));
    BattleFrames(2);
    EXPECT_EQ(info->GetEntityFollowingPos(), TilePos(1, 1));
    EXPECT_EQ(info->GetTransform()->Position(), TilePos(1, 1));
    // Moved to another place, the unit takes its numbers there.
    unit->SetBattlePos(1, 4);
    // The figure is still at the target of its leap, so only the change of place can have moved
    // the widget here.
    BattleFrames(2);
    EXPECT_EQ(info->GetTransform()->Position(), TilePos(1, 4));
    // On no place, they follow the figure itself.
    unit->SetBattlePos(1, -1);
    EXPECT_EQ(info->GetEntityFollowingPos(), TilePos(2, 4));
}

// Widgets return to a pool and are handed out again, so anything left from the last unit would
// show on the next one.
TEST_F(UnitInfoTest, AReusedUnitInfoStartsFromTheFirstShowAgain) {
    const Ref<BattleHUDChessInfoPool> pool = Pool<BattleHUDChessInfoPool>();
    const Ref<Entity> first = PlaceUnit(BattlePosPointer(2, 1), Card(kUnit, 4, 5));
    BattleAPI::FireEventShowChessInfo(first->EntityId(), data->GetZRCard(first->EntityId()));
    const Ref<BattleHUDChessInfo> info = pool->GetChessInfo(first->EntityId());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->root->GetTransform()->LocalPosition(), info->enemyPos);
    BattleAPI::FireEventRemoveChessInfo(first->EntityId());
    EXPECT_FALSE(pool->GetChessInfo(first->EntityId()));
    // INT_MAX marks that nothing has been shown yet. A show that finds it must give the mood
    // Normal, although every real number is smaller.
    EXPECT_EQ(info->cacheAP, INT_MAX);
    EXPECT_EQ(info->cacheDP, INT_MAX);

    const Ref<Entity> second = PlaceUnit(BattlePosPointer(1, 2), Card(kUnit, 2, 5));
    BattleAPI::FireEventShowChessInfo(second->EntityId(), data->GetZRCard(second->EntityId()));
    // The pool hands out the very same object, which is what makes the checks below meaningful.
    // The attack goes from 4 to 2, so a cache left at 4 would have played Down.
    EXPECT_EQ(pool->GetChessInfo(second->EntityId()), info);
    EXPECT_EQ(info->cacheAP, 2);
    EXPECT_EQ(Moods(info), Mood("Normal", "Normal"));
}

// Selecting creates a widget only when the card is born and is no spell. For a widget that exists,
// a null card hides it and a card shows it again.
TEST_F(UnitInfoTest, SelectingShowsHidesOrCreatesOnlyForABornUnit) {
    const Ref<BattleHUDChessInfoPool> pool = Pool<BattleHUDChessInfoPool>();
    const Ref<ZRCard> unborn = Card(kUnit, 1, 1), spell = Card(kSpell, 0, 0), born = Card(kUnit, 2, 2);
    born->isBorned = true;
    // The spell is marked as born so that being a spell is the only thing that can keep its widget
    // away.
    spell->isBorned = true;
    const Ref<Entity> a = PlaceUnit(BattlePosPointer(1, 0), unborn);
    const Ref<Entity> b = PlaceUnit(BattlePosPointer(1, 1), spell);
    const Ref<Entity> c = PlaceUnit(BattlePosPointer(1, 2), born);
    BattleAPI::FireEventSelChessAPDP(unborn, a->EntityId());
    SelChessEvent select;
    select.entityID = a->EntityId();
    select.card = unborn;
    Fire(select);
    select.entityID = b->EntityId();
    select.card = spell;
    Fire(select);
    EXPECT_EQ(pool->dic.Count(), 0u);
    select.entityID = c->EntityId();
    select.card = born;
    Fire(select);
    const Ref<BattleHUDChessInfo> info = pool->GetChessInfo(c->EntityId());
    ASSERT_TRUE(info);

    // The null card hides the widget without returning it to the pool, so the same one can be
    // shown again below.
    select.card = nullptr;
    Fire(select);
    EXPECT_FALSE(info->Visible());
    select.card = born;
    Fire(select);
    EXPECT_TRUE(info->Visible());
    BattleAPI::FireEventSwitchChessInfo(false);
    EXPECT_FALSE(info->Visible());
    BattleAPI::FireEventSwitchChessInfo(true);
    EXPECT_TRUE(info->Visible());
    select.entityID = a->EntityId();
    select.card = nullptr;
    // The count of 1 after this is the widget of the born unit; a null card neither creates one
    // nor removes one.
    Fire(select);  // no widget: nothing
    EXPECT_EQ(pool->dic.Count(), 1u);
}

// A giant's numbers go to the boss bar of its side as an event, and no widget is taken from the
// pool for it.
TEST_F(UnitInfoTest, AGiantGetsItsSidesBossBarAndAVanishedUnitKeepsItsPlace) {
    const Ref<BattleHUDChessInfoPool> pool = Pool<BattleHUDChessInfoPool>();
    std::vector<int32_t> bossSides;
    // The listener writes into a local vector, so the scope is cleared at the end of the test,
    // before that vector goes.
    Scope::QVScope::Create("globe.test")->Listen<EventBossUpdateInfo>([&](EventBossUpdateInfo& evt) {
        bossSides.push_back(evt.BattleSide);
    });
    const Ref<ZRCard> giantCard = Card(kGiant, 9, 9);
    const Ref<Entity> giant = PlaceUnit(BattlePosPointer(2, 98), giantCard);
    BattleAPI::FireEventShowChessInfo(giant->EntityId(), giantCard);
    EXPECT_EQ(bossSides, std::vector<int32_t>{2});
    EXPECT_EQ(pool->dic.Count(), 0u);

    // Off the board, so that its removal does not take its unit info down.
    const Ref<Entity> unit = EntityManager::Ins()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Unit"));
    BattleAPI::FireEventShowChessInfo(unit->EntityId(), Card(kUnit, 1, 1));
    // The ID is copied while the entity still exists, because the widget has to be looked up and
    // addressed after its removal.
    const uint32_t unitId = unit->EntityId();
    const Ref<BattleHUDChessInfo> info = pool->GetChessInfo(unitId);
    ASSERT_TRUE(info);
    // This place differs from both side offsets, so any attempt to set the root again would be
    // seen.
    info->root->GetTransform()->SetLocalPosition({7, 7, 7});
    EntityManager::Ins()->RemoveEntity(unitId, true);
    // The entity can no longer be found, so the side is unknown. The handler logs that and leaves
    // the root where it is.
    BattleAPI::FireEventSelChessPos(unitId);
    EXPECT_TRUE(TakeError("onSelChessPos entity no find"));
    EXPECT_EQ(info->root->GetTransform()->LocalPosition(), Vec3(7, 7, 7));
    Scope::QVScope::Clear("globe.test");
}

// --- Buff titles ---

class BuffTitleTest : public UnitInfoTest {
protected:
    // The pool is made before any buffs are shown, as it is the pool that answers the fired events
    // with titles.
    BuffTitleTest() {
        Ref<BattleHUDBuffPool> made = Pool<BattleHUDBuffPool>();
        pool = made;
        unit = PlaceUnit(BattlePosPointer(1, 0), Card(kUnit, 1, 1));
    }

    Ref<ZRCard> UnitCard() const { return BattleDataManager::Ins()->GetZRCard(unit->EntityId()); }

    // The card's whole list is replaced before the event is fired, since the title is built from
    // what the card holds at that moment. An empty list therefore asks for the title to be
    // removed.
    void Buffs(std::vector<SkillBuff> buffs) {
        UnitCard()->GetBuffers() = std::move(buffs);
        BattleAPI::FireEventBattleHUDBuffShow(UnitCard(), unit->EntityId());
    }

    /// How many icons of the row are shown.
    static int32_t Shown(const std::vector<Ref<engine::Image>>& row) {
        int32_t count = 0;
        // The active flag is a bool and adds 1 or 0, so hidden icons do not count.
        for (const Ref<engine::Image>& slot : row) count += slot->GetSceneObject()->IsActive();
        return count;
    }

    /// `count` status buffs of distinct passive rows.
    static std::vector<SkillBuff> StatusBuffs(int32_t count) {
        // The IDs start at 20 and the table has rows up to 31, so a count above 12 would ask for
        // rows that do not exist and log errors.
        std::vector<SkillBuff> buffs;
        buffs.reserve(count);
        for (int32_t i = 0; i < count; ++i) buffs.emplace_back(20 + i, ClientBuffType::Passive);
        return buffs;
    }

    Ref<BattleHUDBuffPool> pool;
    Ref<Entity> unit;
};

// Of the eight buffs, three get an icon. 10 and 11 fill the buff row and 41 the ability row. The
// second 10 is dropped although its type differs, 12 and 14 are passed over silently, and 99 and
// 13 log errors without stopping the others.
TEST_F(BuffTitleTest, BuffsFillTheirRowsByTheirBuildersAndRepeatedIdsShowOnce) {
    Buffs({{10, ClientBuffType::Passive},
           {10, ClientBuffType::Active},
           {11, ClientBuffType::Passive},
           {12, ClientBuffType::Passive},
           {41, ClientBuffType::Active},
           {14, ClientBuffType::Passive},
           {99, ClientBuffType::Passive},
           {13, ClientBuffType::Passive}});
    EXPECT_TRUE(TakeError("InitTitle GetPassiveSKillDef Failed 99"));
    // An effect that cannot be loaded leaves two errors, this one with the skill's ID and another
    // with the path, so both are taken.
    EXPECT_TRUE(TakeError("loadSkillPassiveDef Failed : Effect/Buff/Nowhere SkillID : 13"));
    EXPECT_TRUE(TakeError("Effect/Buff/Nowhere"));
    const Ref<BattleHUDBuffTitle> title = pool->dic.Find(unit->EntityId());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->buffItemDataList.size(), 2u);
    EXPECT_EQ(title->skillItemDataList.size(), 1u);
    EXPECT_EQ(Shown(title->buffItemShowList), 2);
    EXPECT_EQ(Shown(title->skillItemShowList), 1);
    // With an ability row present the buff row keeps its own place; the paging test below covers
    // the row standing alone.
    EXPECT_EQ(title->buffRoot->LocalPosition(), title->buffRootVec);
    EXPECT_EQ(title->GetTransform()->Position(), EntityManager::Ins()->GetEntityHUDPos(unit->EntityId()));
}

// A page holds four icons and pages count from 0, so the last page is (count - 1) / 4. Eight buffs
// end on page 1, where a plain 8 / 4 would give a third page with nothing on it.
TEST_F(BuffTitleTest, AFullLastPageEndsTheRowWithoutAnEmptyPageAfterIt) {
    struct Case {
        int32_t count;
        int32_t lastPage;
    };
    for (auto [count, lastPage] : {Case{1, 0}, Case{4, 0}, Case{5, 1}, Case{8, 1}, Case{9, 2}, Case{12, 2}}) {
        SCOPED_TRACE(count);
        Buffs(StatusBuffs(count));
        const Ref<BattleHUDBuffTitle> title = pool->dic.Find(unit->EntityId());
        ASSERT_TRUE(title);
        EXPECT_EQ(title->buffItemDataList.size(), static_cast<size_t>(count));
        EXPECT_EQ(title->buffMaxPage, lastPage);
        // A row without entries also reports 0 as its last page, not -1.
        EXPECT_EQ(title->skillMaxPage, 0);
        EXPECT_FALSE(title->GetBuffDataByPage(lastPage).empty());
        EXPECT_TRUE(title->GetBuffDataByPage(lastPage + 1).empty());
    }
}

TEST_F(BuffTitleTest, RowsPageEverySecondAndALoneBuffRowTakesTheAbilityRowsPlace) {
    Buffs(StatusBuffs(5));
    const Ref<BattleHUDBuffTitle> title = pool->dic.Find(unit->EntityId());
    ASSERT_TRUE(title);
    EXPECT_EQ(Shown(title->buffItemShowList), 4);
    EXPECT_EQ(title->buffRoot->LocalPosition(), title->skillRootVec);
    // The cast cuts off any fraction, and the extra frame carries the timer past the full second.
    // A frame time of 0.25, for instance, would give 5 frames.
    const int second = static_cast<int>(1 / kFrameTime) + 1;
    BattleFrames(second);
    EXPECT_EQ(title->buffShowPage, 1);
    EXPECT_EQ(Shown(title->buffItemShowList), 1);
    // Page 1 is the last one, so the next turn wraps round to page 0 with its four icons.
    BattleFrames(second);
    EXPECT_EQ(title->buffShowPage, 0);
    EXPECT_EQ(Shown(title->buffItemShowList), 4);
}

TEST_F(BuffTitleTest, AUnitWithoutBuffsLosesItsTitleAndTheReturnReleasesItsAssets) {
    Buffs({{10, ClientBuffType::Passive}});
    const Ref<BattleHUDBuffTitle> title = pool->dic.Find(unit->EntityId());
    ASSERT_TRUE(title && title->mRefInfo && title->mImageRefInfo);
    // The local reference keeps the title object at hand after the pool has dropped it, so the
    // released asset references can be checked on it.
    Buffs({});
    EXPECT_FALSE(pool->dic.Find(unit->EntityId()));
    EXPECT_FALSE(title->mRefInfo);
    EXPECT_FALSE(title->mImageRefInfo);
    BattleAPI::FireEventBattleHUDBuffShow(nullptr, unit->EntityId());
    EXPECT_EQ(pool->dic.Count(), 0u);
    // Called directly, the title has no pool in front of it to filter out a null card, so it
    // reports the failure itself.
    title->InitTitle(nullptr, unit->EntityId());
    EXPECT_TRUE(TakeError("InitTitle Failed!! : "));
}

// --- Charge notices ---

class ChargeNoticeTest : public UnitInfoTest {
protected:
    // The own player starts with 2 mana, one short of the charge of 3, so the first notice begins
    // on the side of too little.
    ChargeNoticeTest() {
        pool = Pool<BattleHUDChargeNoticeInfoPool>();
        me = data->BattleData()->MySelf();
        me->SelectHero(0);
        me->SetMaxSp(10);
        Mana(2);
    }

    // The second argument is the extra mana for the round. Keeping it at 0 makes the total exactly
    // the number passed in.
    void Mana(int32_t mana) { me->SetCurSp(mana, 0); }

    Ref<BattleHUDChargeNoticeInfoPool> pool;
    Ref<BattlePlayerData> me;
};

// The state is 2 when the mana falls short, 1 when it is enough and 0 when the card has no charge
// to show.
TEST_F(ChargeNoticeTest, ANoticeWeighsTheNeedAgainstTheManaNowAndAPlainCardShowsNothing) {
    const Ref<Entity> charger = PlaceUnit(BattlePosPointer(1, 0), Card(kCharge, 1, 1));
    BattleAPI::FireEventShowChargeNotice(charger->EntityId());
    const Ref<BattleHUDChargeNotice> notice = pool->mDictEntity2UI.Find(charger->EntityId());
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->CurState(), 2);
    EXPECT_EQ(notice->chargeValueText->text, "3");
    EXPECT_EQ(notice->chargeValueText->color, notice->disableColor);
    EXPECT_TRUE(notice->manaUnAvailable->IsActive());
    EXPECT_FALSE(notice->manaAvailable->IsActive());
    EXPECT_EQ(notice->root->GetTransform()->LocalPosition(), notice->myPos);

    const Ref<Entity> plain = PlaceUnit(BattlePosPointer(1, 1), Card(kUnit, 1, 1));
    Mana(3);
    BattleAPI::FireEventShowChargeNotice(plain->EntityId());
    // The first notice has turned as well, although the event named another unit. Mana 3 against a
    // need of 3 counts as enough.
    EXPECT_EQ(notice->CurState(), 1);
    EXPECT_TRUE(notice->manaAvailable->IsActive());
    const Ref<BattleHUDChargeNotice> none = pool->mDictEntity2UI.Find(plain->EntityId());
    // A card without a charge still gets an entry in the dictionary, only with its root hidden, so
    // finding an entry does not mean that something is shown.
    ASSERT_TRUE(none);
    EXPECT_EQ(none->CurState(), 0);
    EXPECT_FALSE(none->root->IsActive());

    Mana(0);
    BattleAPI::FireEventRemoveChessInfo(plain->EntityId());
    // Removing the plain unit takes out its entry alone. The remaining notice has weighed its need
    // again, now against 0 mana.
    EXPECT_EQ(notice->CurState(), 2);
    EXPECT_EQ(pool->mDictEntity2UI.Count(), 1u);

    // The start of the battle show clears every notice. The reference held here shows that the
    // returned one was also set back to state 0.
    Fire(BattleShowStartEvent());
    EXPECT_EQ(pool->mDictEntity2UI.Count(), 0u);
    EXPECT_EQ(notice->CurState(), 0);
}

}  // namespace
}  // namespace QVClient::Battle
