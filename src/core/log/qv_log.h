// The game's logging front. Any thread may use it.
//
//   QVLog::Error("No card has the id {0}", id);
//
// A format without arguments is logged as it is. No level is ever switched off here: a caller that builds a costly line
// asks `ENABLE_INFO` first.

#pragma once

#include <string_view>

#include "core/runtime/prelude.h"

namespace QVClient {

class QVLog {
public:
    QVLog() = delete;

    // `Debug`, `DebugColor` and `BattleLog` log at the level of `Info`. `Fatal` stops nothing.
    static void Debug(std::string_view format, engine::FormatArgs args = {});
    static void Info(std::string_view format, engine::FormatArgs args = {});
    static void Warning(std::string_view format, engine::FormatArgs args = {});
    static void Error(std::string_view format, engine::FormatArgs args = {});
    static void Fatal(std::string_view format, engine::FormatArgs args = {});
    static void BattleLog(std::string_view format, engine::FormatArgs args = {});
    static void DebugColor(std::string_view color, std::string_view format, engine::FormatArgs args = {});

    template <class... Args>
    static void Debug(std::string_view format, const Args&... args) {
        Debug(format, engine::FormatArgs(std::array<engine::FormatArg, sizeof...(Args)>{args...}));
    }
    template <class... Args>
    static void Info(std::string_view format, const Args&... args) {
        Info(format, engine::FormatArgs(std::array<engine::FormatArg, sizeof...(Args)>{args...}));
    }
    template <class... Args>
    static void Warning(std::string_view format, const Args&... args) {
        Warning(format, engine::FormatArgs(std::array<engine::FormatArg, sizeof...(Args)>{args...}));
    }
    template <class... Args>
    static void Error(std::string_view format, const Args&... args) {
        Error(format, engine::FormatArgs(std::array<engine::FormatArg, sizeof...(Args)>{args...}));
    }
    template <class... Args>
    static void Fatal(std::string_view format, const Args&... args) {
        Fatal(format, engine::FormatArgs(std::array<engine::FormatArg, sizeof...(Args)>{args...}));
    }
    template <class... Args>
    static void BattleLog(std::string_view format, const Args&... args) {
        BattleLog(format, engine::FormatArgs(std::array<engine::FormatArg, sizeof...(Args)>{args...}));
    }
    template <class... Args>
    static void DebugColor(std::string_view color, std::string_view format, const Args&... args) {
        DebugColor(color, format, engine::FormatArgs(std::array<engine::FormatArg, sizeof...(Args)>{args...}));
    }

    /// Whether detailed information lines are wanted.
    static bool ENABLE_INFO();
    /// Tells the scripts, even if nothing changes.
    static void SetENABLE_INFO(bool value);

    /// The names from below `root` down to `child`, joined by "/"; from the topmost ancestor if `root` is not one.
    static std::string CalculateTransformPath(Ref<Transform> root, Ref<Transform> child);
    static std::string LogPathFromUIRoot(Ref<Transform> child);
    static std::string LogSceneNodePathHierarchy(Ref<Transform> child);

    /// How the log reaches the layers above it, which set these at start-up.
    struct NO_SCRIPT Hooks {
        Delegate<void(bool)> infoSwitched;
        /// The main canvas of the UI root, which sets this when it is built.
        Delegate<Ref<Transform>()> uiRoot;
    };
    NO_SCRIPT static Hooks& GetHooks();
};

}  // namespace QVClient
