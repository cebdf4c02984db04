// The sample's battle board as a player sees it: the battlefield loads as the game loads it, a hero and two units of
// each side take their places by the board's own anchors, and a hound strikes across the board; the tiles light up
// under the places, and a boss takes the field on its granite. Pictures of the idle board, the strike, the lit tiles
// and the boss's field are saved beside the build's others and in /tmp/effects/.

#include <filesystem>

#include "assets/asset_manager.h"
#include "assets/qv_asset_mgr.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/battle_scene_manager.h"
#include "battle/scene/builders/action_seq_builder.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/hud_tip_events.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "core/runtime/timing_mgr.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "sample_packs.h"
#include "support/engine/project_paths.h"
#include "support/engine/render_fixture.h"

namespace ZR {
namespace {

using namespace engine;
using Framework::AssetManager, QVClient::QVAssetMgr;
using QVClient::ActionSeqBuilder, QVClient::Battle::Entity, QVClient::Battle::EntityManager;
using QVClient::Battle::ActionSequenceService, QVClient::Battle::GoCacheMgr, QVClient::Battle::BattleDataManager;
using QVClient::Battle::BattleSceneManager;
using Tag = ActionSeqBuilder::E_SEQTAG;
using testing_support::ChangedPixels;

constexpr int32_t kWidth = 1136, kHeight = 640;
constexpr float kStep = 1.0f / 30;
constexpr uint32_t kNoId = QVClient::Battle::GlobalDataDefine::INVALID_ID;

class SampleBattleBoardTest : public testing_support::RenderFixture {
protected:
    SampleBattleBoardTest() : RenderFixture(kWidth, kHeight) {
        OpenPacks();
        StartSampleUiServices();
        QVClient::TimingMgr::Ins()->InitOnBattleStart();
        ActionSequenceService::Ins()->Init();
        BattleDataManager::Ins()->SetBattleData(Make<QVClient::Battle::QVBattleData>());
    }
    ~SampleBattleBoardTest() override {
        EntityManager::Ins()->UnInitOnBattleEnd();
        BattleSceneManager::Ins()->UnInitOnBattleEnd();
        ActionSequenceService::Ins()->UnInitOnBattleEnd();
        ActionSequenceService::Ins()->UnInit();
        QVClient::TimingMgr::Ins()->UnInitOnBattleEnd();
        BattleDataManager::Ins()->SetBattleData(nullptr);
        ClosePacks();
    }

    static void Keep(std::string_view name) {
        const std::string saved = "sample_battle_" + std::string(name);
        SavePicture(saved);
    }

    /// Rendered frames in which the battle's sequences and routines move on.
    void Frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            Step();
            ActionSequenceService::Ins()->Update(kStep);
            QVClient::TimingMgr::Ins()->Update(kStep);
        }
    }

    /// The builder's figure on a side's place (the hero's for index 100), idling.
    Ref<Entity> Place(const std::string& builderPath, int32_t side, int32_t index) {
        const auto builder = QVAssetMgr::Load<ActionSeqBuilder>(builderPath);
        EXPECT_TRUE(builder) << builderPath;
        if (!builder) return nullptr;
        const Ref<Entity> entity = EntityManager::Ins()->CreateEntity(builder, kNoId, kNoId, nullptr);
        EXPECT_TRUE(entity) << builderPath;
        if (!entity) return nullptr;
        const Ref<Transform> anchor = GoCacheMgr::Ins()->GetSlotCharInitTrans(side, index);
        EXPECT_TRUE(anchor) << side << " " << index;
        entity->SetBattlePos(side, index);
        if (anchor) entity->InitPosition(anchor->Position(), anchor->Rotation());
        EXPECT_NE(entity->StartBattleSequnce(Tag::IDLE, 1, false, Tag::MAX), kNoId) << builderPath;
        return entity;
    }

    /// The field as a battle finds it once it has started: its own scene and tiles shown, the boss's hidden.
    void OpenField(const std::string& field) {
        AssetManager::LoadSingleScene(field);
        Frames(1);
        BattleSceneManager::Ins()->InitOnBattleStart();
        Frames(2);
    }
};

TEST_F(SampleBattleBoardTest, FiguresStandOnTheBoardAndAHoundStrikesAcrossIt) {
    OpenField("Peatfield");
    const Ref<SceneObject> camera = SceneObject::Find("Board/Cameras/Main");
    ASSERT_TRUE(camera && camera->GetComponent<Camera>());
    const Bitmap empty = ScreenPixels();
    Keep("empty");

    const Ref<Entity> hound = Place("Builder/BogHound", 1, 1);
    const Ref<Entity> heron = Place("Builder/SaltHeron", 1, 4);
    const Ref<Entity> wren = Place("Builder/Wren", 1, 100);
    const Ref<Entity> foe = Place("Builder/BogHound", 2, 1);
    const Ref<Entity> foeHeron = Place("Builder/SaltHeron", 2, 3);
    const Ref<Entity> tamsin = Place("Builder/Tamsin", 2, 100);
    ASSERT_TRUE(hound && foe && heron && wren && foeHeron && tamsin);
    Frames(20);
    const Bitmap idle = ScreenPixels();
    Keep("idle");
    // Six figures stand out from the bare board.
    EXPECT_GT(ChangedPixels(empty, idle), kWidth * kHeight / 100);

    hound->SetTargetId(foe->EntityId());
    hound->SetTargetWorldPosition(foe->Position() + (hound->Position() - foe->Position()).Normalized() * 0.9f);
    ASSERT_NE(hound->StartBattleSequnce(Tag::ATTACK, 1, true, Tag::MAX), kNoId);
    Frames(11);
    const Bitmap strike = ScreenPixels();
    Keep("strike");
    // The hound has left its place and leans into the foe.
    EXPECT_GT((hound->Position() - foe->Position()).Length(), 0.0f);
    EXPECT_LT((hound->Position() - foe->Position()).Length(), 2.0f);
    EXPECT_GT(ChangedPixels(idle, strike), kWidth * kHeight / 400);
}

TEST_F(SampleBattleBoardTest, TheTilesLightUpAndABossTakesTheFieldOnItsGranite) {
    // Found while all are active, as the battle finds them.
    AssetManager::LoadSingleScene("Peatfield");
    Frames(1);
    const Ref<SceneObject> field = SceneObject::Find("ScenceRoot"), rock = SceneObject::Find("scence_rock");
    const Ref<SceneObject> tiles = SceneObject::Find("Board/Tiles"), bossTiles = SceneObject::Find("Board/BossTiles");
    ASSERT_TRUE(field && rock) << !!field << !!rock;
    ASSERT_TRUE(tiles && bossTiles) << !!tiles << !!bossTiles;
    BattleSceneManager::Ins()->InitOnBattleStart();
    Frames(2);
    // The field's own scene and peat tiles show, the boss's granite waits.
    EXPECT_TRUE(field->IsActive() && tiles->IsActive());
    EXPECT_FALSE(rock->IsActive() || bossTiles->IsActive());
    const Bitmap bare = ScreenPixels();

    // Every unit place's tile lights up as the field's tile builder plays on it.
    const auto builder = QVAssetMgr::Load<QVClient::FanBuilder>("Builder/PeatTile");
    ASSERT_TRUE(builder);
    std::vector<Ref<Entity>> lit;
    for (int32_t side : {1, 2}) {
        for (int32_t index = 0; index < 6; ++index) {
            const Ref<Transform> tile = BattleSceneManager::Ins()->GetFanbanSceneNode({side, index}, false);
            ASSERT_TRUE(tile) << side << " " << index;
            EXPECT_TRUE(tile->GetSceneObject()->IsActive());
            const Ref<Entity> entity = EntityManager::Ins()->CreateFanBanEntity(builder, {side, index}, false);
            ASSERT_TRUE(entity);
            entity->InitPosition(tile->Position(), tile->Rotation());
            EXPECT_NE(entity->StartBattleSequnce(Tag::FAN_LIGHT, 1, false, Tag::MAX), kNoId);
            lit.push_back(entity);
        }
    }
    Frames(6);
    Keep("tiles");
    EXPECT_GT(ChangedPixels(bare, ScreenPixels()), kWidth * kHeight / 400);

    // The old giant stands in the enemy's giant place, in a battle without heroes: the boss's scene and granite take
    // the field, and the granite under the boss's own side gives way to it.
    ASSERT_TRUE(Place("Builder/OldGiant", 2, 98));
    QVClient::Battle::EventBossVisible shown;
    shown.battleSide = 2;
    shown.Visible = true;
    BattleSceneManager::Ins()->onBossVisible(shown);
    Frames(20);
    Keep("boss");
    EXPECT_FALSE(field->IsActive() || tiles->IsActive());
    EXPECT_TRUE(rock->IsActive() && bossTiles->IsActive());
    const Ref<Transform> ownGranite = BattleSceneManager::Ins()->GetFanbanSceneNode({1, 0}, true);
    const Ref<Transform> bossGranite = BattleSceneManager::Ins()->GetFanbanSceneNode({2, 0}, true);
    ASSERT_TRUE(ownGranite && bossGranite);
    EXPECT_TRUE(ownGranite->GetSceneObject()->IsActive());
    EXPECT_FALSE(bossGranite->GetSceneObject()->IsActive());
    EXPECT_GT(ChangedPixels(bare, ScreenPixels()), kWidth * kHeight / 20);

    // Gone again, the boss gives the field back.
    shown.Visible = false;
    BattleSceneManager::Ins()->onBossVisible(shown);
    Frames(1);
    EXPECT_TRUE(field->IsActive() && tiles->IsActive());
    EXPECT_FALSE(rock->IsActive() || bossTiles->IsActive());
}

}  // namespace
}  // namespace ZR
