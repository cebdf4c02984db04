#include "engine/scene/physics/physics.h"

#include "engine/scene/physics/character_controller.h"
#include "engine/scene/physics/polygon_collider.h"
#include "support/engine/engine_fixture.h"
#include "support/engine/near.h"

namespace engine {
namespace {

using testing_support::Near;

class PhysicsTest : public testing_support::EngineFixture {
protected:
    Ref<BoxCollider> AddBox(Vec3 position, Vec3 size = Vec3::One()) {
        Ref<BoxCollider> box = Spawn<BoxCollider>();
        box->GetTransform()->SetPosition(position);
        box->size = size;
        return box;
    }
};

TEST_F(PhysicsTest, BoxFollowsItsTransform) {
    Ref<BoxCollider> box = AddBox({0, 0, 10}, {4, 1, 1});
    box->center = {1, 0, 0};
    box->GetTransform()->SetLocalScale({2, 1, -1});
    box->GetTransform()->SetEulerAngles({0, 90, 0});
    EXPECT_TRUE(Near(box->WorldBounds().center, {0, 0, 8}));
    EXPECT_TRUE(Near(box->WorldBounds().size, {1, 1, 8}));

    const auto hit = Physics::Raycast({{}, {0, 0, 5}});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4, 1e-4);
    EXPECT_TRUE(Near(hit->point, {0, 0, 4}));
    EXPECT_TRUE(Near(hit->normal, Vec3::Back()));
    EXPECT_FALSE(Physics::Raycast({{0.6f, 0, 0}, Vec3::Forward()}));
    EXPECT_FALSE(Physics::Raycast({{0, 0, 8}, Vec3::Forward()})) << "from inside";
    EXPECT_FALSE(Physics::Raycast({{}, {}}));
}

TEST_F(PhysicsTest, FlatBoxIsHitFromBothSides) {
    AddBox({})->GetTransform()->SetLocalScale({1, 1, 0});
    for (Vec3 side : {Vec3::Forward(), Vec3::Back()}) {
        const auto hit = Physics::Raycast({side, -side});
        ASSERT_TRUE(hit);
        EXPECT_TRUE(Near(hit->normal, side));
    }
}

TEST_F(PhysicsTest, CapsuleHasASideAndRoundEnds) {
    Ref<CapsuleCollider> capsule = Spawn<CapsuleCollider>();
    capsule->GetTransform()->SetLocalScale({2, 2, 1});
    EXPECT_TRUE(Near(capsule->WorldBounds().size, {2, 4, 2}));

    struct Case {
        Ray ray;
        float distance;  // 0 for a miss
    };
    for (auto [ray, distance] :
         {Case{{{0, 0.5f, -5}, Vec3::Forward()}, 4}, Case{{{0, 5, 0}, Vec3::Down()}, 3},
          Case{{{0, 1.8f, -5}, Vec3::Forward()}, 4.4f}, Case{{{0, 2.1f, -5}, Vec3::Forward()}, 0},
          Case{{{0, 0, -5}, Vec3::Back()}, 0}, Case{{{0, -0.5f, 0}, Vec3::Up()}, 0}}) {
        SCOPED_TRACE(ray.ToString());
        const auto hit = Physics::Raycast(ray);
        EXPECT_NEAR(hit ? hit->distance : 0, distance, 1e-4);
    }
}

TEST_F(PhysicsTest, CastsReportEnabledCollidersOfTheMaskNearestFirst) {
    Ref<BoxCollider> far = AddBox({0, 0, 9});
    Ref<BoxCollider> trigger = AddBox({0, 0, 6});
    trigger->isTrigger = true;
    far->GetSceneObject()->SetLayer(Layers::Number("Board"));
    AddBox({0, 0, 2})->SetEnabled(false);
    AddBox({0, 0, 3})->GetSceneObject()->SetActive(false);
    AddBox({0, 0, 4})->GetSceneObject()->DestroyNow();

    const std::vector<RayHit> hits = Physics::RaycastAll({});
    ASSERT_EQ(hits.size(), 2);
    EXPECT_EQ(hits[0].collider, trigger);
    EXPECT_EQ(hits[1].collider, far);
    EXPECT_EQ(Physics::RaycastAll({}, 8).size(), 1);
    EXPECT_EQ(Physics::Raycast({}, 100, Layers::Mask("Board")).value().collider, far);
}

TEST_F(PhysicsTest, PolygonCoversOnlyItsOutline) {
    Ref<PolygonCollider> corner = Spawn<PolygonCollider>();
    corner->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    corner->offset = {1, 0};
    corner->GetTransform()->SetLocalScale({10, 10, 1});
    EXPECT_TRUE(corner->Covers({15, 15}));
    EXPECT_TRUE(corner->Covers({15, 10})) << "level with two corners";
    EXPECT_FALSE(corner->Covers({25, 15})) << "in the notch";
    EXPECT_FALSE(corner->Covers({5, 5}));
    corner->SetEnabled(false);
    EXPECT_FALSE(corner->Covers({15, 15}));
}

TEST_F(PhysicsTest, ControllerSlidesAlongWallsAndNeverTunnels) {
    Ref<CharacterController> character = Spawn<CharacterController>();
    const Ref<Transform> transform = character->GetTransform();
    AddBox({0, 0, 2})->isTrigger = true;
    AddBox({0, 0, 5}, {100, 100, 0});
    AddBox({0, -2, 0}, {100, 0, 100});

    EXPECT_FALSE(character->Move({0, 0, 3}));
    EXPECT_TRUE(Near(transform->Position(), {0, 0, 3}));
    EXPECT_TRUE(character->Move({4, -3, 1000}));
    EXPECT_TRUE(Near(transform->Position(), {4, -1, 4.5f}, 0.01f));
    EXPECT_FALSE(character->Move({0, 0, -2}));
    EXPECT_TRUE(Near(transform->Position(), {4, -1, 2.5f}, 0.01f));
}

}  // namespace
}  // namespace engine
