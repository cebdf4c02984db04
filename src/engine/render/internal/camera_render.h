#pragma once

#include "engine/render/camera.h"
#include "engine/render/internal/painter.h"

namespace engine {

/// Fills the list with the enabled cameras, in the order in which they render.
void EnabledCamerasByDepth(std::vector<Ref<Camera>>& cameras);

/// One render of one camera, from its listeners' first call to its last image effect.
class CameraRender {
public:
    static void Run(const Ref<Camera>& camera, Ref<Shader> replacement);

private:
    CameraRender(const Ref<Camera>& camera, Ref<Shader> replacement);

    void Draw();
    void DrawDepthNormals();
    void ClearBackground();
    void DrawSky(const Ref<Material>& sky);
    void DrawItems(size_t first, size_t end, Shader* shader);
    void RunCommandBuffers(CameraStage stage);
    /// Takes the picture through the image effects to the destination, and gives it back to the pool.
    void Deliver(Ref<RenderTexture> picture);

    bool CoversDestination() const;
    /// The index of the first enabled image effect from this component on, if there is one.
    std::optional<size_t> NextEffect(size_t from) const;

    Ref<Camera> camera;
    Ref<SceneObject> owner;
    Ref<Shader> replacement;
    Ref<RenderTexture> destination;
    PixelRect area;
    View view;
    BorrowedDrawList list;
};

}  // namespace engine
