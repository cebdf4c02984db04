// Scores the device's graphics speed, in draws per millisecond. On a camera's object, after each rendered frame, it
// draws a test mesh many times against a stopwatch; after eleven measured frames it sets `TestScore` and switches
// itself off, and whoever watches it reads the score, then calls `Reset` for another run or destroys it.
//
//   Ref<QVBenchmark> benchmark = camera->GetSceneObject()->AddComponent<QVBenchmark>();
//   ... once !benchmark->Enabled():  Use(benchmark->TestScore, benchmark->TotalDrawMilliseconds());
//
// A run from creation takes 14 rendered frames (wait, warm-up, 11 measured, switch off); one from `Reset` takes 12.
// The draws go straight to the device, so the frame rate drops while it runs.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
class Mesh;
class ShaderVariantList;
}  // namespace engine

namespace ZR {

class QVBenchmark : public Component, public engine::CameraListener {
public:
    enum class State : int32_t { Wait = 0, WarmUp = 1, Measure = 2, Finished = 3 };

    static constexpr int32_t kMeasuredFrames = 11;
    static constexpr int32_t kDrawsPerBatch = 100;
    static constexpr int32_t kMaxBatches = 1000;
    /// A measured frame ends once its sum of stopwatch readings passes this.
    static constexpr int64_t kFrameMilliseconds = 30;

    AUTHORED std::string BenchMarkShader = "Benchmark/shaderVariantCollection";
    AUTHORED std::string BenchMarkMesh = "Benchmark/Benchmark_mesh";
    /// With at least two passes.
    AUTHORED std::string BenchMarkMat = "Benchmark/Benchmark_mat";
    AUTHORED Vec3 drawMeshPos;

    /// Draws per millisecond of the last finished run; infinite for a run that measured no time.
    float TestScore = 0;

    int64_t TotalDrawMilliseconds() const { return _TotalDrawMilliseconds; }
    int32_t TotalDrawTimes() const { return _TotalDrawTimes; }
    int32_t FrameCount() const { return _FrameCount; }
    State CurrentState() const { return static_cast<State>(_State); }

    /// Starts measuring at once, without the wait and warm-up frames, and switches it on.
    void Reset();

    void OnStart() override;
    void OnDestroy() override;
    void OnAfterRender() override;

private:
    void Load();
    void DrawTestMesh(int32_t times);
    void MeasureFrame();

    Ref<engine::Mesh> mesh;
    Ref<engine::Material> material;
    Ref<engine::ShaderVariantList> shaderCollection;
    int32_t _TotalDrawTimes = 0;
    /// The sums of the frames' stopwatch readings (see `MeasureFrame`).
    int64_t _TotalDrawMilliseconds = 0;
    int32_t _State = 0;
    int32_t _FrameCount = 0;
    bool _inited = false;
};

}  // namespace ZR
