/*
 * Gives Lua scripts control of UI effects through integer handles: tweens, animators, clips,
 * particles, directors, fades, skeletal animations, videos, model shows and arena effects. A
 * handle is resolved to a scene object or component through the UI object cache, and the work then
 * goes to that component, an engine call or a manager. When a handle finds nothing, the call does
 * nothing or returns a neutral value such as 0 or false, so scripts get no error for it. Script
 * functions are wrapped before a tween holds them, so that a Lua error ends in the log. The state
 * kept here between calls is a map of running number pops, which stops a pop from starting on top
 * of another.
 */
#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <utility>

#include "assets/video/qv_media_player_mgr.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/screens/arena_reward_anim_control.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "battle/scene/sequences/action_working_data.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/clip_player.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"
#include "engine/sequence/director.h"
#include "engine/skeleton2d/skeleton.h"
#include "engine/skeleton2d/skeleton_player.h"
#include "engine/skeleton2d/skeleton_view.h"
#include "engine/time/clock.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_animation.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/ui_transform.h"
#include "engine/video/video_display.h"
#include "engine/video/video_player.h"
#include "engine/video/video_range.h"
#include "events/game_event_service.h"
#include "lua/facades/internal/ui_handles.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "story/clips/scene/fade_picture.h"
#include "tables/table_string.h"
#include "ui/widgets/effects/effect_scale.h"
#include "ui/widgets/effects/efx_curve.h"
#include "ui/widgets/layout/layout_group_enter_anim.h"
#include "ui/widgets/model_show/model_show_register_model_event.h"
#include "ui/widgets/model_show/qv_model_show_manager.h"
#include "ui/widgets/tween/ui_tween_manager.h"
#include "ui/windows/ui_util.h"

namespace QVClient::LuaInterface {
namespace {

// How far above its pile a deck or grave number starts.
constexpr float kNumberTipRise = 3;

using engine::Tween;
using ZR::EffectScale;
using ZR::ZRRoot;
using ZR::Framework::UIUtil;

/// A script's end callback, called with the arguments given here, while its VM is open. Its error is logged.
template <class... Args>
UITweenManager::OnTweenEnd CallBack(binding::LuaFunction function, Args... args) {
    // No script function gives a null callback rather than a wrapper that does nothing, so the
    // receiver can tell that there is nothing to call.
    if (!function) return nullptr;
    // The closure owns the function and copies of the arguments, because it runs long after the
    // facade call has returned. Callers pass the integer handle, not the object, so a waiting
    // callback keeps no UI object alive.
    return [function = std::move(function), args...] {
        // Tested again at call time: the function was valid when wrapped but may have stopped
        // being so before the tween ended.
        if (!function) return;
        try {
            // The call is made from inside the tween's own completion, so a Lua error is caught
            // here and does not unwind through the tween code.
            function.Call(args...);
        } catch (const binding::LuaError& error) {
            QVLog::Error("A script's tween end failed: {0}", error.what());
        }
    };
}

/// The number pops that run, by the transform they scale. Both are held weakly: an entry of a destroyed object never
/// matches a new object at the same address, and a pop that died with its object is not kept here.
struct NumChangeEffect {
    // The map key is a bare address that may be reused. This reference tells whether the object
    // that was registered under it still exists.
    Weak<Transform> transform;
    // Lets a later call ask whether the pop still plays without prolonging the tween's life.
    Weak<Tween> tween;
};
// Built on first use and returned by reference, so PlayNumChangeEffect and the completion
// callbacks it installs work on the same map.
std::unordered_map<const Transform*, NumChangeEffect>& numChangeEffectTweenerDic() {
    static std::unordered_map<const Transform*, NumChangeEffect> map;
    return map;
}

// Removes entries whose object is gone or whose tween is gone or inactive. It has to run before a
// lookup by address, otherwise a new object at a reused address could find the entry of the old
// one. It also clears pops that ended without their completion callback erasing them.
void ForgetDestroyedPops() {
    std::erase_if(numChangeEffectTweenerDic(), [](const auto& item) {
        const Ref<Tween> tween = item.second.tween.Lock();
        return !item.second.transform.Lock() || !tween || !tween->IsActive();
    });
}

Ref<engine::Animator> AnimatorOf(int32_t handle) {
    return detail::Find<engine::Animator>(handle);
}

// Shared by the graphic and the renderer variants: plays a start animation once and then loops an
// idle one. The start animation is looked up before anything is cleared, so an unknown name logs
// the given text and leaves the current animation as it is.
void PlayStartThenIdle(const Ref<engine::SkeletonPlayer>& player, const std::string& startAnimName,
                       const std::string& idleAnimName, std::string_view missingText) {
    const Ref<engine::SkeletonAnimation> start = player->FindAnimation(startAnimName);
    if (!start) {
        QVLog::Error("{0}", std::string(missingText));
        return;
    }
    // Old tracks go first and an empty animation is put on track 0, so the animations queued below
    // follow a neutral state and not the remains of the previous one.
    player->ClearTracks();
    player->SetEmptyAnimation(0, 0);
    const Ref<engine::SkeletonAnimation> idle = player->FindAnimation(idleAnimName);
    // The start animation loops only when there is no idle animation to follow it. With an idle
    // one, its queue delay is the start's duration: a start of 1.2 seconds puts the idle in with a
    // delay of 1.2.
    player->QueueAnimation(0, startAnimName, !idle, 0);
    if (idle) player->QueueAnimation(0, idleAnimName, true, start->Duration());
}

/// The camera that draws the main UI canvas.
Ref<engine::Canvas> MainCanvas() {
    // The manager hands out a transform, so the canvas is fetched from its scene object. The
    // result is null when there is no root or the root carries no canvas.
    const Ref<Transform> root = QVUIManager::Ins()->GetRootCanvas(E_UICanvasType::Noraml);
    return root ? root->GetSceneObject()->GetComponent<engine::Canvas>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------------
// Tweens.

void UIInterface::DoLocalMove(int32_t gameObjId, float x, float y, float z, float time, binding::LuaFunction cb) {
    // If the handle has no transform, no tween starts and the script's callback is not called, so
    // a script must not wait on it for an object that may be gone.
    const Ref<Transform> transform = QVUIGoCacheMgr::Ins()->GetTransform(gameObjId);
    if (!transform) return;
    UITweenManager::Ins()->DOLocalMove(transform, {x, y, z}, time, CallBack(std::move(cb), gameObjId), false);
}

// Returns the tween's id, which KillTweener accepts, or 0 when no tween was made. The callback
// receives the object handle, not this id.
int32_t UIInterface::DoAnchorPos(int32_t gameObjId, float x, float y, float z, float time, binding::LuaFunction cb) {
    const Ref<engine::UiTransform> rect = QVUIGoCacheMgr::Ins()->GetRectTransform(gameObjId);
    if (!rect) return 0;
    const Ref<Tween> tween = UITweenManager::Ins()->DOAnchorPos(
        rect, {x, y, z}, time, CallBack(std::move(cb), gameObjId), false, engine::Ease::Linear, true, false);
    return tween ? tween->Id() : 0;
}

// Expects a tween id as returned by DoAnchorPos, not an object handle.
void UIInterface::KillTweener(int32_t intId) {
    UITweenManager::Ins()->Kill(intId);
}

void UIInterface::TweenMove(int32_t goId, float x, float y, float z, float duration, float delay) {
    const Ref<Transform> transform = QVUIGoCacheMgr::Ins()->GetTransform(goId);
    if (!transform) return;
    // The delay is set on the tween after its creation, so there must be a tween to set it on; the
    // manager's result is tested first.
    if (const Ref<Tween> tween = UITweenManager::Ins()->DOLocalMove(transform, {x, y, z}, duration)) {
        tween->SetDelay(delay);
    }
}

void UIInterface::TweenScale(int32_t goId, float startValue, float endValue, float duration) {
    const Ref<Transform> transform = QVUIGoCacheMgr::Ins()->GetTransform(goId);
    if (!transform) return;
    // The start value is a factor on the present scale, while the end value is handed over as the
    // target itself. An object at scale 2 with a start of 0.5 and an end of 1.5 jumps to 1 and is
    // then tweened towards 1.5. A call made during another scale tween multiplies whatever scale
    // it finds.
    transform->SetLocalScale(transform->LocalScale() * startValue);
    UITweenManager::Ins()->DOScale(transform, endValue, duration);
}

void UIInterface::TweenRotate(int32_t goId, float x, float y, float z, float duration) {
    const Ref<Transform> transform = QVUIGoCacheMgr::Ins()->GetTransform(goId);
    if (!transform) return;
    UITweenManager::Ins()->DOLocalRotate(transform, {x, y, z}, duration, nullptr, engine::RotateMode::Shortest);
}

// Differs from TweenScale in that the scale is not changed first: the tween runs from wherever the
// object is.
void UIInterface::TweenScaleTo(int32_t goId, float endVal, float duration) {
    const Ref<Transform> transform = QVUIGoCacheMgr::Ins()->GetTransform(goId);
    if (transform) UITweenManager::Ins()->DOScale(transform, endVal, duration);
}

void UIInterface::TweenImageFade(int32_t goId, float fromAlpha, float toAlpha, float duration) {
    const Ref<engine::Image> image = detail::Find<engine::Image>(goId);
    if (!image) return;
    image->SetAlpha(fromAlpha);
    image->CrossFadeAlpha(toAlpha, duration, false);
}

void UIInterface::TweenCanvasGroupFade(int32_t goId, float endValue, float duration, binding::LuaFunction endFunc) {
    const Ref<engine::CanvasGroup> group = detail::Find<engine::CanvasGroup>(goId);
    if (!group) return;
    // The tween reads and writes the group's alpha through this getter and setter pair, so it
    // starts from the current alpha. It is created directly, not through the tween manager as the
    // moves above are.
    const Ref<Tween> tween = engine::Tweens::To(
        engine::Tweened(group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha), endValue, duration);
    // The callback gets 0 as its argument, unlike DoLocalMove and DoAnchorPos, which pass the
    // object handle.
    if (endFunc) tween->onComplete = CallBack(std::move(endFunc), 0);
}

// ---------------------------------------------------------------------------------------------------------------------
// Authored tween animations, enter animations and scale effects.

int32_t UIInterface::PlayAllGlide(int32_t gameObjId, float& maxDelay) {
    // Set before any early return, so the caller gets 0 and not a leftover value when the handle
    // or its animations are missing.
    maxDelay = 0;
    const Ref<QVUIGoCache> entry = detail::Entry(gameObjId);
    if (!entry) return 0;
    const Ref<List<Ref<engine::TweenAnimation>>> found = entry->GetComponentsCache<engine::TweenAnimation>();
    if (!found) return 0;
    // A copy: the next lookup on any handle refills the entry's list.
    const std::vector<Ref<engine::TweenAnimation>> animations(found->begin(), found->end());
    for (const Ref<engine::TweenAnimation>& animation : animations) {
        // Automatic killing is turned off on the component and, below, on the tween it may already
        // have. A finished tween then stays available, and the next call can restart it.
        animation->autoKill = false;
        animation->autoPlay = false;
        if (const Ref<Tween> tween = animation->GetTween()) tween->SetAutoKill(false);
        animation->Restart(true);
        // The longest delay plus duration tells the script when the last animation ends. With 0.3
        // + 0.5 and 0.6 + 0.1 seconds the result is 0.8. Loops are not counted in.
        maxDelay = std::max(maxDelay, animation->duration + animation->delay);
    }
    return static_cast<int32_t>(animations.size());
}

void UIInterface::RestartTweenAnimation(int32_t gameObjId) {
    if (const Ref<engine::TweenAnimation> animation = detail::Find<engine::TweenAnimation>(gameObjId)) {
        animation->Restart(true);
    }
}

void UIInterface::StopTweenAnimation(int32_t gameObjId) {
    if (const Ref<engine::TweenAnimation> animation = detail::Find<engine::TweenAnimation>(gameObjId)) {
        // Stopping means completing here: the animation is taken to its end state, not frozen
        // halfway.
        animation->Complete();
    }
}

void UIInterface::PlayLayoutGroupEnterAnimation(int32_t gameObjId) {
    if (const Ref<LayoutGroupEnterAnim> enter = detail::Find<LayoutGroupEnterAnim>(gameObjId)) enter->PlayAnimation();
}

void UIInterface::SetPlayLayoutGroupEnterIsEnablePlay(int32_t gameObjId, bool value) {
    if (const Ref<LayoutGroupEnterAnim> enter = detail::Find<LayoutGroupEnterAnim>(gameObjId)) {
        enter->SetIsEnablePlay(value);
    }
}

void UIInterface::PlayEffectScale(int32_t gameObjId) {
    if (const Ref<EffectScale> effect = detail::Find<EffectScale>(gameObjId)) effect->Play();
}

// ---------------------------------------------------------------------------------------------------------------------
// Animators.

void UIInterface::SetAnimatorTrigger(int32_t gameObjId, std::string name) {
    if (const Ref<engine::Animator> animator = AnimatorOf(gameObjId)) animator->SetTrigger(name);
}

void UIInterface::SetAnimatorSetBool(int32_t gameObjId, std::string name, bool state) {
    if (const Ref<engine::Animator> animator = AnimatorOf(gameObjId)) animator->SetBool(name, state);
}

void UIInterface::SetAnimatorSetInt(int32_t gameObjId, std::string name, int32_t value) {
    if (const Ref<engine::Animator> animator = AnimatorOf(gameObjId)) animator->SetInt(name, value);
}

void UIInterface::SrtAnimatorEnabled(int32_t gameObjId, bool state) {
    if (const Ref<engine::Animator> animator = AnimatorOf(gameObjId)) animator->SetEnabled(state);
}

void UIInterface::PlayAnimator(int32_t gameObjId, std::string name) {
    if (const Ref<engine::Animator> animator = AnimatorOf(gameObjId)) animator->Play(name);
}

float UIInterface::GetAnimatorAnimLengtn(int32_t gameObjId, std::string name) {
    const Ref<engine::Animator> animator = AnimatorOf(gameObjId);
    // A missing animator, a missing controller and an unmatched name all give 0, so the result
    // does not tell them apart.
    if (!animator || !animator->controller) return 0;
    std::string lower = name;
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // plain char can yield for non-ASCII bytes.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    float length = 0;
    for (const Ref<engine::AnimationClip>& clip : animator->controller->Clips()) {
        // Matches any clip whose name contains the text, and the search goes on after a hit, so
        // the last match decides. If idle_a of 1 second is listed before idle_b of 2 seconds, the
        // text idle gives 2.
        if (clip && clip->Name().find(lower) != std::string::npos) length = clip->Length();
    }
    return length;
}

void UIInterface::StopPlayback(int32_t gameObjId) {
    if (const Ref<engine::Animator> animator = AnimatorOf(gameObjId)) animator->StopPlayback();
}

// ---------------------------------------------------------------------------------------------------------------------
// Clips and simple animations.

void UIInterface::PlayAnimationClip(int32_t gameObjId, std::string clipName) {
    const Ref<engine::ClipPlayer> player = detail::Cached<engine::ClipPlayer>(gameObjId);
    // The clip is looked up first, so an unknown name leaves the current playback alone.
    if (player && player->GetClip(clipName)) player->Play(clipName);
}

void UIInterface::RewindAnimationClip(int32_t gameObjId, std::string clipName) {
    const Ref<engine::ClipPlayer> player = detail::Cached<engine::ClipPlayer>(gameObjId);
    if (player && player->GetClip(clipName)) player->Rewind(clipName);
}

float UIInterface::GetAnimLengthByName(int32_t gameObjId, std::string clipName) {
    const Ref<engine::ClipPlayer> player = detail::Cached<engine::ClipPlayer>(gameObjId);
    const Ref<engine::AnimationClip> clip = player ? player->GetClip(clipName) : nullptr;
    return clip ? clip->Length() : 0;
}

void UIInterface::PlaySimpleAnimation(int32_t gameObjId, std::string name) {
    const Ref<engine::StatePlayer> player = detail::Find<engine::StatePlayer>(gameObjId);
    if (!player) return;
    // Stop and rewind come before the name is checked. An unknown name therefore still ends the
    // running animation and leaves the player stopped.
    player->Stop();
    player->Rewind();
    if (player->GetState(name)) player->Play(name);
}

float UIInterface::GetSimpleAnimationLength(int32_t gameObjId, std::string name) {
    const Ref<engine::StatePlayer> player = detail::Find<engine::StatePlayer>(gameObjId);
    const Ref<engine::ClipState> state = player ? player->GetState(name) : nullptr;
    return state ? state->Length() : 0;
}

void UIInterface::PlaySimpleAnimationWithWrapMode(int32_t gId, int32_t wrapMode) {
    const Ref<QVUIGoCache> entry = detail::Entry(gId);
    const Ref<engine::StatePlayer> player = entry ? entry->GetSimpleAnimation() : nullptr;
    if (!player) return;
    player->Stop();
    player->Rewind();
    std::string_view state;
    // The mode selects a state by its name, so the player must own a state called Once, Loop or
    // ClampForever. Any other number, for example 4, returns here with the player already stopped
    // and rewound.
    switch (wrapMode) {
        case 1: state = "Once"; break;
        case 2: state = "Loop"; break;
        case 8: state = "ClampForever"; break;
        default: return;
    }
    if (player->GetState(state)) player->Play(state);
}

void UIInterface::StopSimpleAnimation(int32_t gId) {
    const Ref<QVUIGoCache> entry = detail::Entry(gId);
    if (const Ref<engine::StatePlayer> player = entry ? entry->GetSimpleAnimation() : nullptr) player->Stop();
}

bool UIInterface::IsSimpleAnimationPlaying(int32_t gId, std::string stateName) {
    const Ref<QVUIGoCache> entry = detail::Entry(gId);
    const Ref<engine::StatePlayer> player = entry ? entry->GetSimpleAnimation() : nullptr;
    // The state must exist before the player is asked about it; a missing player or an unknown
    // state counts as not playing.
    return player && player->GetState(stateName) && player->IsPlaying(stateName);
}

// ---------------------------------------------------------------------------------------------------------------------
// Particles and clip sequences.

void UIInterface::PlayParticleSystems(int32_t gameObjId) {
    const Ref<SceneObject> node = detail::Node(gameObjId);
    if (!node) return;
    for (const Ref<engine::ParticleSystem>& system : node->GetComponentsInChildren<engine::ParticleSystem>(false)) {
        // Time is set back before playing, so a system caught halfway starts from its beginning.
        system->SetTime(0);
        system->Play(false);
    }
}

void UIInterface::StopParticleSystems(int32_t gameObjId) {
    const Ref<SceneObject> node = detail::Node(gameObjId);
    if (!node) return;
    for (const Ref<engine::ParticleSystem>& system : node->GetComponentsInChildren<engine::ParticleSystem>(false)) {
        // The time is reset here too, so a stopped system does not keep the position it had
        // reached.
        system->SetTime(0);
        system->Stop(false);
    }
}

namespace {
// Folds an unknown handle and an entry without a director into one null, so the director calls
// below need a single test.
Ref<engine::Director> DirectorOf(int32_t handle) {
    const Ref<QVUIGoCache> entry = detail::Entry(handle);
    return entry ? entry->GetClipDirector() : nullptr;
}
}  // namespace

void UIInterface::PlayClipDirector(int32_t gId) {
    if (const Ref<engine::Director> director = DirectorOf(gId)) director->Play();
}

void UIInterface::SetClipDirectorInitialTime(int32_t gId, double time) {
    // Where each later run starts; a seek would only move the run at hand.
    if (const Ref<engine::Director> director = DirectorOf(gId)) director->initialTime = time;
}

double UIInterface::GetClipDirectorDuration(int32_t gId) {
    const Ref<engine::Director> director = DirectorOf(gId);
    return director ? director->Duration() : 0;
}

void UIInterface::StopClipDirector(int32_t gId) {
    if (const Ref<engine::Director> director = DirectorOf(gId)) director->Stop();
}

// ---------------------------------------------------------------------------------------------------------------------
// Number effects.

void UIInterface::PlayNumChangeEffect(int32_t gId) {
    // Makes a changed number pop: it jumps to four times its scale and shrinks back within half a
    // second. The map of running pops guards the scale that the object returns to.
    const Ref<QVUIGoCache> entry = detail::Entry(gId);
    const Ref<Transform> transform = entry ? entry->transform() : nullptr;
    if (!transform) return;
    // Must come before the lookup, which goes by address alone.
    ForgetDestroyedPops();
    auto& pops = numChangeEffectTweenerDic();
    const auto running = pops.find(&*transform);
    if (running != pops.end()) {
        // A call during a running pop is dropped. Otherwise the scale read below would be one from
        // mid-pop: a number at rest at 1 but caught at 2.5 would jump to 10 and then settle at 2.5
        // for good.
        if (const Ref<Tween> tween = running->second.tween.Lock(); tween && tween->IsPlaying()) return;
    }
    // Read before the enlargement, since it is also the tween's target: 1 goes to 4 and back to 1.
    const Vec3 scale = transform->LocalScale();
    transform->SetLocalScale(scale * 4.f);
    const Ref<Tween> tween = engine::TransformTweens::Scale(transform, scale, 0.5f);
    const Transform* key = &*transform;
    // The callback is stored in the tween itself, so a strong reference captured in it would form
    // a cycle and the tween would never be freed.
    const Weak<Tween> weakTween = tween;
    tween->onComplete = [key, weakTween] {
        auto& map = numChangeEffectTweenerDic();
        const auto found = map.find(key);
        // Erases the entry only if it still belongs to this tween; a newer pop registered under
        // the same transform must keep its own.
        if (found != map.end() && found->second.tween.Lock() == weakTween.Lock()) map.erase(found);
    };
    // Assigns rather than inserts, because an entry may remain whose tween is still active but no
    // longer playing.
    pops[key] = {transform, tween};
}

// ---------------------------------------------------------------------------------------------------------------------
// Picture fades.

void UIInterface::StartFade(int32_t gId, int32_t imageId, float fadeInTime, float duration, float fadeOutTime,
                            ZR::FadePicture::FadeType fadeType) {
    // Two handles are involved: gId names the entry with the fade component, imageId the one with
    // the image to be faded. Unless both components are found, no fade starts.
    const Ref<QVUIGoCache> entry = detail::Entry(gId);
    const Ref<QVUIGoCache> imageEntry = detail::Entry(imageId);
    if (!entry || !imageEntry) return;
    const Ref<ZR::FadePicture> fade = entry->GetFadePicture();
    const Ref<engine::Image> image = imageEntry->GetImage();
    if (fade && image) fade->StartFade(image, fadeInTime, duration, fadeOutTime, fadeType);
}

void UIInterface::StopFade(int32_t gId) {
    const Ref<QVUIGoCache> entry = detail::Entry(gId);
    if (const Ref<ZR::FadePicture> fade = entry ? entry->GetFadePicture() : nullptr) fade->Stop();
}

void UIInterface::PlayNumChangeTip(bool isDeck, bool isAdd, int32_t vlaue) {
    const std::string prefix = TableString::Get(isDeck ? 10027 : 10028);
    const Ref<Battle::GoCacheMgr> caches = Battle::GoCacheMgr::Ins();
    // The number is shown at the player's own deck or grave only; no parameter selects the other
    // side.
    const int32_t ownSide = Battle::GlobalDataDefine::BATTLECAMP_ME();
    const Ref<Transform> anchor = isDeck ? caches->GetDeckPointer(ownSide) : caches->GetGravePointer(ownSide);
    // Outside a battle screen there is no pile to show the number at.
    if (!anchor) return;
    using E_TYPE = Battle::EventBattleHPChange::E_TYPE;
    // The tip starts 3 units above the pile, so a pile at height 1 shows it at 4. The direction
    // travels as the event type, and the amount is passed on as given.
    Battle::BattleAPI::FireEventShowNum2DHUDTip(anchor->Position() + Vec3(0, kNumberTipRise, 0),
                                                isAdd ? E_TYPE::ADD : E_TYPE::SUB, static_cast<float>(vlaue), prefix);
}

// ---------------------------------------------------------------------------------------------------------------------
// Skeletal 2D animations.

void UIInterface::PlaySinewAnimation(int32_t goId, std::string startAnimName, std::string idleAnimName) {
    const Ref<engine::SkeletonGraphic> graphic = detail::Cached<engine::SkeletonGraphic>(goId);
    if (graphic) PlayStartThenIdle(graphic->Player(), startAnimName, idleAnimName, "No SinewStartAnim");
}

void UIInterface::PlaySinewIdelAnimation(int32_t goId, std::string idleAnimName) {
    const Ref<engine::SkeletonGraphic> graphic = detail::Cached<engine::SkeletonGraphic>(goId);
    if (!graphic) return;
    const Ref<engine::SkeletonPlayer> player = graphic->Player();
    // Clearing comes before the name check, so an unknown idle name still removes the old
    // animation and leaves only the empty one.
    player->ClearTracks();
    player->SetEmptyAnimation(0, 0);
    if (player->FindAnimation(idleAnimName)) player->QueueAnimation(0, idleAnimName, true, 0);
}

void UIInterface::PlaySinewSkeletonAnimation(int32_t goId, std::string startAnimName, std::string idleAnimName) {
    const Ref<engine::SkeletonRenderer> renderer = detail::Cached<engine::SkeletonRenderer>(goId);
    if (renderer) {
        // Same sequence as PlaySinewAnimation for the renderer component, with the requested name
        // added to the error text.
        PlayStartThenIdle(renderer->Player(), startAnimName, idleAnimName, "No SinewStartAnim Anim = " + startAnimName);
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Videos.

bool UIInterface::MovPlayerDoPlay(int32_t gameObjId, binding::LuaTable paramTable) {
    std::string path;
    bool loop = false;
    if (paramTable) {
        path = paramTable.Get<std::string>("movPath");
        loop = paramTable.Get<bool>("loop");
        // The table is released as soon as both values are copied out, so nothing below may read
        // from it.
        paramTable.Release();
    }
    const Ref<engine::VideoDisplay> display = detail::Cached<engine::VideoDisplay>(gameObjId);
    // Before the media player has started there is nothing to play with.
    if (!display || !QVMediaPlayerMgr::GMediaPlayer()) return false;
    const bool opened = QVMediaPlayerMgr::PlayOnUGUI(display, std::move(path), loop);
    if (const Ref<engine::VideoRange> range = detail::Cached<engine::VideoRange>(gameObjId)) {
        // The range component is optional. Its player is taken from the display after the open
        // call, so it gets the one the display holds by then.
        range->player = display->player;
    }
    return opened;
}

void UIInterface::MovPlayerSetLoop(int32_t gameObjId, bool loop) {
    // The flag goes to the media manager's player, which is fetched without the handle; the handle
    // only finds the range component, which is enabled together with looping.
    if (const Ref<engine::VideoPlayer> player = QVMediaPlayerMgr::GMediaPlayer()) player->loop = loop;
    if (const Ref<engine::VideoRange> range = detail::Cached<engine::VideoRange>(gameObjId)) range->SetEnabled(loop);
}

void UIInterface::MovPlayerStop(int32_t gameObjId, std::string movPath) {
    const Ref<engine::VideoDisplay> display = detail::Cached<engine::VideoDisplay>(gameObjId);
    if (!display) return;
    QVMediaPlayerMgr::StopOnGUI(display, movPath);
    // Lets go of the player that MovPlayerDoPlay assigned, so the range no longer refers to it
    // once the display is stopped.
    if (const Ref<engine::VideoRange> range = detail::Cached<engine::VideoRange>(gameObjId)) range->player = nullptr;
}

// ---------------------------------------------------------------------------------------------------------------------
// Models.

void UIInterface::ModelShow(int32_t cardId) {
    QVModelShowManager::Ins()->ShowModel(cardId);
}

void UIInterface::ModelShowPlayClickAnim() {
    QVLuaManager::FireEventToLua("ModelShowPlayClickAnim");
}

// Announces the end of a model show twice, first to Lua with entity ids and then to the game event
// service with the model object.
void UIInterface::ModelShowFinish(Ref<Battle::Entity> cardEntity, Ref<Battle::Entity> koupaiEntity) {
    constexpr uint32_t none = Battle::GlobalDataDefine::INVALID_ID;
    // A missing entity is sent as INVALID_ID, so the Lua table has two entries in a fixed order,
    // card first.
    const uint32_t cardId = cardEntity ? cardEntity->EntityId() : none;
    const uint32_t koupaiId = koupaiEntity ? koupaiEntity->EntityId() : none;
    QVLuaManager::FireEventToLua("ModelShowFinish", QVLuaManager::NewLuaTable({cardId, koupaiId}));
    ZR::ModelShowRegisterModelEvent shown;
    // The event is fired even without a card entity, so its listeners have to expect a null model.
    shown.model = cardEntity ? cardEntity->EntityGo() : nullptr;
    Scope::GameEventService::Fire(shown);
}

Ref<Battle::Entity> UIInterface::GetEntity(uint32_t entityId) {
    return Battle::EntityManager::Ins()->GetEntity(entityId);
}

float UIInterface::ModelShowPlayAnim(uint32_t entityId, int32_t type) {
    using Tag = ActionSeqBuilder::E_SEQTAG;
    const Ref<Battle::Entity> entity = GetEntity(entityId);
    // A negative result marks an unknown entity.
    if (!entity) return -1;
    // Types other than 1 and 2 fall back to the idle sequence, so 0 and 7 both give IDLE.
    const Tag tag = type == 1 ? Tag::READY : type == 2 ? Tag::ATTACK : Tag::IDLE;
    return static_cast<float>(entity->StartBattleSequnce(tag, 1.0f, true, Tag::MAX));
}

float UIInterface::GetAnimLength(uint32_t seqId) {
    // Takes a sequence id, not an entity id; a sequence the service does not know has length 0.
    const Ref<Battle::ActionWorkingData> playing = Battle::ActionSequenceService::Ins()->GetIns(seqId);
    return playing ? playing->Length() : 0;
}

void UIInterface::RemoveEntity(uint32_t entityId) {
    Battle::EntityManager::Ins()->RemoveEntity(entityId, true);
}

// ---------------------------------------------------------------------------------------------------------------------
// Screen effects.

void UIInterface::ArenaSelCardFlyEff(int32_t startGOID, int32_t endGOID, int32_t curveGOID, float mins, float maxs,
                                     float duration) {
    const Ref<SceneObject> start = detail::Node(startGOID);
    const Ref<SceneObject> end = detail::Node(endGOID);
    const Ref<SceneObject> curveObject = detail::Node(curveGOID);
    // All objects and the curve component are resolved before any field is written, so a failed
    // call leaves the curve's settings as they were.
    if (!start || !end || !curveObject) return;
    const Ref<ZR::EfxCurve> curve = curveObject->GetComponent<ZR::EfxCurve>();
    if (!curve) return;
    // Timing and speeds are written before StartTask, so the task that starts below runs with this
    // call's values.
    curve->DurationTime = duration;
    curve->MinSpeed = mins;
    curve->MaxSpeed = maxs;
    const Ref<engine::Canvas> canvas = MainCanvas();
    const Ref<engine::Camera> camera = canvas ? canvas->WorldCamera() : nullptr;
    const Ref<Transform> canvasTransform = canvas ? canvas->GetSceneObject()->GetTransform() : nullptr;
    // Both ends are given as world positions with the main canvas's camera, which may be null when
    // the canvas is missing. Only the end point also carries the canvas transform.
    curve->StartTask({start->GetTransform()->Position(), camera},
                     {end->GetTransform()->Position(), camera, canvasTransform}, nullptr, true);
}

void UIInterface::ArenaGetRewardPosByIndex(int32_t count, int32_t rectGOID, int32_t index, float& x, float& y,
                                           float& z) {
    // The outputs are cleared first, so every early return yields the origin and not stale
    // coordinates.
    x = y = z = 0;
    const Ref<engine::UiTransform> rect = QVUIGoCacheMgr::Ins()->GetRectTransform(rectGOID);
    // Valid indexes run from 0 to count - 1: with a count of 5, index 4 passes and 5 is refused.
    if (!rect || count <= 0 || index < 0 || index >= count) return;
    const engine::Rect local = rect->GetRect();
    // Half the longer side: a rectangle of 200 by 120 gives a radius of 100.
    const float radius = std::max(local.width, local.height) / 2;
    const Ref<List<Vec3>> points = MakeList<Vec3>();
    UIUtil::CalculateAroundPos(count, rect->Position(), radius, MainCanvas(), points);
    // Checked against the list itself, since the helper fills it and the index was only compared
    // with the requested count so far.
    if (index >= static_cast<int32_t>(points->size())) return;
    const Vec3 point = (*points)[static_cast<size_t>(index)];
    x = point.x;
    y = point.y;
    z = point.z;
}

void UIInterface::ArenaPlayTimeLineByType(int32_t dirctGOID, int32_t type) {
    const Ref<SceneObject> node = detail::Node(dirctGOID);
    const Ref<ZR::ArenaRewardAnimControl> chest = node ? node->GetComponent<ZR::ArenaRewardAnimControl>() : nullptr;
    if (!chest) return;
    // The number selects one step of the chest's reward show; an unlisted number is ignored.
    switch (type) {
        case 1: chest->StartChestOpenShow(); break;
        case 2: chest->ConfirmChestOpenShow(); break;
        case 3: chest->SetFirstEnterAsset(); break;
        case 4: chest->PlayCanReward(); break;
        default: break;
    }
}

bool UIInterface::PlayEditDeckAnim(int32_t gameObjId, int32_t rawImagePathId, int32_t async) {
    const Ref<engine::RawImage> image = detail::Cached<engine::RawImage>(gameObjId);
    if (!image) return false;
    // The present texture must be fetched before SetRawImageById is called, because it becomes the
    // back side of the turning picture.
    const Ref<engine::Texture> shown = image->GetTexture();
    if (shown) {
        // Only a material of its own: the default one is shared by every picture without one.
        const Ref<engine::Material> material = image->GetMaterial();
        if (material && material != engine::Material::DefaultSprite()) material->SetTexture("_BackTexture", shown);
    }
    SetRawImageById(gameObjId, rawImagePathId, async);
    // Tells whether there was an earlier picture, not whether the new one has loaded.
    return static_cast<bool>(shown);
}

bool UIInterface::IsHomeAnimaEnd() {
    return ZRRoot::Instance()->isHomeAnimaEnd;
}

// Hides an object and shows it again after a wait of one frame's length. The object is taken by
// value because a coroutine's reference parameter could dangle once the caller has moved on.
engine::Routine UIInterface::Flash(Ref<SceneObject> gameObj) {
    if (!gameObj) co_return;
    gameObj->SetActive(false);
    // Held weakly across the wait, so that a flash keeps no destroyed object alive.
    const Weak<SceneObject> target = std::exchange(gameObj, nullptr);
    // The frame time is read once, when the wait begins: at 0.02 seconds per frame the object
    // stays hidden for about 0.02 seconds. If the coroutine is destroyed while suspended here, the
    // line below never runs and the object stays hidden.
    co_yield TimingMgr::ProcedureWaitTime(engine::Clock::DeltaTime(), false);
    if (const Ref<SceneObject> node = target.Lock()) node->SetActive(true);
}

}  // namespace QVClient::LuaInterface
