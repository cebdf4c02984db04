#include <stdexcept>

#include "engine/math/random.h"
#include "engine/object/reset.h"
#include "engine/scene/frame.h"
#include "engine/scene/probe.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

using ComponentTest = ProbeTest;

struct Idle : Component {};

struct Updating : Component {
    void OnUpdate() override {}
};

class Secretive : public Updating {
    void OnGui() override {}
};

constexpr int Bit(detail::Visit visit) {
    return 1 << static_cast<int>(visit);
}

static_assert(detail::kVisitsOf<Idle> == 0);
static_assert(detail::kVisitsOf<Secretive> == (Bit(detail::Visit::Update) | Bit(detail::Visit::Gui)));

TEST_F(ComponentTest, FrameRunsCallbacksAndHooksInOrder) {
    const FrameHook late{FramePhase::Render, [] { journal += "render "; }, 1};
    const FrameHook early{FramePhase::Render, [] { journal += "cull "; }};
    for (auto [phase, name] : {std::pair{FramePhase::EndOfFrame, "end "},
                               {FramePhase::Routines, "routines "},
                               {FramePhase::Input, "input "},
                               {FramePhase::FixedStep, "step "}}) {
        Frame::Add(phase, [name] { journal += name; });
    }
    struct Overlay : Component {
        void OnGui() override { journal += "gui "; }
    };
    Spawn<Overlay>();
    AddProbe("a")->GetSceneObject()->Destroy();
    EXPECT_EQ(Journal(), "a.create a.enable ");

    SetFrameTime(0.05);
    Step();
    EXPECT_EQ(
        Journal(),
        "input a.start a.fixed step a.fixed step a.update routines a.late cull render gui end a.disable a.destroy ");
}

TEST_F(ComponentTest, HookCanRemoveItselfAndTheNextOne) {
    Delegate<void()> second = [] { journal += "second "; };
    Delegate<void()> first = [&] {
        journal += "first ";
        Frame::Remove(FramePhase::Layout, first);
        Frame::Remove(FramePhase::Layout, second);
        Frame::Add(FramePhase::Layout, [] { journal += "third "; });
    };
    Frame::Add(FramePhase::Layout, first);
    Frame::Add(FramePhase::Layout, second);
    Step(2);
    EXPECT_EQ(Journal(), "first third ");
}

TEST_F(ComponentTest, CreationWaitsForActivityButNotForEnabling) {
    Ref<SceneObject> parent = SceneObject::Create("parent");
    parent->SetActive(false);
    Ref<Probe> a = AddProbe("a", parent);
    Ref<Probe> b = AddProbe("b", parent);
    AddProbe("never", parent)->GetSceneObject()->DestroyNow();
    b->SetEnabled(false);
    Step();
    EXPECT_EQ(Journal(), "");

    parent->SetActive(true);
    EXPECT_EQ(Journal(), "a.create a.enable b.create ");
    Clock::SetTimeScale(0);
    Step();
    parent->SetActive(false);
    parent->SetActive(true);
    Step();
    EXPECT_EQ(Journal(), "a.start a.update a.late a.disable a.enable a.update a.late ");
    EXPECT_TRUE(a->IsActiveAndEnabled());
    EXPECT_FALSE(b->IsActiveAndEnabled());
}

TEST_F(ComponentTest, DetachedTreeSleepsUntilItIsPlaced) {
    Ref<SceneObject> root = SceneObject::CreateDetached("root");
    Ref<Probe> first = root->AddComponent<Probe>(journal);
    Ref<Probe> second = AddProbe("child", root);
    first->in["create"] = [&] { EXPECT_TRUE(second->GetSceneObject()->IsActiveInHierarchy()); };
    EXPECT_FALSE(SceneObject::Find("root"));
    EXPECT_EQ(Journal(), "");

    root->SetParent(SceneObject::Create("holder"), false);
    EXPECT_EQ(Journal(), "root.create root.enable child.create child.enable ");
}

TEST_F(ComponentTest, NewcomerStartsInItsFirstFrameAndUpdatesFromTheNext) {
    Clock::SetTimeScale(0);
    Ref<Probe> a = AddProbe("a");
    a->in["update"] = [&] { AddProbe("b"); };
    Journal();
    Step(2);
    EXPECT_EQ(Journal(), "a.start a.update b.create b.enable b.start a.late b.late a.update b.update a.late b.late ");
}

TEST_F(ComponentTest, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    Ref<SceneObject> root = SceneObject::CreateDetached("a");
    Ref<Probe> probe = root->AddComponent<Probe>(journal);
    for (const char* callback : {"create", "enable", "start", "update", "late", "disable", "destroy"}) {
        probe->in[callback] = [callback] { throw std::runtime_error(callback); };
    }
    root->MoveToScene();
    root->Destroy();
    Step();
    EXPECT_EQ(TakeErrors().size(), 7);
    EXPECT_FALSE(root);
}

TEST_F(ComponentTest, DeferredAndTimedDestruction) {
    Ref<Probe> component = AddProbe("a");
    Ref<SceneObject> owner = component->GetSceneObject();
    Ref<SceneObject> chained = SceneObject::Create();
    Ref<SceneObject> timed = SceneObject::Create();
    component->in["destroy"] = [&] { chained->Destroy(); };
    component->Destroy();
    component->Destroy();
    timed->Destroy(0.5f);
    EXPECT_TRUE(component);

    Clock::SetTimeScale(0.5f);
    Step();
    EXPECT_EQ(component, nullptr);
    EXPECT_FALSE(chained);
    EXPECT_FALSE(owner->GetComponent<Probe>());
    Step(62);
    EXPECT_TRUE(timed);
    Step();
    EXPECT_FALSE(timed);

    owner->GetTransform()->DestroyNow();
    EXPECT_TRUE(TakeError("cannot be destroyed without its object"));
}

TEST_F(ComponentTest, LastCallbacksSeeTheWholeTreeAndMayRescueAChild) {
    Ref<Probe> parent = AddProbe("parent");
    Ref<SceneObject> root = parent->GetSceneObject();
    Ref<Probe> child = AddProbe("child", root);
    Ref<Probe> pooled = AddProbe("pooled", root);
    parent->in["destroy"] = [&] { pooled->GetSceneObject()->SetParent(nullptr); };
    child->in["destroy"] = [&] { EXPECT_TRUE(child->GetComponentInParent<Probe>() && parent && root); };
    Journal();

    root->DestroyNow();
    EXPECT_EQ(Journal(), "parent.disable child.disable pooled.disable parent.destroy pooled.enable child.destroy ");
    EXPECT_FALSE(child);
    EXPECT_TRUE(pooled->IsActiveAndEnabled());

    // What still holds the object can use it without harm.
    root->SetActive(true);
    root->GetTransform()->SetPosition({1, 2, 3});
    EXPECT_FALSE(root->AddComponent<Idle>());
    EXPECT_TRUE(TakeError("which is destroyed"));
    EXPECT_FALSE(root->GetComponent<Transform>());
}

TEST_F(ComponentTest, DeactivationNoticeFollowsTheObjectAndNotTheSwitch) {
    Ref<SceneObject> parent = SceneObject::Create();
    Ref<Probe> probe = AddProbe("a", parent);
    probe->onDeactivated += [] { journal += "notice "; };
    Journal();
    probe->SetEnabled(false);
    EXPECT_EQ(Journal(), "a.disable ");
    parent->SetActive(false);
    probe->SetEnabled(true);
    EXPECT_EQ(Journal(), "notice ");
    parent->SetActive(true);
    probe->DestroyNow();
    EXPECT_EQ(Journal(), "a.enable a.disable a.destroy notice ");
}

TEST_F(ComponentTest, ApplicationEventsReachActiveObjects) {
    AddProbe("a")->SetEnabled(false);
    AddProbe("hidden")->GetSceneObject()->SetActive(false);
    AddProbe("kept")->GetSceneObject()->MakePersistent();
    Journal();
    Frame::NotifyPause(true);
    Frame::NotifyFocus(false);
    Frame::NotifyQuit();
    ResetAll();
    EXPECT_EQ(
        Journal(),
        "a.pause kept.pause a.blur kept.blur a.quit kept.quit hidden.destroy a.destroy kept.disable kept.destroy ");
}

/// Checks the order of its own callbacks, and does something drastic to any object from inside each of them.
class Vandal : public Component {
public:
    static inline std::vector<Weak<SceneObject>> objects;
    static inline int unfinished = 0;
    static inline int budget = 0;

    static void Act() {
        if (budget-- <= 0) return;
        Ref<SceneObject> one = Pick();
        Ref<SceneObject> other = Pick();
        Ref<Vandal> vandal = one ? one->GetComponent<Vandal>() : nullptr;
        const bool coin = Random::Shared().Int(0, 3) > 0;
        switch (one ? Random::Shared().Int(0, 9) : 0) {
            case 0:
            case 1:
                objects.emplace_back(SceneObject::Create("", coin ? other : nullptr));
                if (Ref<SceneObject> made = objects.back().Lock()) made->AddComponent<Vandal>();
                break;
            case 2: return one->SetActive(coin);
            case 3: return one->SetParent(other);
            case 4: return one->SetSiblingIndex(coin);
            case 5: return coin ? one->Destroy() : one->DestroyNow();
            case 6: return static_cast<void>(one->AddComponent<Vandal>());
            case 7: return vandal ? vandal->SetEnabled(coin) : void();
            default: return vandal ? vandal->DestroyNow() : void();
        }
    }

    void OnCreate() override {
        ++unfinished;
        Move("new", "off");
    }
    void OnEnable() override { Move("off", "on"); }
    void OnStart() override { Move("on", "on"); }
    void OnUpdate() override { Move("on", "on"); }
    void OnDisable() override { Move("on", "off"); }
    void OnDestroy() override {
        --unfinished;
        Move("off", "gone");
    }
    void OnParentChanged() override { Act(); }
    void OnChildrenChanged() override { Act(); }

private:
    static Ref<SceneObject> Pick() {
        std::erase(objects, nullptr);
        return objects.empty() ? nullptr : objects[Random::Shared().Int(0, std::ssize(objects))].Lock();
    }

    void Move(std::string_view from, std::string_view to) {
        EXPECT_EQ(std::exchange(state, to), from);
        Act();
    }

    std::string_view state = "new";
};

TEST_F(ComponentTest, AnythingMayBeDoneFromInsideAnyCallback) {
    for (int frame = 0; frame < 600; ++frame) {
        Vandal::budget = 30;
        Vandal::Act();
        Step();
        for (const auto& object : Vandal::objects) {
            if (!object) continue;
            const bool active = object->IsActive() && (!object->Parent() || object->Parent()->IsActiveInHierarchy());
            ASSERT_EQ(object->IsActiveInHierarchy(), active);
            for (const auto& vandal : object->GetComponents<Vandal>()) {
                ASSERT_EQ(vandal->IsActiveAndEnabled(), active && vandal->Enabled());
            }
        }
    }
    Vandal::budget = 0;
    ResetAll();
    EXPECT_EQ(Vandal::unfinished, 0);
    for (const std::string& error : TakeErrors()) EXPECT_NE(error.find("cannot"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
