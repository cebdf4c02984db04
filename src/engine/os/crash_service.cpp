/*
 * Logs the exception that ends the process, together with the ids set beforehand, and can ask the
 * program to quit once an exception has been logged. Enabling the handler hooks into both the log
 * and `std::set_terminate`; one object at a time holds these hooks, through the static `handling`.
 * A mutex guards the ids because termination is reported on whichever thread failed.
 */
#include "engine/os/crash_service.h"

#include <atomic>
#include <cstdlib>
#include <exception>
#include <mutex>

#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/os/application.h"
#include "engine/os/internal/service_slot.h"

namespace engine {
namespace {

class LoggingCrashService final : public CrashService, private LogListener {
public:
    ~LoggingCrashService() override {
        // Only the object that hooked itself in unhooks. The old terminate handler goes back
        // before `handling` is cleared, since the installed one follows that pointer without a
        // null check.
        if (handling != this) return;
        Log::RemoveListener(*this);
        std::set_terminate(previousHandler);
        handling = nullptr;
    }

    void Start(std::string id) override {
        std::lock_guard lock(mutex);
        applicationId = std::move(id);
    }

    void SetUserId(std::string id) override {
        std::lock_guard lock(mutex);
        userId = std::move(id);
    }

    void SetQuitAfterReport(bool quit) override { quitAfterReport = quit; }

    void EnableExceptionHandler() override {
        if (handling) return;
        handling = this;
        Log::AddListener(*this);
        previousHandler = std::set_terminate([] {
            handling.load()->ReportTermination();
            std::abort();
        });
    }

private:
    // Reads an atomic and leaves the mutex alone, which `ReportTermination` holds while it logs.
    void OnLogMessage(LogType type, std::string_view, std::string_view) override {
        if (type == LogType::Exception && quitAfterReport) Application::Quit(EXIT_FAILURE);
    }

    /// Runs on whichever thread failed.
    void ReportTermination() {
        std::lock_guard lock(mutex);
        Log::Error("The program has crashed (application {0}, user {1})", applicationId, userId);
        try {
            // Rethrowing gives access to the exception's type. When `std::terminate` was called
            // with no exception in flight, only the ids are logged.
            if (std::exception_ptr cause = std::current_exception()) std::rethrow_exception(cause);
        } catch (const std::exception& exception) {
            Log::Exception(exception);
        } catch (...) {
            Log::Write(LogType::Exception, "An exception of an unknown type");
        }
    }

    static inline std::atomic<LoggingCrashService*> handling = nullptr;

    std::mutex mutex;
    std::string applicationId;
    std::string userId;
    std::atomic<bool> quitAfterReport = false;
    std::terminate_handler previousHandler = nullptr;
};

Resettable<detail::ServiceSlot<CrashService, LoggingCrashService>> service{ResetStage::Devices};

}  // namespace

Ref<CrashService> CrashService::Current() {
    return service->Get();
}

void CrashService::Install(Ref<CrashService> replacement) {
    service->installed = std::move(replacement);
}

}  // namespace engine
