// Generic clips that act on the scene: objects switched on or off, animations, layer weights, sounds, pictures,
// self-destruction, fades, placed models and the sky box.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/object/map.h"
#include "engine/scene/asset.h"
#include "engine/sequence/clip_asset.h"

namespace engine {
class Animator;
class AudioClip;
class Image;
class Material;
class SequenceGraph;
}  // namespace engine

namespace ZR {
class AnimationManager;

// The values are written out over a fixed 32-bit type, so they do not depend on the order of the
// names; keep the existing numbers when adding a kind.
enum class AudioType : int32_t { Sound = 0, Voice = 1, BGM = 2 };
}  // namespace ZR

namespace ZR::Framework {

// Hooks the clip's start alone. With no override for the stop or for a frame, nothing in this
// class puts the object back when the clip ends.
class PlayableBehaviourActivation : public engine::ClipBehaviour {
public:
    void OnClipStart() override;

    Ref<SceneObject> obj;
    std::string objPath;
    bool isActive = false;
    bool isFirst = true;
};

// The asset can name its target in two ways, by exposed reference and by path, and the behaviour
// has a field for each: an object and a path.
class PlayableActivation : public engine::ClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;

    AUTHORED engine::ExposedReference obj;
    Ref<SceneObject> _obj;
    AUTHORED std::string objPath;
    AUTHORED bool isActive = false;
};

class PlayableBehaviourAnimation : public engine::ClipBehaviour {
public:
    void OnClipStart() override;

    Ref<engine::Animator> animator;
    std::string animatorPath;
    std::string animName;
    Ref<::ZR::AnimationManager> animationManager;
    bool isFirst = true;
};

class PlayableAnimation : public engine::ClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;

    AUTHORED engine::ExposedReference animator;
    Ref<engine::Animator> _animator;
    AUTHORED std::string animatorPath;
    AUTHORED std::string animName;
};

// Has no animator field, unlike PlayableBehaviourAnimation: a path is all that says which animator
// is meant.
class PlayableBehaviourAnimatorWeight : public engine::ClipBehaviour {
public:
    void OnClipStart() override;

    std::string animatorPath;
    // Called `layerName` in the asset; the two spellings have to be matched by hand when the
    // fields are copied.
    std::string layName;
    float weight = 0;
    bool isFirst = true;
};

class PlayableAnimatorWeight : public engine::ClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;

    AUTHORED std::string animatorPath;
    AUTHORED std::string layerName;
    AUTHORED float weight = 0;
};

class PlayableBehaviourAudio : public engine::ClipBehaviour {
public:
    void OnClipStart() override;

    ::ZR::AudioType audioType = ::ZR::AudioType::Sound;
    Ref<engine::AudioClip> blueprint;
    std::string clipPath;
    bool isFirst = true;
};

class PlayableAudio : public engine::ClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;

    AUTHORED ::ZR::AudioType audioType = ::ZR::AudioType::Sound;
    /// Resolved and copied, not played.
    AUTHORED engine::ExposedReference blueprint;
    Ref<engine::AudioClip> _blueprint;
    AUTHORED std::string clipPath;
};

// Hooks the preparing of frames instead of the clip's start, so work meant to happen once needs a
// guard; `isFirst` starts out true in a new behaviour.
class PlayableBehaviourBackGround : public engine::ClipBehaviour {
public:
    void OnPrepareFrame(float deltaTime) override;

    Ref<engine::Image> image;
    Ref<engine::Asset> picObj;
    bool isFirst = true;
};

class PlayableBackGround : public engine::ClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;

    // The behaviour has no path field, just an `image` reference, so a path has to be turned into
    // an image before it can be handed on.
    AUTHORED std::string imagePath;
    AUTHORED engine::ExposedReference picObj;
    Ref<engine::Asset> _picObj;
};

class PlayableBehaviourDestroy : public engine::ClipBehaviour {
public:
    void OnClipStart() override;

    std::string path;
    float delayTime = 0;
    bool isFirst = true;
};

class PlayableDestroy : public engine::ClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;

    AUTHORED std::string path;
    AUTHORED float delayTime = 0;
};

// Declared ahead of its behaviour, the reverse of the other pairs here, because the behaviour has
// a field of the nested FadeMode, which needs this class to be complete.
class PlayableFade : public engine::ClipAsset {
public:
    enum class FadeMode : int32_t { FadeOut = 0 };

    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;

    AUTHORED std::string modelPath;
    AUTHORED FadeMode fadeMode = FadeMode::FadeOut;
    AUTHORED bool isFadeOut = false;
    /// Not used.
    Ref<SceneObject> temp;
};

class PlayableBehaviourFade : public engine::ClipBehaviour {
public:
    void OnClipStart() override;

    std::string modelPath;
    PlayableFade::FadeMode fadeMode = PlayableFade::FadeMode::FadeOut;
    bool isFadeOut = false;
    // Has no counterpart in the asset, so it is not among the values an author can set on the
    // clip.
    float fadeValue = 0.3f;
    bool isFirst = true;
};

// Takes a Transform and an object, where the asset stores paths for both: this class has no path
// of its own to look up.
class PlayableBehaviourControl : public engine::ClipBehaviour {
public:
    void OnClipStart() override;

    Ref<Transform> root;
    Ref<SceneObject> blueprint;
    bool isFirst = true;
};

class PlayableControl : public engine::ClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;

    AUTHORED std::string rootPath;
    /// Not used.
    AUTHORED Ref<SceneObject> blueprint;
    AUTHORED std::string blueprintPath;
    /// A row of the `Unit` table, or empty.
    AUTHORED std::string unitId;
    /// The instance, kept across graph builds while it lives.
    Ref<SceneObject> temp;
};

// Differs from PlayableBehaviourControl in holding the paths, the unit and the instance itself.
// `temp` lives in the behaviour here, so a newly made behaviour starts with no instance.
class PlayableBehaviourControlTime : public engine::ClipBehaviour {
public:
    void OnPrepareFrame(float deltaTime) override;

    std::string rootPath;
    std::string blueprintPath;
    // The asset spells it `unitId`.
    std::string unitID;
    Ref<SceneObject> temp;
    bool isFirst = true;
};

class PlayableControlTime : public engine::ClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;

    AUTHORED std::string rootPath;
    /// Not used.
    AUTHORED Ref<SceneObject> blueprint;
    AUTHORED std::string blueprintPath;
    AUTHORED std::string unitId;
};

// Has no `isFirst` flag, unlike the other behaviours here, and is the one that hooks the clip's
// stop as well as its start, so both ends of the clip concern it.
class PlayableBehaviourChangeSkyBox : public engine::ClipBehaviour {
public:
    void OnGraphStart() override;
    void OnClipStart() override;
    void OnClipStop() override;

    Ref<engine::Material> targetSkyBoxMat;
    // Run-time state without a field in the asset, which authors just the one material.
    Ref<engine::Material> FormerMat;
};

class PlayableChangeSkyBox : public engine::ClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;

    AUTHORED Ref<engine::Material> mat;
};

}  // namespace ZR::Framework
