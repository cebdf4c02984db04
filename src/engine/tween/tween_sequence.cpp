/*
 * Lays tweens on a time line sorted by start, and turns each move of the whole into moves of the
 * parts. Tweens are added before the first move; after that `Show` turns progress into a time, and
 * `MoveEntry` turns that into each tween's own elapsed time. `shownTime` keeps the last place,
 * which tells going forward from going back.
 */
#include "engine/tween/tween_sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/math/scalar.h"
#include "engine/object/log.h"

namespace engine {

TweenSequence::TweenSequence() : Tween(0) {
    // `Show` takes progress as a share of `duration`, so another ease would warp the timing
    // inside.
    SetEase(Ease::Linear);
}

void TweenSequence::Append(Ref<Tween> tween) {
    Insert(duration, std::move(tween));
}

void TweenSequence::AppendInterval(float seconds) {
    if (!IsOpen()) return;
    // A `Join` after this starts with the interval: with 0.3 seconds so far, an interval of 0.1
    // leaves `latestStart` at 0.3, while the next `Append` goes to 0.4.
    latestStart = duration;
    if (seconds > 0 && std::isfinite(seconds)) duration += seconds;
}

void TweenSequence::Join(Ref<Tween> tween) {
    Insert(latestStart, std::move(tween));
}

void TweenSequence::Insert(float time, Ref<Tween> tween) {
    if (!IsOpen() || !tween || tween->killed) return;
    if (tween == this || tween->started || tween->nested || !std::isfinite(time + tween->TotalDuration())) {
        Log::Error("A tween that has moved, is in a sequence or is endless cannot be added to a sequence");
        return;
    }
    tween->nested = true;
    tween->playing = false;
    // Kept without the tween's delay, so that a tween joined to it does not inherit that delay.
    latestStart = std::max(time, 0.f);
    const float start = latestStart + tween->delay;
    duration = std::max(duration, start + tween->TotalDuration());
    entries.insert(std::ranges::upper_bound(entries, start, {}, &Entry::start), {std::move(tween), start});
}

bool TweenSequence::IsOpen() {
    if (started || nested) Log::Error("A sequence that has moved, or is in another, cannot be added to");
    return !started && !nested && !killed;
}

// Going back undoes the tweens in reverse, so that of two on one value the earlier has the last word.
void TweenSequence::Show(float progress, bool withCallbacks) {
    // If a callback moves the sequence again, `moves` differs and the rest of this older move is
    // dropped.
    const uint16_t move = moves;
    // Infinity makes `MoveEntry` clamp each tween to its own end, so rounding leaves none just
    // short of it.
    const double time = progress >= 1 ? Math::Infinity : static_cast<double>(progress) * duration;
    const bool goesBack = time < shownTime;
    shownTime = goesBack && time <= 0 ? kRewound : time;
    for (size_t i = 0; i < entries.size() && moves == move; ++i) {
        MoveEntry(entries[goesBack ? entries.size() - 1 - i : i], withCallbacks);
    }
}

// A tween whose place has not changed is left alone, and leaves its value to the others.
void TweenSequence::MoveEntry(const Entry& entry, bool withCallbacks) {
    Tween& tween = *entry.tween;
    if (tween.IsOrphaned()) tween.Kill();
    const double time = shownTime < entry.start ? kRewound : std::min(shownTime - entry.start, tween.TotalTime());
    if (!tween.killed && time != tween.elapsed) tween.MoveTo(time, withCallbacks);
}

void TweenSequence::ChangeLoop(float leftAt, float enteredAt, bool withCallbacks) {
    const uint16_t move = moves;
    Show(leftAt, withCallbacks);
    if (moves == move) Show(enteredAt, false);
}

bool TweenSequence::IsOrphaned() const {
    const auto isDead = [](const Entry& entry) { return entry.tween->killed || entry.tween->IsOrphaned(); };
    return Tween::IsOrphaned() || (!entries.empty() && std::ranges::all_of(entries, isDead));
}

void TweenSequence::Release() {
    Tween::Release();
    for (const Entry& entry : std::exchange(entries, {})) entry.tween->Release();
}

}  // namespace engine
