/*
 * Routes each line by its level to one of three sink lists and calls the sinks on the logging
 * thread. Readers load a list's shared pointer and walk that snapshot; AddSink and RemoveSink go
 * through Replace, which edits a copy and swaps it in. A null pointer stands for an empty list.
 */
#include "core/log/log_util.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>

#include "engine/object/reset.h"

namespace QVClient {
namespace {

using Sinks = std::vector<LogUtil::CallBackAction>;
using SharedSinks = std::shared_ptr<const Sinks>;

// Each list is replaced whole, never changed, so that a logging thread calls a list that stays as it was read.
constinit std::array<std::atomic<SharedSinks>, 3> sinks;

// Last of all, so that what the game logs while it is being dropped is still heard.
const engine::ResetHook dropSinks{engine::ResetStage::Devices, [] {
                                      for (auto& list : sinks) list.store(nullptr);
                                  }};

std::atomic<SharedSinks>& SinksOf(LogUtil::SinkList list) {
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

// Publishes the edited copy only if no other thread has replaced the list meanwhile. A failed
// exchange reloads `before` and runs `change` again on a fresh copy, so `change` must have no
// effect beyond the list it is given.
template <class Change>
void Replace(LogUtil::SinkList list, Change change) {
    std::atomic<SharedSinks>& listed = SinksOf(list);
    SharedSinks before = listed.load();
    SharedSinks after;
    do {
        auto changed = std::make_shared<Sinks>(before ? *before : Sinks());
        change(*changed);
        after = std::move(changed);
    } while (!listed.compare_exchange_weak(before, after));
}

}  // namespace

void LogUtil::AddSink(SinkList list, CallBackAction sink) {
    Replace(list, [&](Sinks& listed) { listed.push_back(sink); });
}

void LogUtil::RemoveSink(SinkList list, CallBackAction sink) {
    Replace(list, [&](Sinks& listed) {
        // For a reverse iterator, base() lies one past the found element, hence std::prev:
        // removing a from {a, b, a} erases index 2 and leaves {a, b}.
        if (auto found = std::find(listed.rbegin(), listed.rend(), sink); found != listed.rend()) {
            listed.erase(std::prev(found.base()));
        }
    });
}

std::vector<LogUtil::CallBackAction> LogUtil::callActionByLevel(E_LOGLEVEL logLevel) {
    const SharedSinks listed = SinksOf(ListFor(logLevel)).load();
    return listed ? *listed : Sinks();
}

void LogUtil::RunTimeLog(E_LOGLEVEL loglevel, std::string_view format, engine::FormatArgs args) {
    // Formatting comes first, so a format that does not fit throws even while there is no sink.
    const std::string text = args.empty() ? std::string(format) : engine::FormatList(format, args);
    // A sink that another thread removes after this load is still called from the snapshot.
    const SharedSinks listed = SinksOf(ListFor(loglevel)).load();
    if (!listed) return;
    for (CallBackAction sink : *listed) sink(text);
}

void LogUtil::Error(std::string_view format, engine::FormatArgs args) {
    RunTimeLog(E_LOGLEVEL::ERROR, format, args);
}

void LogUtil::DBGColorLog(E_LOGLEVEL logLevel, std::string_view format, std::string_view, std::string_view,
                          engine::FormatArgs) {
    RunTimeLog(logLevel, format);
}

}  // namespace QVClient
