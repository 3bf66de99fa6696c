// The escort screen's counts, its two purchase boxes and the robbery report
// against a scripted game server: the counts with the bought ones, the
// boxes' prices by the day's purchases, the VIP limit and too few diamonds
// before anything is sent, a purchase reply that lands after its box closed,
// and the report listing the newest first, reusing its rows, dropping the
// rows a shorter reply no longer holds and skipping entries without a robbery.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/common/LangM.h"
#include "app/escort/EscortScreenHost.h"
#include "app/uitab/common/recordPanel/escortRecord.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/escort/report/EscortReport.h"
#include "app/uitab/escort/times/EscortTimes.h"
#include "app/uitab/escort/times/escortBuyDialogBox.h"
#include "app/uitab/escort/times/robBuyDialogBox.h"
#include "engine/ui/ListView.h"

#include "engine/ui/ImageView.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::escort_times_test {
namespace {

using Json = nlohmann::json;
using escortUi::EscortBuyBox;
using escortUi::escortBuyDialogBox;
using escortUi::robBuyDialogBox;

constexpr const char* kBuyEscortReq = "msgid_P_BUY_ESCORT_NUM_REQ";
constexpr const char* kBuyEscortAck = "msgid_P_BUY_ESCORT_NUM_ACK";
constexpr const char* kBuyRobReq = "msgid_P_BUY_ROB_NUM_REQ";
constexpr const char* kLogReq = "msgid_P_GETESORTLOG_REQ";
constexpr const char* kLogAck = "msgid_P_GETESORTLOG_ACK";

std::string timesLine(const char* label, int64_t n) {
  return getLangTxt(label) + ": " + std::to_string(n) + getLangTxt("次");
}

class EscortTimesScreen : public escort_screen_host::EscortScreenHost {
 protected:
  void ok(EscortBuyBox& box) {
    box.sBtn()->simulateTouch(engine::ui::TouchEventType::Began);
    box.sBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
    settle(0.5);
  }
  // A robbery log entry of that robber and time.
  static Json logEntry(int64_t robber, int64_t when) {
    return {{"LogIf",
             {{"ChlgID", robber},
              {"ChlgTime", when},
              {"ChlgRlt", 0},
              {"RobCoin", 120},
              {"NoteType", 0},
              {"ChlgMsg", ""},
              {"DpsData", ""}}},
            {"BaseIf", {{"PlayerID", robber}, {"Nickname", "R" + std::to_string(when)}, {"MID", 1}, {"Lvl", 30}}}};
  }
  // Opens the report with the server answering that log.
  void openReport(const Json& log, std::optional<int> num = std::nullopt) {
    peer.answer(kLogReq, kLogAck,
                Json{{"ErrCode", 0}, {"Num", num.value_or(static_cast<int>(log.size()))}, {"LogLst", log}}.dump());
    const size_t asked = requests(kLogReq);
    controller->showReport();
    ASSERT_TRUE(settleUntil([&] { return requests(kLogReq) == asked + 1; }));
    settle(0.3);
  }
  std::vector<std::string> reportNames() const {
    std::vector<std::string> out;
    for (const auto& row : controller->report()->rows()) out.push_back(row->enemyName().getString());
    return out;
  }
};

TEST_F(EscortTimesScreen, TheCountsAndTheBoxesFollowTheDaysPurchases) {
  struct Case {
    const char* name;
    int vip, escortNum, robNum, boughtE, boughtR;
    int64_t gold;
    int64_t escortsLeft, robsLeft, escortPrice, robPrice;
    const char* okOpens;  // nullptr: the purchase is sent
  };
  // The shipped VIP table: VIP 4 may buy one escort a day, VIP 15 ten of each.
  for (const Case& c : std::vector<Case>{
           {"3 started none bought", 15, 3, 0, 0, 0, 500, 2, 8, 20, 10, nullptr},
           {"8 robbed 2 bought", 15, 0, 8, 0, 2, 500, 5, 2, 20, 20, nullptr},
           {"the third escort purchase", 15, 0, 0, 2, 0, 500, 7, 8, 100, 10, nullptr},
           {"the ninth escort and tenth robbery", 15, 0, 0, 8, 9, 5000, 13, 17, 800, 100, nullptr},
           {"40 diamonds for 50", 15, 0, 0, 1, 1, 40, 6, 9, 50, 10, "costNotEnough"},
           {"at the VIP limit the last price", 4, 0, 0, 1, 0, 500, 6, 8, 20, 10, "costVipDB"},
           {"more made than allowed", 15, 7, 9, 0, 0, 500, -2, -1, 20, 10, nullptr},
       }) {
    SCOPED_TRACE(c.name);
    Player->setVipLvl(c.vip);
    CostM->create();
    CostM->setData(EVF_BuyENum, c.boughtE);
    CostM->setData(EVF_BuyRobNum, c.boughtR);
    Player->setGold(c.gold);
    EscortM->init(escortIf(c.escortNum, c.robNum));
    open();
    EXPECT_EQ(controller->times()->escortText(), timesLine("可护送", c.escortsLeft));
    EXPECT_EQ(controller->times()->robText(), timesLine("可打劫", c.robsLeft));
    auto rob = robBuyDialogBox::create(controller->wrapper());
    EXPECT_EQ(rob->price(), c.robPrice);
    rob->removeFromParent();
    auto box = escortBuyDialogBox::create(controller->wrapper());
    EXPECT_EQ(box->price(), c.escortPrice);
    const size_t sent = requests(kBuyEscortReq);
    ok(*box);
    if (c.okOpens) {
      EXPECT_NE(onLayer(c.okOpens), nullptr);
      settle(0.5);
      EXPECT_EQ(requests(kBuyEscortReq), sent);
    } else {
      EXPECT_TRUE(settleUntil([&] { return requests(kBuyEscortReq) == sent + 1; }));
    }
    close();
  }
}

// Both counts read whole on their plates, left of the plus, in either
// language, with two-digit counts.
TEST_F(EscortTimesScreen, TheCountsReadWholeOnTheirPlates) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    Player->setVipLvl(15);
    CostM->create();
    CostM->setData(EVF_BuyENum, 8);
    CostM->setData(EVF_BuyRobNum, 9);
    EscortM->init(escortIf(0, 0));
    open();
    const std::pair<const BaseLabel*, const char*> counts[] = {
        {controller->times()->escortLabel(), escortUi::EscortTimes::kEscortTitle},
        {controller->times()->robLabel(), escortUi::EscortTimes::kRobTitle}};
    for (const auto& [label, plateName] : counts) {
      SCOPED_TRACE(plateName);
      ASSERT_NE(label, nullptr);
      auto* plate = controller->layoutRoot()->seekByName(plateName);
      ASSERT_NE(plate, nullptr);
      for (const std::string& line : label->label().getLines()) EXPECT_EQ(line.find("..."), std::string::npos) << line;
      EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(label->label()), orv::test::worldBox(*plate)))
          << label->getString();
    }
    close();
  });
}

TEST_F(EscortTimesScreen, TouchingATitleOpensItsBox) {
  Player->setVipLvl(15);
  CostM->create();
  EscortM->init(escortIf());
  open();
  for (const char* title : {escortUi::EscortTimes::kEscortTitle, escortUi::EscortTimes::kRobTitle}) {
    SCOPED_TRACE(title);
    auto* w = controller->layoutRoot()->seekByNameAs<engine::ui::Widget>(title);
    ASSERT_NE(w, nullptr);
    // The plus stands on the plate's middle line, centred 30 in from its right
    // end, just right of the count.
    const engine::Rect plate = orv::test::worldBox(*w);
    int pluses = 0;
    for (const auto& child : w->getChildren()) {
      auto* pic = dynamic_cast<const engine::ui::ImageView*>(child.get());
      if (!pic || pic->getTexture().name.find("add_1.png") == std::string::npos) continue;
      ++pluses;
      const engine::Vec2 at = orv::test::boxCentre(orv::test::worldBox(*pic));
      EXPECT_NEAR(at.x, plate.maxX() - 30, 0.5f);
      EXPECT_NEAR(at.y, orv::test::boxCentre(plate).y, 0.5f);
    }
    EXPECT_EQ(pluses, 1);
    w->simulateTouch(engine::ui::TouchEventType::Began);
    w->simulateTouch(engine::ui::TouchEventType::Ended);
    settle(0.1);
  }
  EXPECT_NE(onLayer("escortBuyDialogBox"), nullptr);
  EXPECT_NE(onLayer("robBuyDialogBox"), nullptr);
}

TEST_F(EscortTimesScreen, APurchaseReplyAfterItsBoxClosedStillCounts) {
  Player->setVipLvl(15);
  CostM->create();
  CostM->setData(EVF_BuyENum, 1);
  Player->setGold(500);
  EscortM->init(escortIf(3));
  open();
  auto box = escortBuyDialogBox::create(controller->wrapper());
  ok(*box);
  ASSERT_TRUE(settleUntil([&] { return requests(kBuyEscortReq) == 1; }));
  settle(0.5);  // the box is gone
  EXPECT_EQ(onLayer("escortBuyDialogBox"), nullptr);
  // The server's total wins, whatever the counter showed.
  peer.push(kBuyEscortAck, Json{{"ErrCode", 0}, {"CurGold", 450}, {"BuyENum", 4}, {"LstBuyENumT", serverNow()}}.dump());
  ASSERT_TRUE(settleUntil([&] { return CostM->getNum(EVF_BuyENum) == 4; }));
  EXPECT_EQ(Player->getGold(), 450);
  EXPECT_EQ(controller->times()->escortText(), timesLine("可护送", 5 - 3 + 4));
  // A refused purchase changes nothing.
  peer.push(kBuyEscortAck, Json{{"ErrCode", 7}}.dump());
  settle(0.5);
  EXPECT_EQ(CostM->getNum(EVF_BuyENum), 4);
  EXPECT_EQ(requests(kBuyRobReq), 0u);
}

TEST_F(EscortTimesScreen, TheReportListsTheNewestFirstAndShowsOnlyTheLastReply) {
  EscortM->init(escortIf());
  open();
  const Json three = Json::array({logEntry(7, 100), logEntry(8, 300), logEntry(9, 200)});
  openReport(three);
  EXPECT_EQ(reportNames(), (std::vector<std::string>{"R300", "R200", "R100"}));
  const auto first = controller->report()->rows();

  // Opening again asks again and reuses the rows.
  controller->report()->hide();
  settle(0.5);
  openReport(three);
  EXPECT_EQ(requests(kLogReq), 2u);
  EXPECT_EQ(controller->report()->rows(), first);
  EXPECT_EQ(controller->report()->list()->getItemCount(), 3u);

  struct Case {
    const char* name;
    Json log;
    std::optional<int> num;
    std::vector<std::string> shown;
  };
  Json noLogIf = logEntry(5, 500);
  noLogIf.erase("LogIf");
  for (const Case& c : std::vector<Case>{
           {"a shorter reply", Json::array({logEntry(7, 400)}), std::nullopt, {"R400"}},
           {"Num below the list", three, 2, {"R300", "R100"}},
           {"Num above the list", Json::array({logEntry(7, 100)}), 5, {"R100"}},
           {"an entry without its robbery", Json::array({noLogIf, logEntry(7, 100), 3}), std::nullopt, {"R100"}},
           {"an empty log", Json::array(), std::nullopt, {}},
       }) {
    SCOPED_TRACE(c.name);
    controller->report()->applyLog(Json{{"ErrCode", 0}, {"Num", c.num.value_or(c.log.size())}, {"LogLst", c.log}});
    EXPECT_EQ(reportNames(), c.shown);
    EXPECT_EQ(controller->report()->list()->getItemCount(), c.shown.size());
    // An empty log says so on the list; one with rows shows no such line.
    EXPECT_EQ(controller->report()->emptyNote().shown(), c.shown.empty());
  }
  ASSERT_NE(controller->report()->emptyNote().line(), nullptr);
  EXPECT_EQ(controller->report()->emptyNote().line()->getString(), getLangTxt("暂无护送战讯"));
  EXPECT_FALSE(controller->report()->emptyNote().line()->getString().empty());
}

}  // namespace
}  // namespace orv::app::escort_times_test
