/*
 * Draws simple coloured panels through cameras and reads pixels back to check what each camera
 * setting does to the picture. It covers conversions, stacking, targets, image effects, command
 * buffers, lighting and the batching of draws. The fixture's camera maps world units to pixels on
 * a screen of 128 by 96, so a panel's rectangle is also where it shows, and a smaller z is nearer.
 * Effect and Listener let a test put its own code inside a camera's rendering, and AddEffect
 * builds an effect from a shader expression.
 */
#include <algorithm>

#include "engine/object/error.h"
#include "engine/os/screen.h"
#include "engine/os/window.h"
#include "engine/render/command_buffer.h"
#include "engine/render/lighting.h"
#include "shapes.h"

namespace engine {
namespace {

constexpr Rect kScreen{0, 0, 128, 96};

class CameraTest : public testing_support::RenderFixture {
protected:
    Ref<Camera> camera = MakePixelCamera();
};

// Hands the source and destination to a function, so each test can state its own effect. The
// function may also throw, or render with another camera.
class Effect : public Component, public ImageEffect {
public:
    explicit Effect(std::function<void(Ref<RenderTexture>, Ref<RenderTexture>)> step) : step(std::move(step)) {}
    void OnProcessImage(Ref<RenderTexture> source, Ref<RenderTexture> destination) override {
        step(source, destination);
    }

private:
    std::function<void(Ref<RenderTexture>, Ref<RenderTexture>)> step;
};

// Public delegates let a test attach code to a camera's rendering after the component has been
// added.
class Listener : public Component, public CameraListener {
public:
    void OnBeforeRender() override { before(); }
    void OnAfterRender() override { after(); }

    Delegate<void()> before;
    Delegate<void()> after;
};

/// An effect whose result is this expression of the source's colour `c`.
Ref<Effect> AddEffect(const Ref<Camera>& camera, std::string_view expression) {
    Ref<Material> material = Make<Material>(FlatShader("Effect",
                                                       "#pragma property texture _MainTex\n"
                                                       "vec4 Fragment() { vec4 c = texture(_MainTex, vUv); return " +
                                                           std::string(expression) + "; }"));
    // The lambda holds a reference to the material, which keeps it for as long as the effect may
    // run.
    return camera->GetSceneObject()->AddComponent<Effect>(
        [material](Ref<RenderTexture> from, Ref<RenderTexture> to) { Graphics::Blit(from, to, material); });
}

TEST_F(CameraTest, ConversionsAgreeWithWhatIsDrawn) {
    // The left quarter is cut off: the viewport spans x from 32 to 128, so its middle is at 80.
    camera->viewport = {0.25f, 0, 0.75f, 1};
    camera->nearPlane = 0.3f;
    camera->orthographicSize = 8;
    const Ref<Transform> pose = camera->GetTransform();
    pose->SetPosition({3, 9, -7});
    pose->LookAt({0, 0, 0});
    // The scale of the camera's object must not change the view. The depth check below compares
    // with plain world distances and would catch it.
    pose->SetLocalScale({2, 3, 4});
    const Vec3 point{2, 1, 1};
    Ref<MeshRenderer> marker = Panel({0, 0, 1, 1}, Plain(Color::Green()));
    marker->mesh = Mesh::Cube();
    marker->GetTransform()->SetPosition(point);

    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic);
        camera->orthographic = orthographic;
        const Vec3 onScreen = camera->WorldToScreen(point);
        EXPECT_GT(onScreen.x, 80) << "right of the viewport's middle";
        // Depth is the distance along the camera's forward direction, not the straight line to the
        // point.
        EXPECT_NEAR(onScreen.z, Vec3::Dot(point - pose->Position(), pose->Forward()), 1e-4);
        EXPECT_LT(Vec3::Distance(camera->ScreenToWorld(onScreen), point), 1e-4);
        const Ray ray = camera->ScreenToRay(onScreen.XY());
        // Walking along the ray by the distance from its origin has to arrive at the point. This
        // holds in both projections, although the origin lies elsewhere in each.
        EXPECT_LT(Vec3::Distance(ray.PointAt(Vec3::Distance(ray.origin, point)), point), 1e-3);
        Step();
        EXPECT_TRUE(IsColor(ScreenPixel(int(onScreen.x), int(onScreen.y)), Color::Green()));
    }
}

TEST_F(CameraTest, CopyHasTheSameViewUntilItsProjectionIsReset) {
    // A projection set by hand overrides the camera's own settings, and the copy takes over both.
    camera->SetProjection(Mat4::Perspective(20, 3, 1, 50));
    camera->depth = 7;
    Ref<Camera> copy = Spawn<Camera>();
    copy->CopyFrom(camera);
    EXPECT_EQ(copy->depth, 7);
    EXPECT_EQ(copy->WorldToScreen({70, 50, 0}), camera->WorldToScreen({70, 50, 0}));
    copy->ResetProjection();
    // The reset brings back the copied settings: units are pixels again, and the plane z = 0 lies
    // 100 in front of the camera.
    EXPECT_TRUE(Vec3::Near(copy->WorldToScreen({70, 50, 0}), {70, 50, 100}));
}

TEST_F(CameraTest, MainIsTheEnabledOneWithTheTag) {
    EXPECT_FALSE(Camera::Main());
    camera->GetSceneObject()->SetTag(Camera::kMainTag);
    EXPECT_EQ(Camera::Main(), camera);
    camera->SetEnabled(false);
    EXPECT_FALSE(Camera::Main());
}

TEST_F(CameraTest, CamerasStackByDepthWithTheirMasksAndClearModes) {
    // Red is nearer than green, but the two are seen by different cameras. Whether green shows
    // therefore depends on what becomes of the depth that the lower camera leaves behind.
    Panel(kScreen, Plain(Color::Red()), -10);
    Panel({0, 0, 64, 96}, Plain(Color::Green()), 10)->GetSceneObject()->SetLayer(Layers::kUi);
    Ref<Camera> upper = MakePixelCamera(Color::Blue());
    upper->cullingMask = Layers::Mask("UI");
    camera->cullingMask = ~upper->cullingMask;

    struct Case {
        float depth;
        ClearMode mode;
        int32_t samples;
        Color left, right;
    };
    // Clearing colour gives green on blue. Clearing depth alone lets the farther green win over
    // red and keeps red beside it. Clearing nothing keeps red's depth, so green is hidden. With a
    // depth of -1 the upper camera draws first and the other one paints over it.
    for (const Case& test : {Case{1, ClearMode::Color, 0, Color::Green(), Color::Blue()},
                             Case{1, ClearMode::Depth, 0, Color::Green(), Color::Red()},
                             Case{1, ClearMode::Depth, 4, Color::Green(), Color::Red()},
                             Case{1, ClearMode::Nothing, 0, Color::Red(), Color::Red()},
                             Case{-1, ClearMode::Color, 0, Color::Red(), Color::Red()}}) {
        SCOPED_TRACE(Format("{0} {1} {2}", test.depth, test.mode, test.samples));
        upper->depth = test.depth;
        upper->clearMode = test.mode;
        Graphics::SetMultisampling(test.samples);
        Step();
        EXPECT_TRUE(IsColor(ScreenPixel(30, 48), test.left));
        EXPECT_TRUE(IsColor(ScreenPixel(100, 48), test.right));
    }
}

TEST_F(CameraTest, MultisamplingSmoothsEdgesWhereItIsAllowed) {
    Panel({30, 20, 60, 50}, Plain(Color::White()))->GetTransform()->SetLocalEulerAngles({0, 0, 20});
    const auto greyPixels = [this] {
        Step();
        const Bitmap picture = ScreenPixels();
        // In a grey pixel red, green and blue all lie between the limits, so three channels make
        // one pixel. The margins of 20 keep nearly black and nearly white out of the count.
        return std::ranges::count_if(picture.Data(), [](uint8_t channel) { return channel > 20 && channel < 235; }) / 3;
    };
    EXPECT_EQ(greyPixels(), 0);
    Graphics::SetMultisampling(4);
    EXPECT_GT(greyPixels(), 50);
    camera->allowMultisampling = false;
    EXPECT_EQ(greyPixels(), 0);
}

TEST_F(CameraTest, RendersByHandIntoATextureThatCanBeReadAndSaved) {
    Panel({0, 0, 64, 48}, Plain(Color::Red()));
    camera->SetEnabled(false);
    camera->backgroundColor = Color::Clear();
    // Half the screen's size in each direction, so a pixel covers two units and the panel fills
    // only 32 by 24 pixels. That is why (10, 10) is red and (10, 40) is clear.
    camera->target = Make<RenderTexture>(RenderTextureSpec{.width = 64, .height = 48, .depth = true, .samples = 2});
    EXPECT_EQ(camera->PixelWidth(), 64);
    camera->Render();

    Ref<PixelTexture> copy = Make<PixelTexture>(64, 48);
    // ReadFrom takes its pixels from the active target, so the target has to be set first.
    Graphics::SetActiveTarget(camera->target);
    copy->ReadFrom();
    const Bitmap saved = Bitmap::Decode(copy->EncodePng());
    EXPECT_TRUE(IsColor(saved.Pixel(10, 10), Color::Red()));
    EXPECT_TRUE(IsColor(saved.Pixel(10, 40), Color::Clear()));

    // What was discarded is gone for good, but the texture is drawn into as before.
    camera->target->DiscardContents();
    camera->Render();
    EXPECT_TRUE(IsColor(camera->target->ReadPixels().Pixel(10, 10), Color::Red()));

    // Releasing drops the contents; reading afterwards gives a clear picture and no remains of the
    // last one.
    camera->target->Release();
    EXPECT_TRUE(IsColor(camera->target->ReadPixels().Pixel(10, 10), Color::Clear()));
    camera->target->DestroyNow();
    // With its target destroyed the camera must not fall back to the screen, where the panel would
    // make this pixel red.
    camera->Render();
    EXPECT_FALSE(IsColor(ScreenPixel(10, 10), Color::Red()));
}

TEST_F(CameraTest, ImageEffectsRunInOrderWithinTheViewport) {
    // Traced through the chain: 0.2 red doubles to 0.4, the disabled effect is skipped, the broken
    // one passes its source on unchanged, and the last swaps red and green and adds 0.1, which
    // gives a green of 0.5. The swap and the addition would give another result in a different
    // order.
    camera->backgroundColor = {0.2f, 0, 0};
    AddEffect(camera, "c * 2.0");
    AddEffect(camera, "vec4(1.0)")->SetEnabled(false);
    camera->GetSceneObject()->AddComponent<Effect>([](auto, auto) { throw Error("broken effect"); });
    AddEffect(camera, "c.grba + vec4(0.0, 0.1, 0.0, 0.0)");
    Step();
    EXPECT_TRUE(IsColor(ScreenPixel(10, 10), {0, 0.5f, 0}));

    // The upper right quarter of the screen. Effects work inside it, and the rest stays black.
    camera->SetPixelRect({64, 48, 64, 48});
    Step();
    EXPECT_TRUE(IsColor(ScreenPixel(10, 10), Color::Black()));
    EXPECT_TRUE(IsColor(ScreenPixel(100, 60), {0, 0.5f, 0}));
    // One error for each of the two frames; a failing effect is tried again in the next frame.
    EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(CameraTest, EffectMayRenderAMaskWithAReplacementShader) {
    Ref<Material> glowing = Plain(Color::Blue());
    glowing->SetFloat("_Glow", 1);
    Panel({0, 0, 64, 96}, glowing);
    Panel({64, 0, 64, 96}, Plain(Color::Blue()));

    Ref<Camera> masker = MakePixelCamera();
    masker->SetEnabled(false);
    // One channel is enough, since the mask only holds how much glows.
    masker->target = Make<RenderTexture>(RenderTextureSpec{64, 48, true, PixelFormat::Red});
    Graphics::Globals()->SetTexture("_Mask", masker->target);
    Ref<Shader> glow = FlatShader("Glow", "#pragma property float _Glow 0\nvec4 Fragment() { return vec4(_Glow); }");
    camera->GetSceneObject()->AddComponent<Effect>([masker, glow](Ref<RenderTexture> from, Ref<RenderTexture> to) {
        // Another camera may render while this one is in its effects. The replacement shader reads
        // _Glow from each object's own material: 1 on the left, and the shader's default of 0 on
        // the right, where the material does not set it.
        masker->RenderWithShader(glow);
        Graphics::Blit(from, to);
    });
    Ref<Material> combine = Make<Material>(FlatShader("Combine", R"(uniform sampler2D _MainTex, _Mask;
        vec4 Fragment() { return texture(_MainTex, vUv) + texture(_Mask, vUv); })"));
    Step();
    // Run after the frame, so it adds the finished mask to the finished picture. Red 1 on blue
    // gives magenta on the left, and the right stays blue.
    Graphics::Blit(Graphics::ScreenTarget(), nullptr, combine);
    EXPECT_TRUE(IsColor(ScreenPixel(30, 48), {1, 0, 1}));
    EXPECT_TRUE(IsColor(ScreenPixel(100, 48), Color::Blue()));
}

TEST_F(CameraTest, ListenersMayChangeOrDestroyTheCameraButNotRenderItAgain) {
    Ref<Listener> listener = camera->GetSceneObject()->AddComponent<Listener>();
    listener->before = [] {
        Camera::Current()->backgroundColor = Color::Green();
        // Asking the camera to render from within its own rendering is refused with an error and
        // does not recurse.
        Camera::Current()->Render();
    };
    AddEffect(camera, "c");
    // Destroys the camera from within its own callback. The frame still has to finish, and the
    // green set beforehand proves that its picture arrived.
    listener->after = [] { Camera::Current()->GetSceneObject()->DestroyNow(); };
    Step();
    EXPECT_TRUE(TakeError("already rendering"));
    EXPECT_TRUE(IsColor(ScreenPixel(10, 10), Color::Green()));
    EXPECT_FALSE(camera);
}

TEST_F(CameraTest, CommandBufferDrawsBetweenOpaqueAndTransparentThings) {
    Panel(kScreen, Plain(Color::White()), 50);
    Panel({0, 0, 64, 96}, Plain(Color::Green(), "Unlit/Transparent"), 40);
    Ref<MeshRenderer> veil = Panel(kScreen, Plain({0, 0, 0, 0.5f}, "Unlit/Transparent"));
    // Keeps the veil out of normal drawing, so it appears only through the command buffer.
    veil->SetEnabled(false);
    Ref<CommandBuffer> buffer = Make<CommandBuffer>();
    buffer->DrawRenderer(veil, veil->SharedMaterial());
    camera->AddCommandBuffer(CameraStage::BeforeTransparent, buffer);
    Step();
    // The veil darkens the white panel to grey, then the green one is drawn over it at full
    // strength. Had the veil come after the transparent things, this would be a dark green.
    EXPECT_TRUE(IsColor(ScreenPixel(30, 48), Color::Green()));
    EXPECT_TRUE(IsColor(ScreenPixel(100, 48), Color::Gray()));

    camera->RemoveCommandBuffer(CameraStage::BeforeTransparent, buffer);
    Step();
    EXPECT_TRUE(IsColor(ScreenPixel(100, 48), Color::White()));
}

TEST_F(CameraTest, UnreleasedTemporaryStaysReadableUntilTheNextRun) {
    const int32_t grab = Shader::PropertyId("_Grab");
    const int32_t small = Shader::PropertyId("_Small");
    Ref<CommandBuffer> buffer = Make<CommandBuffer>();
    buffer->GetTemporary(grab, {CommandBuffer::kTargetSize, CommandBuffer::kTargetSize});
    buffer->Blit(CommandBuffer::kActiveTarget, grab);
    buffer->GetTemporary(small, {8, 8});
    buffer->SetGlobalVector("gLift", {0, 0, 1, 0});
    // Adds 1 to blue, so a red background gives magenta and a green one gives cyan.
    buffer->Blit(grab, small, Make<Material>(FlatShader("Lift", R"(uniform sampler2D _MainTex; uniform vec4 gLift;
        vec4 Fragment() { return texture(_MainTex, vUv) + gLift; })")));
    buffer->ReleaseTemporary(grab);
    buffer->SetGlobalTexture("_Result", small);
    // The source was released two commands earlier, so this copy is refused with an error and the
    // small texture keeps its lifted colours.
    buffer->Blit(grab, small);
    const auto result = [] {
        return Cast<RenderTexture>(Graphics::Globals()->GetTexture("_Result"))->ReadPixels().Pixel(4, 4);
    };

    camera->backgroundColor = Color::Red();
    Ref<Listener> listener = camera->GetSceneObject()->AddComponent<Listener>();
    // The buffer runs only through the listener, so disabling the listener stops it while frames
    // go on.
    listener->after = [buffer] { buffer->Execute(); };
    Step();
    listener->SetEnabled(false);
    camera->backgroundColor = Color::Green();
    Step(3);
    // Borrows a texture of the same size and paints it white. If the unreleased one had gone back
    // to the pool during the three frames, it could be handed out here and lose its magenta.
    Graphics::Blit(Texture::White(), RenderTexture::Borrow({8, 8}));
    EXPECT_TRUE(IsColor(result(), {1, 0, 1}));

    listener->SetEnabled(true);
    Step();
    EXPECT_TRUE(IsColor(result(), {0, 1, 1}));
    EXPECT_TRUE(TakeError("does not hold"));
}

TEST_F(CameraTest, DepthNormalsHoldTheOpaqueSurfaces) {
    camera->makesDepthNormals = true;
    Panel({0, 0, 64, 96}, Plain(Color::Red()), -50)->GetTransform()->SetLocalEulerAngles({30, 0, 0});
    Panel({64, 0, 64, 96}, Plain(Color::Red(), "Unlit/Transparent"));
    Step();
    const Bitmap found = Cast<RenderTexture>(Graphics::Globals()->GetTexture("_CameraDepthNormals"))->ReadPixels();
    // Red and green hold the normal's x and y, mapped from -1..1 to 0..1: a tilt of 30 degrees
    // gives y = 0.5 and so 0.75. Blue grows with distance, being 0.25 for a panel 50 units away.
    // Alpha is not compared.
    EXPECT_TRUE(IsColor(found.Pixel(30, 48).WithAlpha(1), {0.5f, 0.75f, 0.25f}));
    // The transparent panel leaves no trace, so this is the empty value: no tilt and the greatest
    // depth.
    EXPECT_TRUE(IsColor(found.Pixel(100, 48).WithAlpha(1), {0.5f, 0.5f, 1}));
}

TEST_F(CameraTest, LightFogAndSkyComeFromTheScene) {
    Panel({32, 24, 64, 48}, Plain(Color::White(), "Lit/Basic"));
    Ref<Atmosphere> air = Spawn<Atmosphere>();
    air->ambientLight = {0, 0, 0.2f};
    // Shines straight at the panel, yet adds nothing to the expected colour, which shows that the
    // sun alone is used as the main light.
    Spawn<Light>()->intensity = 0.1f;
    Ref<Light> sun = Spawn<Light>();
    sun->color = Color::Red();
    sun->GetTransform()->SetEulerAngles({60, 0, 0});
    Step();
    // Light falling at 60 degrees to the normal counts with cos 60 = 0.5 in red, and the ambient
    // light adds 0.2 in blue.
    EXPECT_TRUE(IsColor(ScreenPixel(64, 48), {0.5f, 0, 0.2f}));

    air->fog = true;
    air->fogColor = Color::Green();
    air->fogEnd = 200;
    air->skyBox = Make<Material>(Shader::Find("Sky/Panorama"));
    air->skyBox->SetMainTexture(Quadrants());
    camera->clearMode = ClearMode::SkyBox;
    Step();
    // At 100 of 200 units the fog covers half: (0.5, 0, 0.2) and green are mixed evenly.
    EXPECT_TRUE(IsColor(ScreenPixel(64, 48), {0.25f, 0.5f, 0.1f}));
    EXPECT_TRUE(IsColor(ScreenPixel(2, 2), Color::Red()));
    EXPECT_TRUE(IsColor(ScreenPixel(125, 93), Color::White()));

    air->SetEnabled(false);
    // A current atmosphere still exists without the component, but with no fog.
    EXPECT_FALSE(Atmosphere::Current()->fog);
}

TEST_F(CameraTest, PictureFollowsTheResolutionAndOutlivesTheWindow) {
    Ref<Material> material = Plain(Color::White());
    material->SetMainTexture(Quadrants());
    Panel(kScreen, material);
    Step();
    // Opens a new window after textures and materials have been drawn once, so they have to be
    // brought back for the new context.
    ASSERT_TRUE(Window::Open({.width = 128, .height = 96, .mode = WindowMode::OffScreen}));
    ASSERT_TRUE(Graphics::Start());
    Screen::SetResolution(256, 192, false);
    Step();
    // Lies beyond the old width of 128, in the lower right quarter of the picture, so the panel
    // has grown with the resolution.
    EXPECT_TRUE(IsColor(ScreenPixel(250, 10), Color::Green()));
}

TEST_F(CameraTest, SmallMeshesOfOneMaterialDrawAsOneAndThePictureStaysTheSame) {
    // Opaque ones that test depth may pass each other; see-through ones only what they do not overlap.
    struct Case {
        const char* shader;
        float blueLeft;
        int32_t drawCalls;
    };
    // Red panels cover 0 to 20, 20 to 50 and 90 to 110. Opaque reds join past the blue one, which
    // makes two calls. Transparent blue from 55 touches no red, so again two. From 30 it overlaps
    // the second red panel, which must then stay behind it in order: red, blue, and the last two
    // reds together, three calls.
    for (const Case& test :
         {Case{"Unlit/Texture", 30, 2}, Case{"Unlit/Transparent", 55, 2}, Case{"Unlit/Transparent", 30, 3}}) {
        SCOPED_TRACE(Format("{0}, blue from {1}", test.shader, test.blueLeft));
        const Ref<Material> red = Plain(Color::Red(), test.shader), blue = Plain(Color::Blue(), test.shader);
        // Alike in distance, so drawn in the order of adding: red, blue, red, red. The last has a copy of the red
        // material, which draws alike.
        const std::vector<Ref<MeshRenderer>> panels{Panel({0, 0, 20, 96}, red), Panel({test.blueLeft, 0, 30, 96}, blue),
                                                    Panel({20, 0, 30, 96}, red),
                                                    Panel({90, 0, 20, 96}, Plain(Color::Red(), test.shader))};
        Step();
        EXPECT_EQ(Graphics::Statistics().drawCalls, test.drawCalls);
        for (const int32_t x : {10, 25, 100}) EXPECT_TRUE(IsColor(ScreenPixel(x, 48), Color::Red())) << x;
        EXPECT_TRUE(IsColor(ScreenPixel(static_cast<int32_t>(test.blueLeft) + 25, 48), Color::Blue()));
        // Where the second red one lies over the blue one, it stays over it.
        if (std::string_view(test.shader) == "Unlit/Transparent")
            EXPECT_TRUE(IsColor(ScreenPixel(40, 48), Color::Red()));
        // Clears the scene for the next case, whose draw calls would otherwise include these
        // panels.
        for (const Ref<MeshRenderer>& panel : panels) panel->GetSceneObject()->DestroyNow();
    }
}

TEST_F(CameraTest, WithDrawingOffEverythingButPixelsIsTheSame) {
    Ref<MeshRenderer> seen = Panel(kScreen, Plain(Color::Red()));
    Ref<MeshRenderer> unseen = Panel({200, 0, 10, 10}, Plain(Color::Red()));
    AddEffect(camera, "c");
    for (bool drawing : {true, false}) {
        // The second pass repeats the checks without a window, so visibility and statistics have
        // to be worked out without any real drawing.
        if (!drawing) Window::Close();
        Step(2);
        EXPECT_EQ(Graphics::IsDrawing(), drawing);
        EXPECT_EQ(Graphics::Info().api == "None", !drawing);
        // One call for the visible panel and one for the effect, with two triangles each. The
        // numbers are those of a single frame, although two were run, and the panel at x = 200
        // lies outside the view.
        EXPECT_EQ(Graphics::Statistics().drawCalls, 2);
        EXPECT_EQ(Graphics::Statistics().triangles, 4);
        EXPECT_TRUE(seen->IsVisible());
        EXPECT_FALSE(unseen->IsVisible());
        EXPECT_EQ(ScreenPixels().Width(), 128);
    }
    EXPECT_FALSE(Graphics::Start());
    EXPECT_TRUE(TakeError("libgl1-mesa-dri"));
}

}  // namespace
}  // namespace engine
