/*
 * Checks the message ids that MsgID holds against the shipped JSON file, the numbering of requests
 * and replies, the bounds of the battle band, and what loading does with broken entries. The ids
 * are static and so shared by the tests. The fixture loads the shipped file before a test and
 * again after it, which lets a test overwrite the ids with its own text.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "app/common/GlobalDefine.h"
#include "app/network/MsgID.h"
#include "platform/FileSystem.h"
#include "support/LogCapture.h"

namespace orv::app {
namespace {

// Parses the file apart from MsgID, so that loaded ids can be compared with the raw numbers. If
// the resource can't be read, the failure is recorded and an empty object is used in place of the
// absent text.
nlohmann::json shippedTable() {
  auto text = fs::readResource(kMsgIdFile);
  EXPECT_TRUE(text.has_value());
  return nlohmann::json::parse(text.value_or("{}"));
}

// Splits "msgid_P_X_REQ" into ("X", "REQ"); a name without suffix gives "".
std::pair<std::string, std::string> stemAndSuffix(std::string_view name) {
  // Eight characters are the length of "msgid_P_"; a shorter name would make substr throw.
  // "msgid_P_MAIL_NOTIFY" becomes "MAIL_NOTIFY", whose last four letters are no known suffix, so
  // the pair is ("MAIL_NOTIFY", "").
  std::string s(name.substr(8));
  // The size test keeps the stem from being empty, and suf + 1 steps over the underscore so that
  // the map keys read "REQ", not "_REQ".
  for (const char* suf : {"_REQ", "_ACK", "_NTF"})
    if (s.size() > 4 && s.compare(s.size() - 4, 4, suf) == 0) return {s.substr(0, s.size() - 4), suf + 1};
  return {s, ""};
}

class MsgIdTable : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(MsgID::load()); }
  // Puts the shipped ids back, since ids loaded by a test from its own text would otherwise carry
  // over into the next one.
  void TearDown() override {
    test::LogCapture quiet;
    MsgID::load();
  }
};

TEST_F(MsgIdTable, ShippedFileNamesEveryMessageOnceWithDistinctNumbersOutsideTheBattleBand) {
  nlohmann::json table = shippedTable();
  EXPECT_EQ(MsgID::allNames().size(), 441u);
  EXPECT_EQ(table.size(), 441u);
  std::set<int> numbers;
  for (std::string_view name : MsgID::allNames()) {
    SCOPED_TRACE(std::string(name));
    auto id = MsgID::idOf(name);
    // Stops before *id is read from an empty optional. The next check does the same for the table,
    // where operator[] on an absent key would insert a null.
    ASSERT_TRUE(id.has_value());
    ASSERT_TRUE(table.contains(std::string(name)));
    EXPECT_EQ(table[std::string(name)].get<int>(), *id);
    EXPECT_TRUE(numbers.insert(*id).second) << "number used twice: " << *id;
    EXPECT_FALSE(isBattleBandId(*id));
    EXPECT_NE(*id, kExitGameMsgId);
    EXPECT_EQ(MsgID::nameOf(*id), name);
  }
  std::set<std::string_view> unique(MsgID::allNames().begin(), MsgID::allNames().end());
  EXPECT_EQ(unique.size(), 441u);
}

TEST_F(MsgIdTable, FixedNumbersAreCompileTimeAndMatchTheFile) {
  static_assert(MsgID::msgid_P_ENTERGS_REQ == 1003 && MsgID::msgid_P_ENTERGS_ACK == 1004);
  static_assert(MsgID::msgid_P_PVPB_REQ == 801 && MsgID::msgid_P_PVPB_NTF == 802);
  static_assert(MsgID::msgid_P_PVPB_RET_REQ == 807 && MsgID::msgid_P_RCD_GUIDE_REQ == 1017);
  static_assert(MsgID::msgid_P_SCORE_COUNT_NTF == 4926 && MsgID::msgid_P_KICKOUT_NTF == 1006);
  static_assert(MsgID::msgid_P_GET_BESTHERO_ACK == 1220 && MsgID::msgid_P_CLIENT_DOWN_NTF == 104);
  nlohmann::json table = shippedTable();
  int fixedCount = 0;
  for (std::string_view name : MsgID::allNames()) {
    if (!MsgID::isFixed(name)) continue;
    ++fixedCount;
    // An int is compared with an optional here, so a fixed name without an id fails as well: an
    // empty optional equals no number.
    EXPECT_EQ(table[std::string(name)].get<int>(), MsgID::idOf(name)) << name;
  }
  EXPECT_EQ(fixedCount, 69);
  EXPECT_FALSE(MsgID::isFixed("msgid_P_HERO_DRESS_REQ"));
}

TEST_F(MsgIdTable, RequestsAreOddAndTheirRepliesFollowThem) {
  std::map<std::string, std::map<std::string, int>> byStem;
  for (std::string_view name : MsgID::allNames()) {
    auto [stem, suffix] = stemAndSuffix(name);
    // Groups the ids of one stem: ENTERGS gets REQ 1003 and ACK 1004. The lookup is dereferenced
    // unchecked, which relies on the shipped file giving each name an id.
    byStem[stem][suffix] = *MsgID::idOf(name);
  }
  for (auto& [stem, ids] : byStem) {
    SCOPED_TRACE(stem);
    // The ACK has first claim on the number after the request, as 1004 after 1003. Without an ACK
    // the NTF takes that place, as 802 after 801 for PVPB. With both, the NTF just has to be even.
    if (ids.count("REQ")) {
      int req = ids["REQ"];
      EXPECT_EQ(req % 2, 1);
      if (ids.count("ACK")) {
        EXPECT_EQ(ids["ACK"], req + 1);
        if (ids.count("NTF")) {
          EXPECT_EQ(ids["NTF"] % 2, 0);
        }
      } else if (ids.count("NTF")) {
        EXPECT_EQ(ids["NTF"], req + 1);  // battle-relay style reply
      } else {
        EXPECT_FALSE(MsgID::nameOf(req + 1).has_value()) << "a request without reply must leave +1 free";
      }
    } else {
      // Pushed messages and lone client acknowledgements never take a request's odd id.
      for (auto& [suffix, id] : ids) EXPECT_EQ(id % 2, 0) << suffix;
    }
  }
  // Spot checks of the server-assigned references against the lookup.
  EXPECT_EQ(MsgID::msgid_P_HERO_DRESS_ACK, MsgID::msgid_P_HERO_DRESS_REQ + 1);
  EXPECT_EQ(MsgID::idOf("msgid_P_MAIL_NOTIFY"), MsgID::msgid_P_MAIL_NOTIFY);
  EXPECT_NE(MsgID::msgid_P_MAIL_NOTIFY, 0);
}

TEST(BattleBand, BoundsAreInclusiveBelowAndExclusiveAbove) {
  EXPECT_FALSE(isBattleBandId(499));
  EXPECT_TRUE(isBattleBandId(500));
  EXPECT_TRUE(isBattleBandId(599));
  EXPECT_TRUE(isBattleBandId(799));
  EXPECT_FALSE(isBattleBandId(800));
  // Battle messages for the server travel wrapped under this id, and it is itself no band id.
  EXPECT_FALSE(isBattleBandId(msgid_P_PVPB_DATA_REQ));
}

TEST_F(MsgIdTable, BrokenEntriesAreLoggedAndSkippedWhileSoundOnesAreTaken) {
  test::LogCapture log;
  const std::string text = R"({
    "msgid_P_HERO_DRESS_REQ": 1401, "msgid_P_HERO_DRESS_ACK": 1402,
    "msgid_P_NO_SUCH_THING_REQ": 3001,
    "msgid_P_HERO_UNDRESS_REQ": "1403",
    "msgid_P_ENTERGS_REQ": 2001,
    "msgid_P_FMT_REQ": 599,
    "msgid_P_FMT_ACK": 1402,
    "msgid_P_LVMSG_REQ": 77
  })";
  // False reports that some entry was refused, not that nothing changed: the sound 1401 below is
  // in force all the same.
  EXPECT_FALSE(MsgID::loadFromText(text, "t.json"));
  EXPECT_EQ(MsgID::msgid_P_HERO_DRESS_REQ, 1401);
  EXPECT_EQ(MsgID::msgid_P_HERO_DRESS_ACK, 0);  // shares 1402 with FMT_ACK: neither is trusted
  // An id of 0 means that the name has no number: a quoted number, a number of the band, a shared
  // one and the exit message's number all end there.
  EXPECT_EQ(MsgID::msgid_P_HERO_UNDRESS_REQ, 0);
  EXPECT_EQ(MsgID::msgid_P_FMT_REQ, 0);
  EXPECT_EQ(MsgID::msgid_P_FMT_ACK, 0);
  EXPECT_EQ(MsgID::msgid_P_LVMSG_REQ, 0);
  // For a fixed id the client's number wins over the file, so 2001 is logged and the lookup still
  // gives 1003.
  EXPECT_EQ(MsgID::idOf("msgid_P_ENTERGS_REQ"), 1003);
  EXPECT_EQ(MsgID::nameOf(599), std::nullopt);
  EXPECT_TRUE(log.contains("unknown message name msgid_P_NO_SUCH_THING_REQ"));
  EXPECT_TRUE(log.contains("msgid_P_HERO_UNDRESS_REQ has no positive whole-number id"));
  EXPECT_TRUE(log.contains("msgid_P_ENTERGS_REQ is 2001 in the file but 1003 in the client"));
  EXPECT_TRUE(log.contains("msgid_P_FMT_REQ = 599 lies in the battle band"));
  EXPECT_TRUE(log.contains("msgid_P_FMT_ACK = 1402 is also claimed by msgid_P_HERO_DRESS_ACK"));
  EXPECT_TRUE(log.contains("msgid_P_HERO_DRESS_ACK = 1402 is also claimed by msgid_P_FMT_ACK"));
  // As both claimants lost 1402, the lookup from number to name finds nothing either.
  EXPECT_EQ(MsgID::nameOf(1402), std::nullopt);
  EXPECT_TRUE(log.contains("msgid_P_LVMSG_REQ = 77 is already used by the exit message"));
  EXPECT_TRUE(log.contains("message ids have no number"));
}

TEST_F(MsgIdTable, TextThatIsNoObjectLeavesTheIdsInForce) {
  int before = MsgID::msgid_P_HERO_DRESS_REQ;
  // The reference must not be 0, or ids wiped by a bad text would look the same as ids left alone.
  ASSERT_NE(before, 0);
  test::LogCapture log;
  for (const char* bad : {"", "[1,2]", "{\"msgid_P_HERO_DRESS_REQ\": "}) {
    EXPECT_FALSE(MsgID::loadFromText(bad, "bad.json"));
    EXPECT_EQ(MsgID::msgid_P_HERO_DRESS_REQ, before);
  }
  // One error for each of the three texts: the empty one, the array and the object that breaks
  // off.
  EXPECT_EQ(log.errors().size(), 3u);
}

}  // namespace
}  // namespace orv::app
