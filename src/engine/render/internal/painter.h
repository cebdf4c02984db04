// Turns draw items into the device's draw calls, and knows what is being drawn into and from where it is seen. With
// drawing off it does the same, short of calling the device.

#pragma once

#include "engine/render/graphics.h"

namespace engine {

class Shader;

struct View {
    /// The screen's, without one.
    Ref<RenderTexture> target;
    /// The whole target unless set.
    std::optional<PixelRect> viewport;
    /// Where the target's corner lies in the pixels that items give their scissors in.
    int32_t originX = 0;
    int32_t originY = 0;

    Ref<Camera> camera;
    Mat4 worldToView;
    /// Unless set, x and y are the viewport's pixels.
    std::optional<Mat4> projection;

    /// The same point of view, on the whole of another target.
    View Into(Ref<RenderTexture> other) const;
};

namespace Painter {

const View& CurrentView();
void SetView(View view);
Ref<RenderTexture> ScreenTarget();
Ref<RenderTexture> ActiveTarget();
const Ref<PropertyBlock>& Globals();

/// Within the viewport. Depth and stencil go together.
void Clear(std::optional<Color> color, bool depth);
/// With a replacement, that shader draws in place of the material's.
void Paint(const DrawItem& item, Shader* replacement = nullptr);
/// See `Graphics::Blit`. The area may reach beyond the destination.
void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination, std::optional<PixelRect> area = {},
          const Ref<Material>& material = nullptr, int32_t pass = DrawItem::kAllPasses);

DrawStatistics& Statistics();

}  // namespace Painter

/// Sets a view, and puts the earlier one back at its end.
class ViewScope {
public:
    explicit ViewScope(View view);
    ViewScope(const ViewScope&) = delete;
    ViewScope& operator=(const ViewScope&) = delete;
    ~ViewScope();

private:
    View earlier;
};

/// An empty draw list, which keeps its memory from one use to the next. Renders nest, so there may be several at once.
class BorrowedDrawList {
public:
    BorrowedDrawList();
    ~BorrowedDrawList();

    DrawList& operator*() const { return *list; }
    DrawList* operator->() const { return list.get(); }

private:
    std::unique_ptr<DrawList> list;
};

}  // namespace engine
