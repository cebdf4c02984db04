// The typewriter: reveals a rich text on its label over a time, or at the configured display speed, keeping colour and
// size tags whole and never cutting a character in half.
//
//   typewriter->Show(label, content, part->duration - 0.1f, Bind(this, &Line::OnTyped));

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Director;
class Label;
}  // namespace engine

namespace ZR {

class TypeTextEffect : public Component {
public:
    using OnTypeEnd = Delegate<void()>;

    void OnUpdate() override;

    /// Types `content` on `text` over `time` seconds, or at the display speed when that mode is on. The first frame
    /// writes the first cut.
    void Show(Ref<engine::Label> text, std::string content, float time, OnTypeEnd onEnd);
    /// Writes the whole text; typing under way ends in the next frame and calls `onTypeEnd`.
    void ShowAll();
    /// Empties the label, without a callback.
    void Clear();
    /// Stops where it is, without a callback.
    void Stop();
    /// Types only while the sequence that shows the text plays: a sequence held (by a question over it) holds its
    /// line where it stands. One that has gone no longer holds it.
    void FollowSequence(Ref<engine::Director> director);
    /// The first `charLen` UTF-16 units of `content`, with colour and size tags kept whole.
    std::string SubString(std::string content, int32_t charLen);

    float elapsedTime = 0;
    float typeCharElapsedTime = 0;
    float timeLen = 10;
    Ref<engine::Label> text;
    std::string content;
    OnTypeEnd onTypeEnd;
    bool isStart = false;
    bool isShowAll = false;
    /// Characters per second of the speed mode; -1 until read.
    static float textDisplaySpeed;
    /// The speed mode is on when it is 1; -1 until read.
    static float textDisplaySwitch;
    /// A restart asked for from outside.
    AUTHORED bool reset = false;

private:
    Weak<engine::Director> followed;
};

}  // namespace ZR
