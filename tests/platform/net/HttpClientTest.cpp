// The asynchronous HTTP client against a collector on 127.0.0.1: answers
// come back only through Poll, on the polling thread; timeouts end a request;
// a client destroyed with requests out never calls back.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net/ConnectivityProbe.h"
#include "platform/net/HttpClient.h"
#include "support/LoopbackCollector.h"

namespace arena {
namespace {

using test::LoopbackCollector;

// Takes the flag by reference because the callback sets it during Poll; a copy would never change.
// The flag needs no lock, as callbacks run on this same thread. Returns false when the time runs
// out first, and sleeps between polls so as not to spin.
bool PollUntil(HttpClient& http, const bool& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done && std::chrono::steady_clock::now() < end) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done;
}

TEST(HttpClient, AnswersComeBackOnlyThroughPollOnThePollingThread) {
    LoopbackCollector collector;
    collector.Answer(201);
    auto http = MakeHttpClient();
    bool done = false;
    HttpResponse got;
    std::thread::id calledOn;
    HttpRequest request;
    request.url = collector.Url() + "/in";
    request.body = "{\"a\":1}";
    request.headers.push_back({"Content-Type", "application/json"});
    http->Send(std::move(request), [&](const HttpResponse& r) {
        got = r;
        calledOn = std::this_thread::get_id();
        done = true;
    });
    // A request counts as outstanding from Send until its callback has run, so the number falls to
    // 0 only after the polling below.
    EXPECT_EQ(http->Outstanding(), 1u);
    // Waits until the collector has the request, then gives the answer time to come back. Without
    // both waits the flag could be false merely because nothing had arrived yet.
    ASSERT_TRUE(collector.WaitFor([&] { return collector.Count() == 1; }, 5));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(done) << "no callback without Poll";
    ASSERT_TRUE(PollUntil(*http, done, 5));
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_EQ(got.status, 201);
    EXPECT_TRUE(got.error.empty());
    EXPECT_TRUE(got.Succeeded());
    EXPECT_EQ(http->Outstanding(), 0u);
    const auto r = collector.Requests().at(0);
    // The request names no method; with its body it goes out as a POST.
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/in");
    EXPECT_EQ(r.body, "{\"a\":1}");
}

// Three ways to get no answer: a reply that comes after the timeout, a port with no listener and a
// scheme that is not HTTP. Each must still reach the callback, with status 0 and an error text.
TEST(HttpClient, ARequestEndsAtItsTimeoutAndAClosedPortIsAnError) {
    LoopbackCollector collector;
    collector.Answer(200, 3000);
    auto http = MakeHttpClient();
    struct Case {
        std::string url;
        double timeout;
    };
    for (const Case& c : {Case{collector.Url(), 0.2}, Case{"http://127.0.0.1:" + std::to_string(LoopbackCollector::FreePort()), 2},
                          Case{"gopher://127.0.0.1/", 2}}) {
        bool done = false;
        HttpResponse got;
        HttpRequest request;
        request.url = c.url;
        request.timeoutSeconds = c.timeout;
        const auto start = std::chrono::steady_clock::now();
        http->Send(std::move(request), [&](const HttpResponse& r) {
            got = r;
            done = true;
        });
        ASSERT_TRUE(PollUntil(*http, done, 5)) << c.url;
        // The bound lies under the collector's 3000 ms delay, so a client that sat out the late
        // answer would fail.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.5) << c.url;
        EXPECT_FALSE(got.error.empty()) << c.url;
        EXPECT_EQ(got.status, 0) << c.url;
        EXPECT_FALSE(got.Succeeded());
    }
}

TEST(HttpClient, AClientDestroyedWithRequestsOutNeverCallsBack) {
    LoopbackCollector collector;
    collector.Answer(200, 3000);
    // Declared outside the block because the callback refers to it and must not outlive it.
    bool called = false;
    const auto start = std::chrono::steady_clock::now();
    {
        auto http = MakeHttpClient();
        HttpRequest request;
        request.url = collector.Url();
        http->Send(std::move(request), [&](const HttpResponse&) { called = true; });
        // Makes sure the request is really under way when the client is destroyed, not just
        // queued.
        ASSERT_TRUE(collector.WaitFor([&] { return collector.Count() == 1; }, 5));
        http->Poll();
    }
    EXPECT_FALSE(called);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.5)
        << "the client does not wait for the answer";
}

// Statuses 204 and 302 count as connected; 500 shows that getting an answer is not enough. The
// last two pages are no HTTP URLs and must end as not connected, although the collector stands
// ready with 200.
TEST(HttpClient, TheProbeIsConnectedOnlyOnAnAnswerBelow400) {
    LoopbackCollector collector;
    auto http = MakeHttpClient();
    struct Case {
        std::string page;
        int status;
        bool connected;
    };
    for (const Case& c : {Case{collector.Url() + "/p", 204, true}, Case{collector.Url() + "/p", 302, true},
                          Case{collector.Url() + "/p", 500, false}, Case{"", 200, false}, Case{"not a url", 200, false}}) {
        collector.Answer(c.status);
        // Taken before each probe, since the collector's count keeps growing over the cases; an
        // unchanged count proves that nothing was sent.
        const std::size_t before = collector.Count();
        const auto probe = ProbeConnectivity(*http, c.page, 2);
        ASSERT_TRUE(PollUntil(*http, probe->done, 5)) << c.page;
        EXPECT_EQ(probe->connected, c.connected) << c.page << " " << c.status;
        if (!IsHttpUrl(c.page)) EXPECT_EQ(collector.Count(), before) << "nothing sent";
        else EXPECT_EQ(collector.Requests().back().method, "GET");
    }
}

} // namespace
} // namespace arena
