// The VIP screen over a scripted game server: reached from the router and
// the menu's VIP button on either page; page 1 walks the levels with each
// level's functions, their values and the new ones marked; page 2 lists the
// offers in display order as read-only text under the no-recharge note, with
// the first-purchase bonus until an item was bought; the progress to the next
// level; and a recharge notice from the server refreshing the open screen.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "support/ScreenFixture.h"
#include "app/models/Player.h"
#include "app/models/vip/VipM.h"
#include "app/props/vipbuyprop.h"
#include "app/props/vipnumprop.h"
#include "app/props/vipopenfuncprop.h"
#include "app/uitab/vip/UIVipController.h"
#include "engine/ui/Button.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

class VipScreen : public ScreenFixture {
 protected:
  VipScreen() {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 20}, {"Gold", 50}, {"VipLvl", 2}, {"VipExp", 200}});
    vipM->init(Json::object());
  }
  ~VipScreen() override {
    if (ui) ScenesM->destroyCCSUI(ui->getRealName());
  }
  UIVipController& open(int page) {
    ui = MenuM->clickVip(page);
    EXPECT_TRUE(ui);
    auto* c = ui ? dynamic_cast<UIVipController*>(ui->getControler()) : nullptr;
    EXPECT_NE(c, nullptr);
    return *c;
  }
  static bool contains(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }
  void click(engine::ui::Widget* w) {
    ASSERT_NE(w, nullptr);
    tapNode(*w);
    runFor(0.1);
  }
  // The requests the server saw, heartbeats left out.
  size_t requests() const {
    size_t n = 0;
    for (const auto& f : peer.frames())
      if (f.msgID != orv::test::ScriptedTcpPeer::idOf("msgid_P_HEARTBEAT_REQ")) ++n;
    return n;
  }
  // Every button below a node.
  static int buttonsUnder(engine::Node& n) {
    int count = dynamic_cast<engine::ui::Button*>(&n) ? 1 : 0;
    for (auto& c : n.getChildren()) count += buttonsUnder(*c);
    return count;
  }

  UIControlPtr ui;
};

TEST_F(VipScreen, PageOneWalksTheLevelsWithTheirFunctionsAndValues) {
  auto& s = open(1);
  EXPECT_EQ(s.page(), UIVipController::kPrivileges);
  EXPECT_EQ(s.shownLevel(), 2);  // the player's own level first
  const auto& funcs = props::vipopenfuncprop();
  // Level 2 adds the hero dungeon reset to what levels 0 and 1 opened.
  EXPECT_EQ(s.newFunctions(), std::vector<int>({1}));
  ASSERT_EQ(s.privilegeLines().size(), funcs.getVipLvlOpenAllFuncSet(2).size() + 1);
  EXPECT_TRUE(contains(s.privilegeLines()[0], "150"));  // what level 2 needs
  const auto* vit = props::vipnumprop().getProp(3, 2);
  ASSERT_NE(vit, nullptr);
  const auto all = funcs.getVipLvlOpenAllFuncSet(2);
  const size_t at = static_cast<size_t>(std::find(all.begin(), all.end(), 3) - all.begin()) + 1;
  EXPECT_EQ(s.privilegeLines()[at], getLangTxt("购买体力") + ": " + std::to_string(vit->Num));

  struct Step {
    std::function<void()> act;
    int64_t level;
    bool prev, next;
    std::vector<int> fresh;
  };
  const Step steps[] = {
      {[&] { click(s.nextButton()); }, 3, true, true, {22, 26}},
      {[&] { s.showLevel(7); }, 7, true, true, {}},  // a level that opens nothing new
      {[&] { s.showLevel(99); }, 15, true, false, {}},
      {[&] { s.showLevel(-4); }, 0, false, true, funcs.getCurVipLvlOpenFuncSet(0)},
      {[&] { click(s.prevButton()); }, 0, false, true, funcs.getCurVipLvlOpenFuncSet(0)},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.level);
    step.act();
    EXPECT_EQ(s.shownLevel(), step.level);
    EXPECT_EQ(s.prevButton()->isVisible(), step.prev);
    EXPECT_EQ(s.nextButton()->isVisible(), step.next);
    EXPECT_EQ(s.newFunctions(), step.fresh);
    EXPECT_EQ(s.privilegeLines().size(), funcs.getVipLvlOpenAllFuncSet(static_cast<int>(step.level)).size() + 1);
  }
}

TEST_F(VipScreen, PageTwoListsTheOffersAsTextAndSendsNothing) {
  connect();
  const int64_t now = TimeEventM->getTimes() - TimeEventM->timeZoneDifTime();
  vipM->init({{"BuyNum", {{{"PID", 2}, {"ResetFlag", 1}}}}, {"MCRcEndT", now + 86400 * 3 + 60}});
  const size_t sent = requests();
  auto& s = open(2);
  EXPECT_EQ(s.page(), UIVipController::kRecharge);
  const auto& offers = s.offerLines();
  ASSERT_EQ(offers.size(), 10u);
  auto item = [](int pid) { return props::vipbuyprop().getProp(pid); };
  // Display order: the month card, the permanent card, then item 9.
  EXPECT_TRUE(contains(offers[0], item(3)->RcSubject.pick()) && contains(offers[0], "9.99"));
  EXPECT_TRUE(contains(offers[0], getLangTxt("月卡剩余")));
  EXPECT_TRUE(contains(offers[1], item(5)->RcSubject.pick()));
  EXPECT_TRUE(contains(offers[2], item(9)->RcSubject.pick()) && contains(offers[2], item(9)->FirstEncExtDesc.pick()));
  // Item 2 (order 4) was bought: its ordinary bonus shows, not the first one.
  EXPECT_TRUE(contains(offers[3], item(2)->RcSubject.pick()) && contains(offers[3], item(2)->EncDesc.pick()));
  EXPECT_FALSE(contains(offers[3], item(2)->FirstEncExtDesc.pick()));
  // Item 10's price is shown as written.
  EXPECT_TRUE(contains(offers[8], item(10)->RcSubject.pick()) && contains(offers[8], "  1998  "));
  auto* root = ui->getWidget();
  ASSERT_NE(root, nullptr);
  auto* note = root->seekByNameAs<engine::ui::Text>("Label_note");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->getString(), getLangTxt("本版本暂不支持充值"));
  auto* page = root->seekByName("Panel_recharge");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isVisible());
  EXPECT_FALSE(root->seekByName("Panel_privilege")->isVisible());
  EXPECT_EQ(buttonsUnder(*page), 0);  // nothing to buy with
  runFor(0.5);
  for (int i = 0; i < 5; ++i) pump();
  EXPECT_EQ(requests(), sent);
  // The tabs switch the pages.
  click(s.tabButton(1));
  EXPECT_EQ(s.page(), UIVipController::kPrivileges);
  EXPECT_FALSE(page->isVisible());
}

TEST_F(VipScreen, TheProgressToTheNextLevelAndAtTheTop) {
  struct Case {
    int64_t level, exp;
    std::string text;
    float percent;
  };
  const Case cases[] = {
      {2, 200, getLangTxt("VIP经验") + " 200/300", 200 * 100.0f / 300},
      {0, 0, getLangTxt("VIP经验") + " 0/60", 0},
      {14, 499999, getLangTxt("VIP经验") + " 499999/500000", 499999 * 100.0f / 500000},
      {15, 500000, getLangTxt("您的VIP等级已升至最高等级"), 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Player->setVipLvl(c.level);
    Player->setVipExp(c.exp);
    auto& s = open(1);
    EXPECT_TRUE(contains(s.progressText(), c.text)) << s.progressText();
    EXPECT_FLOAT_EQ(s.progressPercent(), c.percent);
    if (c.level < 15) {
      const int missing = c.level == 2 ? 100 : c.level == 0 ? 60 : 1;
      std::string word = getLangTxt("再充值");
      while (!word.empty() && word.back() == ' ') word.pop_back();
      EXPECT_TRUE(contains(s.progressText(), word + " " + std::to_string(missing) + " ")) << s.progressText();
    }
    ScenesM->destroyCCSUI(ui->getRealName());
    ui = nullptr;
  }
}

TEST_F(VipScreen, InEnglishTheRechargeLinesWordsStandApart) {
  BuildConfig en = config();
  en.ORVANE_LANGUAGE = "en";
  ScopedBuildConfig english(en);
  Player->setVipLvl(0);
  Player->setVipExp(0);
  auto& s = open(1);
  EXPECT_TRUE(contains(s.progressText(), "Recharge 60 Diamonds more to become VIP 1")) << s.progressText();
}

TEST_F(VipScreen, TheMenuButtonOpensItAndARechargeNoticeRefreshesIt) {
  connect();
  MenuM->clickMenu("vipBg");
  ui = ScenesM->getCurCCSUI();
  ASSERT_TRUE(ui);
  ASSERT_NE(dynamic_cast<UIVipController*>(ui->getControler()), nullptr);
  auto& s = *dynamic_cast<UIVipController*>(ui->getControler());
  EXPECT_EQ(s.page(), UIVipController::kPrivileges);
  const int before = s.refreshes();
  peer.push("msgid_P_RECHARGE_SUCCESS_NTF",
            R"({"CurGold":350,"VipIf":{"VipLvl":3,"VipExp":500,"BuyNum":[{"PID":9,"ResetFlag":1}]},"PID":9,"GiveGold":300})");
  ASSERT_TRUE(until([&] { return s.refreshes() > before; }));
  EXPECT_TRUE(contains(s.progressText(), "500/600")) << s.progressText();
  // Item 9 is bought now: its ordinary bonus replaces the first one.
  const auto* nine = props::vipbuyprop().getProp(9);
  EXPECT_TRUE(contains(s.offerLines()[2], nine->EncDesc.pick()));
  EXPECT_FALSE(contains(s.offerLines()[2], nine->FirstEncExtDesc.pick()));
  // Closed, the screen leaves no listener behind: a later notice reaches nothing.
  s.close();
  ui = nullptr;
  EXPECT_TRUE(ScenesM->realNamesOf(UIVipController::kName).empty());
  peer.push("msgid_P_RECHARGE_SUCCESS_NTF", R"({"CurGold":360,"VipIf":{"VipLvl":3,"VipExp":510},"PID":1,"GiveGold":30})");
  ASSERT_TRUE(until([&] { return Player->getGold() == 360; }));
}

}  // namespace
}  // namespace orv::app::models_test
