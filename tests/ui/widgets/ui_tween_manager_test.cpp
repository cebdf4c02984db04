/*
 * Checks the registry that starts, lists and stops tweens. Breakable tweens are stopped when a
 * battle ends, while no-break ones run on until they finish; both kinds can be killed by id or by
 * reference, and both are dropped once they have ended. The tests start tweens through the
 * registry, step time, and look at three things: whether the tween is active, whether its end
 * callback ran, and whether the registry still holds a reference. Scenes, values and counters are
 * local to each test, but the registry is reached through its shared instance.
 */
#include "ui/widgets/tween/ui_tween_manager.h"

#include <functional>
#include <string_view>

#include "core/runtime/timing_mgr.h"
#include "engine/audio/audio_source.h"
#include "engine/particles/trail_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/time/clock.h"
#include "engine/ui/ui_transform.h"
#include "support/engine/near.h"
#include "support/game/game_fixture.h"

namespace {

using engine::Ref;
using engine::Tween;

class UITweenManagerTest : public testing_support::GameFixture {
protected:
    static Ref<UITweenManager> Registry() { return UITweenManager::Ins(); }

    static Ref<engine::Transform> Thing() { return engine::SceneObject::Create("Thing")->GetTransform(); }

    /// A one-second move, breakable, that counts its end.
    Ref<Tween> Move(int& ends) {
        // The callback holds a reference to the counter, so the caller's variable must outlive the
        // tween.
        return Registry()->DOLocalMove(Thing(), {10, 0, 0}, 1, [&ends] { ++ends; });
    }

    /// Whether the registry has let go of a tween: once the caller drops its own reference and the engine has
    /// cleared away its dead tweens, nothing keeps it.
    bool Forgotten(Ref<Tween>& tween) {
        // The weak reference is taken before the strong one is dropped, as afterwards there would
        // be nothing to take it from. The caller's variable is null when this returns, and any
        // other strong copy it kept would make the answer false.
        const engine::Weak<Tween> weak(tween);
        tween = nullptr;
        Step();
        return !weak.Lock();
    }

    /// Whether a battle's end stops a tween at once, without its end callback.
    static bool StoppedByBattleEnd(const Ref<Tween>& tween, const int& ends) {
        // The counter comes in by reference, so a callback that runs during the next call shows up
        // in the comparison. The call stops every breakable tween in the registry, not just this
        // one, so other tweens of a test are affected too.
        const int before = ends;
        Registry()->UnInitOnBattleEnd();
        return !tween->IsActive() && ends == before;
    }
};

// The tolerance absorbs rounding in the interpolation; the overloads for colours, vectors and
// rectangles apply it to each component.
bool Same(float actual, float expected) {
    return std::abs(actual - expected) < 1e-3f;
}

// Alpha is compared as well, which the fade cases depend on.
bool Same(engine::Color actual, engine::Color expected) {
    return Same(actual.r, expected.r) && Same(actual.g, expected.g) && Same(actual.b, expected.b) &&
           Same(actual.a, expected.a);
}

bool Same(engine::Vec3 actual, engine::Vec3 expected) {
    return Same(actual.x, expected.x) && Same(actual.y, expected.y) && Same(actual.z, expected.z);
}

bool Same(engine::Rect actual, engine::Rect expected) {
    return Same(actual.x, expected.x) && Same(actual.y, expected.y) && Same(actual.width, expected.width) &&
           Same(actual.height, expected.height);
}

bool Same(engine::Quat actual, engine::Quat expected) {
    // A rotation and its negated quaternion mean the same turn, and their dot product is then near
    // -1, hence the absolute value.
    return std::abs(engine::Quat::Dot(actual, expected)) > 1 - 1e-5f;
}

// Runs one table of cases through the same course: start a tween and stop it by a battle's end,
// start it again, let it finish, then check its value, its callback and its release.
TEST_F(UITweenManagerTest, EveryStartingOperationRegistersABreakableTweenThatEndsOnItsValue) {
    using namespace engine;
    using Ends = UITweenManager::OnTweenEnd;
    const Ref<Camera> camera = SceneObject::Create("Eye")->AddComponent<Camera>();
    const Ref<Light> light = SceneObject::Create("Lamp")->AddComponent<Light>();
    const Ref<Material> material = Make<Material>(Shader::Find("Unlit/Texture"));
    const Ref<LineRenderer> line = SceneObject::Create("Line")->AddComponent<LineRenderer>();
    const Ref<TrailRenderer> trail = SceneObject::Create("Trail")->AddComponent<TrailRenderer>();
    const Ref<AudioSource> sound = SceneObject::Create("Sound")->AddComponent<AudioSource>();
    const Ref<Transform> thing = Thing();
    // The camera shakes act on this transform. The loop does not reset it, so it relies on each
    // shake coming back to the origin by itself.
    const Ref<Transform> eye = camera->GetTransform();
    const Ref<UITweenManager> tweens = Registry();
    constexpr float d = 0.5f;
    // The two colours differ in alpha alone, so a fade that disturbed red, green or blue would be
    // noticed.
    const Color dusk(0.5f, 0.25f, 0.75f, 1), faded(0.5f, 0.25f, 0.75f, 0.25f);
    const Vec3 to(1, 2, 3);
    const Quat turned = Quat::FromEuler(10, 20, 30);

    struct Case {
        // The name is more than a label: the loop looks for "shake" or "punch" in it to tell which
        // tweens come back. A new case must use one of these words exactly when its tween returns
        // to its start.
        std::string_view name;
        // Called twice for each case, so it has to prepare any starting value itself.
        std::function<Ref<Tween>(Ends)> start;
        std::function<bool()> reached;
    };
    // Cameras, lights and materials keep what the previous case left in them. A case on the same
    // property therefore needs a different goal or a new starting value: the light goes to dusk
    // first and to red next, because a second run to dusk would already be there before it plays.
    const Case cases[] = {
        // Cameras: their values, and shakes that settle back where they began.
        {"camera aspect", [&](Ends e) { return tweens->DOAspect(camera, 2, d, e); },
         [&] { return Same(camera->Aspect(), 2); }},
        {"camera colour", [&](Ends e) { return tweens->DOColor(camera, dusk, d, e); },
         [&] { return Same(camera->backgroundColor, dusk); }},
        {"far plane", [&](Ends e) { return tweens->DOFarClipPlane(camera, 500, d, e); },
         [&] { return Same(camera->farPlane, 500); }},
        {"near plane", [&](Ends e) { return tweens->DONearClipPlane(camera, 2, d, e); },
         [&] { return Same(camera->nearPlane, 2); }},
        {"field of view", [&](Ends e) { return tweens->DOFieldOfView(camera, 30, d, e); },
         [&] { return Same(camera->fieldOfView, 30); }},
        {"ortho size", [&](Ends e) { return tweens->DOOrthoSize(camera, 7, d, e); },
         [&] { return Same(camera->orthographicSize, 7); }},
        {"pixel rect", [&](Ends e) { return tweens->DOPixelRect(camera, Rect(4, 2, 40, 30), d, e); },
         [&] { return Same(camera->GetPixelRect(), Rect(4, 2, 40, 30)); }},
        {"viewport", [&](Ends e) { return tweens->DORect(camera, Rect(0, 0, 0.5f, 0.25f), d, e); },
         [&] { return Same(camera->viewport, Rect(0, 0, 0.5f, 0.25f)); }},
        {"camera shake", [&](Ends e) { return tweens->DOShakePosition(camera, d, e, 2); },
         [&] { return Same(eye->LocalPosition(), Vec3()); }},
        {"camera shake by axis", [&](Ends e) { return tweens->DOShakePosition(camera, d, Vec3(1, 0, 2), e); },
         [&] { return Same(eye->LocalPosition(), Vec3()); }},
        {"camera turning shake", [&](Ends e) { return tweens->DOShakeRotation(camera, d, e, 45); },
         [&] { return Same(eye->LocalRotation(), Quat()); }},
        {"camera turning shake by axis", [&](Ends e) { return tweens->DOShakeRotation(camera, d, Vec3(0, 45, 0), e); },
         [&] { return Same(eye->LocalRotation(), Quat()); }},
        // Lights.
        {"light blend", [&](Ends e) { return tweens->DOBlendableColor(light, dusk, d, e); },
         [&] { return Same(light->color, dusk); }},
        {"light colour", [&](Ends e) { return tweens->DOColor(light, Color::Red(), d, e); },
         [&] { return Same(light->color, Color::Red()); }},
        {"intensity", [&](Ends e) { return tweens->DOIntensity(light, 3, d, e); },
         [&] { return Same(light->intensity, 3); }},
        {"shadow strength", [&](Ends e) { return tweens->DOShadowStrength(light, 0.25f, d, e); },
         [&] { return Same(light->shadowStrength, 0.25f); }},
        // Materials: the main colour and texture, or a named property.
        {"material blend", [&](Ends e) { return tweens->DOBlendableColor(material, dusk, d, e); },
         [&] { return Same(material->MainColor(), dusk); }},
        {"material colour", [&](Ends e) { return tweens->DOColor(material, Color::Green(), d, e); },
         [&] { return Same(material->MainColor(), Color::Green()); }},
        {"named colour", [&](Ends e) { return tweens->DOColor(material, dusk, "_Tint", d, e); },
         [&] { return Same(material->GetColor("_Tint"), dusk); }},
        {"material fade",
         [&](Ends e) {
             // The case before left the main colour green. Setting dusk first gives the fade a
             // known red, green and blue, and an alpha of 1 to come down from.
             material->SetMainColor(dusk);
             return tweens->DOFade(material, 0.25f, d, e);
         },
         [&] { return Same(material->MainColor(), faded); }},
        {"named fade",
         [&](Ends e) {
             // Set here as well, so that the second start does not depend on what an earlier case
             // left in this property.
             material->SetColor("_Tint", dusk);
             return tweens->DOFade(material, 0.25f, "_Tint", d, e);
         },
         [&] { return Same(material->GetColor("_Tint"), faded); }},
        {"float", [&](Ends e) { return tweens->DOFloat(material, 0.75f, "_Cutoff", d, e); },
         [&] { return Same(material->GetFloat("_Cutoff"), 0.75f); }},
        {"offset", [&](Ends e) { return tweens->DOOffset(material, Vec2(0.5f, 0.25f), d, e); },
         [&] { return material->GetTextureOffset("_MainTex") == Vec2(0.5f, 0.25f); }},
        {"named offset", [&](Ends e) { return tweens->DOOffset(material, Vec2(1, 2), "_Mask", d, e); },
         [&] { return material->GetTextureOffset("_Mask") == Vec2(1, 2); }},
        {"tiling", [&](Ends e) { return tweens->DOTiling(material, Vec2(2, 3), d, e); },
         [&] { return material->GetTextureScale("_MainTex") == Vec2(2, 3); }},
        {"named tiling", [&](Ends e) { return tweens->DOTiling(material, Vec2(4, 5), "_Mask", d, e); },
         [&] { return material->GetTextureScale("_Mask") == Vec2(4, 5); }},
        {"vector", [&](Ends e) { return tweens->DOVector(material, Vec4(1, 2, 3, 4), "_Wind", d, e); },
         [&] { return material->GetVector("_Wind") == Vec4(1, 2, 3, 4); }},
        // Lines, trails and sounds.
        {"line colours",
         [&](Ends e) { return tweens->DOColor(line, {Color::Red(), Color::Green()}, {Color::Blue(), dusk}, d, e); },
         [&] { return Same(line->startColor, Color::Blue()) && Same(line->endColor, dusk); }},
        {"trail widths", [&](Ends e) { return tweens->DOResize(trail, 2, 3, d, e); },
         [&] { return Same(trail->startWidth, 2) && Same(trail->endWidth, 3); }},
        {"trail time", [&](Ends e) { return tweens->DOTime(trail, 4, d, e); }, [&] { return Same(trail->time, 4); }},
        {"volume", [&](Ends e) { return tweens->DOFade(sound, 0.25f, d, e); },
         [&] { return Same(sound->Volume(), 0.25f); }},
        // Transforms: moves along one axis and by an amount, punches and shakes that come back.
        {"move x", [&](Ends e) { return tweens->DOMoveX(thing, 4, d, e); },
         [&] { return Same(thing->Position(), {4, 0, 0}); }},
        {"move y", [&](Ends e) { return tweens->DOMoveY(thing, 4, d, e); },
         [&] { return Same(thing->Position(), {0, 4, 0}); }},
        {"move z", [&](Ends e) { return tweens->DOMoveZ(thing, 4, d, e); },
         [&] { return Same(thing->Position(), {0, 0, 4}); }},
        {"local move x", [&](Ends e) { return tweens->DOLocalMoveX(thing, 5, d, e); },
         [&] { return Same(thing->LocalPosition(), {5, 0, 0}); }},
        {"local move z", [&](Ends e) { return tweens->DOLocalMoveZ(thing, 5, d, e); },
         [&] { return Same(thing->LocalPosition(), {0, 0, 5}); }},
        {"move by",
         [&](Ends e) {
             // Starting away from the origin tells a move by an amount from a move to a place: (1,
             // 1, 1) and (1, 2, 3) make (2, 3, 4), where an absolute move would end on (1, 2, 3).
             thing->SetPosition({1, 1, 1});
             return tweens->DOBlendableMoveBy(thing, to, d, e);
         },
         [&] { return Same(thing->Position(), {2, 3, 4}); }},
        {"local move by", [&](Ends e) { return tweens->DOBlendableLocalMoveBy(thing, to, d, e); },
         [&] { return Same(thing->LocalPosition(), to); }},
        {"punch", [&](Ends e) { return tweens->DOPunchPosition(thing, to, d, e); },
         [&] { return Same(thing->LocalPosition(), Vec3()); }},
        {"shake", [&](Ends e) { return tweens->DOShakePosition(thing, d, e, 2); },
         [&] { return Same(thing->LocalPosition(), Vec3()); }},
        {"shake by axis", [&](Ends e) { return tweens->DOShakePosition(thing, d, to, e); },
         [&] { return Same(thing->LocalPosition(), Vec3()); }},
        {"rotate", [&](Ends e) { return tweens->DORotate(thing, {10, 20, 30}, d, e); },
         [&] { return Same(thing->Rotation(), turned); }},
        {"rotate to", [&](Ends e) { return tweens->DORotateQuaternion(thing, turned, d, e); },
         [&] { return Same(thing->Rotation(), turned); }},
        {"local rotate to", [&](Ends e) { return tweens->DOLocalRotateQuaternion(thing, turned, d, e); },
         [&] { return Same(thing->LocalRotation(), turned); }},
        {"rotate by", [&](Ends e) { return tweens->DOBlendableRotateBy(thing, {0, 90, 0}, d, e); },
         [&] { return Same(thing->Rotation(), Quat::FromEuler(0, 90, 0)); }},
        {"local rotate by", [&](Ends e) { return tweens->DOBlendableLocalRotateBy(thing, {90, 0, 0}, d, e); },
         [&] { return Same(thing->LocalRotation(), Quat::FromEuler(90, 0, 0)); }},
        {"look at", [&](Ends e) { return tweens->DOLookAt(thing, {10, 0, 0}, d, e); },
         [&] { return testing_support::Near(thing->Forward(), {1, 0, 0}); }},
        {"punch turn", [&](Ends e) { return tweens->DOPunchRotation(thing, {0, 30, 0}, d, e); },
         [&] { return Same(thing->LocalRotation(), Quat()); }},
        {"blended punch turn", [&](Ends e) { return tweens->DOBlendablePunchRotation(thing, {0, 30, 0}, d, e); },
         [&] { return Same(thing->LocalRotation(), Quat()); }},
        {"turning shake", [&](Ends e) { return tweens->DOShakeRotation(thing, d, e, 30); },
         [&] { return Same(thing->LocalRotation(), Quat()); }},
        {"turning shake by axis", [&](Ends e) { return tweens->DOShakeRotation(thing, d, Vec3(0, 0, 30), e); },
         [&] { return Same(thing->LocalRotation(), Quat()); }},
        {"scale y", [&](Ends e) { return tweens->DOScaleY(thing, 2, d, e); },
         [&] { return Same(thing->LocalScale(), {1, 2, 1}); }},
        {"scale z", [&](Ends e) { return tweens->DOScaleZ(thing, 3, d, e); },
         [&] { return Same(thing->LocalScale(), {1, 1, 3}); }},
        {"scale by", [&](Ends e) { return tweens->DOBlendableScaleBy(thing, to, d, e); },
         [&] { return Same(thing->LocalScale(), {2, 3, 4}); }},
        {"punch scale", [&](Ends e) { return tweens->DOPunchScale(thing, to, d, e); },
         [&] { return Same(thing->LocalScale(), {1, 1, 1}); }},
        {"scale shake", [&](Ends e) { return tweens->DOShakeScale(thing, d, e, 0.5f); },
         [&] { return Same(thing->LocalScale(), {1, 1, 1}); }},
        {"scale shake by axis", [&](Ends e) { return tweens->DOShakeScale(thing, d, Vec3(0.5f, 0, 0), e); },
         [&] { return Same(thing->LocalScale(), {1, 1, 1}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The transform is shared by many cases, so it is put back before each one. It has no
        // parent, so its world and local values agree.
        thing->SetPosition({});
        thing->SetRotation({});
        thing->SetLocalScale({1, 1, 1});
        int ends = 0;
        // This first tween exists only to be stopped. No time passes before the battle's end, so
        // it has moved nothing and its callback must stay silent.
        const Ref<Tween> stopped = c.start([&ends] { ++ends; });
        ASSERT_TRUE(stopped);
        EXPECT_TRUE(StoppedByBattleEnd(stopped, ends)) << "breakable";
        // Put back once more, since starting can itself change the transform, as the "move by"
        // case does.
        thing->SetPosition({});
        thing->SetRotation({});
        thing->SetLocalScale({1, 1, 1});
        Ref<Tween> tween = c.start([&ends] { ++ends; });
        // A shake or a punch comes back to where it began; every other tween goes somewhere new.
        const bool comesBack = c.name.find("shake") != c.name.npos || c.name.find("punch") != c.name.npos;
        // Without this check a tween that did nothing could pass, if the value had been at its
        // goal all along. For a shake or a punch the goal is the start, so the check cannot hold
        // there.
        if (!comesBack) EXPECT_FALSE(c.reached()) << "before it plays";
        // A tenth of a second more than the duration lets the last frame fall safely after the
        // end.
        StepSeconds(d + 0.1);
        // One and not two: the counter is shared with the stopped tween, which must not have added
        // to it.
        EXPECT_EQ(ends, 1);
        EXPECT_TRUE(c.reached());
        // This comes last because it empties the variable.
        EXPECT_TRUE(Forgotten(tween)) << "once it has ended";
    }
}

TEST_F(UITweenManagerTest, BattleEndStopsBreakableTweensAndLetsNoBreakOnesFinish) {
    int breakableEnds = 0;
    int noBreakEnds = 0;
    // Started before the battle, so the registry drops it from its list at battle start but does
    // not stop it.
    Ref<Tween> breakable = Move(breakableEnds);
    Ref<engine::UiTransform> rect = engine::SceneObject::Create("Rect")->AddComponent<engine::UiTransform>();
    // Moves of an anchored position are listed as no-break, unlike the local moves above.
    Ref<Tween> noBreak = Registry()->DOAnchorPos(rect, {100, 50, 7}, 1, [&noBreakEnds] { ++noBreakEnds; });
    Registry()->InitOnBattleStart();  // forgets the breakable move started before the battle
    Ref<Tween> inBattle = Move(breakableEnds);
    // Half of the one-second duration passes, so all three tweens are still under way when the
    // battle ends.
    StepSeconds(0.5);

    Registry()->UnInitOnBattleEnd();
    EXPECT_FALSE(inBattle->IsActive());
    EXPECT_TRUE(breakable->IsActive()) << "forgotten at battle start, so battle end leaves it";
    EXPECT_TRUE(noBreak->IsActive());

    // With the half second before, this makes 1.1 seconds, just past the end of the tweens that
    // were left running.
    StepSeconds(0.6);
    EXPECT_EQ(breakableEnds, 1) << "only the tween from before the battle ends";
    EXPECT_EQ(noBreakEnds, 1);
    // An anchored position has two components, so the 7 given as z leaves no trace.
    EXPECT_EQ(rect->AnchoredPosition(), engine::Vec2(100, 50));
    EXPECT_TRUE(Forgotten(noBreak));
    // The stopped tween and the one dropped at battle start must be released as well, not just the
    // one that ended normally.
    EXPECT_TRUE(Forgotten(inBattle));
    EXPECT_TRUE(Forgotten(breakable));
}

TEST_F(UITweenManagerTest, BattleEndForgetsNoBreakTweensOnlyOnceTheyHaveCompleted) {
    Ref<engine::UiTransform> rect = engine::SceneObject::Create("Rect")->AddComponent<engine::UiTransform>();
    // Runs for two seconds and is only a quarter through when the registry is cleared below.
    Ref<Tween> kept = Registry()->DOAnchorPos(rect, {1, 1, 0}, 2);
    Ref<Tween> done = Registry()->DOAnchorPos(rect, {1, 1, 0}, 0.1f);
    // Without automatic killing the tween stays active after its end, which makes it possible to
    // see the registry kill it.
    done->SetAutoKill(false);
    done->onComplete = nullptr;  // the registry no longer hears its end, so it stays listed
    StepSeconds(0.5);
    // Both conditions are asserted first: if the tween were already inactive, the check after the
    // clearing would prove nothing.
    ASSERT_TRUE(done->IsComplete());
    ASSERT_TRUE(done->IsActive());

    Registry()->UnInit();
    EXPECT_FALSE(done->IsActive()) << "a completed no-break tween is killed";
    EXPECT_TRUE(kept->IsActive());
    EXPECT_TRUE(Forgotten(done));
    // Killing by id reaches only tweens that are listed, so success here shows that the running
    // one was kept.
    Registry()->Kill(kept->Id());
    EXPECT_FALSE(kept->IsActive()) << "a running one stays registered";
}

TEST_F(UITweenManagerTest, EachTweenGetsItsOwnIdAndIsKilledByIt) {
    int ends = 0;
    Ref<Tween> first = Move(ends);
    Ref<Tween> second = Move(ends);
    Ref<engine::UiTransform> rect = engine::SceneObject::Create("Rect")->AddComponent<engine::UiTransform>();
    Ref<Tween> anchored = Registry()->DOAnchorPos(rect, {5, 5, 0}, 1);
    // Ids are positive and do not repeat across the two kinds: the two breakable moves and the
    // no-break anchored one all differ.
    EXPECT_GT(first->Id(), 0);
    EXPECT_NE(first->Id(), second->Id());
    EXPECT_NE(second->Id(), anchored->Id());

    Registry()->Kill(anchored->Id());
    EXPECT_FALSE(anchored->IsActive());
    EXPECT_TRUE(first->IsActive());
    EXPECT_TRUE(second->IsActive());

    Registry()->Kill(anchored->Id());  // a stale id names nothing now
    // The value for "no id" must match no tween, or it could stop an arbitrary one.
    Registry()->Kill(Tween::kNoId);
    EXPECT_TRUE(first->IsActive());
    EXPECT_TRUE(second->IsActive());
    // Both moves last one second, so after 1.1 seconds each has ended once and neither kill above
    // has touched them.
    StepSeconds(1.1);
    EXPECT_EQ(ends, 2);
}

TEST_F(UITweenManagerTest, AnIdGivenByTheCreatorIsKeptAndKillsOneTweenBreakableFirst) {
    Ref<engine::UiTransform> rect = engine::SceneObject::Create("Rect")->AddComponent<engine::UiTransform>();
    // These tweens are made outside the registry and given their id before they are added, which
    // is how three of them can share the number 7.
    Ref<Tween> noBreak = engine::Tweens::Progress(rect, [](float) {}, 1);
    noBreak->SetId(7);
    // The last argument says whether the tween is breakable. This one is not, and it is added
    // first to show that the order of adding does not put it ahead of the breakable ones.
    Registry()->AddTween(0, noBreak, nullptr, false, false);
    Ref<Tween> older = engine::Tweens::Progress(rect, [](float) {}, 1);
    older->SetId(7);
    Registry()->AddTween(0, older, nullptr, false, true);
    Ref<Tween> newer = engine::Tweens::Progress(rect, [](float) {}, 1);
    newer->SetId(7);
    Registry()->AddTween(0, newer, nullptr, false, true);
    EXPECT_EQ(newer->Id(), 7);

    // One call kills one tween. The breakable ones go first, the older before the newer, and the
    // no-break one goes only with the third call.
    Registry()->Kill(7);
    EXPECT_FALSE(older->IsActive());
    EXPECT_TRUE(newer->IsActive());
    Registry()->Kill(7);
    EXPECT_FALSE(newer->IsActive());
    EXPECT_TRUE(noBreak->IsActive());
    Registry()->Kill(7);
    EXPECT_FALSE(noBreak->IsActive());
}

TEST_F(UITweenManagerTest, ATweenRegisteredTwiceStandsInOneListOnce) {
    int ends = 0;
    Ref<Tween> tween = Move(ends);
    // Kept for comparison, as adding the tween again must not give it a new number.
    const int32_t id = tween->Id();
    // The same tween is added again, now as no-break. It must leave the breakable list, or the
    // battle's end below would still stop it.
    Registry()->AddTween(0, tween, [&ends] { ends += 10; }, false, false);
    EXPECT_EQ(tween->Id(), id) << "it keeps the id that it was given";
    Registry()->UnInitOnBattleEnd();
    EXPECT_TRUE(tween->IsActive()) << "no longer breakable";
    StepSeconds(1.1);
    // The result would be 11 if both callbacks ran, and 1 if the first had stayed.
    EXPECT_EQ(ends, 10) << "the latest end callback replaces the first";
    EXPECT_TRUE(Forgotten(tween)) << "its end takes away its one registration";
}

TEST_F(UITweenManagerTest, KillingByTweenSkipsTheEndAndLeavesUnregisteredTweensAlone) {
    int ends = 0;
    Ref<Tween> registered = Move(ends);
    // Made directly through the engine, so the registry has no entry for it.
    Ref<Tween> stranger = engine::TransformTweens::MoveLocal(Thing(), {1, 0, 0}, 1);
    Registry()->Kill(registered);
    Registry()->Kill(stranger);
    // A null reference is accepted and changes nothing.
    Registry()->Kill(Ref<Tween>());
    EXPECT_FALSE(registered->IsActive());
    EXPECT_TRUE(stranger->IsActive());
    StepSeconds(1.1);
    // The killed move would have ended within this time, so 0 shows that its callback was skipped
    // for good and not just delayed.
    EXPECT_EQ(ends, 0);
}

TEST_F(UITweenManagerTest, TheEndCallbackRunsWhileListedAndMayClearTheRegistry) {
    int ends = 0;
    Ref<Tween> other;
    // The callback clears the registry while the registry is still dealing with this tween's end,
    // so the list changes under it. The tween must still be listed at that moment.
    Ref<Tween> tween = Registry()->DOScale(Thing(), 2.f, 0.25f, [&] {
        ++ends;
        Registry()->UnInitOnBattleEnd();
    });
    // Kept alive past its end, so that only the registry's kill can stop it.
    tween->SetAutoKill(false);
    // Lasts far longer than the test steps, so only the callback's clearing can have made it
    // inactive.
    other = Registry()->DOScale(Thing(), 2.f, 5);
    StepSeconds(0.3);
    // Being killed from within its own callback must not make the callback run a second time.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(tween->IsActive()) << "still registered while its end callback ran";
    EXPECT_FALSE(other->IsActive());
    EXPECT_TRUE(Forgotten(tween));
    EXPECT_TRUE(Forgotten(other));
}

TEST_F(UITweenManagerTest, AnAnchoredMoveResumesWhenPausedAndIgnoresTheTimeScale) {
    Ref<engine::UiTransform> rect = engine::SceneObject::Create("Rect")->AddComponent<engine::UiTransform>();
    Ref<Tween> tween = Registry()->DOAnchorPos(rect, {64, 0, 0}, 1);
    // Half speed would slow an ordinary tween. This one has to go by real time.
    engine::Clock::SetTimeScale(0.5f);
    StepSeconds(0.25);
    // The pause is answered by playing on at once, so the tween counts as playing right after the
    // call.
    tween->Pause();
    EXPECT_TRUE(tween->IsPlaying());
    StepSeconds(0.25);
    // After two quarter seconds the one-second move is half way, at 32 of 64. Had it followed the
    // time scale, only a quarter of its time would have passed. The tolerance allows for whole
    // frames.
    EXPECT_NEAR(rect->AnchoredPosition().x, 32, 1.5f);
    // The time scale is global, so it is put back for whatever runs next.
    engine::Clock::SetTimeScale(1);
}

TEST_F(UITweenManagerTest, ABackwardLocalMoveIsWaitedForUntilItHasRewound) {
    Ref<engine::Transform> thing = Thing();
    // The last argument chooses the direction: false plays forward. This run ends at 8 and the
    // tween is then no longer active.
    Ref<Tween> tween = Registry()->DOLocalMoveY(thing, 8, 0.5f, nullptr, false, false);
    StepSeconds(0.6);
    ASSERT_FALSE(tween->IsActive());

    int ends = 0;
    // The tween is passed on without being kept, and is stopped before any time has passed, so the
    // transform stays where it was for the next start.
    EXPECT_TRUE(StoppedByBattleEnd(Registry()->DOLocalMoveY(
                                       thing, 16, 0.5f, [&ends] { ++ends; }, false, true),
                                   ends))
        << "a backward move is breakable too";
    tween = Registry()->DOLocalMoveY(thing, 16, 0.5f, nullptr, false, true);
    EXPECT_TRUE(tween->IsBackwards());
    engine::RoutineHandle waiting = QVClient::TimingMgr::RunProcedureFiber(UITweenManager::WaitForDone(tween));
    EXPECT_TRUE(waiting.IsRunning());
    // Puts the tween in the middle of its half second. Playing backward it then needs a quarter
    // second to reach its start, so one frame is not enough but the half second below is.
    tween->Seek(0.25f);
    Step();
    EXPECT_TRUE(waiting.IsRunning()) << "half way back";
    StepSeconds(0.5);
    EXPECT_FALSE(waiting.IsRunning());
}

TEST_F(UITweenManagerTest, WaitingForATweenThatIsOverEndsAtOnce) {
    int ends = 0;
    Ref<Tween> killed = Move(ends);
    // Killed while unfinished, so it is over without ever having been complete.
    Registry()->Kill(killed);
    Ref<Tween> complete = Registry()->DOScaleX(Thing(), 3, 0.1f);
    // Keeps the tween alive after its end, which gives a second way of being over: complete but
    // not killed.
    complete->SetAutoKill(false);
    StepSeconds(0.2);
    ASSERT_TRUE(complete->IsComplete());
    // The third case is a null reference, for which there is nothing to wait.
    for (const Ref<Tween>& tween : {killed, complete, Ref<Tween>()}) {
        // No frame is stepped between starting the routine and asking, so the wait has to finish
        // in its very first run.
        EXPECT_FALSE(QVClient::TimingMgr::RunProcedureFiber(UITweenManager::WaitForComplete(tween)).IsRunning());
    }
    Ref<Tween> playing = Move(ends);
    engine::RoutineHandle waiting = QVClient::TimingMgr::RunProcedureFiber(UITweenManager::WaitForDone(playing));
    // The counterpart to the cases above: half way through a one-second move the wait goes on, and
    // it ends once 1.1 seconds have passed.
    StepSeconds(0.5);
    EXPECT_TRUE(waiting.IsRunning());
    StepSeconds(0.6);
    EXPECT_FALSE(waiting.IsRunning());
}

TEST_F(UITweenManagerTest, ATimeScaleTweenIsNeverRegistered) {
    int ends = 0;
    Ref<Tween> move = Move(ends);
    // This tween changes the speed of another tween, and its target is the move itself. The
    // callback adds 100 so that it can be told from the move's 1.
    Ref<Tween> scale = Registry()->DOTimeScale(move, 2, 0.5f, [&ends] { ends += 100; });
    Registry()->Kill(scale);
    EXPECT_TRUE(scale->IsActive()) << "the registry kills only what it holds";
    // Stops the move, which is listed as breakable, but leaves the tween that was acting on it
    // active.
    Registry()->UnInitOnBattleEnd();
    EXPECT_TRUE(scale->IsActive());
    StepSeconds(0.6);
    // Neither callback has run: the move was stopped before its end, and the speed tween does not
    // report an end either, though its half second is over.
    EXPECT_EQ(ends, 0);
}

}  // namespace
