// The logging helpers of the plug-in layer. None of them lets a failure out.

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/runtime/prelude.h"
#include "engine/object/format.h"

namespace engine {
class Json;
}

namespace ZR {

class SDKUtils {
public:
    SDKUtils() = delete;

    /// Writes the JSON text of a value to the platform's info log.
    NO_SCRIPT static void Log(const engine::Json& o);
    static void Log(std::string_view text);
    NO_SCRIPT static void LogFormatList(std::string_view format, engine::FormatArgs args);
    NO_SCRIPT static void LogErrorFormatList(std::string_view format, engine::FormatArgs args);

    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        LogFormatList(format, std::array<engine::FormatArg, sizeof...(Args)>{engine::FormatArg(args)...});
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        LogErrorFormatList(format, std::array<engine::FormatArg, sizeof...(Args)>{engine::FormatArg(args)...});
    }

    /// The text of a plug-in message as it may be logged: the inner "result", which carries login and real-name
    /// values, is masked, and a text that is no JSON object shows only its length.
    static std::string MaskedMessage(std::string_view jsonFormatMessage);
};

}  // namespace ZR
