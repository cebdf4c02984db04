/*
 * Plays a story or builds a background group from a number typed into one of two fields, and wires
 * up a second canvas with a label and a button. The story and background catalogues are requested
 * at init, before the click handler is bound, because a click looks its number up in them and
 * quietly stops when they are absent. The toggles decide which field is visible and which mode the
 * click handler follows. In background mode the scene it builds is kept in `storyBlueprint`, so
 * that the next build can remove it first.
 */
#include "story/ui_avg_player.h"

#include <charconv>

#include "assets/paths/resource_manager.h"
#include "assets/sound/qv_audio_mgr.h"
#include "battle/hud/battle_api.h"
#include "core/app/zr_loader.h"
#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "lua/qv_lua_manager.h"
#include "story/avg_background_cache.h"
#include "story/dialog_manager.h"
#include "story/story_bg_group_data.h"
#include "story/story_bg_layers.h"
#include "story/story_time_line.h"
#include "ui/windows/ui_controller_manager.h"

namespace ZR {
namespace {

using Framework::ResourceManager;

constexpr std::string_view kStoryBlueprint = "UI/Story/Main/StoryBlueprint";
constexpr std::string_view kLayerBlueprint = "UI/Story/Main/StoryBGBlueprint";

/// The whole text as a number, or none.
std::optional<int32_t> WholeNumber(const Ref<engine::TextField>& field) {
    // A missing field counts as no number, so callers need no null check of their own.
    if (!field) return std::nullopt;
    const std::string& text = field->Text();
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The parse must end exactly at the end of the text: "12" gives 12, while "12a" stops at the
    // "a" and gives none. Empty text, a leading space or plus sign, and a value too large for 32
    // bits give none as well; "-5" is accepted.
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

void SetShown(const Ref<engine::TextField>& field, bool shown) {
    if (field) field->GetSceneObject()->SetActive(shown);
}

}  // namespace

void UIAVGPlayer::OnInitUI() {
    uiCamera = Framework::UIControllerManager::Instance()->GetUICamera();
    ZRLoader::Instance()->InitStory();
    ZRLoader::Instance()->InitStoryBGData();
    if (btn) btn->onClick += Bind(this, &UIAVGPlayer::OnClick);
    if (avgToggle) avgToggle->onValueChanged += Bind(this, &UIAVGPlayer::OnAVGToggle);
    if (avgbgToggle) avgbgToggle->onValueChanged += Bind(this, &UIAVGPlayer::OnAVGBGToggle);
    SetShown(avgInput, true);
    SetShown(avgbgInput, false);
    QVClient::Battle::BattleAPI::InitAllSingleton();
    QVClient::TimingMgr::Ins()->Init();
    QVClient::QVLuaManager::Ins()->Init();
    QVClient::QVAudioMgr::Ins()->Init();
    // Both lookups are optional: if either object is absent, init still completes and nothing is
    // hidden.
    if (const Ref<SceneObject> uiRoot = SceneObject::Find("UIRoot")) {
        if (const Ref<SceneObject> girlCamera = uiRoot->FindChild("GirlTouchCameraCenter")) {
            girlCamera->SetActive(false);
        }
    }
}

void UIAVGPlayer::OnEnableUI() {}

void UIAVGPlayer::OnUpdateUI() {
    Framework::UIController::OnUpdateUI();
    // Each call hands over one fixed, unscaled step, however much time has really passed since the
    // last call.
    QVClient::Battle::BattleAPI::FixedUpdate(engine::Clock::FixedUnscaledDeltaTime());
}

// The two fields are switched as opposites, so one is visible at a time: a call with false hides
// `avgInput` and shows `avgbgInput`.
void UIAVGPlayer::OnAVGToggle(bool isOpen) {
    SetShown(avgInput, isOpen);
    SetShown(avgbgInput, !isOpen);
    isAVGMode = true;
}

void UIAVGPlayer::OnAVGBGToggle(bool isOpen) {
    SetShown(avgbgInput, isOpen);
    SetShown(avgInput, !isOpen);
    isAVGMode = false;
}

void UIAVGPlayer::OnClick() {
    if (isAVGMode) {
        const std::optional<int32_t> id = WholeNumber(avgInput);
        const Ref<Framework::StoryTimeLine> catalogue = ZRLoader::Instance()->storyData;
        // Text that is no number, a missing catalogue and an unknown id all end the click with no
        // message and no change.
        if (!id || !catalogue) return;
        const Ref<Framework::ZRStoryInfo> info = catalogue->GetStoryInfo(*id, false);
        if (!info) return;
        DialogManager::Ins()->ShowMainDialog(Framework::StoryTimeLine::GetPathWithoutAsset(info->path),
                                             std::string(Framework::StoryTimeLine::mainBlueprintRoot), "", true, true,
                                             Bind(this, &UIAVGPlayer::OnEndPlay), info->type, true);
        return;
    }

    const std::optional<int32_t> id = WholeNumber(avgbgInput);
    const Ref<ZRStoryBGGroupData> catalogue = ZRLoader::Instance()->storyBGData;
    // The catalogue is asked only when both the number and the catalogue exist; otherwise the
    // group is null and the click ends below.
    const Ref<ZRStoryBGGroup> group = id && catalogue ? catalogue->GetInfo(*id) : nullptr;
    if (!group) return;
    // The old scene goes only once a valid group is found, so a mistyped number leaves the current
    // one on view. Clearing the reference at once keeps the early returns below from leaving it on
    // a destroyed object.
    if (storyBlueprint) storyBlueprint->DestroyNow();
    storyBlueprint = nullptr;
    const Ref<SceneObject> uiRoot = SceneObject::Find("UIRoot");
    const Ref<SceneObject> modelCamera = uiRoot ? uiRoot->FindChild("ModelCamera") : nullptr;
    if (!modelCamera) return;
    modelCamera->SetActive(true);

    const Ref<SceneObject> blueprint = Cast<SceneObject>(ResourceManager::Load(kStoryBlueprint));
    if (!blueprint) {
        QVClient::QVLog::Error("The story blueprint \"{0}\" cannot be loaded", kStoryBlueprint);
        return;
    }
    // `uiRoot` cannot be null here, since `modelCamera` was found through it. The instance is
    // stored before the checks that follow, so even if one of them returns early, the next build
    // still finds it and destroys it.
    storyBlueprint = engine::Instantiate(blueprint, uiRoot->FindChild("Canvas"));
    if (!storyBlueprint) return;
    const Ref<Transform> placed = storyBlueprint->GetTransform();
    // Resets the local transform, so the placement under the canvas does not depend on what the
    // blueprint was saved with.
    placed->SetLocalPosition({0, 0, 0});
    placed->SetLocalRotation(Quat{});
    placed->SetLocalScale({1, 1, 1});

    const Ref<SceneObject> controller = storyBlueprint->FindChild("Character/CameraController");
    const Ref<AVGBackgroundCache> cache = controller ? controller->GetComponent<AVGBackgroundCache>() : nullptr;
    if (!cache) return;
    // `bgRoot` may be missing, but `dynamicBgRoot` is required because it is the parent handed to
    // every layer below.
    if (cache->bgRoot) cache->bgRoot->SetActive(false);
    if (!cache->dynamicBgRoot) return;
    cache->dynamicBgRoot->SetActive(true);

    const Ref<SceneObject> layerBlueprint = Cast<SceneObject>(ResourceManager::Load(kLayerBlueprint));
    if (layerBlueprint && group->bgList) {
        for (const Ref<ZRStoryBG>& bg : *group->bgList) {
            if (!bg) continue;
            const Ref<SceneObject> layer = PlaceBGLayer(*bg, layerBlueprint, cache->dynamicBgRoot,
                                                        [this, &bg](const Ref<engine::MeshRenderer>& renderer) {
                                                            // The shader is set first, so the property check in
                                                            // `SetRendererTexture` sees the material as that
                                                            // step left it. `bg` is captured by reference to the
                                                            // loop variable, so this callback must not be kept
                                                            // beyond the current iteration.
                                                            SetShader(renderer, bg->path);
                                                            SetRendererTexture(renderer, bg->path);
                                                            SetRenderQueue(renderer, bg->renderQueue);
                                                        });
            // Components are placed under their layer, so a layer that could not be placed drops
            // its components too, and the loop goes on with the next one.
            if (!layer || !bg->componentList) continue;
            for (const Ref<ZRStoryBGComponent>& component : *bg->componentList) {
                if (!component) continue;
                const Ref<SceneObject> original = Cast<SceneObject>(ResourceManager::Load(component->path));
                if (original) {
                    PlaceBGComponent(*component, original, layer);
                } else {
                    // A component that fails to load is logged and skipped; the rest of the layer
                    // is still built.
                    QVClient::QVLog::Error("The story background component \"{0}\" cannot be loaded", component->path);
                }
            }
        }
    } else {
        QVClient::QVLog::Error("The story background layer \"{0}\" cannot be loaded", kLayerBlueprint);
    }
    // Reached whether or not the layers could be built, but not after any of the early returns
    // above.
    QVClient::Battle::BattleAPI::FireEventHideOptionBtn();
}

void UIAVGPlayer::SetShader(Ref<engine::Renderer> renderer, std::string path) {
    SetBGLayerShader(renderer, path);
}

void UIAVGPlayer::SetRendererTexture(Ref<engine::Renderer> renderer, std::string path) {
    const Ref<engine::Texture> texture = Cast<engine::Texture>(ResourceManager::Load(path));
    const Ref<engine::Material> material = renderer ? renderer->SharedMaterial() : nullptr;
    // The texture is assigned only if it loaded and the material has the property; otherwise the
    // material keeps what it had.
    if (texture && material && material->HasProperty(propertyName)) material->SetTexture(propertyName, texture);
}

void UIAVGPlayer::SetRenderQueue(Ref<engine::Renderer> renderer, int32_t queue) {
    SetBGLayerQueue(renderer, queue);
}

void UIAVGPlayer::OnEndPlay() {}

void UICGCanvas::OnInitUI() {
    const Ref<SceneObject> self = GetSceneObject();
    // Each child is looked up on its own, so a canvas lacking one of them still gets the other.
    if (const Ref<SceneObject> label = self->FindChild("Text")) text = label->GetComponent<engine::Label>();
    if (const Ref<SceneObject> button = self->FindChild("Top/Skip")) skip = button->GetComponent<engine::Button>();
    if (skip) skip->onClick += Bind(this, &UICGCanvas::OnClick);
}

void UICGCanvas::OnClick() {}

}  // namespace ZR
