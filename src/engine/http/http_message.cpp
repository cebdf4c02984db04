/*
 * Holds the default stall limit, looks headers up, and turns a status into an outcome and its
 * error text back into a status.
 */
#include "engine/http/http_message.h"

#include <atomic>

#include <strings.h>

#include "engine/object/format.h"
#include "engine/object/reset.h"
#include "engine/object/strings.h"

namespace engine {
namespace {

// Atomic, so that threads can read it while another sets it.
std::atomic<float> defaultStallSeconds = kDefaultStallSeconds;

const ResetHook resetStallLimit{ResetStage::Engine, [] { defaultStallSeconds = kDefaultStallSeconds; }};

}  // namespace

void SetDefaultStallLimit(float seconds) {
    defaultStallSeconds = seconds;
}

float DefaultStallLimit() {
    return defaultStallSeconds;
}

std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        // Sizes are compared first, or "Content" would match "Content-Type".
        if (key.size() == name.size() && strncasecmp(key.c_str(), name.data(), name.size()) == 0) return value;
    }
    return {};
}

HttpOutcome HttpOutcome::OfStatus(int32_t status) {
    // 404 gives the error "HTTP status 404"; 399 and below count as success.
    if (!HttpHead{status}.IsErrorStatus()) return {};
    return {HttpFailure::Status, Format("HTTP status {0}", status)};
}

std::optional<int32_t> HttpOutcome::StatusOf(std::string_view error) {
    // Must stay the same as the text in `OfStatus`.
    constexpr std::string_view kPrefix = "HTTP status ";
    if (!error.starts_with(kPrefix)) return {};
    return Strings::ParseInt32(error.substr(kPrefix.size()));
}

HttpOutcome HttpOutcome::Aborted() {
    return {HttpFailure::Aborted, "Request aborted"};
}

}  // namespace engine
