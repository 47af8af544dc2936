#include "app/http_read_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

#include "test_http_server.h"

namespace nalvic {
namespace {

using namespace std::chrono_literals;
using testing::HttpReply;
using testing::httpResponse;
using testing::RefusingPort;
using testing::TestHttpServer;

const std::string gbkGreeting = "\xbb\xb6\xd3\xad\xca\xb9\xd3\xc3";  // 欢迎使用

// The read of an address the tests build as bytes.
Bytes read(const std::string& url, std::stop_token stop = {}) {
    return httpReadFile(toUiText(url), stop);
}

// Serves a fixed reply per path; 404 for the others.
TestHttpServer servePaths(std::map<std::string, HttpReply> replies) {
    return TestHttpServer([replies = std::move(replies)](const testing::HttpRequest& request) {
        const auto found = replies.find(request.target);
        return found != replies.end() ? found->second : httpResponse("missing", "404 Not Found");
    });
}

TEST(HttpReadFile, GivesTheBodyOfWhateverResponseArrives) {
    std::string half = "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nabcd";
    const TestHttpServer server = servePaths({
        {"/empty", httpResponse("")},
        {"/ab", httpResponse("ab")},
        {"/gbk", httpResponse(gbkGreeting)},
        {"/zero", httpResponse(std::string("ab\0cd", 5))},
        {"/error", httpResponse("<h1>Not Found</h1>", "404 Not Found")},
        {"/failing", httpResponse("oops", "500 Internal Server Error")},
        {"/cut-short", {half}},
        {"/silent", {""}},
    });
    const struct {
        const char* path;
        Bytes body;
    } cases[] = {
        {"/empty", ""},
        {"/ab", "ab"},
        {"/gbk", gbkGreeting},
        {"/zero", std::string("ab\0cd", 5)},
        {"/error", "<h1>Not Found</h1>"},
        {"/failing", "oops"},
        {"/cut-short", "abcd"},
        {"/silent", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(read(server.url(c.path)), c.body) << c.path;
}

TEST(HttpReadFile, SendsOneHttp10GetThatBypassesCaches) {
    const TestHttpServer server = servePaths({{"/velbrin/gonggao.txt?v=1", httpResponse("ab")}});
    EXPECT_EQ(read(server.url("/velbrin/gonggao.txt?v=1#top")), "ab");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, "/velbrin/gonggao.txt?v=1");
    EXPECT_EQ(request.version, "HTTP/1.0");
    EXPECT_EQ(request.header("Accept"), "*/*");
    EXPECT_EQ(request.header("User-Agent"), "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)");
    EXPECT_EQ(request.header("Pragma"), "no-cache");
    EXPECT_EQ(request.header("Cache-Control"), "no-cache");
    EXPECT_EQ(request.header("Referer"), std::nullopt);
    EXPECT_EQ(request.header("Authorization"), std::nullopt);
}

TEST(HttpReadFile, SendsUserAndPasswordFromTheUrl) {
    const TestHttpServer server = servePaths({{"/", httpResponse("ab")}});
    const std::string url = "http://nalvic:s3cret@127.0.0.1:" + std::to_string(server.port()) + "/";
    EXPECT_EQ(read(url), "ab");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].header("Authorization"), "Basic bmFsdmljOnMzY3JldA==");
}

TEST(HttpReadFile, FollowsRedirectsWithinLimitsToHttpOnly) {
    const TestHttpServer server = servePaths({
        {"/old", httpResponse("moved", "302 Found", "Location: /new\r\n")},
        {"/new", httpResponse("here now")},
        {"/loop", httpResponse("again", "302 Found", "Location: /loop\r\n")},
        {"/file", httpResponse("no", "302 Found", "Location: file:///etc/passwd\r\n")},
    });
    EXPECT_EQ(read(server.url("/old")), "here now");

    EXPECT_EQ(read(server.url("/loop")), "");
    const std::size_t loopRequests = server.requests().size() - 2;
    EXPECT_GT(loopRequests, 3u);   // redirects are followed...
    EXPECT_LE(loopRequests, 21u);  // ...but not for ever

    EXPECT_EQ(read(server.url("/file")).find("root:"), std::string::npos);
}

TEST(HttpReadFile, KeepsAtMostOneMebibyteOfTheBody) {
    std::string huge(3 * maxBodyBytes, 'x');
    for (std::size_t i = 0; i < huge.size(); i += 4096)
        huge[i] = static_cast<char>('a' + i / 4096 % 26);
    const TestHttpServer server = servePaths({{"/huge", httpResponse(huge)}});

    const Bytes body = read(server.url("/huge"));
    ASSERT_EQ(body.size(), maxBodyBytes);
    EXPECT_EQ(body, huge.substr(0, maxBodyBytes));
}

TEST(HttpReadFile, GivesNothingWhenThereIsNoServerOrNoUrl) {
    const RefusingPort refusing;
    EXPECT_EQ(read(refusing.url("/velbrin/gonggao.txt")), "");

    const TestHttpServer server = servePaths({{"/", httpResponse("served")}});
    const std::string hostAndPort = "127.0.0.1:" + std::to_string(server.port());
    const std::string notUrls[] = {
        "",
        "not a url",
        hostAndPort + "/",
        "http://",
        "file:///etc/hostname",
        "ftp://" + hostAndPort + "/",
        "http://" + hostAndPort + std::string("/\0/", 3),
    };
    for (const std::string& notAUrl : notUrls) EXPECT_EQ(read(notAUrl), "") << notAUrl;
    EXPECT_TRUE(server.requests().empty());
}

TEST(HttpReadFile, UsesTheProxyTheEnvironmentNames) {
    const TestHttpServer proxy = servePaths(
        {{"http://site.invalid/velbrin/gonggao.txt", httpResponse("via proxy")}});
    setenv("http_proxy", proxy.url().c_str(), 1);
    const Bytes body = read("http://site.invalid/velbrin/gonggao.txt");
    unsetenv("http_proxy");
    EXPECT_EQ(body, "via proxy");
}

TEST(HttpReadFile, AStopEndsAStalledReadPromptly) {
    HttpReply stall = httpResponse("ab");
    stall.hold = true;
    const TestHttpServer server = servePaths({{"/stall", stall}, {"/silent", {"", 0ms, true}}});

    for (const auto& [path, received] : {std::pair{"/stall", "ab"}, std::pair{"/silent", ""}}) {
        std::stop_source stop;
        std::thread stopper([&] {
            std::this_thread::sleep_for(200ms);
            stop.request_stop();
        });
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(read(server.url(path), stop.get_token()), received);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 200ms + 300ms) << path;
        stopper.join();
    }
}

}  // namespace
}  // namespace nalvic
