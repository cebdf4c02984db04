/*
 * Writes the overrides that are set into a state and leaves its other fields alone.
 */
#include "engine/render/render_state.h"

namespace engine {

void StateOverrides::ApplyTo(RenderState& state) const {
    if (blend) state.blend = *blend;
    if (cull) state.cull = *cull;
    if (depthTest) state.depthTest = *depthTest;
    if (depthWrite) state.depthWrite = *depthWrite;
    if (colorWrite) state.colorWrite = *colorWrite;
    // Replaces the stencil state as a whole, masks included.
    if (stencil) state.stencil = *stencil;
}

}  // namespace engine
