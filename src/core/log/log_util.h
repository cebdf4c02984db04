// Where the game's log lines go. The run log adds the sinks; while there are none, lines are dropped.

#pragma once

#include <string_view>
#include <vector>

#include "core/runtime/prelude.h"

namespace QVClient {

enum class E_LOGLEVEL : int32_t { DEBUG, INFO, WARNING, ERROR, FATAL };

/// Any thread may log, and add or remove a sink.
class LogUtil {
public:
    LogUtil() = delete;

    /// A sink. It is a plain function because, unlike a delegate, it is called from any thread.
    using CallBackAction = void (*)(std::string_view text);

    enum class SinkList {
        LogAction,      ///< `DEBUG` and `INFO`
        WarningAction,  ///< `WARNING`
        ErrorAction,    ///< every other level
    };

    NO_SCRIPT static void AddSink(SinkList list, CallBackAction sink);
    /// Removes its latest occurrence, if it has one.
    NO_SCRIPT static void RemoveSink(SinkList list, CallBackAction sink);
    NO_SCRIPT static std::vector<CallBackAction> callActionByLevel(E_LOGLEVEL logLevel);

    /// Without arguments the text goes on as it is, braces and all. With them, a format that does not fit throws.
    static void RunTimeLog(E_LOGLEVEL loglevel, std::string_view format, engine::FormatArgs args = {});

    static void Error(std::string_view format, engine::FormatArgs args = {});
    template <class... Args>
    static void Error(std::string_view format, const Args&... args) {
        Error(format, engine::FormatArgs(std::array<engine::FormatArg, sizeof...(Args)>{args...}));
    }

    /// Logs `format` as it is; the rest is not used.
    static void DBGColorLog(E_LOGLEVEL logLevel, std::string_view format, std::string_view colorStr,
                            std::string_view tag, engine::FormatArgs args = {});
};

}  // namespace QVClient
