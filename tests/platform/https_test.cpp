#include <gtest/gtest.h>

#include "HttpTestUtil.h"
#include "platform/HttpClient.h"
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

}  // namespace
}  // namespace orv::platform
