// What is sent and what comes back, as plain data that may pass between threads.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/annotations.h"
#include "engine/object/bytes.h"

namespace engine {

/// In the order of the message.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// The first header with that name, whatever its case.
std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name);

/// How long a transfer from a web server may go with nothing arriving or going out, unless it says otherwise.
constexpr float kDefaultStallSeconds = 30;

/// For the transfers that start from now on and set no limit of their own; 0 means none.
void SetDefaultStallLimit(float seconds);
float DefaultStallLimit();

struct NO_SCRIPT HttpOptions {
    /// "http://" or "https://", whose redirects are followed and whose certificates are verified. Or a file of the
    /// package or the persistent folder, by its absolute path or as "file://"; no other file can be read this way.
    std::string url;
    /// With a body the request is a POST, and otherwise a GET.
    std::optional<Bytes> body;
    HttpHeaders headers;
    /// Above 0, asks for the bytes from there on. A server that ignores this answers 200 rather than 206.
    int64_t rangeStart = 0;
    /// For the whole transfer, on the real clock; 0 means no limit.
    float timeoutSeconds = 0;
    /// A transfer from a web server that neither receives nor sends a byte for this long fails, as the network does.
    /// Time spent waiting for the reader to make room does not count, so a slow reader is never cut off. 0 means no
    /// limit; unset, `DefaultStallLimit` at the start of the transfer.
    std::optional<float> stallSeconds;
    /// A PEM file of the authorities to trust in place of the system's.
    std::string trustedCertificates;
};

/// What comes before the body.
struct NO_SCRIPT HttpHead {
    bool IsErrorStatus() const { return status >= 400; }

    int32_t status = 0;
    int64_t declaredLength = -1;  ///< -1 if the server does not say
    HttpHeaders headers;
};

enum class HttpFailure {
    None,
    Network,  ///< no answer or only part of one: a bad address, no connection, a bad certificate, the time-out, a stall
    Status,   ///< the server answered with 400 or above
    Aborted,
};

struct NO_SCRIPT HttpOutcome {
    /// Of an answer that has arrived whole.
    static HttpOutcome OfStatus(int32_t status);
    static HttpOutcome Aborted();
    /// The status of an answer that an error text of OfStatus reports, or none for any other error text: a caller
    /// that gets only the text can tell a server that answered from one that could not be reached.
    static std::optional<int32_t> StatusOf(std::string_view error);

    HttpFailure failure = HttpFailure::None;
    std::string error;  ///< empty only on success
};

}  // namespace engine
