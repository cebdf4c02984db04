/*
 * Defines the two static display settings of the typing effect and its methods, which do no more
 * than call UNBUILT(); SubString returns an empty string.
 */
#include "story/clips/type_text_effect.h"

#include "core/log/unbuilt.h"
#include "engine/ui/graphics/label.h"

namespace ZR {

// Static, so this setting and the next are shared by every instance.
float TypeTextEffect::textDisplaySpeed = -1;
float TypeTextEffect::textDisplaySwitch = -1;

void TypeTextEffect::OnUpdate() {
    UNBUILT();
}

void TypeTextEffect::Show(Ref<engine::Label> /*text*/, std::string /*content*/, float /*time*/, OnTypeEnd /*onEnd*/) {
    UNBUILT();
}

void TypeTextEffect::ShowAll() {
    UNBUILT();
}

void TypeTextEffect::Clear() {
    UNBUILT();
}

void TypeTextEffect::Stop() {
    UNBUILT();
}

std::string TypeTextEffect::SubString(std::string /*content*/, int32_t /*charLen*/) {
    UNBUILT();
    return {};
}

}  // namespace ZR
