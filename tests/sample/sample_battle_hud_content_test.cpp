// What the sample gives the battle's head-up display, its hand cards and the scripts' facades: the rows they read,
// through the client's own table store, the assets they load by path, and the scripts' answers to the host's panel
// and creation events.

#include <map>
#include <set>

#include "assets/asset_manager.h"
#include "assets/qv_asset_mgr.h"
#include "battle/scene/builders/effect_builders.h"
#include "core/app/qv_timer_mgr.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/text/font.h"
#include "engine/time/date_time.h"
#include "engine/time/time_zone.h"
#include "lua/facades/timer_interface.h"
#include "lua/qv_lua_manager.h"
#include "sample_packs.h"
#include "support/engine/render_fixture.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/rows/cards.h"
#include "tables/rows/decks.h"
#include "tables/rows/heroes.h"
#include "tables/rows/items.h"
#include "tables/rows/pve.h"
#include "tables/rows/skills.h"
#include "tables/rows/system.h"
#include "tables/rows/tower_treasures.h"
#include "tables/string_local.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_go_cache.h"
#include "ui/qv_ui_go_cache_mgr.h"

namespace ZR {
namespace {

using QVClient::ContinuedEffectBuilder, QVClient::QVAssetMgr, QVClient::QVLuaManager;

// Checks the sample's data from two sides. The first fixture installs and loads the tables, keeps
// the card table in `card`, and its tests follow ids from row to row, so a broken link shows up as
// a null row. The second opens the packs and starts the UI services and the scripts, then loads
// assets by path and drives the panels through Lua. Texts depend on the language at loading time:
// a test that changes the tag loads the tables again before it reads any.
class SampleHudRowsTest : public testing_support::ScriptFixture {
protected:
    SampleHudRowsTest() {
        testing_support::InstallSampleTables();
        testing_support::LoadTables();
        // Fetched only after the load. The tests that load the tables again for another language
        // do not use this reference afterwards.
        card = ZRTable::Instance()->card();
    }

    /// The first buff of the card's first skill, as the charge notice finds it.
    Ref<Table::BuffersDefine> FirstBuff(int32_t cardId) const {
        // Null can mean no such card, a card without skills, a skill without buffs, or an id
        // without a row. A caller that needs the buff has to assert it; the loop over the other
        // cards takes null as "does not charge".
        const auto row = card->GetCardsByID(cardId);
        if (!row || row->SkillList()->empty()) return nullptr;
        const auto skill = card->GetSkillsByID(row->SkillList()->at(0));
        if (!skill || skill->Buffers()->empty()) return nullptr;
        return card->GetBuffersByID(skill->Buffers()->at(0));
    }

    Ref<Table::Card> card;
};

TEST_F(SampleHudRowsTest, ItsCardsAreAUnitASpellAGiantAHeroSkillAndAChargeUnitWithTwoMarks) {
    const auto unit = card->GetCardsByID(1001), spell = card->GetCardsByID(2001), giant = card->GetCardsByID(1006);
    ASSERT_TRUE(unit && spell && giant);
    EXPECT_FALSE(unit->IsMagic() || unit->IsHuge());
    EXPECT_TRUE(spell->IsMagic());
    EXPECT_TRUE(giant->IsHuge() && !giant->IsMagic());

    // The charge unit waits for the mana that its first buff names; no other card charges.
    const auto charge = FirstBuff(1107);
    ASSERT_TRUE(charge);
    EXPECT_EQ(charge->ActiveEffect(), Table::ActiveEffect::Charge);
    // Pins the number behind the name too, so renumbering the enumerator fails here even if the
    // row and the enum change together.
    EXPECT_EQ(static_cast<int32_t>(charge->ActiveEffect()), 58);
    EXPECT_EQ(charge->Parm1(), 6);
    for (const auto& row : *card->Cards) {
        if (row->ID() == 1107) continue;
        const auto buff = FirstBuff(row->ID());
        // The buff is tested for null first, because a card without a first buff is a valid case
        // here and must not be dereferenced.
        EXPECT_TRUE(!buff || buff->ActiveEffect() != Table::ActiveEffect::Charge) << row->ID();
    }

    // Its two marks name lasting effects, one shown as a state and one as an ability.
    const auto keeper = card->GetCardsByID(1107);
    ASSERT_TRUE(keeper);
    std::vector<std::string> effects;
    // Effects are gathered in the order of the passive list, and the comparison below is exact: a
    // third mark or the two in the other order would fail.
    for (int32_t passive : *keeper->PassiveSkilllist()) {
        const auto row = card->GetPassiveSkillsByID(passive);
        ASSERT_TRUE(row) << passive;
        EXPECT_NE(row->Desc(), "");
        effects.push_back(row->SkillPassiveEffect());
    }
    EXPECT_EQ(effects, (std::vector<std::string>{"Builder/KindledStatus", "Builder/WayfinderAbility"}));

    // The heroes' skills: each is played as a card of its own, one of them acting by itself.
    std::map<Table::SkillType, int32_t> kinds;
    for (const auto& skill : *card->HeroeUniqueSkills) {
        SCOPED_TRACE(skill->ID());
        ++kinds[skill->SkillType()];
        // A hero skill has no magic flag of its own to check; it names a card by id, and that
        // card's row must exist and be a spell.
        const auto skillCard = card->GetCardsByID(skill->CardID());
        ASSERT_TRUE(skillCard);
        EXPECT_TRUE(skillCard->IsMagic());
        EXPECT_TRUE(card->GetHeroesByID(skill->Hero()));
    }
    // Indexing the map adds a zero for a kind that never occurred, so an absent kind fails the
    // comparison and does not throw.
    EXPECT_GE(kinds[Table::SkillType::Use], 1);
    EXPECT_EQ(kinds[Table::SkillType::Auto], 1);
}

TEST_F(SampleHudRowsTest, ItsHeroesSkinBacksRaritiesClassAndEquipmentHaveWhatTheCardFaceReads) {
    // Wren, Tamsin, and the tower's warden, whom no player plays.
    ASSERT_EQ(card->Heroes->size(), 3u);
    const auto skin = card->GetHeroSkinByID(101);
    ASSERT_TRUE(skin);
    // The skin holds only ids, so both are resolved: the hero it belongs to and the battle unit
    // that shows it.
    EXPECT_TRUE(card->GetHeroesByID(skin->HeroId()));
    EXPECT_TRUE(card->GetBattleUnitByID(skin->BattleShowIndex()));

    ASSERT_EQ(card->BackCard->size(), 2u);
    // A set drops repeats: if both card backs had the same order, its size would be 1 and the
    // check below would fail.
    std::set<int32_t> orders;
    for (const auto& back : *card->BackCard) {
        EXPECT_NE(back->Resources(), "") << back->ID();
        orders.insert(back->Order());
    }
    EXPECT_EQ(orders.size(), 2u);

    // Colours are six hexadecimal digits without "#".
    const auto isColour = [](const std::string& text) {
        // Both halves are needed: "#A1B2C" has six characters but fails on the "#", and "A1B2C"
        // has only digits but fails on its length. Either letter case passes.
        return text.size() == 6 && text.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
    };
    const auto rarity = card->GetRareStatByID(2);
    ASSERT_TRUE(rarity);
    // The expectation inside is not fatal, so one run reports each bad colour among the eleven and
    // not just the first.
    for (const std::string& colour :
         {rarity->CardTypeColor(), rarity->CardNameColor(), rarity->CardDesColor(), rarity->CardMagicTypeColor(),
          rarity->CardMagicNameColor(), rarity->CardMagicDesColor(), rarity->CardBossTypeColor(),
          rarity->CardBossNameColor(), rarity->CardBossDesColor(), rarity->DesFramRGB(), rarity->DesLineRGB()}) {
        EXPECT_TRUE(isColour(colour)) << colour;
    }
    EXPECT_NE(rarity->CardIconFrame(), "");
    EXPECT_NE(rarity->EquipRarityImage(), "");

    const auto moorland = card->GetClassByID(1);
    ASSERT_TRUE(moorland);
    EXPECT_NE(moorland->DeckIcon(), "");
    EXPECT_TRUE(isColour(moorland->TextRGB()));
    const auto lantern = card->GetEquipByID(4001);
    ASSERT_TRUE(lantern);
    EXPECT_EQ(lantern->ItemIcon(), "Atlas/Lantern");
    EXPECT_TRUE(card->GetRareStatByID(lantern->Rarity()));
}

TEST_F(SampleHudRowsTest, ItsTalksStageItemsNamesAndWordsAreFoundByTheirKeys) {
    // A battle line is a key of the story texts, with the player's name to fill in.
    const auto talk = card->GetBattleTalkByID(1);
    ASSERT_TRUE(talk);
    // The talk row's text is itself a key, so the words take a second lookup, in the story texts.
    const auto line = card->GetCnByCn(talk->Text());
    ASSERT_TRUE(line);
    EXPECT_NE(line->Text().find("$Name$"), std::string::npos);

    // Wren meeting Tamsin has its own pair of lines.
    const int32_t pair = ZRTable::Instance()->CheckCouple(1, 2);
    // Zero means that the two heroes have no lines for each other. Any other value is the id of a
    // versus row, whose own id then leads to the row with the two texts.
    ASSERT_NE(pair, 0);
    const auto versus = card->GetPVPVSTalkByID(pair);
    ASSERT_TRUE(versus);
    const auto lines = card->GetVSTalkByID(versus->TalkByID());
    ASSERT_TRUE(lines);
    EXPECT_NE(lines->TalkContent(), "");
    EXPECT_NE(lines->TalkContentAlternative(), "");

    int32_t endStories = 0;
    // Each comparison adds 0 or 1, so this counts the stages that have a closing story; an id of 0
    // means none.
    for (const auto& stage : *card->Stage) endStories += stage->EndTalkId() != 0;
    EXPECT_GE(endStories, 1);

    const auto hound = card->GetItemByID(1001), coins = card->GetItemByID(7001);
    ASSERT_TRUE(hound && coins);
    EXPECT_EQ(hound->ItemType(), Table::ItemType::Card);
    // The number is checked as well as the name, as with the charge effect above: renumbering the
    // item types would fail here.
    EXPECT_EQ(static_cast<int32_t>(hound->ItemType()), 3);
    EXPECT_NE(coins->ItemType(), Table::ItemType::Card);
    EXPECT_NE(coins->ItemIcon(), "");

    ASSERT_EQ(card->NameLib->size(), 3u);
    // With exactly three rows and each of the marks 1, 2 and 3 found, the marks run without a gap.
    for (int32_t mark = 1; mark <= 3; ++mark) {
        const auto names = card->GetNameLibByMarkID(mark);
        ASSERT_TRUE(names) << mark;
        for (const std::string& part :
             {names->firstName(), names->male1(), names->male2(), names->female1(), names->female2()}) {
            EXPECT_NE(part, "") << mark;
        }
    }

    const Ref<ZRTable> tables = ZRTable::Instance();
    // False means that the text is refused. The refused word stands inside a longer phrase here,
    // so comparing whole texts would not be enough to catch it.
    EXPECT_FALSE(tables->CheckWords("what a mudbrain"));
    EXPECT_TRUE(tables->CheckWords("Wren of the Ford"));

    // The tower's treasure that a hero skill uses in battle tells the tip what it did.
    const auto pouch = card->GetTreasureByTreasureID(7);
    ASSERT_TRUE(pouch);
    EXPECT_NE(pouch->EffectDescribe(), "");
    EXPECT_EQ(tables->GetGlobalStringValue("VideoVersion"), "1.2");
}

TEST_F(SampleHudRowsTest, ItsBattleAndTimeTextsSpeakChineseEnglishAndGerman) {
    // Texts by their id. A language need not list them all: the German case samples three.
    struct Case {
        const char* tag;
        std::map<int32_t, std::string> texts;
    };
    const Case cases[] = {
        {"zh_CN",
         {{21, "提示"},
          {97, "这一关是一段故事，现在就看吗？"},
          {2078, "失去目标"},
          {2079, "偏移"},
          {2080, "法术抗性"},
          {2540, "MM月dd日 HH:mm"},
          {2541, "HH:mm"},
          {2542, "{0}分钟前"},
          {10027, "牌库"},
          {10028, "墓地"}}},
        {"en",
         {{21, "Notice"},
          {97, "This stage is a story. Watch it now?"},
          {206, "\"{0}\" has a character that cannot be shown. Please choose another."},
          {2078, "Target lost"},
          {2079, "Deflected"},
          {2080, "Spell resistance"},
          {2540, "MM/dd HH:mm"},
          {2541, "HH:mm"},
          {2542, "{0} min ago"},
          {10027, "Deck "},
          {10028, "Grave "}}},
        {"de", {{2078, "Ziel verloren"}, {2542, "vor {0} Min."}, {10028, "Friedhof "}}},
    };
    for (const Case& language : cases) {
        SCOPED_TRACE(language.tag);
        // The tag has to be set before the tables are loaded, since the load is what brings the
        // texts of that language in.
        QVAssetMgr::Ins()->SetI18nTag(language.tag);
        testing_support::LoadTables();
        // Compared to the letter, so the space that ends "Deck " and "Grave " counts; a number can
        // follow it directly.
        for (const auto& [id, text] : language.texts) EXPECT_EQ(TableString::Get(id), text) << id;
        // Only the English case spells out text 206, so in each language at least its place for
        // the refused name is checked.
        EXPECT_NE(TableString::Get(206).find("{0}"), std::string::npos);
    }
}

TEST_F(SampleHudRowsTest, ItsChatTimesAreWrittenWithItsOwnPatterns) {
    // A fixed zone with no offset makes the written hours equal to the ones given below, whatever
    // the zone of the machine.
    engine::TimeZone::SetFixed(engine::TimeSpan(0));
    const engine::DateTime now(2026, 5, 20, 10, 30, 30);
    // The synchronised server time serves as the present, so the expected texts do not depend on
    // the day the test runs.
    QVClient::QVTimerMgr::Ins()->SyncServerTimeByInt(0, static_cast<int32_t>(now.UnixSeconds()));
    const auto sent = [&](engine::DateTime at) {
        return QVClient::LuaInterface::TimerInterface::GetChatTimeShow(static_cast<int32_t>(at.UnixSeconds()));
    };
    // One moment for each pattern: 90 seconds ago, earlier the same day, and a week before.
    const engine::DateTime minutesAgo = now.AddSeconds(-90), earlier(2026, 5, 20, 8, 5), lastWeek(2026, 5, 13, 21, 7);
    // 90 seconds are a minute and a half, and they are shown as 2, not cut down to 1.
    EXPECT_EQ(sent(minutesAgo), "2分钟前");
    // More than two hours old but of the same day, so only the time is written, with its leading
    // zero.
    EXPECT_EQ(sent(earlier), "08:05");
    // Another day brings the month and day in front, by the pattern of text 2540.
    EXPECT_EQ(sent(lastWeek), "05月13日 21:07");
    // The same moments again after a change of language: the patterns come from the newly loaded
    // texts, so "05月13日" turns into "05/13".
    QVAssetMgr::Ins()->SetI18nTag("en");
    testing_support::LoadTables();
    EXPECT_EQ(sent(minutesAgo), "2 min ago");
    EXPECT_EQ(sent(lastWeek), "05/13 21:07");
}

/// The sample's packs with the UI services and its scripts, as its screens run.
class SampleHudAssetsTest : public testing_support::RenderFixture {
protected:
    SampleHudAssetsTest() : RenderFixture(1136, 640) {
        OpenPacks();
        StartSampleUiServices();
        QVLuaManager::Ins()->Init();
        Step();
    }
    // The packs are closed here, before the base fixture's own destructor runs.
    ~SampleHudAssetsTest() override { ClosePacks(); }

    template <class T = binding::LuaValue>
    static T Lua(std::string_view text) {
        // Only the chunk's first result is kept. A chunk that returns nothing gives T(), that is
        // 0, false or an empty string, so a check must write `return` to read a real value.
        const std::vector<binding::LuaValue> results = QVLuaManager::Ins()->LuaEnv()->Run(text, "test");
        return results.empty() ? T() : results.front().As<T>();
    }
};

TEST_F(SampleHudAssetsTest, TheMarksTheGreyMaterialAndTheTapSoundLoadByTheirPaths) {
    struct Case {
        const char* path;
        ContinuedEffectBuilder::E_BUFFHUDTYPE shown;
    };
    // The paths are the ones that the charge unit's two passive skills name in the rows test, so a
    // rename has to be made in both places.
    for (auto [path, shown] : {Case{"Builder/KindledStatus", ContinuedEffectBuilder::E_BUFFHUDTYPE::STATUS},
                               Case{"Builder/WayfinderAbility", ContinuedEffectBuilder::E_BUFFHUDTYPE::ABILITY}}) {
        SCOPED_TRACE(path);
        const auto builder = QVAssetMgr::Load<ContinuedEffectBuilder>(path);
        ASSERT_TRUE(builder);
        EXPECT_EQ(builder->hudType, shown);
        EXPECT_NE(builder->BuffIconPath, "");
    }
    const auto grey = Cast<engine::Material>(QVAssetMgr::Load("Material/CardIconUnused"));
    ASSERT_TRUE(grey);
    EXPECT_TRUE(grey->GetShader());
    const auto tap = Cast<engine::AudioClip>(QVAssetMgr::Load("Sound/UI/ui_general_008"));
    ASSERT_TRUE(tap);
    // A clip can load and still hold next to no sound, so its length is checked too.
    EXPECT_GT(tap->Length(), 0.1f);

    // The body font draws Latin letters, and Chinese only through its fallback.
    const auto body = QVAssetMgr::Load<engine::Font>("Font/Body");
    ASSERT_TRUE(body);
    // Kept aside because the loaded font itself is changed below, not a copy of it.
    const std::vector<Ref<engine::Font>> fallbacks = body->Fallbacks();
    // Without fallbacks the font answers for its own glyphs alone; otherwise a fallback could
    // answer for the Chinese character.
    body->SetFallbacks({});
    EXPECT_TRUE(body->HasCharacters("Heather"));
    EXPECT_FALSE(body->HasCharacter(U'石'));
    // The two checks above are not fatal, so this line is reached even when they fail and the font
    // gets its fallbacks back.
    body->SetFallbacks(fallbacks);
}

TEST_F(SampleHudAssetsTest, TheScriptsOpenATowerPanelByNameAndHandOverAnObjectMadeOnALaterTick) {
    // As the host fires it, with the table {1 = name}.
    Lua(R"(Eventer.CSFireEvent("UIOpenPanel", {"UIPanelMail"}))");
    // With no panel open the expression gives an empty string, so the test fails on the comparison
    // and not on a script error.
    EXPECT_EQ(Lua<std::string>("return UI.Top() and UI.Top().name or ''"), "UIPanelMail");

    // `made` is a global on purpose: each Lua() call runs a chunk of its own, and a local would be
    // gone by the next one.
    const int32_t request = Lua<int32_t>(R"(made = nil
        return UI.CreateLater("UI2/Mail/UIPanelMail", 0, function(handle) made = handle end))");
    ASSERT_GT(request, 0);
    // Even with a delay of 0 the callback must not run inside the call itself; the caller first
    // gets its request number.
    EXPECT_TRUE(Lua<bool>("return made == nil"));
    ASSERT_TRUE(StepUntil([] {
        // The asset manager is updated on each step, so that loading can go on while the test
        // waits for the callback.
        Framework::AssetManager::Update();
        return Lua<bool>("return made ~= nil");
    }));
    // The handle given to the script is the instance id under which the host's cache finds the
    // object.
    const int32_t made = Lua<int32_t>("return made");
    EXPECT_TRUE(QVClient::QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(made));

    // A finished request that nobody waits for, or that came already, calls nothing.
    Lua("made = nil");
    // The same request is reported finished a second time. `made` was cleared just before, so a
    // callback that was still registered would set it again and be noticed.
    QVLuaManager::FireEventToLuaInt("UIAsyncLoadFinished", request, made, 0, 0);
    EXPECT_TRUE(Lua<bool>("return made == nil"));
}

}  // namespace
}  // namespace ZR
