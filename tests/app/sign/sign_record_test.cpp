// The monthly sign-in record on the server clock: the make-up count and the
// next sign-in number in each place of the month, the make-up price, the
// VIP multiple and the top-up test, the month change, the share of the day,
// and sections the server sent unreadable.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/TimeEventM.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/sign/SignM.h"
#include "support/LogCapture.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

class SignRecord : public ModelsFixture {
 protected:
  SignRecord() {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}, {"Gold", 100}, {"VipLvl", 0}});
    onDay(2026, 3, 10);
  }
  // The server clock at noon of that server date.
  void onDay(int y, int m, int d) { ASSERT_TRUE(TimeEventM->syncSevTime(at(y, m, d))); }
  int64_t at(int y, int m, int d, int h = 12) const { return TimeEventM->time(y, m, d, h, 0, 0); }
  static Json signLst(std::initializer_list<int> vips) {
    Json out = Json::array();
    for (int v : vips) out.push_back({{"SiVipLvl", v}});
    return out;
  }
};

TEST_F(SignRecord, TheMakeUpCountAndTheNextSignInAcrossTheMonth) {
  struct Case {
    const char* what;
    int64_t last;  // 0: none
    int signNum;
    int64_t opened;
    int canNum;
    int willSign;
  };
  const int64_t longAgo = at(2025, 11, 2);
  const Case cases[] = {
      {"nothing signed, opened long before", 0, 0, longAgo, 9, 1},
      {"nothing signed, opened on the 3rd", 0, 0, at(2026, 3, 3), 7, 1},
      {"five signed, the last on the 9th", at(2026, 3, 9), 5, longAgo, 4, 6},
      {"five signed, the last today", at(2026, 3, 10, 8), 5, longAgo, 5, 6},
      {"five signed, opened on the 3rd, the last yesterday", at(2026, 3, 9), 5, at(2026, 3, 3), 2, 6},
      {"opened in March of an earlier year", at(2026, 3, 9), 5, at(2025, 3, 3), 4, 6},
      {"the last in the month before: an unsigned month", at(2026, 2, 27), 5, longAgo, 9, 1},
      // More sign-ins than days leave nothing to make up, never less.
      {"twelve signed by the 9th", at(2026, 3, 9), 12, longAgo, 0, 13},
      {"twelve signed, the last today, opened on the 3rd", at(2026, 3, 10), 12, at(2026, 3, 3), 0, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    signM->init(Json{{"LstSignT", c.last},
                     {"SignNum", c.signNum},
                     {"ReSignNum", 1},
                     {"ServerOpentTime", c.opened},
                     {"SignLst", Json::array()},
                     {"ShareT", 0}});
    ASSERT_TRUE(signM->getData());
    EXPECT_EQ(signM->getCanNum(), c.canNum);
    EXPECT_EQ(signM->getWillSign(), c.willSign);
    EXPECT_EQ(signM->getData()->loginMth, "03");
    if (c.willSign == 1) {
      EXPECT_EQ(signM->getSignNum(), 0);
      EXPECT_EQ(signM->getReSignNum(), 0);
      EXPECT_EQ(signM->getData()->lastSignT, 0);
    }
  }
}

TEST_F(SignRecord, MakeUpPricesRiseAndTheReplySettersRecount) {
  signM->init(Json{{"LstSignT", at(2026, 3, 9)}, {"SignNum", 5}, {"ReSignNum", 0}, {"ServerOpentTime", at(2025, 1, 1)},
                   {"SignLst", signLst({0, 0, 0, 0, 0})}});
  EXPECT_EQ(signM->getRepairMoney(), 20);
  signM->setReSignNum(Json{{"ReSignNum", 2}});
  EXPECT_EQ(signM->getRepairMoney(), 60);
  // Today's sign-in: the count stays (today was one of the days), the next number moves on.
  signM->setLastTime(Json{{"LstSignT", at(2026, 3, 10, 9)}});
  signM->setSignNum(Json{{"SignNum", 6}});
  EXPECT_TRUE(signM->signedToday());
  EXPECT_EQ(signM->getCanNum(), 4);
  EXPECT_EQ(signM->getWillSign(), 7);
  // A field that cannot be read leaves the record as it was.
  orv::test::LogCapture log;
  signM->setSignNum(Json{{"SignNum", "7"}});
  signM->setSignLst(Json{{"x", 1}});
  EXPECT_EQ(signM->getSignNum(), 6);
  EXPECT_EQ(signM->getData()->SignLst.size(), 5u);
  EXPECT_TRUE(log.contains("SignNum"));
}

TEST_F(SignRecord, TheVipMultipleAndTheTopUpOfARewardCollectedBelowItsLevel) {
  // March's fourth reward is multiplied from VIP 2; it was collected at VIP 0.
  signM->init(Json{{"LstSignT", at(2026, 3, 9)}, {"SignNum", 4}, {"ServerOpentTime", at(2025, 1, 1)},
                   {"SignLst", signLst({0, 1, 0, 0})}});
  struct Case {
    int vip;
    bool topUp;
    int multiple;
  };
  for (const Case c : {Case{0, false, 1}, Case{1, false, 2}, Case{2, true, 2}, Case{9, true, 3}}) {
    SCOPED_TRACE(c.vip);
    Player->setVipLvl(c.vip);
    EXPECT_EQ(signM->checkVipMore(), c.topUp);
    EXPECT_EQ(signM->getVipDoubleNum(), c.multiple);
    if (c.topUp) {
      EXPECT_EQ(signM->firstTopUp(), 4);
    }
  }
}

TEST_F(SignRecord, TheMonthChangeEmptiesTheMonthOnce) {
  signM->init(Json{{"LstSignT", at(2026, 3, 30)}, {"SignNum", 20}, {"ReSignNum", 2}, {"ServerOpentTime", at(2025, 1, 1)},
                   {"SignLst", signLst({0, 0})}});
  onDay(2026, 3, 31);
  EXPECT_FALSE(signM->passMonth());
  EXPECT_EQ(signM->getSignNum(), 20);
  onDay(2026, 4, 1);
  EXPECT_TRUE(signM->passMonth());
  EXPECT_EQ(signM->getData()->loginMth, "04");
  EXPECT_EQ(signM->getSignNum(), 0);
  EXPECT_EQ(signM->getReSignNum(), 0);
  EXPECT_TRUE(signM->getData()->SignLst.empty());
  EXPECT_EQ(signM->getCanNum(), 0);
  EXPECT_EQ(signM->getWillSign(), 1);
  EXPECT_FALSE(signM->passMonth());
}

TEST_F(SignRecord, TheDaysShareAndAnInitWithoutASection) {
  EXPECT_FALSE(signM->getData());
  EXPECT_FALSE(signM->getWeinXinShareToday());
  EXPECT_EQ(signM->getCanNum(), 0);
  signM->init();
  EXPECT_FALSE(signM->getData());
  signM->init(Json{{"SignNum", 0}, {"ShareT", at(2026, 3, 10, 7)}});
  EXPECT_TRUE(signM->getWeinXinShareToday());
  signM->setShareT(at(2026, 3, 9));
  EXPECT_FALSE(signM->getWeinXinShareToday());
  signM->init();  // the record stays
  ASSERT_TRUE(signM->getData());
  EXPECT_EQ(signM->getData()->ShareT, at(2026, 3, 9));
}

TEST_F(SignRecord, FieldsOfTheWrongTypeCountAsAbsent) {
  orv::test::LogCapture log;
  signM->init(Json{{"LstSignT", "yesterday"},
                   {"SignNum", "5"},
                   {"ReSignNum", -1},
                   {"ServerOpentTime", -5},
                   {"SignLst", Json::array({Json{{"SiVipLvl", "a"}}, 3, Json{{"SiVipLvl", 2}}})},
                   {"ShareT", true}});
  ASSERT_TRUE(signM->getData());
  const auto& d = *signM->getData();
  EXPECT_EQ(d.lastSignT, 0);
  EXPECT_EQ(d.signNum, 0);
  EXPECT_EQ(d.reSignNum, 0);
  EXPECT_EQ(d.severOpenT, 0);
  EXPECT_FALSE(d.ShareT);
  EXPECT_EQ(d.canNum, 9);  // nothing signed, the opening unknown
  EXPECT_EQ(d.willSign, 1);
  EXPECT_FALSE(log.errors().empty() && log.lines().empty());
  EXPECT_TRUE(log.contains("sign-in section"));

  // A list kept for a signed month holds its unreadable entries as unknown, in place.
  signM->init(Json{{"LstSignT", at(2026, 3, 9)}, {"SignNum", 3}, {"SignLst", Json::array({Json{{"SiVipLvl", "a"}}, 3, Json{{"SiVipLvl", 2}}})}});
  ASSERT_EQ(signM->getData()->SignLst.size(), 3u);
  EXPECT_FALSE(signM->getData()->SignLst[0]);
  EXPECT_FALSE(signM->getData()->SignLst[1]);
  EXPECT_EQ(signM->getData()->SignLst[2], 2);
  signM->init(Json::array({1, 2}));
  EXPECT_EQ(signM->getSignNum(), 0);
}

}  // namespace
}  // namespace orv::app::models_test
