// The graphics device: the only part of the engine that speaks OpenGL. Nothing but `Open`, `IsOpen` and `Info` may be
// used while it is closed, except that a resource may be dropped at any time.

#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/graphics.h"

namespace engine::gpu {

/// Makes a context on the window, which lasts until that closes. Throws `Error` if there is none to be had.
void Open();
bool IsOpen();
const GraphicsInfo& Info();

/// Owns one object of the driver.
class Handle {
public:
    enum class Kind { Texture, Renderbuffer, Framebuffer, Buffer, VertexArray, Program };

    Handle() = default;
    explicit Handle(Kind kind);
    Handle(Handle&& other) noexcept;
    Handle& operator=(Handle&& other) noexcept;
    ~Handle();

    uint32_t Id() const { return id; }
    /// Whether the context that it was made in has gone, and the object with it.
    bool IsStale() const;

private:
    Kind kind = Kind::Texture;
    uint32_t id = 0;
    uint32_t context = 0;
};

/// A resource of an earlier context is as good as none.
template <class Resource>
bool IsUsable(const std::unique_ptr<Resource>& resource) {
    return resource && !resource->IsStale();
}

class Image {
public:
    Image(int32_t width, int32_t height, PixelFormat format, bool mipmaps);

    bool IsStale() const { return texture.IsStale(); }
    uint32_t Id() const { return texture.Id(); }

    /// The bitmap has the image's size and format.
    void Upload(const Bitmap& pixels, PixelRect block);
    void BindTo(int32_t unit, TextureFilter filter, TextureWrap wrap);

private:
    Handle texture{Handle::Kind::Texture};
    bool mipmaps;
    std::optional<std::pair<TextureFilter, TextureWrap>> sampling;
};

/// What draws go into. It starts cleared.
class Surface {
public:
    /// Throws `Error` if the device cannot make it.
    explicit Surface(const RenderTextureSpec& spec);

    bool IsStale() const { return image.IsStale(); }

    /// Makes it the target of the draws that follow.
    void BindForDrawing();
    /// Depth and stencil go together. Where nothing has changed them since they were last cleared whole, they are
    /// left as they are: clearing them again would change no pixel, and costs a pass over the whole surface.
    void Clear(PixelRect area, std::optional<Color> color, bool depth);
    /// Notes a draw into it in that state, and gives the state to draw in: a depth test that every pixel would pass
    /// against a depth just cleared to the far plane is left out, which spares a read of the depth for each pixel.
    RenderState Drawn(const RenderState& state);
    void Discard();

    /// What has been drawn, with its samples merged.
    Image& Resolved();
    Bitmap Read();
    /// Scales it into an area of the window's frame buffer, and blacks out the rest of the window.
    void CopyToWindow(PixelRect area, PixelRect window);

private:
    bool IsMultisampled() const { return multisampled.Id() != 0; }

    PixelRect whole;
    Image image;
    Handle framebuffer{Handle::Kind::Framebuffer};
    Handle multisampled;
    Handle colorSamples;
    Handle depthStencil;
    bool unresolved = false;
    /// Whether depth and stencil hold everywhere what a clear leaves.
    bool depthCleared = false;
};

class Geometry {
public:
    Geometry();

    bool IsStale() const { return layout.IsStale(); }
    uint32_t Id() const { return layout.Id(); }

    void Upload(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                std::span<const BoneWeights> weights);

private:
    Handle layout{Handle::Kind::VertexArray};
    Handle vertexBuffer{Handle::Kind::Buffer};
    Handle indexBuffer{Handle::Kind::Buffer};
    Handle weightBuffer;
    bool uploaded = false;
};

struct Uniform {
    enum class Kind { Int, Float, Vec2, Vec3, Vec4, Matrix, Sampler };

    std::string name;
    Kind kind = Kind::Float;
    int32_t location = 0;
    /// Of a sampler.
    int32_t unit = 0;
    /// What the program holds now, so that it need not be told again.
    Vec4 value;
};

class Program {
public:
    /// Throws `Error` with what the compiler says.
    Program(const std::string& vertexText, const std::string& fragmentText);

    bool IsStale() const { return program.IsStale(); }
    /// Those outside the blocks that the device itself fills.
    const std::vector<Uniform>& Uniforms() const { return uniforms; }

    void Use();
    // These take a uniform's index, and need the program to be in use.
    void SetVector(size_t uniform, Vec4 value);
    void SetMatrix(size_t uniform, const Mat4& value);

private:
    void FindUniforms();

    Handle program{Handle::Kind::Program};
    std::vector<Uniform> uniforms;
};

/// The block `View` of shaders/common.glsli.
struct ViewUniforms {
    Mat4 worldToClip;
    Mat4 worldToView;
    Vec4 cameraPosition;
    Vec4 clipPlanes;
    Vec4 viewportSize;
    Vec4 time;
    Vec4 lightDirection;
    Vec4 lightColor;
    Vec4 ambientLight;
    Vec4 fogColor;
    Vec4 fogRange;
};

void SetView(const ViewUniforms& view);
void SetBones(std::span<const Mat4> bones);

struct DrawCall {
    Surface& target;
    PixelRect viewport;
    std::optional<PixelRect> scissor;
    const RenderState& state;
    /// Whether the matrices turn triangles inside out.
    bool mirrored;
    const Geometry& geometry;
    IndexRange range;
};

/// With the program that is in use.
void Draw(const DrawCall& call);

}  // namespace engine::gpu
