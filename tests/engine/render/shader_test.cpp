/*
 * Draws panels with small shaders or stock materials and compares the pixel at their centre with a
 * colour worked out by hand. Most shader texts come from FlatShader, which supplies the vertex
 * part, so a test writes little more than a Fragment. Some tests draw nothing and check material
 * values or the errors thrown for bad text.
 */
#include <gmock/gmock.h>

#include "engine/object/error.h"
#include "engine/render/internal/shader_source.h"
#include "shapes.h"

namespace engine {
namespace {

class ShaderTest : public testing_support::RenderFixture {
protected:
    Ref<MeshRenderer> Show(Ref<Shader> shader) { return Panel({0, 0, 128, 96}, Make<Material>(shader)); }

    // Steps a frame before reading, so changes made since the last call are in the picture. A test
    // that draws by hand has to read ScreenPixel itself, or the new frame would replace its
    // drawing.
    Color Shown() {
        Step();
        return ScreenPixel(64, 48);
    }

    Ref<Camera> camera = MakePixelCamera();
};

TEST_F(ShaderTest, EveryBuiltInShaderCompilesWithEachOfItsKeywords) {
    for (const auto& [file, text] : EmbeddedShaderFiles()) {
        if (!file.ends_with(".glsl")) continue;
        const ShaderSource source = ShaderSource::Parse(text);
        const Ref<Shader> shader = Shader::Find(source.name);
        ASSERT_TRUE(shader) << file;
        EXPECT_TRUE(shader->IsSupported()) << file;
        shader->WarmUp();
        // Keywords are tried one at a time; combinations of them are not compiled here.
        for (const std::string& keyword : source.keywords) shader->WarmUp({keyword});
    }
}

TEST_F(ShaderTest, ValuesComeFromBlockThenMaterialThenDefaultThenGlobals) {
    Ref<MeshRenderer> panel = Show(FlatShader("Values", R"(#pragma property float _Red 0.25
        uniform float gBlue;
        vec4 Fragment() { return vec4(_Red, 0.0, gBlue, 1.0); })"));
    // The global _Red of 1 must lose to the declared default of 0.25. gBlue has no property line,
    // so the global value reaches it.
    Graphics::Globals()->SetFloat("_Red", 1);
    Graphics::Globals()->SetFloat("gBlue", 1);
    EXPECT_TRUE(IsColor(Shown(), {0.25f, 0, 1}));
    panel->SharedMaterial()->SetFloat("_Red", 0.5f);
    EXPECT_TRUE(IsColor(Shown(), {0.5f, 0, 1}));

    Ref<PropertyBlock> block = Make<PropertyBlock>();
    block->SetFloat("_Red", 0.75f);
    panel->SetPropertyBlock(block);
    // The panel took its values at SetPropertyBlock, so this later change stays out of the
    // picture, and GetPropertyBlock then overwrites it in the block.
    block->SetFloat("gBlue", 0);
    EXPECT_TRUE(IsColor(Shown(), {0.75f, 0, 1}));
    panel->GetPropertyBlock(block);
    EXPECT_FALSE(block->HasProperty("gBlue"));
    EXPECT_EQ(block->GetFloat("_Red"), 0.75f);
    panel->SetPropertyBlock(nullptr);
    EXPECT_TRUE(IsColor(Shown(), {0.5f, 0, 1}));
}

TEST_F(ShaderTest, KeywordsOfMaterialAndGlobalsChooseTheVariant) {
    Ref<MeshRenderer> panel = Show(FlatShader("Variants", R"(#pragma keywords RED GREEN
        vec4 Fragment() {
            vec4 color = vec4(0.0);
        #ifdef RED
            color.r = 1.0;
        #endif
        #ifdef GREEN
            color.g = 1.0;
        #endif
            return color;
        })"));
    EXPECT_TRUE(IsColor(Shown(), Color::Black()));
    panel->SharedMaterial()->EnableKeyword("RED");
    // The two sets of keywords add up: RED from the material and GREEN from the globals give
    // yellow, and GREEN outlives the removal of RED.
    Graphics::Globals()->EnableKeyword("GREEN");
    EXPECT_TRUE(IsColor(Shown(), Color::Yellow()));
    panel->SharedMaterial()->DisableKeyword("RED");
    EXPECT_TRUE(IsColor(Shown(), Color::Green()));
}

TEST_F(ShaderTest, PassesRunInOrderOrOneByOne) {
    Ref<Shader> shader = FlatShader("Two", R"(#pragma pass Base
        #pragma fragment
        vec4 Fragment() { return vec4(1.0, 0.0, 0.0, 1.0); }
        #pragma pass Glow
        #pragma blend Additive // over the base
        #pragma fragment
        vec4 Fragment() { return vec4(0.0, 1.0, 0.0, 1.0); })");
    Ref<Material> material = Show(shader)->SharedMaterial();
    EXPECT_TRUE(IsColor(Shown(), Color::Yellow()));

    Graphics::Clear(Color::Blue());
    const Mat4 whole = Mat4::Compose({64, 48, 0}, {}, {128, 96, 1});
    // Green added to the cleared blue gives (0, 1, 1). The passes are numbered 0 and 1, so both
    // requests for 2 leave the pixel alone.
    for (int32_t pass : {shader->FindPass("Glow"), 2, 2}) Graphics::DrawMeshNow(Mesh::Quad(), whole, material, pass);
    EXPECT_TRUE(IsColor(ScreenPixel(64, 48), {0, 1, 1}));
    EXPECT_TRUE(TakeError("has no pass 2"));
}

TEST_F(ShaderTest, ShaderThatDoesNotCompileIsLoggedOnceWithItsLineAndDrawsMagenta) {
    Ref<Shader> shader = FlatShader("Broken", "#pragma cull Off\nvec4 Fragment() { return nonsense; }");
    Show(shader);
    // With the step inside Shown this makes two frames, yet exactly one error may be logged.
    Step();
    EXPECT_TRUE(IsColor(Shown(), kMagenta));
    EXPECT_FALSE(shader->IsSupported());
    // FlatShader puts five lines before this text: the cull line is the sixth and the bad Fragment
    // the seventh.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::ContainsRegex("\"Broken\".*[:(]7[:()]")));
}

TEST_F(ShaderTest, MalformedFilesAreRefusedWithTheirLine) {
    for (const char* line : {"#pragma blend Sideways", "#pragma property float 1st", "#pragma property color _C 1 1",
                             "#pragma property texture _T plaid", "#pragma queue Soon",
                             "#pragma stencil Equal 256 Keep", "#pragma keywords A;B", "#pragma sparkle"}) {
        EXPECT_THAT([&] { Shader::FromText(Format("#pragma shader \"S\"\n{0}", line)); },
                    testing::ThrowsMessage<Error>(testing::HasSubstr("Line 2")))
            << line;
    }
    EXPECT_THROW(Shader::FromText("void main() {}"), Error);
}

TEST_F(ShaderTest, SwappingTheShaderKeepsValuesAndResetsTheQueue) {
    Ref<Material> material = Plain(Color::Red());
    EXPECT_TRUE(material->HasProperty("_MainTex"));
    // A declared texture property counts as present even while no texture is set.
    EXPECT_FALSE(material->MainTexture());
    EXPECT_FALSE(material->HasProperty("_Cutoff"));
    material->SetQueue(2455);
    EXPECT_EQ(material->Copy()->Queue(), 2455);

    material->SetShader(Shader::Find("Lit/Basic"));
    // The queue set by hand is dropped with the old shader, while the colour is carried over and
    // _Cutoff appears with a default.
    EXPECT_EQ(material->Queue(), RenderQueue::kOpaque);
    EXPECT_EQ(material->MainColor(), Color::Red());
    EXPECT_EQ(material->GetFloat("_Cutoff"), 0.5f);
}

TEST_F(ShaderTest, OwnMaterialIsCopiedOnce) {
    Ref<Material> shared = Plain(Color::Red());
    Ref<MeshRenderer> panel = Panel({0, 0, 128, 96}, shared);
    panel->OwnMaterial()->SetMainColor(Color::Green());
    EXPECT_EQ(panel->OwnMaterials().front(), panel->OwnMaterial());
    EXPECT_EQ(shared->MainColor(), Color::Red());
    EXPECT_TRUE(IsColor(Shown(), Color::Green()));

    // A sprite renderer that was given no material must not tint the default one that others
    // share.
    Spawn<SpriteRenderer>()->OwnMaterial()->SetMainColor(Color::Blue());
    EXPECT_EQ(Material::DefaultSprite()->MainColor(), Color::White());
}

}  // namespace
}  // namespace engine
