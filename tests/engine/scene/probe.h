// A component that writes down its callbacks, and lets a test act from inside them.

#pragma once

#include <functional>
#include <map>
#include <string>

#include "support/engine/engine_fixture.h"

namespace engine {

class Probe : public Component {
public:
    explicit Probe(std::string& journal) : journal(journal) {}

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnFocus(bool focused) override { Note(focused ? "focus" : "blur"); }
    void OnQuit() override { Note("quit"); }

    /// Each runs once, in the callback that it is named after.
    std::map<std::string, std::function<void()>> in;

private:
    void Note(const std::string& callback) {
        journal += Name() + '.' + callback + ' ';
        if (auto action = in.extract(callback)) action.mapped()();
    }

    std::string& journal;
};

class ProbeTest : public testing_support::EngineFixture {
protected:
    Ref<Probe> AddProbe(std::string name, Ref<SceneObject> parent = nullptr) {
        return SceneObject::Create(std::move(name), std::move(parent))->AddComponent<Probe>(journal);
    }

    /// What has happened since the last call.
    std::string Journal() { return std::exchange(journal, {}); }

    // Static, because probes write their last lines when the fixture resets the engine.
    static inline std::string journal;

private:
    void SetUp() override { journal.clear(); }
};

}  // namespace engine
