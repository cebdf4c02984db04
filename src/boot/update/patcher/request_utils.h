// Requests for callers that are no components. Each runs on a scene object of its own, which survives scene loads and
// goes a second after the callback.
//
//   RequestUtils::Instance()->StartTesselWebGet(url, 0, false, Bind(this, &Login::OnCountry));

#pragma once

#include <string>
#include <vector>

#include "boot/update/patcher/game_patcher.h"
#include "core/runtime/singleton.h"
#include "engine/routine/routine_handle.h"
#include "engine/scene/component.h"

namespace ZR::Framework {

class RequestUtils : public Singleton<RequestUtils> {
public:
    class WWWRequest : public Component {
    public:
        void OnCreate() override;
    };

    // See the routines of `GamePatcher`.
    engine::RoutineHandle StartWWWGet(std::string url, bool isBinary, GamePatcher::OnWWWRequestFinish onFinish);
    engine::RoutineHandle StartWWWpost(std::string url, Ref<engine::HttpForm> form, bool isBinary,
                                       GamePatcher::OnWWWRequestFinish onFinish);
    engine::RoutineHandle StartTesselWebGet(std::string url, int32_t timeout, bool isBinary,
                                            GamePatcher::OnWWWRequestFinish onFinish);
    engine::RoutineHandle StartTesselWebPost(std::string url, Ref<engine::HttpForm> form, int32_t timeout,
                                             bool isBinary, GamePatcher::OnWWWRequestFinish onFinish);

    /// `args` are the form's names and values in turn. Throws if there are none, or a name has no value.
    engine::RoutineHandle StartTesselWebPost(std::string url, int32_t timeout, bool isBinary,
                                             GamePatcher::OnWWWRequestFinish onFinish,
                                             const std::vector<std::string>& args);
};

}  // namespace ZR::Framework
