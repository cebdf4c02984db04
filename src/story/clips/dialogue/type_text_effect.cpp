/*
 * Reveals a label's text bit by bit. Show stores the text and the time it may take, OnUpdate turns
 * the time passed into a number of characters, and SubString cuts the text there without breaking
 * a colour or size tag. The run ends when its time is up, or early through Stop or Clear. The
 * speed settings are static, so all typewriters share one reading of the table.
 */
#include "story/clips/dialogue/type_text_effect.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/object/reset.h"
#include "engine/object/utf.h"
#include "engine/sequence/director.h"
#include "engine/time/clock.h"
#include "engine/ui/graphics/label.h"
#include "tables/zr_table.h"

namespace ZR {

// Below 0 means not read yet; Show then fetches the value from the global table.
float TypeTextEffect::textDisplaySpeed = -1;
float TypeTextEffect::textDisplaySwitch = -1;

namespace {

constexpr float kDefaultDisplaySpeed = 24;

// The settings are read once per run; a new run reads them again.
const engine::ResetHook forgetDisplaySettings{engine::ResetStage::Game, [] {
                                                  TypeTextEffect::textDisplaySpeed = -1;
                                                  TypeTextEffect::textDisplaySwitch = -1;
                                              }};

// Where the cut stands among the colour and size tags, the only ones kept whole.
enum class TagState { Outside, ColorOpen, SizeOpen, ColorSpan, SizeSpan, ColorClose, SizeClose };

// A tag is told by its first letter alone, s or c, and counts as an opening only outside a span.
TagState AfterOpeningBracket(TagState state, char16_t next) {
    if (next == u'/') {
        if (state == TagState::ColorOpen || state == TagState::ColorSpan) return TagState::ColorClose;
        if (state == TagState::SizeOpen || state == TagState::SizeSpan) return TagState::SizeClose;
    } else if (state == TagState::Outside) {
        if (next == u's') return TagState::SizeOpen;
        if (next == u'c') return TagState::ColorOpen;
    }
    return state;
}

TagState AfterClosingBracket(TagState state) {
    switch (state) {
        case TagState::ColorOpen: return TagState::ColorSpan;
        case TagState::SizeOpen: return TagState::SizeSpan;
        case TagState::ColorClose:
        case TagState::SizeClose: return TagState::Outside;
        default: return state;
    }
}

TagState AfterSlash(TagState state) {
    if (state == TagState::ColorSpan) return TagState::ColorClose;
    if (state == TagState::SizeSpan) return TagState::SizeClose;
    return state;
}

bool InsideTag(TagState state) {
    return state == TagState::ColorOpen || state == TagState::SizeOpen || state == TagState::ColorClose ||
           state == TagState::SizeClose;
}

}  // namespace

void TypeTextEffect::FollowSequence(Ref<engine::Director> director) {
    followed = director;
}

void TypeTextEffect::OnUpdate() {
    const Ref<engine::Director> sequence = followed.Lock();
    // A followed director that is not playing holds the typing still; with none set, or one that
    // is gone, the typing runs on.
    if (isStart && !(sequence && !sequence->IsPlaying())) {
        float delta = engine::Clock::DeltaTime();
        elapsedTime += delta;
        typeCharElapsedTime += delta;
        // A time of 0 or less shows the whole text at once.
        float fraction = timeLen > 0 ? std::min(1.f, typeCharElapsedTime / timeLen) : 1.f;
        // With 20 characters and a timeLen of 2, half a second gives 0.25 * 20 = 5 characters; the
        // cast rounds down.
        auto count = static_cast<int32_t>(fraction * static_cast<float>(engine::Utf::Length(content)));
        if (text) text->SetText(SubString(content, count));
        if (elapsedTime >= timeLen) {
            // Cleared before the callback, so that a Show called from it starts a new run that
            // stays started.
            isStart = false;
            if (onTypeEnd) onTypeEnd();
        }
    }
    // A replay starts from the stored text and time, without an end callback.
    if (reset) {
        reset = false;
        Show(text, content, timeLen, {});
    }
}

void TypeTextEffect::Show(Ref<engine::Label> text, std::string content, float time, OnTypeEnd onEnd) {
    this->text = std::move(text);
    this->content = std::move(content);
    elapsedTime = 0;
    typeCharElapsedTime = 0;
    timeLen = time;
    isStart = true;
    isShowAll = false;
    onTypeEnd = std::move(onEnd);
    if (textDisplaySwitch < 0) {
        textDisplaySwitch = static_cast<float>(ZRTable::Instance()->GetGlobalIntValue("TextDisplaySpeedSwitch"));
    }
    if (textDisplaySwitch != 1) return;
    if (textDisplaySpeed < 0) {
        textDisplaySpeed = ZRTable::Instance()->GetGlobalFloatValue("TextDisplaySpeed");
        if (!(textDisplaySpeed > 0)) textDisplaySpeed = kDefaultDisplaySpeed;
    }
    // The member is read because the parameter of the same name has been moved from. The result
    // replaces the given time: 48 characters at 24 a second take 2 seconds.
    timeLen = static_cast<float>(engine::Utf::Length(this->content)) / textDisplaySpeed;
}

// isStart stays set, so the next OnUpdate that runs still ends the typing and calls onTypeEnd,
// unless Stop comes first.
void TypeTextEffect::ShowAll() {
    isShowAll = true;
    elapsedTime = timeLen;
    typeCharElapsedTime = timeLen;
    if (text) text->SetText(content);
}

void TypeTextEffect::Clear() {
    isStart = false;
    if (text) text->SetText("");
    elapsedTime = 0;
    typeCharElapsedTime = 0;
}

void TypeTextEffect::Stop() {
    isStart = false;
}

std::string TypeTextEffect::SubString(std::string content, int32_t charLen) {
    std::u16string units = engine::Utf::ToUtf16(content);
    auto length = static_cast<int32_t>(units.size());
    int32_t cut = std::clamp(charLen, 0, length);
    TagState state = TagState::Outside;
    for (int32_t i = 0; i < cut; ++i) {
        char16_t unit = units[i];
        if (unit == u'<' && i + 1 < length) {
            state = AfterOpeningBracket(state, units[i + 1]);
        } else if (unit == u'>') {
            state = AfterClosingBracket(state);
        } else if (unit == u'/') {
            state = AfterSlash(state);
        }
    }
    if (InsideTag(state)) {
        // A cut inside a tag moves to just after its closing bracket. For an opening colour tag 11
        // characters long at the start of the text, a cut of 3 becomes 11.
        size_t close = units.find(u'>', cut);
        if (close != std::u16string::npos) cut = static_cast<int32_t>(close) + 1;
    }
    // A cut between the halves of a pair goes back before the pair, so no half character is shown.
    std::string result = engine::Utf::Substring(content, 0, cut);
    // The open states count too, since the cut has by now moved past the end of the tag, and a
    // span left open needs its closing tag in the shortened text.
    if (state == TagState::ColorOpen || state == TagState::ColorSpan) result += "</color>";
    if (state == TagState::SizeOpen || state == TagState::SizeSpan) result += "</size>";
    return result;
}

}  // namespace ZR
