// One step of a story scene and the part records that its clips carry: what a line, an option, a role, an effect, a
// background, a sound, a window or an insert does. A clip holds its record as the authored field `part`.
//
//   Ref<TimeLineStep::TextPart> line = Make<TimeLineStep::TextPart>();
//   line->speakerName = "story_100_speaker";

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace ZR::Framework {

class StoryPlayableAsset;

/// Whether a story's roles are 3D models or 2D pictures.
enum class ZRStoryType : int32_t {
    Story3D = 0,
    Story2D = 1,
};

class TimeLineStep : public Object {
public:
    enum class RolePosition : int32_t {
        None = 0,
        NodeLeft = 1,
        NodeLeft2 = 2,
        NodeLeft3 = 3,
        NodeMid = 4,
        NodeMid2 = 5,
        NodeMid3 = 6,
        NodeRight = 7,
        NodeRight2 = 8,
        NodeRight3 = 9,
        NodeLeftFar = 10,
        NodeLeftFar2 = 11,
        NodeLeftFar3 = 12,
        NodeRightFar = 13,
        NodeRightFar2 = 14,
        NodeRightFar3 = 15,
    };

    /// A move from one stage position to its neighbour: left to middle, middle to left, middle to right, right to
    /// middle.
    enum class RoleMoveDirection : int32_t {
        None = 0,
        NodeLeftLTM = 1,
        NodeLeftMTL = 2,
        NodeLeftMTR = 3,
        NodeLeftRTM = 4,
        NodeLeft2LTM = 5,
        NodeLeft2MTL = 6,
        NodeLeft2MTR = 7,
        NodeLeft2RTM = 8,
        NodeLeft3LTM = 9,
        NodeLeft3MTL = 10,
        NodeLeft3MTR = 11,
        NodeLeft3RTM = 12,
        NodeMidLTM = 13,
        NodeMidMTL = 14,
        NodeMidMTR = 15,
        NodeMidRTM = 16,
        NodeMid2LTM = 17,
        NodeMid2MTL = 18,
        NodeMid2MTR = 19,
        NodeMid2RTM = 20,
        NodeMid3LTM = 21,
        NodeMid3MTL = 22,
        NodeMid3MTR = 23,
        NodeMid3RTM = 24,
        NodeRightLTM = 25,
        NodeRightMTL = 26,
        NodeRightMTR = 27,
        NodeRightRTM = 28,
        NodeRight2LTM = 29,
        NodeRight2MTL = 30,
        NodeRight2MTR = 31,
        NodeRight2RTM = 32,
        NodeRight3LTM = 33,
        NodeRight3MTL = 34,
        NodeRight3MTR = 35,
        NodeRight3RTM = 36,
    };

    enum class TextPartAnimType : int32_t { Left = 0, Middle = 1, Right = 2, Aside = 3, None = 4 };
    enum class Role2DIconPosition : int32_t { Left = 0, Right = 1 };
    /// How many answers an option shows.
    enum class OptionPartAnimType : int32_t { One = 0, Two = 1, Three = 2 };
    enum class GreyMode : int32_t { None = 0, Grey = 1, Recover = 2 };
    /// The kind tag of the first sixteen record kinds; the others carry whatever was authored.
    enum class ControllerType : int32_t {
        Text = 0,
        Option = 1,
        ShakeScreen = 2,
        RoleIn = 3,
        RoleOut = 4,
        RoleAnimation = 5,
        RoleMove = 6,
        Effect = 7,
        Audio = 8,
        Picture = 9,
        Background = 10,
        BGM = 11,
        StopBGM = 12,
        OpenWindow = 13,
        InsertTimeLine = 14,
        Fade = 15,
    };

    class Part;
    class TextPart;
    class OptionPart;
    class ShakeScreenPart;
    class RoleInPart;
    class RoleOutPart;
    class RoleAnimationPart;
    class RoleMovePart;
    class EffectPart;
    class AudioPart;
    class PicturePart;
    class BackgroundPart;
    class BGMPart;
    class StopBGMPart;
    class OpenWindowPart;
    class InsertTimeLinePart;
    class FadePart;
    class RoleGrayPart;
    class StopEffectPart;
    class BackgroundMovePart;
    class BlackScreenPart;
    class PlayMovTimeLinePart;
    class SceneLinkPart;
    class BlushPart;
    class BGComponentVolumePart;
    class SwitchDialogPart;
    class DepthPart;

    TimeLineStep();

    int32_t id = 0;
    Ref<List<Ref<Part>>> partList;
};

/// What every part record has: where it belongs and the step it is part of.
class TimeLineStep::Part : public Object {
public:
    /// Copies the seven fields of this base into `p`.
    void CopyData(Ref<Part> p) const;
    /// A new record of the same kind with the same values; lists are shared or renewed as each kind says.
    virtual Ref<Part> Copy() const;
    /// A new record of the same kind with the values of a new record.
    virtual Ref<Part> Create() const;

    AUTHORED int32_t id = 0;
    /// The story that the part belongs to; an option takes it as the main id of its branches.
    AUTHORED int32_t timelineId = 0;
    AUTHORED std::string partName;
    AUTHORED ControllerType type = ControllerType::Text;
    AUTHORED float delayTime = 0;
    AUTHORED bool isEndStep = false;
    /// The step that the part belongs to, counted from 0.
    AUTHORED int32_t EndStepIndex = 0;
};

class TimeLineStep::TextPart : public TimeLineStep::Part {
public:
    TextPart();
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    /// Text keys.
    AUTHORED std::string speakerName;
    AUTHORED std::string text;
    AUTHORED float duration = 0;
    AUTHORED std::string voicePath;
    AUTHORED TextPartAnimType animType = TextPartAnimType::Left;
    AUTHORED float pauseTime = 0;
    AUTHORED RolePosition speakerPosition = RolePosition::None;
    AUTHORED bool canJump = true;
    AUTHORED bool is2D = false;
    AUTHORED int32_t role2DID = 0;
    AUTHORED int32_t role2DExpressIndex = 0;
    AUTHORED Role2DIconPosition iconPosition = Role2DIconPosition::Left;
    /// The clips of this line's phase, which the line ends early when it is tapped on.
    AUTHORED Ref<List<Ref<StoryPlayableAsset>>> phaseList;
};

class TimeLineStep::OptionPart : public TimeLineStep::Part {
public:
    OptionPart();
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED std::string mainText;
    AUTHORED int32_t optionCount = 0;
    AUTHORED std::string optionBlueprint;
    /// Text keys, one for each answer.
    AUTHORED Ref<List<std::string>> optionTexts;
    /// For each answer, the branch story to play, or -1 to go on.
    AUTHORED Ref<List<int32_t>> optionTargets;
    AUTHORED OptionPartAnimType animType = OptionPartAnimType::One;
};

class TimeLineStep::ShakeScreenPart : public TimeLineStep::Part {
public:
    enum class ShakeType : int32_t { Both = 0, OnlyRole = 1, OnlyBg = 2, ChooseRole = 3, UI = 4 };

    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED float duration = 0;
    AUTHORED float strength = 0;
    AUTHORED float vibrationDuration = 0;
    AUTHORED float vibrationStrength = 0;
    AUTHORED ShakeType shakeType = ShakeType::Both;
    AUTHORED RolePosition rolePosition = RolePosition::None;
};

class TimeLineStep::RoleInPart : public TimeLineStep::Part {
public:
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    /// A row of the `Unit` table.
    AUTHORED int32_t roleID = 0;
    AUTHORED RolePosition rolePosition = RolePosition::None;
    AUTHORED std::string inAnimName;
    AUTHORED std::string faceAnimName;
    /// "start:length;start:length..." in seconds.
    AUTHORED std::string mouthTimePoints;
    AUTHORED Color color{0, 0, 0, 0};
    AUTHORED bool adjustColor = false;
    AUTHORED bool isFade = false;
    AUTHORED bool fadeIn = false;
    AUTHORED float fadeTime = 0;
    AUTHORED bool isAsync = true;
    AUTHORED bool is2D = false;
    AUTHORED int32_t role2DId = 0;
    AUTHORED int32_t role2DExpressIndex = 0;
    AUTHORED bool openBlush = false;
    AUTHORED Color blushColor{0, 0, 0, 0};
};

class TimeLineStep::RoleOutPart : public TimeLineStep::Part {
public:
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED int32_t roleID = 0;
    AUTHORED RolePosition rolePosition = RolePosition::None;
};

class TimeLineStep::RoleAnimationPart : public TimeLineStep::Part {
public:
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED int32_t roleID = 0;
    AUTHORED RolePosition rolePosition = RolePosition::None;
    AUTHORED std::string animName;
    AUTHORED GreyMode greyMode = GreyMode::None;
    AUTHORED std::string faceAnimName;
    AUTHORED std::string mouthTimePoints;
    AUTHORED bool isFade = false;
    AUTHORED bool fadeIn = false;
    AUTHORED float fadeTime = 0;
    AUTHORED bool is2D = false;
    AUTHORED int32_t role2DID = 0;
    AUTHORED int32_t role2DExpressIndex = 0;
};

class TimeLineStep::RoleMovePart : public TimeLineStep::Part {
public:
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED bool isMove = false;
    /// The role that moves.
    AUTHORED RolePosition startPosition = RolePosition::None;
    /// A local position.
    AUTHORED Vec3 targetPos{0, 0, 0};
    AUTHORED float moveDuration = 0;
    /// Degrees about the vertical axis.
    AUTHORED int32_t rotateAngle = 0;
    AUTHORED float rotationTime = 0;
};

class TimeLineStep::EffectPart : public TimeLineStep::Part {
public:
    /// On a role, or on a screen node.
    enum class EffectType : int32_t { Model = 0, Normal = 1 };
    enum class EffectNode : int32_t {
        Node1 = 0,
        Node2 = 1,
        Node3 = 2,
        Node4 = 3,
        Node5 = 4,
        Node6 = 5,
        Node7 = 6,
        Node8 = 7,
        Node9 = 8,
    };

    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED bool is2D = false;
    AUTHORED EffectType effectType = EffectType::Model;
    AUTHORED std::string effectPath;
    AUTHORED bool inModel = false;
    AUTHORED RolePosition rolePosition = RolePosition::None;
    AUTHORED EffectNode effectNode = EffectNode::Node1;
    AUTHORED bool behindUI = false;
    AUTHORED float deltaX = 0;
    AUTHORED float deltaY = 0;
    AUTHORED float deltaZ = 0;
};

class TimeLineStep::AudioPart : public TimeLineStep::Part {
public:
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED std::string audioPath;
};

class TimeLineStep::PicturePart : public TimeLineStep::Part {
public:
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED std::string picPath;
    AUTHORED bool isFadeOut = false;
    AUTHORED bool isItem = false;
    AUTHORED bool itemIn = false;
    AUTHORED float fadeInTime = 0;
    AUTHORED float duration = 0;
    AUTHORED float fadeOutTime = 0;
};

class TimeLineStep::BackgroundPart : public TimeLineStep::Part {
public:
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED bool isMovie = false;
    AUTHORED bool isBGGroup = false;
    AUTHORED int32_t bgGroupID = 0;
    AUTHORED std::string moviePath;
    AUTHORED bool isMovieLoop = false;
    AUTHORED std::string frontImgPath;
    AUTHORED std::string backImgPath;
    AUTHORED std::string mid1ImgPath;
    AUTHORED std::string midImgPath;
    AUTHORED std::string mid2ImgPath;
    AUTHORED std::string cgPath;
    AUTHORED float moveDuration = 0;
};

class TimeLineStep::BGMPart : public TimeLineStep::Part {
public:
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED std::string BGMPath;
};

class TimeLineStep::StopBGMPart : public TimeLineStep::Part {
public:
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED bool immediatelyStop = false;
};

class TimeLineStep::OpenWindowPart : public TimeLineStep::Part {
public:
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED std::string windowName;
    /// A Lua panel, else a host window.
    AUTHORED bool isLuaWindow = false;
};

class TimeLineStep::InsertTimeLinePart : public TimeLineStep::Part {
public:
    /// Another story dialogue, or a scene.
    enum class InsertType : int32_t { TimeLine = 0, Scene = 1 };

    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED InsertType insertType = InsertType::TimeLine;
    /// A row of the `NormalTalk` table.
    AUTHORED int32_t timeLineID = 0;
    AUTHORED std::string sceneName;
};

class TimeLineStep::FadePart : public TimeLineStep::Part {
public:
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED RolePosition rolePosition = RolePosition::None;
    AUTHORED bool isFadeIn = false;
    AUTHORED float duration = 0;
};

class TimeLineStep::RoleGrayPart : public TimeLineStep::Part {
public:
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED RolePosition position = RolePosition::None;
    AUTHORED bool isGrayIn = false;
    AUTHORED float duration = 0;
};

class TimeLineStep::StopEffectPart : public TimeLineStep::Part {
public:
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED EffectPart::EffectType effectType = EffectPart::EffectType::Model;
    AUTHORED std::string effectPath;
    AUTHORED bool inModel = false;
    AUTHORED RolePosition rolePosition = RolePosition::None;
    AUTHORED EffectPart::EffectNode effectNode = EffectPart::EffectNode::Node1;
};

class TimeLineStep::BackgroundMovePart : public TimeLineStep::Part {
public:
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED bool isBGGroup = false;
    AUTHORED Vec3 bgGroupVec{0, 0, 0};
    AUTHORED float bgGroupDuration = 0;
    AUTHORED bool isRotation = false;
    AUTHORED float bgGroupRotationY = 0;
    /// The duration of the turn.
    AUTHORED float bgGroupRotationElaspedTime = 0;
    AUTHORED Vec3 frontVec{0, 0, 0};
    AUTHORED float frontDuration = 0;
    AUTHORED Vec3 backVec{0, 0, 0};
    AUTHORED float backDuration = 0;
    AUTHORED Vec3 midVec{0, 0, 0};
    AUTHORED float midDuration = 0;
    AUTHORED Vec3 mid1Vec{0, 0, 0};
    AUTHORED float mid1Duration = 0;
    AUTHORED Vec3 mid2Vec{0, 0, 0};
    AUTHORED float mid2Duration = 0;
    AUTHORED Vec3 cgVec{0, 0, 0};
    AUTHORED float cgDuration = 0;
};

class TimeLineStep::BlackScreenPart : public TimeLineStep::Part {
public:
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    /// Fades to black, else from black.
    AUTHORED bool isOpen = false;
    /// The fade time in seconds.
    AUTHORED float elaspedTime = 0;
};

class TimeLineStep::PlayMovTimeLinePart : public TimeLineStep::Part {
public:
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED std::string movPath;
};

class TimeLineStep::SceneLinkPart : public TimeLineStep::Part {
public:
    SceneLinkPart();
    /// The copy shares `sceneNames` and has `destoryAfterPlay` false.
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED Ref<List<std::string>> sceneNames;
    AUTHORED bool destoryAfterPlay = true;
};

class TimeLineStep::BlushPart : public TimeLineStep::Part {
public:
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED bool isOpen = false;
    AUTHORED bool isContinued = false;
    AUTHORED Color color{0, 0, 0, 0};
    AUTHORED RolePosition position = RolePosition::None;
    AUTHORED float duration = 0;
};

class TimeLineStep::BGComponentVolumePart : public TimeLineStep::Part {
public:
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED std::string componentName;
    /// From 0 to 1.
    AUTHORED float volume = 0;
    AUTHORED float fadeDuration = 0;
};

class TimeLineStep::SwitchDialogPart : public TimeLineStep::Part {
public:
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED bool open = false;
};

class TimeLineStep::DepthPart : public TimeLineStep::Part {
public:
    Ref<Part> Copy() const override;
    Ref<Part> Create() const override;

    AUTHORED RolePosition rolePosition = RolePosition::None;
    /// Below zero: no change.
    AUTHORED int32_t depthOf2D = -1;
};

}  // namespace ZR::Framework
