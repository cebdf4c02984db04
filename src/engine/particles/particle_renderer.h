#pragma once

#include "engine/render/renderer.h"

namespace engine {

class ParticleSystem;

enum class ParticleFacing {
    Camera,
    /// To the camera, with the picture's right along the particle's own velocity.
    Velocity,
    /// Lying in the world's plane of x and z.
    Ground,
    /// Along the object's axes.
    Object,
};

/// Draws the particles of the system beside it, in one draw call.
class ParticleRenderer final : public Renderer {
public:
    AUTHORED ParticleFacing facing = ParticleFacing::Camera;
    /// Facing the velocity, a particle is longer by the way that it flies in this many seconds.
    AUTHORED float stretch = 0;
    /// Each particle's shape; a square without one.
    AUTHORED Ref<Mesh> mesh;
    /// Draws the farthest first, rather than the oldest.
    AUTHORED bool sortByDistance = false;

    Bounds WorldBounds() override;
    NO_SCRIPT void AddItems(DrawList& list) override;

protected:
    Ref<Material> DefaultMaterial() const override;

private:
    struct Place {
        float depth;
        uint32_t particle;
    };

    Ref<Mesh> Shape() const;
    void Arrange(const ParticleSystem& system, Vec3 viewDirection);

    std::vector<Place> order;
    Ref<Mesh> batch;
};

}  // namespace engine
