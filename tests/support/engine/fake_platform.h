// Recording forms of the platform's services. Each is in use from its `Install` until the test's reset.
//
//   Ref<ScriptedAndroid> android = ScriptedAndroid::Install();
//   android->Answer("GetChannelId", "11");
//   ...
//   EXPECT_THAT(android->CallTexts(), ElementsAre("Activity.GetChannelId()"));

#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/os/android_bridge.h"
#include "engine/os/crash_service.h"
#include "engine/os/desktop_store.h"
#include "engine/os/device.h"
#include "engine/os/share_service.h"

namespace testing_support {

/// An Android side on which every class exists, and every method that has no script answers none.
class ScriptedAndroid : public engine::AndroidBridge {
public:
    // One call as the fake received it, whether static, on an object or a construction.
    struct RecordedCall {
        std::string className;
        /// "new" for a construction.
        std::string method;
        // Kept as values, so a test can check more than the text that `CallTexts` makes of them.
        engine::AndroidArguments arguments;
    };
    using Script = std::function<engine::AndroidValue(const engine::AndroidArguments&)>;

    static engine::Ref<ScriptedAndroid> Install();

    // A method is given by its name alone, or as "class.method", which goes first.
    void On(std::string method, Script script);
    // The same result is given for each call until another script takes the method's place.
    void Answer(std::string method, engine::AndroidValue result);
    // Makes the method throw an `AndroidError` with this message, as a missing class does.
    void Fail(std::string method, std::string message = "scripted failure");

    /// Each as `class.method(arguments)`. The activity's class is "Activity".
    std::vector<std::string> CallTexts() const;

    // Always true, so code that asks first takes its Android path on the machine that runs the
    // tests.
    bool IsPresent() const override { return true; }
    // True unless the test has put the class into `missingClasses`.
    bool HasClass(std::string_view className) override;
    engine::Ref<engine::AndroidObject> CurrentActivity() override { return activity; }
    engine::Ref<engine::AndroidObject> Construct(std::string_view className,
                                                 const engine::AndroidArguments& arguments = {}) override;
    engine::AndroidValue CallStatic(std::string_view className, std::string_view method,
                                    const engine::AndroidArguments& arguments = {}) override;
    // Looks scripts up by the object's class name, so a static method and an object's method of
    // the same name share one script. Throws if the object is null.
    engine::AndroidValue Call(const engine::Ref<engine::AndroidObject>& object, std::string_view method,
                              const engine::AndroidArguments& arguments = {}) override;

    // In the order of the calls. Public, so that a test can read single arguments or clear the
    // list between two phases.
    std::vector<RecordedCall> calls;
    // The transparent comparison lets `HasClass` look up a `string_view` without building a
    // string.
    std::set<std::string, std::less<>> missingClasses;

private:
    // One object for the whole life of the fake, so callers that compare activities see the same
    // one.
    engine::Ref<engine::AndroidObject> activity = engine::Make<engine::AndroidObject>("Activity");
    // Keyed by "method" or "class.method". The comparison is the plain one, so lookups need a real
    // `std::string`.
    std::map<std::string, Script> scripts;
};

// Keeps in memory what the game asks of the device; no browser opens and nothing vibrates.
class RecordingDevice : public engine::DeviceServices {
public:
    static engine::Ref<RecordingDevice> Install();

    // Reports success for any address and appends it to `openedUrls`.
    bool OpenUrl(const std::string& url) override;
    void Vibrate() override { ++vibrations; }
    std::string ClipboardText() override { return clipboard; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }

    std::vector<std::string> openedUrls;
    int vibrations = 0;
    // Serves both directions: a test may fill it before the game reads it, or read what the game
    // has set.
    std::string clipboard;
};

// A store whose answers are the fields below, read anew at each call, so a test may change them
// after `Install`. A field left unset answers none.
class FakeStore : public engine::DesktopStore {
public:
    static engine::Ref<FakeStore> Install();

    std::optional<std::string> UserId() override { return userId; }
    std::optional<std::string> InterfaceLanguage() override { return interfaceLanguage; }
    std::optional<std::string> GameLanguage() override { return gameLanguage; }

    std::optional<std::string> userId;
    std::optional<std::string> interfaceLanguage;
    std::optional<std::string> gameLanguage;
};

// Keeps the last value given to each setter, without sending any report.
class RecordingCrashService : public engine::CrashService {
public:
    static engine::Ref<RecordingCrashService> Install();

    void Start(std::string id) override { applicationId = std::move(id); }
    void SetUserId(std::string id) override { userId = std::move(id); }
    void SetQuitAfterReport(bool quit) override { quitAfterReport = quit; }
    void EnableExceptionHandler() override { handlerEnabled = true; }

    // None until they are set.
    std::optional<std::string> applicationId;
    std::optional<std::string> userId;
    // Optional, so that a setter called with false differs from one that was never called.
    std::optional<bool> quitAfterReport;
    bool handlerEnabled = false;
};

// Leaves share requests open until the test calls `Report`, but answers policy requests at once.
class RecordingShareService : public engine::ShareService {
public:
    static engine::Ref<RecordingShareService> Install();

    /// Tells the sharer how a request went. Their ids count from 1.
    void Report(const engine::ShareResult& result);

    int32_t Share(const engine::ShareRequest& request, engine::Delegate<void(engine::ShareResult)> onResult) override;
    void RequestPolicyUrl(std::string_view language, engine::Delegate<void(std::string)> onUrl) override;
    void SubmitPolicyChoice(bool granted) override { policyChoices.push_back(granted); }

    // The request at index i has the id i + 1.
    std::vector<engine::ShareRequest> requests;
    // What `RequestPolicyUrl` hands to its callback; a test that needs another sets it before the
    // request.
    std::string policyUrl = "https://share.example/policy";
    std::vector<std::string> policyLanguages;
    std::vector<bool> policyChoices;

private:
    // Runs parallel to `requests`; `Report` finds the callback by the same index.
    std::vector<engine::Delegate<void(engine::ShareResult)>> sharers;
};

}  // namespace testing_support
