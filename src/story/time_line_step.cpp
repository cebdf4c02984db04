#include "story/time_line_step.h"

#include "core/log/unbuilt.h"
#include "story/clips/story_playable_asset.h"

namespace ZR::Framework {

TimeLineStep::TimeLineStep() : partList(MakeList<Ref<Part>>()) {}

void TimeLineStep::Part::CopyData(Ref<Part> p) const {
    p->id = id;
    p->timelineId = timelineId;
    p->partName = partName;
    p->type = type;
    p->delayTime = delayTime;
    p->isEndStep = isEndStep;
    p->EndStepIndex = EndStepIndex;
}

Ref<TimeLineStep::Part> TimeLineStep::Part::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::Part::Create() const {
    return Make<Part>();
}

TimeLineStep::TextPart::TextPart() : phaseList(MakeList<Ref<StoryPlayableAsset>>()) {}

TimeLineStep::OptionPart::OptionPart() : optionTexts(MakeList<std::string>()), optionTargets(MakeList<int32_t>()) {}

TimeLineStep::SceneLinkPart::SceneLinkPart() : sceneNames(MakeList<std::string>()) {}

Ref<TimeLineStep::Part> TimeLineStep::TextPart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::TextPart::Create() const {
    return Make<TextPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::OptionPart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::OptionPart::Create() const {
    return Make<OptionPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::ShakeScreenPart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::ShakeScreenPart::Create() const {
    return Make<ShakeScreenPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::RoleInPart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::RoleInPart::Create() const {
    return Make<RoleInPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::RoleOutPart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::RoleOutPart::Create() const {
    return Make<RoleOutPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::RoleAnimationPart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::RoleAnimationPart::Create() const {
    return Make<RoleAnimationPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::RoleMovePart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::RoleMovePart::Create() const {
    return Make<RoleMovePart>();
}

Ref<TimeLineStep::Part> TimeLineStep::EffectPart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::EffectPart::Create() const {
    return Make<EffectPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::AudioPart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::AudioPart::Create() const {
    return Make<AudioPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::PicturePart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::PicturePart::Create() const {
    return Make<PicturePart>();
}

Ref<TimeLineStep::Part> TimeLineStep::BackgroundPart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::BackgroundPart::Create() const {
    return Make<BackgroundPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::BGMPart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::BGMPart::Create() const {
    return Make<BGMPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::StopBGMPart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::StopBGMPart::Create() const {
    return Make<StopBGMPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::OpenWindowPart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::OpenWindowPart::Create() const {
    return Make<OpenWindowPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::InsertTimeLinePart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::InsertTimeLinePart::Create() const {
    return Make<InsertTimeLinePart>();
}

Ref<TimeLineStep::Part> TimeLineStep::FadePart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::FadePart::Create() const {
    return Make<FadePart>();
}

Ref<TimeLineStep::Part> TimeLineStep::RoleGrayPart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::RoleGrayPart::Create() const {
    return Make<RoleGrayPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::StopEffectPart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::StopEffectPart::Create() const {
    return Make<StopEffectPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::BackgroundMovePart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::BackgroundMovePart::Create() const {
    return Make<BackgroundMovePart>();
}

Ref<TimeLineStep::Part> TimeLineStep::BlackScreenPart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::BlackScreenPart::Create() const {
    return Make<BlackScreenPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::PlayMovTimeLinePart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::PlayMovTimeLinePart::Create() const {
    return Make<PlayMovTimeLinePart>();
}

Ref<TimeLineStep::Part> TimeLineStep::SceneLinkPart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::SceneLinkPart::Create() const {
    return Make<SceneLinkPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::BlushPart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::BlushPart::Create() const {
    return Make<BlushPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::BGComponentVolumePart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::BGComponentVolumePart::Create() const {
    return Make<BGComponentVolumePart>();
}

Ref<TimeLineStep::Part> TimeLineStep::SwitchDialogPart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::SwitchDialogPart::Create() const {
    return Make<SwitchDialogPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::DepthPart::Copy() const {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> TimeLineStep::DepthPart::Create() const {
    return Make<DepthPart>();
}

}  // namespace ZR::Framework
