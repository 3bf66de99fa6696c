// The sign-in end to end: the built client against the built server on the
// 15th of the server month; the fixture's month (four days signed, the last
// yesterday) comes with the entry, today's sign-in pays and stamps the fifth
// reward, and two make-ups cost 20 and then 40 diamonds.
#include <gtest/gtest.h>

#include <ctime>

#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/login/DevServerClient.h"
#include "app/models/Player.h"
#include "app/models/sign/SignM.h"

namespace orv::app {
namespace {

class SignRoad : public DevServerClient {};

// Days to move the server clock (UTC-4) to the 15th of its month.
int64_t daysToThe15th() {
  const std::time_t local = std::time(nullptr) - 4 * 3600;
  std::tm tm{};
  gmtime_r(&local, &tm);
  return 15 - tm.tm_mday;
}

TEST_F(SignRoad, SignInAndTwoMakeUps) {
  server = std::make_unique<DevServerProcess>(serverDir);
  server->waitReady();
  std::string out;
  const int64_t days = daysToThe15th();
  ASSERT_EQ(server->ctl({"clock", (days >= 0 ? "+" : "-") + std::to_string(days >= 0 ? days : -days) + "d"}, &out), 0)
      << out;
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  auto city = screenGlobals().MaincityUIC.lock();
  ASSERT_TRUE(city);
  ASSERT_TRUE(signM->getData());
  EXPECT_EQ(signM->getSignNum(), 4);
  EXPECT_FALSE(signM->signedToday());
  EXPECT_EQ(signM->getCanNum(), 10);  // the 1st to the 14th, four of them signed
  const int64_t gold = Player->getGold();

  bool done = false;
  ASSERT_TRUE(signM->signIn(SignModel::kSignToday, signM->getWillSign(), city.get(), [&] { done = true; }));
  ASSERT_TRUE(until([&] { return done; }, 30.0, 1.0 / 32));
  EXPECT_EQ(signM->getSignNum(), 5);
  EXPECT_TRUE(signM->signedToday());
  EXPECT_EQ(Player->getGold(), gold);

  for (int64_t price : {20, 40}) {
    SCOPED_TRACE(price);
    EXPECT_EQ(signM->getRepairMoney(), price);
    const int64_t before = Player->getGold();
    done = false;
    ASSERT_TRUE(signM->signIn(SignModel::kSignRepair, signM->getWillSign(), city.get(), [&] { done = true; }));
    ASSERT_TRUE(until([&] { return done; }, 30.0, 1.0 / 32));
    EXPECT_EQ(Player->getGold(), before - price);
  }
  EXPECT_EQ(signM->getSignNum(), 7);
  EXPECT_EQ(signM->getReSignNum(), 2);
  EXPECT_EQ(signM->getCanNum(), 8);
  EXPECT_TRUE(signM->signedToday());
}

}  // namespace
}  // namespace orv::app
