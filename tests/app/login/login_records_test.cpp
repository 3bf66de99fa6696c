// The account-name test of the login forms and the readers of the zone-list
// and player-list replies (hostile input: wrong types, missing fields).
#include <gtest/gtest.h>

#include "app/network/UserCenterRequests.h"
#include "app/uitab/login/checkFormat.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

// Numbers may carry blanks, a sign, a hex prefix or an exponent, but need digits after "0x" or
// "e", so "0x" and "1e" fail. The words "inf" and "nan", which C's strtod would read as numbers,
// are refused too.
TEST(AccountNames, AnEmailAddressOrANumberPasses) {
  for (const char* good : {"a_b1@x.com", "12345", " 0x1F ", "-1.5e3", "abc@x.y.z.w"})
    EXPECT_TRUE(checkFormat::isAccountName(good)) << good;
  for (const char* bad : {"ab@cd", "a.b@x.com", "a@x..com", "a@.x.com", "a@b.c", "a@b.c.d.e.f", "abc", "inf", "nan",
                          "", "0x", "1e", "x@y.com.", "ä_b@x.com", "a@b@c.com"})
    EXPECT_FALSE(checkFormat::isAccountName(bad)) << bad;
}

// Of the six entries only zones 7 and 2 come through: "8" is a text id, 9 has no port, 70000 is
// past the 65535 a port can hold, and "zone" is no object. An unreadable ZoneState costs zone 2
// just that field.
TEST(ZoneListReply, MalformedZonesAreSkippedAndTheRestKeepsItsOrder) {
  orv::test::LogCapture logs;
  auto reply = nlohmann::json::parse(R"({"ErrCode":0,"AllZone":[
    {"ZoneID":7,"ZoneName":"a","Port":9000,"IP":"127.0.0.1","IsNew":1,"ZoneState":3},
    {"ZoneID":"8","Port":9000},
    {"ZoneID":9},
    {"ZoneID":3,"Port":70000},
    "zone",
    {"ZoneID":2,"Port":9001,"ZoneState":"busy"}],
    "CliVersion":"1.5","UpdatePackSize":"2048","InCheckFlag":"1"})");
  ZoneListReply r = readZoneListReply(reply);
  ASSERT_EQ(r.zones.size(), 2u);
  EXPECT_EQ(r.zones[0].ZoneID, 7);
  EXPECT_EQ(r.zones[0].IsNew, 1);
  EXPECT_EQ(r.zones[1].ZoneID, 2);
  EXPECT_FALSE(r.zones[1].ZoneState.has_value());
  EXPECT_EQ(r.allZone.size(), 2u);
  ASSERT_TRUE(r.cliVersion);
  EXPECT_EQ(r.cliVersion->thousandths(), 1500);
  // The size arrives as text in bytes and is kept in whole KiB: "2048" gives 2.
  EXPECT_EQ(r.packageSize, 2);
  EXPECT_TRUE(r.inCheck);
  EXPECT_FALSE(r.hasMinVersion);
  EXPECT_FALSE(logs.errors().empty());
}

// A field of the wrong type or a negative one reads as absent instead of failing the whole reply,
// so the caller sees no version and no size.
TEST(ZoneListReply, BadVersionDataGivesNoUpdateAndAListThatIsNoListNoZones) {
  orv::test::LogCapture logs;
  for (const char* text : {R"({"AllZone":{"ZoneID":1},"CliVersion":"x","UpdatePackSize":"many"})",
                           R"({"AllZone":"none","CliVersion":-1,"UpdatePackSize":-5})",
                           R"({"AllZone":null,"CliVersion":1.2345,"UpdatePackSize":[1]})"}) {
    SCOPED_TRACE(text);
    ZoneListReply r = readZoneListReply(nlohmann::json::parse(text));
    EXPECT_TRUE(r.zones.empty());
    EXPECT_FALSE(r.cliVersion);
    EXPECT_FALSE(r.packageSize);
  }
  EXPECT_FALSE(logs.errors().empty());
}

// Presence and value are kept apart: a null MinVersion still counts as present, and the number 0
// is not the text "0".
TEST(ZoneListReply, MinVersionOfAnyValueIsPresentAndOnlyTheTextZeroIsTheChangedGame) {
  struct Case {
    const char* text;
    bool textZero;
  } cases[] = {{R"({"MinVersion":0})", false}, {R"({"MinVersion":"0"})", true}, {R"({"MinVersion":null})", false},
               {R"({"MinVersion":"1.0"})", false}};
  for (auto& k : cases) {
    ZoneListReply r = readZoneListReply(nlohmann::json::parse(k.text));
    EXPECT_TRUE(r.hasMinVersion) << k.text;
    EXPECT_EQ(r.minVersionIsTextZero, k.textZero) << k.text;
  }
}

// Only the entry with the text ZoneID is dropped, so index 3 is zone 6. A time that cannot be read
// becomes 0, and 3.9 is cut to 3.
TEST(PlayerListReply, AListThatIsNoListIsEmptyAndMTimeTextIsANumber) {
  orv::test::LogCapture logs;
  EXPECT_TRUE(readPlayerList(nlohmann::json::parse(R"({"PlayerLst":{"ZoneID":1}})")).empty());
  EXPECT_TRUE(readPlayerList(nlohmann::json::parse(R"({})")).empty());
  auto players = readPlayerList(nlohmann::json::parse(R"({"PlayerLst":[
    {"ZoneID":3,"MTime":"120","Lvl":7,"Nickname":"a"},
    {"ZoneID":4,"MTime":"soon"},
    {"ZoneID":5,"MTime":[1]},
    {"ZoneID":"x","MTime":99},
    {"ZoneID":6,"MTime":3.9,"Lvl":"12"}]})"));
  ASSERT_EQ(players.size(), 4u);
  EXPECT_EQ(players[0].MTime, 120);
  EXPECT_EQ(players[0].Lvl, "7");
  EXPECT_EQ(players[1].MTime, 0);
  EXPECT_EQ(players[2].MTime, 0);
  EXPECT_EQ(players[3].ZoneID, 6);
  EXPECT_EQ(players[3].MTime, 3);
  EXPECT_EQ(players[3].Lvl, "12");
}

}  // namespace
}  // namespace orv::app
