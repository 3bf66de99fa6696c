#include <gtest/gtest.h>
#include <openssl/obj_mac.h>
#include <openssl/ssl.h>

#include <atomic>
#include <optional>
#include <string>

#include "HttpTestUtil.h"
#include "platform/HttpClient.h"
#include "support/LogCapture.h"
#include "support/ScriptedHttpServer.h"
#include "support/TlsTestIdentity.h"

namespace orv::platform {
namespace {

HttpSettings trusting(const std::string& caFile) {
  HttpSettings s;
  s.caFile = caFile;
  return s;
}

std::optional<HttpResult> fetch(HttpClient& client, const std::string& url) {
  HttpRequest r;
  r.url = url;
  return test::runRequest(client, r);
}

// A server whose certificate no trusted authority signed must be refused;
// trusting its authority makes the same request work, as long as the
// certificate names the host that was asked for.
TEST(Https, PeersAreVerifiedByAuthorityAndName) {
  test::TlsTestIdentity rightName("IP:127.0.0.1");
  test::TlsTestIdentity wrongName("DNS:elsewhere.invalid");
  ASSERT_TRUE(rightName.ok() && wrongName.ok());

  struct Case {
    const char* what;
    const test::TlsTestIdentity& serverIdentity;
    std::string trustedCa;
    bool accepted;
  } cases[] = {
      {"unknown authority", rightName, "", false},
      {"trusted authority", rightName, rightName.caFile(), true},
      {"trusted authority, other host name", wrongName, wrongName.caFile(), false},
  };
  for (const auto& c : cases) {
    test::ScriptedHttpServer server(&c.serverIdentity);
    server.route("/secret", test::HttpRoute().withBody("token"));
    HttpClient client(c.trustedCa.empty() ? HttpSettings{} : trusting(c.trustedCa));
    auto res = fetch(client, server.url("/secret"));
    ASSERT_TRUE(res) << c.what;
    if (c.accepted) {
      EXPECT_TRUE(res->completed()) << c.what << ": " << res->error;
      EXPECT_EQ(res->body, "token") << c.what;
    } else {
      EXPECT_EQ(res->failure, HttpFailure::Network) << c.what;
      EXPECT_EQ(res->status, 0) << c.what;
      EXPECT_EQ(server.requestCount(), 0u) << c.what << ": the request must not be sent";
    }
  }
}


// A request that starts on https follows redirects to https only: a redirect
// into the clear is refused before anything is sent there. Plain http may
// still move up to https.
TEST(Https, RedirectsNeverLeaveHttps) {
  test::TlsTestIdentity identity("IP:127.0.0.1");
  ASSERT_TRUE(identity.ok());
  test::ScriptedHttpServer secure(&identity);
  test::ScriptedHttpServer plain;
  secure.route("/target", test::HttpRoute().withBody("secure target"));
  plain.route("/target", test::HttpRoute().withBody("plain target"));
  secure.route("/to-plain", test::HttpRoute().withStatus(302).withHeader("Location", plain.url("/target")));
  secure.route("/to-plain-upper",
               test::HttpRoute().withStatus(301).withHeader("Location", "HTTP://127.0.0.1:" +
                                                                            std::to_string(plain.port()) + "/target"));
  secure.route("/to-secure", test::HttpRoute().withStatus(302).withHeader("Location", secure.url("/target")));
  plain.route("/to-secure", test::HttpRoute().withStatus(302).withHeader("Location", secure.url("/target")));
  plain.route("/to-plain", test::HttpRoute().withStatus(302).withHeader("Location", "/target"));

  struct Case {
    std::string url;
    std::optional<std::string> body;  // nothing: refused
  } cases[] = {
      {secure.url("/to-plain"), std::nullopt},
      {secure.url("/to-plain-upper"), std::nullopt},
      {"HTTPS://127.0.0.1:" + std::to_string(secure.port()) + "/to-plain", std::nullopt},
      {secure.url("/to-secure"), "secure target"},
      {plain.url("/to-secure"), "secure target"},
      {plain.url("/to-plain"), "plain target"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const size_t plainTargetsBefore = [&] {
      size_t n = 0;
      for (const auto& r : plain.requests()) n += r.path == "/target";
      return n;
    }();
    HttpClient client(trusting(identity.caFile()));
    test::LogCapture logs;
    auto res = fetch(client, c.url);
    ASSERT_TRUE(res);
    size_t plainTargets = 0;
    for (const auto& r : plain.requests()) plainTargets += r.path == "/target";
    if (c.body) {
      EXPECT_TRUE(res->completed()) << res->error;
      EXPECT_EQ(res->body, *c.body);
      continue;
    }
    EXPECT_EQ(res->failure, HttpFailure::Network);
    EXPECT_EQ(res->status, 0);
    EXPECT_TRUE(res->body.empty());
    EXPECT_EQ(plainTargets, plainTargetsBefore) << "nothing may reach the plain server";
    EXPECT_TRUE(logs.contains("started on https was refused a redirect off it"));
  }
}

// The server's record of the key-exchange group its last handshake used.
std::atomic<int> lastServerGroup{0};
void recordGroup(const SSL* ssl, int where, int) {
  if (where & SSL_CB_HANDSHAKE_DONE) lastServerGroup = SSL_get_negotiated_group(const_cast<SSL*>(ssl));
}

// The client's key exchange is X25519 wherever the server takes it, whatever
// the machine's policy puts first (a slow curve costs every start a
// handshake's worth of milliseconds); a server that takes only a slower curve
// is still reached.
TEST(Https, KeyExchangeOffersTheFastCurveFirst) {
  struct Case {
    const char* serverGroups;  // nullptr: the server's defaults
    int expected;
  } cases[] = {
      {nullptr, NID_X25519},
      {"P-384:P-521:P-256:X25519", NID_X25519},
      {"P-384", NID_secp384r1},
      {"P-256", NID_X9_62_prime256v1},
  };
  for (const auto& c : cases) {
    const std::string what = c.serverGroups ? c.serverGroups : "defaults";
    test::TlsTestIdentity identity("IP:127.0.0.1");
    ASSERT_TRUE(identity.ok());
    auto* ctx = static_cast<SSL_CTX*>(identity.serverContext());
    if (c.serverGroups) {
      ASSERT_EQ(SSL_CTX_set1_groups_list(ctx, c.serverGroups), 1) << what;
    }
    SSL_CTX_set_info_callback(ctx, &recordGroup);
    lastServerGroup = 0;
    test::ScriptedHttpServer server(&identity);
    server.route("/zones", test::HttpRoute().withBody("list"));
    HttpClient client(trusting(identity.caFile()));
    auto res = fetch(client, server.url("/zones"));
    ASSERT_TRUE(res) << what;
    EXPECT_TRUE(res->completed()) << what << ": " << res->error;
    EXPECT_EQ(lastServerGroup.load(), c.expected) << what;
  }
}

}  // namespace
}  // namespace orv::platform
