// The developer's tools on the sample: the card tool starts the game's services itself, shows the cards of the Cards
// table one after another with the scripts' common card, and saves each picture as a PNG named after the card's ID;
// the battle editor's screen shows each side's hero and mana.

#include <filesystem>

#include "assets/qv_asset_mgr.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/side_player_data.h"
#include "battle/scene/go_cache_mgr.h"
#include "boot/diagnostics/card_info_output.h"
#include "boot/diagnostics/test_scenes.h"
#include "core/app/zr_root.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/io/file.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/routine/component_routines.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "sample_packs.h"
#include "support/engine/project_paths.h"
#include "support/engine/render_fixture.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_manager.h"

namespace ZR {
namespace {

using namespace engine;

class SampleDeveloperToolsTest : public testing_support::RenderFixture {
protected:
    SampleDeveloperToolsTest() : RenderFixture(568, 320) {
        OpenPacks();
        StartSampleUi();
        std::filesystem::remove_all(CardInfoOutPut::OutputFolder());
    }
    ~SampleDeveloperToolsTest() override { ClosePacks(); }

    /// The tool scene: a camera that draws into the tool's texture, and the card view on a canvas that fills its view.
    Ref<CardInfoOutPut> MakeTool() {
        const Ref<RenderTexture> texture = Make<RenderTexture>(RenderTextureSpec{.width = 160, .height = 220});
        const Ref<Camera> camera = SceneObject::Create("Card Camera")->AddComponent<Camera>();
        camera->target = texture;
        camera->clearMode = ClearMode::Color;
        camera->backgroundColor = Color(0.1f, 0.1f, 0.12f, 1);
        const Ref<Canvas> canvas = SceneObject::Create("Card Canvas")->AddComponent<Canvas>();
        canvas->SetMode(CanvasMode::ScreenCamera);
        canvas->SetWorldCamera(camera);
        const Ref<SceneObject> view =
            QVClient::QVAssetMgr::CreateUIGo(QVClient::QVUIManager::CommonCardPath(), canvas->GetTransform());
        const Ref<SceneObject> holder = SceneObject::Create("CardInfoOutPut");
        holder->SetActive(false);
        const Ref<CardInfoOutPut> tool = holder->AddComponent<CardInfoOutPut>();
        tool->texture = texture;
        tool->commonCard = view;
        holder->SetActive(true);
        return tool;
    }

    /// Copies a picture to the build's pictures/cards/ for a person to look at.
    static void Keep(const std::string& file) {
        const std::filesystem::path folder = testing_support::BuildPath("pictures/cards");
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(file, folder / std::filesystem::path(file).filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    static size_t CardCount() { return ZRTable::Instance()->card()->Cards->size(); }
};

TEST_F(SampleDeveloperToolsTest, ExportsEveryCardOfTheTableAsAPictureAndCanBeInterrupted) {
    const Ref<CardInfoOutPut> tool = MakeTool();
    StepSeconds(2);
    const size_t rows = CardCount();
    ASSERT_GT(rows, 1u);

    tool->StartOutput();
    StepSeconds(0.25);
    // Stopped after the first picture or two: those stay, and the next export starts from the first row again.
    StopRoutines(tool.Get());
    const auto written = [] {
        size_t count = 0;
        if (!std::filesystem::exists(CardInfoOutPut::OutputFolder())) return count;
        for (const auto& entry : std::filesystem::directory_iterator(CardInfoOutPut::OutputFolder())) {
            count += entry.path().extension() == ".png";
        }
        return count;
    };
    const size_t kept = written();
    EXPECT_GE(kept, 1u);
    EXPECT_LT(kept, rows);
    StepSeconds(1);
    EXPECT_EQ(written(), kept);

    tool->StartOutput();
    EXPECT_EQ(tool->curIndex, 1);
    StepSeconds(0.15 * static_cast<double>(rows) + 1);
    EXPECT_EQ(written(), rows);
    Keep(Format("{0}{1}.png", CardInfoOutPut::OutputFolder(), ZRTable::Instance()->card()->Cards->front()->ID()));
    EXPECT_EQ(TimesLogged(Format("{0}/{1}", rows, rows)), 1);
    EXPECT_EQ(TimesLogged("导出结束"), 1);
    for (const auto& row : *ZRTable::Instance()->card()->Cards) {
        const std::string file = Format("{0}{1}.png", CardInfoOutPut::OutputFolder(), row->ID());
        SCOPED_TRACE(file);
        ASSERT_TRUE(File::Exists(file));
        const Bitmap picture = Bitmap::Decode(File::Read(file));
        EXPECT_EQ(picture.Width(), 160);
        EXPECT_EQ(picture.Height(), 220);
        // The card view covers most of the camera's background.
        int32_t drawn = 0;
        for (int32_t y = 0; y < picture.Height(); ++y) {
            for (int32_t x = 0; x < picture.Width(); ++x) {
                drawn += !testing_support::IsColor(picture.Pixel(x, y), Color(0.1f, 0.1f, 0.12f, 1));
            }
        }
        EXPECT_GT(drawn, picture.Width() * picture.Height() / 2);
    }
}

TEST_F(SampleDeveloperToolsTest, TheBattleEditorsScreenShowsEachSidesHeroAndMana) {
    using QVClient::MemObjPool, QVClient::Battle::SeenCardPlayerData, QVClient::Battle::BlindCardPlayerData;
    const Ref<SceneObject> window = SceneObject::Create("Battle_new");
    window->SetActive(false);
    const Ref<QVClientEditor::UIBattleEditorScene> screen = window->AddComponent<QVClientEditor::UIBattleEditorScene>();
    const auto label = [&](const char* name) { return SceneObject::Create(name, window)->AddComponent<Label>(); };
    screen->myHeroName = label("MyName");
    screen->mydeckNum = label("MyDeck");
    screen->mySpNum = label("MySp");
    screen->opponentHeroName = label("OpponentName");
    screen->opponentdeckNum = label("OpponentDeck");
    screen->opponentSpNum = label("OpponentSp");
    // The two fans, mine first.
    for (const char* name : {"MyHand", "OpponentHand"}) {
        screen->handCardListCache.push_back(
            SceneObject::Create(name, window)->AddComponent<QVClient::UIHandCardList>());
    }
    window->SetActive(true);

    const Ref<SeenCardPlayerData> me = MemObjPool<SeenCardPlayerData>::GetObj();
    me->InitSide(1);
    me->SelectHero(1);
    me->SetMaxSp(5);
    me->SetCurSp(3, 1);
    const Ref<BlindCardPlayerData> opponent = MemObjPool<BlindCardPlayerData>::GetObj();
    opponent->InitSide(2);
    opponent->SelectHero(2);
    opponent->SetMaxSp(6);
    opponent->SetCurSp(2, 0);
    screen->InitHeroInfo(me, opponent);
    // Each fan is the one for its side.
    using QVClient::Battle::GlobalDataDefine, QVClient::Battle::GoCacheMgr;
    EXPECT_EQ(GoCacheMgr::Ins()->GetHandCardList(GlobalDataDefine::BATTLECAMP_ME()), screen->handCardListCache[0]);
    EXPECT_EQ(GoCacheMgr::Ins()->GetHandCardList(GlobalDataDefine::BATTLECAMP_ENEMY()), screen->handCardListCache[1]);
    EXPECT_EQ(screen->opponentHeroName->Text(), "塔姆辛");
    EXPECT_EQ(screen->mydeckNum->Text(), "0");
    EXPECT_EQ(screen->opponentdeckNum->Text(), "0");
    EXPECT_EQ(screen->mySpNum->Text(), "4/5");
    EXPECT_EQ(screen->opponentSpNum->Text(), "2/6");
    // A side that is not there leaves its texts as they were.
    screen->InitHeroInfo(nullptr, opponent);
    EXPECT_EQ(screen->mySpNum->Text(), "4/5");
    GoCacheMgr::Ins()->ClearHandCardList();
}

}  // namespace
}  // namespace ZR
