/*
 * Runs HttpClient against a scripted loopback server and pins its contract: start() only queues,
 * poll() is where callbacks run, and a transfer ends in one result or, once cancelled or with its
 * client gone, in none. Each test sets its routes first, then starts requests and pumps poll()
 * until a flag changes or a time limit passes. Failures carry status 0 and a reason, whereas HTTP
 * error statuses count as completed responses. Size caps, redirects, progress reports and
 * downloads to a file are checked on top of that.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "HttpTestUtil.h"
#include "platform/FileSystem.h"
#include "platform/HttpClient.h"
#include "support/ScriptedHttpServer.h"
#include "support/TempDir.h"

namespace orv::platform {
namespace {

using test::HttpRoute;
using test::runRequest;

HttpRequest getOf(const std::string& url) {
  HttpRequest r;
  r.url = url;
  return r;
}

HttpSettings cappedAt(size_t bytes) {
  HttpSettings s;
  s.maxBodyBytes = bytes;
  return s;
}

class HttpClientTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the client goes first and its open transfers end
  // while the server still exists.
  test::ScriptedHttpServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, GetDeliversStatusAndBodyFromPoll) {
  server.route("/zone", HttpRoute().withBody("zone list"));
  bool called = false;
  HttpResult got;
  auto h = client.get(server.url("/zone?x=1"), [&](const HttpResult& r) {
    called = true;
    got = r;
  });
  ASSERT_NE(h, kNoHttpRequest);
  EXPECT_FALSE(called) << "start() must never call back before poll()";
  ASSERT_TRUE(test::pumpUntil(client, [&] { return called; }));
  EXPECT_TRUE(got.completed());
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body, "zone list");
  ASSERT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(server.requests()[0].method, "GET");
  EXPECT_EQ(server.requests()[0].target, "/zone?x=1");
  EXPECT_EQ(client.pending(), 0u);
}

// A run on a virtual clock waits out a slow answer between two frames: the
// wait calls nothing back, and the next poll delivers it, the one poll after.
TEST_F(HttpClientTest, WaitingForTransfersEndsThemAndLeavesTheCallbackToThePollAfter) {
  server.route("/slow", HttpRoute().withDelay(0.3).withBody("late"));
  bool called = false;
  client.get(server.url("/slow"), [&](const HttpResult& r) {
    called = true;
    EXPECT_EQ(r.body, "late");
  });
  client.poll();
  // The 10 is an upper bound in seconds; the answer is due after 0.3. The finished transfer still
  // counts as pending until poll() has delivered it.
  client.waitForTransfers(10);
  EXPECT_FALSE(called) << "the wait called back";
  EXPECT_EQ(client.pending(), 1u);
  client.poll();
  EXPECT_TRUE(called) << "the poll after the wait did not deliver the answer";
  EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpClientTest, FormPostSendsEveryFieldUrlEncodedInOrder) {
  server.route("/postblog", HttpRoute().withBody("ok"));
  // Base64 of the form alphabet carries "#" and "/", scrambled text any byte.
  FormFields fields = {{"Idx", "7"}, {"Name", "10234_3_7"}, {"Blog", "ab#/+= &x=y%\xe4\xb8\xad\x01"}, {"req", ""}};
  HttpRequest r;
  r.method = HttpRequest::Method::PostForm;
  r.url = server.url("/postblog");
  r.form = fields;
  auto res = runRequest(client, r);
  ASSERT_TRUE(res && res->completed());
  EXPECT_EQ(res->status, 200);
  auto seen = server.requests().at(0);
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.headers["content-type"], "application/x-www-form-urlencoded");
  EXPECT_EQ(test::parseFormBody(seen.body), fields);
  // A raw "#", "+" or blank would be read back differently by a form decoder.
  EXPECT_EQ(seen.body.find_first_of("#+ /"), std::string::npos) << seen.body;
}

TEST_F(HttpClientTest, ErrorStatusesAreCompletedResponsesWithTheirBody) {
  for (int status : {404, 500}) {
    server.route("/s", HttpRoute().withStatus(status).withBody("failure page"));
    auto res = runRequest(client, getOf(server.url("/s")));
    ASSERT_TRUE(res) << status;
    EXPECT_TRUE(res->completed()) << status;
    EXPECT_EQ(res->status, status);
    EXPECT_EQ(res->body, "failure page");
  }
}

TEST_F(HttpClientTest, SilentServerTimesOutWithNoStatus) {
  server.route("/hang", HttpRoute().silent());
  HttpRequest r = getOf(server.url("/hang"));
  // The request's own limit is far below the 20 seconds given to runRequest, so an answer arriving
  // here comes from the client's timeout and not from the pump giving up. The lower bound of 0.25
  // leaves some slack for timer rounding.
  r.timeoutSeconds = 0.3;
  auto start = std::chrono::steady_clock::now();
  auto res = runRequest(client, r, 20);
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(res);
  EXPECT_EQ(res->failure, HttpFailure::TimedOut);
  EXPECT_EQ(res->status, 0);
  EXPECT_FALSE(res->error.empty());
  EXPECT_GE(took, 0.25);
  EXPECT_LT(took, 10.0);
}

TEST_F(HttpClientTest, FailedTransfersNeverLookLikeResponses) {
  std::string big(5000, 'x');
  // 800 bytes stay under the cap of 1000, so this case can fail only because the body was cut
  // short, not because of its size.
  server.route("/cut", HttpRoute().withBody(std::string(800, 'c')).cutShort());
  server.route("/big", HttpRoute().withBody(big));
  server.route("/bigchunked", HttpRoute().withBody(big).chunked(700));
  HttpClient capped(cappedAt(1000));
  struct Case {
    std::string url;
    HttpFailure failure;
  } cases[] = {
      {server.url("/cut"), HttpFailure::Network},
      {server.url("/big"), HttpFailure::TooLarge},         // announced length over the cap
      {server.url("/bigchunked"), HttpFailure::TooLarge},  // no length: stopped while arriving
      {"https://127.0.0.1:" + std::to_string(server.port()) + "/", HttpFailure::Network},  // TLS to a plain server
      {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/", HttpFailure::Network},    // not a web protocol
      {"file:///etc/passwd", HttpFailure::Network},
  };
  for (const auto& c : cases) {
    auto res = runRequest(capped, getOf(c.url));
    ASSERT_TRUE(res) << c.url;
    EXPECT_EQ(res->failure, c.failure) << c.url << ": " << res->error;
    // The server had already sent a success status for the cut and oversized bodies; it must not
    // leak into the result, or a caller testing the status alone would take a broken body for a
    // good one.
    EXPECT_EQ(res->status, 0) << c.url;
    EXPECT_TRUE(res->body.empty()) << c.url;
  }
}

// A request may cap its own body below the client's, never above it.
TEST_F(HttpClientTest, ARequestsOwnCapHoldsWhateverTheBodysForm) {
  server.route("/log", HttpRoute().withBody(std::string(1000, 'y')));
  server.route("/logchunked", HttpRoute().withBody(std::string(1000, 'y')).chunked(300));
  HttpClient roomy(cappedAt(5000));
  struct Case {
    const char* path;
    size_t requestCap;
    HttpFailure failure;
  } cases[] = {
      {"/log", 1000, HttpFailure::None},       {"/log", 999, HttpFailure::TooLarge},
      {"/logchunked", 1000, HttpFailure::None}, {"/logchunked", 999, HttpFailure::TooLarge},
  };
  // The body is 1000 bytes, so a cap of 1000 lets it through and 999 is one too few. The client's
  // 5000 is out of reach, which leaves the request's cap to decide.
  for (const auto& c : cases) {
    HttpRequest r = getOf(server.url(c.path));
    r.maxBodyBytes = c.requestCap;
    auto res = runRequest(roomy, r);
    ASSERT_TRUE(res) << c.path;
    EXPECT_EQ(res->failure, c.failure) << c.path << " " << c.requestCap;
    EXPECT_EQ(res->status, c.failure == HttpFailure::None ? 200 : 0) << c.path;
  }
  // A request's cap above the client's is cut to the client's.
  HttpClient tight(cappedAt(999));
  HttpRequest r = getOf(server.url("/log"));
  // 1u << 20 is 1048576, far above the client's 999. If the larger value won, the 1000-byte body
  // would be accepted.
  r.maxBodyBytes = 1u << 20;
  auto res = runRequest(tight, r);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->failure, HttpFailure::TooLarge);
}

TEST_F(HttpClientTest, BodyAtTheCapIsAccepted) {
  // Arrives as chunks of 300, 300, 300 and 100, so the running total reaches the cap exactly on
  // the last one; a check that refused equality would fail here.
  server.route("/exact", HttpRoute().withBody(std::string(1000, 'y')).chunked(300));
  HttpClient capped(cappedAt(1000));
  auto res = runRequest(capped, getOf(server.url("/exact")));
  ASSERT_TRUE(res && res->completed()) << (res ? res->error : "");
  EXPECT_EQ(res->body.size(), 1000u);
}

TEST_F(HttpClientTest, RedirectsStayOnWebProtocolsAndAreBounded) {
  server.route("/new", HttpRoute().withBody("moved here"));
  server.route("/old", HttpRoute().withStatus(302).withHeader("Location", "/new"));
  server.route("/loop", HttpRoute().withStatus(302).withHeader("Location", "/loop"));
  server.route("/tofile", HttpRoute().withStatus(302).withHeader("Location", "file:///etc/passwd"));

  auto moved = runRequest(client, getOf(server.url("/old")));
  ASSERT_TRUE(moved && moved->completed());
  EXPECT_EQ(moved->body, "moved here");

  for (const char* path : {"/loop", "/tofile"}) {
    auto res = runRequest(client, getOf(server.url(path)));
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->failure, HttpFailure::Network) << path;
    EXPECT_EQ(res->status, 0) << path;
  }
  size_t loops = 0;
  for (const auto& r : server.requests()) loops += r.path == "/loop";
  // The first request plus one for each redirect followed: the client gives up on the answer after
  // the last permitted hop, without sending another request.
  EXPECT_EQ(loops, static_cast<size_t>(client.settings().maxRedirects) + 1);
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
  server.route("/slow", HttpRoute().withBody("late").withDelay(0.3));
  server.route("/fast", HttpRoute().withBody("soon"));
  bool slowCalled = false, fastCalled = false;
  auto slow = client.get(server.url("/slow"), [&](const HttpResult&) { slowCalled = true; });
  client.get(server.url("/fast"), [&](const HttpResult&) { fastCalled = true; });
  // One poll before the cancel, so that the client has had a turn at the transfer and not just at
  // a queued entry.
  client.poll();
  EXPECT_TRUE(client.cancel(slow));
  EXPECT_FALSE(client.cancel(slow));
  ASSERT_TRUE(test::pumpUntil(client, [&] { return fastCalled; }));
  // Pumps well past the 0.3 second delay, giving the cancelled answer time to show up if it were
  // still wanted.
  test::pumpFor(client, 0.6);
  EXPECT_FALSE(slowCalled);
  EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpClientTest, DestroyingTheClientDropsEveryCallback) {
  server.route("/slow", HttpRoute().withBody("late").withDelay(0.2));
  server.route("/fast", HttpRoute().withBody("soon"));
  int calls = 0;
  {
    HttpClient doomed;
    doomed.get(server.url("/slow"), [&](const HttpResult&) { ++calls; });
    doomed.poll();
  }
  // A callback that destroys its own client: the other request stays silent.
  auto owned = std::make_unique<HttpClient>();
  owned->get(server.url("/fast"), [&](const HttpResult&) {
    ++calls;
    // This destroys the client while its poll() is still on the stack, so poll() may not touch the
    // client's members once a callback has done so. The loop below tests owned before each poll
    // for the same reason.
    owned.reset();
  });
  owned->get(server.url("/slow"), [&](const HttpResult&) { ++calls; });
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (owned && std::chrono::steady_clock::now() < until) {
    owned->poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(owned, nullptr);
  // Twice the 0.2 second delay of the slow route, so a late callback from either destroyed client
  // would be counted. The one call expected is the fast request's.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, ProgressReportsAGrowingCountForASlowDownload) {
  std::string body(64 * 1024, 'p');
  // 64 KiB in pieces of 8 KiB makes eight chunks with pauses between them, which spreads the
  // download over several polls and so over several reports.
  server.route("/file", HttpRoute().withBody(body).chunked(8 * 1024, 0.02));
  std::vector<uint64_t> seen;
  HttpRequest r = getOf(server.url("/file"));
  r.onProgress = [&](uint64_t done, uint64_t) { seen.push_back(done); };
  auto res = runRequest(client, r);
  ASSERT_TRUE(res && res->completed());
  EXPECT_EQ(res->body, body);
  ASSERT_GE(seen.size(), 2u);
  // is_sorted allows equal neighbours, so a report repeating the same count is fine; a count that
  // goes down is not.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_LE(seen.back(), body.size());
  EXPECT_GT(seen.back(), 0u);
}

TEST_F(HttpClientTest, ProgressCallbackMayCancelItsOwnRequest) {
  server.route("/file", HttpRoute().withBody(std::string(32 * 1024, 'p')).chunked(4096, 0.02));
  bool done = false;
  int reports = 0;
  // Declared ahead of the callback that captures it by reference. start() calls nothing back, so h
  // already holds the real handle when the first report comes out of poll().
  HttpHandle h = kNoHttpRequest;
  HttpRequest r = getOf(server.url("/file"));
  r.onProgress = [&](uint64_t got, uint64_t) {
    // Reports with a count of zero may come before any data and are skipped. The cancel happens on
    // the first real one, and reports staying at 1 shows that progress stops along with the
    // result.
    if (got > 0 && ++reports == 1) client.cancel(h);
  };
  h = client.start(r, [&](const HttpResult&) { done = true; });
  test::pumpFor(client, 0.8);
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(done);
}

TEST_F(HttpClientTest, DownloadAppearsWholeOnlyOnSuccess) {
  test::TempDir dir;
  std::string body(20000, 'd');
  server.route("/ok", HttpRoute().withBody(body).chunked(4096));
  server.route("/missing", HttpRoute().withStatus(404).withBody("nope"));
  server.route("/cut", HttpRoute().withBody(body).cutShort());
  server.route("/big", HttpRoute().withBody(std::string(5000, 'b')).chunked(1000));
  server.route("/slow", HttpRoute().withBody(body).chunked(1000, 0.05));

  struct Case {
    std::string path;
    bool fileExpected;
  } cases[] = {{"/ok", true}, {"/missing", false}, {"/cut", false}};
  // The targets lie in a folder "sub" that the test never creates, so the download has to make it.
  // The 404 is a completed response and still leaves no file, which keeps an error page from
  // passing as the wanted content.
  for (const auto& c : cases) {
    std::string target = dir.file("sub" + c.path + ".bin");
    HttpRequest r = getOf(server.url(c.path));
    r.downloadPath = target;
    auto res = runRequest(client, r);
    ASSERT_TRUE(res) << c.path;
    EXPECT_EQ(fs::isFile(target), c.fileExpected) << c.path;
    // Empty in the successful case as well: the bytes go to the file and are not held in the
    // result.
    EXPECT_TRUE(res->body.empty()) << c.path;
  }
  EXPECT_EQ(fs::readFile(dir.file("sub/ok.bin")), body);

  // Over the cap: the file already there stays as it was.
  std::string keep = dir.file("keep.bin");
  ASSERT_TRUE(fs::writeFileAtomic(keep, "old content"));
  // The cap covers downloads too: 5000 bytes in chunks of 1000 pass 4000 only on the last chunk,
  // when most of the data has already arrived. The old file surviving shows that the target is not
  // written in place.
  HttpClient tight(cappedAt(4000));
  HttpRequest r = getOf(server.url("/big"));
  r.downloadPath = keep;
  auto res = runRequest(tight, r);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->failure, HttpFailure::TooLarge);
  EXPECT_EQ(fs::readFile(keep), "old content");

  // Cancelled half way: nothing appears.
  bool called = false;
  auto h = client.download(server.url("/slow"), dir.file("cancelled.bin"), [&](const HttpResult&) { called = true; });
  // 20000 bytes in chunks of 1000, 0.05 seconds apart, need about a second, so after 0.2 the
  // transfer is still under way and cancel() must find it.
  test::pumpFor(client, 0.2);
  EXPECT_TRUE(client.cancel(h));
  EXPECT_FALSE(called);
  EXPECT_FALSE(fs::isFile(dir.file("cancelled.bin")));

  // No partial files are left behind by any of the transfers.
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
    EXPECT_EQ(e.path().string().find(".part"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace orv::platform
