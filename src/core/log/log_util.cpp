#include "core/log/log_util.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "engine/object/reset.h"

namespace QVClient {
namespace {

// The lock covers only the lists: sinks are called on a copy, outside it.
std::mutex sinksMutex;
constinit std::array<std::vector<LogUtil::CallBackAction>, 3> sinks;

// Last of all, so that what the game logs while it is being dropped is still heard.
const engine::ResetHook dropSinks{engine::ResetStage::Devices, [] {
                                      std::lock_guard lock(sinksMutex);
                                      sinks = {};
                                  }};

std::vector<LogUtil::CallBackAction>& SinksOf(LogUtil::SinkList list) {
    return sinks.at(static_cast<size_t>(list));
}

LogUtil::SinkList ListFor(E_LOGLEVEL level) {
    switch (level) {
        case E_LOGLEVEL::DEBUG:
        case E_LOGLEVEL::INFO: return LogUtil::SinkList::LogAction;
        case E_LOGLEVEL::WARNING: return LogUtil::SinkList::WarningAction;
        default: return LogUtil::SinkList::ErrorAction;
    }
}

}  // namespace

void LogUtil::AddSink(SinkList list, CallBackAction sink) {
    std::lock_guard lock(sinksMutex);
    SinksOf(list).push_back(sink);
}

void LogUtil::RemoveSink(SinkList list, CallBackAction sink) {
    std::lock_guard lock(sinksMutex);
    auto& listed = SinksOf(list);
    if (auto found = std::find(listed.rbegin(), listed.rend(), sink); found != listed.rend()) {
        listed.erase(std::prev(found.base()));
    }
}

std::vector<LogUtil::CallBackAction> LogUtil::callActionByLevel(E_LOGLEVEL logLevel) {
    std::lock_guard lock(sinksMutex);
    return SinksOf(ListFor(logLevel));
}

void LogUtil::RunTimeLog(E_LOGLEVEL loglevel, std::string_view format, engine::FormatArgs args) {
    const std::string text = args.empty() ? std::string(format) : engine::FormatList(format, args);
    for (CallBackAction sink : callActionByLevel(loglevel)) sink(text);
}

void LogUtil::Error(std::string_view format, engine::FormatArgs args) {
    RunTimeLog(E_LOGLEVEL::ERROR, format, args);
}

void LogUtil::DBGColorLog(E_LOGLEVEL logLevel, std::string_view format, std::string_view, std::string_view,
                          engine::FormatArgs) {
    RunTimeLog(logLevel, format);
}

}  // namespace QVClient
