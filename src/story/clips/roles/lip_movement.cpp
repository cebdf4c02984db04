/*
 * Drives a role's mouth from a timing string. Begin resets the caller's state and works out when
 * the movement ends; Step, called each frame after it, raises the "Talk" layer when an entry comes
 * due and lowers it when that entry's length has run out. State is passed by value but consists of
 * references, so the changes land in the clip's own fields.
 */
#include "story/clips/roles/lip_movement.h"

#include <cmath>
#include <vector>

#include "core/log/qv_log.h"
#include "engine/animation/animator.h"
#include "engine/object/strings.h"

namespace ZR::Framework {

namespace {

constexpr float kTrailingTime = 0.4f;

struct Entry {
    float start = 0;
    float length = 0;
};

// Written by authors, so read without the locale; an entry that does not parse is logged and left out.
std::vector<Entry> Entries(std::string_view points, bool report = false) {
    std::vector<Entry> entries;
    while (!points.empty()) {
        size_t end = points.find(';');
        std::string_view item = points.substr(0, end);
        points = end == std::string_view::npos ? std::string_view() : points.substr(end + 1);
        if (item.empty()) continue;
        size_t colon = item.find(':');
        std::optional<float> start = engine::Strings::ParseFloat(item.substr(0, colon));
        // An entry without a colon has no length, so it is rejected below like one that does not
        // parse.
        std::optional<float> length =
            colon == std::string_view::npos ? std::nullopt : engine::Strings::ParseFloat(item.substr(colon + 1));
        if (!start || !length) {
            if (report) QVClient::QVLog::Error("LipMovement: the lip timing \"{0}\" is not start:length", item);
            continue;
        }
        entries.push_back({*start, *length});
    }
    return entries;
}

}  // namespace

void LipMovement::Begin(State state, std::string_view points) {
    state.startMouthAnim = true;
    state.elaspedTime = 0;
    state.isPlayingMouthAnim = false;
    state.mouthAnimTime = 1;
    std::vector<Entry> entries = Entries(points, true);
    // Uses the last entry as written, so the entries should be in time order. "0.5:1;2:1.5" gives
    // 2 + 1.5 + 0.4 = 3.9. With no valid entry the end is 0, and the first Step finishes the
    // movement.
    state.maxTime = entries.empty() ? 0 : entries.back().start + entries.back().length + kTrailingTime;
}

void LipMovement::Step(State state, std::string_view points, float deltaTime, const Ref<engine::Animator>& animator) {
    if (!state.startMouthAnim) return;
    state.elaspedTime += deltaTime;
    if (state.elaspedTime >= state.maxTime) {
        state.startMouthAnim = false;
        StopTalking(state, animator);
        return;
    }
    float duration = 1;
    // The window can match on several neighbouring frames; the playing flag keeps the later
    // matches from restarting the countdown.
    if (CheckMouthTime(points, state.elaspedTime, deltaTime, duration) && !state.isPlayingMouthAnim) {
        state.isPlayingMouthAnim = true;
        SetTalkWeight(animator, 1);
        state.mouthAnimTime = duration;
    }
    if (state.isPlayingMouthAnim) {
        state.mouthAnimTime -= deltaTime;
        if (state.mouthAnimTime <= 0) StopTalking(state, animator);
    }
}

void LipMovement::StopTalking(State state, const Ref<engine::Animator>& animator) {
    state.isPlayingMouthAnim = false;
    SetTalkWeight(animator, 0);
    state.mouthAnimTime = 1;
}

bool LipMovement::CheckMouthTime(std::string_view points, float elaspedTime, float deltaTime, float& duration) {
    for (const Entry& entry : Entries(points)) {
        // A frame seldom lands exactly on a start. With frames of 0.1, an entry at 0.5 is met from
        // about 0.4 to 0.6.
        if (std::abs(elaspedTime - entry.start) <= deltaTime) {
            duration = entry.length;
            return true;
        }
    }
    duration = 1;
    return false;
}

void LipMovement::SetTalkWeight(const Ref<engine::Animator>& animator, float weight) {
    if (!animator) return;
    int32_t layer = animator->LayerIndex("Talk");
    if (layer >= 0) animator->SetLayerWeight(layer, weight);
}

}  // namespace ZR::Framework
