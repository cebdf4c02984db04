// Plays an enter clip on the children of a group one after another: each child named in the step list is hidden at
// once and shown and played after its own running total of delays, in real seconds.
//
//   group->animInfos = {{.order = 2, .delay = 0.2f}, {.order = 1, .delay = 0.3f}};   // child 2 at 0.2 s, 1 at 0.5 s
//   group->PlayAnimation();
//
// The play type says whether the steps play when the component first starts or every time it is enabled, where
// `IsEnablePlay` false shows every step's child at its clip's first frame instead. Children are hidden and shown with
// `UIUtil::SetActive`, never deactivated. `LayoutGroupEnterAnim` drives clip players and their clip "Enter";
// `LayoutGroupEnterSimpleAnim` drives state players and their state "Default".

#pragma once

#include <optional>
#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

/// What the two enter animations share; each names its player and the clip or state that it plays.
class LayoutGroupEnterAnimBase : public engine::Component {
public:
    enum class PlayType : int32_t {
        仅首次启动 = 0,  ///< when the component first starts
        每次打开 = 1,    ///< every time it is enabled
    };

    struct AnimInfo {
        /// The 1-based place of the child among the collected players.
        AUTHORED int32_t order = 0;
        /// Added to the running total before this step's child starts.
        AUTHORED float delay = 0;
    };

    AUTHORED PlayType 播放类型 = PlayType::每次打开;
    AUTHORED bool IsEnablePlay = true;
    bool hasInitialized = false;
    /// Given to the children that lack the clip.
    AUTHORED engine::Ref<engine::AnimationClip> 要播放的动画;
    AUTHORED std::optional<std::vector<AnimInfo>> animInfos;
    std::vector<engine::Ref<engine::NamedClipPlayer>> anims;
    std::vector<engine::RoutineHandle> mListDelayPlaying;

    void SetIsEnablePlay(bool value);
    /// Collects the children when needed and schedules every step.
    void DoPlay();
    /// Collects the children when needed and shows every step's child at once at the start of its clip.
    void RewPlay();
    engine::Routine DelayPlay();
    engine::Routine RewindPlay();
    engine::Routine DelayPlay(float second, engine::Ref<engine::NamedClipPlayer> ani);
    engine::Routine RewindPlay(float second, engine::Ref<engine::NamedClipPlayer> ani);
    /// None when the order names no collected child.
    engine::Ref<engine::NamedClipPlayer> GetByOrder(int32_t order);
    void StopAllDelayed();

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

protected:
    /// Replays the steps now, whatever the play type.
    void Replay();

    virtual const engine::Type& PlayerType() const = 0;
    /// "Enter" or "Default".
    virtual std::string_view ClipName() const = 0;
    /// Whether a player with this clip under `ClipName` takes part.
    virtual bool Takes(const engine::Ref<engine::AnimationClip>& clip) const = 0;
    virtual void PlayFromStart(engine::NamedClipPlayer& player) const = 0;

private:
    /// Stops here without a clip or a step list.
    bool Collect();
    std::vector<engine::Ref<engine::NamedClipPlayer>> PlayersBelow() const;
    void StopAutomaticPlay() const;
    engine::RoutineHandle RunWhileActive(engine::Routine routine);
    void ShowRewound(const engine::Ref<engine::NamedClipPlayer>& ani);

    /// Children hidden by a step that has not shown them yet.
    std::vector<engine::Weak<engine::NamedClipPlayer>> pending;
    /// Children whose step a disable cut off, to be shown again at the next enable.
    std::vector<engine::Weak<engine::NamedClipPlayer>> cutOff;
};

class LayoutGroupEnterAnim final : public LayoutGroupEnterAnimBase {
public:
    void PlayAnimation();

protected:
    const engine::Type& PlayerType() const override;
    std::string_view ClipName() const override;
    bool Takes(const engine::Ref<engine::AnimationClip>& clip) const override;
    void PlayFromStart(engine::NamedClipPlayer& player) const override;
};

class LayoutGroupEnterSimpleAnim final : public LayoutGroupEnterAnimBase {
public:
    void PlaySimpleAnimation();

protected:
    const engine::Type& PlayerType() const override;
    std::string_view ClipName() const override;
    bool Takes(const engine::Ref<engine::AnimationClip>& clip) const override;
    void PlayFromStart(engine::NamedClipPlayer& player) const override;
};
