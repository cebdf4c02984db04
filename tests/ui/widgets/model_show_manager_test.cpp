/*
 * Tests the path from a card id to a model on show. The fixture supplies bundles and script tables
 * in which a card leads to a battle unit and the unit to a builder path. Show asks the manager for
 * a card and steps frames until the scripts hear an event. That event carries the entity ids of
 * the model and of the card base beneath it, while a separate scope event hands the model's object
 * to listeners. Cards that cannot be shown must raise neither event.
 */
#include <gmock/gmock.h>

#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "core/runtime/timing_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/qv_scope.h"
#include "support/game/bundle_data.h"
#include "support/game/script_fixture.h"
#include "ui/widgets/model_show/model_show_register_model_event.h"
#include "ui/widgets/model_show/qv_model_show_manager.h"

namespace ZR {
namespace {

using QVClient::Battle::Entity;
using QVClient::Battle::EntityManager;
using QVClient::Scope::QVScope;
using Tag = QVClient::ActionSeqBuilder::E_SEQTAG;

constexpr auto kPlain = R"({"components": {"Transform": {}}})";
constexpr auto kIdle =
    R"({"$version": 1, "$type": "ActionSequence", "DefaultWrapMode": "Loop", "MaxLength": 1, "seqEvents": []})";

class ShowModelTest : public testing_support::ScriptFixture {
protected:
    ShowModelTest() {
        testing_support::UseBundles({{"model_show.dat",
                                      {{"Unit/Hound", "show/Hound.asset.json",
                                        R"({"$version": 1, "$type": "CreatureBuilder", "ModelAssetPath": "Model/Hound",
                                            "QualityModelAssetPath": {"HIGH": "Model/Hound"},
                                            "SeqDefine": {"IDLE": "show/Idle.asset.json"}})"},
                                       {"", "show/Idle.asset.json", kIdle},
                                       {"Model/Hound", "show/HoundModel.template.json", kPlain},
                                       {"Card/KouPai_001/KouPai_001", "show/KouPai.asset.json",
                                        R"({"$version": 1, "$type": "KouPaiBuilder", "KouPaiInfoList": [
                                            {"modelPath": "Card/KouPai_001/Common", "useType": "common"},
                                            {"modelPath": "Card/KouPai_001/Hero", "useType": "cutin"}]})"},
                                       {"Card/KouPai_001/Common", "show/KouPaiCommon.template.json", kPlain},
                                       {"Card/KouPai_001/Hero", "show/KouPaiHero.template.json", kPlain}}}});
        // Card 7 leads through unit 70 to a builder that exists. Card 8 points to the same unit
        // but is marked as magic, card 9 leads to a unit without a path, and card 10 to a path
        // that is in no bundle.
        BootScript({{"Cards", R"({ ID = 7, BattleShowIndex = 70 }, { ID = 8, IsMagic = true, BattleShowIndex = 70 },
                                 { ID = 9, BattleShowIndex = 90 }, { ID = 10, BattleShowIndex = 100 })"},
                    {"BattleUnit", R"({ ID = 70, BuilderPath = "Unit/Hound" }, { ID = 90 },
                                      { ID = 100, BuilderPath = "Unit/Gone" })"}},
                   kHearingEventer);
        QVClient::Battle::ActionSequenceService::Ins()->Init();
        QVScope::Create("globe.test.modelShow")
            ->Listen<ModelShowRegisterModelEvent>(
                [this](ModelShowRegisterModelEvent& evt) { registered.push_back(evt.model); });
    }
    ~ShowModelTest() override {
        // The listener captures this fixture, so its scope is cleared before the fixture goes
        // away.
        QVScope::Clear("globe.test.modelShow");
        EntityManager::Ins()->UnInitOnBattleEnd();
        QVClient::Battle::ActionSequenceService::Ins()->UnInitOnBattleEnd();
        QVClient::Battle::ActionSequenceService::Ins()->UnInit();
    }

    /// Shows the card and steps until the scripts have heard of it, or a second has passed.
    std::string Show(int32_t cardId) {
        QVModelShowManager::Ins()->ShowModel(cardId);
        std::string heard;
        // Ends early once something is heard. For a card that shows nothing it runs all 60 frames,
        // which gives a late event time to turn up, and returns an empty string.
        for (int frame = 0; frame < 60 && heard.empty(); ++frame) {
            Step();
            heard = Heard();
        }
        return heard;
    }

    std::vector<Ref<SceneObject>> registered;
};

TEST_F(ShowModelTest, AUnitStandsIdleOnItsFaceDownCardAndTheScriptsAndTheViewerAreTold) {
    const std::string heard = Show(7);
    // Stops here if the event did not come, because the parsing below relies on its form and
    // std::stoul throws when it finds no number.
    ASSERT_TRUE(heard.starts_with("ModelShowFinish{")) << heard;
    // Cuts out the text between the braces: the 2 takes off the opening and the closing one.
    // "ModelShowFinish{12,15}" has 22 characters with the brace at 15, which leaves 22 - 15 - 2 =
    // 5 characters, "12,15".
    const std::string ids = heard.substr(heard.find('{') + 1, heard.size() - heard.find('{') - 2);
    const uint32_t modelId = static_cast<uint32_t>(std::stoul(ids.substr(0, ids.find(','))));
    const uint32_t baseId = static_cast<uint32_t>(std::stoul(ids.substr(ids.find(',') + 1)));

    const Ref<Entity> model = EntityManager::Ins()->GetEntity(modelId);
    const Ref<Entity> base = EntityManager::Ins()->GetEntity(baseId);
    ASSERT_TRUE(model && base);
    // One registration for two entities: the base is never announced.
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0], model->EntityGo()) << "the viewer turns the model, not its base";
    EXPECT_TRUE(model->EntityGo()->IsActive());
    EXPECT_EQ(model->Position(), Vec3(0, 0, 0));
    EXPECT_EQ(model->Rotation(), Quat::Identity());
    EXPECT_EQ(model->Trans()->LocalScale(), Vec3(24, 24, 24));
    EXPECT_EQ(model->CurPlayingSeqTag(), Tag::IDLE);
    // The base has its own offset and scale, while the model stands at the origin.
    EXPECT_EQ(base->Position(), Vec3(5.42f, -17, 0));
    EXPECT_EQ(base->Trans()->LocalScale(), Vec3(20, 20, 20));
}

TEST_F(ShowModelTest, ASpellOrAMissingBuilderShowsNothing) {
    EXPECT_EQ(Show(8), "") << "a spell card has no model";
    // The list is never cleared by the fixture, so it also covers earlier calls of Show in the
    // same test.
    EXPECT_TRUE(registered.empty());
    EXPECT_EQ(Show(9), "");
    // The path at the end of the message is empty, as unit 90 has no BuilderPath.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Load Battle Model Failed!! Path:  "));
    EXPECT_EQ(Show(10), "");
    // Other errors may come with this one, so it is enough that one of them names the path.
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Unit/Gone")));
    EXPECT_TRUE(registered.empty());
}

}  // namespace
}  // namespace ZR
