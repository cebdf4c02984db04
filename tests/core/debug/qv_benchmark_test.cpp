#include "core/debug/qv_benchmark.h"

#include <cmath>

#include <gmock/gmock.h>

#include "assets/loading/object_reference1.h"
#include "engine/io/file.h"
#include "engine/math/vec.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "support/engine/gltf_builder.h"
#include "support/engine/project_paths.h"
#include "support/engine/render_fixture.h"
#include "support/game/bundle_data.h"
#include "support/game/game_fixture.h"

namespace ZR {
namespace {

using testing_support::AssetKind;

/// A tetrahedron about the origin, whose normals point away from its middle, so that the benchmark's shader lights its
/// rim.
std::string TestMesh() {
    testing_support::GltfBuilder file(R"({"nodes": [{"name": "Tussock", "mesh": 0}],
        "meshes": [{"name": "Tussock", "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 2}, "indices": 1}]}]})");
    const std::vector<float> corners = {0, 1, 0, -1, -1, -1, 1, -1, -1, 0, -1, 1};
    file.AddFloats("VEC3", corners);
    file.AddShorts("SCALAR", {0, 1, 2, 0, 2, 3, 0, 3, 1, 1, 3, 2});
    std::vector<float> normals;
    for (size_t i = 0; i < corners.size(); i += 3) {
        const engine::Vec3 normal = engine::Vec3(corners[i], corners[i + 1], corners[i + 2]).Normalized();
        normals.insert(normals.end(), {normal.x, normal.y, normal.z});
    }
    file.AddFloats("VEC3", normals);
    return file.ToGlb();
}

class QVBenchmarkTest : public testing_support::RenderFixture {
protected:
    QVBenchmarkTest() {
        testing_support::StartGameServices();
        const std::string shader =
            engine::File::ReadText(testing_support::SourcePath("sample/content/assets/Benchmark/Benchmark.glsl"));
        testing_support::UseBundles(
            {{"benchmark.dat",
              {{"", "Benchmark/Benchmark.glsl", shader},
               {"Benchmark/Benchmark_mesh", "Benchmark/Benchmark_mesh.glb", TestMesh(), AssetKind::Object,
                "Benchmark/Benchmark_mesh.glb#Tussock"},
               {"Benchmark/Benchmark_mat", "Benchmark/Benchmark_mat.material.json",
                R"({"version": 1, "shader": "Benchmark/Benchmark.glsl"})"},
               {"Benchmark/shaderVariantCollection", "Benchmark/shaderVariantCollection.shadervariants",
                R"({"version": 1, "variants": [{"shader": "Benchmark/Benchmark.glsl"}]})"}}}});
        // As on a device, the camera looks at the origin, where the benchmark draws its mesh.
        camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->clearMode = engine::ClearMode::Color;
        camera->backgroundColor = engine::Color::Black();
        camera->GetTransform()->SetPosition({0, 0, -5});
    }

    Ref<QVBenchmark> AddBenchmark() { return camera->GetSceneObject()->AddComponent<QVBenchmark>(); }

    Ref<engine::Camera> camera;
};

TEST_F(QVBenchmarkTest, ARunDrawsTheMeshAndFinishesAfterElevenMeasuredFrames) {
    const int32_t assetsBefore = Framework::ObjectReference1::GetObjectReferencesCount();
    const Ref<QVBenchmark> benchmark = AddBenchmark();
    // The stepped clock stands still within a frame, as on a device too fast to measure: every measured frame ends
    // at its limit of batches, and the time of the run is 0.
    Step(2);
    EXPECT_EQ(benchmark->CurrentState(), QVBenchmark::State::Measure);
    for (int frame = 1; frame <= QVBenchmark::kMeasuredFrames; ++frame) {
        Step();
        EXPECT_EQ(benchmark->FrameCount(), frame);
        if (frame < QVBenchmark::kMeasuredFrames) EXPECT_EQ(benchmark->TestScore, 0);
    }
    EXPECT_GE(engine::Graphics::Statistics().drawCalls, QVBenchmark::kDrawsPerBatch * QVBenchmark::kMaxBatches);
    EXPECT_EQ(benchmark->TotalDrawTimes(), 11 * QVBenchmark::kDrawsPerBatch * QVBenchmark::kMaxBatches);
    EXPECT_EQ(benchmark->TotalDrawMilliseconds(), 0);
    EXPECT_TRUE(std::isinf(benchmark->TestScore));
    EXPECT_TRUE(benchmark->Enabled());
    // The last measured frame shows the mesh in the middle of the view, and nothing at its edge.
    SavePicture("benchmark");
    EXPECT_GT(ScreenPixel(64, 48).r, 0.2f);
    EXPECT_TRUE(testing_support::IsColor(ScreenPixel(4, 4), engine::Color::Black()));
    Step();
    EXPECT_FALSE(benchmark->Enabled());

    // A second run measures from its first frame.
    benchmark->Reset();
    EXPECT_EQ(benchmark->TestScore, 0);
    Step();
    EXPECT_EQ(benchmark->FrameCount(), 1);
    EXPECT_EQ(Framework::ObjectReference1::GetObjectReferencesCount(), assetsBefore + 3);
    // Destroyed, it gives back the mesh, the material and the shaders it loaded.
    benchmark->GetSceneObject()->Destroy();
    Step();
    EXPECT_EQ(Framework::ObjectReference1::GetObjectReferencesCount(), assetsBefore);
}

TEST_F(QVBenchmarkTest, MissingAssetsAreLoggedAndTheRunNeverEnds) {
    const Ref<QVBenchmark> benchmark = AddBenchmark();
    benchmark->BenchMarkMesh = "Benchmark/None";
    Step(20);
    EXPECT_TRUE(TakeError("assetInfo not exists. Benchmark/None"));
    EXPECT_TRUE(TakeError("[Benchmark] Failed Load Mesh : Benchmark/None"));
    EXPECT_EQ(benchmark->FrameCount(), 0);
    EXPECT_EQ(benchmark->TotalDrawTimes(), 0);
    EXPECT_TRUE(benchmark->Enabled());
    EXPECT_EQ(engine::Graphics::Statistics().drawCalls, 0);
}

}  // namespace
}  // namespace ZR
