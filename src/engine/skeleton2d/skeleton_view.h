// The two components that show a 2D skeleton: one on a canvas, and one in the world.
//
//   "SkeletonGraphic": {"skeleton": "heroes/owl.skeleton.json", "startingAnimation": "idle"}
//
//   graphic->Player()->SetAnimation(0, "bow", false);

#pragma once

#include "engine/animation/playback.h"
#include "engine/render/renderer.h"
#include "engine/skeleton2d/skeleton_player.h"
#include "engine/ui/graphics/graphic.h"

namespace engine {

/// What the two have in common.
class SkeletonView {
public:
    /// Another one starts afresh, with a new player.
    AUTHORED Ref<Skeleton> skeleton;
    /// Plays on track 0 from the start; empty for none.
    AUTHORED std::string startingAnimation;
    AUTHORED bool loop = true;
    AUTHORED float speed = 1;
    AUTHORED TimeSource timeSource = TimeSource::Game;

    /// Never none.
    Ref<SkeletonPlayer> Player();

protected:
    virtual ~SkeletonView() = default;

    /// Moves on by this frame. Answers whether the pose may differ from that of the last call.
    bool AdvanceOneFrame();

private:
    Ref<SkeletonPlayer> player;
    uint32_t seenVersion = 0;
};

/// The skeleton's origin lies at the pivot, and a pixel is one unit of the canvas. The rectangle's size matters only to
/// the pointer.
class SkeletonGraphic : public Graphic, public SkeletonView {
public:
    void OnLateUpdate() override;

protected:
    NO_SCRIPT void BuildMesh(UiMesh& mesh) override;
};

/// Draws in its object's x-y plane.
class SkeletonRenderer : public Renderer, public SkeletonView {
public:
    AUTHORED Color color = Color::White();
    AUTHORED float pixelsPerUnit = 100;

    void OnLateUpdate() override;
    Bounds WorldBounds() override;
    NO_SCRIPT void AddItems(DrawList& list) override;

protected:
    Ref<Material> DefaultMaterial() const override;

private:
    /// Neighbouring pictures of one texture, which are one draw call.
    struct Run {
        Ref<Texture> texture;
        IndexRange range;
    };

    void UpdateMesh();
    Mat4 SkeletonToWorld() const;

    Ref<Mesh> mesh;
    std::vector<Run> runs;
    Weak<SkeletonPlayer> meshPlayer;
    uint32_t meshVersion = 0;
};

}  // namespace engine
