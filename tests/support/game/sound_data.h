#pragma once

#include "support/game/bundle_data.h"

namespace testing_support {

/// What `QVAudioMgr::Init` needs: the music sources "First" and "Second", and the channels "FX", "CV" and "HeroVoice".
/// With them come the clips "A", "B" and "C", each two seconds of the test tone.
TestBundle SoundBundle();

}  // namespace testing_support
