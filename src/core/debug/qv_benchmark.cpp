#include "core/debug/qv_benchmark.h"

#include "assets/qv_asset_mgr.h"
#include "core/log/qv_log.h"
#include "engine/math/mat4.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/time/clock.h"

namespace ZR {

namespace {

/// Of the two passes that are selected in turn, the second is the one that draws.
constexpr int32_t kDrawnPass = 1;

}  // namespace

void QVBenchmark::Reset() {
    TestScore = 0;
    _TotalDrawTimes = 0;
    _TotalDrawMilliseconds = 0;
    _FrameCount = 0;
    _State = static_cast<int32_t>(State::Measure);
    SetEnabled(true);
}

void QVBenchmark::OnStart() {
    Load();
}

void QVBenchmark::Load() {
    using QVClient::QVAssetMgr;
    shaderCollection = QVAssetMgr::Load<engine::ShaderVariantList>(BenchMarkShader);
    if (shaderCollection) {
        shaderCollection->WarmUp();
    } else {
        QVClient::QVLog::Error("[Benchmark] Failed Load ShaderVariantCollection: {0}", BenchMarkShader);
    }
    mesh = QVAssetMgr::Load<engine::Mesh>(BenchMarkMesh);
    if (!mesh) QVClient::QVLog::Error("[Benchmark] Failed Load Mesh : {0}", BenchMarkMesh);
    material = QVAssetMgr::Load<engine::Material>(BenchMarkMat);
    if (!material) QVClient::QVLog::Error("[Benchmark] Failed Load Material : {0}", BenchMarkMat);
    _inited = true;
}

void QVBenchmark::OnDestroy() {
    using QVClient::QVAssetMgr;
    if (material) QVAssetMgr::Release(BenchMarkMat);
    material = nullptr;
    if (mesh) QVAssetMgr::Release(BenchMarkMesh);
    mesh = nullptr;
    if (shaderCollection) QVAssetMgr::Release(BenchMarkShader);
    shaderCollection = nullptr;
}

void QVBenchmark::DrawTestMesh(int32_t times) {
    const engine::Mat4 toWorld = engine::Mat4::FromTranslation(drawMeshPos);
    for (int32_t i = 0; i < times; ++i) engine::Graphics::DrawMeshNow(mesh, toWorld, material, kDrawnPass);
}

void QVBenchmark::OnAfterRender() {
    if (!_inited) return;
    switch (CurrentState()) {
        case State::Wait: _State = static_cast<int32_t>(State::WarmUp); break;
        case State::WarmUp:
            // Without either asset nothing is drawn, and the run never finishes: the watcher's time limit ends it.
            if (!mesh || !material) return;
            DrawTestMesh(1);
            _State = static_cast<int32_t>(State::Measure);
            break;
        case State::Measure:
            if (!mesh || !material) return;
            MeasureFrame();
            break;
        case State::Finished: SetEnabled(false); break;
    }
}

void QVBenchmark::MeasureFrame() {
    // The stopwatch runs on across batches, so each batch adds the whole time so far: batches of 10 ms add 10, 20,
    // 30. The score counts time that way on every device alike.
    engine::Stopwatch stopwatch;
    int64_t sum = 0;
    int32_t batches = 0;
    do {
        stopwatch.Start();
        DrawTestMesh(kDrawsPerBatch);
        stopwatch.Stop();
        sum += stopwatch.ElapsedMilliseconds();
        ++batches;
    } while (sum <= kFrameMilliseconds && batches < kMaxBatches);

    _TotalDrawTimes += kDrawsPerBatch * batches;
    _TotalDrawMilliseconds += sum;
    ++_FrameCount;
    if (_FrameCount >= kMeasuredFrames) {
        _State = static_cast<int32_t>(State::Finished);
        TestScore = static_cast<float>(_TotalDrawTimes) / static_cast<float>(_TotalDrawMilliseconds);
    }
}

}  // namespace ZR
