// The sample's battle board with its head-up display: numbers under the units, a buff row, a charge notice, face-down
// cards on the enemy's empty slots, push arrows and slot markers, and a targeting arrow across the board. The picture
// is saved beside the build's others and in /tmp/effects/.

#include <algorithm>
#include <filesystem>

#include "assets/asset_manager.h"
#include "assets/qv_asset_mgr.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/widgets/battle_hud_arrow.h"
#include "battle/hud/widgets/battle_hud_buff_title.h"
#include "battle/hud/widgets/battle_hud_charge_notice.h"
#include "battle/hud/widgets/battle_hud_chess_info.h"
#include "battle/hud/widgets/battle_hud_kou_pai.h"
#include "battle/hud/widgets/battle_hud_push_arrow.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/builders/action_seq_builder.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "battle/scene/slot_events.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/timing_mgr.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/skinned_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/text/world_text.h"
#include "engine/ui/graphics/image.h"
#include "events/game_event_service.h"
#include "sample_packs.h"
#include "support/engine/project_paths.h"
#include "support/engine/render_fixture.h"

namespace ZR {
namespace {

using namespace engine;
using namespace QVClient::Battle;
using Framework::AssetManager, QVClient::QVAssetMgr, QVClient::ActionSeqBuilder, QVClient::KouPaiBuilder;
using QVClient::FanBuilder, QVClient::MemObjPool, QVClient::TimingMgr;
using Tag = ActionSeqBuilder::E_SEQTAG;
using testing_support::ChangedPixels;

// Builds a battle by hand, without its usual flow: the fixture brings up the services and an empty
// field, Place puts figures and their cards on it, and Pool makes the widget pools. The test then
// fires battle events and reads what the pools hold, so pools come before events. Checks on the
// picture compare two captures, one before any widget and one after, at spots found by projecting
// widget positions through the board's camera. Time moves only through Frames, so the order of
// calls decides what is seen.
constexpr int32_t kWidth = 1136, kHeight = 640;
// Seconds that one frame advances the sequences and timers, so Frames(20) is about two thirds of a
// second.
constexpr float kStep = 1.0f / 30;
constexpr uint32_t kNoId = GlobalDataDefine::INVALID_ID;
/// The gold of the badge under a unit's attack, as it shows over the board.
constexpr Color kAttackBadge(0.75f, 0.54f, 0.125f, 1);

/// The pixels that changed in a square of `half` pixels on each side of where `camera` sees `point`.
int32_t ChangedAround(const Bitmap& before, const Bitmap& after, const Camera& camera, Vec3 point, int32_t half) {
    // The screen position is used directly as bitmap coordinates, without a flip. The square is
    // half-open and cut to the picture, so `half` of 8 covers at most 256 pixels, and a point far
    // outside the picture counts 0. Both bitmaps must be of one size, as the bounds come from
    // `before`.
    const Vec3 seen = camera.WorldToScreen(point);
    const int32_t cx = static_cast<int32_t>(seen.x), cy = static_cast<int32_t>(seen.y);
    int32_t count = 0;
    for (int32_t y = std::max(cy - half, 0); y < std::min(cy + half, before.Height()); ++y) {
        for (int32_t x = std::max(cx - half, 0); x < std::min(cx + half, before.Width()); ++x) {
            const Color a = before.Pixel(x, y), b = after.Pixel(x, y);
            // The comparison covers the sum of the three channels, and its truth adds 1 or 0. A
            // shift of 0.03 in each channel sums to 0.09 and counts; 0.02 in each sums to 0.06 and
            // does not.
            count += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.08f;
        }
    }
    return count;
}

/// The pixels near `colour` in a square of `half` pixels on each side of where `camera` sees `point`.
int32_t ColouredAround(const Bitmap& picture, const Camera& camera, Vec3 point, int32_t half, Color colour) {
    const Vec3 seen = camera.WorldToScreen(point);
    const int32_t cx = static_cast<int32_t>(seen.x), cy = static_cast<int32_t>(seen.y);
    int32_t count = 0;
    for (int32_t y = std::max(cy - half, 0); y < std::min(cy + half, picture.Height()); ++y) {
        for (int32_t x = std::max(cx - half, 0); x < std::min(cx + half, picture.Width()); ++x) {
            const Color a = picture.Pixel(x, y);
            // Sums the distance over the channels, alpha left out. Against the badge's gold, a
            // pixel of (0.70, 0.50, 0.10) is 0.05 + 0.04 + 0.025 = 0.115 away and counts.
            count += std::abs(a.r - colour.r) + std::abs(a.g - colour.g) + std::abs(a.b - colour.b) < 0.15f;
        }
    }
    return count;
}

class SampleBoardHudTest : public testing_support::RenderFixture {
protected:
    SampleBoardHudTest() : RenderFixture(kWidth, kHeight) {
        OpenPacks();
        StartSampleUiServices();
        // The services start before the battle data, and the HUD manager last; Pool depends on
        // that manager's scope.
        TimingMgr::Ins()->InitOnBattleStart();
        ActionSequenceService::Ins()->Init();
        // Must precede the next two calls, which work on the battle data set here.
        data->SetBattleData(MemObjPool<QVBattleData>::GetObj());
        data->BattleData()->SaveBattleTokenInfo("board", "hud", QVClient::BattleType::None, false);
        data->InitBattleField();
        TakeErrors();  // the sample battle has no flavour of its own here
        BattleHUDManager::Ins()->InitOnBattleStart();
    }
    ~SampleBoardHudTest() override {
        BattleHUDManager::Ins()->UnInitOnBattleEnd();
        // Runs even when an assertion ends the test early, so each pool made by Pool goes back.
        // The battle data is dropped only after everything above has ended its battle, and the
        // packs close last.
        for (const Ref<BattleSceneNodePoolBase>& pool : pools) pool->ReturnToPool();
        EntityManager::Ins()->UnInitOnBattleEnd();
        data->UnInitOnBattleEnd();
        ActionSequenceService::Ins()->UnInitOnBattleEnd();
        ActionSequenceService::Ins()->UnInit();
        TimingMgr::Ins()->UnInitOnBattleEnd();
        data->SetBattleData(nullptr);
        ClosePacks();
    }

    void Frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            Step();
            // Sequences and timers are advanced by hand after the fixture's step; a plain Step()
            // would skip these two updates.
            ActionSequenceService::Ins()->Update(kStep);
            TimingMgr::Ins()->Update(kStep);
        }
    }

    template <class P>
    Ref<P> Pool() {
        // P must derive from BattleSceneNodePoolBase, since the pool is also kept in `pools` for
        // the destructor to return.
        Ref<P> pool = MemObjPool<P>::GetObj();
        pool->Init(BattleHUDManager::Ins()->mainCtlScope);
        pool->assetPath = pool->GetPreLoadPath();
        pools.push_back(pool);
        return pool;
    }

    /// A figure of the builder idling on a side's place, with a card of that type on the board.
    Ref<Entity> Place(const std::string& builderPath, int32_t side, int32_t index, int32_t cardType, int32_t ap,
                      int32_t hp) {
        const auto builder = QVAssetMgr::Load<ActionSeqBuilder>(builderPath);
        EXPECT_TRUE(builder) << builderPath;
        // A fatal assertion cannot be used in a function that returns a value, so a missing
        // builder is recorded above and the caller gets null to check.
        if (!builder) return nullptr;
        const Ref<Entity> entity = EntityManager::Ins()->CreateEntity(builder, kNoId, kNoId, nullptr);
        const Ref<Transform> anchor = GoCacheMgr::Ins()->GetSlotCharInitTrans(side, index);
        entity->SetBattlePos(side, index);
        if (anchor) entity->InitPosition(anchor->Position(), anchor->Rotation());
        entity->StartBattleSequnce(Tag::IDLE, 1, false, Tag::MAX);
        const Ref<ZRCard> card = MemObjPool<ZRCard>::GetObj();
        card->InitCard(cardType);
        // Set after InitCard, so that the numbers passed in stand whatever the card type brings.
        card->AP = ap;
        card->SetHP(hp);
        card->isBorned = true;
        // The card is filed under the entity's id, which is how the test finds it again with
        // GetZRCard.
        data->RegisterZRCard(entity->EntityId(), card);
        BattlePosPointer pointer(side, index);
        if (const Ref<BaseUnitSlot> slot = data->BattleFullField()->GetSlot(pointer)) slot->SetMainEntity(entity);
        return entity;
    }

    static void Keep(std::string_view name) {
        const std::string saved = "sample_board_hud_" + std::string(name);
        SavePicture(saved);
    }

    // Initialised before the constructor's body runs, which already uses it.
    Ref<BattleDataManager> data = BattleDataManager::Ins();
    std::vector<Ref<BattleSceneNodePoolBase>> pools;
};

TEST_F(SampleBoardHudTest, TheBoardCarriesItsNumbersMarksCardsAndArrows) {
    AssetManager::LoadSingleScene("Peatfield");
    Frames(3);
    // The board's camera is the one that the widgets turn to.
    const Ref<Camera> camera = Camera::Main();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->GetSceneObject(), SceneObject::Find("Board/Cameras/Main"));
    // The HUD's 3D root as the battle makes it.
    const Ref<SceneObject> root = QVAssetMgr::CreateHUDRoot("UI/UIRoot/BattleHUDUI");
    ASSERT_TRUE(root);
    BattleHUDManager::Ins()->SetHUDRoot(root);

    EventBattleCreateFanBan tiles;
    tiles.builder = QVAssetMgr::Load<FanBuilder>("Builder/PeatTile");
    ASSERT_TRUE(tiles.builder);
    QVClient::Scope::GameEventService::Fire(tiles);
    const Ref<Entity> hound = Place("Builder/BogHound", 1, 1, 1001, 4, 3);
    const Ref<Entity> heron = Place("Builder/SaltHeron", 1, 4, 1001, 2, 2);
    const Ref<Entity> foe = Place("Builder/BogHound", 2, 1, 1001, 2, 5);
    const Ref<Entity> foeHeron = Place("Builder/SaltHeron", 2, 3, 1001, 1, 3);
    // The heroes stand at index 100, outside the six unit slots. Their results are dropped, but a
    // builder that fails to load still fails the test inside Place.
    Place("Builder/Wren", 1, 100, 0, 0, 30);
    Place("Builder/Tamsin", 2, 100, 0, 0, 30);
    ASSERT_TRUE(hound && heron && foe && foeHeron);
    Frames(10);
    // The reference picture: figures and tiles are in place and no widget has been asked for yet.
    const Bitmap bare = ScreenPixels();

    const Ref<BattleHUDChessInfoPool> numbers = Pool<BattleHUDChessInfoPool>();
    const Ref<BattleHUDBuffPool> buffs = Pool<BattleHUDBuffPool>();
    const Ref<BattleHUDKouPaiPool> cards = Pool<BattleHUDKouPaiPool>();
    const Ref<BattleHUDPushArrowPool> pushes = Pool<BattleHUDPushArrowPool>();
    const Ref<BattleHUDSlotSelectEffectPool> markers = Pool<BattleHUDSlotSelectEffectPool>();
    const Ref<BattleHUDArrowPool> arrows = Pool<BattleHUDArrowPool>();
    for (const Ref<Entity>& unit : {hound, heron, foe, foeHeron})
        BattleAPI::FireEventShowChessInfo(unit->EntityId(), data->GetZRCard(unit->EntityId()));
    const Ref<ZRCard> houndCard = data->GetZRCard(hound->EntityId());
    // The buffs must be on the card before the event below hands it over.
    houndCard->GetBuffers() = {{1000101, ClientBuffType::Passive}, {1000102, ClientBuffType::Passive}};
    BattleAPI::FireEventBattleHUDBuffShow(houndCard, hound->EntityId());

    const auto back = QVAssetMgr::Load<KouPaiBuilder>("Card/KouPai_001/KouPai_001");
    ASSERT_TRUE(back);
    BattleAPI::FireEventCreateKouPai(back, 2);
    // Slots 1 and 3 on this side hold the hound and the heron, so these three are free.
    for (int32_t index : {0, 2, 5}) BattleAPI::FireEventKoupaiAppear(BattlePosPointer(2, index));
    // The other card back, put on an own slot and glowing with the tip of a card not yet born.
    const auto salt = QVAssetMgr::Load<KouPaiBuilder>("Card/KouPai_002/KouPai_002");
    ASSERT_TRUE(salt);
    BattleAPI::FireEventCreateKouPai(salt, 1);
    BattleAPI::FireEventKoupaiPut(BattlePosPointer(1, 2), false);
    BattleAPI::FireEventKoupaiRemainTip(BattlePosPointer(1, 2), true);
    EXPECT_NE(cards->remianSeqId, kNoId);
    // The last argument is false only for the downward arrow: y is 1, -1, 0 and 0, giving true,
    // false, true, true.
    for (const Vec3& direction : {Vec3(0, 1, 0), Vec3(0, -1, 0), Vec3(1, 0, 0), Vec3(-1, 0, 0)})
        BattleAPI::FireEventShowPushArrow(BattlePosPointer(1, 4), direction, direction.y >= 0);
    // The own slots still free: units stand on 1 and 4, and a card lies on 2.
    for (int32_t index : {0, 3, 5}) BattleAPI::FireEventShowSlotSelectEffect(BattlePosPointer(1, index));
    const Ref<BattleHUDArrow> arrow = arrows->GetVacancyObj();
    ASSERT_TRUE(arrow);
    arrow->InitHUDArrow(heron->Trans(), foe->Trans());
    Frames(20);
    const Bitmap shown = ScreenPixels();
    // Saved before the checks, so a failing run leaves its picture too.
    Keep("shown");

    EXPECT_EQ(numbers->dic.Count(), 4u);
    const Ref<BattleHUDBuffTitle> title = buffs->dic.Find(hound->EntityId());
    ASSERT_TRUE(title);
    // The two passives given to the hound are split, one into each list.
    EXPECT_EQ(title->buffItemDataList.size(), 1u);
    EXPECT_EQ(title->skillItemDataList.size(), 1u);
    // Under the HUD root as the battle makes it, a unit's numbers and its ability icon are big enough to see.
    const Ref<BattleHUDChessInfo> houndNumbers = numbers->GetChessInfo(hound->EntityId());
    ASSERT_TRUE(houndNumbers);
    const Vec3 attack = houndNumbers->apText->GetTransform()->Position();
    // More than a tenth of the 20 by 20 square must be gold.
    EXPECT_GT(ColouredAround(shown, *camera, attack, 10, kAttackBadge), 40);
    ASSERT_FALSE(title->skillItemShowList.empty());
    EXPECT_GT(ChangedAround(bare, shown, *camera, title->skillItemShowList[0]->GetTransform()->Position(), 8), 40);
    // Six cards for each side's CreateKouPai, though only four were made to appear or put down.
    EXPECT_EQ(cards->mDicKouPaiCache.Count(), 12u);
    const Ref<SkinnedRenderer> ribbon = arrow->GetSceneObject()->GetComponentInChildren<SkinnedRenderer>();
    ASSERT_TRUE(ribbon);
    Vec3 across = foe->Position() - heron->Position();
    across.y = 0;
    // The ribbon's stretch follows the distance along the ground, height left out: units 4 apart
    // would need a weight of 4.5.
    EXPECT_NEAR(ribbon->GetBlendShapeWeight(0), across.Length() * 1.125f, 0.01f);
    // Half a percent of the picture, 3635 pixels after integer division.
    EXPECT_GT(ChangedPixels(bare, shown), kWidth * kHeight / 200);
}

}  // namespace
}  // namespace ZR
