// The sign-in view on a plain host screen over a loopback game server: the
// month's rewards stamped, claimable and multiplied; today's sign-in, two
// make-ups at their rising prices and a top-up, each redrawn from the
// reply; the month change at SIGN_IN_ON_PASSTODAY; the release.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/config/BuildConfig.h"
#include "support/ScreenFixture.h"
#include "app/models/activity/ActivityM.h"
#include "app/common/ClientConstants.h"
#include "app/models/sign/SignM.h"
#include "app/props/signgoodsprop.h"
#include "app/uitab/signIn/uiSignInController.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"
#include "support/Toasts.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;
// One request serves three actions, told apart by Type in its body: 1 for today's sign-in, 2 for a
// make-up, 3 for a top-up. SignIdx names the reward.
constexpr const char* kSignReq = "msgid_P_SIGN_IN_REQ";
constexpr const char* kSignAck = "msgid_P_SIGN_IN_ACK";

// A plain screen hosting the view in its body and bottom bar.
class SignHostScreen : public UIController {
 public:
  const char* className() const override { return "SignHostScreen"; }
  // The view is built here from two panels, which must both be in the host's layout: its body goes
  // in one and its bar in the other.
  void onEnter() override {
    auto* root = uiWidget();
    auto find = [root](const char* name) {
      auto* w = root->seekByName(name);
      // seekByName gives a plain pointer; shared_from_this joins the ownership the widget already
      // has, where a new shared_ptr would delete it a second time.
      return std::dynamic_pointer_cast<engine::ui::Widget>(w->shared_from_this());
    };
    view = uiSignInController::create(find("Panel_Body"), uiCPtr(), find("Panel_Bottom"));
  }
  // The view is missing if onEnter never ran. A test that released the view itself leaves this
  // pointer set, so the view has to bear a second onExit.
  void onExit() override {
    if (view) view->onExit();
  }
  void onUpdate(double) override {}
  std::shared_ptr<uiSignInController> view;
};

class SignView : public ScreenFixture {
 protected:
  // The clock and the player come first, because the sign-in record is judged against the server's
  // month and the VIP level. The connection is up before the screen opens.
  SignView() {
    TimeEventM->syncSevTime(at(10));
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}, {"Gold", 100}, {"VipLvl", 2}});
    // Four rewards are signed, the last yesterday, so today's sign-in is open. Nine days lie
    // before the 10th, and 9 - 4 leaves five to make up. The second reward was collected at VIP 0,
    // below its VIP 1.
    signM->init(Json{{"LstSignT", at(9)},
                     {"SignNum", 4},
                     {"ReSignNum", 0},
                     {"ServerOpentTime", TimeEventM->time(2025, 12, 1, 0, 0, 0)},
                     {"SignLst", lst({0, 0, 2, 2})},
                     {"ShareT", 0}});
    connect();
    auto host = std::make_shared<SignHostScreen>();
    screen = host;
    ui = ScenesM->addCCSUI(host, "res/uitab/uiSignIn/uiDevSignIn.json", "uiSignHost");
  }
  // A derived destructor runs before its base's, so the screen goes while ScreenFixture is still
  // whole.
  ~SignView() override {
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
  }
  // Noon keeps the stamps clear of the day's edges; the month defaults to March.
  int64_t at(int day, int month = 3) const { return TimeEventM->time(2026, month, day, 12, 0, 0); }
  // One entry for each signed reward, in order, holding the VIP level it was collected at.
  static Json lst(std::initializer_list<int> vips) {
    Json out = Json::array();
    for (int v : vips) out.push_back({{"SiVipLvl", v}});
    return out;
  }
  // Neither the lock nor the view is checked here, so each test asserts ui before its first call.
  uiSignInController& V() { return *screen.lock()->view; }
  // Sends through `step` and waits for the answered reply.
  void exchange(const std::function<bool()>& step, const Json& reply) {
    // The answer is scripted before the step sends, so it is ready when the request arrives. An
    // ASSERT in a helper ends only the helper, which is why callers wrap this in
    // ASSERT_NO_FATAL_FAILURE.
    peer.answer(kSignReq, kSignAck, reply.dump());
    ASSERT_TRUE(step());
    ASSERT_TRUE(until([&] { return !signM->pending(); }));
  }
  // Gives day numbers, which count from 1, while cells() is indexed from 0: day 2 is cells()[1].
  std::vector<int> stamped() {
    std::vector<int> out;
    for (const auto& c : V().cells())
      if (c.stamped) out.push_back(c.n);
    return out;
  }
  std::vector<int> claimable() {
    std::vector<int> out;
    for (const auto& c : V().cells())
      if (c.claimable) out.push_back(c.n);
    return out;
  }

  // Held weakly so that the fixture does not keep the host alive after its screen is destroyed.
  std::weak_ptr<SignHostScreen> screen;
  UIControlPtr ui;
};

TEST_F(SignView, TheMonthShowsStampedClaimableAndMultipliedRewards) {
  ASSERT_TRUE(ui);
  auto& v = V();
  ASSERT_EQ(v.cells().size(), 31u);
  EXPECT_EQ(v.title(), props::signgoodsprop().getProp("03")->Title.pick());
  EXPECT_EQ(stamped(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(claimable(), std::vector<int>{5});
  // VIP 2 doubles the rewards of VIP 1 and 2, not those of VIP 3.
  EXPECT_EQ(v.cells()[1].vipLvl, 1);
  EXPECT_EQ(v.cells()[1].multiple, 2);
  // The shown count is the table's amount already multiplied, not the bare amount.
  EXPECT_EQ(v.cells()[1].count, 2 * props::signgoodsprop().entry("03", 2)->Param1);
  EXPECT_EQ(v.cells()[3].multiple, 2);
  EXPECT_EQ(v.cells()[6].vipLvl, 3);
  EXPECT_EQ(v.cells()[6].multiple, 1);
  EXPECT_EQ(v.cells()[0].multiple, 1);
  // The second reward was collected at VIP 0: it can be topped up.
  EXPECT_TRUE(v.cells()[1].topUp);
  EXPECT_TRUE(v.topUpShown());
  EXPECT_TRUE(v.repairShown());
  // The bar names the price of the first make-up, 20, and the five days that can be made up.
  EXPECT_NE(v.repairText().find("20"), std::string::npos);
  EXPECT_NE(v.repairText().find("5"), std::string::npos);
  EXPECT_FALSE(v.shareShown());
  ASSERT_NE(v.cellWidget(5), nullptr);
  EXPECT_NE(v.cellWidget(5)->seekByName("Glow"), nullptr);
  EXPECT_NE(v.cellWidget(4)->seekByName("Stamp"), nullptr);
}

TEST_F(SignView, TodaysSignInThenTwoMakeUpsAtTwentyAndFortyDiamonds) {
  ASSERT_TRUE(ui);
  // Signing today leaves the make-up count at five: before it was 9 - 4, and now that today counts
  // as a day it is 10 - 5.
  ASSERT_NO_FATAL_FAILURE(exchange([&] { return V().sign(); },
                                   {{"ErrCode", 0}, {"LstSignT", at(10) + 60}, {"SignNum", 5}, {"ReSignNum", 0},
                                    {"SignLst", lst({0, 0, 2, 2, 2})}, {"CurGold", 100},
                                    {"EncIf", {{"EncInfo", Json::array({enc(ERK_Item, 5, 22001)})}}}}));
  EXPECT_EQ(bodies(kSignReq).back(), (Json{{"Type", 1}, {"SignIdx", 5}}));
  EXPECT_EQ(stamped().size(), 5u);
  EXPECT_TRUE(claimable().empty());
  EXPECT_FALSE(V().sign());  // signed today
  EXPECT_EQ(signM->getCanNum(), 5);

  // Each make-up signs the next number and not a chosen day. The first costs 20, so the gold goes
  // from 100 to 80, the days left are 10 - 6 = 4, and the price shown moves on to 40.
  ASSERT_NO_FATAL_FAILURE(exchange([&] { return V().repair(); },
                                   {{"ErrCode", 0}, {"LstSignT", at(10) + 60}, {"SignNum", 6}, {"ReSignNum", 1},
                                    {"SignLst", lst({0, 0, 2, 2, 2, 2})}, {"CurGold", 80},
                                    {"EncIf", {{"EncInfo", Json::array({enc(ERK_Coin, 30000)})}}}}));
  EXPECT_EQ(bodies(kSignReq).back(), (Json{{"Type", 2}, {"SignIdx", 6}}));
  EXPECT_EQ(Player->getGold(), 80);
  EXPECT_EQ(signM->getCanNum(), 4);
  EXPECT_NE(V().repairText().find("40"), std::string::npos);

  // The second costs 40 and takes the gold from 80 to 40, with three days left. The empty reward
  // list must not stop the month from being redrawn.
  ASSERT_NO_FATAL_FAILURE(exchange([&] { return V().repair(); },
                                   {{"ErrCode", 0}, {"LstSignT", at(10) + 60}, {"SignNum", 7}, {"ReSignNum", 2},
                                    {"SignLst", lst({0, 0, 2, 2, 2, 2, 2})}, {"CurGold", 40}, {"EncIf", {{"EncInfo", Json::array()}}}}));
  EXPECT_EQ(bodies(kSignReq).back(), (Json{{"Type", 2}, {"SignIdx", 7}}));
  EXPECT_EQ(Player->getGold(), 40);
  EXPECT_EQ(stamped().size(), 7u);
  EXPECT_EQ(signM->getCanNum(), 3);
  EXPECT_NE(V().signedText().find("7"), std::string::npos);
  EXPECT_NE(V().repairText().find("60"), std::string::npos);
  // At least one marker update is expected for each of the three replies.
  EXPECT_GE(ActivityM->markerUpdates(), 3);
}

TEST_F(SignView, TappingTheClaimableRewardSignsAndOthersSayWhyTheyCannot) {
  ASSERT_TRUE(ui);
  // A tap needs both touches. The cell is looked up again for each, so no widget is held across a
  // redraw.
  auto tap = [&](int n) {
    V().cellWidget(n)->simulateTouch(engine::ui::TouchEventType::Began);
    V().cellWidget(n)->simulateTouch(engine::ui::TouchEventType::Ended);
  };
  auto lastToast = [&] {
    const auto all = orv::test::toastsUnder(*scene);
    return all.empty() ? std::string() : all.back();
  };
  struct Words {
    const char* language;
    const char* signedDay;  // a stamped day
    const char* later;      // the ninth day, five sign-ins away
    const char* tomorrow;   // the next day once today is signed
  };
  const Words words[] = {
      {"cn", "这天已签到，奖励已领取", "累计签到9天可领取", "今日已签到，明天再来"},
      {"en", "Signed: this day's reward is collected", "Yours once you have signed in on 9 days",
       "Signed in today: come back tomorrow"},
  };
  for (const Words& w : words) {
    SCOPED_TRACE(w.language);
    BuildConfig c;
    c.ORVANE_LANGUAGE = w.language;
    ScopedBuildConfig scoped(c);
    // Day 2 could still be topped up, but a tap on a stamped day only says that it is collected.
    tap(2);
    EXPECT_EQ(lastToast(), w.signedDay);
    tap(9);
    EXPECT_EQ(lastToast(), w.later);
  }
  // Day 6 is next after the claimable one; tapping it must send nothing.
  tap(6);
  EXPECT_FALSE(signM->pending());
  peer.answer(kSignReq, kSignAck,
              Json{{"ErrCode", 0}, {"LstSignT", at(10)}, {"SignNum", 5}, {"ReSignNum", 0}, {"SignLst", lst({0, 0, 2, 2, 2})},
                   {"CurGold", 100}}
                  .dump());
  // Counted before the tap, since the toasts of the earlier taps may still be under the scene.
  const size_t toastsBefore = orv::test::toastsUnder(*scene).size();
  tap(5);
  // Checked with no pumping after the tap, so the request has to go out within the touch itself.
  EXPECT_TRUE(signM->pending());
  EXPECT_EQ(orv::test::toastsUnder(*scene).size(), toastsBefore);  // the claimable day signs, silently
  ASSERT_TRUE(until([&] { return !signM->pending(); }));
  // One request in all: the taps on days 2, 9 and 6 sent none.
  EXPECT_EQ(bodies(kSignReq).size(), 1u);
  EXPECT_EQ(stamped().size(), 5u);
  for (const Words& w : words) {
    SCOPED_TRACE(w.language);
    BuildConfig c;
    c.ORVANE_LANGUAGE = w.language;
    ScopedBuildConfig scoped(c);
    // With today signed, day 6 is only waiting for the next day, so the words change from the
    // number of sign-ins needed to coming back tomorrow.
    tap(6);
    EXPECT_EQ(lastToast(), w.tomorrow);
  }
  EXPECT_EQ(bodies(kSignReq).size(), 1u);
}

TEST_F(SignView, AReplyAfterTheRecordWasClearedChangesNothing) {
  ASSERT_TRUE(ui);
  // The reply carries a sign count of 5 and a gold of 7, both different from the current 4 and
  // 100, so either would show if it were applied.
  peer.answer(kSignReq, kSignAck,
              Json{{"ErrCode", 0}, {"LstSignT", at(10)}, {"SignNum", 5}, {"ReSignNum", 0}, {"SignLst", lst({0, 0, 2, 2, 2})},
                   {"CurGold", 7}}
                  .dump());
  ASSERT_TRUE(V().sign());
  // Cleared while the request is still unanswered. The count of 4 read below also shows that
  // clear() leaves the month's numbers standing.
  signM->clear();
  ASSERT_TRUE(until([&] { return !bodies(kSignReq).empty(); }));
  // A dropped reply leaves nothing to wait for, so a fixed number of pumps gives it time to
  // arrive.
  for (int i = 0; i < 20; ++i) pump();
  EXPECT_EQ(signM->getSignNum(), 4);
  EXPECT_EQ(Player->getGold(), 100);
}

TEST_F(SignView, ATopUpHidesItsButtonOnceNothingIsLeftToTopUp) {
  ASSERT_TRUE(ui);
  // The reply changes only the second entry, from VIP 0 to 2; the sign count and the last sign-in
  // stay. The first entry remains at 0 but has no multiple at VIP 2, so nothing is left to top up.
  ASSERT_NO_FATAL_FAILURE(exchange([&] { return V().topUp(); },
                                   {{"ErrCode", 0}, {"LstSignT", at(9)}, {"SignNum", 4}, {"ReSignNum", 0},
                                    {"SignLst", lst({0, 2, 2, 2})}, {"CurGold", 100},
                                    {"EncIf", {{"EncInfo", Json::array({enc(ERK_Item, 6, 12001)})}}}}));
  EXPECT_EQ(bodies(kSignReq).back(), (Json{{"Type", 3}, {"SignIdx", 2}}));
  EXPECT_FALSE(V().topUpShown());
  EXPECT_FALSE(V().cells()[1].topUp);
  EXPECT_FALSE(V().topUp());
}

TEST_F(SignView, ARefusedMakeUpLeavesTheMonthAndTheGold) {
  ASSERT_TRUE(ui);
  // The refusal holds nothing but its code. The test waits for the prompt, which must carry that
  // code, and then checks that no day was stamped and no gold taken.
  peer.answer(kSignReq, kSignAck, Json{{"ErrCode", 41}}.dump());
  ASSERT_TRUE(V().repair());
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  EXPECT_EQ(prompts.back(), 41);
  EXPECT_EQ(stamped().size(), 4u);
  EXPECT_EQ(Player->getGold(), 100);
}

TEST_F(SignView, TheNextMonthArrivesThroughTheDayChangeEvent) {
  ASSERT_TRUE(ui);
  TimeEventM->syncSevTime(at(1, 4));
  // Nothing is pumped between the post and the checks, so the view has to change the month and
  // redraw inside postEvent.
  ObjNotificationM->postEvent(uiSignInController::kPassTodayEvent);
  auto& v = V();
  EXPECT_EQ(v.title(), props::signgoodsprop().getProp("04")->Title.pick());
  EXPECT_EQ(v.cells().size(), 30u);
  EXPECT_TRUE(stamped().empty());
  EXPECT_EQ(claimable(), std::vector<int>{1});
  // No day lies before the 1st, so there is nothing to make up, and the emptied list holds nothing
  // to top up.
  EXPECT_FALSE(v.repairShown());
  EXPECT_FALSE(v.topUpShown());
  EXPECT_EQ(signM->getData()->loginMth, "04");
  EXPECT_NE(v.signedText().find("0"), std::string::npos);
}

TEST_F(SignView, TheReleasedViewLeavesItsHostAndIgnoresTheEvent) {
  ASSERT_TRUE(ui);
  // This own reference keeps the view alive after its release, so that it can still be asked.
  auto view = screen.lock()->view;
  auto* body = ui->getWidget()->seekByName("Panel_Body");
  ASSERT_NE(body->seekByName("SignInView"), nullptr);
  view->onExit();
  EXPECT_TRUE(view->exited());
  EXPECT_EQ(body->seekByName("SignInView"), nullptr);
  EXPECT_EQ(ui->getWidget()->seekByName("SignInBar"), nullptr);
  ObjNotificationM->postEvent(uiSignInController::kPassTodayEvent);
  // Today is unsigned and would be claimable, so only the release can make this false.
  EXPECT_FALSE(view->sign());
}

// Gathers the visible nodes of type T depth first, the starting node included. The walk goes on
// below a node that is hidden or of another type, as each node is judged by its own isVisible().
template <class T>
void collectIn(engine::Node& n, std::vector<T*>& out) {
  if (auto* t = dynamic_cast<T*>(&n); t && t->isVisible()) out.push_back(t);
  for (const auto& c : n.getChildren()) collectIn(*c, out);
}

// Every day of every month's table, as the day to sign and as a day signed,
// at a VIP level that multiplies each VIP day: the cell's words (its day,
// its VIP badge, "Sign in" or "Signed", the reward's count) stay inside the
// cell and off each other, in real letters of both languages.
TEST_F(SignView, EveryDaysWordsStayInsideItsCellAndOffEachOtherInBothLanguages) {
  ASSERT_TRUE(ui);
  // Set before the cells are redrawn, so that their words are measured with real letters.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}, {"Gold", 100}, {"VipLvl", 15}});
  orv::test::inEachLanguage([&] {
    for (int month = 1; month <= 12; ++month) {
      TimeEventM->syncSevTime(at(15, month));
      // The loop has no bound of its own, because the months differ in length: it ends at the
      // first n beyond the cells drawn, such as 32 for a month of 31.
      for (int n = 1;; ++n) {
        std::vector<int> vips(static_cast<size_t>(n - 1), 0);
        Json list = Json::array();
        for (int v : vips) list.push_back({{"SiVipLvl", v}});
        // The clock stands on the 15th and the last sign-in on the 14th, so with n - 1 rewards
        // signed, reward n is the one to sign today.
        signM->init(Json{{"LstSignT", at(14, month)},
                         {"SignNum", n - 1},
                         {"ReSignNum", 0},
                         {"ServerOpentTime", TimeEventM->time(2025, 12, 1, 0, 0, 0)},
                         {"SignLst", list},
                         {"ShareT", 0}});
        V().refresh();
        if (static_cast<size_t>(n) > V().cells().size()) break;
        // Day 5 is seen as the one to sign when n is 5 and as signed when n is 6. For n = 1 the
        // first value is day 0, which has no cell and is skipped.
        for (int day : {n - 1, n}) {
          engine::ui::Widget* cell = V().cellWidget(day);
          if (!cell) continue;
          SCOPED_TRACE(testing::Message() << "month " << month << ", day " << day << (day == n ? " to sign" : " signed"));
          std::vector<engine::ui::Text*> words;
          collectIn(*cell, words);
          ASSERT_GE(words.size(), 2u);
          const engine::Rect box = orv::test::worldBox(*cell);
          for (size_t i = 0; i < words.size(); ++i) {
            SCOPED_TRACE(words[i]->getString());
            const engine::Rect w = orv::test::worldBox(*words[i]);
            EXPECT_TRUE(orv::test::boxWithin(w, box));
            // Starting at i + 1 compares each pair once and no word with itself.
            for (size_t j = i + 1; j < words.size(); ++j)
              EXPECT_FALSE(orv::test::boxesOverlap(w, orv::test::worldBox(*words[j]))) << words[j]->getString();
          }
        }
        // Leaves the whole lambda and not just this month, so one bad cell does not repeat its
        // failure through the rest of the table.
        if (HasFailure()) return;
      }
    }
  });
}

// A day signed carries a stamp over its reward, and the stamp hides none of
// the cell's words: the day it marks, the VIP badge and the reward's count
// are each drawn over it or kept off it, in real letters of both languages.
TEST_F(SignView, TheStampMarksTheRewardAndHidesNoWordOfItsCell) {
  ASSERT_TRUE(ui);
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    // Redraws the fixture's month, with its four stamped days, in the current language and with
    // the real letters set above.
    V().refresh();
    ASSERT_EQ(stamped(), (std::vector<int>{1, 2, 3, 4}));
    for (int day : stamped()) {
      SCOPED_TRACE(testing::Message() << "day " << day);
      engine::ui::Widget* cell = V().cellWidget(day);
      ASSERT_NE(cell, nullptr);
      engine::Node* stamp = cell->seekByName("Stamp");
      ASSERT_NE(stamp, nullptr);
      const engine::Rect stampBox = orv::test::worldBox(*stamp);
      // It still marks the reward: it stands on the reward's picture.
      engine::Node* picture = nullptr;
      // The picture has no name to look up, so it is found by elimination: a direct child below
      // the stamp that is not text. If several fit, the last in the child list is taken.
      for (const auto& c : cell->getChildren())
        if (c->getLocalZOrder() < stamp->getLocalZOrder() && !dynamic_cast<engine::ui::Text*>(c.get())) picture = c.get();
      ASSERT_NE(picture, nullptr);
      EXPECT_TRUE(orv::test::standOnEachOther(stampBox, orv::test::worldBox(*picture)));
      std::vector<engine::ui::Text*> words;
      collectIn(*cell, words);
      ASSERT_GE(words.size(), 3u);  // the day, "Signed", the count
      for (auto* w : words) {
        // The word's own branch of the cell decides whether it is drawn
        // before the stamp or after it.
        engine::Node* branch = w;
        while (branch->getParent() != cell) branch = branch->getParent();
        // Z orders compare only between siblings, hence the climb to the cell's direct child. An
        // equal order does not count as drawn after, so such a word must keep off the stamp.
        const bool drawnAfter = branch->getLocalZOrder() > stamp->getLocalZOrder();
        EXPECT_TRUE(drawnAfter || !orv::test::standOnEachOther(orv::test::worldBox(*w), stampBox)) << w->getString();
      }
    }
  });
}

}  // namespace
}  // namespace orv::app::models_test
