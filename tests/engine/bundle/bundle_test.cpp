/*
 * Checks bundles, which pack many content files into one, from encoding to unloading. The tests
 * encode a map of names and bytes, write it to a file of its own and open that. They then follow
 * how assets are found by name and kind, who keeps them alive when bundles are unloaded, and how
 * damaged files are turned away.
 */
#include "engine/bundle/bundle.h"

#include "engine/bundle/bundle_file.h"
#include "engine/render/bitmap.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/text_file.h"
#include "support/engine/engine_fixture.h"

namespace engine {
namespace {

using Files = std::map<std::string, Bytes>;

const Bytes kPicture = Bitmap(2, 2).EncodePng();
const Bytes kTemplate = ToBytes("{}");
const Bytes kShader = ToBytes(R"(#pragma shader "Test/Flat"
#pragma vertex
vec4 Vertex(VertexIn v) { return vec4(0); }
#pragma fragment
vec4 Fragment() { return vec4(1); })");

class BundleTest : public testing_support::EngineFixture {
protected:
    Ref<Bundle> OpenBytes(const Bytes& bytes, int64_t offset = 0) {
        // The running number gives each bundle its own file, so opening another never overwrites
        // one that is still open.
        const std::string path = Format("{0}/{1}.dat", TempFolder(), ++written);
        File::Write(path, bytes);
        return Bundle::FromFile(path, offset);
    }
    Ref<Bundle> Open(const Files& files) { return OpenBytes(BundleFile::Encode(files)); }

private:
    int written = 0;
};

TEST_F(BundleTest, ReadsTheDocumentedExampleAtItsOffset) {
    using namespace std::string_view_literals;
    // The literal is a string view because its zero bytes would end a plain string. The first byte
    // is padding ahead of the bundle, so only offset 1 opens it.
    const Bytes example = ToBytes("\0BMBN\1\0\0\0\1\0\0\0\x0f\0\0\0\5\0a.txt\2\0\0\0\2\0\0\0hi"sv);
    EXPECT_EQ(Cast<TextFile>(OpenBytes(example, 1)->LoadNamed("a"))->Text(), "hi");
    for (const int64_t offset : {int64_t{0}, int64_t{-1}, INT64_MAX}) EXPECT_THROW(OpenBytes(example, offset), Error);
}

TEST_F(BundleTest, FindsAnAssetByAnyFormOfItsNameAndByItsKind) {
    const auto bundle = Open({{"ui/coin.png", kPicture},
                              {"ui/coin.png.json", ToBytes("{}")},
                              {"ui/coin.template.json", kTemplate},
                              {"ui/coins.png", kPicture}});
    const Ref<Asset> picture = bundle->LoadNamed("ui/coin.png");
    // Both the path without its ending and the bare file name will do. Without a kind the picture
    // itself is found, and repeated loads give the same object; the kind picks out its sprite or
    // the template of the same name.
    for (const char* name : {"ui/coin", "coin"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(bundle->LoadNamed(name), picture);
        EXPECT_EQ(Cast<Sprite>(bundle->LoadNamed(name, TypeOf<Sprite>()))->GetTexture(), picture);
        EXPECT_TRUE(Cast<SceneObject>(bundle->LoadNamed(name, TypeOf<SceneObject>())));
    }
    EXPECT_TRUE(Cast<Sprite>(bundle->LoadNamed("coin#coin")));
    // Names must match whole and in case: a folder, a part of a name or half an ending finds
    // nothing.
    for (const char* name : {"", "ui", "oin", "Coin", "ui/coin.template"}) EXPECT_FALSE(bundle->Contains(name)) << name;

    EXPECT_FALSE(bundle->LoadNamed("purse"));
    EXPECT_TRUE(TakeError("holds no \"purse\""));
    EXPECT_FALSE(bundle->LoadNamed("coins", TypeOf<Material>()));
    EXPECT_TRUE(TakeError("no such Material"));
}

TEST_F(BundleTest, LoadsAllOfAKindAtOnceOrInTheBackground) {
    const auto bundle = Open({{"a.png", kPicture}, {"b.png", kPicture}, {"c.template.json", kTemplate}});
    const Ref<AssetRequest> request = bundle->LoadAllOfAsync(TypeOf<Sprite>());
    EXPECT_FALSE(request->IsDone());
    ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
    EXPECT_EQ(request->AllAssets().size(), 2u);
    EXPECT_EQ(request->AllAssets(), bundle->LoadAllOf(TypeOf<Sprite>()));
}

TEST_F(BundleTest, UnloadsWithOrWithoutItsAssets) {
    for (const bool destroyAssets : {true, false}) {
        const auto bundle = Open({{"a.png", kPicture}, {"b.png", kPicture}});
        const Ref<Asset> picture = bundle->LoadNamed("a");
        // This request is still open when the bundle goes. It has to finish all the same, or
        // whoever waits for it would wait forever.
        const Ref<AssetRequest> underWay = bundle->LoadNamedAsync("b");
        bundle->Unload(destroyAssets);
        EXPECT_FALSE(bundle);
        EXPECT_EQ(picture == nullptr, destroyAssets);
        // Calling through a Ref to the unloaded bundle gives null and an error in the log.
        EXPECT_FALSE(bundle->LoadNamed("a"));
        EXPECT_TRUE(TakeError("has been unloaded"));
        EXPECT_TRUE(StepUntil([&] { return underWay->IsDone(); }));
    }
}

TEST_F(BundleTest, AnUnloadedAssetLoadsAfreshButOneThatOtherFilesShowStays) {
    const auto shared = Open({{"a.png", kPicture}, {"b.png", kPicture}});
    // The atlas lies in one bundle and its texture in the other, so the name is resolved across
    // the open bundles.
    const auto user = Open({{"icons.atlas.json", ToBytes(R"({"texture": "b.png", "sprites": {"one": {}}})")}});
    for (const Type* kind : {&TypeOf<Texture>(), &TypeOf<Sprite>()}) {
        const Ref<Asset> alone = shared->LoadNamed("a", *kind);
        shared->UnloadAsset(alone);
        EXPECT_FALSE(alone);
        EXPECT_TRUE(shared->LoadNamed("a", *kind));
    }

    const Ref<Texture> page = Cast<Sprite>(user->LoadNamed("icons#one"))->GetTexture();
    EXPECT_EQ(page, shared->LoadNamed("b"));
    EXPECT_FALSE(user->Contains("b.png"));
    // The atlas still shows this page, so the call leaves it alone. Unloading the atlas's bundle
    // with its assets spares it too, as the page belongs to the other bundle and goes only with
    // that.
    shared->UnloadAsset(page);
    user->Unload(true);
    EXPECT_TRUE(page);
    shared->Unload(true);
    EXPECT_FALSE(page);
}

TEST_F(BundleTest, OffersScenesAndShadersOnlyWhileOpen) {
    const Files files{{"flat.glsl", kShader},
                      {"Fen.scene.json", ToBytes(R"({"objects": [{"template": "reed.template.json"}]})")},
                      {"reed.template.json", kTemplate}};
    auto bundle = Open(files);
    EXPECT_TRUE(Shader::Find("Test/Flat"));
    bundle->Unload(true);
    EXPECT_FALSE(Shader::Find("Test/Flat"));
    EXPECT_FALSE(Scenes::Load("Fen"));
    EXPECT_TRUE(TakeError("no open source has it"));

    bundle = Open(files);
    EXPECT_TRUE(Scenes::Load("Fen"));
    // The bundle goes before the next frame, and the scene must still arrive with the object from
    // its template.
    bundle->Unload(false);
    Step();
    EXPECT_TRUE(SceneObject::Find("reed"));
}

TEST_F(BundleTest, RefusesEveryCutAndSurvivesEveryDamagedByte) {
    const Bytes whole = BundleFile::Encode({{"a.txt", Bytes(200, 'a')}, {"b.txt", ToBytes("b")}});
    EXPECT_THROW(Bundle::FromFile(TempFolder() + "/none.dat"), Error);
    // Each length short of the whole must be refused. A flipped byte may do less, such as alter a
    // text, so there opening and loading may succeed; if they throw, it must be the bundle's own
    // error.
    for (size_t at = 0; at < whole.size(); ++at) {
        SCOPED_TRACE(at);
        EXPECT_THROW(OpenBytes({whole.begin(), whole.begin() + at}), Error);
        Bytes damaged = whole;
        damaged[at] ^= 0xFF;
        try {
            OpenBytes(damaged)->LoadAllOf(TypeOf<Asset>());
        } catch (const Error& error) {
            EXPECT_TRUE(std::string_view(error.what()).starts_with("The bundle"));
        }
    }
    // Some damage shows only when an asset is loaded, and is then logged instead of thrown.
    EXPECT_FALSE(TakeErrors().empty());
}

}  // namespace
}  // namespace engine
