// The stack of open dialogues: shows story scenes as main dialogues or as branches on top of one, takes them down with
// their end callbacks, keeps auto mode, and holds what the clips register for the dialogue's life (effects, blush
// colours, background components, loaded assets and directors outside the stack).
//
//   DialogManager::Ins()->ShowMainDialog(StoryTimeLine::GetPathWithoutAsset(story->path), "UIRoot/Canvas", "",
//                                        story->useCamera, story->useLight, onEnd, story->type, true);

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/runtime/prelude.h"
#include "core/runtime/singleton.h"
#include "engine/math/color.h"
#include "engine/object/map.h"
#include "engine/routine/routine_handle.h"
#include "story/time_line_step.h"

namespace engine {
class Director;
class Renderer;
class Texture;
class ClipSequence;
class Animator;
class RawImage;
class Image;
}  // namespace engine

namespace QVClient {
enum class BattleType : int32_t;
class RawImageRefInfo;
class ImageRefInfo;
class ResourceRefInfo;
}  // namespace QVClient

namespace ZR::Framework {

class DialogLogManager;

class DialogManager : public Singleton<DialogManager> {
public:
    /// Called when a dialogue is taken down.
    using EndPlay = Delegate<void()>;
    /// Accepted by `ShowDialog`, never called.
    using StartPlay = Delegate<void()>;

    DialogManager();
    /// `Instance`, under the name by which the game's own services are reached.
    NO_SCRIPT static Ref<DialogManager> Ins();

    /// Shows a main story scene and clears the log. `path` is the sequence's resource path; an empty
    /// `blueprintPath` takes the default template; `needSkip` opens the skip controls. Answers the new director.
    Ref<engine::Director> ShowMainDialog(std::string path, std::string rootPath, std::string blueprintPath,
                                         bool useCamera, bool useLight, EndPlay endPlay, Framework::ZRStoryType type,
                                         bool needSkip);
    /// A main dialogue of a character-touch scene; leaves the music and the log alone.
    Ref<engine::Director> ShowGirlTouchDialog(std::string path, std::string rootPath, std::string blueprintPath,
                                              bool useCamera, bool useLight, EndPlay endPlay, bool needSkip);
    /// A branch story on top of the main dialogue whose object is `ownerObj`.
    Ref<engine::Director> ShowSubDialog(Ref<SceneObject> ownerObj, std::string path, std::string rootPath,
                                        std::string blueprintPath, bool useCamera, bool useLight, EndPlay endPlay,
                                        Framework::ZRStoryType type);
    /// The common worker; `startPlay` and `useCamera` are not used.
    Ref<engine::Director> ShowDialog(std::string path, Ref<Transform> rootTrans, std::string blueprintPath,
                                     StartPlay startPlay, bool useCamera, bool useLight, EndPlay endPlay,
                                     bool isMainTimeline, Framework::ZRStoryType type, bool needSkip);

    /// Takes one dialogue down and calls its end callback. A second call for the same director does nothing.
    void DestoryDialog(Ref<engine::Director> director);
    void DestroyCurMainDialog();
    /// Takes every dialogue down, newest first.
    void DestoryAllDialog();
    /// The reset at logout: destroys every dialogue object and forgets them, without callbacks.
    void ClearAllDialog();
    /// Whether the director's dialogue has been taken down, and its object is about to go at the end of the frame.
    bool IsTakenDown(const Ref<engine::Director>& director) const;

    /// The newest main dialogue, or none.
    Ref<engine::Director> GetCurMainDialog();
    /// Resumes the current main dialogue.
    void ContinuePreDialog();
    /// Whether the naming story is open; leaves `curMainStoryID` as it was.
    bool CheckShowNameSet();
    /// Whether the talk frame may come back after the option at step `index`.
    bool CanShowTalkFramIn(int32_t index);
    /// For a PVE battle with a talk before it, hands the talk to the "AVG" procedure and answers true; `callBack`
    /// starts the battle once the story has ended. Else false, and the caller starts it.
    bool TryPlayDialogBeforeBattle(QVClient::BattleType battleType, EndPlay callBack);
    /// Called on every logic tick.
    void Update();
    /// `path` with every "CGCanvas" replaced by "UIRoot/Canvas".
    std::string formatPath(std::string path);
    /// Opens or closes the black-screen panel behind the dialogues.
    void SwitchAVGBackground(bool open);
    /// Binds `animator` to the first output of the sequence named "ActorAnimator".
    void PrepareDialogActorAnimator(Ref<engine::Director> pd, Ref<engine::Animator> animator);

    bool IsAutoMode();
    void EnterAutoMode();
    void ExitAutoMode();
    /// Kills the pending auto-advance routine.
    void StopGoNextIenumerator();

    /// Effects made outside the dialogue object's tree; the list may hold one twice.
    void AddEffect(Ref<SceneObject> effect);
    void RemoveEffect(Ref<SceneObject> effect);
    /// Destroys every listed effect that still exists.
    void ClearEffect();

    /// The first colour recorded for a renderer wins.
    void AddBlushMaterial(Ref<engine::Renderer> r, Color c);
    /// Puts the recorded "_TintColor" back and forgets the renderer.
    void ResetBlushMaterial(Ref<engine::Renderer> r);

    /// Files `go` under its name, destroying an object filed before under that name.
    void RegisterBGComponent(Ref<SceneObject> go);
    /// Forgets the name; the object stays.
    void RemoveBGComponent(std::string name);
    Ref<SceneObject> GetBGComponent(std::string name);
    void RemoveAllBGComponent();

    void RegisterRawImageResourceLoad(Ref<engine::RawImage> rawImage, std::string path);
    void RegisterImageResourceLoad(Ref<engine::Image> image, std::string path);
    /// One more use of `path`, released as often when the dialogue ends.
    void RegisterResourceLoad(std::string path);
    /// Releases everything recorded and gives the records back to their pools.
    void ReleaseDialogResource();

    void RegisterUnControlTimeline(Ref<engine::Director> director);
    void RemoveUnControlTimeline(Ref<engine::Director> director);
    /// Pauses every listed director; the list stays.
    void StopUnControlTimeline();

    NO_SCRIPT std::vector<Ref<engine::Director>> dialogList;
    NO_SCRIPT std::vector<Ref<engine::Director>> mainDialogList;
    NO_SCRIPT engine::OrderedMap<Ref<engine::Director>, EndPlay> dicEndPlay;
    NO_SCRIPT engine::OrderedMap<std::string, Ref<SceneObject>> bgComponentList;
    NO_SCRIPT engine::OrderedMap<Ref<engine::Renderer>, Color> blushRendererDic;
    NO_SCRIPT std::vector<Ref<SceneObject>> effectList;
    Ref<DialogLogManager> dialogLogManager;
    NO_SCRIPT Ref<QVClient::RawImageRefInfo> mRawImageResRefInfo;
    NO_SCRIPT Ref<QVClient::ImageRefInfo> mImageResRefInfo;
    NO_SCRIPT Ref<QVClient::ResourceRefInfo> mResRefInfo;
    /// The last frame of the last story video; nothing here reads it.
    Ref<engine::Texture> lastMovFrameTexture;
    /// The main dialogue that owns the open branch; clips of a branch act on it.
    Ref<SceneObject> ownerObj;
    /// The talk frame is on screen.
    bool isFramIn = false;
    /// The name-plate exit trigger of the previous line.
    std::string outAnimName;
    /// The name-plate trigger set last.
    std::string inAnimName;
    /// The `animType` of the previous line.
    Framework::TimeLineStep::TextPartAnimType nameFramType = Framework::TimeLineStep::TextPartAnimType::None;
    NO_SCRIPT bool inAutoMode = false;
    /// The pending auto-advance of a line.
    engine::RoutineHandle delayGoNextHandler;
    /// The main dialogue's sequence while a branch plays.
    NO_SCRIPT Ref<engine::ClipSequence> cachePrePlayableAsset;
    /// The sequence of the dialogue shown last.
    NO_SCRIPT Ref<engine::ClipSequence> curPlayableAsset;
    /// Directors of scenes outside the stack that a skip pauses.
    NO_SCRIPT std::vector<Ref<engine::Director>> unControlTimelines;

private:
    void RestoreBlushColours();
    /// Moves the canvas of each of these dialogues up or down in the drawing order.
    static void ShiftSortingOrders(std::vector<Ref<engine::Director>> dialogs, int32_t by);
    /// The sequence of the newest listed dialogue other than `ended`.
    Ref<engine::ClipSequence> NewestSequenceBut(const Ref<engine::Director>& ended) const;
    void SendAutoMode(bool entered);
    /// Puts back what a main dialogue that could not be shown had switched on.
    void UndoFailedShow(bool isMainTimeline);

    /// Destroys a dialogue's object, and gives what the asset layer made for it back to the asset layer.
    void DestroyDialogObject(const Ref<engine::Director>& director);

    /// Dialogues whose teardown is under way, so that a callback cannot take one down twice.
    std::vector<Ref<engine::Director>> tearingDown;
    /// Dialogues taken down whose objects have not gone yet.
    std::vector<Weak<engine::Director>> takenDown;
};

}  // namespace ZR::Framework

namespace ZR {
using Framework::DialogManager;
}  // namespace ZR
