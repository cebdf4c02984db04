// Tweens laid out on one time line, which plays, loops and rewinds as a whole.
//
//   Ref<TweenSequence> pop = Make<TweenSequence>();
//   pop->Append(TransformTweens::Scale(icon, Vec3::One(), 0.3f));
//   pop->Join(fadeIn);
//   pop->AppendInterval(0.1f);
//   pop->SetLoops(Tween::kEndless);

#pragma once

#include <vector>

#include "engine/tween/tween.h"

namespace engine {

/// A tween that is added belongs to the sequence: it ignores every command but `Kill`, while its callbacks still run.
/// Its delay puts off its place. Neither may have moved yet, and it may not loop endlessly; otherwise it is logged and
/// left out. A sequence dies once all its tweens have died with their targets.
class TweenSequence final : public Tween {
public:
    TweenSequence();

    /// After everything so far.
    void Append(Ref<Tween> tween);
    void AppendInterval(float seconds);
    /// At the same time as the latest tween or interval that was added.
    void Join(Ref<Tween> tween);
    void Insert(float time, Ref<Tween> tween);

protected:
    void Show(float progress, bool withCallbacks) override;
    void ChangeLoop(float leftAt, float enteredAt, bool withCallbacks) override;
    bool IsOrphaned() const override;
    void Release() override;

private:
    struct Entry {
        Ref<Tween> tween;
        double start;
    };

    bool IsOpen();
    void MoveEntry(const Entry& entry, bool withCallbacks);

    std::vector<Entry> entries;  // by their start
    float latestStart = 0;
    double shownTime = kRewound;
};

}  // namespace engine
