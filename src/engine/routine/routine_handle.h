// The names by which routines are found again, and the terms on which they are started.

#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// When a routine runs, and which clock its timed waits follow. Scripts pass these numbers.
enum class Segment : int32_t {
    Frame = 0,       ///< each frame, on game time
    RealTime = 4,    ///< each frame, on unscaled time
    EndOfFrame = 7,  ///< each frame once it is drawn, on game time
    Manual = 8,      ///< each frame, or only when the scheduler's owner says so; on the owner's clock or game time
};

/// What happens when a routine is started under a key that a running one has.
enum class TagRule : int32_t {
    Abort = 0,      ///< the new one is dropped, and the running one's handle is the answer
    Overwrite = 1,  ///< the running ones are killed
    Wait = 2,       ///< the new one takes its first step at the run after the running ones have ended
};

/// Names one routine on any scheduler. An id is never used twice, so a handle may be kept for ever: once its routine
/// has ended, everything done through it does nothing.
struct RoutineHandle {
    int32_t id = 0;

    /// Whether it ever named a routine.
    bool IsValid() const { return id != 0; }
    /// Whether its routine has not ended yet; paused and waiting ones count.
    bool IsRunning() const;

    // These reach the routines linked to it too, and answer how many routines they changed.
    int32_t Kill() const;
    int32_t Pause() const;
    int32_t Resume() const;

    /// Makes `slave` end when this routine ends, for whatever reason; at once if it has ended already. An invalid
    /// handle links nothing.
    void Link(RoutineHandle slave) const;

    /// Keeps this routine from its next step until `other` has ended, on top of whatever it waits for. It goes on at
    /// the next run of its segment after that end, never in the run in which the end came.
    void HoldUntilDone(RoutineHandle other) const;

    /// The routine that is taking its step now, if any.
    static RoutineHandle Current();

    std::string ToString() const;
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
