/*
 * Checks the web request helpers against a real local HTTP server: both kinds of GET and POST, the
 * logging, the life of the temporary object, killing a request, calls from scripts and the device
 * report. A test starts a request, steps frames until its routine ends, and compares what the
 * callback stored in the answer member; what was sent is read from the server's recorded requests.
 */
#include "boot/update/patcher/request_utils.h"

#include <atomic>

#include <gmock/gmock.h>

#include "binding/lua_vm.h"
#include "engine/http/http_form.h"
#include "engine/os/device.h"
#include "engine/scene/scene.h"
#include "support/engine/http_server.h"
#include "support/engine/wait_until.h"
#include "support/game/game_fixture.h"

namespace ZR::Framework {
namespace {

using engine::ToBytes;
using std::nullopt;
using testing::HasSubstr;
using testing_support::HttpServer, testing_support::RunFramesUntil;

using Answer = std::tuple<std::optional<std::string>, std::optional<Bytes>, int32_t, std::optional<std::string>>;

class RequestUtilsTest : public testing_support::GameFixture {
protected:
    // The path selects the behaviour: "/missing" gives 404 but still has a body, "/empty" gives
    // 200 without one, and "/stall" gives no answer. For that path hungUp is set once Stall
    // returns.
    void Serve(HttpServer::Call& call) {
        if (call.target != "/stall")
            return call.Answer(call.target == "/missing" ? 404 : 200, call.target == "/empty" ? "" : "body");
        call.Stall();
        hungUp = true;
    }

    // Taking the answer out leaves the member empty, so a later request cannot pass with an
    // earlier result. If the callback did not run, value() throws and the test fails.
    Answer Await(engine::RoutineHandle request) {
        RunFramesUntil([&] { return !request.IsRunning(); });
        return std::exchange(answer, nullopt).value();
    }

    // Declared before the server, whose handler writes it, so it is built earlier and destroyed
    // later. It is atomic so that the handler may set it from another thread while the test reads
    // it.
    std::atomic<bool> hungUp = false;
    HttpServer server{[this](HttpServer::Call& call) { Serve(call); }};
    std::optional<Answer> answer;
    const GamePatcher::OnWWWRequestFinish record = [this](const auto&... values) { answer.emplace(values...); };
    const Ref<RequestUtils> requests = RequestUtils::Instance();
};

TEST_F(RequestUtilsTest, OnlyTheOlderKindPassesOnTheBodyOfAFailure) {
    struct Case {
        std::string target;
        bool isBinary;
        Answer current;
        Answer older;
    };
    const std::string error = "HTTP status 404";
    // The tuple holds text, bytes, length and error. The length is 4 for "body" in binary form and
    // 0 in text form. An empty binary body is no value for the current kind and an empty array for
    // the older one.
    for (const auto& [target, isBinary, current, older] :
         std::vector<Case>{{"/", false, {"body", nullopt, 0, nullopt}, {"body", nullopt, 0, nullopt}},
                           {"/", true, {nullopt, ToBytes("body"), 4, nullopt}, {nullopt, ToBytes("body"), 4, nullopt}},
                           {"/empty", true, {nullopt, nullopt, 0, nullopt}, {nullopt, Bytes(), 0, nullopt}},
                           {"/missing", false, {nullopt, nullopt, 0, error}, {"body", nullopt, 0, error}},
                           {"/missing", true, {nullopt, nullopt, 0, error}, {nullopt, ToBytes("body"), 4, error}}}) {
        SCOPED_TRACE(Format("{0} {1}", target, isBinary));
        const std::string url = server.Url(target);
        EXPECT_EQ(Await(requests->StartTesselWebGet(url, 0, isBinary, record)), current);
        EXPECT_EQ(Await(requests->StartTesselWebPost(url, Make<engine::HttpForm>(), 0, isBinary, record)), current);
        EXPECT_EQ(Await(requests->StartWWWGet(url, isBinary, record)), older);
        EXPECT_EQ(Await(requests->StartWWWpost(url, Make<engine::HttpForm>(), isBinary, record)), older);
    }
}

TEST_F(RequestUtilsTest, PairsBecomeAFormAndStatisticsGoUnlogged) {
    // The arguments are names and values in turn. They are sent in the given order, not sorted,
    // and form encoding turns the space into a plus sign.
    Await(requests->StartTesselWebPost(server.Url("/pay"), 0, false, record, {"b", "1", "a", "x y"}));
    Await(requests->StartTesselWebPost(server.Url("/statistics/login"), 0, false, record, {"a", "1"}));
    EXPECT_EQ(server.Requests().at(0).body, "b=1&a=x+y");
    EXPECT_EQ(TimesLogged("TesselWebPost " + server.Url("/pay")), 1);
    EXPECT_EQ(TimesLogged("/statistics"), 0);
    // An empty list is refused with the same message as an odd one, although its length is even.
    // The error comes from the call itself, without any frame being stepped.
    for (const auto& args : {std::vector<std::string>{}, {"a", "1", "b"}}) {
        EXPECT_THAT([&] { requests->StartTesselWebPost(server.Url(), 0, false, record, args); },
                    testing::ThrowsMessage<engine::Error>("PostData args (length % 2 != 0)"));
    }
}

// Runs once with an empty callback and once with one that throws, as neither may keep the object
// from being removed. It must still be there after 0.9 seconds and gone after 0.9 + 0.2 = 1.1.
TEST_F(RequestUtilsTest, TemporaryObjectGoesASecondAfterAnyCallback) {
    const GamePatcher::OnWWWRequestFinish throwing = [](const auto&...) { throw engine::Error("callback failed"); };
    for (const auto& callback : {GamePatcher::OnWWWRequestFinish(), throwing}) {
        const auto request = requests->StartTesselWebGet(server.Url(), 0, false, callback);
        // No frame has passed yet, so the object must exist as soon as the call returns. It
        // belongs to the persistent scene, which keeps it through a change of scene.
        const auto host = SceneObject::Find("TesselWebGet");
        EXPECT_EQ(host->GetScene(), engine::Scenes::Persistent());
        RunFramesUntil([&] { return !request.IsRunning(); });
        StepSeconds(0.9);
        EXPECT_TRUE(host);
        StepSeconds(0.2);
        EXPECT_FALSE(host);
    }
    EXPECT_TRUE(TakeError("callback failed"));
}

TEST_F(RequestUtilsTest, KilledRoutineHangsUpAndCallsNobody) {
    const auto request = requests->StartTesselWebGet(server.Url("/stall"), 0, false, record);
    // The request must have reached the server before the kill; otherwise there might be no
    // connection to hang up and the wait for hungUp would not end.
    RunFramesUntil([&] { return !server.Requests().empty(); });
    request.Kill();
    RunFramesUntil([&] { return hungUp.load(); });
    EXPECT_EQ(answer, nullopt);
}

TEST_F(RequestUtilsTest, ScriptPostsAFormAndSeesNoErrorOnSuccess) {
    GamePatcher::SetwebServerUrlWithVersion(server.Url());
    const auto vm = Make<binding::LuaVm>();
    // In Lua an empty string counts as true, so the script's "failure or text" gives the text only
    // if the error is nil. The script sets "heard" to an empty string last, which gives the wait
    // below a string to read until the callback runs.
    vm->Run(R"(
        local form = engine.HttpForm()
        form:AddField("n", 7)
        local url = ZR.Framework.GamePatcher.webServerUrlWithVersion .. "/script"
        ZR.Framework.RequestUtils.Instance:StartWWWpost(url, form, false, function(text, _, _, failure)
            heard = failure or text
        end)
        heard = "")");
    RunFramesUntil([&] { return !vm->Get<std::string>("heard").empty(); });
    EXPECT_EQ(vm->Get<std::string>("heard"), "body");
    EXPECT_EQ(server.Requests().at(0).body, "n=7");
}

TEST_F(RequestUtilsTest, DeviceReportLeavesOutEmptyFields) {
    // Texts that are not set here are left out of the report, while numbers and flags are sent
    // even when zero or false, such as "systemMemorySize=0".
    engine::Device::SetInfo({.uniqueId = "id", .processorCount = 8});
    GamePatcher::SetwebServerUrlWithVersion(server.Url());
    GamePatcher::DeviceReport(1.5f, 2, "x");
    // DeviceReport returns no handle, so the log line is the sign that the request has ended.
    RunFramesUntil([&] { return TimesLogged("Device report finished.") == 1; });
    const HttpServer::Request report = server.Requests().at(0);
    EXPECT_EQ(report.target, "/device");
    EXPECT_THAT(report.body,
                testing::StartsWith("deviceid=id&score=1.5&score1=2&deviceType=Desktop&graphicsDeviceID=0&"));
    EXPECT_THAT(report.body, HasSubstr("&processorCount=8&systemMemorySize=0&supportsAccelerometer=False&"));

    // Without a server address the request fails, and the failure is logged as an error that names
    // "/device".
    GamePatcher::SetwebServerUrlWithVersion(nullopt);
    GamePatcher::DeviceReport(0, 0, "");
    RunFramesUntil([&] { return static_cast<bool>(TakeError("/device")); });
}

TEST_F(RequestUtilsTest, ADeviceReportEndingWithAnEmptyErrorTextIsLoggedAsFinished) {
    GamePatcher::SetwebServerUrlWithVersion(server.Url());
    const auto vm = Make<binding::LuaVm>();
    // The replacement finds the callback by its type, whatever its position, and calls it at once
    // with an empty error text. No frame needs to be stepped, and no request reaches the server.
    vm->Run(R"(
        Host.Replace(ZR.Framework.RequestUtils, "StartTesselWebPost", function(self, ...)
            for _, argument in ipairs({...}) do
                if type(argument) == "function" then argument(nil, nil, 0, "") end
            end
        end))");
    GamePatcher::DeviceReport(1, 1, "");
    EXPECT_EQ(TimesLogged("Device report finished."), 1);
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
}  // namespace ZR::Framework
