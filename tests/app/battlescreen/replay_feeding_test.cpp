// Replay playback on the battle screen's own clock: entries go out once the
// clock has passed their time, in order, in steps of at most one logic frame,
// and a slow update or a speed-up loses no time.
#include <gtest/gtest.h>

#include "app/battle/BDefine.h"
#include "app/uitab/uiBattle/UIBattleController.h"

namespace orv::app {
namespace {

using battle::BLogEntry;

class ReplayFeeding : public ::testing::Test {
 protected:
  // A replay of move notifications at `times`, loaded and ready to play.
  std::shared_ptr<UIBattleController> replay(const std::vector<double>& times) {
    auto c = std::make_shared<UIBattleController>(true);
    std::vector<BLogEntry> log;
    for (size_t i = 0; i < times.size(); ++i) {
      log.push_back(BLogEntry{static_cast<int64_t>(i + 1), times[i], battle::MSGID_move_NTF,
                              "{\"ID\":" + std::to_string(i + 1) + "}"});
    }
    c->mapHandlers4Replay[battle::MSGID_move_NTF] = [this](int32_t, uint32_t, int32_t, MsgData& body) {
      fed.push_back(body["ID"].get<int>());
    };
    c->initPlayLog(std::move(log));
    c->initPlayLogOnLoadComplete();
    return c;
  }
  std::vector<int> fed;
};

TEST_F(ReplayFeeding, OneEntryPerShortUpdateAndAllInOrderOnALongOne) {
  auto c = replay({0, 0.1, 0.2});
  c->onUpdate(0.1);
  EXPECT_EQ(fed, (std::vector<int>{1}));
  c->onUpdate(0.1);
  EXPECT_EQ(fed, (std::vector<int>{1, 2}));
  c->onUpdate(0.1);
  EXPECT_EQ(fed, (std::vector<int>{1, 2, 3}));

  fed.clear();
  auto slow = replay({0, 0.1, 0.2});
  slow->onUpdate(0.5);
  EXPECT_EQ(fed, (std::vector<int>{1, 2, 3}));
}

TEST_F(ReplayFeeding, AnEntryAtTheClockWaitsAndTimeZeroNeedsAPositiveStep) {
  auto c = replay({0, 0.25, 1});
  c->onUpdate(0);
  EXPECT_TRUE(fed.empty());
  c->onUpdate(0.125);
  EXPECT_EQ(fed, (std::vector<int>{1}));
  c->onUpdate(0.125);  // the clock stands at 0.25 exactly
  EXPECT_EQ(fed, (std::vector<int>{1}));
  c->onUpdate(0.001);
  EXPECT_EQ(fed, (std::vector<int>{1, 2}));
}

TEST_F(ReplayFeeding, ALongUpdateFeedsInLogicFramesUpToItsBound) {
  auto c = replay({0.5, 0.6, 0.65, 5});
  c->onUpdate(2.0);  // eight steps of 1/12 s at most
  EXPECT_DOUBLE_EQ(c->playClock(), 8.0 / 12);
  EXPECT_EQ(fed, (std::vector<int>{1, 2, 3}));
  // A speed-up of 2.3 at 48 frames a second loses nothing: the clock keeps
  // the summed time, and no entry waits past the update that passes it.
  auto fast = replay({0.01, 0.3, 0.31, 1.0, 2.5});
  double sum = 0;
  for (int frame = 0; frame < 96; ++frame) {
    const double dt = 2.3 / 48;
    sum += dt;
    fast->onUpdate(dt);
    for (size_t i = 0; i < fast->fedEntries(); ++i) EXPECT_LT(std::vector<double>({0.01, 0.3, 0.31, 1.0, 2.5})[i], sum);
    if (fast->fedEntries() == 5) break;
    EXPECT_NEAR(fast->playClock(), sum, 1e-9);
  }
  EXPECT_EQ(fast->fedEntries(), 5u);
}

TEST_F(ReplayFeeding, TheClockStandsStillOnceEveryEntryIsFed) {
  auto c = replay({0.05});
  c->onUpdate(0.1);  // fed in the first step; the rest of the update is not played
  ASSERT_EQ(fed.size(), 1u);
  EXPECT_DOUBLE_EQ(c->playClock(), 1.0 / 12);
  c->onUpdate(0.5);
  EXPECT_DOUBLE_EQ(c->playClock(), 1.0 / 12);
  c->bLog.push_back(BLogEntry{2, 0.15, battle::MSGID_move_NTF, "{\"ID\":2}"});  // a later batch
  c->onUpdate(0.1);
  EXPECT_EQ(fed, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace orv::app
