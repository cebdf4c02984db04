// What the device's source files share: OpenGL's state, remembered so that it is set only when it changes.

#pragma once

#include <epoxy/gl.h>

#include "engine/render/internal/device.h"

namespace engine::gpu {

/// Uploads bind their texture here, so that they never disturb a draw that is being set up.
inline constexpr int32_t kUploadUnit = 15;
inline constexpr GLuint kViewBinding = 0;
inline constexpr GLuint kSkeletonBinding = 1;

void BindFramebuffer(GLuint framebuffer);
void BindVertexArray(GLuint layout);
void UseProgram(GLuint program);
void SetScissor(std::optional<PixelRect> scissor);
void SetState(const RenderState& state);

}  // namespace engine::gpu
