// Shows the engine's log over the game, for a tester's device without a console. The start-up adds it switched off;
// the scripts switch it on.
//
//   goRoot->GetOrAddComponent<ErrorDisplay>()->SetLog(true);

#pragma once

#include <string>
#include <string_view>
#include <thread>

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/object/log.h"
#include "engine/scene/component.h"

namespace ZR::Framework {

class ErrorDisplay : public Component, private engine::LogListener {
public:
    /// What it keeps at most of the collected text; the oldest messages go first.
    static constexpr size_t kMaxCollected = 256 * 1024;

    ~ErrorDisplay() override;

    /// Collects and shows while on; nothing logged before is shown.
    bool Log() const { return log; }
    void SetLog(bool on) { log = on; }

    /// Everything collected so far.
    const std::string& Logs() const { return m_logs; }

    void HandleLog(std::string_view logString, std::string_view stackTrace, engine::LogType type);

    void OnEnable() override;
    void OnDisable() override;
    void OnGui() override;

private:
    void OnLogMessage(engine::LogType type, std::string_view text, std::string_view trace) override;

    bool log = false;
    bool listening = false;
    std::thread::id mainThread;
    std::string m_logs;
    Vec2 m_scroll;
};

}  // namespace ZR::Framework
