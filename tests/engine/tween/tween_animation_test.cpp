/*
 * Checks the component that plays a tween set up through its fields. The object is created outside
 * the scene so that a test can fill in the fields first; moving it into the scene starts the tween
 * unless autoPlay is off. Restart builds the tween anew from the fields, also after it has ended.
 */
#include "engine/tween/tween_animation.h"

#include "engine/scene/physics/collider.h"
#include "support/engine/engine_fixture.h"
#include "support/engine/near.h"

namespace engine {
namespace {

using testing_support::Near;

class TweenAnimationTest : public testing_support::EngineFixture {
protected:
    TweenAnimationTest() {
        transform->SetPosition({1, 0, 0});
        animation->ease = Ease::Linear;
    }

    // The transform and the component are taken from the object, so it has to be declared first.
    Ref<SceneObject> object = SceneObject::CreateDetached("Panel");
    Ref<Transform> transform = object->GetTransform();
    Ref<TweenAnimation> animation = object->AddComponent<TweenAnimation>();
};

TEST_F(TweenAnimationTest, ComesFromItsValueAndRestartsFromThereEvenOnceKilled) {
    animation->value = {0, 8};
    animation->from = animation->relative = true;
    animation->delay = 0.5f;
    object->MoveToScene();
    for (int run = 0; run < 2; ++run) {
        // With from set, the object jumps to its offset start at once, even though the delay is
        // still running.
        EXPECT_TRUE(Near(transform->Position(), {1, 8, 0}));
        // Half a second of delay leaves half a second of movement, so it is halfway from 8 down to
        // 0.
        StepSeconds(1);
        EXPECT_TRUE(Near(transform->Position(), {1, 4, 0}));
        animation->Complete();
        EXPECT_TRUE(Near(transform->Position(), {1, 0, 0}));
        EXPECT_FALSE(animation->GetTween()->IsActive());
        // Restart has to go back to the place first recorded, x = 1, and not take this one as its
        // base.
        transform->SetPosition({9, 9, 9});
        animation->Restart();
    }
}

TEST_F(TweenAnimationTest, WaitsWithoutAutoPlayAndEndsWithItsComponent) {
    animation->kind = TweenKind::RotateLocal;
    animation->value = {0, 360};
    animation->relative = true;
    animation->loops = Tween::kEndless;
    animation->autoPlay = false;
    object->MoveToScene();
    StepSeconds(0.25);
    animation->Restart();
    // One and a half turns end facing back. Had the quarter second before Restart counted, or had
    // the tween outlived its component, the direction would be another.
    StepSeconds(1.5);
    animation->DestroyNow();
    StepSeconds(0.25);
    EXPECT_TRUE(Near(transform->Forward(), Vec3::Back()));
}

TEST_F(TweenAnimationTest, Punches) {
    animation->kind = TweenKind::PunchPosition;
    animation->value = {0, 2};
    animation->vibrato = 2;
    object->MoveToScene();
    // Two swings in one second put the peak of the first at half time, with the full reach of 2.
    StepSeconds(0.5);
    EXPECT_TRUE(Near(transform->Position(), {1, 2, 0}));
}

TEST_F(TweenAnimationTest, ChangesAuthoredFieldsAndReportsBadOnes) {
    Ref<BoxCollider> box = object->AddComponent<BoxCollider>();
    animation->kind = TweenKind::Fields;
    animation->component = box;
    animation->value = {5, 2};
    // An unknown name and a field that is not a single number are both refused, and the error
    // names the object.
    for (const char* field : {"nothing", "size"}) {
        animation->fields = {field};
        animation->Restart();
        EXPECT_TRUE(TakeError("\"Panel\" is broken"));
    }
    // Numbers and fields pair up in order: size.x goes from 1 to 5 and is 3 at half time, center.y
    // from 0 to 2 and is 1.
    animation->fields = {"size.x", "center.y"};
    object->MoveToScene();
    StepSeconds(0.5);
    EXPECT_EQ(box->size.x, 3);
    EXPECT_EQ(box->center.y, 1);
}

}  // namespace
}  // namespace engine
