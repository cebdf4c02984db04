// The sample's campaign map from the built packs: the scripts open the saltings' map panel, the host shows the
// chapter's map with a node on each holder and the avatar on the first, and a section's stages open in the scripts.

#include <gmock/gmock.h>

#include "assets/loading/object_reference1.h"
#include "binding/lua_vm.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/events/standard_input_module.h"
#include "lua/qv_lua_manager.h"
#include "player/pve/qv_game_pve_base_data_mgr.h"
#include "sample_packs.h"
#include "story/pve/pve_map_info.h"
#include "story/pve/ui_chapter_map.h"
#include "story/pve/ui_section_item.h"
#include "story/pve/ui_section_select_player.h"
#include "story/pve/ui_section_select_window.h"
#include "support/engine/render_fixture.h"
#include "tables/rows/pve.h"

namespace ZR {
namespace {

using QVClient::QVLuaManager;

class SampleChapterMapTest : public testing_support::RenderFixture {
protected:
    SampleChapterMapTest() : RenderFixture(1136, 640) {
        OpenPacks();
        StartSampleUiServices();
        Spawn<engine::StandardInputModule>();
        QVLuaManager::Ins()->Init();
        QVClient::QVGamePVEBaseDataMgr::Ins()->Init();
        Step();
    }
    ~SampleChapterMapTest() override { ClosePacks(); }

    template <class T = binding::LuaValue>
    static T Lua(std::string_view text) {
        const std::vector<binding::LuaValue> results = QVLuaManager::Ins()->LuaEnv()->Run(text, "test");
        return results.empty() ? T() : results.front().As<T>();
    }
};

TEST_F(SampleChapterMapTest, TheSaltingsMapOpensWithItsNodesAndAvatarAndASectionsStagesOpenInTheScripts) {
    // No login fed this client a progress, so the map is told where the player stands instead of following one,
    // which would find only the first chapter open.
    Lua("PVEDataMgr.Follow = function() end");
    Lua("PVEDataMgr.SetCurrentCanFigheChapter(2); PVEDataMgr.SetCurrentCanFightSection(1)");
    Lua("PVEDataMgr.SetLastFightSection(1)");
    Lua("UI.Open('UIPanelChapterGame', { chapter = 2 })");
    ASSERT_TRUE(StepUntil([] { return SceneObject::FindComponent<UIChapterMap>() != nullptr; }, 200));
    Step(4);
    const Ref<UISectionSelectWindow> window = SceneObject::FindComponent<UISectionSelectWindow>();
    ASSERT_TRUE(window);
    const Ref<UIChapterMap> map = SceneObject::FindComponent<UIChapterMap>();
    ASSERT_EQ(window->sectionItems.size(), 3u);
    for (int32_t id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        const Ref<UISectionItem> node = map->GetItemByID(id);
        ASSERT_TRUE(node && node->Section());
        EXPECT_EQ(node->Section()->sectionInfo->ID(), id);
        EXPECT_TRUE(node->icon->sprite);
    }
    const Ref<UISectionSelectPlayer> avatar = SceneObject::FindComponent<UISectionSelectPlayer>();
    ASSERT_TRUE(avatar && avatar->mapInfo);
    EXPECT_EQ(avatar->cacheData, map->GetItemByID(1));
    EXPECT_TRUE(map->GetSceneObject()->FindChild("PlayerRoot/Player/Player_1"));

    window->ShowSectionInfo(map->GetItemByID(1)->Section(), map->GetItemByID(1), false);
    Step(2);
    EXPECT_TRUE(Lua<bool>("return UI.open.UIPanelPVEMapStage ~= nil and UI.open.UIPanelPVEMapStage.section == 1"));
    Lua("UI.Close('UIPanelPVEMapStage') UI.Close('UIPanelChapterGame')");
    Step(2);
}

TEST_F(SampleChapterMapTest, TheMapGivesBackEveryReferenceToItsSpritesAsItCloses) {
    using Framework::ObjectReference1;
    // The nodes' plates and icons and the avatar's mark all come from the common sprite sheet.
    constexpr std::string_view kSheet = "UI2/Common/Chrome";
    Lua("PVEDataMgr.Follow = function() end");
    Lua("PVEDataMgr.SetCurrentCanFigheChapter(2); PVEDataMgr.SetCurrentCanFightSection(1)");
    Lua("PVEDataMgr.SetLastFightSection(1)");
    const int32_t before = ObjectReference1::GetObjectRefCount(kSheet);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Lua("UI.Open('UIPanelChapterGame', { chapter = 2 })");
        ASSERT_TRUE(StepUntil([] { return SceneObject::FindComponent<UIChapterMap>() != nullptr; }, 200));
        Step(4);
        EXPECT_GT(ObjectReference1::GetObjectRefCount(kSheet), before) << "the open map holds none";
        Lua("UI.Close('UIPanelChapterGame')");
        ASSERT_TRUE(StepUntil([] { return SceneObject::FindComponent<UIChapterMap>() == nullptr; }, 200));
        Step(2);
        EXPECT_EQ(ObjectReference1::GetObjectRefCount(kSheet), before);
    }
}

}  // namespace
}  // namespace ZR
