/*
 * Runs the HTTP client against a server inside the test process, whose handler picks an answer by
 * the request's target: whole, cut off, silent, slow or redirecting. Requests need frames to make
 * progress visible, so most tests send one and run frames until it is done, while HttpStream is
 * read from a Worker without them. One test drives Transfer directly to see its chunks, and others
 * use a TLS server or packaged files. The constants for stalls and sizes depend on each other and
 * on the handler's timing, so change them together.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include <gmock/gmock.h>

#include "engine/http/http_form.h"
#include "engine/http/http_request.h"
#include "engine/http/http_stream.h"
#include "engine/http/internal/network_thread.h"
#include "engine/http/internal/transfer.h"
#include "engine/http/reachability.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/os/worker.h"
#include "support/engine/checked_fixture.h"
#include "support/engine/http_server.h"
#include "support/engine/wait_until.h"

namespace engine {
namespace {

using testing::Field, testing::HasSubstr, testing::Throws;
using testing_support::HttpServer, testing_support::RunFramesUntil;

// Promises ten bytes and sends five. With the connection then closed it is a broken answer, and
// with it held open a stalled one.
constexpr std::string_view kHalfAnAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n01234";
// 24 MiB, which has to stay larger than all the chunks of a Transfer together, as a static_assert
// below checks.
constexpr size_t kLargeSize = 24 << 20;
// Must stay well above kTrickleStep and below the whole trickle of 8 x 150 ms = 1.2 s, or the slow
// server would prove nothing.
constexpr float kShortStall = 0.4f;
// The network thread keeps the stall limits in real time, so only real time shows that a transfer outlasts one; these
// few tests sleep for it.
constexpr auto kTrickleStep = std::chrono::milliseconds(150);
/// Time enough for the network thread, which looks about once a second, to notice a stall.
constexpr auto kPastAStall = std::chrono::milliseconds(2500);
/// Long enough for the server to start so large an answer, also under a sanitizer.
constexpr float kLargeAnswerStall = 1.5f;

class HttpTest : public testing_support::CheckedFixture {
protected:
    // Frames have to run while waiting, because the outcome is handed over on the main thread.
    static Ref<HttpRequest> Finished(Ref<HttpRequest> request) {
        request->Send();
        RunFramesUntil([&] { return request->IsDone(); });
        return request;
    }

    static Ref<HttpRequest> Fetch(HttpOptions options) { return Finished(Make<HttpRequest>(std::move(options))); }

    // Targets not listed reach the last line, which echoes the target as it arrived on the wire,
    // so tests can check its encoding. The status is 206 if a Range was asked for, and 200
    // otherwise.
    void Serve(HttpServer::Call& call) {
        if (call.target == "/missing") return call.Answer(404, "no such thing");
        if (call.target == "/large") {
            // Static, so the 24 MiB are built once and shared by later requests.
            static const std::string large(kLargeSize, 'x');
            return call.Answer(200, large);
        }
        // The four characters of "/to?" are cut off and the rest becomes the new address: "/to?/a"
        // leads to "/a".
        if (call.target.starts_with("/to?"))
            return call.Answer(302, "moved", "Location: " + call.target.substr(4) + "\r\n");
        if (call.target == "/loop") return call.Answer(302, "", "Location: /loop\r\n");
        if (call.target == "/garbage") return void(call.Send("\x01\x02 not HTTP at all"));
        if (call.target == "/cut") return void(call.Send(kHalfAnAnswer));
        if (call.target.starts_with("/silent")) return call.Stall();
        if (call.target == "/trickle") {
            // Slower than the stall limit of the tests in all, but never silent for that long.
            call.Send("HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\n");
            for (int i = 0; i < 8; ++i) {
                std::this_thread::sleep_for(kTrickleStep);
                // A failed send means that the client has gone, so there is no point in sleeping
                // through the remaining steps.
                if (!call.Send("t")) return;
            }
            return;
        }
        if (call.target == "/stall") {
            call.Send(kHalfAnAnswer);
            call.Stall();
            // Reached once Stall returns, which it does when the client hangs up. Tests wait on
            // this count to see that a connection was really closed.
            ++hangUps;
            return;
        }
        call.Answer(call.Header("Range").empty() ? 200 : 206, "at " + call.target, "X-Colour:  green \r\n");
    }

    // Declared before the server and so destroyed after it, because the handler may still count
    // while the server shuts down.
    std::atomic<int> hangUps = 0;
    HttpServer server{[this](HttpServer::Call& call) { Serve(call); }};
};

TEST_F(HttpTest, GetFollowsRedirectsAndAnswersOnTheMainThread) {
    const auto request = HttpRequest::Get(server.Url("/to?/é x"));
    request->SetHeader("x-token", "old");
    // Header names ignore case, so this replaces the value set above and does not add a second
    // one.
    request->SetHeader("X-Token", "new");
    // Five thousand million does not fit into 32 bits, so the start must be carried as a 64-bit
    // number.
    request->SetRangeStart(5'000'000'000);
    int calls = 0;
    // Adds 1 just for a call on the main thread, so the count of 1 checks the thread as well as
    // the number of calls.
    request->WhenDone([&] { calls += MainThread::IsCurrent(); });
    EXPECT_TRUE(Finished(request)->Succeeded());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request->Status(), 206);
    EXPECT_EQ(request->Text(), "at /%C3%A9%20x");
    EXPECT_EQ(request->DeclaredLength(), request->DownloadedBytes());
    EXPECT_EQ(request->ResponseHeader("x-colour"), "green");
    // Location came with the 302. The headers kept are those of the final answer.
    EXPECT_EQ(request->ResponseHeader("Location"), std::nullopt);
    // Request 0 was the redirect and request 1 its target, so this shows that the caller's headers
    // are sent again after a redirect.
    EXPECT_EQ(server.Requests().at(1).Header("Range"), "bytes=5000000000-");
    EXPECT_EQ(server.Requests().at(1).Header("X-Token"), "new");
}

TEST_F(HttpTest, FormsAreUrlEncodedUntilTheyHoldAFile) {
    const auto form = Make<HttpForm>();
    form->AddField("b", "1 & é");
    form->AddField("B", -2);
    // The 19 bytes are those of b=1+%26+%C3%A9&B=-2, counted after encoding.
    EXPECT_EQ(Finished(HttpRequest::Post(server.Url(), form))->UploadedBytes(), 19);
    // A file switches the form to multipart. The quote and the line break in its name must come
    // out percent-encoded, or they would end the header early.
    form->AddFile("log", {0, 255}, "a\"\r\n.zip");
    Finished(HttpRequest::Post(server.Url(), form));
    Finished(HttpRequest::Post(server.Url(), nullptr));

    const auto posts = server.Requests();
    EXPECT_EQ(posts.at(0).Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(posts.at(0).body, "b=1+%26+%C3%A9&B=-2");
    const std::string type = posts.at(1).Header("Content-Type");
    // The boundary is taken from the Content-Type header, 9 being the length of "boundary=". The
    // zero byte goes in as an argument, because inside the literal it would end the text.
    EXPECT_EQ(posts.at(1).body,
              Format("--{0}\r\nContent-Disposition: form-data; name=\"b\"\r\n\r\n1 & é\r\n"
                     "--{0}\r\nContent-Disposition: form-data; name=\"B\"\r\n\r\n-2\r\n"
                     "--{0}\r\nContent-Disposition: form-data; name=\"log\"; filename=\"a%22%0D%0A.zip\"\r\n"
                     "Content-Type: application/octet-stream\r\n\r\n{1}\xFF\r\n--{0}--\r\n",
                     type.substr(type.find("boundary=") + 9), '\0'));
    EXPECT_EQ(posts.at(2).method, "POST");
}

TEST_F(HttpTest, NetworkFailuresAreToldFromErrorStatuses) {
    const auto missing = HttpRequest::Get(server.Url("/missing"));
    // The reader must not run for an error page, whose text stays readable through Text. The comma
    // makes the lambda still return true after the failure is noted.
    missing->StreamTo([](const Bytes&) { return ADD_FAILURE() << "an error page is not the file", true; });
    EXPECT_EQ(Finished(missing)->Failure(), HttpFailure::Status);
    EXPECT_THAT(missing->ErrorText(), HasSubstr("404"));
    EXPECT_EQ(missing->Text(), "no such thing");

    // The temporary server is gone at the end of this statement, which leaves an address where
    // nobody listens.
    const std::string closedPort = HttpServer(nullptr).Url();
    // Refused connections, unusable addresses, broken answers, an endless redirect, a timeout and
    // a header value with a line break must all end as Network failures with some error text.
    for (const HttpOptions& options :
         std::vector<HttpOptions>{{closedPort},
                                  {""},
                                  {"http://"},
                                  {"ftp://127.0.0.1/"},
                                  {server.Url("/cut")},
                                  {server.Url("/garbage")},
                                  {server.Url("/loop")},
                                  {.url = server.Url("/stall"), .timeoutSeconds = 0.05f},
                                  {.url = server.Url(), .headers = {{"X", "a\r\nInjected: b"}}}}) {
        const auto request = Fetch(options);
        EXPECT_EQ(request->Failure(), HttpFailure::Network) << options.url;
        EXPECT_NE(request->ErrorText(), "");
    }

    const auto limited = HttpRequest::Get(server.Url("/large"));
    limited->SetBodyLimit(1000);
    EXPECT_THAT(Finished(limited)->ErrorText(), HasSubstr("larger than 1000"));
}

TEST_F(HttpTest, StreamedBodyComesInChunksWithProgress) {
    const auto request = HttpRequest::Get(server.Url("/large"));
    size_t received = 0;
    request->StreamTo([&](const Bytes& chunk) {
        received += chunk.size();
        // The tolerance of 0.002 is about 50 KB of 24 MiB, so progress has to keep step with the
        // chunks handed over. The factor 1.0 prevents a division of whole numbers, which would
        // give 0.
        EXPECT_NEAR(request->Progress(), 1.0 * received / kLargeSize, 0.002);
        return true;
    });
    EXPECT_TRUE(Finished(request)->Succeeded());
    EXPECT_EQ(received, kLargeSize);
    EXPECT_TRUE(request->Body().empty());
}

TEST_F(HttpTest, TransferWaitsForAReaderThatIsBehindAndReusesItsChunks) {
    using detail::Transfer;
    static_assert(kLargeSize > Transfer::kChunkCount * Transfer::kChunkSize);
    // However long it waits for its reader, a transfer is not given up as stalled.
    const auto transfer =
        std::make_shared<Transfer>(HttpOptions{.url = server.Url("/large"), .stallSeconds = kLargeAnswerStall});
    // Started without an HttpRequest, so nobody takes the chunks until the test does, and the
    // transfer runs out of room.
    detail::NetworkThread::Start(transfer);
    RunFramesUntil([&] { return !transfer->HasRoom(); });
    // Time enough for the rest to arrive, were it let in.
    EXPECT_TRUE(Fetch({server.Url("/large")})->Succeeded());
    // 3.5 seconds without a read, well past this transfer's stall limit of 1.5. That it has no
    // outcome afterwards shows that waiting for the reader is not counted as silence.
    std::this_thread::sleep_for(kPastAStall + std::chrono::seconds(1));
    Transfer::News news = transfer->Take();
    size_t waiting = 0;
    for (const Bytes& chunk : news.chunks) waiting += chunk.size();
    EXPECT_LE(waiting, Transfer::kChunkCount * Transfer::kChunkSize);
    EXPECT_EQ(transfer->ChunksOut(), Transfer::kChunkCount);
    EXPECT_FALSE(news.outcome) << news.outcome.value_or(HttpOutcome{}).error;

    // Given back, the chunks are filled again, and no more are ever out.
    size_t received = 0;
    size_t mostOut = 0;
    bool ended = false;
    // The outcome can arrive together with the last chunks. It is therefore remembered in ended,
    // and the loop goes on until nothing is left to give back.
    RunFramesUntil([&] {
        for (Bytes& chunk : news.chunks) {
            received += chunk.size();
            transfer->GiveBack(std::move(chunk));
        }
        news = transfer->Take();
        mostOut = std::max(mostOut, transfer->ChunksOut());
        if (news.outcome) EXPECT_EQ(news.outcome->error, "");
        ended = ended || news.outcome.has_value();
        return ended && news.chunks.empty();
    });
    EXPECT_EQ(received, kLargeSize);
    EXPECT_LE(mostOut, Transfer::kChunkCount);
}

TEST_F(HttpTest, AServerSilentForTheStallLimitIsGivenUpButASlowOneIsNot) {
    const auto silent = Fetch({.url = server.Url("/silent?token=s3cr3t"), .stallSeconds = kShortStall});
    EXPECT_EQ(silent->Failure(), HttpFailure::Network);
    std::string host = server.Url();
    host = host.substr(host.find("//") + 2);
    // The message names just the host and port. The query with its token must not get into an
    // error text.
    EXPECT_EQ(silent->ErrorText(), host + " sent nothing for 0.4 seconds, so the request was given up");

    // Silence after the head, also for a worker; the limit is the default one here.
    SetDefaultStallLimit(kShortStall);
    EXPECT_EQ(Fetch({server.Url("/stall")})->Failure(), HttpFailure::Network);
    Worker([&](const ManualResetEvent& stop) {
        HttpStream stalled({.url = server.Url("/stall"), .body = ToBytes("posted")}, stop);
        Bytes buffer(10);
        // The five bytes that did arrive are delivered first, and the failure comes with the read
        // after them.
        EXPECT_EQ(stalled.Read(buffer), 5u);
        EXPECT_THAT([&] { stalled.Read(buffer); }, Throws<HttpError>(Field(&HttpError::failure, HttpFailure::Network)));
    }).Wait();

    // Something every little while keeps a transfer going, however long it takes in all.
    const auto slow = Fetch({server.Url("/trickle")});
    EXPECT_EQ(slow->ErrorText(), "");
    EXPECT_EQ(slow->Text(), "tttttttt");

    // No limit, and the silence is waited out.
    const auto patient = Make<HttpRequest>(HttpOptions{.url = server.Url("/silent"), .stallSeconds = 0});
    patient->Send();
    std::this_thread::sleep_for(kPastAStall);
    int frames = 0;
    // Four checks with frames between them give an outcome the chance to be delivered, so a
    // request that had failed would show as done.
    RunFramesUntil([&] { return ++frames > 3; });
    EXPECT_FALSE(patient->IsDone());
}

TEST_F(HttpTest, EveryWayOfGivingUpHangsUp) {
    std::vector<Ref<HttpRequest>> requests;
    requests.reserve(4);
    for (int i = 0; i < 4; ++i) requests.push_back(HttpRequest::Get(server.Url("/stall")));
    // Four ways to end: a reader that returns false, a reader that throws, Abort, and dropping the
    // last reference. The server must see all four connections close.
    requests[0]->StreamTo([](const Bytes&) { return false; });
    requests[1]->StreamTo([](const Bytes&) -> bool { throw Error("disk full"); });
    requests[3]->WhenDone([] { ADD_FAILURE() << "a dropped request calls nobody"; });
    for (const auto& request : requests) request->Send();
    // Every request must have received something before the next steps, or Abort and the drop
    // would not meet a running transfer.
    for (const auto& request : requests) RunFramesUntil([&] { return request->DownloadedBytes() > 0; });
    requests[2]->Abort();
    // Removes the last reference to the fourth request, so its callback must stay silent although
    // the transfer is still running.
    requests.pop_back();

    for (const auto& request : requests) EXPECT_EQ(request->Failure(), HttpFailure::Aborted);
    EXPECT_TRUE(TakeError("disk full"));
    RunFramesUntil([&] { return hangUps == 4; });
}

TEST_F(HttpTest, ShutdownFreesARequestThatOnlyItsCallbackHolds) {
    const auto request = HttpRequest::Get(server.Url("/stall"));
    // The callback holds the request that holds the callback, so the two keep each other alive
    // until shutdown aborts the request and lets the callback go.
    request->WhenDone([request] { EXPECT_EQ(request->Failure(), HttpFailure::Aborted); });
    request->Send();
    // Status 200 is known once the head is in. The body stays unfinished, so the test ends with
    // the request under way.
    RunFramesUntil([&] { return request->Status() == 200; });
}

TEST_F(HttpTest, CertificatesAreVerifiedAndNeverGivenUp) {
    const HttpServer secure([this](HttpServer::Call& call) { Serve(call); }, HttpServer::Security::Tls);
    const std::string trusted = TempFolder() + "/trusted.pem";
    File::Write(trusted, secure.Certificate());
    std::string otherName = secure.Url();
    // The name leads to the same machine, but the certificate does not cover it. A trusted
    // certificate under the wrong name must still be refused.
    otherName.replace(otherName.find("127.0.0.1"), 9, "localhost");

    EXPECT_THAT(Fetch({secure.Url()})->ErrorText(), HasSubstr("certificate"));
    EXPECT_THAT(Fetch({.url = otherName, .trustedCertificates = trusted})->ErrorText(), HasSubstr("certificate"));
    // Both refusals must come before anything is sent, so the server has seen no request yet.
    EXPECT_TRUE(secure.Requests().empty());
    EXPECT_EQ(Fetch({.url = secure.Url("/a"), .trustedCertificates = trusted})->Text(), "at /a");
    // The secure server redirects to the plain one. The client must not follow, which the empty
    // list of the plain server confirms.
    EXPECT_FALSE(Fetch({.url = secure.Url("/to?" + server.Url()), .trustedCertificates = trusted})->Succeeded());
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpTest, OnlyTheClientsOwnFilesCanBeRead) {
    const std::string raw = DataFolders::PackagedRaw();
    const std::string other = TempFolder() + "/private";
    // The name holds a space, a percent sign and a hash. As a plain path it is used as it stands,
    // while in a file address it is decoded once, so %2520 becomes %20.
    File::Write(raw + "/a b%20#.pak", "packed");
    File::Write(other, "private");
    EXPECT_EQ(Fetch({raw + "/a b%20#.pak"})->Text(), "packed");
    EXPECT_EQ(Fetch({"file://" + raw + "/a%20b%2520%23.pak"})->Status(), 200);
    // Refused are a missing file, the folder itself, a file outside it, a scheme in capitals,
    // climbing out by "..", the same in encoded form, and a redirect from a web server to a file.
    for (const std::string& url :
         {raw + "/none", raw, other, "file://" + other, "FILE://" + other, raw + "/../../temp/private",
          "file://" + raw + "/%2e%2e/%2e%2e/temp/private", server.Url("/to?file://" + other)}) {
        EXPECT_EQ(Fetch({url})->Failure(), HttpFailure::Network) << url;
    }
}

TEST_F(HttpTest, WorkerReadsAStreamWithoutFrames) {
    // Wait blocks the main thread until the worker is through, so no frame runs and the stream
    // must manage without them.
    Worker([&](const ManualResetEvent& stop) {
        Bytes buffer(1'000'000);
        HttpStream large({.url = server.Url("/large"), .body = ToBytes("raw"), .headers = {{"User-Agent", "own"}}},
                         stop);
        size_t total = 0;
        while (const size_t count = large.Read(buffer)) total += count;
        EXPECT_EQ(total, kLargeSize);

        // An error status is thrown by the constructor, before there is a body to read.
        EXPECT_THAT([&] { HttpStream({server.Url("/missing")}, stop); },
                    Throws<HttpError>(Field(&HttpError::status, 404)));
        HttpStream cut({server.Url("/cut")}, stop);
        // A cut body first gives its five bytes and then throws. Answering 0 would look like a
        // proper end.
        EXPECT_EQ(cut.Read(buffer), 5u);
        EXPECT_THAT([&] { cut.Read(buffer); }, Throws<HttpError>(Field(&HttpError::failure, HttpFailure::Network)));
    }).Wait();
    EXPECT_EQ(server.Requests().at(0).body, "raw");
    EXPECT_EQ(server.Requests().at(0).Header("User-Agent"), "own");
}

TEST_F(HttpTest, StoppingAWorkerEndsItsWait) {
    // Declared before the worker and so destroyed after it, since the worker sets it.
    ManualResetEvent waiting;
    const Worker worker([&](const ManualResetEvent& stop) {
        HttpStream stalled({server.Url("/stall")}, stop);
        Bytes buffer(10);
        stalled.Read(buffer);
        // Signals after the first five bytes, so the test ends while the second read waits.
        // Destroying the worker then has to stop that read, which reports Aborted and not Network.
        waiting.Set();
        EXPECT_THAT([&] { stalled.Read(buffer); }, Throws<HttpError>(Field(&HttpError::failure, HttpFailure::Aborted)));
    });
    waiting.Wait();
}

TEST_F(HttpTest, LoopbackCountsAsReachable) {
    // Asks for the real state first, so a machine with nothing but loopback must pass. The
    // override then wins over it.
    EXPECT_TRUE(Reachability::IsNetworkReachable());
    Reachability::Override(false);
    EXPECT_FALSE(Reachability::IsNetworkReachable());
}

}  // namespace
}  // namespace engine
