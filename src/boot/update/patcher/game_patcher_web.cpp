#include "boot/update/patcher/game_patcher.h"
#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "engine/http/http_form.h"
#include "engine/http/http_request.h"
#include "engine/object/strings.h"
#include "engine/routine/routine.h"

namespace ZR::Framework {
namespace {

using engine::HttpForm, engine::HttpRequest;
using QVClient::QVLog, QVClient::TimingMgr;

Ref<HttpRequest> Sent(Ref<HttpRequest> request, int32_t timeout) {
    request->SetTimeout(static_cast<float>(timeout));
    request->Send();
    return request;
}

Ref<HttpRequest> SendGet(std::string_view routine, std::string_view url, int32_t timeout = 0) {
    QVLog::Info("{0} {1}", routine, url);
    return Sent(HttpRequest::Get(url), timeout);
}

Ref<HttpRequest> SendPost(std::string_view routine, std::string_view url, Ref<HttpForm> form, int32_t timeout = 0) {
    if (!engine::Strings::Contains(url, "/statistics")) QVLog::Info("{0} {1}", routine, url);
    return Sent(HttpRequest::Post(url, std::move(form)), timeout);
}

std::optional<std::string> ErrorOf(const HttpRequest& request) {
    if (request.Succeeded()) return {};
    return request.ErrorText();
}

void ReportAnyBody(const HttpRequest& request, bool isBinary, const GamePatcher::OnWWWRequestFinish& onFinish) {
    if (isBinary) {
        onFinish(std::nullopt, request.Body(), static_cast<int32_t>(request.Body().size()), ErrorOf(request));
    } else {
        onFinish(request.Text(), std::nullopt, 0, ErrorOf(request));
    }
}

void ReportBodyOnSuccess(const HttpRequest& request, bool isBinary, const GamePatcher::OnWWWRequestFinish& onFinish) {
    if (request.Succeeded() && !(isBinary && request.Body().empty())) return ReportAnyBody(request, isBinary, onFinish);
    onFinish(std::nullopt, std::nullopt, 0, ErrorOf(request));
}

}  // namespace

Routine GamePatcher::WWWGetRequest(std::string url, bool isBinary, OnWWWRequestFinish onFinish) {
    const Ref<HttpRequest> request = SendGet("WWWGetRequest", url);
    co_yield TimingMgr::WaitUntilDone(request);
    ReportAnyBody(*request, isBinary, onFinish);
}

Routine GamePatcher::WWWPostRequest(std::string url, Ref<HttpForm> form, bool isBinary, OnWWWRequestFinish onFinish) {
    const Ref<HttpRequest> request = SendPost("WWWPostRequest", url, form);
    co_yield TimingMgr::WaitUntilDone(request);
    ReportAnyBody(*request, isBinary, onFinish);
}

Routine GamePatcher::TesselWebGet(std::string url, int32_t timeout, bool isBinary, OnWWWRequestFinish onFinish) {
    const Ref<HttpRequest> request = SendGet("TesselWebGet", url, timeout);
    co_yield TimingMgr::WaitUntilDone(request);
    ReportBodyOnSuccess(*request, isBinary, onFinish);
}

Routine GamePatcher::TesselWebPost(std::string url, Ref<HttpForm> form, int32_t timeout, bool isBinary,
                                   OnWWWRequestFinish onFinish) {
    const Ref<HttpRequest> request = SendPost("TesselWebPost", url, form, timeout);
    co_yield TimingMgr::WaitUntilDone(request);
    ReportBodyOnSuccess(*request, isBinary, onFinish);
}

}  // namespace ZR::Framework
