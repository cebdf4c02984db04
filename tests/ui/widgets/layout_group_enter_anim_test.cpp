/*
 * Tests the entrance animation of a layout group, where a list of steps names children by number
 * and gives each step a delay. The delays add up, and a child waiting for its step is hidden until
 * its clip starts. Group builds a switched-off group, and a test usually switches it on and
 * samples the children at chosen moments. States turns the three children into a short string, and
 * At steps the clock to a moment and returns that string.
 */
#include "ui/widgets/layout/layout_group_enter_anim.h"

#include "engine/time/clock.h"
#include "engine/ui/canvas/canvas_group.h"
#include "widget_fixture.h"

namespace {

using engine::ClipPlayer;
using engine::NamedClipPlayer;
using engine::Ref;
using engine::SceneObject;
using PlayType = LayoutGroupEnterAnimBase::PlayType;
using StepInfo = LayoutGroupEnterAnimBase::AnimInfo;

class LayoutGroupEnterAnimTest : public testing_support::WidgetFixture {
protected:
    static Ref<engine::AnimationClip> Clip(std::string name) {
        auto content = std::make_shared<engine::ClipContent>();
        // The length of half a second decides when a playing child comes to rest in the tests
        // below.
        content->length = 0.5f;
        return engine::Make<engine::AnimationClip>(std::move(name), std::move(content));
    }

    /// A switched-off group of three children with players, ready to be switched on.
    template <class Anim, class Player = ClipPlayer>
    Ref<Anim> Group(PlayType type, std::vector<StepInfo> steps) {
        Ref<SceneObject> root = AddRect({0, 0, 300, 100})->GetSceneObject();
        // The group stays off while it is set up, so that enabling it later finds its children,
        // play type, clip and steps in place.
        root->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            Ref<SceneObject> child = AddRect({100.f * i, 0, 90, 90}, root->GetTransform())->GetSceneObject();
            child->SetName(engine::Format("Child{0}", i + 1));
            child->AddComponent<Player>();
        }
        Ref<Anim> anim = root->AddComponent<Anim>();
        anim->播放类型 = type;
        anim->要播放的动画 = Clip("Enter");
        anim->animInfos = std::move(steps);
        return anim;
    }

    static Ref<SceneObject> Child(const Ref<LayoutGroupEnterAnimBase>& anim, int number) {
        return anim->GetSceneObject()->Child(number - 1);
    }

    // A child without a canvas group counts as shown. With one, it must be opaque, interactable
    // and at full scale, so failing just one of these makes it hidden.
    static bool Shown(const Ref<SceneObject>& child) {
        const Ref<engine::CanvasGroup> group = child->GetComponent<engine::CanvasGroup>();
        return !group || (group->Alpha() == 1 && group->Interactable() && child->GetTransform()->LocalScale().x == 1);
    }

    /// "+" for a child that is shown and playing, "-" for one that is hidden, "." for one shown and resting.
    static std::string States(const Ref<LayoutGroupEnterAnimBase>& anim) {
        std::string states;
        for (int i = 1; i <= 3; ++i) {
            const Ref<SceneObject> child = Child(anim, i);
            // Asks for the common player type, so the same helper serves ClipPlayer and
            // StatePlayer children.
            const Ref<NamedClipPlayer> player = child->GetComponent<NamedClipPlayer>();
            states += !Shown(child) ? '-' : player->IsPlaying() ? '+' : '.';
        }
        return states;
    }

    /// Steps to the moment, in seconds after now, and answers with the states then.
    std::string At(double seconds) {
        // Steps only the difference to the last moment: At(0.25) after At(0.15) advances 0.1 s.
        // Moments must therefore rise, and elapsed has to be reset when a new play is timed.
        StepSeconds(seconds - elapsed);
        elapsed = seconds;
        return states();
    }

    // Each test must set this before it calls At, as calling an empty std::function throws.
    std::function<std::string()> states;
    double elapsed = 0;
};

TEST_F(LayoutGroupEnterAnimTest, EachStepsChildStartsAfterItsRunningTotalInRealSeconds) {
    // The delays add up to 0.2 s for child 2 and 0.5 s for children 1 and 3. At 0.55 s all three
    // play, because child 2 runs until at least 0.7 s.
    Ref<LayoutGroupEnterAnim> anim = Group<LayoutGroupEnterAnim>(PlayType::每次打开, {{2, 0.2f}, {1, 0.3f}, {3, 0}});
    states = [anim] { return States(anim); };
    engine::Clock::SetTimeScale(0.5f);
    anim->GetSceneObject()->SetActive(true);
    Step();  // the play waits one frame
    EXPECT_EQ(states(), "---");
    EXPECT_EQ(At(0.15), "---");
    EXPECT_EQ(At(0.25), "-+-");
    EXPECT_EQ(At(0.55), "+++");
    EXPECT_EQ(At(2), "...");
    // The time scale belongs to the shared clock, so it is put back for the tests that follow.
    engine::Clock::SetTimeScale(1);
}

TEST_F(LayoutGroupEnterAnimTest, StepsThatNameNoChildStillDelayAndAChildMayPlayTwice) {
    // Numbers 0 and 7 match no child, but their delays count: child 1 starts at 0.2 + 0.2 + 0.1 =
    // 0.5 s and again 0.6 s later.
    Ref<LayoutGroupEnterAnim> anim =
        Group<LayoutGroupEnterAnim>(PlayType::每次打开, {{0, 0.2f}, {7, 0.2f}, {1, 0.1f}, {1, 0.6f}});
    states = [anim] { return States(anim); };
    anim->GetSceneObject()->SetActive(true);
    Step();
    EXPECT_EQ(At(0.45), "-..") << "child 1 waits 0.5 s; the others are named by no step";
    Ref<NamedClipPlayer> first = Child(anim, 1)->GetComponent<NamedClipPlayer>();
    EXPECT_FALSE(Shown(Child(anim, 1)));
    EXPECT_EQ(At(0.55), "+..");
    EXPECT_EQ(At(1.05), "...") << "its clip of half a second is over";
    EXPECT_EQ(At(1.15), "+..") << "and plays again at 1.1 s";
}

TEST_F(LayoutGroupEnterAnimTest, WithoutPlayOnEnableEveryEnableRewindsTheStepChildrenAFrameLater) {
    Ref<LayoutGroupEnterAnim> anim = Group<LayoutGroupEnterAnim>(PlayType::每次打开, {{1, 0.2f}, {2, 0.2f}});
    anim->SetIsEnablePlay(false);
    states = [anim] { return States(anim); };
    for (int round = 0; round < 2; ++round) {
        anim->GetSceneObject()->SetActive(true);
        Step(2);
        EXPECT_EQ(states(), "...");
        StepSeconds(1);
        EXPECT_EQ(states(), "...");
        anim->GetSceneObject()->SetActive(false);
    }
}

TEST_F(LayoutGroupEnterAnimTest, PlayedOnceOnlyAndAClosedGroupShowsTheChildrenItCutOff) {
    // The starts fall at 0.1, 0.6 and 0.7 s, so closing the group after 0.2 s cuts off children 2
    // and 3 while they are hidden.
    Ref<LayoutGroupEnterAnim> anim =
        Group<LayoutGroupEnterAnim>(PlayType::仅首次启动, {{1, 0.1f}, {2, 0.5f}, {3, 0.1f}});
    states = [anim] { return States(anim); };
    Ref<SceneObject> root = anim->GetSceneObject();
    root->SetActive(true);
    EXPECT_EQ(At(0.2), "+--");
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(states(), "...") << "shown, without playing, and clickable";
    EXPECT_TRUE(Child(anim, 3)->GetComponent<engine::CanvasGroup>()->Interactable());
    EXPECT_EQ(At(2), "...") << "nothing plays again";

    // An explicit call plays again even though enabling no longer does. At 0.75 s child 1 has
    // finished, having run from 0.1 to 0.6 s.
    anim->PlayAnimation();
    elapsed = 0;
    Step();
    EXPECT_EQ(At(0.15), "+--");
    EXPECT_EQ(At(0.75), ".++");
}

TEST_F(LayoutGroupEnterAnimTest, ReplayingPlaysTheStepsExactlyOnce) {
    Ref<LayoutGroupEnterAnim> anim = Group<LayoutGroupEnterAnim>(PlayType::每次打开, {{1, 0.25f}});
    states = [anim] { return States(anim); };
    anim->GetSceneObject()->SetActive(true);
    StepSeconds(1);
    ASSERT_EQ(states(), "...");

    anim->PlayAnimation();
    int hides = 0;
    bool wasShown = true;
    for (int frame = 0; frame < 128; ++frame) {
        Step();
        const bool shown = Shown(Child(anim, 1));
        // Counts changes from shown to hidden; a second pass over the steps would hide the child
        // again and raise the count.
        if (wasShown && !shown) ++hides;
        wasShown = shown;
    }
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(states(), "...");
}

TEST_F(LayoutGroupEnterAnimTest, AnInactiveGroupReplaysNothing) {
    Ref<LayoutGroupEnterAnim> anim = Group<LayoutGroupEnterAnim>(PlayType::每次打开, {{1, 0.1f}});
    anim->PlayAnimation();
    StepSeconds(0.5);
    // Either outcome is accepted: no delayed play was queued, or the queued one is not running.
    EXPECT_TRUE(anim->mListDelayPlaying.empty() || !anim->mListDelayPlaying.front().IsRunning());
    EXPECT_TRUE(anim->anims.empty());
}

TEST_F(LayoutGroupEnterAnimTest, TheSimpleVariantPlaysTheDefaultStateOfEveryChild) {
    Ref<LayoutGroupEnterSimpleAnim> anim =
        Group<LayoutGroupEnterSimpleAnim, engine::StatePlayer>(PlayType::每次打开, {{3, 0.1f}});
    states = [anim] { return States(anim); };
    anim->GetSceneObject()->SetActive(true);
    Step();
    EXPECT_EQ(states(), "..-");
    // The players of all three children are collected, although the only step names child 3.
    EXPECT_EQ(anim->anims.size(), 3u);
    StepSeconds(0.15);
    EXPECT_EQ(states(), "..+");
    EXPECT_TRUE(Child(anim, 3)->GetComponent<engine::StatePlayer>()->IsPlaying("Default"));
}

}  // namespace
