/*
 * Opens the OpenGL context on the window, owns the driver's objects and issues the draws. One
 * shared record holds the context together with the bindings and states that were last set, and
 * the setters compare with it to spare the driver repeated calls. Code that changes one of these
 * must therefore go through the setters, or the record no longer matches the driver. Each handle
 * remembers the serial of its context, so that it deletes nothing once that context has gone.
 */
#include "engine/render/internal/device.h"

#include <algorithm>
#include <utility>

#include <SDL_video.h>

#include "engine/object/error.h"
#include "engine/os/window.h"
#include "engine/render/internal/gl_state.h"

namespace engine::gpu {
namespace {

// The buffer has this size however few bones are sent, because the shader's block must be backed
// in full.
constexpr GLsizeiptr kSkeletonBytes = Skin::kMaxBones * sizeof(Mat4);

struct Context {
    SDL_GLContext handle = nullptr;
    /// Tells this context from earlier ones; 0 while closed.
    uint32_t serial = 0;
    GraphicsInfo info;
    GLuint viewBuffer = 0;
    GLuint skeletonBuffer = 0;

    // These mirror what the driver has bound. Zero is also what a new context starts with, so the
    // record is right from the beginning.
    GLuint framebuffer = 0;
    GLuint vertexArray = 0;
    GLuint program = 0;
    PixelRect viewport;
    std::optional<PixelRect> scissor;
    // Empty means not yet set in this context, so the first draw sets everything.
    std::optional<RenderState> state;
    std::optional<bool> mirrored;
};

// Never freed, because static objects may still drop their resources while the process ends.
Context& Current() {
    static auto* context = new Context;
    return *context;
}

// The new record has serial 0, which makes every handle of the old context stale. Their objects
// went with the context, so nothing is left to delete.
void Close() {
    SDL_GL_DeleteContext(Current().handle);
    Current() = {};
}

std::string DriverText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

int32_t DriverNumber(GLenum name) {
    GLint number = 0;
    glGetIntegerv(name, &number);
    return number;
}

GraphicsInfo DescribeDevice() {
    // The extension counts in kilobytes: 8388608 becomes 8192 megabytes.
    const bool tellsMemory = epoxy_has_gl_extension("GL_NVX_gpu_memory_info");
    // A 3.2 context gives shader level 32. The texture size is the smaller of two limits, since a
    // surface may need both a texture and renderbuffers of its size.
    return {.api = "OpenGLES3",
            .name = DriverText(GL_RENDERER),
            .vendor = DriverText(GL_VENDOR),
            .version = DriverText(GL_VERSION),
            .memoryMegabytes = tellsMemory ? DriverNumber(GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX) / 1024 : 0,
            // From ES 3.0 on, the language has the version of the interface.
            .shaderLevel = DriverNumber(GL_MAJOR_VERSION) * 10 + DriverNumber(GL_MINOR_VERSION),
            .maxTextureSize = std::min(DriverNumber(GL_MAX_TEXTURE_SIZE), DriverNumber(GL_MAX_RENDERBUFFER_SIZE)),
            .maxSamples = DriverNumber(GL_MAX_SAMPLES)};
}

GLuint MakeUniformBuffer(GLuint binding, GLsizeiptr size) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    // This binds the buffer to the numbered binding point and to the general target at once, so
    // the next call fills the right buffer. Later uploads keep the same buffer and need not repeat
    // it.
    glBindBufferBase(GL_UNIFORM_BUFFER, binding, buffer);
    glBufferData(GL_UNIFORM_BUFFER, size, nullptr, GL_STREAM_DRAW);
    return buffer;
}

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

GLenum ToGl(Comparison comparison) {
    // The names must stand in the order of the enum's values. The remainder keeps an odd value
    // inside the table: 9 becomes 1, which is `GL_LESS`.
    constexpr GLenum names[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return names[static_cast<size_t>(comparison) % std::size(names)];
}

GLenum ToGl(StencilOp operation) {
    constexpr GLenum names[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT};
    return names[static_cast<size_t>(operation) % std::size(names)];
}

void SetBlend(BlendMode mode) {
    Switch(GL_BLEND, mode != BlendMode::Opaque);
    const auto colors = [](GLenum source, GLenum target) {
        // Alpha adds up as coverage in every blended mode: a source of 0.5 over a target of 0.5
        // gives 0.5 + 0.5 * 0.5 = 0.75.
        glBlendFuncSeparate(source, target, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    };
    switch (mode) {
        case BlendMode::Opaque: break;
        case BlendMode::Alpha: colors(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Premultiplied: colors(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Additive: colors(GL_SRC_ALPHA, GL_ONE); break;
        case BlendMode::Multiply: colors(GL_DST_COLOR, GL_ZERO); break;
        case BlendMode::Screen: colors(GL_ONE, GL_ONE_MINUS_SRC_COLOR); break;
    }
}

void SetStencil(const StencilState& stencil) {
    // A test that passes everything and keeps the old value has no effect, so it is switched off.
    Switch(GL_STENCIL_TEST, stencil.test != Comparison::Always || stencil.onPass != StencilOp::Keep);
    glStencilFunc(ToGl(stencil.test), stencil.reference, stencil.readMask);
    // A pixel that fails the stencil or depth test changes no stencil. `Surface::Drawn` relies on
    // this.
    glStencilOp(GL_KEEP, GL_KEEP, ToGl(stencil.onPass));
    glStencilMask(stencil.writeMask);
}

}  // namespace

void Open() {
    if (IsOpen()) return;
    if (!Window::CanDraw()) throw Error("no window is open that can draw");
    SDL_GLContext handle = SDL_GL_CreateContext(Window::Handle());
    if (!handle) throw Error(SDL_GetError());

    // Kept outside the record, which `Close` resets; otherwise a second context would get serial 1
    // again, and old handles would pass for its own.
    static uint32_t contextsMade = 0;
    Context& context = Current();
    context.handle = handle;
    context.serial = ++contextsMade;
    Window::OnClosing() += &Close;

    context.info = DescribeDevice();
    context.viewBuffer = MakeUniformBuffer(kViewBinding, sizeof(ViewUniforms));
    context.skeletonBuffer = MakeUniformBuffer(kSkeletonBinding, kSkeletonBytes);
    // Rows are packed without padding. A row of 5 RGB pixels has 15 bytes, where the default
    // alignment of 4 would step 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
}

bool IsOpen() {
    return Current().handle != nullptr;
}

const GraphicsInfo& Info() {
    return Current().info;
}

Handle::Handle(Kind kind) : kind(kind), context(Current().serial) {
    switch (kind) {
        case Kind::Texture: glGenTextures(1, &id); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &id); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &id); break;
        case Kind::Buffer: glGenBuffers(1, &id); break;
        case Kind::VertexArray: glGenVertexArrays(1, &id); break;
        case Kind::Program: id = glCreateProgram(); break;
    }
}

// The source is left with id 0, which its destructor skips.
Handle::Handle(Handle&& other) noexcept : kind(other.kind), id(std::exchange(other.id, 0)), context(other.context) {}

Handle& Handle::operator=(Handle&& other) noexcept {
    // The old object moves into `other` and is deleted along with that; for a temporary, at the
    // end of the statement.
    std::swap(kind, other.kind);
    std::swap(id, other.id);
    std::swap(context, other.context);
    return *this;
}

// The driver hands an id out again, so one that goes must not be remembered as bound.
Handle::~Handle() {
    if (id == 0 || IsStale()) return;
    switch (kind) {
        case Kind::Texture: glDeleteTextures(1, &id); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &id); break;
        case Kind::Buffer: glDeleteBuffers(1, &id); break;
        case Kind::Framebuffer:
            if (Current().framebuffer == id) BindFramebuffer(0);
            glDeleteFramebuffers(1, &id);
            break;
        case Kind::VertexArray:
            if (Current().vertexArray == id) BindVertexArray(0);
            glDeleteVertexArrays(1, &id);
            break;
        case Kind::Program:
            if (Current().program == id) UseProgram(0);
            glDeleteProgram(id);
            break;
    }
}

bool Handle::IsStale() const {
    return context != Current().serial;
}

void BindFramebuffer(GLuint framebuffer) {
    // The exchange records the new binding and hands back the old one to compare. Only the drawing
    // side is remembered; whoever reads binds the read side directly.
    if (std::exchange(Current().framebuffer, framebuffer) != framebuffer) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    }
}

void BindVertexArray(GLuint layout) {
    if (std::exchange(Current().vertexArray, layout) != layout) glBindVertexArray(layout);
}

void UseProgram(GLuint program) {
    if (std::exchange(Current().program, program) != program) glUseProgram(program);
}

void SetScissor(std::optional<PixelRect> scissor) {
    if (std::exchange(Current().scissor, scissor) == scissor) return;
    Switch(GL_SCISSOR_TEST, scissor.has_value());
    // GL refuses negative sizes. A width of -5 becomes 0, and since the test stays on, nothing is
    // drawn.
    if (scissor) glScissor(scissor->x, scissor->y, std::max(scissor->width, 0), std::max(scissor->height, 0));
}

void SetState(const RenderState& state) {
    const std::optional<RenderState> old = std::exchange(Current().state, state);
    if (old == state) return;
    // Blending and stencil are compared separately; the cheaper settings below are all sent again
    // on any change.
    if (!old || old->blend != state.blend) SetBlend(state.blend);
    if (!old || old->stencil != state.stencil) SetStencil(state.stencil);
    Switch(GL_CULL_FACE, state.cull != CullMode::Off);
    glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    // Switching the test off switches writing off too.
    Switch(GL_DEPTH_TEST, state.depthTest != Comparison::Always || state.depthWrite);
    glDepthFunc(ToGl(state.depthTest));
    glDepthMask(state.depthWrite);
    glColorMask(state.colorWrite, state.colorWrite, state.colorWrite, state.colorWrite);
}

void SetView(const ViewUniforms& view) {
    glBindBuffer(GL_UNIFORM_BUFFER, Current().viewBuffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof view, &view, GL_STREAM_DRAW);
}

void SetBones(std::span<const Mat4> bones) {
    glBindBuffer(GL_UNIFORM_BUFFER, Current().skeletonBuffer);
    // Fresh storage, so that the driver need not wait for the draws that still read the old.
    glBufferData(GL_UNIFORM_BUFFER, kSkeletonBytes, nullptr, GL_STREAM_DRAW);
    // Bones beyond `kMaxBones` are cut off, since they would not fit the block.
    glBufferSubData(GL_UNIFORM_BUFFER, 0, std::min<GLsizeiptr>(bones.size_bytes(), kSkeletonBytes), bones.data());
}

void Draw(const DrawCall& call) {
    Context& context = Current();
    call.target.BindForDrawing();
    // Call this once for each draw: it also updates what the surface knows of its depth.
    const RenderState state = call.target.Drawn(call.state);
    if (std::exchange(context.viewport, call.viewport) != call.viewport) {
        glViewport(call.viewport.x, call.viewport.y, call.viewport.width, call.viewport.height);
    }
    // Clockwise triangles are the front ones. A mirroring matrix reverses their winding, so the
    // rule turns round with it.
    if (std::exchange(context.mirrored, call.mirrored) != call.mirrored) glFrontFace(call.mirrored ? GL_CCW : GL_CW);
    SetScissor(call.scissor);
    SetState(state);
    BindVertexArray(call.geometry.Id());
    // The offset is in bytes: a range that starts at index 6 starts at byte 24. The index buffer
    // comes with the vertex array.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.range.count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(call.range.first * sizeof(uint32_t)));
}

}  // namespace engine::gpu
