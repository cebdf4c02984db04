// The general web request helper and the analytics report, against a real server on loopback.

#include "net/login/web_request.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include <gmock/gmock.h>
#include <unistd.h>

#include "engine/codec/compression.h"
#include "engine/io/file.h"
#include "net/login/talking_data_client.h"
#include "support/engine/http_server.h"
#include "support/engine/wait_until.h"
#include "support/game/game_fixture.h"

namespace ZR {
namespace {

using testing_support::HttpServer;

// Requests run on worker threads, so what the handlers hear is gathered under a lock, and the
// tests wait by running frames until it has arrived.
class WebRequestTest : public testing_support::GameFixture {
protected:
    /// What the handlers heard, from their worker thread.
    struct Heard {
        std::mutex lock;
        std::vector<std::string> texts;
        size_t Count() {
            const std::scoped_lock held(lock);
            return texts.size();
        }
    };
    // Shared, because a worker may still hold a handler when the test is over. Each handler has
    // its own reference, so the record lives as long as anything can write to it.
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();

    // Gives a new request whose one handler adds each answer to the shared record.
    Ref<WebRequest> Listening() {
        Ref<WebRequest> request = Make<WebRequest>();
        request->OnReadDataComplected([heard = heard](const std::string& text) {
            const std::scoped_lock held(heard->lock);
            heard->texts.push_back(text);
        });
        return request;
    }
};

TEST_F(WebRequestTest, QueryKeysAndValuesAreEscapedInOrder) {
    // The pairs keep the order in which they are given, and without pairs no question mark is
    // added.
    EXPECT_EQ(WebRequest::QueryUrl("http://h/p", {{"a", "1"}, {"b", "2"}}), "http://h/p?a=1&b=2");
    EXPECT_EQ(WebRequest::QueryUrl("http://h/p", {}), "http://h/p");
    // "z&y" stays ahead of "a", so the keys are not sorted. The é is escaped as its two UTF-8
    // bytes, and the space as %20, not as a plus sign.
    EXPECT_EQ(WebRequest::QueryUrl("http://h/p", {{"z&y", "1=2#3"}, {"a", "é "}}),
              "http://h/p?z%26y=1%3D2%233&a=%C3%A9%20");
}

TEST_F(WebRequestTest, AGzipAnswerIsHandedOverWholeAndAPlainOneAsItIs) {
    std::string big;
    // Over 50,000 characters, so an answer that was unpacked just in part would differ from this
    // text.
    for (int line = 0; big.size() < 50'000; ++line) big += "line " + std::to_string(line) + "\n";
    const engine::Bytes zipped = engine::Gzip::Compress(big);
    HttpServer server([&](HttpServer::Call& call) {
        if (call.target == "/zipped") {
            call.Answer(200, engine::AsText(zipped));
        } else {
            // The plain answer repeats the method and the body, so the text heard also proves what
            // was sent.
            call.Answer(200, "plain " + call.method + " " + call.body);
        }
    });
    // A removed handler hears nothing.
    const Ref<WebRequest> request = Listening();
    // Adding a handler returns the value that removes it again. This one is gone before the
    // request starts, while the one from Listening() stays and still hears the answer.
    request->RemoveOnReadDataComplected(request->OnReadDataComplected([heard = heard](const std::string&) {
        const std::scoped_lock held(heard->lock);
        heard->texts.push_back("removed");
    }));
    request->Get(server.Url("/zipped"));
    // The first answer has to be in before the second request starts, since the checks below go by
    // position in both lists.
    testing_support::RunFramesUntil([&] { return heard->Count() == 1; });
    Listening()->Post(server.Url("/plain"), "héllo");
    testing_support::RunFramesUntil([&] { return heard->Count() == 2; });

    EXPECT_EQ(heard->texts.at(0), big);
    EXPECT_EQ(heard->texts.at(1), "plain POST héllo");
    EXPECT_EQ(server.Requests().at(1).Header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(WebRequestTest, AFailedAnswerReachesNoHandler) {
    HttpServer server([](HttpServer::Call& call) { call.Answer(500, "no"); });
    Listening()->Get(server.Url("/x"));
    // The error status ends the request before any handler.
    testing_support::RunFramesUntil([&] { return server.Requests().size() == 1; });
    EXPECT_EQ(heard->Count(), 0u);
}

TEST_F(WebRequestTest, AServerThatNeverAnswersIsGivenUpWithALoggedError) {
    // Set on the server's thread once the stalled call has ended, which tells the test that the
    // client hung up.
    std::atomic<bool> hungUp = false;
    HttpServer server([&](HttpServer::Call& call) {
        call.Stall();
        hungUp = true;
    });
    // A short limit, so that the test need not sit through the usual one. It is set before the
    // request starts, and the message below repeats the number.
    engine::SetDefaultStallLimit(0.3f);
    // The error is logged on the worker's thread and is looked for in the console output, so the
    // capture has to begin before the request.
    testing::internal::CaptureStdout();
    Listening()->Get(server.Url("/x"), {{"key", "s3cr3t"}});
    testing_support::RunFramesUntil([&] { return hungUp.load(); });
    // The worker logs once it has seen the end, just after the connection closes. Nobody holds it, it tells nobody
    // when it is done, and the console can be read only once, so the test gives it time.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::string console = testing::internal::GetCapturedStdout();

    EXPECT_EQ(heard->Count(), 0u);
    EXPECT_THAT(console, testing::HasSubstr("responseCallback failed!"));
    EXPECT_THAT(console, testing::HasSubstr("sent nothing for 0.3 seconds"));
    // The value travels in the query of the address, so an error that quoted the whole address
    // would give it away.
    EXPECT_THAT(console, testing::Not(testing::HasSubstr("s3cr3t")));
}

TEST_F(WebRequestTest, AChargeReportGoesOutCompressedAndItsWholeAnswerReachesTheConsoleOnce) {
    // Numbered lines, so that the compressed answer spans many reads.
    std::string answer;
    // Stepping by 7919 and wrapping at 100,003 gives 0, 7919, 15838 and so on, with 2944 as the
    // fourteenth number. Such digits compress poorly, which keeps the packed answer large.
    for (int line = 0; answer.size() < 60'000; ++line) answer += std::to_string(line * 7919 % 100'003) + ",";
    answer += "end";
    const engine::Bytes zipped = engine::Gzip::Compress(answer);
    // The test means something only if the packed answer is longer than several read buffers, so
    // that is checked first.
    ASSERT_GT(zipped.size(), 4 * TalkingDataClient::BUFFER_LENGTH);
    HttpServer server([&](HttpServer::Call& call) { call.Answer(200, engine::AsText(zipped)); });
    const std::string console = TempFolder() + "/console.txt";
    std::fflush(stdout);
    // Keeps the real console open under a second descriptor while standard output goes to the
    // file. The flush before it keeps earlier output from ending up there.
    const int saved = dup(STDOUT_FILENO);
    ASSERT_TRUE(std::freopen(console.c_str(), "w", stdout));
    TalkingDataClient::Post(server.Url("/api/charge/KEY"), "abc");
    // Everything else in the answer is digits and commas, so ",end" can appear only once the tail
    // has been written.
    testing_support::RunFramesUntil([&] {
        std::fflush(stdout);
        return engine::File::ReadText(console).find(",end") != std::string::npos;
    });
    // What is still buffered must reach the file before the descriptor is turned back to the
    // console.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    const std::string written = engine::File::ReadText(console);
    // A line break for each piece read would show up here as a higher count.
    EXPECT_EQ(std::ranges::count(written, '\n'), 1) << "one line";
    EXPECT_THAT(written, testing::HasSubstr("] " + answer + "\n"));

    const HttpServer::Request request = server.Requests().at(0);
    EXPECT_EQ(request.method, "POST");
    // The body has to be unpacked first; the three letters went out as gzip.
    EXPECT_EQ(engine::AsText(engine::Gzip::Decompress(request.body)), "abc");
    EXPECT_EQ(request.Header("Accept-Encoding"), "gzip, deflate");
    EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(WebRequestTest, AnAddressThatIsNoWebAddressSendsNothingAndKeepsTheKeyOutOfTheLog) {
    const std::string file = TempFolder() + "/answer.txt";
    // The file really exists, so a request that opened local paths would have something to hand to
    // the handler.
    engine::File::Write(file, engine::ToBytes("local file"));
    testing::internal::CaptureStdout();
    Listening()->Get(file);
    Listening()->Post("file://" + file, "x");
    // A path without a scheme or host, with a key as its last part.
    TalkingDataClient::Post("/api/charge/0123456789ABCDEF0123456789ABCDEF", "abc");
    const std::string console = testing::internal::GetCapturedStdout();

    EXPECT_EQ(heard->Count(), 0u);
    EXPECT_THAT(console, testing::HasSubstr("WebRequest failed!"));
    EXPECT_THAT(console, testing::HasSubstr("TalkingDataClient::Post failed!"));
    // The key is these 16 characters twice over, so even a log line with half of it would fail
    // here.
    EXPECT_THAT(console, testing::Not(testing::HasSubstr("0123456789ABCDEF")));
}

}  // namespace
}  // namespace ZR
