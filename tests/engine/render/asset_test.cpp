/*
 * Writes small asset files into the fixture's content, loads them by path, and checks the
 * resulting textures, sprites, materials, shaders, cameras and templates, often by the pixels they
 * draw. Good files have to give the values they state, and assets named by several files have to
 * be one shared object. Faulty files have to give nothing, or a visible placeholder, together with
 * a logged message that tells where the fault is. Much of it rests on one picture of two by two
 * pixels, stored as four.png before each test.
 */
#include <gmock/gmock.h>

#include "engine/object/error.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/templates/instantiate.h"
#include "shapes.h"

namespace engine {
namespace {

constexpr const char* kGreenShader = R"(#pragma shader "Game/Green"
    #pragma keywords DIM
    #pragma vertex
    vec4 Vertex(VertexIn v) { return ObjectToClip(v.position); }
    #pragma fragment
    vec4 Fragment() { return vec4(0.0, 1.0, 0.0, 1.0); })";

class RenderAssetTest : public testing_support::RenderFixture {
protected:
    // Pixel (0, 0) is the bottom left. The rows from the bottom up are red and green, then blue
    // and white.
    RenderAssetTest() { WriteContent("four.png", AsText(Quadrants()->EncodePng())); }

    Ref<Camera> camera = MakePixelCamera();
};

TEST_F(RenderAssetTest, PictureLoadsAsTextureOrSpriteWithItsSettings) {
    // Pixels per unit of 0.025 make each picture pixel 40 units wide, and the pivot puts the lower
    // left corner at the origin.
    WriteContent("four.png.json", R"({"version": 1, "filter": "Nearest", "wrap": "Repeat", "readable": false,
                                      "pivot": [0, 0], "pixelsPerUnit": 0.025, "border": [1, 0, 0, 1]})");
    Ref<SpriteRenderer> renderer = Spawn<SpriteRenderer>();
    renderer->sprite = Content()->Load<Sprite>("four.png");
    const Ref<PixelTexture> texture = Content()->Load<PixelTexture>("four.png");
    // Both loads of the path share one texture, and the sprite is the one that the texture itself
    // hands out.
    EXPECT_EQ(renderer->sprite, texture->AsSprite());
    EXPECT_EQ(renderer->sprite->Name(), "four");
    EXPECT_EQ(renderer->sprite->Border(), Vec4(1, 0, 0, 1));
    EXPECT_EQ(texture->wrap, TextureWrap::Repeat);
    Step();
    // Blue covers x from 0 to 40 and y from 40 to 80. This point is two pixels from both inner
    // edges, so smooth filtering would have mixed in the neighbours.
    EXPECT_TRUE(IsColor(ScreenPixel(38, 42), Color::Blue()));

    // A texture whose file says it is not readable gives no bytes, and says why.
    EXPECT_TRUE(texture->EncodePng().empty());
    EXPECT_TRUE(TakeError("not readable"));
}

TEST_F(RenderAssetTest, MagnifiedSpriteHasNoDarkRim) {
    Bitmap dot(5, 5);
    dot.SetPixel(2, 2, Color::Yellow());
    WriteContent("dot.png", AsText(dot.EncodePng()));
    camera->backgroundColor = Color::White();
    Ref<SpriteRenderer> renderer = Spawn<SpriteRenderer>();
    renderer->sprite = Content()->Load<Sprite>("dot.png");
    renderer->GetTransform()->SetPosition({64, 48, 0});
    renderer->GetTransform()->SetLocalScale(Vec3::One() * 1800);
    Step();
    const Bitmap picture = ScreenPixels();
    EXPECT_LT(picture.Pixel(64, 48).b, 0.1f);
    // The diagonal runs through the dot from the background on one side to the other. Yellow and
    // white both have full red, so any loss of red means that black from the clear pixels was
    // blended in at the edge.
    for (int32_t at = 0; at < 96; ++at) EXPECT_GT(picture.Pixel(16 + at, at).r, 0.98f) << at;

    // Colours that differ under an alpha of zero are somebody's data.
    dot.SetPixel(2, 3, {0, 0, 1, 0});
    dot.BleedEdges();
    EXPECT_EQ(dot.Pixel(2, 3), Color(0, 0, 1, 0));
}

TEST_F(RenderAssetTest, BlocksAreCopiedBetweenFormatsOrRefusedWhole) {
    Ref<PixelTexture> page = Make<PixelTexture>(4, 4, PixelFormat::Rgb);
    // The source's upper row lands exactly in the last two columns of the top row, the furthest
    // place where it fits.
    EXPECT_TRUE(page->CopyFrom(Quadrants(), {0, 1, 2, 1}, 2, 3));
    EXPECT_EQ(page->Pixel(2, 3), Color::Blue());
    // One column too far: 3 + 2 exceeds the width of 4. Nothing may be written, not even the
    // column that would fit, which the check of pixel (3, 0) confirms.
    EXPECT_FALSE(page->CopyFrom(Quadrants(), {0, 0, 2, 2}, 3, 0));
    // The right edge, 1 + INT32_MAX, does not fit in 32 bits, so a bounds check that adds the two
    // would overflow.
    EXPECT_FALSE(page->CopyFrom(Quadrants(), {1, 1, INT32_MAX, 1}, 0, 0));
    // Four pixels of three bytes need 12, so this is one byte short.
    EXPECT_FALSE(page->Write({0, 0, 2, 2}, Bytes(11)));
    EXPECT_EQ(TakeErrors().size(), 3u);
    EXPECT_EQ(page->Pixel(3, 0), Color::Black());

    page->Resize(16, 8);
    page->Fill(Color::Red());
    EXPECT_TRUE(IsColor(Bitmap::Decode(page->EncodeJpeg()).Pixel(15, 7), Color::Red()));
}

/// A picture in runs of one colour, each run a count byte and a pixel of blue, green, red and alpha.
Bytes RunsOfTga(uint16_t width, uint16_t height, size_t runs) {
    Bytes file{0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Sides are stored low byte first: 200 becomes 200, 0 and 16000 becomes 128, 62.
    for (const uint16_t side : {width, height}) file.insert(file.end(), {uint8_t(side), uint8_t(side >> 8)});
    file.insert(file.end(), {32, 8});
    // 0xFF marks a run of 128 pixels, the longest the format has.
    for (size_t run = 0; run < runs; ++run) file.insert(file.end(), {0xFF, 255, 0, 0, 255});
    return file;
}

TEST_F(RenderAssetTest, PictureThatEndsTooSoonIsRefusedBeforeItTakesMemory) {
    // The picture has 20000 pixels. 157 runs of 128 cover them, with the last run reaching past
    // the end; 156 cover 19968 and leave 32 missing.
    const Bitmap whole = Bitmap::Decode(RunsOfTga(200, 100, 157));
    EXPECT_EQ(whole.Width(), 200);
    EXPECT_EQ(whole.Pixel(199, 99), Color::Blue());

    // The second file is a bare header of 18 bytes that claims 16000 by 16000 pixels, about a
    // gigabyte once decoded.
    for (const Bytes& cut : {RunsOfTga(200, 100, 156), RunsOfTga(16000, 16000, 0)}) {
        // Stays "none" if nothing is thrown, which then fails the check below with a clear
        // message.
        std::string complaint = "none";
        try {
            Bitmap::Decode(cut);
        } catch (const engine::Error& error) {
            complaint = error.what();
        }
        EXPECT_THAT(complaint, testing::HasSubstr("cannot be in"));
    }
}

TEST_F(RenderAssetTest, AtlasGivesSpritesByNameEvenAfterTheyWereDestroyed) {
    WriteContent("ui.atlas.json", R"({"version": 1, "texture": "four.png", "pixelsPerUnit": 2,
                                      "sprites": {"top": {"rect": [0, 1, 2, 1], "pivot": [0, 0]}, "all": {}}})");
    const Ref<SpriteAtlas> atlas = Content()->Load<SpriteAtlas>("ui.atlas.json");
    EXPECT_FALSE(atlas->GetSprite("side"));
    EXPECT_EQ(atlas->GetSprite("all"), Content()->Load<Sprite>("ui.atlas.json#all"));
    // The atlas must notice that its sprite is gone and make it again from the file's description.
    atlas->GetSprite("top")->DestroyNow();
    // The rectangle is in pixels of a texture two high, so y = 1 becomes 0.5. At two pixels per
    // unit its size of 2 by 1 becomes 1 by 0.5 units.
    EXPECT_EQ(atlas->GetSprite("top")->UvRect(), Rect(0, 0.5f, 1, 0.5f));
    EXPECT_EQ(atlas->GetSprite("top")->LocalRect(), Rect(0, 0, 1, 0.5f));
}

TEST_F(RenderAssetTest, MaterialFileSetsValuesKeywordsQueueAndState) {
    WriteContent("glass.material.json", R"({"version": 1, "shader": "Lit/Basic", "queue": "Transparent",
        "keywords": ["UNLIT"], "state": {"blend": "Additive", "depthWrite": false},
        "properties": {"_Color": "#FF000080", "_Cutoff": 0.25, "_Wind": [1, 2], "_EmissionTex": "four.png",
                       "_MainTex": {"texture": "four.png", "offset": [0.5, 0]}}})");
    const Ref<Material> glass = Content()->Load<Material>("glass.material.json");
    EXPECT_EQ(glass->Name(), "glass");
    EXPECT_EQ(glass->Queue(), RenderQueue::kTransparent);
    EXPECT_TRUE(glass->IsKeywordEnabled("UNLIT"));
    EXPECT_EQ(glass->state, (StateOverrides{.blend = BlendMode::Additive, .depthWrite = false}));
    EXPECT_TRUE(IsColor(glass->MainColor(), {1, 0, 0, 0.5f}));
    // Components that the file leaves out are zero.
    EXPECT_EQ(glass->GetVector("_Wind"), Vec4(1, 2, 0, 0));
    // Both properties name the same file, one directly and one through an object with an offset,
    // and share one texture.
    EXPECT_EQ(glass->MainTexture(), glass->GetTexture("_EmissionTex"));
    EXPECT_EQ(glass->GetTextureOffset("_MainTex"), Vec2(0.5f, 0));
    EXPECT_EQ(glass->GetTextureScale("_MainTex"), Vec2::One());
}

TEST_F(RenderAssetTest, ShadersOfASourceAreFoundByNameAndWarmedUp) {
    WriteContent("shaders/green.glsl", kGreenShader);
    WriteContent("shaders/bad.glsl", "#pragma shader \"Game/Bad\"\n#pragma nonsense");
    EXPECT_FALSE(Shader::Find("Game/Green"));
    Shader::AddSource(Content());
    EXPECT_EQ(Shader::Find("Game/Green"), Content()->Load<Shader>("shaders/green.glsl"));
    // The second lookup runs because the first gives nothing. A shader that failed once must go on
    // being absent.
    EXPECT_FALSE(Shader::Find("Game/Bad") || Shader::Find("Game/Bad"));
    EXPECT_TRUE(TakeError("shaders/bad.glsl"));

    WriteContent("common.shadervariants", R"({"version": 1, "variants": [
        {"shader": "Game/Green"}, {"shader": "shaders/green.glsl", "keywords": ["DIM"]}, {"shader": "Unlit/Texture"}]})");
    const auto list = Content()->Load<ShaderVariantList>("common.shadervariants");
    // The first two entries are the same shader, named once by its own name and once by its path,
    // so three variants belong to two shaders.
    EXPECT_EQ(list->ShaderCount(), 2);
    EXPECT_EQ(list->VariantCount(), 3);
    list->WarmUp();
    EXPECT_TRUE(list->IsWarmedUp());
}

TEST_F(RenderAssetTest, TemplateSetsUpACameraWithItsTargetAndLayers) {
    WriteContent("card.target.json", R"({"version": 1, "width": 32, "height": 16, "samples": 2})");
    WriteContent("studio.template.json", R"({"components": {"Camera": {"target": "card.target.json",
        "clearMode": "Color", "backgroundColor": "#00FF00", "onlyLayers": ["UI", "Card"], "exceptLayers": ["UI"]}}})");
    const Ref<Camera> studio = Instantiate(Content()->Load<Camera>("studio.template.json"));
    // The exceptions are taken out after the inclusions: UI and Card without UI leaves Card.
    EXPECT_EQ(studio->cullingMask, Layers::Mask("Card"));
    Step();
    // The last pixel of a 32 by 16 target, so the clear colour has to have filled the whole of it.
    EXPECT_TRUE(IsColor(studio->target->ReadPixels().Pixel(31, 15), Color::Green()));
}

TEST_F(RenderAssetTest, WhatAFileRefersToInVainIsLoggedOnceAndDrawnAsAPlaceholder) {
    // Keeps the 8 bytes of signature and the 25 of the header chunk, so it passes for a picture
    // until its data runs out.
    WriteContent("cut.png", AsText(Quadrants()->EncodePng()).substr(0, 45));
    WriteContent("bad.glsl", "no shader");
    WriteContent("bad.glb", "glTF");
    WriteContent("a.material.json", R"({"shader": "Unlit/Texture", "properties": {"_MainTex": "cut.png"}})");
    WriteContent("b.material.json", R"({"shader": "bad.glsl"})");
    WriteContent("c.material.json", R"({"shader": "No/Such"})");
    const std::pair<const char*, const char*> cases[] = {
        {"cut.png", R"("components": {"MeshRenderer": {"mesh": "gone.glb", "materials": ["a.material.json"]}})"},
        {"bad.glsl", R"("components": {"MeshRenderer": {"materials": ["b.material.json"]}})"},
        {"No/Such", R"("components": {"MeshRenderer": {"materials": ["c.material.json"]}})"},
        {"gone.png", R"("components": {"SpriteRenderer": {"sprite": "gone.png"}})"},
        {"bad.glb", R"("template": "bad.glb")"}};
    for (size_t at = 0; at < std::size(cases); ++at) {
        const auto& [culprit, members] = cases[at];
        SCOPED_TRACE(culprit);
        // Its name stays out of the messages that are looked for.
        const std::string path = Format("holder{0}.template.json", at);
        WriteContent(path,
                     Format(R"({{"position": [64, 48, 0], "scale": 20, "children": [{{{0}}}, {{{0}}}]}})", members));
        // Each doubled brace in the format stands for one, so the members appear in two child
        // objects. Both ask for the same faulty asset and both are drawn, over two frames, which
        // gives repeated messages a chance to show.
        const Ref<SceneObject> made = Instantiate(Content()->Load<SceneObject>(path));
        Step(2);
        EXPECT_TRUE(IsColor(ScreenPixel(64, 48), kMagenta));
        EXPECT_TRUE(TakeError(culprit));
        // Removed at once, or this placeholder would cover the same pixel in the next case and
        // make it pass.
        made->DestroyNow();
    }
    // The missing mesh belongs to the first case, whose loop pass took only the message about its
    // picture.
    EXPECT_TRUE(TakeError("gone.glb"));
}

TEST_F(RenderAssetTest, AStandInIsLoggedWithTheFileTheObjectAndTheFieldThatAskedForIt) {
    WriteContent("m.material.json", R"({"shader": "Unlit/Texture", "properties": {"_MainTex": {"texture": "a.png"}}})");
    WriteContent("desk.template.json", R"({"children": [
        {"name": "Lamp", "components": {"SpriteRenderer": {"sprite": "b.png"}}},
        {"name": "Top", "components": {"MeshRenderer": {"materials": ["m.material.json"]}}},
        {"name": "Leg", "template": "leg.glb"}]})");
    const Ref<SceneObject> desk = Content()->Load<SceneObject>("desk.template.json");
    ASSERT_TRUE(desk);
    // The child whose template cannot be loaded still takes its place, so the others keep their
    // positions among the children.
    EXPECT_EQ(desk->Children().size(), 3u);
    // A fault inside the material is reported against the material's file, not against the
    // template that uses it.
    for (const char* message :
         {R"("desk.template.json" lacks an asset: at "desk/Lamp", SpriteRenderer: sprite: "b.png" cannot be loaded)",
          R"("m.material.json" lacks an asset: properties._MainTex.texture: "a.png" cannot be loaded)",
          R"("desk.template.json" lacks an asset: at "desk", template: "leg.glb" cannot be loaded)"}) {
        EXPECT_TRUE(TakeError(message));
    }
}

TEST_F(RenderAssetTest, BrokenFilesAreRefusedWithTheirPlace) {
    // Each row holds a path, its contents and a part of the expected message. The rectangle of
    // sprite x ends at 1 + 2 = 3 in a picture two pixels wide. Where the version is left out the
    // file is read all the same, so these complaints concern the field at fault.
    const std::array<const char*, 3> cases[] = {
        {"empty.png", "", "Not a picture"},
        {"a.atlas.json", R"({"texture": "four.png", "sprites": {"x": {"rect": [1, 0, 2, 2]}}})", "sprites.x"},
        {"b.atlas.json", R"({"version": 2})", "version is 2"},
        {"a.material.json", R"({"shader": "Lit/Basic", "colour": 1})", "colour"},
        {"b.material.json", R"({"shader": "Lit/Basic", "state": {"cull": "Left"}})", "state.cull"},
        {"c.material.json", R"({"shader": "Lit/Basic", "properties": {"_Color": true}})", "properties._Color"}};
    for (const auto& [path, contents, complaint] : cases) {
        WriteContent(path, contents);
        EXPECT_FALSE(Content()->Load(path));
        EXPECT_TRUE(TakeError(complaint));
    }
}

}  // namespace
}  // namespace engine
