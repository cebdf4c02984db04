/*
 * Turns the errors that reach the log on one thread into files. `ReportLast`, run at creation,
 * notes the folder and the thread and then registers with the log; from there `OnLogMessage`
 * filters by thread and passes on to `HandleLog`, which filters by kind and writes. `listening`
 * keeps registration and removal paired across creation, `OnDestroy` and the destructor.
 */
#include "boot/diagnostics/crash_reporter.h"

#include <algorithm>

#include "core/settings/static_config.h"
#include "engine/codec/json.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/path.h"
#include "engine/os/device.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"

namespace ZR::Framework {

namespace {

constexpr int32_t kUploadPort = 8080;

// An empty name marks a kind that is not recorded; `HandleLog` drops the message on it, so a kind
// added here is recorded at once.
std::string_view KindName(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error: return "Error";
        case engine::LogType::Assert: return "Assert";
        case engine::LogType::Exception: return "Exception";
        default: return {};
    }
}

// Shared by both `ToJson` methods, so a report in a batch is a nested object of the same form, not
// a string of JSON.
engine::Json ReportJson(const Report& report) {
    return engine::Json::Object({{"deviceName", report.deviceName},
                                 {"deviceModel", report.deviceModel},
                                 {"time", report.time},
                                 {"text", report.text}});
}

/// The local time in the sortable form, with the colons that some file systems refuse made underscores.
std::string FileNameForNow() {
    std::string name = engine::DateTime::Now().ToString("s");
    std::ranges::replace(name, ':', '_');
    return name + ".log";
}

}  // namespace

std::string Report::ToJson() const {
    return ReportJson(*this).ToString();
}

std::string ReportCollect::ToJson() const {
    engine::Json list = engine::Json::Array();
    for (const Report& report : reports) list.Append(ReportJson(report));
    return engine::Json::Object({{"code", code}, {"reports", std::move(list)}}).ToString();
}

ReportResponse ReportResponse::FromJson(std::string_view text) {
    ReportResponse response;
    const engine::Json answer = engine::Json::Parse(text);
    // An answer of `{"RetCode":0}` gives 0; `{}` or a `RetCode` that is text leaves `kUnanswered`,
    // -100.
    if (answer["RetCode"].IsInteger()) response.RetCode = answer["RetCode"].AsInt();
    return response;
}

CrashReporter::~CrashReporter() {
    // Covers a component that goes without `OnDestroy`; the log would otherwise keep a listener
    // that no longer exists.
    if (listening) engine::Log::RemoveListener(*this);
}

std::string CrashReporter::UPLOAD_URL() {
    return Format("http://{0}:{1}/", StaticConfig::GetStaticConfig("CRASH_REPORT_HOST").value_or("127.0.0.1"),
                  kUploadPort);
}

std::string CrashReporter::ApplicationCode() {
    return StaticConfig::GetStaticConfig("CRASH_REPORT_CODE").value_or("");
}

void CrashReporter::OnCreate() {
    ReportLast();
}

void CrashReporter::OnDestroy() {
    if (listening) engine::Log::RemoveListener(*this);
    listening = false;
}

void CrashReporter::ReportLast() {
    // Both fields are set before registering, because messages may arrive from then on and are
    // checked against `mainThread`.
    dumpDirectory = engine::DataFolders::Persistent();
    mainThread = std::this_thread::get_id();
    if (!listening) engine::Log::AddListener(*this);
    listening = true;
}

void CrashReporter::OnLogMessage(engine::LogType type, std::string_view text, std::string_view trace) {
    if (std::this_thread::get_id() != mainThread) return;
    HandleLog(text, trace, type);
}

void CrashReporter::HandleLog(std::string_view message, std::string_view stackTrace, engine::LogType type) {
    const std::string_view kind = KindName(type);
    if (kind.empty()) return;
    const engine::DeviceInfo device = engine::Device::Info();
    // A message "boom" of kind Error gives a text that starts with "Error : boom ".
    const Report report{device.name, device.model, engine::Clock::UnixMilliseconds(),
                        Format("{0} : {1} {2}", kind, message, stackTrace)};
    try {
        engine::File::Write(engine::Path::Join(dumpDirectory, FileNameForNow()), report.ToJson());
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): deliberately given up, as it says
        // A report that cannot be written is given up: logging the failure would only report it again.
    }
}

}  // namespace ZR::Framework
