#include "engine/http/internal/exchange.h"

#include <algorithm>
#include <cmath>

#include "engine/http/internal/address.h"
#include "engine/object/error.h"
#include "engine/object/format.h"
#include "engine/object/strings.h"

namespace engine::detail {
namespace {

using namespace std::string_view_literals;

constexpr long kRedirectLimit = 10;
constexpr long kConnectTimeoutInSeconds = 30;
constexpr float kLongestTimeoutInSeconds = 1e6f;
constexpr size_t kHeaderCountLimit = 256;

std::string_view WithoutBlanks(std::string_view text) {
    return Strings::Trim(text, " \t\r\n");
}

int64_t DeclaredLength(const HttpHeaders& headers) {
    const std::string text = FindHeader(headers, "Content-Length").value_or("");
    return std::max<int64_t>(Strings::ParseInt64(text).value_or(-1), -1);
}

std::string HeaderLine(const std::string& name, const std::string& value) {
    if (name.empty() || name.find_first_of(": \r\n\0"sv) != name.npos ||
        value.find_first_of("\r\n\0"sv) != value.npos) {
        throw Error("A request header is malformed");
    }
    // To curl, nothing after the colon means to leave the header out.
    return value.empty() ? name + ";" : name + ": " + value;
}

Exchange& Self(void* pointer) {
    return *static_cast<Exchange*>(pointer);
}

}  // namespace

Exchange& Exchange::Of(CURL* handle) {
    char* self = nullptr;
    curl_easy_getinfo(handle, CURLINFO_PRIVATE, &self);
    return Self(self);
}

Exchange::Exchange(std::shared_ptr<Transfer> transfer, CURLM* multi) : transfer(std::move(transfer)), multi(multi) {
    SetAddress();
    SetRequest();
    SetCallbacks();
    if (const CURLMcode result = curl_multi_add_handle(multi, handle.get())) throw Error(curl_multi_strerror(result));
}

Exchange::~Exchange() {
    curl_multi_remove_handle(multi, handle.get());
    if (!finished) transfer->PutOutcome(HttpOutcome::Aborted());
}

template <class T>
void Exchange::Set(CURLoption option, T value) {
    if (const CURLcode result = curl_easy_setopt(handle.get(), option, value)) throw Error(curl_easy_strerror(result));
}

void Exchange::SetAddress() {
    const Address address(transfer->options.url);
    isFile = address.isFile;
    host = address.host;
    Set(CURLOPT_URL, address.url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, isFile ? "file" : "http,https");
    Set(CURLOPT_REDIR_PROTOCOLS_STR, address.isSecure ? "https" : "http,https");
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, kRedirectLimit);
    if (address.isLoopback) Set(CURLOPT_NOPROXY, "*");
    Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    if (const std::string& trusted = transfer->options.trustedCertificates; !trusted.empty()) {
        Set(CURLOPT_CAINFO, trusted.c_str());
        Set(CURLOPT_CAPATH, nullptr);
    }
}

void Exchange::SetRequest() {
    const HttpOptions& options = transfer->options;
    if (options.body) {
        if (isFile) throw Error("Nothing can be posted to a file");
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body->size()));
        Set(CURLOPT_POSTFIELDS, options.body->empty() ? "" : AsText(*options.body).data());
    }
    if (options.rangeStart > 0) Set(CURLOPT_RANGE, Format("{0}-", options.rangeStart).c_str());

    // Without "Expect", a large body does not first wait for the server's leave.
    requestHeaders.reset(curl_slist_append(nullptr, "Expect:"));
    for (const auto& [name, value] : options.headers) {
        if (!curl_slist_append(requestHeaders.get(), HeaderLine(name, value).c_str())) throw std::bad_alloc();
    }
    Set(CURLOPT_HTTPHEADER, requestHeaders.get());
    Set(CURLOPT_USERAGENT, "Brindlemoor");

    if (options.timeoutSeconds > 0) {
        Set(CURLOPT_TIMEOUT_MS,
            static_cast<long>(std::ceil(std::min(options.timeoutSeconds, kLongestTimeoutInSeconds) * 1000)));
    }
    // Even without a time-out, a peer that has vanished is noticed.
    Set(CURLOPT_CONNECTTIMEOUT, kConnectTimeoutInSeconds);
    Set(CURLOPT_TCP_KEEPALIVE, 1L);
    Set(CURLOPT_NOSIGNAL, 1L);
    // A file has no peer to fall silent.
    if (!isFile) stallSeconds = std::max(options.stallSeconds.value_or(DefaultStallLimit()), 0.0f);
}

void Exchange::SetCallbacks() {
    Set(CURLOPT_PRIVATE, this);
    Set(CURLOPT_ERRORBUFFER, errorText);
    Set(CURLOPT_HEADERDATA, this);
    Set(
        CURLOPT_HEADERFUNCTION, +[](char* line, size_t, size_t size, void* self) -> size_t {
            Self(self).OnHeaderLine({line, size});
            return Self(self).headers.size() <= kHeaderCountLimit ? size : CURL_WRITEFUNC_ERROR;
        });
    Set(CURLOPT_WRITEDATA, this);
    Set(
        CURLOPT_WRITEFUNCTION,
        +[](char* bytes, size_t, size_t size, void* self) { return Self(self).OnBody(std::string_view(bytes, size)); });
    Set(CURLOPT_NOPROGRESS, 0L);
    Set(CURLOPT_XFERINFODATA, this);
    Set(
        CURLOPT_XFERINFOFUNCTION, +[](void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
            Self(self).OnUploaded(sent);
            return 0;
        });
}

void Exchange::OnHeaderLine(std::string_view line) {
    Heard();
    if (line.starts_with("HTTP/")) {
        headers.clear();
    } else if (const size_t colon = line.find(':'); colon != line.npos) {
        headers.emplace_back(line.substr(0, colon), WithoutBlanks(line.substr(colon + 1)));
    } else if (WithoutBlanks(line).empty()) {
        const int32_t kind = Status() / 100;
        const bool anotherFollows = kind == 1 || (kind == 3 && FindHeader(headers, "Location"));
        if (!anotherFollows) PassOnHead();
    }
}

size_t Exchange::OnBody(ByteView bytes) {
    if (transfer->IsAborted()) return CURL_WRITEFUNC_ERROR;
    PassOnHead();
    // curl cannot pause the reading of a file. Paused, it hands over the same bytes again when it goes on.
    paused = !transfer->PutBytes(bytes, !isFile);
    Heard();
    return paused ? CURL_WRITEFUNC_PAUSE : bytes.size();
}

void Exchange::OnUploaded(int64_t count) {
    if (count <= uploaded) return;
    Heard();
    transfer->PutUploaded(uploaded = count);
}

int32_t Exchange::Status() const {
    long status = 200;
    if (!isFile) curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int32_t>(status);
}

void Exchange::PassOnHead() {
    if (headPassedOn) return;
    headPassedOn = true;
    transfer->PutHead({Status(), DeclaredLength(headers), headers});
}

void Exchange::FollowReader() {
    if (!paused || !transfer->HasRoom()) return;
    paused = false;
    // The wait for the reader is not the server's silence.
    Heard();
    if (const CURLcode result = curl_easy_pause(handle.get(), CURLPAUSE_CONT)) Finish(result);
}

void Exchange::CheckStall(Clock::time_point now) {
    if (finished || paused || stallSeconds <= 0) return;
    if (now - lastHeard < std::chrono::duration<float>(std::min(stallSeconds, kLongestTimeoutInSeconds))) return;
    finished = true;
    // Only the host is named: the rest of the address may carry a key or a token.
    transfer->PutOutcome({HttpFailure::Network,
                          Format("{0} sent nothing for {1} seconds, so the request was given up", host, stallSeconds)});
}

void Exchange::Finish(CURLcode result) {
    if (finished) return;
    finished = true;
    if (result != CURLE_OK) {
        return transfer->PutOutcome({HttpFailure::Network, errorText[0] ? errorText : curl_easy_strerror(result)});
    }
    PassOnHead();
    transfer->PutOutcome(HttpOutcome::OfStatus(Status()));
}

}  // namespace engine::detail
