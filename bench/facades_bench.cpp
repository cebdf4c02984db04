// Moving a widget by handle from Lua costs little more than the call itself, however many handles are registered.

#include "bench/facades_bench.h"

#include "bench/support/figures.h"
#include "binding/lua_vm.h"
#include "core/runtime/prelude.h"
#include "engine/object/reset.h"
#include "engine/os/window.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/ui_transform.h"
#include "ui/qv_ui_control_info_reg.h"
#include "ui/qv_ui_go_cache_mgr.h"

namespace QVClient::Bench {

[[gnu::noinline]] void EmptyCalls::SetPosition(int32_t gameObjId, float x, float y, float z) {
    asm("" : : "r"(gameObjId), "x"(x), "x"(y), "x"(z));  // or the compiler would see that nothing is used
}

}  // namespace QVClient::Bench

namespace {

using engine::Format, engine::Ref, engine::SceneObject;

/// Registers that many widgets on one canvas, as the scripts' objects are, and hands their handles to Lua as `hs`.
void RegisterWidgets(binding::LuaVm& vm, int32_t count) {
    const Ref<engine::Canvas> canvas = SceneObject::Create("Canvas")->AddComponent<engine::Canvas>();
    vm.Run("hs = {}");
    const binding::LuaTable handles = vm.Globals().Get<binding::LuaTable>("hs");
    for (int32_t i = 0; i < count; ++i) {
        const Ref<SceneObject> widget = SceneObject::Create("Widget", canvas->GetSceneObject());
        engine::UiTransform::Of(widget)->SetSizeDelta({10, 10});
        const Ref<QVClient::QVUIControlInfoReg> reg = widget->AddComponent<QVClient::QVUIControlInfoReg>();
        reg->controlRegInfo = QVClient::RegCtlInfo{.key = "Widget", .sourceGo = widget};
        reg->Register("Bench/Widget", true, QVClient::E_UICanvasType::Noraml, "", 0);
        handles.Set(i + 1, widget->InstanceId());
    }
    engine::Frame::Run();
}

/// Calls `x` with a handle from `hs` in turn and a new position each time.
bench::Work Loop(binding::LuaVm& vm, std::string_view subject) {
    return [loop = vm.Load(Format("local x, hs = {0}, hs local n = #hs "
                                  "for i = 1, 20000 do x(hs[i % n + 1], i, 2, 3) end",
                                  subject))] { loop.Call(); };
}

}  // namespace

int main() {
    for (const int32_t count : {10, 10'000}) {
        engine::ResetAll();
        engine::Window::Open({.width = 400, .height = 300, .mode = engine::WindowMode::NoDrawing});
        const Ref<binding::LuaVm> vm = engine::Make<binding::LuaVm>();
        RegisterWidgets(*vm, count);
        const bench::Work empty = Loop(*vm, "QVClient.Bench.EmptyCalls.SetPosition");
        for (const char* operation : {"SetPosition", "SetLocalPosition"}) {
            bench::CompareTimes(Format("facades: {0} by handle among {1} / empty bound call", operation, count), 2.0,
                                Loop(*vm, Format("QVClient.LuaInterface.UIInterface.{0}", operation)), empty);
        }
    }
    engine::ResetAll();
    return bench::Finish();
}
