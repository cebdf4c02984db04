// A clip that tells its director's prompter of every hook.

#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/sequence/director.h"

namespace theatre {

/// Writes down what it hears, as "start A", and acts on what it has been told to, once each.
class Prompter : public engine::Component {
public:
    // Notes the line first and then takes the action out of the map before calling it. An action
    // therefore runs once, and it may add or clear actions while it runs.
    void Hear(std::string line) {
        heard.push_back(line);
        if (auto action = actions.extract(line)) action.mapped()();
    }

    std::vector<std::string> heard;
    // Keyed by the exact line, such as "start A".
    NO_SCRIPT std::map<std::string, engine::Delegate<void()>> actions;
};

class CueBehaviour : public engine::ClipBehaviour {
public:
    CueBehaviour(engine::Ref<Prompter> prompter, std::string word) : prompter(prompter), word(std::move(word)) {}

    void OnGraphStart() override { prompter->Hear("begin " + word); }
    void OnClipStart() override { prompter->Hear("start " + word); }
    void OnPrepareFrame(float) override { prompter->Hear("prepare " + word); }
    void OnProcessFrame(float deltaTime) override {
        // Sums the frame times it is given, not the clip's time, so it goes on growing while a
        // sequence holds its last frame.
        elapsed += deltaTime;
        prompter->Hear("process " + word);
    }
    void OnClipStop() override { prompter->Hear("stop " + word); }
    void OnGraphStop() override { prompter->Hear("end " + word); }
    void OnDestroy() override { prompter->Hear("destroy " + word); }

    engine::Ref<Prompter> prompter;
    std::string word;
    engine::Ref<engine::Transform> prop;
    float elapsed = 0;
};

class Cue : public engine::ClipAsset {
public:
    AUTHORED std::string word;
    AUTHORED engine::ExposedReference prop;
    AUTHORED std::vector<engine::Ref<Cue>> others;

    // Needs a Prompter on the owner, as it is used without a check. The behaviour is stored in
    // latest before "create" is heard, so an action on that line can already find it.
    engine::Ref<engine::ClipBehaviour> CreateBehaviour(engine::Ref<engine::SequenceGraph> graph,
                                                       engine::Ref<engine::SceneObject> owner) override {
        const auto behaviour = engine::Make<CueBehaviour>(owner->GetComponent<Prompter>(), word);
        behaviour->prop = graph->Resolve<engine::Transform>(prop);
        latest = behaviour;
        behaviour->prompter->Hear("create " + word);
        return behaviour;
    }

    // Weak, so the asset does not keep a finished run alive. A later run or another instance of
    // the same asset overwrites it.
    engine::Weak<CueBehaviour> latest;
};

}  // namespace theatre
