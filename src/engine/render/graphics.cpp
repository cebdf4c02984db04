/*
 * Runs the drawing of a frame and passes immediate calls on to `Painter`. One frame hook clears
 * the screen, renders the enabled cameras and draws the overlays over them; a later one copies the
 * picture to the window and presents it. `DrawMesh` only queues a request, which a draw source
 * offers to each camera and which is dropped when the cameras are done. The queue, the
 * multisampling setting and the reused camera list live in one resettable state.
 */
#include "engine/render/graphics.h"

#include <algorithm>

#include "engine/object/error.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/os/window.h"
#include "engine/render/internal/camera_render.h"
#include "engine/render/internal/device.h"
#include "engine/scene/frame.h"

namespace engine {
namespace {

/// The meshes that were asked for with `Graphics::DrawMesh`.
class MeshesOfOneFrame final : public DrawSource {
public:
    // Stays started for its whole life; without requests it adds nothing.
    MeshesOfOneFrame() { StartDrawing(); }

    // Copies the block's values, so that the caller may change or reuse its block right after the
    // call. The bounds are worked out once here instead of for each camera, which needs a mesh
    // that is not null.
    void Add(DrawItem item, int32_t layer, const Ref<PropertyBlock>& block) {
        if (block) item.properties = CopyOf(block);
        const Bounds bounds = item.mesh->GetBounds().Transformed(item.toWorld);
        requests.push_back({std::move(item), bounds, layer});
    }

    void Clear() {
        requests.clear();
        // Empties the blocks that were used but keeps them for the next frame, and leaves the
        // count at 0.
        for (; blocksInUse > 0; --blocksInUse) blocks[blocksInUse - 1]->Clear();
    }

    void Submit(DrawList& list) override {
        for (const auto& [item, bounds, layer] : requests) {
            if (list.Sees(layer) && list.Sees(bounds)) list.Add(item, {.position = bounds.center});
        }
    }

private:
    struct Request {
        DrawItem item;
        Bounds bounds;
        int32_t layer;
    };

    // Reuses blocks from earlier frames: if one frame needed three, a later one that needs two
    // takes the first two and makes none. The result refers into `blocks`, which the next call may
    // reallocate, so it has to be copied at once.
    const Ref<PropertyBlock>& CopyOf(const Ref<PropertyBlock>& block) {
        if (blocksInUse == blocks.size()) blocks.push_back(Make<PropertyBlock>());
        blocks[blocksInUse]->CopyValues(block);
        return blocks[blocksInUse++];
    }

    std::vector<Request> requests;
    std::vector<Ref<PropertyBlock>> blocks;
    size_t blocksInUse = 0;
};

struct GraphicsState {
    int32_t multisampling = 0;
    MeshesOfOneFrame meshes;
    /// Kept for its memory.
    std::vector<Ref<Camera>> cameras;
};

Resettable<GraphicsState> graphics{ResetStage::Engine};

void RenderCameras() {
    std::vector<Ref<Camera>>& cameras = graphics->cameras;
    EnabledCamerasByDepth(cameras);
    for (const Ref<Camera>& camera : cameras) {
        // An earlier camera's listeners may have switched it off.
        if (camera->IsActiveAndEnabled()) camera->Render();
    }
    // Lets go of the cameras, so that the list does not keep them alive between frames.
    cameras.clear();
}

void DrawOverlays() {
    const BorrowedDrawList list;
    // Without a camera, `Collect` asks the sources for their overlays instead of their scene
    // items.
    list->Collect(nullptr);
    Painter::SetView({});
    // No colour is given, so the cameras' pictures stay underneath.
    Painter::Clear(std::nullopt, true);
    for (size_t place = 0; place < list->Size(); ++place) Painter::Paint((*list)[place]);
}

void RenderFrame() {
    Painter::Statistics() = {};
    Painter::SetView({});
    Painter::Clear(Color::Black(), true);
    RenderCameras();
    // Not before the last camera, since all of them read the same requests. A mesh that is asked
    // for after this point waits for the next frame.
    graphics->meshes.Clear();
    DrawOverlays();
}

void ShowFrame() {
    // Off screen nobody would see the copy, and whoever wants the picture reads the screen's target.
    if (!gpu::IsOpen() || Window::Mode() != WindowMode::Visible) return;
    // If the screen's target has no resident surface, the copy is left out, but the window is
    // still presented.
    if (gpu::Surface* picture = Painter::ScreenTarget()->ResidentSurface()) {
        const Resolution window = Window::DrawableSize();
        picture->CopyToWindow(PixelRect::Nearest(Window::PictureArea()), {0, 0, window.width, window.height});
    }
    Window::Present();
}

constexpr int kAfterAllOverlays = 1000;
const FrameHook rendering{FramePhase::Render, &RenderFrame};
const FrameHook showing{FramePhase::Gui, &ShowFrame, kAfterAllOverlays};

}  // namespace

// A device that cannot be opened is logged and reported as false rather than thrown, so the caller
// can decide whether to go on without drawing.
bool Graphics::Start() {
    try {
        gpu::Open();
        return true;
    } catch (const Error& error) {
        Log::Error("Cannot draw: {0}. {1}", error.what(), Window::DriverAdvice);
        return false;
    }
}

bool Graphics::IsDrawing() {
    return gpu::IsOpen();
}

GraphicsInfo Graphics::Info() {
    return gpu::Info();
}

int32_t Graphics::Multisampling() {
    return graphics->multisampling;
}

void Graphics::SetMultisampling(int32_t samples) {
    // A negative count is stored as 0.
    graphics->multisampling = std::max(samples, 0);
}

Ref<PropertyBlock> Graphics::Globals() {
    return Painter::Globals();
}

Ref<RenderTexture> Graphics::ScreenTarget() {
    return Painter::ScreenTarget();
}

Ref<RenderTexture> Graphics::ActiveTarget() {
    return Painter::ActiveTarget();
}

void Graphics::SetActiveTarget(Ref<RenderTexture> target) {
    Painter::SetView(Painter::CurrentView().Into(std::move(target)));
}

void Graphics::Clear(Color color) {
    Painter::Clear(color, true);
}

void Graphics::Blit(Ref<Texture> source, Ref<RenderTexture> destination, Ref<Material> material, int32_t pass) {
    // Without a destination the picture goes to the screen's target, which need not be the active
    // one.
    Painter::Blit(source, destination.Identity() ? destination : ScreenTarget(), {}, material, pass);
}

void Graphics::DrawMesh(Ref<Mesh> mesh, Mat4 toWorld, Ref<Material> material, int32_t layer, Ref<PropertyBlock> block,
                        int32_t submesh) {
    // Checked here because both the submesh's range and the bounds are read from the mesh before
    // anything is queued.
    if (!mesh) return;
    graphics->meshes.Add({mesh, std::move(material), toWorld, mesh->Submesh(submesh)}, layer, block);
}

// Paints at once into the current view, so unlike `DrawMesh` it is neither culled nor sorted and
// takes no layer.
void Graphics::DrawMeshNow(Ref<Mesh> mesh, Mat4 toWorld, Ref<Material> material, int32_t pass) {
    Painter::Paint({.mesh = std::move(mesh), .material = std::move(material), .toWorld = toWorld, .pass = pass});
}

void Graphics::DrawNow(const DrawItem& item) {
    Painter::Paint(item);
}

DrawStatistics Graphics::Statistics() {
    return Painter::Statistics();
}

}  // namespace engine
