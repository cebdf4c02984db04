/*
 * Checks the render control of a face-down card: the event scope it keeps while its object lives,
 * and the gilding effects it builds under the card's effect node. The fixture installs a small
 * gilding table and a bundle with a single effect, then gives the control the place (1, 2). Tests
 * fire the creation event and count the children of that node.
 */
#include "battle/scene/render_controls.h"
#include "battle/scene/render_events.h"
#include "engine/scene/scene_object.h"
#include "events/game_event_service.h"
#include "events/qv_scope.h"
#include "support/game/bundle_data.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"

namespace QVClient::Battle {
namespace {

class KouPaiRenderTest : public testing_support::GameFixture {
protected:
    KouPaiRenderTest() {
        // Row 1 and row 4 can be built, row 2 names an effect the bundle lacks, and row 3 has an
        // empty path.
        testing_support::InstallTables({{"Gilding", R"({ ID = 1, BackEffectPath = "Efx/Gild/Gold" },
            { ID = 2, BackEffectPath = "Efx/Gild/Missing" }, { ID = 3, BackEffectPath = "" },
            { ID = 4, BackEffectPath = "Efx/Gild/Gold" })"}});
        testing_support::LoadTables();
        testing_support::UseBundles(
            {{"gild.dat", {{"Efx/Gild/Gold", "efx/Gold.template.json", R"({"name": "Gold"})"}}}});
        card = SceneObject::Create("KouPai");
        effects = SceneObject::Create("Effect", SceneObject::Create("Rotation", card));
        control = card->AddComponent<QVKouPaiRenderControl>();
        control->ChangePointer(BattlePosPointer(1, 2));
    }

    static void Create(BattlePosPointer pointer, std::vector<int32_t> ids) {
        EventCreateGildingEffect evt;
        evt.pointer = pointer;
        evt.gildIdList = std::move(ids);
        Scope::GameEventService::Fire(evt);
    }

    Ref<SceneObject> card;
    Ref<SceneObject> effects;
    Ref<QVKouPaiRenderControl> control;
};

TEST_F(KouPaiRenderTest, ItsScopeGoesWithItsCard) {
    // The id is read first, while the card still exists to be asked.
    const std::string id = Format("{0}", card->InstanceId());
    const Ref<Scope::QVScope> controls = Scope::QVScope::Find("globe.Setting.KouPaiRenderControl");
    ASSERT_TRUE(controls);
    EXPECT_TRUE(controls->GetChild(id));
    card->DestroyNow();
    EXPECT_FALSE(controls->GetChild(id));
}

TEST_F(KouPaiRenderTest, GildingsAreMadeInactiveUntilAnEmptyPathEndsTheList) {
    // Id 1 is built. Id 9 has no row and id 2 has no effect, and both are logged and passed over.
    // Id 3 ends the list, so id 4 is never reached and one child remains instead of two.
    Create(BattlePosPointer(1, 2), {1, 9, 2, 3, 4});
    EXPECT_TRUE(TakeError("Create Gild Effect Fail!! Id: 9"));
    EXPECT_TRUE(TakeError("Creat Gild Effect Fail!! Can't Find Effect!! Path: Efx/Gild/Missing"));
    TakeErrors();
    ASSERT_EQ(effects->ChildCount(), 1);
    EXPECT_FALSE(effects->Children()[0]->IsActive());

    const Ref<SceneObject> first = effects->Children()[0];

    // Another place's event changes nothing; the card's own one makes its effects anew.
    Create(BattlePosPointer(2, 2), {1});
    Step();
    EXPECT_EQ(effects->ChildCount(), 1);
    EXPECT_TRUE(first);
    Create(BattlePosPointer(1, 2), {4});
    Step();
    // The reference reads as empty once its object is destroyed, which tells a rebuilt effect from
    // one left in place.
    EXPECT_FALSE(first);
    ASSERT_EQ(effects->ChildCount(), 1);
    EXPECT_NE(effects->Children()[0], first);
}

}  // namespace
}  // namespace QVClient::Battle
