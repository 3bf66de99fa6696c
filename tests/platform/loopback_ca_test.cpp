// An authority made on this machine vouches for loopback hosts only: the
// host test itself, and a request under such an authority that is sent a
// redirect, which it does not follow.
#include <gtest/gtest.h>

#include "HttpTestUtil.h"
#include "platform/HttpClient.h"
#include "platform/LoopbackHost.h"
#include "support/ScriptedHttpServer.h"
#include "support/TlsTestIdentity.h"

namespace orv::platform {
namespace {

TEST(LoopbackHost, OnlyThisMachineCounts) {
  struct Case {
    const char* host;
    bool loopback;
  };
  // The whole 127.x.x.x range counts, and names match in any letter case. The refused rows are
  // near misses: neighbouring ranges, an octet over 255, too few or too many parts, a name that
  // merely starts with localhost, and a leading zero, which some address parsers read as octal
  // (0127 is 87).
  for (const Case& c : {Case{"127.0.0.1", true}, Case{"127.255.255.254", true}, Case{"localhost", true},
                        Case{"LocalHost", true}, Case{"::1", true}, Case{"[::1]", true}, Case{"128.0.0.1", false},
                        Case{"126.0.0.1", false}, Case{"127.0.0.256", false}, Case{"127.0.0", false},
                        Case{"127.0.0.1.5", false}, Case{"127.0.0.1x", false}, Case{"localhost.example", false},
                        Case{"10.0.0.1", false}, Case{"0127.0.0.1", false}, Case{"", false}, Case{"[::2]", false}}) {
    EXPECT_EQ(isLoopbackHost(c.host), c.loopback) << c.host;
  }
}

TEST(LoopbackHost, TheHostOfAnHttpsAddress) {
  struct Case {
    const char* url;
    std::optional<std::string> host;
  };
  for (const Case& c : {Case{"https://127.0.0.1:8443", "127.0.0.1"}, Case{"https://uc.example:8443/login", "uc.example"},
                        Case{"HTTPS://localhost", "localhost"}, Case{"https://[::1]:9000", "[::1]"},
                        Case{"https://127.0.0.1@evil.example:443", std::nullopt},
                        Case{"http://127.0.0.1:8443", std::nullopt}, Case{"https://:8443", std::nullopt},
                        Case{"https://127.0.0.1:", std::nullopt}, Case{"https://127.0.0.1:0", std::nullopt},
                        Case{"https://127.0.0.1:65536", std::nullopt}, Case{"https://127.0.0.1:65535", "127.0.0.1"},
                        Case{"https://127.0.0.1:80x", std::nullopt}, Case{"https://[::1", std::nullopt},
                        Case{"ftp://127.0.0.1", std::nullopt}, Case{"", std::nullopt}}) {
    EXPECT_EQ(httpsHostOf(c.url), c.host) << c.url;
  }
}

TEST(LoopbackAuthority, ALoopbackRequestUsesItAndFollowsNoRedirect) {
  test::TlsTestIdentity id("IP:127.0.0.1");
  ASSERT_TRUE(id.ok());
  // Both servers present the same certificate, so the authority fits the redirect's target too. A
  // redirect that is not followed thus comes from the setting and not from a failed handshake.
  test::ScriptedHttpServer target(&id);
  target.route("/there", test::HttpRoute().withBody("moved content"));
  test::ScriptedHttpServer server(&id);
  server.route("/here", test::HttpRoute().withBody("here"));
  server.route("/moved", test::HttpRoute().withStatus(302).withHeader("Location", target.url("/there")));
  struct Case {
    bool loopbackOnly;
    const char* path;
    long status;
    const char* body;
  };
  // With the setting on, the 302 itself is the completed result, with an empty body and no error.
  // The last row repeats the request with the setting off and arrives at the target, proving that
  // the redirect works.
  for (const Case& c : {Case{true, "/here", 200, "here"}, Case{true, "/moved", 302, ""},
                        Case{false, "/moved", 200, "moved content"}}) {
    SCOPED_TRACE(std::string(c.path) + (c.loopbackOnly ? " (loopback only)" : ""));
    HttpSettings s;
    s.caFile = id.caFile();
    s.caFileForLoopbackOnly = c.loopbackOnly;
    HttpClient client(s);
    HttpRequest r;
    r.url = server.url(c.path);
    auto res = test::runRequest(client, r);
    ASSERT_TRUE(res);
    ASSERT_TRUE(res->completed()) << res->error;
    EXPECT_EQ(res->status, c.status);
    EXPECT_EQ(res->body, c.body);
  }
}

}  // namespace
}  // namespace orv::platform
