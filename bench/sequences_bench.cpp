// The sequence player's step: once its plays are made, advancing them, looping and sampling their events allocates
// nothing in the player itself.

#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "bench/support/figures.h"
#include "engine/object/reset.h"

namespace {

using namespace QVClient;
using namespace QVClient::Battle;

/// An event whose hooks cost nothing, so that what is counted is the player's.
class Quiet : public ActionSeqEvent {
public:
    void OnEnter(ActionWorkingData&, int32_t) override {}
};

constexpr int kPlays = 100;
constexpr int kEvents = 8;
constexpr int kSteps = 100;
constexpr float kStep = 0.02f;

}  // namespace

int main() {
    ActionSequenceService::Ins()->Init();
    Ref<ActionSequence> sequence = Make<ActionSequence>();
    sequence->MaxLength = 1;
    sequence->DefaultWrapMode = ActionSequence::WrapMode::Loop;
    for (int i = 0; i < kEvents; ++i) {
        Ref<Quiet> event = Make<Quiet>();
        event->EvtID = i;
        event->StartTime = 0.1f * static_cast<float>(i);
        event->Length = 0.15f;
        sequence->seqEvents.push_back(event);
    }
    // Casters that no entity has: the player looks each up and goes on.
    for (int i = 0; i < kPlays; ++i) ActionSequenceService::Ins()->Play(900000 + i, 1, sequence, nullptr, true);
    const auto steps = [] {
        for (int i = 0; i < kSteps; ++i) ActionSequenceService::Ins()->Update(kStep);
    };
    steps();
    bench::Report("sequences: allocations in 100 steps of 100 looping plays", bench::CountAllocations(steps), 0);
    ActionSequenceService::Ins()->UnInitOnBattleEnd();
    ActionSequenceService::Ins()->UnInit();
    engine::ResetAll();
    return bench::Finish();
}
