/*
 * Puts up the background a story clip asks for: a group built from the catalogue, a set of fixed
 * picture layers, or a video. The layer cache under the owner's camera controller goes to one of
 * two layout paths, and each path switches off the root the other one uses. A video also pauses
 * the director until the player reports a first frame or an early error, and while it plays, its
 * frames are passed on to the movie renderer. `isFirst` tells the end hook whether the clip start
 * has already done the layout.
 */
#include "story/clips/scene/story_playable_back_ground.h"

#include <array>

#include "assets/paths/resource_manager.h"
#include "core/app/zr_loader.h"
#include "core/log/qv_log.h"
#include "core/settings/zr_user_info.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"
#include "engine/video/video_player.h"
#include "story/avg_background_cache.h"
#include "story/clips/story_clip_owner.h"
#include "story/dialog_manager.h"
#include "story/story_bg_group_data.h"
#include "story/story_bg_layers.h"

namespace ZR::Framework {
namespace {

using QVClient::QVLog;

constexpr std::string_view kLayerBlueprint = "UI/Story/Main/StoryBGBlueprint";
// One above the front layer's 2454 and equal to the CG layer's queue, which is free because the CG
// layer is hidden while a video is up.
constexpr int32_t kVideoQueue = 2455;

/// "name(Clone)" as "name".
std::string WithoutCloneSuffix(std::string name) {
    constexpr std::string_view suffix = "(Clone)";
    // The search runs again after each erase, so "lamp(Clone)(Clone)" becomes "lamp". A match in
    // the middle of the name is removed as well.
    for (size_t at = name.find(suffix); at != std::string::npos; at = name.find(suffix)) name.erase(at, suffix.size());
    return name;
}

// Works on the renderer's scene object, not on the renderer itself; a layer the cache does not
// have is skipped.
void SetShown(const Ref<engine::MeshRenderer>& renderer, bool shown) {
    if (renderer) renderer->GetSceneObject()->SetActive(shown);
}

}  // namespace

// The layout comes before the camera lookup, so a missing UI root or camera does not cost the
// story its background. `isFirst` is cleared in either case, which keeps `DoEnd` from laying
// everything out again.
void StoryPlayableBackGroundBehaviour::OnClipStart() {
    if (!isFirst) return;
    SetBackGround();
    if (const Ref<SceneObject> uiRoot = SceneObject::Find("UIRoot")) {
        if (const Ref<SceneObject> camera = uiRoot->FindChild("ModelCamera")) {
            characterCamera = camera->GetComponent<engine::Camera>();
            if (characterCamera) characterCamera->depth = 0;
        }
    }
    isFirst = false;
}

void StoryPlayableBackGroundBehaviour::OnProcessFrame(float /*deltaTime*/) {
    // `LayOutLayers` is what fills `cgMov`, so nothing happens here before a layered layout has
    // run.
    if (!cgMov || !part || !part->isMovie) return;
    // A finished player is no longer asked for frames; `tex` keeps the last one, and that stays on
    // the renderer.
    if (player && !player->IsFinished()) {
        tex = player->FrameTexture();
        // Outlives this clip in the dialogue manager, so that the next video has a picture to
        // start from.
        if (tex) DialogManager::Ins()->lastMovFrameTexture = tex;
    }
    SetRendererTexture(cgMov, tex);
}

// Runs from the clip start, or from `DoEnd` for a clip that ends unplayed. A missing controller or
// part ends it silently, while a controller without the cache is logged.
void StoryPlayableBackGroundBehaviour::SetBackGround() {
    const Ref<SceneObject> ownerObj = owner.Lock();
    const Ref<SceneObject> controller = FindUnder(ownerObj, "Character/CameraController");
    if (!controller || !part) return;
    const Ref<::ZR::AVGBackgroundCache> cache = controller->GetComponent<::ZR::AVGBackgroundCache>();
    if (!cache) {
        QVLog::Error("The story background has no layers under {0}", controller->Path());
        return;
    }
    if (part->isBGGroup) {
        LayOutGroup(cache);
    } else {
        LayOutLayers(cache);
    }
}

// Rebuilds the dynamic root from nothing: the old layers go, then one layer per catalogue entry is
// placed from the shared blueprint, with the entry's components under it. Empty entries and
// components that cannot be loaded are skipped, and the rest still go up.
void StoryPlayableBackGroundBehaviour::LayOutGroup(const Ref<::ZR::AVGBackgroundCache>& cache) {
    if (cache->bgRoot) cache->bgRoot->SetActive(false);
    const Ref<SceneObject> root = cache->dynamicBgRoot;
    if (!root) {
        QVLog::Error("The story background has no root for background groups");
        return;
    }
    root->SetActive(true);
    // A move clip shifts and turns this same root, so without the reset a new group would start
    // where the last one ended.
    root->GetTransform()->SetLocalPosition({0, 0, 0});
    root->GetTransform()->SetLocalRotation(Quat{});
    // The loop destroys children as it goes, so it walks its own copy of the list.
    const std::vector<Ref<SceneObject>> oldLayers = root->Children();
    for (const Ref<SceneObject>& layer : oldLayers) {
        DialogManager::Ins()->RemoveBGComponent(layer->Name());
        layer->DestroyNow();
    }

    const Ref<ZRStoryBGGroupData> catalogue = ZRLoader::Instance()->storyBGData;
    const Ref<ZRStoryBGGroup> group = catalogue ? catalogue->GetInfo(part->bgGroupID) : nullptr;
    if (!group) {
        QVLog::Error("The story background group {0} is not in the catalogue", part->bgGroupID);
        return;
    }
    const Ref<SceneObject> blueprint = Cast<SceneObject>(ResourceManager::Load(kLayerBlueprint));
    // Registered before the null check, so a load that gave nothing is recorded too.
    DialogManager::Ins()->RegisterResourceLoad(std::string(kLayerBlueprint));
    if (!blueprint) {
        QVLog::Error("The story background layer \"{0}\" cannot be loaded", kLayerBlueprint);
        return;
    }
    if (!group->bgList) return;
    for (const Ref<ZRStoryBG>& bg : *group->bgList) {
        if (!bg) continue;
        // The callback gives the layer's renderer the entry's shader, texture and queue. It
        // borrows both `bg` and this behaviour, so it must not be kept longer than either of them.
        const Ref<SceneObject> layer =
            PlaceBGLayer(*bg, blueprint, root, [this, &bg](const Ref<engine::MeshRenderer>& renderer) {
                SetShader(renderer, bg->path);
                SetRendererTexture(renderer, bg->path);
                SetRenderQueue(renderer, bg->renderQueue);
            });
        if (!layer || !bg->componentList) continue;
        for (const Ref<ZRStoryBGComponent>& component : *bg->componentList) {
            if (!component) continue;
            const Ref<SceneObject> original = Cast<SceneObject>(ResourceManager::Load(component->path));
            DialogManager::Ins()->RegisterResourceLoad(component->path);
            if (!original) {
                QVLog::Error("The story background component \"{0}\" cannot be loaded", component->path);
                continue;
            }
            const Ref<SceneObject> placed = PlaceBGComponent(*component, original, layer);
            if (!placed) continue;
            // Renamed before it is registered, so the manager receives "lamp" and not
            // "lamp(Clone)".
            placed->SetName(WithoutCloneSuffix(placed->Name()));
            DialogManager::Ins()->RegisterBGComponent(placed);
        }
    }
}

// A picture layer shows when its path is filled and the part is not a movie; otherwise it is
// switched off, so no picture of the previous background lingers. With just `backImgPath` filled,
// the back layer shows at queue 2450 and the other five are hidden.
void StoryPlayableBackGroundBehaviour::LayOutLayers(const Ref<::ZR::AVGBackgroundCache>& cache) {
    if (cache->bgRoot) cache->bgRoot->SetActive(true);
    if (cache->dynamicBgRoot) cache->dynamicBgRoot->SetActive(false);
    // Must be set before `OpenVideo`, which puts a first picture on this renderer.
    cgMov = cache->movBG;
    if (part->isMovie) {
        SetShown(cache->movBG, true);
        OpenVideo();
        if (cache->movBG) SetRenderQueue(cache->movBG, kVideoQueue);
    } else {
        SetShown(cache->movBG, false);
    }

    struct Layer {
        Ref<engine::MeshRenderer> renderer;
        // Refers into `part`, which has to stay in place while the table is in use.
        const std::string& path;
        int32_t queue;
    };
    // The queues run back, mid1, mid, mid2, front, CG from 2450 to 2455. The order of the rows has
    // no effect, since each layer is handled by itself.
    const std::array<Layer, 6> layers{{
        {cache->frontBG, part->frontImgPath, 2454},
        {cache->backBG, part->backImgPath, 2450},
        {cache->mid1BG, part->mid1ImgPath, 2451},
        {cache->midBG, part->midImgPath, 2452},
        {cache->mid2BG, part->mid2ImgPath, 2453},
        {cache->cgBG, part->cgPath, 2455},
    }};
    for (const Layer& layer : layers) {
        if (!layer.renderer) continue;
        const bool shown = !layer.path.empty() && !part->isMovie;
        SetShown(layer.renderer, shown);
        if (!shown) continue;
        SetShader(layer.renderer, layer.path);
        SetRendererTexture(layer.renderer, layer.path);
        SetRenderQueue(layer.renderer, layer.queue);
    }
}

// Finds the player under the owner, sets it up and listens to it. Once the video is open the
// director is paused, and from then on `OnVideoEvent` has to set it going again.
void StoryPlayableBackGroundBehaviour::OpenVideo() {
    const Ref<SceneObject> holder = FindUnder(owner.Lock(), "Video Player");
    // Acts on the player held so far, so it must come before `player` is replaced; otherwise the
    // old player would keep its handler, or the same player would get a second one.
    StopListening();
    player = holder ? holder->GetComponent<engine::VideoPlayer>() : nullptr;
    if (!player) {
        QVLog::Error("The story has no video player for the background video \"{0}\"", part->moviePath);
        return;
    }
    player->path = part->moviePath;
    player->loop = part->isMovieLoop;
    player->SetEnabled(true);
    player->volume = ZRUserInfo::LoadBGMVolume();
    const bool opened = player->Open(engine::VideoLocation::Packaged, part->moviePath, true);
    // Bridges the gap with the last stored video frame until `OnProcessFrame` has one from this
    // video.
    if (cgMov) SetRendererTexture(cgMov, DialogManager::Ins()->lastMovFrameTexture);
    player->onEvent += Bind(this, &StoryPlayableBackGroundBehaviour::OnVideoEvent);
    tex = player->FrameTexture();
    if (!opened) {
        // A video that cannot be opened must not hold the story.
        QVLog::Error("The background video \"{0}\" cannot be opened", part->moviePath);
        return;
    }
    // Marks the pause as this clip's own to lift. A failed open has returned above, with the
    // director still running.
    waitsForFirstFrame = true;
    if (const Ref<engine::Director> played = director.Lock()) played->Pause();
}

void StoryPlayableBackGroundBehaviour::SetShader(Ref<engine::Renderer> renderer, std::string path) {
    SetBGLayerShader(renderer, path);
}

// Writes to the shared material, so other renderers using that material change with it. The path
// is loaded and registered even if the renderer or the property is missing.
void StoryPlayableBackGroundBehaviour::SetRendererTexture(Ref<engine::Renderer> renderer, std::string path) {
    const Ref<engine::Asset> loaded = ResourceManager::Load(path);
    const Ref<engine::Material> material = renderer ? renderer->SharedMaterial() : nullptr;
    if (material && material->HasProperty(propertyName)) {
        material->SetTexture(propertyName, Cast<engine::Texture>(loaded));
    }
    DialogManager::Ins()->RegisterResourceLoad(path);
}

// For a texture already in memory, such as a video frame, so there is no load to register.
void StoryPlayableBackGroundBehaviour::SetRendererTexture(Ref<engine::Renderer> renderer,
                                                          Ref<engine::Texture> texture) {
    const Ref<engine::Material> material = renderer ? renderer->SharedMaterial() : nullptr;
    if (material && material->HasProperty(propertyName)) material->SetTexture(propertyName, texture);
}

void StoryPlayableBackGroundBehaviour::SetRenderQueue(Ref<engine::Renderer> renderer, int32_t queue) {
    SetBGLayerQueue(renderer, queue);
}

// `waitsForFirstFrame` limits the resume to one per opened video. A repeated first-frame event
// therefore cannot restart a director that something else has paused since.
void StoryPlayableBackGroundBehaviour::OnVideoEvent(Ref<engine::VideoPlayer> /*player*/, engine::VideoEvent eventType,
                                                    engine::VideoError errorCode) {
    switch (eventType) {
        case engine::VideoEvent::FirstFrameReady:
            if (waitsForFirstFrame) ResumeDirector();
            break;
        case engine::VideoEvent::Error:
            // Only a failure before the first frame holds the story; a later one leaves the director as it is.
            if (!waitsForFirstFrame) break;
            QVLog::Error("The background video \"{0}\" failed before its first frame ({1})",
                         part ? part->moviePath : "", errorCode);
            ResumeDirector();
            break;
        case engine::VideoEvent::Closing: StopListening(); break;
        default: break;
    }
}

void StoryPlayableBackGroundBehaviour::ResumeDirector() {
    waitsForFirstFrame = false;
    if (const Ref<engine::Director> played = director.Lock()) played->Play();
}

// Builds the same pair of object and method that `OpenVideo` added, which is how the removal finds
// its handler.
void StoryPlayableBackGroundBehaviour::StopListening() {
    if (player) player->onEvent -= Bind(this, &StoryPlayableBackGroundBehaviour::OnVideoEvent);
}

void StoryPlayableBackGroundBehaviour::DoEnd() {
    StoryPlayableAssetBehaviour::DoEnd();
    // A clip ended before it started must still leave its background up for what follows.
    if (isFirst) SetBackGround();
}

void StoryPlayableBackGroundBehaviour::OnDestroy() {
    // The player belongs to the scene and may outlive this behaviour, so the handler must not stay
    // behind on it.
    StopListening();
}

Ref<engine::ClipBehaviour> StoryPlayableBackGround::CreateBehaviour(Ref<engine::SequenceGraph> graph,
                                                                    Ref<SceneObject> owner) {
    const Ref<StoryPlayableBackGroundBehaviour> behaviour = Make<StoryPlayableBackGroundBehaviour>();
    behaviour->part = part;
    const Ref<SceneObject> target = StoryClipOwner(*this, owner);
    behaviour->owner = target;
    // A branch waits for its own video; the main story beneath it stays as the option left it.
    behaviour->director = OwnSequenceDirector(graph, owner);
    // Bound last, when the part, owner and director are in place.
    BindEndHooks(*this, behaviour);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableBackGround::GetPart() {
    return part;
}

}  // namespace ZR::Framework
