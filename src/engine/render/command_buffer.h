// Drawing commands that are recorded once and run as often as needed: by `Execute`, or by a camera at one of its
// stages.
//
//   buffer->GetTemporary(copy, {CommandBuffer::kTargetSize, CommandBuffer::kTargetSize});
//   buffer->Blit(CommandBuffer::kActiveTarget, copy);
//   buffer->SetGlobalTexture("_Behind", copy);
//
// Commands know a temporary texture by a property id, under which it is also a global texture. One that the buffer does
// not release stays readable until the buffer runs again, is cleared or is dropped.

#pragma once

#include <string_view>

#include "engine/render/render_texture.h"

namespace engine {

class Material;
class Renderer;

class CommandBuffer : public Asset {
public:
    /// In place of a temporary's id: the target that is active when the buffer starts to run.
    static constexpr int32_t kActiveTarget = -1;
    /// In place of a temporary's width or height: the rendering camera's, or else the active target's.
    static constexpr int32_t kTargetSize = -1;

    CommandBuffer();
    ~CommandBuffer() override;

    /// Drops the commands and the temporaries.
    void Clear();

    void GetTemporary(int32_t id, RenderTextureSpec spec, TextureFilter filter = TextureFilter::Linear);
    void ReleaseTemporary(int32_t id);
    /// See `Graphics::Blit`.
    void Blit(int32_t source, int32_t destination, Ref<Material> material = nullptr, int32_t pass = -1);
    /// Draws the renderer as it is when the buffer runs, enabled or not; without a material, with its own.
    void DrawRenderer(Ref<Renderer> renderer, Ref<Material> material = nullptr);
    void SetGlobalVector(std::string_view name, Vec4 value);
    void SetGlobalTexture(std::string_view name, int32_t temporary);

    /// Runs it now. The active target is the same afterwards. A command that names an unknown temporary is skipped,
    /// which is logged once.
    void Execute();

protected:
    void OnUnload() override;

private:
    struct Command;
    struct Temporary;
    struct Run;

    std::vector<Command> commands;
    std::vector<Temporary> temporaries;
    bool mistakeLogged = false;
};

}  // namespace engine
