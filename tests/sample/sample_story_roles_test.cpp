// The sample's 2D story roles, as the role clips bring them on stage from the packed tables and pictures.

#include "assets/asset_manager.h"
#include "assets/bundles/bundle_assets.h"
#include "assets/qv_asset_mgr.h"
#include "battle/hud/battle_api.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/graphics/raw_image.h"
#include "sample_packs.h"
#include "story/story_role_pic.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/zr_table.h"

namespace ZR {
namespace {

using Position = Framework::TimeLineStep::RolePosition;

// Checks that a story role picture and a keeper model built from the packed tables are complete
// enough to play. The fixture opens the packs first. Both tests then load the tables, the bundle
// list and the asset manager in that order before they create a node from a path that a table
// gives. One test fires the show event at the picture and reads its images; the other plays the
// model's animator states by name and looks through its materials. The nodes are destroyed at the
// end, with one step after.
class SampleStoryRolesTest : public testing_support::ScriptFixture {
protected:
    SampleStoryRolesTest() { OpenPacks(); }
    // A derived destructor runs before its base's, so the packs close while the script fixture is
    // still standing.
    ~SampleStoryRolesTest() override { ClosePacks(); }
};

TEST_F(SampleStoryRolesTest, EachRoleComesOnStageWithItsPortraitAndExpressions) {
    testing_support::LoadTables();
    Framework::BundleAssets::LoadBundleList(true);
    Framework::AssetManager::Initialize();
    const Ref<ZRTable> tables = ZRTable::Instance();
    EXPECT_GT(tables->GetGlobalFloatValue("AutoAvgWaitTime"), 0);
    // The ids serve twice: as the key of the role's row and, through the cast below, as its stage
    // position.
    for (int32_t id : {1, 2}) {
        SCOPED_TRACE(id);
        const Ref<Table::Unit2DDefine> row = tables->card()->GetUnit2DByID(id);
        ASSERT_TRUE(row);
        const Ref<SceneObject> picture =
            QVClient::QVAssetMgr::CreateSceneNode(tables->GetGlobalStringValue("StoryRolePicPath"));
        ASSERT_TRUE(picture);
        const Ref<StoryRolePic> role = picture->GetComponent<StoryRolePic>();
        ASSERT_TRUE(role);
        const auto position = static_cast<Position>(id);
        // The event finds its picture by instance id alone. No step follows before the checks, so
        // the textures have to be set within this call.
        QVClient::Battle::BattleAPI::FireEventStoryShow2DRole(picture->InstanceId(), row, 1, position);
        ASSERT_TRUE(role->roleImage->GetTexture());
        EXPECT_EQ(role->roleImage->GetTexture()->Height(), 192);
        EXPECT_TRUE(role->expressImage->GetSceneObject()->IsActiveInHierarchy());
        EXPECT_TRUE(role->expressImage->GetTexture());
        picture->Destroy();
        Step();
    }
}

TEST_F(SampleStoryRolesTest, TheKeeperStandsOnItsBodyWithATalkLayerAndAFace) {
    testing_support::LoadTables();
    Framework::BundleAssets::LoadBundleList(true);
    Framework::AssetManager::Initialize();
    const Ref<Table::UnitDefine> row = ZRTable::Instance()->card()->GetUnitByID(1);
    ASSERT_TRUE(row);
    const Ref<SceneObject> keeper = QVClient::QVAssetMgr::CreateSceneNode(row->TalkModel());
    ASSERT_TRUE(keeper);
    EXPECT_TRUE(keeper->FindChild("Color/Body/Effect"));
    const Ref<engine::Animator> animator = keeper->GetComponentInChildren<engine::Animator>(true);
    ASSERT_TRUE(animator);
    EXPECT_GE(animator->LayerIndex("Expression"), 0);
    EXPECT_GE(animator->LayerIndex("Talk"), 0);
    // Every layer's states move something, so that a state never ends the moment it starts.
    for (const char* state : {"idle", "move", "calm", "smile", "talking"}) {
        // One failing state does not stop the others from being checked, but a state that cannot
        // be played ends the test.
        SCOPED_TRACE(state);
        ASSERT_TRUE(animator->Play(state));
        Step();
        bool moves = false;
        for (int32_t layer = 0; layer < animator->LayerCount(); ++layer) {
            // Play was given no layer, so the search goes through them all to find where the state
            // became current. A state that is current nowhere leaves moves false and fails.
            if (animator->CurrentState(layer).name == state) {
                const std::vector<Ref<engine::AnimationClip>> clips = animator->CurrentClips(layer);
                moves = !clips.empty() && clips.front()->Length() > 0;
            }
        }
        EXPECT_TRUE(moves);
    }
    bool face = false;
    for (const Ref<engine::Renderer>& renderer : keeper->GetComponentsInChildren<engine::Renderer>(true)) {
        // A renderer may hold an empty material slot, hence the null check before the name is
        // read.
        for (const Ref<engine::Material>& material : renderer->materials) {
            face = face || (material && material->Name().find("Face") != std::string::npos);
        }
    }
    EXPECT_TRUE(face);
    EXPECT_EQ(row->Scale()->size(), 3u);
    keeper->Destroy();
    Step();
}

}  // namespace
}  // namespace ZR
