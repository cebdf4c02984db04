#include "net/login/platform/sdk_utils.h"

#include "core/log/qv_log.h"
#include "engine/codec/json.h"

namespace ZR {
namespace {

using QVClient::QVLog;

constexpr std::string_view kMask = "******";

}  // namespace

void SDKUtils::Log(const engine::Json& o) {
    // Every value has a JSON text: bytes that are no UTF-8 are replaced in it.
    QVLog::Info("{0}", o.ToString());
}

void SDKUtils::Log(std::string_view text) {
    QVLog::Info("{0}", text);
}

void SDKUtils::LogFormatList(std::string_view format, engine::FormatArgs args) {
    try {
        QVLog::Info("{0}", engine::FormatList(format, args));
    } catch (const std::exception& error) {
        QVLog::Error("{0}", error.what());
    }
}

void SDKUtils::LogErrorFormatList(std::string_view format, engine::FormatArgs args) {
    try {
        QVLog::Error("{0}", engine::FormatList(format, args));
    } catch (const std::exception& error) {
        QVLog::Error("{0}", error.what());
        QVLog::Error("{0}", format);
    }
}

std::string SDKUtils::MaskedMessage(std::string_view jsonFormatMessage) {
    try {
        engine::Json message = engine::Json::Parse(jsonFormatMessage);
        if (!message.IsObject()) throw engine::JsonError("not an object");
        if (engine::Json* inner = message.Find("message"); inner && inner->Has("result")) {
            inner->Set("result", kMask);
        }
        return message.ToString();
    } catch (const engine::Error&) {
        return engine::Format("({0} characters that are no JSON object)", jsonFormatMessage.size());
    }
}

}  // namespace ZR
