#include "boot/update/patcher/request_utils.h"

#include "engine/http/http_form.h"
#include "engine/routine/component_routines.h"
#include "engine/scene/scene_object.h"

namespace ZR::Framework {
namespace {

using engine::HttpForm, engine::RoutineHandle;
using OnFinish = GamePatcher::OnWWWRequestFinish;

constexpr float kLingerSeconds = 1;

/// `makeRoutine` is given the callback to report to.
template <class MakeRoutine>
RoutineHandle StartOnOwnObject(std::string name, OnFinish onFinish, MakeRoutine makeRoutine) {
    const Ref<SceneObject> host = SceneObject::Create(std::move(name));
    const Ref<Component> runner = host->AddComponent<RequestUtils::WWWRequest>();
    if (!runner) return {};
    return StartRoutine(runner, makeRoutine([onFinish, host = Weak(host)](const auto&... answer) {
                            // First, so that the object goes even if the callback throws.
                            if (host) host->Destroy(kLingerSeconds);
                            onFinish(answer...);
                        }));
}

}  // namespace

void RequestUtils::WWWRequest::OnCreate() {
    GetSceneObject()->MakePersistent();
}

RoutineHandle RequestUtils::StartWWWGet(std::string url, bool isBinary, OnFinish onFinish) {
    return StartOnOwnObject("WWWGetRequest", onFinish,
                            [&](OnFinish report) { return GamePatcher::WWWGetRequest(url, isBinary, report); });
}

RoutineHandle RequestUtils::StartWWWpost(std::string url, Ref<HttpForm> form, bool isBinary, OnFinish onFinish) {
    return StartOnOwnObject("WWWPostRequest", onFinish,
                            [&](OnFinish report) { return GamePatcher::WWWPostRequest(url, form, isBinary, report); });
}

RoutineHandle RequestUtils::StartTesselWebGet(std::string url, int32_t timeout, bool isBinary, OnFinish onFinish) {
    return StartOnOwnObject("TesselWebGet", onFinish,
                            [&](OnFinish report) { return GamePatcher::TesselWebGet(url, timeout, isBinary, report); });
}

RoutineHandle RequestUtils::StartTesselWebPost(std::string url, Ref<HttpForm> form, int32_t timeout, bool isBinary,
                                               OnFinish onFinish) {
    return StartOnOwnObject("TesselWebPost", onFinish, [&](OnFinish report) {
        return GamePatcher::TesselWebPost(url, form, timeout, isBinary, report);
    });
}

RoutineHandle RequestUtils::StartTesselWebPost(std::string url, int32_t timeout, bool isBinary, OnFinish onFinish,
                                               const std::vector<std::string>& args) {
    if (args.empty() || args.size() % 2 != 0) throw engine::Error("PostData args (length % 2 != 0)");
    const auto form = Make<HttpForm>();
    for (size_t at = 0; at < args.size(); at += 2) form->AddField(args[at], args[at + 1]);
    return StartTesselWebPost(std::move(url), form, timeout, isBinary, std::move(onFinish));
}

}  // namespace ZR::Framework
