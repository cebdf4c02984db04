/*
 * Builds and duplicates the parts of a story step. Each kind of part has a Copy, which makes a
 * part of its own type, lets CopyData fill the fields common to all parts and then assigns its own
 * fields one by one, and a Create, which makes a fresh part of the same type and takes no values
 * over. Both return the result as a plain Part reference. Nothing checks that a Copy is complete,
 * so a field added to a part is lost in copies until it gets its line here. Lists held by
 * reference are shared between source and copy, except the phase list of TextPart.
 */
#include "story/time_line_step.h"

#include "story/clips/story_playable_asset.h"

namespace ZR::Framework {

// A new step has an empty list, not a null one, so parts can be added straight away.
TimeLineStep::TimeLineStep() : partList(MakeList<Ref<Part>>()) {}

// The one place for the fields that all parts have: a new common field added here reaches every
// Copy below. `p` must not be null. The id is taken over as well, so a copy can't be told from its
// source by id.
void TimeLineStep::Part::CopyData(Ref<Part> p) const {
    p->id = id;
    p->timelineId = timelineId;
    p->partName = partName;
    p->type = type;
    p->delayTime = delayTime;
    p->isEndStep = isEndStep;
    // HasChangeBGM passes over parts whose EndStepIndex isn't 0, so a copy needs the same value to
    // get the same answer there.
    p->EndStepIndex = EndStepIndex;
}

// Copies the common fields only. A kind of part with fields of its own needs its own Copy, or
// those fields would be left behind.
Ref<TimeLineStep::Part> TimeLineStep::Part::Copy() const {
    auto p = Make<Part>();
    CopyData(p);
    return p;
}

// Serves to get another part of the same kind: only the type of this part matters, and its values
// are not read.
Ref<TimeLineStep::Part> TimeLineStep::Part::Create() const {
    return Make<Part>();
}

TimeLineStep::TextPart::TextPart() : phaseList(MakeList<Ref<StoryPlayableAsset>>()) {}

// Both lists start empty, not null. Copy replaces them with the lists of the source.
TimeLineStep::OptionPart::OptionPart() : optionTexts(MakeList<std::string>()), optionTargets(MakeList<int32_t>()) {}

TimeLineStep::SceneLinkPart::SceneLinkPart() : sceneNames(MakeList<std::string>()) {}

Ref<TimeLineStep::Part> TimeLineStep::TextPart::Copy() const {
    auto p = Make<TextPart>();
    CopyData(p);
    p->speakerName = speakerName;
    p->text = text;
    p->duration = duration;
    p->voicePath = voicePath;
    p->animType = animType;
    p->pauseTime = pauseTime;
    p->speakerPosition = speakerPosition;
    p->canJump = canJump;
    p->is2D = is2D;
    p->role2DID = role2DID;
    p->role2DExpressIndex = role2DExpressIndex;
    p->iconPosition = iconPosition;
    // The copy gets a list of its own, so adding or removing clips there leaves the source's list
    // as it was. The clips are not duplicated: three clips in the source give a new list with
    // references to the same three.
    p->phaseList = MakeList<Ref<StoryPlayableAsset>>();
    // A source without a list gives a copy with an empty one.
    if (phaseList) p->phaseList->assign(phaseList->begin(), phaseList->end());
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::TextPart::Create() const {
    return Make<TextPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::OptionPart::Copy() const {
    auto p = Make<OptionPart>();
    CopyData(p);
    p->mainText = mainText;
    // Taken over as stored, not counted from the lists, so whoever changes the options has to keep
    // the count and both lists in step.
    p->optionCount = optionCount;
    p->optionBlueprint = optionBlueprint;
    // Unlike the phase list of TextPart, this list and the targets are shared: a text added
    // through the copy also appears in the source. To edit one of them alone, give it a new list
    // first.
    p->optionTexts = optionTexts;
    p->optionTargets = optionTargets;
    p->animType = animType;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::OptionPart::Create() const {
    return Make<OptionPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::ShakeScreenPart::Copy() const {
    auto p = Make<ShakeScreenPart>();
    CopyData(p);
    p->duration = duration;
    p->strength = strength;
    // The vibration has its own duration and strength; neither is derived from the two values of
    // the shake.
    p->vibrationDuration = vibrationDuration;
    p->vibrationStrength = vibrationStrength;
    p->shakeType = shakeType;
    p->rolePosition = rolePosition;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::ShakeScreenPart::Create() const {
    return Make<ShakeScreenPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::RoleInPart::Copy() const {
    auto p = Make<RoleInPart>();
    CopyData(p);
    p->roleID = roleID;
    p->rolePosition = rolePosition;
    p->inAnimName = inAnimName;
    p->faceAnimName = faceAnimName;
    p->mouthTimePoints = mouthTimePoints;
    p->color = color;
    p->adjustColor = adjustColor;
    p->isFade = isFade;
    p->fadeIn = fadeIn;
    p->fadeTime = fadeTime;
    p->isAsync = isAsync;
    // The flag doesn't select what is copied: roleID and the 2D fields are both taken over, so
    // switching it on a copy finds the other set as the source had it.
    p->is2D = is2D;
    // Spelled role2DId here but role2DID in TextPart and RoleAnimationPart, so a search for one
    // spelling misses the other.
    p->role2DId = role2DId;
    p->role2DExpressIndex = role2DExpressIndex;
    p->openBlush = openBlush;
    p->blushColor = blushColor;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::RoleInPart::Create() const {
    return Make<RoleInPart>();
}

// Has only the role and its position; the fade fields of RoleInPart have no counterpart here.
Ref<TimeLineStep::Part> TimeLineStep::RoleOutPart::Copy() const {
    auto p = Make<RoleOutPart>();
    CopyData(p);
    p->roleID = roleID;
    p->rolePosition = rolePosition;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::RoleOutPart::Create() const {
    return Make<RoleOutPart>();
}

// Repeats many fields of RoleInPart, such as the face animation, the mouth times and the fade, but
// shares no code with it beyond CopyData. A change to one of those fields has to be made in both.
Ref<TimeLineStep::Part> TimeLineStep::RoleAnimationPart::Copy() const {
    auto p = Make<RoleAnimationPart>();
    CopyData(p);
    p->roleID = roleID;
    p->rolePosition = rolePosition;
    p->animName = animName;
    p->greyMode = greyMode;
    p->faceAnimName = faceAnimName;
    p->mouthTimePoints = mouthTimePoints;
    p->isFade = isFade;
    p->fadeIn = fadeIn;
    p->fadeTime = fadeTime;
    p->is2D = is2D;
    p->role2DID = role2DID;
    p->role2DExpressIndex = role2DExpressIndex;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::RoleAnimationPart::Create() const {
    return Make<RoleAnimationPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::RoleMovePart::Copy() const {
    auto p = Make<RoleMovePart>();
    CopyData(p);
    // Move and turn are copied independently: with isMove false, the target and its duration are
    // still kept beside the angle and the rotation time.
    p->isMove = isMove;
    p->startPosition = startPosition;
    p->targetPos = targetPos;
    p->moveDuration = moveDuration;
    p->rotateAngle = rotateAngle;
    p->rotationTime = rotationTime;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::RoleMovePart::Create() const {
    return Make<RoleMovePart>();
}

Ref<TimeLineStep::Part> TimeLineStep::EffectPart::Copy() const {
    auto p = Make<EffectPart>();
    CopyData(p);
    p->is2D = is2D;
    p->effectType = effectType;
    p->effectPath = effectPath;
    p->inModel = inModel;
    p->rolePosition = rolePosition;
    p->effectNode = effectNode;
    p->behindUI = behindUI;
    // The offset is held as three separate numbers, so each axis needs its own line.
    p->deltaX = deltaX;
    p->deltaY = deltaY;
    p->deltaZ = deltaZ;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::EffectPart::Create() const {
    return Make<EffectPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::AudioPart::Copy() const {
    auto p = Make<AudioPart>();
    CopyData(p);
    // Only the path is copied; no sound is loaded or played here.
    p->audioPath = audioPath;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::AudioPart::Create() const {
    return Make<AudioPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::PicturePart::Copy() const {
    auto p = Make<PicturePart>();
    CopyData(p);
    p->picPath = picPath;
    // With the flag off, fadeOutTime is still copied as it stands and not set to 0.
    p->isFadeOut = isFadeOut;
    p->isItem = isItem;
    p->itemIn = itemIn;
    p->fadeInTime = fadeInTime;
    p->duration = duration;
    p->fadeOutTime = fadeOutTime;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::PicturePart::Create() const {
    return Make<PicturePart>();
}

Ref<TimeLineStep::Part> TimeLineStep::BackgroundPart::Copy() const {
    auto p = Make<BackgroundPart>();
    CopyData(p);
    // Movie, group and single images are all copied, whatever the two flags say, so the flags can
    // be changed on a copy without losing paths.
    p->isMovie = isMovie;
    p->isBGGroup = isBGGroup;
    p->bgGroupID = bgGroupID;
    p->moviePath = moviePath;
    p->isMovieLoop = isMovieLoop;
    // BackgroundMovePart has a vector and a duration for each of these five image layers and for
    // the CG; a new layer needs lines in both Copy methods.
    p->frontImgPath = frontImgPath;
    p->backImgPath = backImgPath;
    p->mid1ImgPath = mid1ImgPath;
    p->midImgPath = midImgPath;
    p->mid2ImgPath = mid2ImgPath;
    p->cgPath = cgPath;
    p->moveDuration = moveDuration;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::BackgroundPart::Create() const {
    return Make<BackgroundPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::BGMPart::Copy() const {
    auto p = Make<BGMPart>();
    CopyData(p);
    p->BGMPath = BGMPath;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::BGMPart::Create() const {
    return Make<BGMPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::StopBGMPart::Copy() const {
    auto p = Make<StopBGMPart>();
    CopyData(p);
    p->immediatelyStop = immediatelyStop;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::StopBGMPart::Create() const {
    return Make<StopBGMPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::OpenWindowPart::Copy() const {
    auto p = Make<OpenWindowPart>();
    CopyData(p);
    p->windowName = windowName;
    p->isLuaWindow = isLuaWindow;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::OpenWindowPart::Create() const {
    return Make<OpenWindowPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::InsertTimeLinePart::Copy() const {
    auto p = Make<InsertTimeLinePart>();
    CopyData(p);
    p->insertType = insertType;
    // Not the common field timelineId, which CopyData has already set: the two names differ only
    // in the case of one letter and hold separate values.
    p->timeLineID = timeLineID;
    p->sceneName = sceneName;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::InsertTimeLinePart::Create() const {
    return Make<InsertTimeLinePart>();
}

Ref<TimeLineStep::Part> TimeLineStep::FadePart::Copy() const {
    auto p = Make<FadePart>();
    CopyData(p);
    p->rolePosition = rolePosition;
    p->isFadeIn = isFadeIn;
    p->duration = duration;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::FadePart::Create() const {
    return Make<FadePart>();
}

Ref<TimeLineStep::Part> TimeLineStep::RoleGrayPart::Copy() const {
    auto p = Make<RoleGrayPart>();
    CopyData(p);
    // Called position here and in BlushPart, while most parts with a role's place call it
    // rolePosition.
    p->position = position;
    p->isGrayIn = isGrayIn;
    p->duration = duration;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::RoleGrayPart::Create() const {
    return Make<RoleGrayPart>();
}

// Holds the same five fields as EffectPart for the effect and its place, but not is2D, behindUI or
// the offsets. A change to how EffectPart names an effect has to be matched here.
Ref<TimeLineStep::Part> TimeLineStep::StopEffectPart::Copy() const {
    auto p = Make<StopEffectPart>();
    CopyData(p);
    p->effectType = effectType;
    p->effectPath = effectPath;
    p->inModel = inModel;
    p->rolePosition = rolePosition;
    p->effectNode = effectNode;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::StopEffectPart::Create() const {
    return Make<StopEffectPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::BackgroundMovePart::Copy() const {
    auto p = Make<BackgroundMovePart>();
    CopyData(p);
    p->isBGGroup = isBGGroup;
    // The group has its own vector and duration, and its turn a separate angle and time below. All
    // are copied, also with isBGGroup or isRotation off.
    p->bgGroupVec = bgGroupVec;
    p->bgGroupDuration = bgGroupDuration;
    p->isRotation = isRotation;
    p->bgGroupRotationY = bgGroupRotationY;
    p->bgGroupRotationElaspedTime = bgGroupRotationElaspedTime;
    p->frontVec = frontVec;
    p->frontDuration = frontDuration;
    p->backVec = backVec;
    p->backDuration = backDuration;
    p->midVec = midVec;
    p->midDuration = midDuration;
    p->mid1Vec = mid1Vec;
    p->mid1Duration = mid1Duration;
    p->mid2Vec = mid2Vec;
    p->mid2Duration = mid2Duration;
    p->cgVec = cgVec;
    p->cgDuration = cgDuration;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::BackgroundMovePart::Create() const {
    return Make<BackgroundMovePart>();
}

Ref<TimeLineStep::Part> TimeLineStep::BlackScreenPart::Copy() const {
    auto p = Make<BlackScreenPart>();
    CopyData(p);
    p->isOpen = isOpen;
    // Carried over as it stands, not reset to 0, so the copy begins with the source's value.
    p->elaspedTime = elaspedTime;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::BlackScreenPart::Create() const {
    return Make<BlackScreenPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::PlayMovTimeLinePart::Copy() const {
    auto p = Make<PlayMovTimeLinePart>();
    CopyData(p);
    p->movPath = movPath;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::PlayMovTimeLinePart::Create() const {
    return Make<PlayMovTimeLinePart>();
}

Ref<TimeLineStep::Part> TimeLineStep::SceneLinkPart::Copy() const {
    auto p = Make<SceneLinkPart>();
    CopyData(p);
    // The list is shared with the source, as in OptionPart: a scene name added to one appears in
    // the other.
    p->sceneNames = sceneNames;
    // A copy never destroys its scenes after playing, whatever the source says.
    p->destoryAfterPlay = false;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::SceneLinkPart::Create() const {
    return Make<SceneLinkPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::BlushPart::Copy() const {
    auto p = Make<BlushPart>();
    CopyData(p);
    p->isOpen = isOpen;
    p->isContinued = isContinued;
    p->color = color;
    p->position = position;
    p->duration = duration;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::BlushPart::Create() const {
    return Make<BlushPart>();
}

Ref<TimeLineStep::Part> TimeLineStep::BGComponentVolumePart::Copy() const {
    auto p = Make<BGComponentVolumePart>();
    CopyData(p);
    p->componentName = componentName;
    // Volume and fade time are taken over without a range check, so a copy is exactly as valid as
    // its source.
    p->volume = volume;
    p->fadeDuration = fadeDuration;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::BGComponentVolumePart::Create() const {
    return Make<BGComponentVolumePart>();
}

Ref<TimeLineStep::Part> TimeLineStep::SwitchDialogPart::Copy() const {
    auto p = Make<SwitchDialogPart>();
    CopyData(p);
    p->open = open;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::SwitchDialogPart::Create() const {
    return Make<SwitchDialogPart>();
}

// The depth belongs to a position and not to a role: the part has no role id to copy.
Ref<TimeLineStep::Part> TimeLineStep::DepthPart::Copy() const {
    auto p = Make<DepthPart>();
    CopyData(p);
    p->rolePosition = rolePosition;
    p->depthOf2D = depthOf2D;
    return p;
}

Ref<TimeLineStep::Part> TimeLineStep::DepthPart::Create() const {
    return Make<DepthPart>();
}

}  // namespace ZR::Framework
