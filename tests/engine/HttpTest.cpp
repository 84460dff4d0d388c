/*
 * Drives the libcurl-backed HTTP client against a server on the loopback interface, so the tests
 * need no outside network. A test gives the server a handler for a path, starts a transfer with
 * Get and then calls Pump about once a millisecond, because results only arrive from Pump. Fetch
 * wraps this for a single URL, while tests with several transfers in flight call PumpUntil
 * themselves. A handler leaves a Served record of how its side ended, which AwaitServed polls for.
 * The wait loops are bounded, so a hang turns into a failed check instead of a stuck run.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "engine/core/Scheduler.h"
#include "engine/io/CurlHttp.h"

namespace {

using namespace loopback;
using engine::Async;
using engine::CurlHttp;
using engine::HttpLimits;
using engine::HttpResponse;

// Bytes 0..255 over and over, so a lost, doubled or reordered piece shows.
std::string Pattern(size_t from, size_t count) {
    // Positions count from the start of the whole body, so pieces made with a running `from` join
    // up to exactly Pattern(0, size).
    std::string bytes(count, '\0');
    // The byte at position k is 7k + k/251, cut to eight bits. The second term breaks the 256-byte
    // period: position 0 gives 0, but position 256 gives 1792 + 1 = 1793, cut to 1. A piece
    // shifted by 256 bytes therefore does not match either.
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(((from + i) * 7 + (from + i) / 251) & 0xFF);
    return bytes;
}

// A body of `size` bytes, declared in Content-Length or sent in chunks with no length at all.
LoopbackServer::Handler Stream(size_t size, bool declareLength) {
    // Captured by value, because the handler runs long after Stream has returned.
    return [=](int fd, const std::atomic<bool>&) {
        const std::string headers = declareLength ? "Content-Length: " + std::to_string(size) + "\r\n"
                                                  : std::string("Transfer-Encoding: chunked\r\n");
        Served served;
        bool ok = SendAll(fd, Head(200, headers));
        const size_t piece = 16 * 1024;
        // Stops at the first failed send, so a client that hangs up ends the handler early.
        for (size_t at = 0; ok && at < size; at += piece) {
            const std::string part = Pattern(at, std::min(piece, size - at));
            char sizeLine[32];
            // A chunk starts with its length in hexadecimal: a full piece of 16384 bytes is
            // announced as "4000", and the last piece of a 65537-byte body as "1".
            std::snprintf(sizeLine, sizeof sizeLine, "%zx\r\n", part.size());
            ok = declareLength ? SendAll(fd, part) : SendAll(fd, sizeLine + part + "\r\n");
            // Counts body bytes only, without the chunk framing, so the sum can be compared with
            // `size` in both modes.
            if (ok) served.bytesSent += part.size();
        }
        // The zero-length chunk marks the end of a chunked body; without it the client could not
        // tell a complete body from a broken one.
        if (ok && !declareLength) ok = SendAll(fd, "0\r\n\r\n");
        served.cutShort = !ok;
        return served;
    };
}

// ---- driving the client as the frame loop does ----

// One Pump per simulated frame, a millisecond apart, until every result is in or the bound runs out.
int PumpUntil(CurlHttp& http, const std::function<bool()>& done, int maxFrames = 5000) {
    // `done` is tested before the first Pump, so a condition that already holds costs no frame.
    // With the default bound the loop gives up after 5000 frames, which is at least five seconds,
    // and the caller must then check for itself what has arrived.
    int frames = 0;
    while (!done() && frames < maxFrames) {
        http.Pump();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return frames;
}

// ADD_FAILURE is used because the ASSERT macros need a function that returns void. After a failure
// the caller gets a default response, so its own checks still run without reading a result that is
// not there.
HttpResponse Fetch(CurlHttp& http, const std::string& url) {
    Async<HttpResponse> result = http.Get(url);
    PumpUntil(http, [&] { return result.Ready(); });
    if (!result.Ready()) ADD_FAILURE() << url << " did not complete";
    return result.Ready() ? result.Value() : HttpResponse{};
}

// Waits for a server handler to finish and report.
std::optional<Served> AwaitServed(const LoopbackServer& server, const std::string& path) {
    // The handler may report a little after the client is done, hence up to 3000 tries a
    // millisecond apart. If no report comes, the returned optional is empty and callers assert on
    // that.
    for (int i = 0; i < 3000 && !server.Result(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server.Result(path);
}

// The title screen's pattern: a routine that waits for one download after another.
engine::Routine FetchInTurn(engine::HttpClient& http, std::vector<std::string> urls,
                            std::vector<HttpResponse>& got) {
    // The next Get is issued only when the routine has resumed with the previous response. `urls`
    // is taken by value so that the list lives in the coroutine across its suspensions; `http` and
    // `got` are references and must outlive it.
    for (const std::string& url : urls) got.push_back(co_await http.Get(url));
}

// googletest builds a new fixture for each test, so the routes and the server's connection counter
// start afresh every time.
class HttpTest : public ::testing::Test {
  protected:
    // 65536 bytes, the figure that the size test expects to read in the error text.
    static constexpr size_t CAP = 64 * 1024;

    void SetUp() override {
        // The loopback server must be reached directly even where a proxy is configured.
        setenv("no_proxy", "127.0.0.1", 1);
        // Both spellings are set because libcurl looks at either, and this has to happen before
        // the first transfer.
        setenv("NO_PROXY", "127.0.0.1", 1);
        server.Route("/list.txt", Reply(200, "text/plain; charset=utf-8", listText));
        server.Route("/icon.png", Reply(200, "image/png", png));
        server.Route("/missing", Reply(404, "text/html", "<p>no such page</p>"));
        server.Route("/broken", Reply(503, "text/plain", "down"));
        server.Route("/empty", Reply(204, "text/plain", ""));
        server.Route("/silent", Silent());
        server.Route("/stall", Stall());
    }

    // Holds multi-byte UTF-8 text, so comparing the body also shows that it is passed on
    // unconverted.
    const std::string listText = "vorrel a b c 0 1\nhoshi https://x/i.png https://x/s ほし 1 3\n";
    const std::string png = MakePng();
    // Declared last and therefore destroyed first, while the strings above still exist.
    LoopbackServer server;
};

// One request and the response it should produce. An error status still reports its number, so
// `ok` and `status` are checked separately.
struct BodyCase {
    std::string path;
    bool ok;
    long status;
    std::string error;  // the whole error text when ok is false
};

// One client serves all the requests in turn, so a 404 or 503 must not spoil the transfers that
// follow it. A 204 without a body counts as a success.
TEST_F(HttpTest, AnswersArriveWithTheirStatusAndBodyIntact) {
    CurlHttp http;
    const std::vector<BodyCase> cases = {
        {"/list.txt", true, 200, ""},         {"/icon.png", true, 200, ""},        {"/empty", true, 204, ""},
        {"/missing", false, 404, "HTTP 404"}, {"/broken", false, 503, "HTTP 503"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResponse response = Fetch(http, server.Url(c.path));
        EXPECT_EQ(response.ok, c.ok);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.error, c.error);
    }
    EXPECT_EQ(Fetch(http, server.Url("/list.txt")).body, listText);
    // Big enough for several writes on both ends, with the bytes a text path would mangle.
    ASSERT_GT(png.size(), 16000u);
    // Code that treated the body as a C string would stop at the first zero byte, so the picture
    // must contain one for the comparison to prove anything.
    ASSERT_NE(png.find('\0'), std::string::npos);
    const HttpResponse picture = Fetch(http, server.Url("/icon.png"));
    EXPECT_EQ(picture.body.size(), png.size());
    // Compared as a bool, since EXPECT_EQ would print both binary strings on a mismatch.
    EXPECT_TRUE(picture.body == png) << "the picture's bytes changed on the way";
}

// The limit is tested from both sides: /hop1 reaches the list after exactly three redirects, while
// /loop would need endless ones and must fail.
TEST_F(HttpTest, RedirectsAreFollowedOnlyToWebUrlsAndOnlyAFewTimes) {
    server.Route("/moved", Redirect("/list.txt"));
    server.Route("/to-file", Redirect("file:///etc/passwd"));
    server.Route("/to-ftp", Redirect("ftp://127.0.0.1:" + std::to_string(server.Port()) + "/list.txt"));
    server.Route("/loop", Redirect("/loop"));
    server.Route("/hop1", Redirect("/hop2"));
    server.Route("/hop2", Redirect("/hop3"));
    server.Route("/hop3", Redirect("/list.txt"));
    CurlHttp http;

    const HttpResponse moved = Fetch(http, server.Url("/moved"));
    EXPECT_TRUE(moved.ok) << moved.error;
    EXPECT_EQ(moved.body, listText);
    EXPECT_TRUE(Fetch(http, server.Url("/hop1")).ok) << "three redirects are allowed";

    struct Refused {
        std::string path;
        int connections;  // the first request and the redirects that were followed
    };
    // /loop costs the first request plus three followed redirects, so 4 connections. The two
    // others stop at 1, because their target is refused before anything is opened for it.
    for (const auto& [path, connections] :
         {Refused{"/to-file", 1}, Refused{"/to-ftp", 1}, Refused{"/loop", 4}}) {
        SCOPED_TRACE(path);
        // The counter runs on through the test, so only the difference belongs to this request.
        const int before = server.Connections();
        const HttpResponse response = Fetch(http, server.Url(path));
        EXPECT_FALSE(response.ok);
        EXPECT_FALSE(response.error.empty());
        // "root:" is how a passwd file typically begins; finding it would mean that the redirect
        // had read a local file.
        EXPECT_EQ(response.body.find("root:"), std::string::npos);
        EXPECT_EQ(server.Connections() - before, connections);
    }
}

// A refused URL takes the same route as a real download: Get hands back an unready result and a
// single Pump completes it. Callers thus never see a result become ready inside Get. The list
// includes a scheme that merely starts with "http" and an address with no scheme.
TEST_F(HttpTest, OnlyWebUrlsAreFetchedAndTheOthersFailOnTheNextPump) {
    const std::string port = std::to_string(server.Port());
    CurlHttp http;
    const std::vector<std::string> urls = {"file:///etc/passwd",
                                           "ftp://127.0.0.1:" + port + "/list.txt",
                                           "gopher://127.0.0.1:" + port + "/",
                                           "127.0.0.1:" + port + "/list.txt",
                                           "httpx://127.0.0.1:" + port + "/list.txt",
                                           ""};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        Async<HttpResponse> result = http.Get(url);
        EXPECT_FALSE(result.Ready()) << "results only arrive from Pump, on a frame";
        http.Pump();
        ASSERT_TRUE(result.Ready());
        EXPECT_FALSE(result.Value().ok);
        // Status 0 stands for no HTTP answer at all, as in the connection and time-out tests
        // below.
        EXPECT_EQ(result.Value().status, 0);
        EXPECT_NE(result.Value().error.find("http"), std::string::npos) << result.Value().error;
        EXPECT_TRUE(result.Value().body.empty());
    }
    EXPECT_EQ(server.Connections(), 0) << "a refused URL must not start a transfer";

    const HttpResponse upper = Fetch(http, "HTTP://127.0.0.1:" + port + "/list.txt");
    EXPECT_TRUE(upper.ok) << "the scheme is case-insensitive: " << upper.error;
}

TEST_F(HttpTest, ARefusedConnectionIsANetworkError) {
    // A port that was free a moment ago and has no listener now.
    const LoopbackSocket probe = BindLoopback();
    // Closing the socket gives the port up; the number is still available from `probe` for the
    // URL.
    close(probe.fd);

    CurlHttp http;
    const HttpResponse response = Fetch(http, LoopbackUrl(probe.Port(), "/list.txt"));
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("Couldn't connect to server"), std::string::npos) << response.error;
}

// The connection itself succeeds, so the 200 ms connect limit does not end this transfer and the
// 300 ms total does. No status line ever arrives, which leaves the status at 0.
TEST_F(HttpTest, ASilentServerEndsByTheTotalTimeOut) {
    CurlHttp http(HttpLimits{.connectTimeoutMs = 200, .totalTimeoutMs = 300, .maxBytes = CAP});
    const HttpResponse response = Fetch(http, server.Url("/silent"));
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("Operation timed out after"), std::string::npos) << response.error;
}

// A listening socket whose accept queue is full: Linux drops further connection attempts,
// so a connect to it hangs as one to a vanished host does.
TEST_F(HttpTest, AConnectionThatCannotBeMadeEndsByTheConnectTimeOut) {
    const LoopbackSocket full = BindLoopback();
    ASSERT_EQ(listen(full.fd, 0), 0);
    std::vector<int> queued;
    // The sockets are non-blocking because a connect to a full queue would otherwise hang the test
    // itself. Their results are ignored: they are only there to fill the queue.
    for (int i = 0; i < 4; ++i) {
        queued.push_back(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        connect(queued.back(), reinterpret_cast<const sockaddr*>(&full.address), sizeof full.address);
    }
    // Gives the kernel time to settle these connections before the client makes its own attempt.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    // A long total time-out: only the connect time-out can end this one within the frame bound.
    CurlHttp http(HttpLimits{.connectTimeoutMs = 200, .totalTimeoutMs = 60000, .maxBytes = CAP});
    const HttpResponse response = Fetch(http, LoopbackUrl(full.Port(), "/list.txt"));
    // Closed only after the fetch, so that the queue stays occupied for as long as the client is
    // trying.
    for (int fd : queued) close(fd);
    close(full.fd);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("Timeout was reached"), std::string::npos) << response.error;
}

TEST_F(HttpTest, ATransferThatStallsEndsByTheLowSpeedTimeOut) {
    // A long total time-out: only the stall detection can end this one within the frame bound.
    CurlHttp http(HttpLimits{.connectTimeoutMs = 1000, .totalTimeoutMs = 60000, .maxBytes = CAP});
    const HttpResponse response = Fetch(http, server.Url("/stall"));
    EXPECT_FALSE(response.ok);
    // The status line came before the transfer stalled, so the status is kept although the
    // response has failed.
    EXPECT_EQ(response.status, 200);
    EXPECT_NE(response.error.find("too slow"), std::string::npos) << response.error;
}

TEST_F(HttpTest, ASilentServerHoldsUpNothingElse) {
    // The 1500 ms total leaves the quick downloads ample time to finish first and still lets the
    // silent one end within the frame bound.
    CurlHttp http(HttpLimits{.connectTimeoutMs = 200, .totalTimeoutMs = 1500, .maxBytes = CAP});
    Async<HttpResponse> slow = http.Get(server.Url("/silent"));
    Async<HttpResponse> text = http.Get(server.Url("/list.txt"));
    Async<HttpResponse> picture = http.Get(server.Url("/icon.png"));

    PumpUntil(http, [&] { return text.Ready() && picture.Ready(); });
    ASSERT_TRUE(text.Ready() && picture.Ready());
    EXPECT_FALSE(slow.Ready()) << "the quick downloads must not wait for the silent one";
    EXPECT_EQ(text.Value().body, listText);
    EXPECT_TRUE(picture.Value().body == png);

    // A download asked for while the silent one still hangs also goes straight through.
    Async<HttpResponse> later = http.Get(server.Url("/list.txt"));
    PumpUntil(http, [&] { return later.Ready(); });
    ASSERT_TRUE(later.Ready());
    EXPECT_TRUE(later.Value().ok) << later.Value().error;
    EXPECT_FALSE(slow.Ready());

    PumpUntil(http, [&] { return slow.Ready(); });
    ASSERT_TRUE(slow.Ready());
    EXPECT_NE(slow.Value().error.find("Timeout was reached"), std::string::npos) << slow.Value().error;
}

// One body to serve: its size, how its length is announced, and whether the client should accept
// it.
struct SizeCase {
    const char* name;
    size_t size;
    bool declareLength;
    bool ok;
};

// The cap is inclusive: 65536 bytes pass and 65537 fail. Each size is sent with and without
// Content-Length, because the client can refuse a declared size from the headers but has to count
// a chunked body as it comes.
TEST_F(HttpTest, TheSizeCapHoldsWithAndWithoutADeclaredLength) {
    const std::vector<SizeCase> cases = {
        {"cap-exact-length", CAP, true, true},          {"cap-exact-chunked", CAP, false, true},
        {"one-over-length", CAP + 1, true, false},      {"one-over-chunked", CAP + 1, false, false},
        {"huge-length", 64 * 1024 * 1024, true, false}, {"huge-chunked", 64 * 1024 * 1024, false, false},
    };
    for (const auto& c : cases) server.Route(std::string("/") + c.name, Stream(c.size, c.declareLength));

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("/") + c.name;
        {
            // The client lives in an inner block so that it is gone before AwaitServed; a handler
            // still sending then meets a closed connection and can report.
            CurlHttp http(HttpLimits{.connectTimeoutMs = 2000, .totalTimeoutMs = 5000, .maxBytes = CAP});
            const HttpResponse response = Fetch(http, server.Url(path));
            EXPECT_EQ(response.ok, c.ok) << response.error;
            // Holds for refused bodies too: part of a chunked one may have been kept, but never
            // more than the cap.
            EXPECT_LE(response.body.size(), CAP);
            if (c.ok) {
                EXPECT_TRUE(response.body == Pattern(0, c.size));
            } else {
                EXPECT_EQ(response.error, "response larger than 65536 bytes");
            }
            if (!c.ok && c.declareLength) {
                EXPECT_TRUE(response.body.empty()) << "refused before the body came";
            }
        }
        const std::optional<Served> served = AwaitServed(server, path);
        ASSERT_TRUE(served.has_value());
        if (c.ok) {
            EXPECT_FALSE(served->cutShort);
        }
        // Far more than the socket buffers hold: the client must hang up, not swallow and discard it.
        if (c.size > 1024 * 1024) {
            // Checked for the 64 MiB bodies only. A body one byte over the cap can fit into the
            // socket buffers, and its handler may finish without noticing the refusal. Here fewer
            // than 16 MiB may have been sent.
            EXPECT_TRUE(served->cutShort);
            EXPECT_LT(served->bytesSent, c.size / 4);
        }
    }
}

TEST_F(HttpTest, DestroyingTheClientDropsRunningTransfers) {
    // Declared outside the block so that it outlives the client, and can show that destruction
    // does not complete a pending result.
    Async<HttpResponse> pending;
    {
        CurlHttp http;
        pending = http.Get(server.Url("/silent"));
        // Waits until the request has reached the server, so that the destructor really meets a
        // running transfer.
        PumpUntil(http, [&] { return server.Requested("/silent"); });
        ASSERT_TRUE(server.Requested("/silent"));
    }
    EXPECT_FALSE(pending.Ready());
    const std::optional<Served> served = AwaitServed(server, "/silent");
    ASSERT_TRUE(served.has_value()) << "the connection stayed open after the client went";
    EXPECT_TRUE(served->peerClosed);
}

TEST_F(HttpTest, RoutinesResumeWithTheirDownloadsOnLaterFrames) {
    CurlHttp http(HttpLimits{.connectTimeoutMs = 200, .totalTimeoutMs = 1500, .maxBytes = CAP});
    engine::Scheduler scheduler;
    std::vector<HttpResponse> icons, hung;
    scheduler.StartRoutine(nullptr,
                           FetchInTurn(http, {server.Url("/list.txt"), server.Url("/icon.png")}, icons));
    scheduler.StartRoutine(nullptr, FetchInTurn(http, {server.Url("/silent")}, hung));

    // The engine's frame: routines run, then downloads are pumped.
    long long frame = 0;
    // `frame` is shared by both calls: the second continues the numbering, and the bound of 5000
    // covers the two together.
    const auto runUntil = [&](const std::function<bool()>& done) {
        for (; !done() && frame < 5000; ++frame) {
            // A response that arrives in Pump is picked up by its routine in RunDue of the
            // following frame at the earliest, so this order is part of what is tested.
            scheduler.RunDue(frame);
            http.Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    runUntil([&] { return icons.size() == 2; });
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].body, listText);
    EXPECT_TRUE(icons[1].ok) << icons[1].error;
    EXPECT_TRUE(icons[1].body == png);
    EXPECT_TRUE(hung.empty()) << "the silent server's routine is still waiting";
    // The icon routine has finished and left the scheduler; the one still counted is waiting for
    // the silent server.
    EXPECT_EQ(scheduler.LiveRoutines(), 1u);

    runUntil([&] { return hung.size() == 1; });
    ASSERT_EQ(hung.size(), 1u);
    EXPECT_FALSE(hung[0].ok);
    EXPECT_NE(hung[0].error.find("Timeout was reached"), std::string::npos) << hung[0].error;
    EXPECT_EQ(scheduler.LiveRoutines(), 0u);
}

}  // namespace
