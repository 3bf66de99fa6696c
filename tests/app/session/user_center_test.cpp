// The user-centre envelope: what a reply must be to be read, and that its
// log lines never carry the address or a body.
#include <gtest/gtest.h>

#include "app/common/UserCenterScramble.h"
#include "app/network/UserCenter.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

// Calls readUserCenterReply() directly with results built by hand, so no peer or polling is
// involved. A reply is read only if the transfer succeeded, the status is exactly 200, the size is
// within the bound and the body decodes.
TEST(UserCenterEnvelope, OnlyAWholeDecodable200IsRead) {
  using platform::HttpFailure;
  // The rows with status 500 and 201 carry this same good body, so the status is the only reason
  // left to reject them.
  const std::string good = myencode(R"({"ErrCode":0,"SID":"ticket-123"})");
  struct Case {
    const char* label;
    platform::HttpResult result;
    bool read;
    std::string logged;
  };
  // The last row is one byte over kMaxUserCenterReplyBytes and expects its own message, which
  // keeps it apart from a body that does not decode.
  const Case cases[] = {
      {"a 200 with a scrambled JSON reply", {HttpFailure::None, 200, good, ""}, true, ""},
      {"a transfer that failed", {HttpFailure::Network, 0, "", "refused"}, false, "did not complete"},
      {"timed out", {HttpFailure::TimedOut, 0, "", "timeout"}, false, "did not complete"},
      {"status 500", {HttpFailure::None, 500, good, ""}, false, "status 500"},
      {"status 201", {HttpFailure::None, 201, good, ""}, false, "status 201"},
      {"not scrambled", {HttpFailure::None, 200, R"({"ErrCode":0})", ""}, false, "does not decode"},
      {"empty", {HttpFailure::None, 200, "", ""}, false, "does not decode"},
      {"over the bound", {HttpFailure::None, 200, std::string(kMaxUserCenterReplyBytes + 1, 'a'), ""}, false,
       "is refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    orv::test::LogCapture logs;
    auto reply = readUserCenterReply("/login", c.result);
    EXPECT_EQ(reply.has_value(), c.read);
    if (c.read) {
      EXPECT_EQ((*reply)["SID"], "ticket-123");
      EXPECT_TRUE(logs.errors().empty());
    } else {
      EXPECT_TRUE(logs.contains("user centre /login: " ));
      EXPECT_TRUE(logs.contains(c.logged));
    }
    // Checked for the reply that is read as well as for the rejected ones.
    for (auto& line : logs.lines()) EXPECT_EQ(line.find("ticket-123"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace orv::app
