// The place (round, action index) of the server action that reported a value. A unit keeps the place of the last
// report it applied and takes a new one only when it is newer, so an older report never overwrites a newer one.
//
//   if (record.IndexPtr.IsApplyValid(mLastApplyInfoIndex)) { ...; mLastApplyInfoIndex = record.IndexPtr; }

#pragma once

#include <cstdint>
#include <string>

namespace QVClient::Battle {

struct ActionIndexPtr {
    /// Points nowhere; every report applies against it.
    static constexpr int32_t StateDefault = 0;
    /// Applies against anything.
    static constexpr int32_t StateAlwaysValid = 1;
    /// A real place in the battle.
    static constexpr int32_t StatePosition = 2;

    int32_t Round = 0;
    int32_t ActionIndex = 0;
    int32_t state = StateDefault;

    /// State 0, round 0, index 0.
    static const ActionIndexPtr Default;
    /// State 1, round 0, index 0.
    static const ActionIndexPtr AlwaysValid;

    ActionIndexPtr() = default;
    /// A real place: state 2.
    ActionIndexPtr(int32_t round, int32_t index);
    /// Round and index 0 with the given state.
    explicit ActionIndexPtr(int32_t state);

    /// Two pointers of the same state other than 2 are equal whatever their round and index.
    bool EqualTo(const ActionIndexPtr& b) const;
    /// Whether a report at this place may overwrite one kept at `compareToPtr`: always for `AlwaysValid` or against
    /// `Default`, else only when this place comes strictly later.
    bool IsApplyValid(const ActionIndexPtr& compareToPtr) const;
    /// "ActionIdxPtr: R:{0} I:{1} S:{2}".
    std::string ToString() const;
};

}  // namespace QVClient::Battle
