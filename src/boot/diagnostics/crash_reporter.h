// Keeps a local record of every error that the main thread logs: each one becomes a JSON report in a file of its own
// in the persistent data folder, named after the second it arrived.
//
//   node->GetOrAddComponent<CrashReporter>();
//
// Nothing sends the reports; `ReportCollect` and `ReportResponse` are the crash-report server's forms of a batch and
// of its answer.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/object/log.h"
#include "engine/scene/component.h"

namespace ZR::Framework {

struct Report {
    std::string deviceName;
    std::string deviceModel;
    /// Milliseconds since 1970-01-01 00:00 UTC.
    int64_t time = 0;
    /// The kind, " : ", the message, " ", the stack trace.
    std::string text;

    /// Compact, with the members in the order above.
    std::string ToJson() const;
};

struct ReportCollect {
    /// Tells the application to the server: "#" and 13 lowercase letters and digits.
    std::string code;
    std::vector<Report> reports;

    std::string ToJson() const;
};

struct ReportResponse {
    static constexpr int32_t kUnanswered = -100;
    int32_t RetCode = kUnanswered;

    /// Leaves `RetCode` as it was when the answer has none; throws `JsonError` for an answer that is no JSON.
    static ReportResponse FromJson(std::string_view text);
};

class CrashReporter : public Component, private engine::LogListener {
public:
    ~CrashReporter() override;

    /// The crash-report server: plain HTTP on port 8080 at its root, on the host that the configuration's
    /// "CRASH_REPORT_HOST" names.
    static std::string UPLOAD_URL();
    /// The application's code for a batch, the configuration's "CRASH_REPORT_CODE".
    static std::string ApplicationCode();

    void HandleLog(std::string_view message, std::string_view stackTrace, engine::LogType type);

    const std::string& DumpDirectory() const { return dumpDirectory; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void ReportLast();
    void OnLogMessage(engine::LogType type, std::string_view text, std::string_view trace) override;

    std::string dumpDirectory;
    std::thread::id mainThread;
    bool listening = false;
};

}  // namespace ZR::Framework
