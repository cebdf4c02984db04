// Drawing as a whole: switching it on, the global shader values, and the draws that need no component.
//
//   Graphics::Start();   // once the window is open
//   Graphics::DrawMesh(ghost, where, material, layer, block);
//
// Until `Start` succeeds, drawing is off: cameras still cull, sort, call their listeners and count draw calls, and
// only the pixels are missing. In a frame, the render phase draws the cameras and then the overlays into the screen's
// target; the GUI phase may draw over that with `DrawNow`, and ends by showing it in the window.

#pragma once

#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/render_texture.h"

namespace engine {

struct DrawStatistics {
    int32_t drawCalls = 0;
    int32_t triangles = 0;
    int32_t cameras = 0;
};

/// What the device is and can do. While drawing is off, the texts say so and the limits are the least allowed.
struct GraphicsInfo {
    std::string api = "None";
    std::string name = "None";
    std::string vendor = "None";
    std::string version = "None";
    /// 0 where the driver does not tell.
    int32_t deviceId = 0;
    int32_t vendorId = 0;
    int32_t memoryMegabytes = 0;
    /// Ten times the version of the shading language.
    int32_t shaderLevel = 0;
    int32_t maxTextureSize = 2048;
    int32_t maxSamples = 4;
    bool supportsImageEffects = true;
    bool multiThreaded = false;
    bool supportsMipStreaming = false;
};

class Graphics {
public:
    /// Switches drawing on, in the window's context, until the next reset. If there is no usable one, it logs what to
    /// install and answers false.
    NO_SCRIPT static bool Start();
    static bool IsDrawing();
    static GraphicsInfo Info();

    /// The samples for each pixel of the cameras that draw to the screen; 0 for none.
    static int32_t Multisampling();
    static void SetMultisampling(int32_t samples);

    /// The values and keywords that every shader sees.
    static Ref<PropertyBlock> Globals();

    /// What the window shows, as large as the screen. It keeps the last frame until the next one's render phase.
    static Ref<RenderTexture> ScreenTarget();
    /// What immediate draws go into, and read-backs come from.
    static Ref<RenderTexture> ActiveTarget();
    /// None means the screen. Until a camera renders, the world's x and y are then the target's pixels.
    static void SetActiveTarget(Ref<RenderTexture> target);
    /// Wipes the active target's colour, depth and stencil.
    static void Clear(Color color);

    /// Covers the destination, or the screen without one, with the source: through the material, which finds it as
    /// "_MainTex", or else as a plain copy. A negative pass means all of them. The active target stays as it is.
    static void Blit(Ref<Texture> source, Ref<RenderTexture> destination, Ref<Material> material = nullptr,
                     int32_t pass = -1);

    /// Has the cameras that see the layer draw the mesh in the coming render phase. The block's values are copied.
    static void DrawMesh(Ref<Mesh> mesh, Mat4 toWorld, Ref<Material> material, int32_t layer = 0,
                         Ref<PropertyBlock> block = nullptr, int32_t submesh = 0);
    /// Draws one pass at once, into the active target and with the rendering camera's view if there is one.
    static void DrawMeshNow(Ref<Mesh> mesh, Mat4 toWorld, Ref<Material> material, int32_t pass);
    NO_SCRIPT static void DrawNow(const DrawItem& item);

    /// Of everything that was drawn since the latest render phase began.
    static DrawStatistics Statistics();
};

}  // namespace engine
