/*
 * Prints messages to the standard output. Both `ErrorLog` and `DebugLog` go through
 * `DebugLogForPressureTest`, which puts the current time in front, and can add a "Track: " line
 * with a call trace.
 */
#include <cstdio>

#include "core/log/assert_utils.h"
#include "core/util/util.h"
#include "engine/object/error.h"
#include "engine/object/format.h"

using engine::Format;

namespace {

void PrintLine(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
}

}  // namespace

void Util::ErrorLog(const std::exception& e, std::string_view msg) {
    // Only the engine's own errors carry a trace. For another exception the cast gives null and
    // the line ends after "Track: ".
    const auto* error = dynamic_cast<const engine::Error*>(&e);
    PrintLine("");
    DebugLogForPressureTest(Format("{0}: {1}", msg, e.what()));
    PrintLine("Track: " + (error ? error->Trace() : ""));
}

void Util::DebugLog(std::string_view msg, bool isTrack) {
    DebugLogForPressureTest(msg);
    if (isTrack) PrintLine("Track: " + QVClient::AssertUtils::CallStack());
}

void Util::DebugLogForPressureTest(std::string_view msg) {
    PrintLine(Format("[{0}] {1}", engine::DateTime::Now(), msg));
}
