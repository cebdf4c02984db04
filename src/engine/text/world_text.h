#pragma once

#include <string>

#include "engine/render/renderer.h"
#include "engine/text/text_quads.h"

namespace engine {

/// Text in the scene, in its object's x-y plane, read from the side of -z. Its fields may be changed at any time.
class WorldText : public Renderer {
public:
    AUTHORED std::string text;
    /// With lengths in the object's own units.
    AUTHORED TextStyle style{.size = 1,
                             .horizontal = HorizontalAlignment::Center,
                             .vertical = VerticalAlignment::Middle,
                             .wrap = false,
                             .minSize = 0.1f};
    AUTHORED Color color = Color::White();
    AUTHORED TextEffects effects{.outlineWidth = 0.05f, .shadowOffset = {0.05f, -0.05f}};
    /// What the text is aligned and wrapped in. Left empty, the text is aligned to the origin.
    AUTHORED Rect box;

    /// Around the lines, in the object's own space.
    Rect TextBounds();

    Bounds WorldBounds() override;
    NO_SCRIPT void AddItems(DrawList& list) override;

protected:
    Ref<Material> DefaultMaterial() const override;

private:
    void Arrange();
    void Rebuild();

    TextLayout layout;
    TextQuads quads;
    Ref<Mesh> mesh;
    bool meshIsStale = true;
    TextPaint builtPaint;
};

}  // namespace engine
