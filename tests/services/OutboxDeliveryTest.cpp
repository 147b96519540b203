// Delivery of the outbox to a collector over HTTP: batches in order, removed only once
// acknowledged, tried again with a growing wait, and the collector URL checked up front.
#include "services/HostileCollector.h"
#include "services/LocalCollector.h"
#include "services/OutboxTestSupport.h"

#include "platform/core/Log.h"
#include "platform/services/CollectorUrl.h"
#include "platform/services/HttpCollector.h"
#include "platform/services/OutboxAnalytics.h"
#include "platform/store/ScopedAppFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace vt {
namespace {

using test::eventually;
using test::LocalCollector;

class OutboxDeliveryTest : public testing::Test {
protected:
    OutboxSettings settings() const {
        OutboxSettings s;
        s.folder = folders_.dataPath();
        s.flushWait = std::chrono::seconds(10);
        s.delivery.batchSize = 4;
        s.delivery.firstRetry = std::chrono::milliseconds(20);
        s.delivery.maxRetry = std::chrono::milliseconds(80);
        return s;
    }
    std::unique_ptr<CollectorTransport> collector(const std::string& url) const {
        std::string error;
        auto parsed = CollectorUrl::parse(url, error);
        EXPECT_TRUE(parsed) << error;
        return std::make_unique<HttpCollector>(*parsed);
    }
    std::string path() const { return OutboxAnalytics::outboxPath(folders_.dataPath()); }
    bool outboxEmpty() const { return OutboxFile(path()).read().entries.empty(); }

    ScopedAppFolders folders_;
};

TEST_F(OutboxDeliveryTest, PostsTheOutboxInOrderAndEmptiesIt) {
    // A run without a collector leaves its reports in the outbox.
    {
        OutboxAnalytics offline(settings());
        for (int level = 1; level <= 6; ++level) offline.gameStarted(std::to_string(level));
    }
    std::vector<std::string> waiting;
    for (const auto& e : OutboxFile(path()).read().entries) waiting.push_back(e.line);
    ASSERT_EQ(waiting.size(), 6u);

    LocalCollector server;
    OutboxAnalytics analytics(settings(), collector(server.url()));
    ASSERT_TRUE(eventually([&] { return analytics.delivery()->delivered() == 6; }));
    analytics.gameFinished(true, 40);  // and what this run reports
    ASSERT_TRUE(eventually([&] { return analytics.delivery()->delivered() == 7; }));

    EXPECT_TRUE(outboxEmpty());
    EXPECT_FALSE(std::filesystem::exists(path()));
    const std::vector<std::string> got = server.lines();
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 6), waiting);
    EXPECT_EQ(parseReportLine(got[6]).value()["event"], "game_finished");
    EXPECT_EQ(server.bodies().size(), 3u);  // batches of 4: 4 + 2, then the new one
}

TEST_F(OutboxDeliveryTest, AFailedPostIsTriedAgainAndNothingLeavesBeforeTheAcknowledgement) {
    LocalCollector server;
    server.answerNext({503, 500, 404});
    LogCapture log;
    {
        // Waits long enough to look at the outbox between two tries.
        OutboxSettings s = settings();
        s.delivery.firstRetry = std::chrono::milliseconds(200);
        s.delivery.maxRetry = std::chrono::milliseconds(400);
        OutboxAnalytics analytics(s, collector(server.url()));
        analytics.gameStarted("5");
        ASSERT_TRUE(eventually([&] { return server.bodies().size() >= 3; }));
        EXPECT_FALSE(outboxEmpty());  // three refusals so far: still there
        ASSERT_TRUE(eventually([&] { return analytics.delivery()->delivered() == 1; }));
        EXPECT_TRUE(outboxEmpty());
        analytics.flush();
    }
    const auto lines = server.lines();
    ASSERT_EQ(lines.size(), 4u);  // the same report each time
    for (const auto& l : lines) EXPECT_EQ(l, lines[0]);
    EXPECT_EQ(log.count(LogLevel::Warning, "Analytics reports not delivered to " + server.url() +
                                               " (HTTP status 503): they wait in the outbox and are sent again later"),
              1);
    EXPECT_TRUE(log.contains(LogLevel::Info, "Analytics reports delivered to " + server.url() + " again"));
}

TEST_F(OutboxDeliveryTest, AnUnreachableCollectorKeepsTheReportsForTheNextRun) {
    int freePort = 0;
    { freePort = LocalCollector().port(); }  // nothing listens there any more
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(freePort) + "/collect";
    {
        OutboxAnalytics analytics(settings(), collector(nowhere));
        analytics.gameStarted("2");
        analytics.gameFinished(false, 3);
        ASSERT_TRUE(analytics.flush());
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a few failed attempts
        EXPECT_EQ(analytics.delivery()->delivered(), 0u);
    }
    EXPECT_EQ(OutboxFile(path()).read().entries.size(), 2u);

    LocalCollector server;
    OutboxAnalytics next(settings(), collector(server.url()));
    ASSERT_TRUE(eventually([&] { return next.delivery()->delivered() == 2; }));
    EXPECT_TRUE(outboxEmpty());
}

TEST_F(OutboxDeliveryTest, AtExitWhatIsLeftIsSentUnlessTheCollectorKeepsItWaiting) {
    LocalCollector server;
    {
        OutboxAnalytics analytics(settings(), collector(server.url()));
        analytics.gameStarted("7");
        analytics.gameFinished(true, 7);
    }
    EXPECT_EQ(server.lines().size(), 2u);
    EXPECT_TRUE(outboxEmpty());

    // A collector that takes too long to answer: the run ends all the same, the report stays.
    server.answerAfter(std::chrono::seconds(3));
    OutboxSettings s = settings();
    s.delivery.exitGrace = std::chrono::milliseconds(100);
    {
        OutboxAnalytics analytics(s, collector(server.url()));
        analytics.gameStarted("8");
    }
    EXPECT_EQ(OutboxFile(path()).read().entries.size(), 1u);
}

// Several processes on one data folder (the game and the headless runner, two games): one of them
// delivers at a time, so each report reaches the collector once.
TEST_F(OutboxDeliveryTest, OneDelivererPerDataFolderSendsEachReportOnce) {
    {
        OutboxAnalytics offline(settings());
        for (int level = 1; level <= 40; ++level) offline.gameStarted(std::to_string(level));
    }
    LocalCollector server;
    server.answerAfter(std::chrono::milliseconds(20));  // the two would post the same batch meanwhile
    {
        OutboxAnalytics first(settings(), collector(server.url()));
        OutboxAnalytics second(settings(), collector(server.url()));
        ASSERT_TRUE(eventually([&] { return outboxEmpty(); }));
        first.gameStarted("41");
        second.gameStarted("42");
        ASSERT_TRUE(eventually([&] { return server.lines().size() >= 42 && outboxEmpty(); }));
    }
    const std::vector<std::string> got = server.lines();
    EXPECT_EQ(got.size(), 42u);
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()).size(), got.size());
}

// Acknowledged reports that cannot be removed (a rotated file in the way used to stop every
// removal) are not posted again and again.
TEST_F(OutboxDeliveryTest, DeliveryGoesOnPastARotatedFileThatCannotBeRead) {
    std::filesystem::create_directory(path() + ".1");
    LocalCollector server;
    LogCapture log;
    {
        OutboxAnalytics analytics(settings(), collector(server.url()));
        for (int level = 1; level <= 10; ++level) analytics.gameStarted(std::to_string(level));
        ASSERT_TRUE(eventually([&] { return analytics.delivery()->delivered() == 10; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // retries, if any, would post again
    }
    const std::vector<std::string> got = server.lines();
    EXPECT_EQ(got.size(), 10u);
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()).size(), got.size());
    EXPECT_TRUE(outboxEmpty());
    EXPECT_TRUE(std::filesystem::is_directory(path() + ".1"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Analytics outbox: "));
}

// What a collector answers costs the game a bounded amount of memory and time: a few KiB of any
// body, no more header lines than a sound answer has, and the whole post within its deadline.
TEST_F(OutboxDeliveryTest, AHostileCollectorCannotExhaustMemoryOrHoldAPostOpen) {
    using Answer = test::HostileCollector::Answer;
    struct Case {
        Answer answer;
        bool acknowledged;
        const char* detail;
    };
    const Case cases[] = {
        {Answer::EndlessBody, true, ""},  // status and headers came whole; the rest is never read
        {Answer::EndlessHeaders, false, "an answer longer than 256 KiB"},
        {Answer::Trickle, false, "no whole answer within 1 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        test::HostileCollector server(c.answer);
        std::string error;
        HttpCollector collector(*CollectorUrl::parse(server.url(), error), std::chrono::seconds(1));
        const PostResult r = collector.post("{}\n");
        EXPECT_EQ(r.acknowledged, c.acknowledged) << r.detail;
        if (*c.detail) {
            EXPECT_EQ(r.detail, c.detail);
        }
        // What the server got out before the client hung up stays within the socket's buffers.
        EXPECT_LT(server.bytesSent(), 64LL << 20);
    }
}

// A collector that keeps each post open by trickling: the post is cut at its deadline, the
// player's log hears of it once, and the usual growing wait follows.
TEST_F(OutboxDeliveryTest, ASlowCollectorIsCutOffWithAWarningAndTriedAgainLater) {
    test::HostileCollector server(test::HostileCollector::Answer::Trickle, std::chrono::milliseconds(150));
    LogCapture log;
    {
        OutboxSettings s = settings();
        s.delivery.exitGrace = std::chrono::milliseconds(100);
        std::string error;
        OutboxAnalytics analytics(s, std::make_unique<HttpCollector>(*CollectorUrl::parse(server.url(), error),
                                                                     std::chrono::milliseconds(500)));
        analytics.gameStarted("1");
        ASSERT_TRUE(analytics.flush());
        ASSERT_TRUE(eventually([&] { return server.requests() >= 2; }));
    }
    EXPECT_EQ(log.count(LogLevel::Warning, "Analytics reports not delivered to " + server.url() +
                                               " (no whole answer within 500 ms): they wait in the outbox and are sent "
                                               "again later"),
              1);
    EXPECT_EQ(OutboxFile(path()).read().entries.size(), 1u);
}

TEST_F(OutboxDeliveryTest, HttpsChecksTheCollectorsCertificate) {
    const std::string dir = folders_.rootPath();
    const std::string cert = dir + "/cert.pem", key = dir + "/key.pem";
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" + key +
                             "' -out '" + cert + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a test certificate here";
    httplib::SSLServer server(cert.c_str(), key.c_str());
    int posts = 0;
    server.Post("/collect", [&](const httplib::Request&, httplib::Response& res) {
        ++posts;
        res.status = 200;
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();

    // A certificate no authority of the system signed is refused before anything is sent.
    const PostResult r = collector("https://127.0.0.1:" + std::to_string(port) + "/collect")->post("{}\n");
    server.stop();
    thread.join();
    EXPECT_FALSE(r.acknowledged);
    EXPECT_NE(r.detail.find("certificate"), std::string::npos) << r.detail;
    EXPECT_EQ(posts, 0);
}

TEST(CollectorUrl, AcceptsHttpAndHttpsAddressesAndNamesWhatIsWrongWithOthers) {
    struct Good {
        const char* text;
        const char* origin;
        const char* target;
    };
    const Good good[] = {
        {"http://127.0.0.1:8080/collect", "http://127.0.0.1:8080", "/collect"},
        {"https://collector.example.org", "https://collector.example.org:443", "/"},
        {"HTTP://Stats.Local:1/v1/events?app=vantrek", "http://Stats.Local:1", "/v1/events?app=vantrek"},
        {"http://[::1]:9000/c", "http://[::1]:9000", "/c"},
        {"http://localhost?k=v", "http://localhost:80", "/?k=v"},
    };
    for (const Good& g : good) {
        std::string error;
        auto url = CollectorUrl::parse(g.text, error);
        ASSERT_TRUE(url) << g.text << ": " << error;
        EXPECT_EQ(url->origin(), g.origin);
        EXPECT_EQ(url->target, g.target);
    }
    struct Bad {
        std::string text;
        const char* reason;
    };
    const Bad bad[] = {
        {"", "must start with http:// or https://"},
        {"ftp://host/x", "must start with http:// or https://"},
        {"127.0.0.1:8080/collect", "must start with http:// or https://"},
        {"http://", "names no host"},
        {"http://:8080/x", "names no host"},
        {"http://host:0/", "has the port '0': a number from 1 to 65535 was expected"},
        {"http://host:65536/", "has the port '65536'"},
        {"http://host:80a/", "has the port '80a'"},
        {"http://host:/", "has the port ''"},
        {"http://user:secret@host/", "must not carry a user name or password"},
        {"http://host/x#part", "must not have a #fragment"},
        {"http://ho st/", "holds a space, a control character or a non-ASCII character"},
        {"http://h\xC3\xA9/", "holds a space, a control character or a non-ASCII character"},
        {"http://-host/", "has an invalid host '-host'"},
        {"http://a..b/", "has an invalid host 'a..b'"},
        {"http://host_1/", "has an invalid host 'host_1'"},
        {"http://" + std::string(3000, 'a'), "is longer than 2048 characters"},
    };
    for (const Bad& b : bad) {
        std::string error;
        EXPECT_FALSE(CollectorUrl::parse(b.text, error)) << b.text;
        EXPECT_NE(error.find(b.reason), std::string::npos) << b.text << " gave: " << error;
    }
}

}  // namespace
}  // namespace vt
