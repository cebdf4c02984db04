/*
 * Records rendering commands as plain values and replays them in the order of recording. The
 * recording methods only append to `commands`; `Execute` hands each command to a `Run`, whose
 * overloads do the work through `Painter` and `RenderTexture`. Borrowed textures are kept in
 * `temporaries`, which outlives the run, so they are given back at the start of the next one.
 * Blits and global textures look them up there by id, so a temporary has to be requested earlier
 * in the recording than it is used.
 */
#include "engine/render/command_buffer.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "engine/object/log.h"
#include "engine/render/camera.h"
#include "engine/render/internal/painter.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"

namespace engine {
namespace {

struct GetTemporaryCommand {
    int32_t id;
    RenderTextureSpec spec;
    TextureFilter filter;
};

struct ReleaseTemporaryCommand {
    int32_t id;
};

struct BlitCommand {
    int32_t source;
    int32_t destination;
    Ref<Material> material;
    int32_t pass;
};

struct DrawRendererCommand {
    // Held weakly, so that a recorded buffer does not keep the renderer alive; once it is gone,
    // the command does nothing.
    Weak<Renderer> renderer;
    Ref<Material> material;
};

struct GlobalVectorCommand {
    int32_t id;
    Vec4 value;
};

struct GlobalTextureCommand {
    int32_t id;
    int32_t temporary;
};

}  // namespace

struct CommandBuffer::Command {
    std::variant<GetTemporaryCommand, ReleaseTemporaryCommand, BlitCommand, DrawRendererCommand, GlobalVectorCommand,
                 GlobalTextureCommand>
        what;
};

struct CommandBuffer::Temporary {
    int32_t id;
    Ref<RenderTexture> texture;
};

/// One execution.
struct CommandBuffer::Run {
    CommandBuffer& buffer;
    // Taken once as the run starts, so `kActiveTarget` names the same texture for every command,
    // whatever becomes the active target in between.
    Ref<RenderTexture> target = Painter::ActiveTarget();
    Ref<Camera> camera = Camera::Current();

    // Releases any texture held under the same id first, so an id occurs at most once in
    // `temporaries`, and a lookup cannot find a stale one.
    void operator()(const GetTemporaryCommand& command) {
        (*this)(ReleaseTemporaryCommand{command.id});
        RenderTextureSpec spec = command.spec;
        // Worked out on a copy at each run, so the recording follows a change of size. Each side
        // is resolved on its own: with a camera 1920 pixels wide, a spec of -1 by 256 becomes 1920
        // by 256.
        if (spec.width == kTargetSize) spec.width = camera ? camera->PixelWidth() : target->Width();
        if (spec.height == kTargetSize) spec.height = camera ? camera->PixelHeight() : target->Height();
        Ref<RenderTexture> texture = RenderTexture::Borrow(spec);
        texture->filter = command.filter;
        // Has to come before the next line, which moves the texture away.
        Painter::Globals()->SetTexture(command.id, texture);
        buffer.temporaries.push_back({command.id, std::move(texture)});
    }

    void operator()(const ReleaseTemporaryCommand& command) {
        const auto found = std::ranges::find(buffer.temporaries, command.id, &Temporary::id);
        // Silent, unlike a failed `Find`, because `GetTemporary` comes through here even when its
        // id is new.
        if (found == buffer.temporaries.end()) return;
        RenderTexture::GiveBack(found->texture);
        buffer.temporaries.erase(found);
    }

    void operator()(const BlitCommand& command) {
        const Ref<RenderTexture> source = Find(command.source);
        const Ref<RenderTexture> destination = Find(command.destination);
        if (source && destination) Painter::Blit(source, destination, {}, command.material, command.pass);
    }

    void operator()(const DrawRendererCommand& command) {
        if (!command.renderer) return;
        // A list of its own, started with `Begin` rather than `Collect`, so it holds this
        // renderer's items alone, unsorted.
        const BorrowedDrawList list;
        list->Begin(camera);
        command.renderer->AddItems(*list);
        for (size_t place = 0; place < list->Size(); ++place) {
            // A copy, because the list gives out its items as const; only the material is
            // replaced, and only if the command has one.
            DrawItem item = (*list)[place];
            if (command.material) item.material = command.material;
            Painter::Paint(item);
        }
    }

    void operator()(const GlobalVectorCommand& command) { Painter::Globals()->SetVector(command.id, command.value); }

    void operator()(const GlobalTextureCommand& command) {
        if (Ref<RenderTexture> texture = Find(command.temporary)) Painter::Globals()->SetTexture(command.id, texture);
    }

    Ref<RenderTexture> Find(int32_t id) {
        if (id == kActiveTarget) return target;
        const auto found = std::ranges::find(buffer.temporaries, id, &Temporary::id);
        if (found != buffer.temporaries.end()) return found->texture;
        // Sets the flag and tests its old value in one step. The flag outlasts the run, so a
        // buffer that runs every frame logs once until `Clear` resets it.
        if (!std::exchange(buffer.mistakeLogged, true)) {
            Log::Error("Command buffer \"{0}\" uses a temporary texture that it does not hold", buffer.Name());
        }
        return nullptr;
    }
};

CommandBuffer::CommandBuffer() = default;
CommandBuffer::~CommandBuffer() = default;

void CommandBuffer::Clear() {
    commands.clear();
    // Global textures may still show them, so they are let go of rather than lent to someone else.
    temporaries.clear();
    mistakeLogged = false;
}

void CommandBuffer::GetTemporary(int32_t id, RenderTextureSpec spec, TextureFilter filter) {
    commands.push_back({GetTemporaryCommand{id, spec, filter}});
}

void CommandBuffer::ReleaseTemporary(int32_t id) {
    commands.push_back({ReleaseTemporaryCommand{id}});
}

void CommandBuffer::Blit(int32_t source, int32_t destination, Ref<Material> material, int32_t pass) {
    commands.push_back({BlitCommand{source, destination, std::move(material), pass}});
}

void CommandBuffer::DrawRenderer(Ref<Renderer> renderer, Ref<Material> material) {
    commands.push_back({DrawRendererCommand{renderer, std::move(material)}});
}

void CommandBuffer::SetGlobalVector(std::string_view name, Vec4 value) {
    // The name becomes an id while recording, so that runs need no lookup by name.
    commands.push_back({GlobalVectorCommand{Shader::PropertyId(name), value}});
}

void CommandBuffer::SetGlobalTexture(std::string_view name, int32_t temporary) {
    commands.push_back({GlobalTextureCommand{Shader::PropertyId(name), temporary}});
}

void CommandBuffer::Execute() {
    // Emptying the list after giving the textures back matters: `GetTemporary` would otherwise
    // find an old entry in this run and give its texture back a second time.
    for (const Temporary& temporary : temporaries) RenderTexture::GiveBack(temporary.texture);
    temporaries.clear();
    Run run{*this};
    for (const Command& command : commands) std::visit(run, command.what);
}

void CommandBuffer::OnUnload() {
    Clear();
}

}  // namespace engine
