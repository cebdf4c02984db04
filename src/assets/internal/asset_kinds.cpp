/*
 * Translates between the kinds of the bundle list and the engine's types, in both directions by a
 * linear search of one table. Each direction makes an exception for one listed kind, so a round
 * trip need not return what went in.
 */
#include "assets/internal/asset_kinds.h"

#include <algorithm>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_file.h"
#include "engine/text/font.h"

namespace ZR::Framework {
namespace {

using AssetType = AssetManager::AssetType;

// Holds the function that yields the type, not the type, so the table can be `constexpr` and the
// type is asked for on use.
struct Kind {
    AssetType kind;
    const engine::Type& (*type)();
};

constexpr Kind kKinds[] = {
    {AssetType::Object, &TypeOf<engine::Asset>},
    {AssetType::SceneNode, &TypeOf<SceneObject>},
    {AssetType::AudioClip, &TypeOf<engine::AudioClip>},
    {AssetType::AnimationClip, &TypeOf<engine::AnimationClip>},
    {AssetType::Material, &TypeOf<engine::Material>},
    {AssetType::Texture, &TypeOf<engine::Texture>},
    {AssetType::AnimatorController, &TypeOf<engine::AnimatorController>},
    {AssetType::Font, &TypeOf<engine::Font>},
    {AssetType::AnimatorOverrideController, &TypeOf<engine::AnimatorOverrideController>},
    {AssetType::TextAsset, &TypeOf<engine::TextFile>},
    {AssetType::Shader, &TypeOf<engine::Shader>},
    {AssetType::Sprite, &TypeOf<engine::Sprite>},
    {AssetType::Texture2D, &TypeOf<engine::PixelTexture>},
    {AssetType::RenderTexture, &TypeOf<engine::RenderTexture>},
    {AssetType::SpriteAtlas, &TypeOf<engine::SpriteAtlas>},
};

}  // namespace

const engine::Type* TypeToLoad(AssetType kind) {
    const auto found = std::ranges::find(kKinds, kind, &Kind::kind);
    // Text files are in the table only for `KindOf`; here they give null, just like a kind that is
    // not listed.
    return found == std::end(kKinds) || kind == AssetType::TextAsset ? nullptr : &found->type();
}

AssetType KindOf(const engine::Type& type) {
    const auto found = std::ranges::find_if(kKinds, [&](const Kind& kind) { return kind.type() == type; });
    // Types must be equal, so a subclass that is not listed counts as `Object`. An animator
    // controller does too, though it is listed.
    return found == std::end(kKinds) || found->kind == AssetType::AnimatorController ? AssetType::Object : found->kind;
}

}  // namespace ZR::Framework
