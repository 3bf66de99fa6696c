// The zone list keyed by zone id: a repeated id keeps the later record, and
// a zone not in the list reads as the unknown zone.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/ZoneM.h"
#include "app/common/LangM.h"
#include "platform/CJson.h"

namespace orv::app {
namespace {

TEST(ZoneRecords, ALaterRecordOfTheSameZoneReplacesTheEarlierOne) {
  auto list = CJson::decode(R"([
    {"ZoneID":3,"ZoneName":"Old","ZoneState":1,"IsNew":1,"IP":"10.0.0.1","Port":33001},
    {"ZoneID":5,"ZoneName":"Five","ZoneState":"busy"},
    {"ZoneID":3,"ZoneName":"New","ZoneState":2,"IsNew":0,"IP":"10.0.0.2","Port":33002}
  ])");
  ASSERT_TRUE(list);
  Zone zones;
  zones.init(*list);
  ASSERT_EQ(zones.zoneLst().size(), 2u);
  auto three = zones.getZoneInfo(3);
  ASSERT_TRUE(three);
  EXPECT_EQ(three->ZoneName, "New");
  EXPECT_EQ(three->ZoneState, 2);
  EXPECT_EQ(three->IsNew, 0);  // a 0, not an absent mark
  EXPECT_EQ(three->IP, "10.0.0.2");
  EXPECT_EQ(three->Port, 33002);
  auto five = zones.getZoneInfo(5);
  ASSERT_TRUE(five);
  EXPECT_EQ(five->ZoneState, std::nullopt);
  EXPECT_EQ(five->IsNew, std::nullopt);
  EXPECT_FALSE(zones.getZoneInfo(4));

  EXPECT_EQ(zones.getZoneName(3), "New");
  EXPECT_EQ(zones.getZoneName(4), getLangTxt("未知区域"));
  EXPECT_EQ(zones.getZoneName(std::nullopt), getLangTxt("未知区域"));
  // A new list starts afresh.
  zones.init(*CJson::decode(R"([{"ZoneID":9}])"));
  EXPECT_FALSE(zones.getZoneInfo(3));
  EXPECT_TRUE(zones.getZoneInfo(9));
}

}  // namespace
}  // namespace orv::app
