/*
 * Draws flat shapes into a small screen, runs a frame and compares single pixels with the colors
 * that draw order, render state or assets should leave there. One world unit is one pixel and y
 * points up, so a rectangle's numbers read directly as screen positions. Shapes arrive as panels
 * in the scene, as items that a draw source submits again each frame, or through Graphics calls.
 * Apart from immediate drawing, a change shows only after the next Step, so the tests change
 * something, step, then read.
 */
#include "engine/render/line_renderer.h"
#include "shapes.h"

namespace engine {
namespace {

constexpr Rect kScreen{0, 0, 128, 96};

class DrawingTest : public testing_support::RenderFixture {
protected:
    // Runs a whole frame on each call, so a second call no longer shows what was submitted for one
    // frame only.
    Color MiddleAfterFrame() {
        Step();
        return ScreenPixel(64, 48);
    }

    static Ref<Material> Glass(Color color) { return Plain(color, "Unlit/Transparent"); }

    Ref<Camera> camera = MakePixelCamera();
};

/// Submits whatever a test gives it.
struct Items : DrawSource {
    Items() { StartDrawing(); }

    void Submit(DrawList& list) override {
        for (const DrawItem& item : inWorld) list.Add(item, {});
    }
    void SubmitOverlay(DrawList& list) override {
        for (const DrawItem& item : overlaid) list.Add(item, {});
    }

    // Both lists are read anew each frame, so a test may fill or swap them between steps.
    std::vector<DrawItem> inWorld;
    std::vector<DrawItem> overlaid;
};

DrawItem Patch(Rect rect, Color color) {
    // Each patch gets a mesh of its own, so a test can edit vertices or indices without changing
    // another patch.
    Ref<Mesh> mesh = Make<Mesh>();
    mesh->AddRect(rect);
    return {.mesh = mesh, .material = Material::DefaultSprite(), .tint = color};
}

TEST_F(DrawingTest, TextureIsUprightAndFollowsItsTiling) {
    Ref<Material> material = Plain(Color::White());
    material->SetMainTexture(Quadrants());
    Panel(kScreen, material);
    Step();
    EXPECT_TRUE(IsColor(ScreenPixel(10, 10), Color::Red()));
    EXPECT_TRUE(IsColor(ScreenPixel(120, 10), Color::Green()));
    EXPECT_TRUE(IsColor(ScreenPixel(10, 90), Color::Blue()));

    material->MainTexture()->wrap = TextureWrap::Repeat;
    // At x = 10, u is about 0.08 + 0.5 = 0.58, in the right half. At x = 120 it is about 0.94 +
    // 0.5 = 1.44, which Repeat brings back to 0.44, in the left half.
    material->SetTextureOffset("_MainTex", {0.5f, 0});
    Step();
    EXPECT_TRUE(IsColor(ScreenPixel(10, 10), Color::Green()));
    EXPECT_TRUE(IsColor(ScreenPixel(120, 10), Color::Red()));
}

TEST_F(DrawingTest, BackFacesAreLeftOutButMirroringKeepsTheFront) {
    Ref<Transform> panel = Panel(kScreen, Plain(Color::Red()))->GetTransform();
    panel->SetLocalScale({-128, 96, 1});
    EXPECT_TRUE(IsColor(MiddleAfterFrame(), Color::Red()));
    // The mirrored scale stays, so the half turn alone brings the back into view.
    panel->SetLocalEulerAngles({0, 180, 0});
    EXPECT_TRUE(IsColor(MiddleAfterFrame(), Color::Black()));
}

TEST_F(DrawingTest, OpaqueThingsHideWhatIsBehindThem) {
    Panel(kScreen, Plain(Color::Red()), 0);
    // Green has the higher sorting order but lies behind red, and between opaque panels depth
    // decides. The blue glass at 2 is hidden by red too, so only the half-clear white at -2
    // blends: 0.5 + 0.5 * 1 = 1 for red, 0.5 + 0.5 * 0 = 0.5 for the rest.
    Panel(kScreen, Plain(Color::Green()), 5)->sortingOrder = 1;
    Panel(kScreen, Glass(Color::Blue()), 2);
    Panel(kScreen, Glass({1, 1, 1, 0.5f}), -2);
    EXPECT_TRUE(IsColor(MiddleAfterFrame(), {1, 0.5f, 0.5f}));
}

TEST_F(DrawingTest, TransparentThingsSortByLayerThenOrderThenQueueThenDistance) {
    // What is drawn last shows. Each step below gives the hidden panel a stronger key: distance
    // favors red, then the queue green, then the order red, then the layer green.
    Ref<MeshRenderer> red = Panel(kScreen, Glass(Color::Red()), 0);
    Ref<MeshRenderer> green = Panel(kScreen, Glass(Color::Green()), 5);
    EXPECT_TRUE(IsColor(MiddleAfterFrame(), Color::Red()));
    green->SharedMaterial()->SetQueue(RenderQueue::kTransparent + 1);
    EXPECT_TRUE(IsColor(MiddleAfterFrame(), Color::Green()));
    red->sortingOrder = 1;
    EXPECT_TRUE(IsColor(MiddleAfterFrame(), Color::Red()));

    SortingLayers::Define({"Back", "Default"});
    red->SetSortingLayerId(SortingLayers::Id("Back"));
    EXPECT_TRUE(IsColor(MiddleAfterFrame(), Color::Green()));
    // A name that was never defined does not hold red back: it leaves "Back", and its order of 1
    // counts against green's 0 again.
    red->sortingLayer = "Never defined";
    EXPECT_TRUE(IsColor(MiddleAfterFrame(), Color::Red()));
}

TEST_F(DrawingTest, NothingComesBetweenTheMembersOfASortingGroup) {
    Ref<SortingGroup> outer = Spawn<SortingGroup>();
    Ref<SortingGroup> inner = SceneObject::Create("Inner", outer->GetSceneObject())->AddComponent<SortingGroup>();
    Ref<MeshRenderer> red = Panel(kScreen, Glass(Color::Red()), 0, inner->GetSceneObject());
    Ref<MeshRenderer> green = Panel(kScreen, Glass(Color::Green()), 0, outer->GetSceneObject());
    Ref<MeshRenderer> blue = Panel(kScreen, Glass(Color::Blue()));
    // Orders count only among the members of the same group. Red's 100 and green's 50 therefore do
    // not lift them over blue's 1 while the outer group is at 0.
    red->sortingOrder = 100;
    green->sortingOrder = 50;
    blue->sortingOrder = 1;
    EXPECT_TRUE(IsColor(MiddleAfterFrame(), Color::Blue()));

    outer->sortingOrder = 2;
    EXPECT_TRUE(IsColor(MiddleAfterFrame(), Color::Green()));
    // Without the inner group, red competes with green directly, 100 against 50. Before, the inner
    // group stood in for it with order 0.
    inner->SetEnabled(false);
    EXPECT_TRUE(IsColor(MiddleAfterFrame(), Color::Red()));
    // Red's -100 still counts only inside the outer group, whose 2 beats blue's 1 and the now
    // ungrouped green's 0.
    red->sortingOrder = -100;
    green->GetSceneObject()->SetParent(nullptr);
    green->sortingOrder = 0;
    EXPECT_TRUE(IsColor(MiddleAfterFrame(), Color::Red()));
}

TEST_F(DrawingTest, BlendModes) {
    camera->backgroundColor = {0.5f, 0.5f, 0.5f};
    Ref<Material> material = Glass({0.4f, 0, 0.8f, 0.5f});
    Panel(kScreen, material);
    // The red channel, with source 0.4, alpha 0.5 and background 0.5: Alpha gives 0.2 + 0.25,
    // Premultiplied 0.4 + 0.25, Additive 0.2 + 0.5, Multiply 0.4 * 0.5, and Screen 0.4 + 0.5 -
    // 0.2. Premultiplied blue would be 1.05 and stops at 1.
    const std::pair<BlendMode, Color> cases[] = {
        {BlendMode::Opaque, {0.4f, 0, 0.8f}},          {BlendMode::Alpha, {0.45f, 0.25f, 0.65f}},
        {BlendMode::Premultiplied, {0.65f, 0.25f, 1}}, {BlendMode::Additive, {0.7f, 0.5f, 0.9f}},
        {BlendMode::Multiply, {0.2f, 0, 0.4f}},        {BlendMode::Screen, {0.7f, 0.5f, 0.9f}}};
    for (const auto& [mode, expected] : cases) {
        material->state.blend = mode;
        EXPECT_TRUE(IsColor(MiddleAfterFrame(), expected)) << EnumName(mode);
    }
}

TEST_F(DrawingTest, StencilAndScissorClipInCamerasAndOverlays) {
    DrawItem mask = Patch({0, 0, 64, 96}, Color::White());
    mask.state = {.colorWrite = false, .stencil = StencilState{.reference = 1, .onPass = StencilOp::Replace}};
    DrawItem content = Patch(kScreen, Color::Green());
    content.state.stencil = {.test = Comparison::Equal, .reference = 1};
    // The mask lets x from 0 to 64 through, the scissor x from 32 and y up to 48. Of the points
    // below, (20, 20) and (40, 70) fail the scissor and (80, 20) the stencil.
    content.scissor = {32, 0, 96, 48};

    for (auto pass : {&Items::inWorld, &Items::overlaid}) {
        Items items;
        items.*pass = {mask, content};
        Step();
        EXPECT_TRUE(IsColor(ScreenPixel(40, 20), Color::Green()));
        for (auto [x, y] : {std::pair{20, 20}, {80, 20}, {40, 70}})
            EXPECT_TRUE(IsColor(ScreenPixel(x, y), Color::Black()));
    }
}

TEST_F(DrawingTest, WhatWritesDepthOrStencilIsGoneByTheNextFrameAndTheOverlays) {
    DrawItem depthOnly = Patch(kScreen, Color::White());
    depthOnly.state = {.depthWrite = true, .colorWrite = false};
    DrawItem mask = Patch(kScreen, Color::White());
    mask.state = {.colorWrite = false, .stencil = StencilState{.reference = 1, .onPass = StencilOp::Replace}};
    // Each would be hidden by what the first wrote, were it still there.
    DrawItem behindDepth = Patch(kScreen, Color::Green());
    // Both patches lie at the same depth, so Less fails against any depth left over, where an
    // equal depth would pass a looser test.
    behindDepth.state.depthTest = Comparison::Less;
    DrawItem outsideMask = Patch(kScreen, Color::Green());
    outsideMask.state.stencil = {.test = Comparison::NotEqual, .reference = 1};

    struct Case {
        const char* name;
        DrawItem first, second;
        bool sameFrame;
    };
    for (const Case& test : {Case{"depth", depthOnly, behindDepth, false}, Case{"stencil", mask, outsideMask, false},
                             Case{"depth", depthOnly, behindDepth, true}, Case{"stencil", mask, outsideMask, true}}) {
        SCOPED_TRACE(Format("{0} {1}", test.name, test.sameFrame));
        Items items;
        items.inWorld = {test.first};
        if (test.sameFrame) {
            items.overlaid = {test.second};
        } else {
            Step();
            items.inWorld = {test.second};
        }
        // Frames with nothing that writes either, in between, leave them as the clear left them.
        Step();
        Step();
        EXPECT_TRUE(IsColor(ScreenPixel(64, 48), Color::Green()));
    }
}

TEST_F(DrawingTest, OverlayLiesOverEveryCameraAndImmediateDrawsOverThat) {
    Panel(kScreen, Plain(Color::Red()), -99);
    Items items;
    items.overlaid = {Patch({0, 0, 64, 96}, Color::Green())};
    // Far behind the red panel at -99, yet still over it, since overlays are not ordered against
    // the cameras' depth.
    items.overlaid[0].toWorld = Mat4::FromTranslation({0, 0, 5000});
    Step();
    // Has to follow Step, as it draws onto the finished frame; the pixels are then read without
    // another one.
    Graphics::DrawNow(Patch({0, 0, 32, 96}, Color::Blue()));
    EXPECT_TRUE(IsColor(ScreenPixel(16, 48), Color::Blue()));
    EXPECT_TRUE(IsColor(ScreenPixel(48, 48), Color::Green()));
    EXPECT_TRUE(IsColor(ScreenPixel(96, 48), Color::Red()));
}

TEST_F(DrawingTest, ChangedPixelsAndVerticesAreUploaded) {
    Ref<PixelTexture> glyphs = Make<PixelTexture>(3, 3, PixelFormat::Alpha);
    glyphs->filter = TextureFilter::Nearest;
    Items items;
    items.inWorld = {Patch({0, 0, 90, 90}, Color::Green())};
    items.inWorld[0].texture = glyphs;
    EXPECT_TRUE(IsColor(MiddleAfterFrame(), Color::Black()));

    // Each texel covers 30 x 30 pixels, and rows count upwards. The 255 lands on texel (2, 1),
    // which holds the middle of the screen, and the 128 on (1, 2), which holds (45, 75).
    ASSERT_TRUE(glyphs->Write({1, 1, 2, 2}, Bytes{0, 255, 128, 0}));
    EXPECT_TRUE(IsColor(MiddleAfterFrame(), Color::Green()));
    EXPECT_TRUE(IsColor(ScreenPixel(45, 75), {0, 0.5f, 0}));
    EXPECT_TRUE(IsColor(ScreenPixel(45, 45), Color::Black()));

    // The mesh was already drawn, so the move shows only if its vertices are uploaded again. Pixel
    // 105 was outside the patch and now shows what was at 75.
    for (Vertex& vertex : items.inWorld[0].mesh->EditVertices()) vertex.position.x += 30;
    Step();
    EXPECT_TRUE(IsColor(ScreenPixel(105, 45), Color::Green()));
}

TEST_F(DrawingTest, SpriteShowsItsRectangleAroundItsPivot) {
    Ref<SpriteRenderer> renderer = Spawn<SpriteRenderer>();
    renderer->sprite =
        Make<Sprite>(Quadrants(), Rect(0, 1, 2, 1), SpriteShape{.pivot = {0, 0}, .pixelsPerUnit = 0.05f});
    renderer->color = {1, 0.5f, 1};
    renderer->GetTransform()->SetPosition({64, 48, 0});
    EXPECT_EQ(renderer->WorldBounds(), Bounds({84, 58, 0}, {40, 20, 0}));
    Step();
    EXPECT_TRUE(IsColor(ScreenPixel(74, 58), Color::Blue()));
    EXPECT_TRUE(IsColor(ScreenPixel(94, 58), {1, 0.5f, 1}));
    EXPECT_TRUE(IsColor(ScreenPixel(54, 58), Color::Black()));

    // Mirrors about the pivot, not the center: the sprite now spans x from 24 to 64, with blue
    // next to the pivot.
    renderer->flipX = true;
    Step();
    EXPECT_TRUE(IsColor(ScreenPixel(54, 58), Color::Blue()));
}

TEST_F(DrawingTest, LineFacesTheCameraAndChangesAlongItsLength) {
    Ref<LineRenderer> line = Spawn<LineRenderer>();
    line->SetSharedMaterial(Material::DefaultSprite()->Copy());
    line->SharedMaterial()->state.cull = CullMode::Back;
    line->SetPointCount(3);
    // Only three points count, so the line is 60 + 60 = 120 long. (40, 20) is 30 along it, a
    // quarter of the way from red to blue; the fourth point would stretch the gradient.
    line->SetPoints({{10, 20, 0}, {70, 20, 0}, {70, 80, 0}, {0, 0, 0}});
    line->startWidth = line->endWidth = 10;
    line->startColor = Color::Red();
    line->endColor = Color::Blue();
    Step();
    EXPECT_TRUE(IsColor(ScreenPixel(40, 20), {0.75f, 0, 0.25f}, 0.04f));
    EXPECT_TRUE(IsColor(ScreenPixel(70, 50), {0.25f, 0, 0.75f}, 0.04f));
    EXPECT_TRUE(IsColor(ScreenPixel(73, 16), {0.5f, 0, 0.5f}, 0.04f)) << "the corner is filled";
    EXPECT_TRUE(IsColor(ScreenPixel(40, 27), Color::Black()));
}

TEST_F(DrawingTest, MeshForOneFrameKeepsTheValuesThatItWasGiven) {
    Ref<Material> material = Plain(Color::White());
    Ref<PropertyBlock> block = Make<PropertyBlock>();
    // The one block is overwritten by each call, so the colors differ only if DrawMesh keeps the
    // values of that moment.
    const auto draw = [&](float x, Color color, int32_t layer) {
        block->SetColor("_Color", color);
        Graphics::DrawMesh(Mesh::Quad(), Mat4::Compose({x, 48, 0}, {}, {20, 20, 1}), material, layer, block);
    };
    // Bit 0 admits layer 0 only, which leaves out the blue mesh on layer 1.
    camera->cullingMask = 1;
    draw(20, Color::Red(), 0);
    draw(64, Color::Green(), 0);
    draw(100, Color::Blue(), 1);
    EXPECT_TRUE(IsColor(MiddleAfterFrame(), Color::Green()));
    EXPECT_TRUE(IsColor(ScreenPixel(20, 48), Color::Red()));
    EXPECT_TRUE(IsColor(ScreenPixel(100, 48), Color::Black()));
    EXPECT_TRUE(IsColor(MiddleAfterFrame(), Color::Black()));
}

TEST_F(DrawingTest, WhatIsUnloadedWhileInUseShowsAsThePlaceholder) {
    const std::function<Ref<Asset>(MeshRenderer&)> victims[] = {
        [](MeshRenderer& panel) { return panel.SharedMaterial()->MainTexture(); },
        [](MeshRenderer& panel) { return panel.SharedMaterial(); },
        [](MeshRenderer& panel) { return panel.SharedMaterial()->GetShader(); },
        [](MeshRenderer& panel) { return panel.mesh; }};
    for (const auto& victim : victims) {
        // Each round needs a new panel, as the last one lost an asset. Seeing red first proves the
        // round starts whole, even after the shader was destroyed.
        Ref<MeshRenderer> panel = Panel({60, 44, 100, 100}, Plain(Color::White()));
        panel->SharedMaterial()->SetMainTexture(Quadrants());
        EXPECT_TRUE(IsColor(MiddleAfterFrame(), Color::Red()));
        victim(*panel)->DestroyNow();
        EXPECT_TRUE(IsColor(MiddleAfterFrame(), kMagenta));
        panel->GetSceneObject()->DestroyNow();
    }
}

TEST_F(DrawingTest, MeshWithAStrayIndexIsLoggedOnceAndNotDrawn) {
    Items items;
    items.inWorld = {Patch(kScreen, Color::Red())};
    // The rectangle has vertices 0 to 3, so 4 is one past the end. Two frames draw it, but one
    // error is expected.
    items.inWorld[0].mesh->EditIndices()[4] = 4;
    Step();
    EXPECT_TRUE(IsColor(MiddleAfterFrame(), Color::Black()));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace engine
