// The sample game as its build makes it: the packs open with the client's key, and the tables, the scripts, the
// bundle lists and every asset in them load through the client's own loaders, without an error line; its sounds play
// on the mixer's channels and its film plays through the client's video player.

#include <cstdlib>
#include <set>

#include "assets/asset_manager.h"
#include "assets/bundles/bundle_assets.h"
#include "assets/bundles/bundle_dependencies.h"
#include "assets/paths/atlas_sprites.h"
#include "assets/paths/resource_manager.h"
#include "assets/qv_asset_mgr.h"
#include "assets/runtime_atlas/dynamic_texture_mgr.h"
#include "assets/sound/qv_audio_mgr.h"
#include "assets/video/qv_media_player_mgr.h"
#include "battle/flow/formation_node.h"
#include "battle/hud/panel/ui_cutin.h"
#include "battle/scene/battle_camera_manager.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/builders/effect_builders.h"
#include "battle/scene/builders/global_builder.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/env_sound.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/node_caches.h"
#include "battle/scene/scene_caches.h"
#include "boot/data/package_manager.h"
#include "boot/data/table_loader.h"
#include "boot/update/patcher/game_patcher.h"
#include "boot/update/updater/game_updater.h"
#include "core/app/ui_defines.h"
#include "core/app/zr_root.h"
#include "core/runtime/timing_mgr.h"
#include "core/settings/static_config.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera_brain.h"
#include "engine/codec/json.h"
#include "engine/http/reachability.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/object/strings.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/model.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/layers.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/text/font.h"
#include "engine/text/inline_sprites.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/video/video_display.h"
#include "engine/video/video_player.h"
#include "events/qv_scope.h"
#include "lua/facades/ui_interface.h"
#include "lua/lua_event_extesion.h"
#include "lua/qv_lua_manager.h"
#include "sample_packs.h"
#include "support/engine/project_paths.h"
#include "support/game/game_fixture.h"
#include "support/game/heard_script_events.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"
#include "tables/card.h"
#include "tables/rows/arena.h"
#include "tables/rows/battle_unit_lookup.h"
#include "tables/rows/battles.h"
#include "tables/rows/cards.h"
#include "tables/rows/decks.h"
#include "tables/rows/heroes.h"
#include "tables/rows/interface.h"
#include "tables/rows/pve.h"
#include "tables/rows/rpg.h"
#include "tables/rows/shops.h"
#include "tables/rows/skills.h"
#include "tables/rows/tower_map.h"
#include "tables/string_local.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"
#include "ui/input/qv_input_mgr.h"
#include "ui/qv_ui_go_cache_mgr.h"

namespace ZR {
namespace {

using engine::Scenes, testing_support::BuildPath, testing_support::SourcePath;
using Framework::AssetManager, Framework::BundleAssets, QVClient::QVLuaManager;
using Framework::ResourceManager, QVClient::QVAssetMgr;
using QVClient::LuaEventExtesion, QVClient::LuaGameEvent, QVClient::Scope::QVScope;

/// Boots the installed scripts as the game's start-up does: they load over the ticks after the boot, and their
/// functions are bound once they say that they have loaded. Answers with the ticks that loading took, or 0 if the
/// scripts never said so.
int BootAsTheStartUpDoes() {
    testing_support::LoadTables();
    const Ref<QVLuaManager> manager = QVLuaManager::Ins();
    manager->RequireBoot(true);
    manager->GetLuaCoreFunc();
    int ticks = 0, heard = 0;
    LuaEventExtesion::ListenLua(QVScope::Create("globe.luaInit"), "FinishLuaAsyncLoad",
                                [&](LuaGameEvent&) { ++heard; });
    while (heard == 0 && ticks < 100) {
        manager->Update(0);
        ++ticks;
    }
    for (int more = 0; more < 10; ++more) manager->Update(0);
    QVScope::Clear("globe.luaInit");
    if (heard == 0) return 0;
    EXPECT_EQ(heard, 1);
    manager->GetLuaGameFunc();
    return ticks;
}

class SampleTest : public testing_support::ScriptFixture {
protected:
    SampleTest() { OpenPacks(); }
    ~SampleTest() override { ClosePacks(); }

    /// The names that the packaged bundle list offers, by their kind.
    static std::vector<std::pair<std::string, int32_t>> ListedAssets() {
        const engine::Json list = engine::Json::Parse(
            engine::AsText(engine::File::Read(engine::DataFolders::Application() + "/texts/EntryBundleList.json")));
        std::vector<std::pair<std::string, int32_t>> assets;
        for (const engine::JsonMember& bundle : list.Members()) {
            for (const engine::Json& asset : bundle.value["assets"].Items()) {
                assets.emplace_back(asset["assetName"].AsText(), asset["assetType"].AsInt());
            }
        }
        return assets;
    }
};

TEST_F(SampleTest, ItsSettingsAndTablesComeFromThePacks) {
    EXPECT_TRUE(StaticConfig::DEVELOP_MODE);
    EXPECT_TRUE(StaticConfig::LOAD_FROM_PAK);
    testing_support::LoadTables();

    const Ref<ZRTable> tables = ZRTable::Instance();
    EXPECT_EQ(tables->GetGlobalIntValue("SummonerIndex"), 100);
    EXPECT_EQ(tables->GetGlobalIntValue("SkillIndex"), 99);
    EXPECT_EQ(tables->GetGlobalIntValue("GiantIndex"), 98);
    for (int32_t id : {21, 58, 110, 111, 112, 113, 114, 115, 133, 141, 142, 146, 174, 398, 442, 454}) {
        EXPECT_NE(::TableString::Get(id), "") << id;
    }

    const Ref<Table::Card> card = tables->card();
    const auto stage = card->GetStageByID(101);
    ASSERT_TRUE(stage);
    const auto field = card->GetBattleFieldByID(stage->sceneId());
    ASSERT_TRUE(field);
    EXPECT_EQ(field->AllowRandom(), 0);
    EXPECT_EQ(card->GetBattleFieldByID(1)->AllowRandom(), 1);
    EXPECT_EQ(card->GetUICtrlByUIPath("UIPanelUIMain/Expedition")->PVEProgressStageID(), 101);
    EXPECT_EQ(ZRRoot::Instance()->GetHeroSkill(1)->size(), 1u);

    // Each battlefield's name is a scene that the bundles hold.
    BundleAssets::LoadBundleList(true);
    for (int32_t id : {1, 2}) {
        const std::string scene = card->GetBattleFieldByID(id)->FieldName();
        EXPECT_NE(BundleAssets::GetAssetBundleName("Scenes/" + scene), "") << scene;
    }
}

TEST_F(SampleTest, CardsHeroesAndSkinsFindTheUnitsThatShowThem) {
    testing_support::LoadTables();
    const Ref<Table::Card> card = ZRTable::Instance()->card();
    EXPECT_EQ(Table::CardsDefineExt::GetBuilderPath(card->GetCardsByID(1001)), "Builder/BogHound");
    EXPECT_EQ(Table::HeroesDefineExt::GetBuilderPath(card->GetHeroesByID(1)), "Builder/Wren");
    EXPECT_EQ(Table::HeroSkinDefineExt::GetBuilderPath(card->GetHeroSkinByID(101)), "Builder/Wren");
    EXPECT_EQ(Table::RPGHeroDefineExt::GetBuilderPath(card->GetRPGHeroByHeroID(1)), "Builder/BogHound");
    // Spells are shown as a card of their own.
    const auto light = card->GetCardsByID(2001);
    ASSERT_TRUE(light);
    for (int32_t id : {2001, 2104}) {
        EXPECT_EQ(Table::CardsDefineExt::GetBuilderPath(card->GetCardsByID(id)), "Builder/SpellCard") << id;
    }
    EXPECT_EQ(card->GetSkillsByID(light->SkillList()->at(0))->EffectTarget(), 1);
    EXPECT_TRUE(card->GetTargetsByID(1) && card->GetBuffersByID(1) && card->GetClassByID(1) &&
                card->GetRareStatByID(1));
    EXPECT_EQ(card->GetBattleByID(1001)->BattleFieldRes(), card->GetBattleFieldByID(2)->FieldName());
    EXPECT_EQ(card->GetSoundResByID("Bell")->Res(), "Sound/SFX/Bell");
}

TEST_F(SampleTest, ItsChapterLeadsToItsStageAndEveryOtherTableHasALine) {
    testing_support::LoadTables();
    const Ref<Table::Card> card = ZRTable::Instance()->card();
    const auto chapter = card->GetChapterByID(1);
    ASSERT_TRUE(chapter);
    const auto section = card->GetSectionBySectionID(chapter->SectionList()->at(0));
    ASSERT_TRUE(section);
    const auto group = card->GetStageGroupByStageGroupID(section->stageGroup()->at(0));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->stageList()->at(0), chapter->passStageId());
    EXPECT_TRUE(card->GetStageByID(chapter->passStageId()));
    EXPECT_EQ(card->GetStageCondByID(section->CondUnlock())->CardList()->at(0), 1001);

    const auto deck = card->GetAutoBuildDeckByDeckCardNum(40);
    ASSERT_TRUE(deck);
    int32_t cards = 0;
    for (int32_t count : *deck->CardNum()) cards += count;
    EXPECT_EQ(cards, 40);
    EXPECT_EQ(card->GetArenaGlobal()->WinCount(), 7);
    EXPECT_EQ(card->GetInfiGlobal()->Recover(), 30);

    // A table that the sample does not author has a line of distinct values, the n-th column holding n.
    const auto questionnaire = card->GetQuestionnaireByID(1);
    ASSERT_TRUE(questionnaire);
    EXPECT_EQ(questionnaire->QuestionTitle(), "Questionnaire.QuestionTitle");
    EXPECT_EQ(questionnaire->ChoiceOption()->at(0), "Questionnaire.ChoiceOption");
    EXPECT_EQ(questionnaire->MaxChoiceNum(), 5);
    EXPECT_TRUE(questionnaire->IsNecessaryAnswered());
    EXPECT_EQ(questionnaire->PremiseQuestions()->at(0), 7);
    EXPECT_EQ(card->GetCDKeyByKey("CDKey.Key")->Rewardlist()->at(0), 2);

    // The English texts replace the authored ones where they are given.
    QVAssetMgr::Ins()->SetI18nTag("en");
    QVClient::LuaInterface::StringLocal::Init();
    EXPECT_EQ(chapter->name(), "First Night on the Moor");
    EXPECT_EQ(card->GetHeroesByID(1)->Name(), "Wren");
}

TEST_F(SampleTest, ABattleStartFindsItsTwoListsAndItsShaderVariants) {
    BundleAssets::LoadBundleList(true);
    for (auto [file, member] :
         {std::pair{"Config/BattleGoCache.json", "cacheList"}, {"Config/BattleFixedSkillGroupList.json", "idList"}}) {
        SCOPED_TRACE(file);
        const engine::Json list = engine::Json::Parse(Framework::TableLoader::FromFileTxt(file));
        ASSERT_TRUE(list.IsObject());
        ASSERT_TRUE(list[member].IsArray());
        EXPECT_TRUE(list[member].Items().empty());
    }
    const auto variants = QVAssetMgr::Load<engine::ShaderVariantList>("Shader/ShaderVariants/battleChar");
    ASSERT_TRUE(variants);
    // The character shader of every quality, plain and see-through, compiled before the first figure is drawn.
    EXPECT_EQ(variants->VariantCount(), 6);
    variants->WarmUp();
    EXPECT_TRUE(variants->IsWarmedUp());
}

TEST_F(SampleTest, EveryBuilderThatTheBattleNamesLoadsWithItsModels) {
    BundleAssets::LoadBundleList(true);
    testing_support::LoadTables();
    const Ref<ZRTable> tables = ZRTable::Instance();
    const Ref<Table::Card> card = tables->card();
    const auto builder = [](const std::string& path) { return QVAssetMgr::Load<QVClient::ActionSeqBuilder>(path); };

    std::set<std::string> units;
    for (const auto& unit : *card->BattleUnit) units.insert(unit->BuilderPath());
    for (const std::string& path : units) {
        SCOPED_TRACE(path);
        const Ref<QVClient::ActionSeqBuilder> found = builder(path);
        ASSERT_TRUE(found);
        // A unit or hero stands as its model, in every quality.
        if (const auto model = Cast<QVClient::ModelUnitCardBuilder>(found)) {
            EXPECT_TRUE(Cast<SceneObject>(QVAssetMgr::Load(model->ModelAssetPath)));
            EXPECT_EQ(model->QualityModelAssetPath.size(), 3u);
            for (const auto& [quality, path] : model->QualityModelAssetPath) {
                EXPECT_TRUE(Cast<SceneObject>(QVAssetMgr::Load(path)));
            }
        }
    }
    EXPECT_TRUE(Cast<QVClient::HeroBuilder>(builder("Builder/Wren")));
    EXPECT_TRUE(Cast<QVClient::CreatureBuilder>(builder("Builder/SaltHeron")));

    // The battle's own, the effects that the skills and settings name, the tiles and the card back.
    EXPECT_TRUE(Cast<QVClient::GlobalBuilder>(builder("Card/GlobalBuilder/GlobalBuilder")));
    EXPECT_TRUE(Cast<QVClient::SpellSelectionBuilder>(builder("Card/GlobalBuilder/SpellSelectionBuilder")));
    std::set<std::string> effects = {tables->GetGlobalStringValue("BattleReControlBuilder"),
                                     tables->GetGlobalStringValue("Battle_UIEffect_ReturnSkillCard")};
    for (const auto& skill : *card->Skills) effects.insert(skill->SkillCastEffect());
    for (const auto& group : *card->SkillBuilderEffect) effects.insert(group->BuilderPath());
    for (const auto& skill : *card->Skills) effects.insert(skill->SkillPassiveEffect());
    for (const auto& passive : *card->PassiveSkills) effects.insert(passive->SkillPassiveEffect());
    for (const auto& field : *card->BattleField) {
        effects.insert(field->FanbanBuilder());
        effects.insert(field->FanbanBossBuilder());
    }
    effects.erase("");
    for (const std::string& path : effects) EXPECT_TRUE(builder(path)) << path;
    EXPECT_TRUE(builder(card->GetBattleUnitByID(999)->BuilderPath()));

    // Every card that flies between deck, hand and graveyard has an effect that takes it there: without its
    // UIEFFECT_EFFECTIVE no card would join the hand.
    std::set<std::string> flights;
    for (const char* step :
         {"DrawCard_Pull", "DrawCard_Show", "DrawCard_Deck", "TooMuchCard_Pull", "TooMuchCard_Show", "TooMuchCard_Deck",
          "GetCardTooMuchCard_Pull", "GetCardTooMuchCard_Show", "GetCardTooMuchCard_Deck", "TooMuchDisappear_Pull",
          "TooMuchDisappear_Show", "TooMuchDisappear_Deck", "OutOfCard", "SwapCard_SendCard", "SwapCard_ToHand"}) {
        for (const char* side : {"", "Opponent_"}) {
            flights.insert(tables->GetGlobalStringValue(Format("{0}Battle_UIEffect_{1}", side, step)));
        }
    }
    for (const char* key :
         {"Battle_UIEffect_ReturnCard", "Battle_UIEffect_SwapCard_DropCard", "Battle_UIEffect_SwapCard_GenNewCard",
          "Battle_UIEffect_ReturnSkillCard", "MagicCardShowBuilderPath", "MagicCardShowBuilderEnemyPath"}) {
        flights.insert(tables->GetGlobalStringValue(key));
    }
    for (const auto& buff : *card->Buffers) {
        for (const auto& list : {buff->MyUIInteractionBuilder(), buff->OpponentUIInteractionBuilder()}) {
            if (list) flights.insert(list->begin(), list->end());
        }
    }
    EXPECT_FALSE(flights.contains(""));
    // A played spell is shown by the effect of its card's element.
    for (const char* key : {"MagicCardShowBuilderPath", "MagicCardShowBuilderEnemyPath"}) {
        const auto show = Cast<QVClient::UIEffectBuilder>(builder(tables->GetGlobalStringValue(key)));
        ASSERT_TRUE(show) << key;
        for (const auto& shown : *card->Cards) {
            if (shown->IsMagic()) EXPECT_TRUE(show->GetMagicCardShowSequence(shown->Element())) << shown->ID();
        }
    }
    for (const std::string& path : flights) {
        SCOPED_TRACE(path);
        const auto flight = Cast<QVClient::UIEffectBuilder>(builder(path));
        ASSERT_TRUE(flight);
        EXPECT_TRUE(flight->SeqDefine.contains(QVClient::ActionSeqBuilder::E_SEQTAG::UIEFFECT_EFFECTIVE));
    }
    // The battle's pacing, as numbers.
    for (const char* key : {"BeginDelayTime", "ChangeCardCountDown", "BattleVSminimumWaitingTime", "HugeExitSkillID"}) {
        EXPECT_GT(tables->GetGlobalFloatValue(key), 0) << key;
    }
    EXPECT_TRUE(card->GetSkillsByID(tables->GetGlobalIntValue("HugeExitSkillID")));

    // Each field's sound layout places two curlews, each a source that plays its call.
    for (const auto& field : *card->BattleField) {
        SCOPED_TRACE(field->EnvSoundBuilder());
        const auto sounds = Cast<QVClient::Battle::EnvSoundConfig>(QVAssetMgr::Load(field->EnvSoundBuilder()));
        ASSERT_TRUE(sounds);
        ASSERT_EQ(sounds->GetEnvSoundCount(), 2);
        for (int32_t index = 0; index < 2; ++index) {
            const auto curlew = sounds->GetDataByIndex(index).builder;
            ASSERT_TRUE(curlew);
            EXPECT_TRUE(curlew->SeqDefine.contains(QVClient::ActionSeqBuilder::E_SEQTAG::AUDIO_PLAY));
            ASSERT_TRUE(curlew->audioBlueprint);
            EXPECT_TRUE(curlew->audioBlueprint->GetComponent<engine::AudioSource>());
        }
    }
    const auto selection = Cast<QVClient::SpellSelectionBuilder>(builder("Card/GlobalBuilder/SpellSelectionBuilder"));
    ASSERT_TRUE(selection);
    EXPECT_TRUE(selection->SeqDefine.contains(QVClient::ActionSeqBuilder::E_SEQTAG::FAN_SPELLSELECTION));
    const auto back = Cast<QVClient::KouPaiBuilder>(builder(card->GetBackCardByID(1)->Resources()));
    ASSERT_TRUE(back);
    // A common card and a hero's card, each face down in its own finish.
    using UseType = QVClient::KouPaiBuilder::KouPaiUseType;
    const std::string common = back->GetKouPaiPath(static_cast<int32_t>(UseType::common));
    const std::string hero = back->GetKouPaiPath(static_cast<int32_t>(UseType::cutin));
    EXPECT_NE(common, hero);
    EXPECT_TRUE(Cast<SceneObject>(QVAssetMgr::Load(common)));
    EXPECT_TRUE(Cast<SceneObject>(QVAssetMgr::Load(hero)));
}

TEST_F(SampleTest, TheBoardHasEightTouchablePlacesASideWithTheirAnchorsAndItsCameras) {
    BundleAssets::LoadBundleList(true);
    const auto board = Cast<SceneObject>(AssetManager::LoadObject("Battle/Board"));
    ASSERT_TRUE(board);
    const auto fields = board->GetComponent<QVClient::Battle::BattleFieldsCache>();
    ASSERT_TRUE(fields);
    ASSERT_EQ(fields->campCache.size(), 2u);
    std::set<const void*> inputs;
    std::vector<float> sideDepth;
    const int32_t chess = engine::Layers::Number("Chess");
    const auto touchable = [&](const Ref<engine::BoxCollider>& collider, const auto& input) {
        ASSERT_TRUE(collider && input);
        EXPECT_EQ(collider->GetSceneObject(), input->GetSceneObject());
        EXPECT_EQ(collider->GetSceneObject()->Layer(), chess);
        EXPECT_TRUE(inputs.insert(input.Identity()).second);
    };
    for (const auto& camp : fields->campCache) {
        ASSERT_EQ(camp.nodeList.size(), 6u);
        float depth = 0;
        for (const auto* place : {&camp.nodeList[0], &camp.nodeList[1], &camp.nodeList[2], &camp.nodeList[3],
                                  &camp.nodeList[4], &camp.nodeList[5], &camp.bossNode}) {
            // Tile, unit and face-down card, in that order.
            ASSERT_EQ(place->nodeCache.size(), 3u);
            for (const auto& anchor : place->nodeCache) EXPECT_TRUE(anchor);
            EXPECT_EQ(place->nodeCache[0]->GetSceneObject()->Name(), "Fanban");
            touchable(place->collider, place->nodeMB);
            depth += place->collider->GetTransform()->Position().z;
        }
        touchable(camp.nodeHero.collider, camp.nodeHero.nodeMB);
        EXPECT_TRUE(camp.nodeHero.charTrans);
        // An x line for each slot index mod 3, a y line for each slot index div 3.
        ASSERT_EQ(camp.nodeXLineArray.size(), 3u);
        ASSERT_EQ(camp.nodeYLineArray.size(), 2u);
        for (int32_t index = 0; index < 6; ++index) {
            const Vec3 place = camp.nodeList[index].collider->GetTransform()->Position();
            EXPECT_NEAR(camp.nodeXLineArray[index % 3]->Position().x, place.x, 1e-4f) << index;
            EXPECT_NEAR(camp.nodeYLineArray[index / 3]->Position().z, place.z, 1e-4f) << index;
        }
        EXPECT_TRUE(camp.nodeHalf && camp.nodeAll);
        // The front line lies nearer the middle of the board than the back line.
        EXPECT_LT(std::abs(camp.nodeList[0].collider->GetTransform()->Position().z),
                  std::abs(camp.nodeList[3].collider->GetTransform()->Position().z));
        sideDepth.push_back(depth);
    }
    EXPECT_EQ(inputs.size(), 16u);
    // Each unit place has a tile of peat and one of granite where its tile anchor is, each set on an object of its
    // own, so that hiding one leaves the board and the other set alone.
    for (const auto& [name, boss] : {std::pair{"Tiles", false}, std::pair{"BossTiles", true}}) {
        SCOPED_TRACE(name);
        const Ref<SceneObject> set = board->FindChild(name);
        ASSERT_TRUE(set);
        const auto tiles = set->GetComponent<QVClient::Battle::FanbanCache>();
        ASSERT_TRUE(tiles);
        EXPECT_EQ(tiles->bossFanban, boss);
        ASSERT_EQ(tiles->FanbanList.size(), 2u);
        for (size_t side = 0; side < 2; ++side) {
            ASSERT_EQ(tiles->FanbanList[side].transList.size(), 6u);
            for (size_t index = 0; index < 6; ++index) {
                const auto& tile = tiles->FanbanList[side].transList[index];
                ASSERT_TRUE(tile);
                const Vec3 anchor = fields->campCache[side].nodeList[index].nodeCache[0]->Position();
                EXPECT_LT((tile->Position() - anchor).Length(), 1e-4f) << side << " " << index;
            }
        }
    }
    // The own side lies nearer the cameras.
    EXPECT_LT(sideDepth[0], 0);
    EXPECT_GT(sideDepth[1], 0);
    const auto cameras = board->FindChild("Cameras")->GetComponent<QVClient::Battle::BattleCameraManager>();
    ASSERT_TRUE(cameras);
    EXPECT_TRUE(cameras->mainCamera && cameras->brain && cameras->embattleCamera && cameras->battleShowCamera &&
                cameras->enterBattleCamera && cameras->closeCamera);
}

TEST_F(SampleTest, EveryUnitThatTheBattleShowsHasItsPicturesAndItsClassAndKeywordsTheirIcons) {
    BundleAssets::LoadBundleList(true);
    testing_support::LoadTables();
    ResourceManager::InstallSpriteAssetHook();
    Framework::AtlasSprites::LoadSpriteAtlasDict();
    const Ref<Table::Card> card = ZRTable::Instance()->card();
    const engine::Json index = engine::Json::Parse(Framework::TableLoader::FromFileTxt("Table/CardBuilderRes.json"));
    std::map<std::string, engine::Json> byPath;
    for (const engine::Json& info : index["resInfos"].Items()) byPath[info["builderPath"].AsText()] = info;
    std::set<std::string> icons, pictures;
    for (const auto& unit : *card->BattleUnit) {
        SCOPED_TRACE(unit->BuilderPath());
        ASSERT_TRUE(byPath.contains(unit->BuilderPath()));
        const engine::Json& info = byPath[unit->BuilderPath()];
        icons.insert(info["Icon"].AsText());
        for (const char* key : {"BigPic", "Portrait", "DeckTex", "Illustration"}) pictures.insert(info[key].AsText());
    }
    for (const auto& row : *card->Class) icons.insert(row->Icon());
    for (const auto& row : *card->Keywords) icons.insert(row->Icon());
    for (const std::string& icon : icons) {
        EXPECT_TRUE(ResourceManager::LoadSprite(icon)) << icon;
        ResourceManager::ReleaseSprite(icon);
    }
    for (const std::string& picture : pictures)
        EXPECT_TRUE(Cast<engine::Texture>(QVAssetMgr::Load(picture))) << picture;
}

TEST_F(SampleTest, FirstSceneOpensTheUpdatersAndEveryListedAssetLoads) {
    BundleAssets::LoadBundleList(true);
    AssetManager::LoadSingleScene("Launch");
    ASSERT_TRUE(StepUntil([] { return Scenes::Active()->Name() == "AutoUpdating"; }, 10));
    EXPECT_EQ(SceneObject::Find("Updater/Logo")->GetComponent<engine::Image>()->GetSprite()->GetRect().width, 96);

    const auto assets = ListedAssets();
    ASSERT_FALSE(assets.empty());
    for (const auto& [name, kind] : assets) {
        SCOPED_TRACE(name);
        if (kind == static_cast<int32_t>(AssetManager::AssetType::SceneAsset)) {
            if (name == "Scenes/Launch") continue;  // the entry, which would start once more
            const std::string scene = name.substr(std::string_view("Scenes/").size());
            AssetManager::LoadSingleScene(scene);
            Step();
            EXPECT_EQ(Scenes::Active()->Name(), scene);
        } else {
            EXPECT_TRUE(AssetManager::LoadObject(name));
        }
    }
    // The quality test draws its mesh with a material of two passes,
    const auto material = Cast<engine::Material>(AssetManager::LoadObject("Benchmark/Benchmark_mat"));
    ASSERT_TRUE(material);
    EXPECT_EQ(material->PassCount(), 2);
    // and loads the mesh by the file's name, as a mesh and not as the model around it.
    EXPECT_TRUE(Cast<engine::Mesh>(AssetManager::LoadObject("Benchmark/Benchmark_mesh")));
}

TEST_F(SampleTest, TheWindowThatABattleTakenUpAgainShowsPlaysCutIns) {
    BundleAssets::LoadBundleList(true);
    const auto window = Cast<SceneObject>(QVAssetMgr::Load("UI/Battle/Cutin"));
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->GetComponent<ZR::UICutin>());
}

TEST_F(SampleTest, ItsPicturesAreFoundInTheirAtlasAndItsLanguagesAreListed) {
    BundleAssets::LoadBundleList(true);
    Framework::AtlasSprites::LoadSpriteAtlasDict();
    for (const char* name : {"Atlas/BeforeUpdate/logo", "BeforeUpdate/bar"}) {
        SCOPED_TRACE(name);
        const Ref<engine::Sprite> sprite = Framework::ResourceManager::LoadSprite(name);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->GetRect().width, 96);
        Framework::ResourceManager::ReleaseSprite(name);
    }
    EXPECT_EQ(AssetManager::DumpObjectReferenceCount(), "");

    const Ref<QVClient::QVAssetMgr> assets = QVClient::QVAssetMgr::Ins();
    assets->LoadI18NConfig();
    // German waits, unoffered, behind the languages that the menu shows.
    ASSERT_EQ(assets->GetLangListCount(), 2);
    EXPECT_EQ(assets->GetLangSettingByIndex(1)->tag, "en");
    EXPECT_EQ(assets->GetLangSettingByIndex(2)->tag, "de");
    EXPECT_EQ(assets->GetCurrentLangImgPath(), "Lang/Authored");
}

TEST_F(SampleTest, ItsFullListComesFromTheScriptsWithQualitiesAndFlatDependencies) {
    BundleAssets::LoadBundleList(false);
    EXPECT_EQ(BundleAssets::GetAssetBundleName("UI/Gallery/Gallery"), "ui/gallery.dat");
    const auto depends = Framework::BundleDependencies::GetAssetBundleDependencies("ui/gallery.dat");
    ASSERT_TRUE(depends);
    EXPECT_EQ(std::vector<std::string>(depends->begin(), depends->end()),
              (std::vector<std::string>{"shared.dat", "font/msyhbd.dat"}));

    struct Case {
        int32_t quality;
        const char* nameInBundle;
    };
    for (auto [quality, nameInBundle] :
         {Case{0, "Effect/Ember"}, Case{1, "Effect/Ember_LQ"}, Case{3, "Effect/Ember_HQ"}}) {
        SCOPED_TRACE(quality);
        const auto info = BundleAssets::GetBundleAssetInfo("Effect/Ember.bytes", quality);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->assetNameInBundle, nameInBundle);
    }
    EXPECT_FALSE(BundleAssets::GetBundleAssetInfo("Effect/Ember.bytes", 2));
    const auto effect = Cast<SceneObject>(AssetManager::LoadObject("Effect/Ember.bytes", 1));
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->Name(), "Ember_LQ");
    EXPECT_TRUE(effect->GetComponent<engine::ParticleSystem>());
    AssetManager::ReleaseObject("Effect/Ember.bytes");
    const auto cairn = Cast<SceneObject>(AssetManager::LoadObject("Prefab/Cairn"));
    ASSERT_TRUE(cairn);
    EXPECT_TRUE(cairn->FindChild("Capstone"));
    AssetManager::ReleaseObject("Prefab/Cairn");

    // An update has left a newer copy of one bundle, which is read in place of the packaged one.
    Framework::GamePatcher::RefreshAllPatchedABLoadPath();
    EXPECT_EQ(Framework::GamePatcher::GetABLoadPath("card.dat"), engine::DataFolders::Persistent() + "/dat/card.dat");
    EXPECT_EQ(Framework::GamePatcher::GetABLoadPath("sound.dat"), engine::DataFolders::PackagedRaw() + "/sound.dat");
    EXPECT_TRUE(Cast<engine::PixelTexture>(AssetManager::LoadObject("Card/Moor")));
}

TEST_F(SampleTest, ItsFontsLanguagesAndPicturesLoadByTheirPaths) {
    BundleAssets::LoadBundleList(true);
    for (const char* bundle : {"shader.dat", "font/fzckjw.dat", "font/msyhbd.dat"}) {
        EXPECT_TRUE(AssetManager::CreateAssetBundle(bundle)) << bundle;
    }
    EXPECT_EQ(AssetManager::LoadAllShaders("shader.dat", ""), 2);

    // Chinese characters come from the fallback font.
    const Ref<QVAssetMgr> assets = QVAssetMgr::Ins();
    assets->LoadI18NConfig();
    assets->LoadFontFallback();
    const auto body = QVAssetMgr::Load<engine::Font>("Font/Body");
    const auto han = QVAssetMgr::Load<engine::Font>("Font/Han");
    ASSERT_TRUE(body && han);
    ASSERT_FALSE(body->Fallbacks().empty());
    EXPECT_EQ(body->Fallbacks().front(), han);
    EXPECT_TRUE(body->HasCharacters("Heather 石楠"));
    QVAssetMgr::Release("Font/Body");
    QVAssetMgr::Release("Font/Han");

    // Rich text finds its sprite set by name; the sprites lie in the shared bundle's atlas.
    ResourceManager::InstallSpriteAssetHook();
    const auto emblems = engine::InlineSprites::Request("Emblems");
    ASSERT_TRUE(emblems);
    ASSERT_TRUE(emblems->At(1));
    EXPECT_EQ(emblems->At(1)->GetRect().x, 32);

    // A picture of the atlas is found with and without "Atlas/"; one outside it only with that.
    Framework::AtlasSprites::LoadSpriteAtlasDict();
    for (const char* name : {"Atlas/UIAtlas/bell", "UIAtlas/heather"}) {
        SCOPED_TRACE(name);
        const auto sprite = ResourceManager::LoadSprite(name);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->GetRect().width, 32);
        ResourceManager::ReleaseSprite(name);
    }
    const auto lantern = ResourceManager::LoadSprite("Lantern");
    EXPECT_TRUE(TakeError("assetInfo not exists. Lantern"));
    ASSERT_TRUE(lantern);
    EXPECT_EQ(lantern->GetRect().height, 32);
    ResourceManager::ReleaseSprite("Lantern");

    // The cards are packed at run time, so their pixels stay readable; the banner's need not.
    for (const char* path : {"Card/Moor", "Card/Fen", "DynamicRes/Star"}) {
        const auto picture = QVAssetMgr::Load<engine::PixelTexture>(path);
        ASSERT_TRUE(picture) << path;
        EXPECT_TRUE(picture->IsReadable()) << path;
        QVAssetMgr::Release(path);
    }

    struct Case {
        const char* tag;
        int32_t width;
    };
    for (auto [tag, width] : {Case{"en", 80}, Case{"zh_CN", 64}}) {
        SCOPED_TRACE(tag);
        assets->SetI18nTag(tag);
        const auto banner = QVAssetMgr::Load<engine::PixelTexture>("Texture/Banner");
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->Width(), width);
        EXPECT_FALSE(banner->IsReadable());
        QVAssetMgr::Release("Texture/Banner");
    }
}

TEST_F(SampleTest, MainAndBattleScenesHoldWhatTheirPhasesLookFor) {
    BundleAssets::LoadBundleList(true);
    AssetManager::LoadSingleScene("Main");
    Step();
    const Ref<SceneObject> root = SceneObject::Find("ScenceRoot");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->FindChild("Main CameraCenter")->GetComponent<engine::Animator>());
    EXPECT_TRUE(SceneObject::Find("ScenceRoot/Main CameraCenter/Main Camera")->GetComponent<engine::CameraBrain>());
    EXPECT_TRUE(SceneObject::Find("ScenceRoot/Main CameraCenter/background")->GetComponent<engine::Animator>());
    // The star waits, still, for the intro to start it.
    const Ref<SceneObject> star = root->FindChild("CamerStar");
    ASSERT_TRUE(star);
    EXPECT_FALSE(star->IsActive());
    EXPECT_TRUE(star->GetComponent<engine::Animator>());
    EXPECT_TRUE(SceneObject::Find("GirlTouchCameraCenter/CamerStar_Girl")->GetComponent<engine::Animator>());

    // Each field has its own scene and the boss's, each with its effects and props apart, beside the board.
    for (const char* field : {"Peatfield", "HollowFen"}) {
        SCOPED_TRACE(field);
        AssetManager::LoadSingleScene(field);
        Step();
        EXPECT_TRUE(SceneObject::Find("RealTimeShadowLight"));
        EXPECT_TRUE(SceneObject::Find("Board"));
        for (const char* scene : {"ScenceRoot", "scence_rock"}) {
            const Ref<SceneObject> sceneRoot = SceneObject::Find(scene);
            ASSERT_TRUE(sceneRoot) << scene;
            EXPECT_TRUE(sceneRoot->IsActive());
            EXPECT_TRUE(sceneRoot->FindChild("SceneFx") && sceneRoot->FindChild("SceneAdd")) << scene;
        }
    }
}

TEST_F(SampleTest, ItsScriptsTakeTheGameFromTheUpdateToTheMoorAndIntoABattle) {
    BundleAssets::LoadBundleList(true);
    const Ref<ZRRoot> root = ZRRoot::Instance();
    engine::RoutineHandle startUp = QVClient::TimingMgr::RunProcedureFiber(root->Init());
    ASSERT_TRUE(StepUntil([&] { return !startUp.IsRunning(); }));
    RecordEvents();

    // The update hands over: the main scene loads behind the window, whose film the scripts let end, and the login
    // window opens on it. A battle whose start comes while no account is in the game, as just after a logout, is not
    // entered, nor once the load that it waited for has ended.
    QVLuaManager::ChangeProcedure("Login", 0);
    QVLuaManager::ChangeProcedure("Battle", static_cast<int32_t>(QVClient::BattleType::PVP));
    ASSERT_TRUE(StepUntil([] { return Lua<bool>("return UI.open.UILogin ~= nil"); }));
    EXPECT_EQ(Scenes::Active()->Name(), "Main");
    EXPECT_TRUE(SceneObject::Find("ScenceRoot"));  // active again once the phase has begun
    // Well before the five seconds after which the window would close without the panel.
    ASSERT_TRUE(StepUntil([] { return Lua<bool>("return UI.open.UIPanelLoadingWindow == nil"); }, 30));
    const std::string toMain = TakeEvents();
    EXPECT_TRUE(engine::Strings::Contains(toMain, "UIOpenLegacyPanel(UIPanelLoadingWindow,{EnterGame})")) << toMain;
    EXPECT_TRUE(engine::Strings::Contains(toMain, "LoadingWindowVideoNotLoop() SceneLoaded()")) << toMain;
    EXPECT_TRUE(engine::Strings::Contains(toMain, "CloseLoadingWindow()")) << toMain;
    EXPECT_EQ(Lua<int32_t>("return UI.open.UILogin and 1 or 0"), 1);
    Step(10);
    EXPECT_EQ(Lua<std::string>("return Procedure.current"), "Login");
    EXPECT_EQ(Scenes::Active()->Name(), "Main");
    EXPECT_EQ(TimesLogged("No account is in the game: the battle is not entered"), 1);

    // Once the account has entered, a battle is.
    Lua("Session.user = 'wren'");

    // A battle of a kind without a stage goes to the one field that may be chosen at random. Asked for twice in one
    // frame, as when the tower's main screen hears the battle's start as well, it is entered once: a second load
    // would leave the battle as it begins.
    QVLuaManager::ChangeProcedure("Battle", static_cast<int32_t>(QVClient::BattleType::PVP));
    QVLuaManager::ChangeProcedure("Battle", static_cast<int32_t>(QVClient::BattleType::INFI));
    ASSERT_TRUE(StepUntil([] { return Lua<bool>("return Procedure.current == 'Battle'"); }));
    EXPECT_EQ(Scenes::Active()->Name(), "Peatfield");
    EXPECT_TRUE(SceneObject::Find("RealTimeShadowLight"));
    ASSERT_TRUE(StepUntil([] { return Lua<bool>("return UI.open.UIPanelLoadingWindow == nil"); }, 30));
    StepSeconds(3);
    EXPECT_EQ(Lua<std::string>("return UI.open.UIPanelBattleStartVs.name"), "UIPanelBattleStartVs");
    const std::string toBattle = TakeEvents();
    EXPECT_EQ(engine::Strings::Split(toBattle, "SceneLoaded()").size(), 2u) << toBattle;
    // No battle was started with the server, so the battle services find no kind of battle to run.
    EXPECT_TRUE(TakeError("Create Battle StateMachine Failed!!! None"));
    // Asked for again, as the battle's start does once a reconnection has taken the account into its battlefield, the
    // battle goes on where it is: its phase is not left, nor its field loaded anew.
    const Ref<SceneObject> field = SceneObject::Find("ScenceRoot");
    QVLuaManager::ChangeProcedure("Battle", static_cast<int32_t>(QVClient::BattleType::PVP));
    Step(10);
    EXPECT_FALSE(Lua<bool>("return Procedure.loading ~= nil"));
    EXPECT_EQ(SceneObject::Find("ScenceRoot"), field);
    EXPECT_EQ(TimesLogged("Leaving GamePhase: Battle"), 0);

    // The battle's end leads back to the moor, and its screens close.
    QVLuaManager::TryEnterMainProcedure(Table::LoadingType::BattleToMain, false);
    ASSERT_TRUE(StepUntil([] { return Lua<bool>("return Procedure.current == 'Login'"); }));
    EXPECT_EQ(Scenes::Active()->Name(), "Main");
    EXPECT_TRUE(Lua<bool>("return UI.open.UIPanelBattleStartVs == nil"));
}

TEST_F(SampleTest, TheBattleScreenHoldsEachSidesCardAnchorsAndTheScriptsShowTheSkillReadyBanner) {
    BundleAssets::LoadBundleList(true);
    const Ref<ZRRoot> root = ZRRoot::Instance();
    engine::RoutineHandle startUp = QVClient::TimingMgr::RunProcedureFiber(root->Init());
    ASSERT_TRUE(StepUntil([&] { return !startUp.IsRunning(); }));

    // The battle screen registers its anchors as it is made: the own side's at the bottom, the enemy's at the top.
    using QVClient::Battle::GoCacheMgr;
    const Ref<SceneObject> shown = QVAssetMgr::CreateUIGo(
        "UI2/Battle/UIPanelBattle", QVClient::QVUIManager::Ins()->GetRootCanvas(QVClient::E_UICanvasType::Noraml));
    ASSERT_TRUE(shown);
    Step();
    const auto cache = GoCacheMgr::Ins();
    for (int32_t side : {1, 2}) {
        SCOPED_TRACE(side);
        for (const Ref<Transform>& anchor :
             {cache->GetHandCardArea(side), cache->GetDeckPointer(side), cache->GetGravePointer(side),
              cache->GetDrawPointer1(side), cache->GetDrawPointer2(side), cache->GetReturnPointer1(side),
              cache->GetReturnPointer2(side), cache->GetShowCardPointer(side)}) {
            EXPECT_TRUE(anchor);
        }
    }
    ASSERT_TRUE(cache->GetDeckPointer(1) && cache->GetDeckPointer(2));
    EXPECT_EQ(cache->GetDeckPointer(2)->Parent()->GetSceneObject()->Name(), "Enemy");
    EXPECT_LT(cache->GetDeckPointer(1)->Position().y, cache->GetDeckPointer(2)->Position().y);
    EXPECT_FALSE(cache->GetDeckPointer(0) || cache->GetDeckPointer(3));
    EXPECT_TRUE(cache->GetMiddleAnchor() && cache->GetLeftMargin() && cache->GetRightMargin() &&
                cache->GetLeftScreen() && cache->GetRightScreen());
    shown->Destroy();
    Step();
    EXPECT_FALSE(cache->GetDeckPointer(1));

    // The host opens the banner's panel, shows a side's banner and hides it again; the scripts keep each cue.
    Lua("BattleCues.Clear()");
    QVClient::LuaInterface::UIInterface::OpenBattleSkillReady();
    EXPECT_TRUE(Lua<bool>("return UI.open.BattleSkillReady ~= nil"));
    QVLuaManager::FireEventToLuaInt("ShowBattleSkillReady", 2);
    EXPECT_TRUE(Lua<bool>("return UI.open.BattleSkillReady.shown.Theirs == true"));
    EXPECT_TRUE(Lua<bool>("return UI.open.BattleSkillReady.shown.Mine == nil"));
    QVLuaManager::OnDeckUpdate(2, true, false);
    EXPECT_TRUE(Lua<bool>(R"(local deck = BattleCues.Last("PlayerDeckUpdateEvent")
        return deck[1] == 2 and deck[2] == 1 and deck[3] == 0)"));
    QVLuaManager::FireEventToLuaInt("HideBattleSkillReady", 2);
    EXPECT_TRUE(Lua<bool>("return UI.open.BattleSkillReady == nil"));
    EXPECT_EQ(Lua<int32_t>("return BattleCues.Count('ShowBattleSkillReady')"), 1);
    EXPECT_EQ(Lua<int32_t>("return BattleCues.Count('HideBattleSkillReady')"), 1);
}

TEST_F(SampleTest, TheUpdaterHandsOverToTheLoginProcedureOnceTheRootHasStarted) {
    BundleAssets::LoadBundleList(true);
    // The updater's own run stops at once: with the network it would reach whatever serves the package's web server
    // address on this machine, such as a game started from scripts/play, and begin a download.
    engine::Reachability::Override(false);
    const auto updater = Spawn<Framework::GameUpdater>();
    updater->Starting();
    EXPECT_EQ(updater->CurStage(), Framework::GameUpdater::UpdateStage::StartingGame);
    // The scripts start with the root.
    ASSERT_TRUE(StepUntil([] {
        return QVLuaManager::Ins()->LuaEnv() && Lua<bool>("return Procedure ~= nil and Procedure.current == 'Login'");
    }));
    EXPECT_EQ(Scenes::Active()->Name(), "Main");
    EXPECT_EQ(StaticConfig::mergedStaticConfig, std::nullopt);
    // The root's start-up tells the web server, which this test does not run.
    EXPECT_TRUE(TakeError("Network invalid."));
    for (const std::string& error : TakeErrors()) EXPECT_TRUE(engine::Strings::Contains(error, "8150")) << error;
}

TEST_F(SampleTest, ItsMusicSoundsCardArtAndFilmPlay) {
    BundleAssets::LoadBundleList(true);
    AssetManager::Initialize();
    ASSERT_TRUE(engine::Audio::OpenLoopback());
    QVClient::QVAudioMgr::Ins()->Init();
    // The two music sources take turns, heard through the mixer's two snapshots.
    const Ref<engine::AudioSource> first = SceneObject::Find("First")->GetComponent<engine::AudioSource>();
    const Ref<engine::AudioMixer> mixer = first->group->Mixer();
    EXPECT_TRUE(mixer->FindSnapshot("Music1") && mixer->FindSnapshot("Music2"));
    EXPECT_EQ(QVClient::QVAudioMgr::PlayBGM("Sound/BGM/Moor", true, 1), 0);
    EXPECT_EQ(QVClient::QVAudioMgr::PlayBGM("Sound/BGM/Fen", true, 1), 0);
    EXPECT_EQ(first->Clip()->Name(), "Moor");
    EXPECT_GT(QVClient::QVAudioMgr::PlayCommonSFX("Sound/SFX/Chime", true), 0.5f);
    // A channel that is missing would be an error line.
    QVClient::QVAudioMgr::PlayUISound("Sound/SFX/Click", false);
    QVClient::QVAudioMgr::PlayVoice("Sound/SFX/Click", false);
    QVClient::QVAudioMgr::PlayVoiceAudioClip(Cast<engine::AudioClip>(AssetManager::LoadObject("Sound/SFX/Click")));

    // The two cards are of one size, so that an idle slot of one can take the other.
    std::vector<std::string> shown;
    for (const char* path : {"Card/Moor", "Card/Fen", "Atlas/Star"}) {
        QVClient::DynamicTextureMgr::Ins()->SetImage(Spawn<engine::Image>(), path,
                                                     [&](const std::string& at) { shown.push_back(at); });
    }
    ASSERT_TRUE(StepUntil([&] { return shown.size() == 3; }));
    EXPECT_EQ(shown, (std::vector<std::string>{"Card/Moor", "Card/Fen", "DynamicRes/Star"}));

    QVClient::QVMediaPlayerMgr::Ins()->Init();
    const Ref<engine::VideoDisplay> display = Spawn<engine::VideoDisplay>();
    ASSERT_TRUE(QVClient::QVMediaPlayerMgr::PlayOnCanvo(display, {"Video/MoorMist.mp4"}));
    StepSeconds(0.5);
    EXPECT_TRUE(display->player->IsPlaying());
    EXPECT_NEAR(display->player->Duration(), 1, 0.05);
    ASSERT_TRUE(display->player->FrameTexture());
    EXPECT_EQ(display->player->FrameTexture()->Size(), engine::Vec2(128, 72));
    StepSeconds(1);
    EXPECT_TRUE(display->player->IsFinished());
    QVClient::QVMediaPlayerMgr::StopOnGUI(display, "");
}

TEST_F(SampleTest, ItsDebugCommandsAnswerTheConsole) {
    testing_support::LoadTables();
    QVLuaManager::Ins()->Init();
    EXPECT_TRUE(Lua<bool>("return DebugUtil.ParseDebugCommand('panels', 'luacmd panels')"));
    EXPECT_FALSE(Lua<bool>("return DebugUtil.ParseDebugCommand('nothing', 'luacmd nothing')"));
    EXPECT_TRUE(Lua<bool>("return DebugUtil.ParserGMCommand('gold', '100')"));
    EXPECT_FALSE(Lua<bool>("return DebugUtil.ParserGMCommand('unknown', '')"));
    EXPECT_TRUE(Lua<bool>("return DebugUtil.ShowAllDebugCommand()"));
    EXPECT_TRUE(Lua<bool>("return DebugUtil.ClearGuideRecord()"));
}

TEST_F(SampleTest, ItsScriptsLoadOverLaterTicksAndExportEveryEventThatTheHostHears) {
    EXPECT_GT(BootAsTheStartUpDoes(), 1);
    const Ref<QVLuaManager> manager = QVLuaManager::Ins();
    EXPECT_EQ(TimesLogged("DBG_MODE"), 0);

    // Each name has a number of its own above the host's events, and what the scripts fire under it reaches the host.
    const Ref<QVScope> scope = QVScope::Create("globe.heard");
    std::set<int32_t> numbers;
    std::string heard;
    for (std::string_view name : testing_support::kHeardScriptEvents) {
        const int32_t number = manager->QueryLuaEvtId(name);
        EXPECT_GE(number, LuaEventExtesion::GetGameEventMaxValue()) << name;
        numbers.insert(number);
        LuaEventExtesion::ListenLua(scope, name, [&heard, number](LuaGameEvent& event) {
            if (event.GetEventType() == number) heard += event.luaParam.Get<std::string>(1) + " ";
        });
    }
    EXPECT_EQ(numbers.size(), std::size(testing_support::kHeardScriptEvents));

    std::string names, expected;
    for (std::string_view name : testing_support::kHeardScriptEvents) {
        names += engine::Format("'{0}',", name);
        expected += engine::Format("{0} ", name);
    }
    Lua("for _, name in ipairs {" + names + "} do Eventer.FireToHost(name, name) end");
    EXPECT_EQ(heard, expected);
    QVScope::Clear("globe.heard");
}

TEST_F(SampleTest, ItsScriptsAnswerEveryCallOfTheHost) {
    ASSERT_GT(BootAsTheStartUpDoes(), 0);
    const Ref<QVLuaManager> manager = QVLuaManager::Ins();
    QVLuaManager& m = *manager;

    EXPECT_EQ(m.LuaDefConnectingWaittime(), 10);
    EXPECT_EQ(m.LuaDefaultGameMsgTime(), 10);
    EXPECT_FALSE(m.InitLegacySoundFlag());
    m.ShowLuaMemeory();
    EXPECT_EQ(TimesLogged("The scripts use"), 1);
    Lua("ResourceHelper.WhenFinished(7, function(request) finished = request end)");
    m.CallLuaResFinish(7);
    EXPECT_EQ(Lua<int32_t>("return finished"), 7);
    EXPECT_FALSE(m.GetMsgPooledObj("Protocol.Talk"));
    m.RegisterMsgPoolInfo("Protocol.Talk");
    EXPECT_TRUE(m.GetMsgPooledObj("Protocol.Talk"));
    // The battle's log comes in tables of the scripts' own pools, which the scripts keep a copy of until the battle
    // ends.
    for (const char* log : {"Protocol.BattleLogSimple", "Protocol.BattleLogParams", "Protocol.BattleLogUnit"}) {
        EXPECT_TRUE(m.GetMsgPooledObj(log)) << log;
    }
    m.FireEventToLua("BattleHistoryInitData");
    Lua(R"(local entry = Network.GetDownProtoBuff("Protocol.BattleLogSimple")
        entry.type, entry.side, entry.battleParams = 3, 1, {{intParams = {7}}}
        Eventer.CSFireEvent("BattleHistoryUpdateData", {25010, {entry}})
        PooledObj.ReturnAll()
        Network.GetDownProtoBuff("Protocol.BattleLogSimple"))");
    EXPECT_TRUE(Lua<bool>(R"(local kept = BattleHistory.messages[1]
        return #BattleHistory.messages == 1 and kept.id == 25010 and kept.entries[1].type == 3
            and kept.entries[1].battleParams[1].intParams[1] == 7)"));
    m.FireEventToLua("BattleHistoryClearData");
    EXPECT_EQ(Lua<int32_t>("return #BattleHistory.messages"), 0);

    // A new account has a deck of the moor's own cards, and nothing else yet.
    const binding::LuaTable decks = m.GetDeckList();
    ASSERT_TRUE(decks);
    ASSERT_EQ(decks.Length(), 1);
    const auto deck = decks.Get<binding::LuaTable>(1);
    for (const char* key :
         {"deckId", "deckName", "heroId", "job", "skillId", "cards", "weaponId", "armorId", "other1Id", "other2Id"}) {
        EXPECT_TRUE(deck.Contains(key)) << key;
    }
    const Ref<Table::Card> card = ZRTable::Instance()->card();
    const auto skill = card->GetHeroeUniqueSkillsByID(deck.Get<int32_t>("skillId"));
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->Hero(), deck.Get<int32_t>("heroId"));
    const auto cards = deck.Get<binding::LuaTable>("cards");
    ASSERT_GT(cards.Length(), 0);
    for (int64_t slot = 1; slot <= cards.Length(); ++slot) EXPECT_TRUE(card->GetCardsByID(cards.Get<int32_t>(slot)));
    EXPECT_EQ(m.GetGiftCount(), 0);
    EXPECT_EQ(m.GetActivityCount(), 0);
    EXPECT_FALSE(m.CheckHasActivityReward());
    Lua("GiftDataMgr.gifts = {{}, {}, {}}; ActivityMgr.activities = {{}, {hasReward = true}}");
    EXPECT_EQ(m.GetGiftCount(), 3);
    EXPECT_EQ(m.GetActivityCount(), 2);
    EXPECT_TRUE(m.CheckHasActivityReward());

    // It may fight the first stage and has chosen none.
    EXPECT_EQ(m.GetCurPVESelectStageID(), -1);
    EXPECT_EQ(m.GetCurrentCanFightStage(), 101);
    EXPECT_TRUE(card->GetStageByID(m.GetCurrentCanFightStage()));
    EXPECT_EQ(m.GetLastFightStage(), 0);
    EXPECT_TRUE(m.CheckChapterUnlock(1) && m.CheckSectionUnlock(1));
    EXPECT_FALSE(m.CheckChapterUnlock(2) || m.CheckSectionUnlock(2));
    EXPECT_FALSE(m.CheckPVEHasGuide(2));
    Lua("PVEDataMgr.guidedEnemies[2] = true");
    EXPECT_TRUE(m.CheckPVEHasGuide(2) && !m.CheckPVEHasGuide(3));

    // Each value that the host writes, it and the scripts read back; distinct values show crossed wires.
    struct Value {
        std::string_view name;
        int32_t (QVLuaManager::*set)(int32_t);
        int32_t (QVLuaManager::*get)();
    };
    using M = QVLuaManager;
    const Value values[] = {
        {"CurStageGroupId", &M::SetCurStageGroupId, &M::GetCurStageGroupId},
        {"CurPVESelectChapterId", &M::SetCurPVESelectChapterId, &M::GetCurPVESelectChapterId},
        {"CurPVESelectSectionId", &M::SetCurPVESelectSectionId, &M::GetCurPVESelectSectionId},
        {"CurPVESelectStageID", &M::SetCurPVESelectStageID, &M::GetCurPVESelectStageID},
        {"FinalWizardLevelID", &M::SetFinalWizardLevelID, &M::GetFinalWizardLevelID},
        {"CurrentCanFightStage", &M::SetCurrentCanFightStage, &M::GetCurrentCanFightStage},
        {"LastFightStage", &M::SetLastFightStage, &M::GetLastFightStage},
        {"CurrentCanFightSection", &M::SetCurrentCanFightSection, &M::GetCurrentCanFightSection},
        {"LastFightSection", &M::SetLastFightSection, &M::GetLastFightSection},
        {"CurrentCanFigheChapter", &M::SetCurrentCanFigheChapter, &M::GetCurrentCanFigheChapter},
        {"LastFightChapter", &M::SetLastFightChapter, &M::GetLastFightChapter},
    };
    for (size_t i = 0; i < std::size(values); ++i) {
        const int32_t written = 11 + static_cast<int32_t>(i);
        EXPECT_EQ((m.*values[i].set)(written), written) << values[i].name;
    }
    for (size_t i = 0; i < std::size(values); ++i) {
        const int32_t written = 11 + static_cast<int32_t>(i);
        EXPECT_EQ((m.*values[i].get)(), written) << values[i].name;
        EXPECT_EQ(Lua<int32_t>(engine::Format("return PVEDataMgr.Get{0}()", values[i].name)), written);
    }
    EXPECT_TRUE(m.CheckSectionUnlock(18) && !m.CheckSectionUnlock(19));
    EXPECT_TRUE(m.CheckChapterUnlock(20) && !m.CheckChapterUnlock(21));
    EXPECT_FALSE(m.GetCurStageIsClear());
    EXPECT_TRUE(m.SetCurStageIsClear(true));
    EXPECT_TRUE(m.GetCurStageIsClear());

    // No run through the tower yet, and then one.
    EXPECT_EQ(m.GetInfiSelHero() + m.GetInfiCurHP() + m.GetInfiMaxHP() + m.InfiGetCurrentDiff(), 0);
    EXPECT_FALSE(m.InfiHasSoul() || m.InfiHasBadSoul() || m.GetHasCard(1001) || m.InfiTreasureExist(7));
    Lua(R"(TowerRun.hero, TowerRun.life, TowerRun.maxLife, TowerRun.difficulty = 1, 12, 30, 2
           TowerRun.cards = {{id = 1001, upgradable = true}, {id = 2001}}
           TowerRun.treasures = {{id = 7, soul = "good", skill = 501, campPercent = 10},
                                 {id = 8, soul = "bad", campPercent = 5}})");
    EXPECT_EQ(m.GetInfiSelHero(), 1);
    EXPECT_EQ(m.GetInfiCurHP(), 12);
    EXPECT_EQ(m.GetInfiMaxHP(), 30);
    EXPECT_EQ(m.InfiGetCurrentDiff(), 2);
    EXPECT_EQ(m.GetInfiGetCurCardCount(), 2);
    EXPECT_FALSE(m.InfiCheckHandCardCountLimit() || m.IsInfiAllCardTop());
    EXPECT_TRUE(m.GetHasCard(2001) && !m.GetHasCard(3));
    EXPECT_EQ(m.InfiGetCampRecoverAddPercent(), 15);
    EXPECT_TRUE(m.InfiTreasureExist(8) && !m.InfiTreasureExist(9));
    EXPECT_TRUE(m.InfiHasSoul() && m.InfiHasSoulByID(7) && !m.InfiHasSoulByID(8));
    EXPECT_TRUE(m.InfiHasBadSoul() && m.InfiHasBadSoulByID(8) && !m.InfiHasBadSoulByID(7));
    EXPECT_EQ(m.InfiGetUsedTreasureInBattleBySkillID(501), 7);
    EXPECT_EQ(m.InfiGetUsedTreasureInBattleBySkillID(1), 0);
    Lua("TowerRun.cards[1].upgradable = nil; for _ = 1, 28 do table.insert(TowerRun.cards, {id = 1001}) end");
    EXPECT_TRUE(m.InfiCheckHandCardCountLimit() && m.IsInfiAllCardTop());
}

using SampleScriptsTest = testing_support::ScriptFixture;

TEST_F(SampleScriptsTest, AModuleThatFailsToLoadIsLoggedAndStartUpGoesOn) {
    InstallSample();
    InstallScript("Data/Notices", "error('the notices are broken')");
    EXPECT_GT(BootAsTheStartUpDoes(), 1);
    EXPECT_TRUE(TakeError("the notices are broken"));
    // The modules after it have loaded.
    EXPECT_EQ(QVLuaManager::Ins()->GetCurrentCanFightStage(), 101);
}

}  // namespace
}  // namespace ZR
