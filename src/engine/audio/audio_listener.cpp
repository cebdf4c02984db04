/*
 * Keeps the enabled listeners in the order of enabling, held weakly; when the last one is
 * disabled, the one enabled before it takes over.
 */
#include "engine/audio/audio_listener.h"

#include "engine/object/reset.h"

namespace engine {
namespace {

Resettable<std::vector<Weak<AudioListener>>> listeners{ResetStage::Engine};

}  // namespace

Ref<AudioListener> AudioListener::Current() {
    return listeners->empty() ? nullptr : listeners->back().Lock();
}

void AudioListener::OnEnable() {
    listeners->emplace_back(this);
}

void AudioListener::OnDisable() {
    std::erase(*listeners, this);
}

}  // namespace engine
