// The sequence player of a battle, started for each test, with sequences made of events that write down every hook
// call, and a log of event 16 in the same list.

#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "battle/model/global_data_define.h"
#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "battle/scene/sequences/action_working_data.h"
#include "battle/scene/sequences/sequence_events.h"
#include "core/runtime/timing_mgr.h"
#include "events/qv_scope.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {

/// Writes each hook call into a shared list, by its name.
class RecordingEvent : public ActionSeqEvent {
public:
    RecordingEvent(std::string name, Ref<List<std::string>> calls) : name(std::move(name)), calls(std::move(calls)) {}

    void OnEnter(ActionWorkingData&, int32_t) override { calls->push_back(name + ".enter"); }
    void OnReverseEnter(ActionWorkingData&, int32_t) override { calls->push_back(name + ".reverseEnter"); }
    void OnUpdate(ActionWorkingData&, int32_t, float cur, float prev, float length) override {
        calls->push_back(fmt::format("{}.update({},{},{})", name, cur, prev, length));
    }
    void OnExit(ActionWorkingData&, int32_t) override { calls->push_back(name + ".exit"); }
    void OnReverse(ActionWorkingData&, int32_t) override { calls->push_back(name + ".reverse"); }

    std::string name;
    Ref<List<std::string>> calls;
};

class SequenceFixture : public testing_support::GameFixture {
protected:
    static constexpr uint32_t kNoId = GlobalDataDefine::INVALID_ID;
    using WrapMode = ActionSequence::WrapMode;

    SequenceFixture() {
        TimingMgr::Ins()->InitOnBattleStart();
        Player()->Init();
        listening = Scope::QVScope::Create("globe.battle.sequenceTest");
        listening->Listen<ActionSeqPlayEvent>([calls = calls](ActionSeqPlayEvent& played) {
            calls->push_back(
                fmt::format("16.{}#{}", played.state == E_DURATIONSTATE::START ? "START" : "EXIT", played.InsId));
        });
    }
    ~SequenceFixture() override {
        Scope::QVScope::Clear("globe.battle.sequenceTest");
        Player()->UnInitOnBattleEnd();
        Player()->UnInit();
        TimingMgr::Ins()->UnInitOnBattleEnd();
        // Entities are built beside this; until they are, looking one up may say so.
        for (const std::string& error : TakeErrors())
            if (error.find("is not built yet") == std::string::npos) ADD_FAILURE() << error;
    }

    static Ref<ActionSequenceService> Player() { return ActionSequenceService::Ins(); }

    /// Events by name and [start, length], with their ids in list order.
    Ref<ActionSequence> Sequence(float length, WrapMode wrap,
                                 std::vector<std::tuple<std::string, float, float>> events = {}) {
        Ref<ActionSequence> sequence = Make<ActionSequence>();
        sequence->SetName("test.sequence");
        sequence->MaxLength = length;
        sequence->DefaultWrapMode = wrap;
        for (auto& [name, start, span] : events) {
            Ref<RecordingEvent> event = Make<RecordingEvent>(name, calls);
            event->EvtID = static_cast<int32_t>(sequence->seqEvents.size());
            event->StartTime = start;
            event->Length = span;
            sequence->seqEvents.push_back(event);
        }
        return sequence;
    }

    /// The calls so far, which are then forgotten.
    std::vector<std::string> Calls() {
        std::vector<std::string> taken(calls->begin(), calls->end());
        calls->clear();
        return taken;
    }

    Ref<List<std::string>> calls = Make<List<std::string>>();
    Ref<Scope::QVScope> listening;
};

}  // namespace QVClient::Battle
