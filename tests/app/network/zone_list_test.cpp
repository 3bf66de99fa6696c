/*
 * Runs one zone record at a time through CJson::decode and Zone::init and checks what is kept. The
 * id decides over the whole record: without a whole number in the 64-bit range the record is
 * skipped and logged. An unusable port costs just the port, which becomes 0 while the zone stays
 * in the list.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ZoneM.h"
#include "platform/CJson.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

// The zone list comes from the user centre: ids and ports are read exactly,
// never cut down to fit (a port of 2^32 + 33001 is no 33001).
TEST(ZoneList, IdsAndPortsAreReadExactly) {
  struct Case {
    std::string record;
    std::optional<int64_t> zoneId;  // nothing: the record is skipped
    int port;
  } cases[] = {
      {R"({"ZoneID":3,"Port":33001,"IP":"10.0.0.1"})", 3, 33001},
      {R"({"ZoneID":3.0,"Port":33001.0})", 3, 33001},
      {R"({"ZoneID":9223372036854775807,"Port":65535})", INT64_MAX, 65535},
      {R"({"ZoneID":3,"Port":4294967296033001})", 3, 0},
      {R"({"ZoneID":3,"Port":4294967297})", 3, 0},
      {R"({"ZoneID":3,"Port":65536})", 3, 0},
      {R"({"ZoneID":3,"Port":-1})", 3, 0},
      {R"({"ZoneID":3,"Port":"33001"})", 3, 0},
      {R"({"ZoneID":3})", 3, 0},
      {R"({"ZoneID":9223372036854775808})", std::nullopt, 0},
      {R"({"ZoneID":1e300})", std::nullopt, 0},
      {R"({"ZoneID":3.5})", std::nullopt, 0},
      {R"({"ZoneID":"3"})", std::nullopt, 0},
      {R"({"ZoneID":true})", std::nullopt, 0},
      {R"({"ZoneID":null})", std::nullopt, 0},
      {R"([3])", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    auto list = CJson::decode("[" + c.record + "]");
    ASSERT_TRUE(list);
    // The capture and the Zone are new for each case, so neither a log line nor a zone of an
    // earlier record can satisfy the checks.
    test::LogCapture logs;
    Zone zones;
    zones.init(*list);
    if (!c.zoneId) {
      EXPECT_TRUE(zones.zones().empty());
      EXPECT_TRUE(logs.contains("ZoneM.init: a zone record without a whole ZoneID was skipped"));
      continue;
    }
    ASSERT_EQ(zones.zones().size(), 1u);
    EXPECT_EQ(zones.zones()[0].ZoneID, *c.zoneId);
    // 65535 is the highest port taken and 65536 already reads as 0; 33001.0 still counts as whole.
    EXPECT_EQ(zones.zones()[0].Port, c.port);
  }
}

}  // namespace
}  // namespace orv::app
