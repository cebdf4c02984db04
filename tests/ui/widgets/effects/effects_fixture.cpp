/*
 * Prepares tests that really draw: the constructor passes the game's log on to the engine's and
 * starts the timing manager, and the helpers build coloured quads, save the screen and read single
 * pixels back from a render texture.
 */
#include "effects_fixture.h"

#include <filesystem>

#include "core/log/log_util.h"
#include "core/runtime/timing_mgr.h"
#include "engine/render/bitmap.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/scene/transform.h"
#include "support/engine/project_paths.h"

namespace testing_support {

using namespace engine;

namespace {

// The type is a template argument because a sink receives only the text; each instance is a plain
// function for one kind of message.
template <LogType type>
void Forward(std::string_view text) {
    Log::Write(type, text);
}

}  // namespace

EffectsFixture::EffectsFixture() {
    using QVClient::LogUtil;
    LogUtil::AddSink(LogUtil::SinkList::LogAction, &Forward<LogType::Info>);
    LogUtil::AddSink(LogUtil::SinkList::WarningAction, &Forward<LogType::Warning>);
    LogUtil::AddSink(LogUtil::SinkList::ErrorAction, &Forward<LogType::Error>);
    QVClient::TimingMgr::Ins()->Init();
}

Ref<MeshRenderer> EffectsFixture::Panel(Rect rect, Color color, float z) {
    Ref<Material> material = Make<Material>(Shader::Find("Unlit/Texture"));
    material->SetMainColor(color);
    Ref<MeshRenderer> panel = SceneObject::Create("Panel")->AddComponent<MeshRenderer>();
    panel->mesh = Mesh::Quad();
    panel->SetSharedMaterial(material);
    // The quad is placed by its centre and stretched to size: `{56, 40, 16, 16}` goes to (64, 48)
    // with scale 16.
    panel->GetTransform()->SetLocalPosition(Vec3(rect.Center(), z));
    panel->GetTransform()->SetLocalScale(Vec3(rect.Size(), 1));
    return panel;
}

void EffectsFixture::Keep(std::string_view name) {
    SavePicture(name);
}

Color EffectsFixture::TexturePixel(const Ref<Texture>& texture, float x, float y) {
    const Ref<RenderTexture> rendered = Cast<RenderTexture>(texture);
    // Only render textures can be read back here; others give the clear colour.
    if (!rendered) return Color::Clear();
    const Bitmap pixels = rendered->ReadPixels();
    // Fractions run from 0 to just under 1: 0.5 of 128 columns is column 64.
    return pixels.Pixel(static_cast<int32_t>(x * static_cast<float>(pixels.Width())),
                        static_cast<int32_t>(y * static_cast<float>(pixels.Height())));
}

}  // namespace testing_support
