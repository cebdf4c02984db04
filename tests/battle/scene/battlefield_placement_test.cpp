// Effects placed on the battlefield's lines, halves and whole field, relative to their caster and its target.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/effects/battle_field_hang_type.h"
#include "battle/scene/node_caches.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "scene_entity_fixture.h"

namespace QVClient::Battle {
namespace {

bool Near(Vec3 a, Vec3 b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
}

// Two camps whose line, half and field nodes each stand at a place of their own: camp c's row r at (c, r, 0), its
// column k at (c, 0, k + 10), its half at (c, 20, 0), its whole field at (c, 30, 0).
class BattlefieldPlacementTest : public SceneEntityFixture {
protected:
    BattlefieldPlacementTest() {
        const Ref<SceneObject> board = SceneObject::CreateDetached("Battlefield");
        const Ref<BattleFieldsCache> field = engine::MakeComponent<BattleFieldsCache>();
        field->campCache.resize(2);
        for (int camp = 1; camp <= 2; ++camp) {
            BattleCampNodeCache& nodes = field->campCache[static_cast<size_t>(camp - 1)];
            const auto c = static_cast<float>(camp);
            for (int row = 0; row < 3; ++row) nodes.nodeXLineArray.push_back(Node({c, static_cast<float>(row), 0}));
            for (int column = 0; column < 2; ++column)
                nodes.nodeYLineArray.push_back(Node({c, 0, static_cast<float>(column + 10)}));
            nodes.nodeHalf = Node({c, 20, 0});
            nodes.nodeAll = Node({c, 30, 0});
        }
        board->Attach(field);
        board->MoveToScene();
    }

    static Ref<Transform> Node(Vec3 position) {
        const Ref<Transform> node = SceneObject::Create("Node")->GetTransform();
        node->SetPosition(position);
        return node;
    }

    static Ref<Entity> Unit(int32_t side, int32_t index) {
        const Ref<Entity> unit = Registry()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Unit"));
        unit->SetBattlePos(side, index);
        return unit;
    }

    static Ref<BattleField> Placement(E_BATTLEFIELDPOS position, bool remainRot = false) {
        const Ref<BattleField> placement = Make<BattleField>();
        placement->BattlefieldPosition = position;
        placement->RemainRot = remainRot;
        return placement;
    }
};

TEST_F(BattlefieldPlacementTest, LinesFollowTheBoardIndexOfTheCasterOrItsHostileTarget) {
    const Ref<Entity> caster = Unit(1, 4);
    const Ref<Entity> target = Unit(2, 2);
    caster->SetTargetId(target->EntityId());
    struct Case {
        E_BATTLEFIELDPOS position;
        Vec3 anchor;
    };
    for (const auto& [position, anchor] : {
             // Row index mod 3, column index div 3, on the chosen entity's side.
             Case{E_BATTLEFIELDPOS::ALLY_XLINE, {1, 1, 0}},
             Case{E_BATTLEFIELDPOS::ALLY_YLINE, {1, 0, 11}},
             Case{E_BATTLEFIELDPOS::HOSTILE_XLINE, {2, 2, 0}},
             Case{E_BATTLEFIELDPOS::HOSTILE_YLINE, {2, 0, 10}},
             // Halves and the whole field come from the caster's camp, never from the target's.
             Case{E_BATTLEFIELDPOS::ALLY_HALF, {1, 20, 0}},
             Case{E_BATTLEFIELDPOS::HOSTILE_HALF, {2, 20, 0}},
             Case{E_BATTLEFIELDPOS::ALL, {1, 30, 0}},
         }) {
        SCOPED_TRACE(static_cast<int>(position));
        const std::optional<Vec3> placed = Placement(position)->GetPosition(caster->EntityId());
        ASSERT_TRUE(placed);
        EXPECT_TRUE(Near(*placed, anchor)) << placed->x << " " << placed->y << " " << placed->z;
    }

    // A caster without a hostile target has no hostile line, but still its own.
    const Ref<Entity> alone = Unit(2, 0);
    EXPECT_FALSE(Placement(E_BATTLEFIELDPOS::HOSTILE_XLINE)->GetPosition(alone->EntityId()));
    EXPECT_FALSE(Placement(E_BATTLEFIELDPOS::HOSTILE_YLINE)->GetRotation(alone->EntityId()));
    EXPECT_TRUE(Placement(E_BATTLEFIELDPOS::ALLY_XLINE)->GetPosition(alone->EntityId()));
    EXPECT_TRUE(Placement(E_BATTLEFIELDPOS::HOSTILE_HALF)->GetPosition(alone->EntityId()));
}

TEST_F(BattlefieldPlacementTest, OnlyAnEnemyCasterKeepingItsFacingTurnsTheAnchorToItsRight) {
    struct Case {
        int32_t side;
        bool remainRot;
        float facing;
    };
    for (const auto [side, remainRot, facing] :
         {Case{2, true, 1}, Case{1, true, -1}, Case{2, false, -1}, Case{1, false, -1}}) {
        SCOPED_TRACE(testing::Message() << "side " << side << " remainRot " << remainRot);
        const Ref<Entity> caster = Unit(side, 0);
        const Ref<BattleField> placement = Placement(E_BATTLEFIELDPOS::ALL, remainRot);
        EXPECT_EQ(placement->IfRemainRot(caster->EntityId()), facing > 0);
        const std::optional<Quat> turned = placement->GetRotation(caster->EntityId());
        ASSERT_TRUE(turned);
        // The anchors stand unturned, so their forward is +z and their right +x.
        EXPECT_TRUE(Near(*turned * Vec3(0, 0, 1), Vec3(facing, 0, 0)));
        EXPECT_TRUE(Near(*placement->GetScale(caster->EntityId()), Vec3(1, 1, 1)));
    }
}

}  // namespace
}  // namespace QVClient::Battle
