/*
 * Runs a controller's state machine and writes the resulting pose to the objects below. The
 * machine and the poser are made on first use, and the machine is dropped when the controller
 * changes or the object is deactivated. Each Advance moves the machine, collects its notices,
 * writes the pose of machine and mixers, and only then calls the state behaviours. Parameters live
 * in the machine, so a new machine starts without the values that were set on the old one.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/clip_mixer.h"
#include "engine/animation/internal/poser.h"
#include "engine/animation/internal/state_machine.h"
#include "engine/object/list.h"
#include "engine/object/log.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {

using detail::Poser;
using detail::StateMachine;

Animator::Animator() = default;

Animator::~Animator() = default;

void Animator::OnCreate() {
    onDeactivated += Bind(this, &Animator::Restart);
}

void Animator::OnEnable() {
    Playback::OnEnable();
    Rebind();
}

void Animator::Restart() {
    machine.reset();
}

void Animator::Rebind() {
    // Both caches depend on the tree below: the objects that the poser has found, and the
    // renderers that IsOutOfSight asks.
    if (poser) poser->LookAgain();
    renderers.reset();
}

StateMachine* Animator::Machine() {
    // Comparing on each call lets the game assign `controller` directly; the old machine goes at
    // the next access.
    if (machine && (!controller || machine->Controller() != controller)) machine.reset();
    if (!machine && controller) machine = std::make_unique<StateMachine>(controller);
    return machine.get();
}

StateMachine* Animator::MachineWith(int32_t layer) {
    // LayerCount calls Machine() first, so the pointer read after it belongs to the present
    // controller. Going straight to `machine` could reach one of a controller already replaced.
    return layer >= 0 && layer < LayerCount() ? machine.get() : nullptr;
}

Poser& Animator::GetPoser() {
    if (!poser) poser = std::make_unique<Poser>(GetSceneObject());
    return *poser;
}

double* Animator::Parameter(std::string_view name) {
    double* value = Machine() ? machine->Parameter(name) : nullptr;
    // Without a controller each name counts as missing. The names are remembered, so that a lookup
    // in every frame does not fill the log.
    if (!value && !name.empty() && !Contains(missedParameters, name)) {
        missedParameters.emplace_back(name);
        Log::Warning("The animator of \"{0}\" has no parameter \"{1}\"", Name(), name);
    }
    return value;
}

void Animator::SetParameter(std::string_view name, double value) {
    // Refused before the lookup, so a NaN or an infinity leaves the old value in place.
    if (!std::isfinite(value)) return Log::Error("The parameter \"{0}\" of \"{1}\" cannot be {2}", name, Name(), value);
    if (double* parameter = Parameter(name)) *parameter = value;
}

void Animator::SetTrigger(std::string_view name) {
    SetParameter(name, 1);
}

void Animator::ResetTrigger(std::string_view name) {
    SetParameter(name, 0);
}

void Animator::SetBool(std::string_view name, bool value) {
    SetParameter(name, value);
}

void Animator::SetInt(std::string_view name, int32_t value) {
    SetParameter(name, value);
}

void Animator::SetFloat(std::string_view name, float value) {
    SetParameter(name, value);
}

bool Animator::GetBool(std::string_view name) {
    const double* value = Parameter(name);
    return value && *value != 0;
}

int32_t Animator::GetInt(std::string_view name) {
    const double* value = Parameter(name);
    return value ? Math::ToInt(*value) : 0;
}

float Animator::GetFloat(std::string_view name) {
    const double* value = Parameter(name);
    return value ? static_cast<float>(*value) : 0;
}

bool Animator::Play(std::string_view stateName, int32_t layer, float normalizedTime) {
    const double laps = std::isfinite(normalizedTime) ? normalizedTime : 0;
    for (int32_t index = 0; index < LayerCount(); ++index) {
        // Layers are tried in order and the first successful jump ends the search, so with
        // kAnyLayer a state name found in layers 1 and 2 starts only in layer 1.
        if ((layer == kAnyLayer || layer == index) && machine->Jump(index, stateName, laps)) return true;
    }
    Log::Warning("The animator of \"{0}\" has no state \"{1}\"", Name(), stateName);
    return false;
}

int32_t Animator::LayerCount() {
    return Machine() ? machine->LayerCount() : 0;
}

int32_t Animator::LayerIndex(std::string_view name) {
    for (int32_t index = 0; index < LayerCount(); ++index) {
        // The controller is not null here, since LayerCount is 0 without one and the loop does not
        // run.
        if (controller->Layers()[index].name == name) return index;
    }
    return -1;
}

float Animator::LayerWeight(int32_t layer) {
    return MachineWith(layer) ? machine->LayerWeight(layer) : 0;
}

void Animator::SetLayerWeight(int32_t layer, float weight) {
    // The weight is kept within 0 and 1: 1.5 becomes 1, and a NaN fails the comparison and becomes
    // 0.
    if (MachineWith(layer)) machine->LayerWeight(layer) = weight > 0 ? std::min(weight, 1.f) : 0;
}

AnimatorStateInfo Animator::CurrentState(int32_t layer) {
    return MachineWith(layer) ? machine->StateOf(layer) : AnimatorStateInfo();
}

std::vector<Ref<AnimationClip>> Animator::CurrentClips(int32_t layer) {
    if (!MachineWith(layer)) return {};
    return machine->ClipsOf(layer);
}

bool Animator::IsInTransition(int32_t layer) {
    return MachineWith(layer) && machine->IsFading(layer);
}

void Animator::StartPlayback() {
    inPlayback = true;
}

void Animator::StopPlayback() {
    inPlayback = false;
}

void Animator::Advance(float seconds) {
    if (!Machine()) return;
    const Ref<Animator> self = this;
    const float step = seconds * speed;
    // Playback mode skips only this step; notices and the pose are still handled below. A step
    // that is not finite counts as 0.
    if (!inPlayback) machine->Advance(std::isfinite(step) ? step : 0, GetPoser());

    // Taken first, since the pose may deactivate the object, and the machine goes with that.
    const std::vector<StateMachine::Notice> notices = machine->TakeNotices();
    // Out of sight, neither the machine nor the mixers add a pose. Restoring would then take their
    // properties for undriven and put them back, hence Keep.
    IsOutOfSight() ? GetPoser().Write(Poser::Undriven::Keep) : ShowPose();
    for (const StateMachine::Notice& notice : notices) {
        Guarded([&] { ((*notice.behaviour).*notice.callback)(self, notice.state, notice.layer); });
    }
}

void Animator::ShowPose() {
    const Ref<Animator> self = this;
    Poser& blend = GetPoser();
    if (Machine()) machine->AddPose(blend);
    // Mixers are held weakly, so those that are gone must be removed before the loop calls the
    // rest. They add their poses after the machine.
    std::erase(mixers, nullptr);
    for (const Weak<ClipMixer>& mixer : mixers) mixer->AddPose(blend);
    blend.Write(Poser::Undriven::Restore);
}

void Animator::Sample(Ref<AnimationClip> clip, float time) {
    const Ref<Animator> self = this;
    if (clip) GetPoser().Sample(*clip, time);
}

// With drawing off nothing is ever seen, and yet such a run must end as one with drawing on.
bool Animator::IsOutOfSight() {
    if (animateWhenInvisible || !Graphics::IsDrawing()) return false;
    // Collected once and kept until Rebind, so a renderer added later does not count before that.
    if (!renderers) {
        const auto found = GetComponentsInChildren<Renderer>(true);
        renderers.emplace(found.begin(), found.end());
    }
    // With no renderers at all, the animator counts as in sight and goes on posing. A renderer
    // destroyed since the search counts as unseen.
    return !renderers->empty() &&
           std::ranges::none_of(*renderers, [](const Weak<Renderer>& each) { return each && each->IsVisible(); });
}

}  // namespace engine
