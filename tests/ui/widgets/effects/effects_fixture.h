// An engine that really draws, with the game's log heard and its scheduler running, and small pictures to post-process.

#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "support/engine/render_fixture.h"

namespace testing_support {

class EffectsFixture : public RenderFixture {
protected:
    EffectsFixture();

    /// A flat quad of the colour over the rectangle, in the pixels of `MakePixelCamera`; nearer with a smaller z.
    static engine::Ref<engine::MeshRenderer> Panel(engine::Rect rect, engine::Color color, float z = 0);
    /// Saves the screen in the build's pictures/<name>.png, for a person to look at.
    static void Keep(std::string_view name);
    /// What the texture holds, as a colour, at the fraction of its size.
    static engine::Color TexturePixel(const engine::Ref<engine::Texture>& texture, float x, float y);
};

}  // namespace testing_support
