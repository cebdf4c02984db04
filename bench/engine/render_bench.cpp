// A steady frame of a scene that uses every kind of renderer and every stage of a camera allocates nothing.

#include "bench/support/figures.h"
#include "engine/object/reset.h"
#include "engine/os/window.h"
#include "engine/render/camera.h"
#include "engine/render/command_buffer.h"
#include "engine/render/graphics.h"
#include "engine/render/lighting.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/skinned_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace {

using namespace engine;

// Shrinks the camera's picture to half its width and height and stretches it back, so that the
// measured frame includes an image effect that needs a texture in between.
class Halve : public Component, public ImageEffect {
public:
    void OnProcessImage(Ref<RenderTexture> source, Ref<RenderTexture> destination) override {
        // Borrowed for this call only and given back after the last Blit that reads it; without
        // that, every frame would need another texture.
        const Ref<RenderTexture> half = RenderTexture::Borrow({source->Width() / 2, source->Height() / 2});
        Graphics::Blit(source, half);
        Graphics::Blit(half, destination);
        RenderTexture::GiveBack(half);
    }
};

/// Each frame it moves its bone, changes its blend shape and a property, and draws a ghost of its pose.
class Dancer : public SkinnedRenderer {
public:
    void OnUpdate() override {
        // Runs from 0 up to 1 once a second. At 2.25 seconds it is 0.25: the bone is turned by 90
        // and the blend shape weighs 25.75. The weight starts at 1, so it never falls to zero.
        const float phase = Math::Wrap(Clock::Time(), 1);
        bones[0]->SetLocalEulerAngles({0, 360 * phase, 0});
        SetBlendShapeWeight(0, 1 + 99 * phase);
        GetPropertyBlock(block);
        block->SetColor("_Color", {phase, 1, 1});
        SetPropertyBlock(block);
        // Must follow the changes to the bone and the weight, so that the ghost shows this frame's
        // pose. The mesh and the property block are members, used again in each frame instead of
        // being made anew.
        Bake(ghost);
        Graphics::DrawMesh(ghost, GetTransform()->LocalToWorld(), SharedMaterial(), 0, block);
    }

private:
    Ref<PropertyBlock> block = Make<PropertyBlock>();
    Ref<Mesh> ghost = Make<Mesh>();
};

Ref<Mesh> SkinnedCube() {
    Ref<Mesh> mesh = Make<Mesh>();
    mesh->CopyShape(Mesh::Cube());
    // One bind matrix for the one bone that AddFigures gives each dancer. The blend shape added
    // next is the first, which is the index 0 that Dancer weighs.
    mesh->SetSkin({std::vector<BoneWeights>(mesh->VertexCount()), {Mat4::Identity()}});
    mesh->AddBlendShape({"Tall", std::vector<Vec3>(mesh->VertexCount(), Vec3::Up())});
    return mesh;
}

/// Each holds a mesh, a sprite, a line and a skinned mesh.
void AddFigures(int count) {
    const Ref<Material> lit = Make<Material>(Shader::Find("Lit/Basic"));
    const Ref<Sprite> sprite = Make<PixelTexture>(32, 32)->AsSprite();
    const Ref<Mesh> skinned = SkinnedCube();
    for (int at = 0; at < count; ++at) {
        const Ref<SceneObject> figure = SceneObject::Create();
        // Spreads the figures over columns, rows and depths: figure 45 stands at x = 5 - 10 = -5,
        // y = 2 - 10 = -8 and z = 315 % 31 = 5. Depths run from 0 to 30, all ahead of the camera's
        // -40.
        const Vec3 place(float(at % 20 - 10), float(at / 20 % 20 - 10), float(at * 7 % 31));
        figure->GetTransform()->SetPosition(place);
        figure->AddComponent<SortingGroup>()->sortingOrder = at % 3;
        figure->AddComponent<SpriteRenderer>()->sprite = sprite;
        figure->AddComponent<LineRenderer>()->points = {place, place + Vec3::Up(), place + Vec3::One()};
        const Ref<MeshRenderer> rigid = figure->AddComponent<MeshRenderer>();
        rigid->mesh = Mesh::Cube();
        rigid->SetSharedMaterial(lit);
        const Ref<Dancer> dancer = figure->AddComponent<Dancer>();
        dancer->mesh = skinned;
        dancer->bones = {SceneObject::Create({}, figure)->GetTransform()};
        dancer->SetSharedMaterial(lit);
    }
}

void ReportAllocations() {
    const Ref<Camera> camera = SceneObject::Create()->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({0, 0, -40});
    camera->makesDepthNormals = true;
    camera->GetSceneObject()->AddComponent<Halve>();
    const Ref<CommandBuffer> grab = Make<CommandBuffer>();
    // The temporary texture must exist before the Blit that fills it. It takes the target's size,
    // and the buffer runs before the transparent stage, so it copies what is drawn by then.
    grab->GetTemporary(Shader::PropertyId("_Behind"), {CommandBuffer::kTargetSize, CommandBuffer::kTargetSize});
    grab->Blit(CommandBuffer::kActiveTarget, Shader::PropertyId("_Behind"));
    camera->AddCommandBuffer(CameraStage::BeforeTransparent, grab);
    SceneObject::Create()->AddComponent<Light>();
    Graphics::SetMultisampling(4);
    AddFigures(100);

    // Pools, buffers and caches may still grow in the first frames, so these go by uncounted.
    for (int frame = 0; frame < 4; ++frame) Frame::Run();
    bench::Report("render: allocations in a steady frame", double(bench::CountAllocations(&Frame::Run)), 0);
}

}  // namespace

int main() {
    Clock::SetFixedFrameTime(1 / 60.0);
    // The graphics start only once the window is open; if either fails, the program ends with an
    // error and no figures.
    if (!Window::Open({.width = 320, .height = 180, .mode = WindowMode::OffScreen}) || !Graphics::Start()) return 1;
    ReportAllocations();
    ResetAll();
    return bench::Finish();
}
