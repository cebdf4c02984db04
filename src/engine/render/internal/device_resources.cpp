/*
 * Builds and fills what draws work with: images, surfaces, geometry and shader programs.
 * Framebuffers, vertex arrays and programs are bound through the device's remembering setters,
 * while textures, renderbuffers and buffers are bound directly before each use. A multisampled
 * surface draws into a second framebuffer and is merged into its image only when someone asks for
 * the result. Programs list their uniforms once after linking, and later skip vector values that
 * they already hold. Constructors throw `Error` when the device's limits, the driver or the shader
 * compiler refuse.
 */
#include <algorithm>
#include <bit>
#include <cstddef>
#include <utility>

#include "engine/object/error.h"
#include "engine/object/format.h"
#include "engine/render/internal/gl_state.h"

namespace engine::gpu {
namespace {

// The sized format in which the driver stores the pixels, and the layout in which they are handed
// over as bytes. The two must be a pair that GL allows.
struct GlFormat {
    GLenum stored;
    GLenum given;
};

GlFormat ToGl(PixelFormat format) {
    switch (format) {
        case PixelFormat::Rgb: return {GL_RGB8, GL_RGB};
        case PixelFormat::Red:
        // Alpha alone is stored in the red channel; the constructor of `Image` sets the swizzle
        // that turns it back into alpha.
        case PixelFormat::Alpha: return {GL_R8, GL_RED};
        default: return {GL_RGBA8, GL_RGBA};
    }
}

GLint ToGl(TextureWrap wrap) {
    return wrap == TextureWrap::Repeat   ? GL_REPEAT
           : wrap == TextureWrap::Mirror ? GL_MIRRORED_REPEAT
                                         : GL_CLAMP_TO_EDGE;
}

void BindTexture(int32_t unit, GLuint texture) {
    // The unit stays active afterwards, and the callers' next texture calls count on that.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

/// Attaches it to the framebuffer that is bound.
Handle AttachRenderbuffer(GLenum attachment, GLenum format, PixelRect size, int32_t samples) {
    Handle buffer(Handle::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Id());
    // One sample or fewer is passed as 0, which gives ordinary storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, format, size.width, size.height);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Id());
    return buffer;
}

void BlitFramebuffer(GLuint from, PixelRect source, GLuint to, PixelRect target) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    BindFramebuffer(to);
    // The scissor test would cut a copy just as it cuts a draw.
    SetScissor(std::nullopt);
    SetState({});
    // Equal rectangles are copied pixel by pixel, as merging samples requires; an 800 x 600 source
    // on a 1600 x 1200 target is smoothed. The source is read from its corner (0, 0).
    glBlitFramebuffer(0, 0, source.width, source.height, target.x, target.y, target.x + target.width,
                      target.y + target.height, GL_COLOR_BUFFER_BIT, source == target ? GL_NEAREST : GL_LINEAR);
}

/// The attributes' locations in shaders/vertex.glsli.
enum Attribute : GLuint { kPosition, kUv, kColor, kNormal, kExtra, kBones, kWeights };

const void* Offset(size_t bytes) {
    // While a buffer is bound, GL takes the pointer argument as a byte offset into it.
    return reinterpret_cast<const void*>(bytes);
}

void DescribeVertices() {
    const auto describe = [](Attribute attribute, GLint count, GLenum type, size_t offset) {
        glEnableVertexAttribArray(attribute);
        // Bytes are normalised and floats are not: a colour byte of 51 reaches the shader as 0.2.
        // The call also ties the attribute to the array buffer bound at the time, so the vertex
        // buffer must be bound first.
        glVertexAttribPointer(attribute, count, type, type != GL_FLOAT, sizeof(Vertex), Offset(offset));
    };
    describe(kPosition, 3, GL_FLOAT, offsetof(Vertex, position));
    describe(kUv, 2, GL_FLOAT, offsetof(Vertex, uv));
    describe(kColor, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    describe(kNormal, 3, GL_FLOAT, offsetof(Vertex, normal));
    describe(kExtra, 4, GL_FLOAT, offsetof(Vertex, extra));
}

void DescribeWeights() {
    // The variant for integers, because the shader uses these as bone numbers; the weights below
    // stay floats.
    glVertexAttribIPointer(kBones, 4, GL_UNSIGNED_BYTE, sizeof(BoneWeights), Offset(offsetof(BoneWeights, bones)));
    glVertexAttribPointer(kWeights, 4, GL_FLOAT, GL_FALSE, sizeof(BoneWeights), Offset(offsetof(BoneWeights, weights)));
}

template <class GetNumber, class GetLog>
std::string InfoLog(GLuint object, GetNumber getNumber, GetLog getLog) {
    GLint length = 0;
    getNumber(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length), '\0');
    getLog(object, length, &length, log.data());
    // The length asked for counts the closing zero and the length written does not, so this trims
    // it.
    log.resize(static_cast<size_t>(length));
    return log;
}

/// The stage lives as long as the program that it is attached to.
void AttachStage(GLuint program, GLenum kind, const std::string& text) {
    const GLuint stage = glCreateShader(kind);
    glAttachShader(program, stage);
    // This only marks the stage while it is attached. If compiling fails below, it goes together
    // with the program.
    glDeleteShader(stage);

    const char* start = text.c_str();
    glShaderSource(stage, 1, &start, nullptr);
    glCompileShader(stage);
    GLint compiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    if (!compiled) throw Error(InfoLog(stage, glGetShaderiv, glGetShaderInfoLog));
}

void BindBlock(GLuint program, const char* name, GLuint binding) {
    const GLuint block = glGetUniformBlockIndex(program, name);
    // A program that does not use the block has no index for it, which is no error.
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(program, block, binding);
}

std::optional<Uniform::Kind> KindOf(GLenum type) {
    switch (type) {
        case GL_INT:
        case GL_BOOL: return Uniform::Kind::Int;
        case GL_FLOAT: return Uniform::Kind::Float;
        case GL_FLOAT_VEC2: return Uniform::Kind::Vec2;
        case GL_FLOAT_VEC3: return Uniform::Kind::Vec3;
        case GL_FLOAT_VEC4: return Uniform::Kind::Vec4;
        case GL_FLOAT_MAT4: return Uniform::Kind::Matrix;
        case GL_SAMPLER_2D: return Uniform::Kind::Sampler;
        default: return std::nullopt;
    }
}

}  // namespace

Image::Image(int32_t width, int32_t height, PixelFormat format, bool mipmaps) : mipmaps(mipmaps) {
    if (std::max(width, height) > Info().maxTextureSize) {
        throw Error(Format("{0} x {1} is more than the device's {2}", width, height, Info().maxTextureSize));
    }
    // Uploads have a unit to themselves, so they do not disturb the textures bound for a program's
    // samplers.
    BindTexture(kUploadUnit, Id());
    // The storage is fixed once made, so all levels are counted in advance, down to a single
    // pixel: 256 gives 9, and so does 300.
    const auto levels = mipmaps ? std::bit_width(static_cast<uint32_t>(std::max(width, height))) : 1;
    glTexStorage2D(GL_TEXTURE_2D, static_cast<GLsizei>(levels), ToGl(format).stored, width, height);
    if (format == PixelFormat::Alpha) {
        // Shaders see white with the stored value as alpha.
        for (GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B}) {
            glTexParameteri(GL_TEXTURE_2D, channel, GL_ONE);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
}

void Image::Upload(const Bitmap& pixels, PixelRect block) {
    BindTexture(kUploadUnit, Id());
    // The row length lets a block be read out of the larger bitmap. For a block at x 5 of a bitmap
    // 100 wide, reading starts at pixel 5 and each next row is 100 pixels on.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pixels.Width());
    glTexSubImage2D(GL_TEXTURE_2D, 0, block.x, block.y, block.width, block.height, ToGl(pixels.GetFormat()).given,
                    GL_UNSIGNED_BYTE, pixels.At(block.x, block.y));
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

void Image::BindTo(int32_t unit, TextureFilter filter, TextureWrap wrap) {
    BindTexture(unit, Id());
    // Filter and wrap belong to the texture and not to the unit, so they are remembered for each
    // image and sent only on a change.
    if (const std::pair wanted{filter, wrap}; std::exchange(sampling, wanted) == wanted) return;
    const bool linear = filter == TextureFilter::Linear;
    const GLint enlarging = linear ? GL_LINEAR : GL_NEAREST;
    const GLint amongLevels = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, enlarging);
    // Only shrinking chooses among levels, and only where the image has them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? amongLevels : enlarging);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, ToGl(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, ToGl(wrap));
}

Surface::Surface(const RenderTextureSpec& spec)
    : whole{0, 0, spec.width, spec.height}, image(spec.width, spec.height, spec.format, false) {
    BindFramebuffer(framebuffer.Id());
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, image.Id(), 0);

    // A wish for 8 samples on a device that can do 4 gives 4. At 1 or below, draws go straight
    // into the image.
    const int32_t samples = std::min(spec.samples, Info().maxSamples);
    if (samples > 1) {
        multisampled = Handle(Handle::Kind::Framebuffer);
        BindFramebuffer(multisampled.Id());
        colorSamples = AttachRenderbuffer(GL_COLOR_ATTACHMENT0, ToGl(spec.format).stored, whole, samples);
    }
    // Goes to the framebuffer bound last: the multisampled one if it was made, or else the image's
    // own. All attachments need the same number of samples.
    if (spec.depth) depthStencil = AttachRenderbuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, whole, samples);

    if (const GLenum status = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER); status != GL_FRAMEBUFFER_COMPLETE) {
        throw Error(Format("the driver refuses it with status {0:X}", status));
    }
    // New storage has undefined contents. This also starts `depthCleared` off as true.
    Clear(whole, Color::Clear(), true);
}

void Surface::BindForDrawing() {
    BindFramebuffer(IsMultisampled() ? multisampled.Id() : framebuffer.Id());
    // Binding alone counts as a change, so a multisampled surface is merged again after it.
    unresolved = IsMultisampled();
}

void Surface::Clear(PixelRect area, std::optional<Color> color, bool depth) {
    // From here on `depth` means that a clear is really needed.
    depth = depth && !depthCleared;
    if (!color && !depth) return;
    BindForDrawing();
    SetScissor(area == whole ? std::nullopt : std::optional(area));
    // The write masks hold for clearing too.
    SetState({});
    if (color) glClearColor(color->r, color->g, color->b, color->a);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
    // Clearing a part says nothing about the rest, so the flag stays false then.
    if (depth && area == whole) depthCleared = true;
}

RenderState Surface::Drawn(const RenderState& state) {
    // Only the pass operation writes stencil; see SetStencil.
    const bool writesStencil = state.stencil.onPass != StencilOp::Keep && state.stencil.writeMask != 0;
    RenderState drawn = state;
    // The far plane is 1, so a pixel at 0.7, or at any depth in range, passes "less or equal".
    // With no depth written either, `SetState` can then switch the whole test off.
    if (depthCleared && !state.depthWrite && state.depthTest == Comparison::LessEqual)
        drawn.depthTest = Comparison::Always;
    // Must follow the choice above, because this draw still meets the cleared depth and only later
    // ones may not. Stencil counts too, since the flag vouches for both.
    if (state.depthWrite || writesStencil) depthCleared = false;
    return drawn;
}

void Surface::Discard() {
    constexpr GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};
    BindForDrawing();
    glInvalidateFramebuffer(GL_DRAW_FRAMEBUFFER, std::size(attachments), attachments);
    // The contents are undefined from here on, so the next clear must not be skipped.
    depthCleared = false;
}

Image& Surface::Resolved() {
    // Resetting the flag makes a second call free until something binds the surface for drawing
    // again. Without multisampling it is never set.
    if (std::exchange(unresolved, false)) BlitFramebuffer(multisampled.Id(), whole, framebuffer.Id(), whole);
    return image;
}

Bitmap Surface::Read() {
    Resolved();
    Bitmap pixels(whole.width, whole.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.Id());
    // Waits until the driver has finished the draws into the surface. Rows of four-byte pixels
    // suit GL's default packing.
    glReadPixels(0, 0, whole.width, whole.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.At(0, 0));
    return pixels;
}

void Surface::CopyToWindow(PixelRect area, PixelRect window) {
    // Comes first, because merging binds framebuffers of its own.
    Resolved();
    BindFramebuffer(0);
    SetScissor(std::nullopt);
    SetState({});
    // The copy covers every pixel of its area, so only margins need blacking out; where there are none, the driver
    // is told that the last frame's pixels need not be kept, which costs nothing.
    if (PixelRect::Intersection(area, window) != window) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        // The window's own framebuffer names its colour this way, and not as an attachment.
        constexpr GLenum kColor = GL_COLOR;
        glInvalidateFramebuffer(GL_DRAW_FRAMEBUFFER, 1, &kColor);
    }
    BlitFramebuffer(framebuffer.Id(), whole, 0, area);
}

Geometry::Geometry() {
    // The vertex array must be bound first, since it is what records the index buffer and the
    // attributes.
    BindVertexArray(Id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.Id());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.Id());
    DescribeVertices();
}

void Geometry::Upload(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                      std::span<const BoneWeights> weights) {
    // A mesh that has changed once is likely to go on changing.
    const GLenum usage = std::exchange(uploaded, true) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    const auto fill = [usage](GLenum target, const Handle& buffer, auto items) {
        glBindBuffer(target, buffer.Id());
        glBufferData(target, static_cast<GLsizeiptr>(items.size_bytes()), items.data(), usage);
    };
    // Without this, binding the index buffer would change whichever mesh's layout was bound last.
    BindVertexArray(Id());
    fill(GL_ELEMENT_ARRAY_BUFFER, indexBuffer, indices);
    fill(GL_ARRAY_BUFFER, vertexBuffer, vertices);

    for (Attribute attribute : {kBones, kWeights}) {
        // A mesh that has lost its weights must stop reading the old weight buffer.
        weights.empty() ? glDisableVertexAttribArray(attribute) : glEnableVertexAttribArray(attribute);
    }
    if (weights.empty()) return;
    // Made with the first weights, so meshes without a skin do not pay for it.
    if (weightBuffer.Id() == 0) weightBuffer = Handle(Handle::Kind::Buffer);
    fill(GL_ARRAY_BUFFER, weightBuffer, weights);
    // Needs the weight buffer still bound from the fill above.
    DescribeWeights();
}

Program::Program(const std::string& vertexText, const std::string& fragmentText) {
    const GLuint id = program.Id();
    AttachStage(id, GL_VERTEX_SHADER, vertexText);
    AttachStage(id, GL_FRAGMENT_SHADER, fragmentText);
    glLinkProgram(id);
    GLint linked = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (!linked) throw Error(InfoLog(id, glGetProgramiv, glGetProgramInfoLog));

    // Linking sets block bindings back to 0, so they are assigned after it.
    BindBlock(id, "View", kViewBinding);
    BindBlock(id, "Skeleton", kSkeletonBinding);
    FindUniforms();
}

void Program::FindUniforms() {
    const GLuint id = program.Id();
    GLint count = 0;
    GLint longestName = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(id, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longestName);

    // Uniforms are set on the program in use, and samplers get their units below.
    Use();
    int32_t units = 0;
    for (GLint index = 0; index < count; ++index) {
        std::string name(static_cast<size_t>(longestName), '\0');
        GLsizei length = 0;
        GLint elements = 0;
        GLenum type = 0;
        glGetActiveUniform(id, index, longestName, &length, &elements, &type, name.data());
        name.resize(static_cast<size_t>(length));

        const GLint location = glGetUniformLocation(id, name.c_str());
        if (location < 0) continue;  // a member of a block
        const std::optional<Uniform::Kind> kind = KindOf(type);
        // An array of 4 floats reports 4 elements and is refused here, since the setters send one
        // value for each uniform.
        if (!kind || elements > 1) throw Error(Format("nothing can set a uniform of the type of {0}", name));

        // Linking sets uniforms to zero in the driver. The remembered value has to start out the
        // same, because `SetVector` skips an equal one.
        Uniform& uniform = uniforms.emplace_back(Uniform{std::move(name), *kind, location});
        if (kind != Uniform::Kind::Sampler) continue;
        // Samplers take the units from 0 up to the one before `kUploadUnit`, which stays free for
        // uploads.
        if (units == kUploadUnit) throw Error(Format("it samples more than {0} textures", kUploadUnit));
        uniform.unit = units++;
        glUniform1i(location, uniform.unit);
    }
}

void Program::Use() {
    UseProgram(program.Id());
}

void Program::SetVector(size_t index, Vec4 value) {
    Uniform& uniform = uniforms[index];
    // All four components are compared, even where the uniform uses fewer, so a change in an
    // unused one is sent too.
    if (std::exchange(uniform.value, value) == value) return;
    switch (uniform.kind) {
        case Uniform::Kind::Int: glUniform1i(uniform.location, Math::ToInt(value.x)); break;
        case Uniform::Kind::Float: glUniform1f(uniform.location, value.x); break;
        case Uniform::Kind::Vec2: glUniform2f(uniform.location, value.x, value.y); break;
        case Uniform::Kind::Vec3: glUniform3f(uniform.location, value.x, value.y, value.z); break;
        case Uniform::Kind::Vec4: glUniform4f(uniform.location, value.x, value.y, value.z, value.w); break;
        // Matrices go through `SetMatrix`, and samplers keep the unit they were given after
        // linking.
        case Uniform::Kind::Matrix:
        case Uniform::Kind::Sampler: break;
    }
}

void Program::SetMatrix(size_t index, const Mat4& value) {
    // Sent on every call, because the remembered value has room for one vector only. The data must
    // be in column order, as nothing is transposed.
    glUniformMatrix4fv(uniforms[index].location, 1, GL_FALSE, value.Data());
}

}  // namespace engine::gpu
