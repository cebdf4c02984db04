/*
 * Checks the factor that stretches a play by the caster's distance to its target, divided by a
 * reference distance. Entities are placed at fixed points and the caster is aimed at each in turn.
 */
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/sequences/length_scale_modes.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "scene_entity_fixture.h"

namespace QVClient::Battle {
namespace {

class LengthScaleTest : public SceneEntityFixture {
protected:
    Ref<Entity> At(Vec3 position) {
        Ref<SceneObject> node = SceneObject::Create("Unit");
        node->GetTransform()->SetPosition(position);
        return Registry()->CreateEntity(Make<FanBuilder>(), node);
    }
};

TEST_F(LengthScaleTest, APlayStretchesByTheDistanceToTheTarget) {
    ScaleByDistance scale;
    scale.ReferenceDistance = 5;
    const Ref<Entity> caster = At(Vec3(0, 0, 0));
    EXPECT_EQ(scale.GetScaleFactor(caster->EntityId()), 1);  // no target
    const Ref<Entity> far = At(Vec3(0, 0, 10));
    caster->SetTargetId(far->EntityId());
    // Ten units away over a reference of five gives 2.
    EXPECT_EQ(scale.GetScaleFactor(caster->EntityId()), 2);
    const Ref<Entity> same = At(Vec3(0, 0, 0));
    caster->SetTargetId(same->EntityId());
    // Where no ratio can be formed or it would be zero, the factor is 1: a target on the same
    // spot, a reference of zero, or an unknown caster.
    EXPECT_EQ(scale.GetScaleFactor(caster->EntityId()), 1);
    scale.ReferenceDistance = 0;
    caster->SetTargetId(far->EntityId());
    EXPECT_EQ(scale.GetScaleFactor(caster->EntityId()), 1);
    EXPECT_EQ(scale.GetScaleFactor(kNoId), 1);
}

}  // namespace
}  // namespace QVClient::Battle
