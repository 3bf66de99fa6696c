// The skill tab against a scripted loopback game server: the level cap and
// the prices, the coin and point checks in their order, a held "+" chaining
// one request at a time 0.05 s after each answer, the battle skill's choice
// and its toasts, locked slots, read-only, the tutorial's raise and a
// refused raise; and the skill-point counter's countdown, maximum and
// drawing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/TimeEventM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/HeroEvents.h"
#include "app/guide/GuideM.h"
#include "app/heroAttr/HeroScreenFixture.h"
#include "app/models/Player.h"
#include "app/models/Skill.h"
#include "app/models/cost/CostM.h"
#include "app/props/skillprop.h"
#include "app/props/skillupprop.h"
#include "app/uitab/costDialongBox/skill/costSkillDB.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/heroAttr/heroSkill/introduceimg.h"
#include "app/uitab/heroAttr/heroSkill/skillPanel.h"
#include "app/uitab/heroAttr/heroSkill/skillPoint.h"
#include "app/uitab/heroAttr/heroSkill/skillView.h"
#include "app/uitab/vip/costNotEnough.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/Button.h"
#include "support/InEachLanguage.h"
#include "support/Toasts.h"
#include "engine/ui/ImageView.h"
#include "support/WorldBox.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::hero_screen_test {
namespace {

constexpr const char* kUpReq = "msgid_P_HERO_UP_SKILL_REQ";
constexpr const char* kUpAck = "msgid_P_HERO_UP_SKILL_ACK";
constexpr const char* kSelReq = "msgid_P_HERO_SEL_SKILL_REQ";
constexpr const char* kSelAck = "msgid_P_HERO_SEL_SKILL_ACK";
constexpr const char* kPointsReq = "msgid_P_GET_SKILLP_REQ";
constexpr const char* kPointsAck = "msgid_P_GET_SKILLP_ACK";

// Hero 1: slots 1 and 3 active, 2 and 4 passive.
Json skillHero(int colour, int lvl, std::vector<int> skills) {
  return Json{{"ID", 1}, {"Color", colour}, {"Star", 3}, {"Lvl", lvl}, {"Exp", 0}, {"SelSkill", 1}, {"SkillLvl", skills}};
}

class SkillTab : public HeroScreenFixture {
 protected:
  SkillTab() { afterEachFrame = [this] { pump(); }; }

  skillPanel& openTab(const Json& hero, int64_t coins = 1000000, int64_t points = 10,
                      std::optional<bool> readOnly = std::nullopt) {
    Player->setCoin(coins);
    Player->setPointByClient(points, 60);
    own({hero});
    ui = UIHeroAttrController::open(ownList({1}), 1, readOnly, std::nullopt, defaultHeroAttrPartMakers());
    EXPECT_TRUE(ui);
    runFor(0.1);
    S().onSkillClick();
    panel = dynamic_cast<skillPanel*>(S().skillPanel());
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  skillView& row(int slot) { return *panel->row(slot); }
  void press(int slot) { row(slot).upButton().simulateTouch(engine::ui::TouchEventType::Began); }
  void lift(int slot) { row(slot).upButton().simulateTouch(engine::ui::TouchEventType::Ended); }
  size_t sent(const char* name = kUpReq) const { return peer.framesNamed(name).size(); }
  Skill& skill(int slot) { return *HeroM->getHeroById(1)->getSkillObjByIdx(slot); }
  // The answer to a raise of slot `slot` to level `lvl`.
  static Json raised(int slot, int lvl, int64_t coins, int64_t points) {
    return Json{{"HeroID", 1}, {"SIdx", slot}, {"Lvl", lvl}, {"CurCoin", coins},
                {"SkillPIf", {{"CurSkillP", points}, {"RefrCD", 60}}}};
  }
  int coinDialogs() { return onLayer<costNotEnough>(); }

  skillPanel* panel = nullptr;
};

TEST_F(SkillTab, PricesFollowTheUpgradeTable) {
  struct Case {
    int slot, level;
    int64_t coins;
  };
  for (const Case& c : {Case{1, 1, 200}, Case{1, 10, 2000}, Case{1, 11, 2300}, Case{4, 1, 20500}}) {
    SCOPED_TRACE(std::to_string(c.slot) + "/" + std::to_string(c.level));
    EXPECT_EQ(props::skillupprop().getUpCost(c.slot, c.level), c.coins);
  }
  openTab(skillHero(40, 30, {11, 1, 1, 1}));
  EXPECT_EQ(row(1).priceLabel().getString(), "2300");
  EXPECT_EQ(row(1).levelLabel().getString(), "Lv.11");
  EXPECT_EQ(row(4).priceLabel().getString(), "20500");
  // The frame rings the icon, and the tick sits just inside its lower right.
  for (int slot = 1; slot <= 4; ++slot) {
    SCOPED_TRACE(slot);
    const engine::Rect icon = orv::test::worldBox(*row(slot).icon().getParent());
    int parts = 0;
    for (const auto& child : row(slot).getChildren()) {
      auto* pic = dynamic_cast<const engine::ui::ImageView*>(child.get());
      if (!pic) continue;
      const std::string& name = pic->getTexture().name;
      const engine::Vec2 at = orv::test::boxCentre(orv::test::worldBox(*pic));
      if (name == skillView::kFrameActive || name == skillView::kFramePassive) {
        ++parts;
        EXPECT_NEAR(at.x, orv::test::boxCentre(icon).x, 0.5f);
        EXPECT_NEAR(at.y, orv::test::boxCentre(icon).y, 0.5f);
      } else if (name == skillView::kTick) {
        ++parts;
        EXPECT_NEAR(at.x, icon.maxX() - 8, 0.5f);
        EXPECT_NEAR(at.y, icon.minY() + 10, 0.5f);
      }
    }
    EXPECT_EQ(parts, 2);
  }
}

TEST_F(SkillTab, TheCapAtTheHerosLevelStopsAHeldButtonAndATapSaysWhy) {
  openTab(skillHero(40, 30, {30, 29, 1, 1}));
  // Greyed at the hero's level, the button still answers a tap: it says why.
  EXPECT_FALSE(row(1).upButton().isBright());
  EXPECT_TRUE(row(1).upButton().isTouchEnabled());
  press(1);
  lift(1);
  runFor(0.2);
  EXPECT_EQ(sent(), 0u);
  EXPECT_EQ(orv::test::toastsUnder(*director->getRunningScene()),
            std::vector<std::string>{getLangTxt(skillView::kAtHeroLevel)});

  // At 29 one raise goes out; its answer reaches the cap and the hold ends.
  peer.answer(kUpReq, kUpAck, raised(2, 30, 900000, 9).dump());
  press(2);
  runFor(0.5);
  EXPECT_EQ(sent(), 1u);
  EXPECT_EQ(skill(2).getData().lvl, 30);
  EXPECT_FALSE(row(2).upButton().isBright());
  EXPECT_FALSE(row(2).mouseDown());
  EXPECT_EQ(Player->getCoin(), 900000);
  EXPECT_EQ(panel->points().curPoint(), 9);
  EXPECT_EQ(bodies(kUpReq).front(), (Json{{"HeroID", 1}, {"SIdx", 2}}));
}

TEST_F(SkillTab, CoinsAreTestedBeforePointsAndExactCoinsAreEnough) {
  struct Case {
    const char* name;
    int64_t coins, points;
    bool sends;
    int dialogs;
    bool purchase;
  };
  const Case cases[] = {
      {"exact coins", 200, 1, true, 0, false},
      {"one coin short", 199, 1, false, 1, false},
      {"no points", 200, 0, false, 0, true},
      {"short of both", 199, 0, false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    peer.clearFrames();
    HeroM->clear();
    openTab(skillHero(40, 30, {1, 1, 1, 1}), c.coins, c.points);
    sounds();
    press(1);
    lift(1);
    runFor(0.1);
    EXPECT_EQ(sent(), c.sends ? 1u : 0u);
    EXPECT_EQ(coinDialogs(), c.dialogs);
    EXPECT_EQ(onLayer<costSkillDB>(), c.purchase ? 1 : 0);
    if (!c.sends) {
      const std::vector<std::string> played = sounds();
      EXPECT_FALSE(played.empty());
      if (!played.empty()) {
        EXPECT_EQ(played.front(), skillView::kNoCoinSound);
      }
    }
    close();
  }
}

TEST_F(SkillTab, AHeldButtonKeepsOneRequestOutAndSendsTheNextFiftyMillisecondsAfterEachAnswer) {
  openTab(skillHero(40, 30, {1, 1, 1, 1}));
  peer.answer(kUpReq, kUpAck, raised(1, 2, 999800, 9).dump(), 0.2);
  press(1);
  runFor(0.15);
  EXPECT_EQ(sent(), 1u);  // the first is still out
  EXPECT_TRUE(row(1).waitingForNetBack());
  // The answer lands near 0.2 s; the next request follows 0.05 s after it.
  ASSERT_TRUE(orv::test::pollUntil([&] { return skill(1).getData().lvl == 2; }, [&] { frame(0.01); }, 2.0));
  peer.answer(kUpReq, kUpAck, raised(1, 3, 999600, 8).dump(), 0.2);
  frame(0.01);
  frame(0.01);
  frame(0.01);
  EXPECT_EQ(sent(), 1u);
  ASSERT_TRUE(orv::test::pollUntil([&] { return sent() == 2u; }, [&] { frame(0.01); }, 2.0));
  ASSERT_TRUE(orv::test::pollUntil([&] { return skill(1).getData().lvl == 3; }, [&] { frame(0.01); }, 2.0));
  lift(1);
  runFor(0.3, 0.01);
  EXPECT_EQ(sent(), 2u);  // lifting ends the repeat
  EXPECT_EQ(row(1).levelLabel().getString(), "Lv.3");
}

TEST_F(SkillTab, ChoosingTheBattleSkillAndItsToasts) {
  openTab(skillHero(40, 30, {1, 1, 1, 1}));
  EXPECT_TRUE(row(1).tick().isVisible());
  EXPECT_FALSE(row(3).tick().isVisible());
  // The selected skill and a passive one send nothing.
  row(1).onIconTouch(engine::ui::TouchEventType::Ended);
  row(2).onIconTouch(engine::ui::TouchEventType::Ended);
  runFor(0.1);
  EXPECT_EQ(sent(kSelReq), 0u);
  const std::vector<std::string> shown = toasts();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], "This is a passive skill and cannot be chosen");

  peer.answer(kSelReq, kSelAck, Json{{"HeroID", 1}, {"SIdx", 3}}.dump());
  row(3).onIconTouch(engine::ui::TouchEventType::Ended);
  runFor(0.2);
  EXPECT_EQ(bodies(kSelReq).front(), (Json{{"HeroID", 1}, {"SelSIdx", 3}}));
  EXPECT_EQ(HeroM->getHeroById(1)->getSelectSKill(), std::optional<int>(3));
  EXPECT_TRUE(row(3).tick().isVisible());
  EXPECT_FALSE(row(1).tick().isVisible());
}

TEST_F(SkillTab, ColourTwentyOpensTwoSlotsAndNamesTheColoursOfTheOthers) {
  openTab(skillHero(20, 30, {1, 1, 0, 0}));
  EXPECT_TRUE(row(1).isOpen());
  EXPECT_TRUE(row(2).isOpen());
  EXPECT_FALSE(row(3).isOpen());
  EXPECT_EQ(row(3).lockText(), "Promote the hero to  Blue  to unlock");
  EXPECT_EQ(row(4).lockText(), "Promote the hero to  Purple  to unlock");
  EXPECT_FALSE(row(3).upButton().isVisible());
  EXPECT_TRUE(row(3).iconGray());
  EXPECT_FALSE(row(1).iconGray());
}

// Every hero's skill rows, open (beside the raise button) and locked (the
// unlock line across the row): the name stays left of the button and the
// line inside the row, whole and no smaller than the floor, in either
// language.
TEST_F(SkillTab, EveryHerosSkillNamesAndUnlockLinesKeepToTheirRows) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  std::set<int> ids;
  for (const props::SkillRow& r : props::skillprop().rows())
    if (r.HeroID >= 1 && r.HeroID <= 999) ids.insert(r.HeroID);
  ASSERT_FALSE(ids.empty());
  orv::test::inEachLanguage([&] {
    for (int colour : {10, 40}) {
      SCOPED_TRACE(colour);
      close();
      HeroM->clear();
      openTab(Json{{"ID", 1}, {"Color", colour}, {"Star", 3}, {"Lvl", 30}, {"Exp", 0}, {"SkillLvl", {1, 1, 1, 1}}});
      for (int id : ids) {
        SCOPED_TRACE(id);
        Json h{{"ID", id}, {"Color", colour}, {"Star", 3}, {"Lvl", 30}, {"Exp", 0}, {"SkillLvl", {1, 1, 1, 1}}};
        if (!HeroM->getHeroById(id)) HeroM->addHero(h);
        panel->setSkill(*HeroM->getHeroById(id));
        for (int slot = 1; slot <= 4; ++slot) {
          skillView& v = row(slot);
          SCOPED_TRACE(v.nameLabel().getString());
          const engine::Rect rowBox = orv::test::worldBox(v);
          const engine::Rect name = orv::test::worldBox(v.nameLabel());
          EXPECT_TRUE(orv::test::boxWithin(name, rowBox));
          if (v.upButton().isVisible()) {
            EXPECT_LE(name.maxX(), orv::test::worldBox(v.upButton()).minX());
          }
          EXPECT_GE(v.nameLabel().getDrawnFontSize(), v.nameLabel().getFontSize() * engine::ui::Text::kShrinkFloor);
          for (const std::string& l : v.nameLabel().getLines()) EXPECT_EQ(l.find("..."), std::string::npos) << l;
          // No picture of the row but its plate stands on the name: the
          // icon's frame, the kind's tag and the coin are drawn with it.
          for (const auto& c : v.getChildren()) {
            auto* picture = dynamic_cast<engine::ui::ImageView*>(c.get());
            if (!picture || !picture->isVisible() || picture->getLocalZOrder() == 0) continue;
            const engine::Rect box = orv::test::worldBox(*picture);
            EXPECT_FALSE(orv::test::standOnEachOther(name, box))
                << picture->getName() << " z " << picture->getLocalZOrder() << " at " << box.minX() << ".." << box.maxX()
                << ", " << box.minY() << ".." << box.maxY() << "; the name " << name.minX() << ".." << name.maxX() << ", "
                << name.minY() << ".." << name.maxY();
          }
          if (v.isOpen()) continue;
          EXPECT_FALSE(v.lockText().empty());
          for (int i = 0; i < 3; ++i) {
            const engine::ui::Text& part = v.lockLabel(i);
            if (part.getString().empty()) continue;
            SCOPED_TRACE(part.getString());
            EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(part), rowBox));
            EXPECT_GE(part.getFontSize() * part.getScale(), part.getFontSize() * engine::ui::Text::kShrinkFloor);
          }
        }
      }
    }
  });
}

TEST_F(SkillTab, ReadOnlyChangesNothingButTooltipsOpen) {
  openTab(skillHero(40, 30, {1, 1, 1, 1}), 1000000, 10, true);
  EXPECT_FALSE(row(1).upButton().isVisible());
  row(3).onIconTouch(engine::ui::TouchEventType::Ended);
  row(1).doUpSkill();
  runFor(0.1);
  EXPECT_EQ(sent(kSelReq), 0u);
  EXPECT_EQ(sent(), 0u);
  EXPECT_EQ(panel->points().pointDesc1().getString(), "");
  EXPECT_FALSE(panel->buyButton()->isEnabled());
  row(2).simulateTouch(engine::ui::TouchEventType::Began);
  EXPECT_TRUE(panel->pointer().isVisible());
  row(2).simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_FALSE(panel->pointer().isVisible());
}

TEST_F(SkillTab, TheTutorialRaisesOnceOnReleaseAndGoesOnEvenWhenCapped) {
  openTab(skillHero(40, 30, {1, 30, 1, 1}));
  const std::string name = std::string(skillView::kGuidePrefix) + "2";
  EXPECT_EQ(GuideM->forwardGuideTouch(name, engine::ui::TouchEventType::Began), std::optional<bool>(false));
  EXPECT_EQ(GuideM->forwardGuideTouch(name, engine::ui::TouchEventType::Ended), std::optional<bool>(true));
  runFor(0.1);
  EXPECT_EQ(sent(), 0u);
  const std::string first = std::string(skillView::kGuidePrefix) + "1";
  EXPECT_EQ(GuideM->forwardGuideTouch(first, engine::ui::TouchEventType::Ended), std::optional<bool>(true));
  runFor(0.1);
  EXPECT_EQ(sent(), 1u);
  EXPECT_FALSE(row(1).mouseDown());
}

TEST_F(SkillTab, ARefusedRaiseFreesTheRowAtOnceAndChangesNothing) {
  openTab(skillHero(40, 30, {1, 1, 1, 1}));
  peer.answer(kUpReq, kUpAck, Json{{"ErrCode", 40}}.dump());
  press(1);
  lift(1);
  runFor(0.2);
  EXPECT_EQ(sent(), 1u);
  EXPECT_FALSE(row(1).waitingForNetBack());
  EXPECT_EQ(prompts, std::vector<int>{40});
  EXPECT_EQ(skill(1).getData().lvl, 1);
  EXPECT_EQ(Player->getCoin(), 1000000);
  // A raise for a hero the player does not own changes nothing either.
  peer.answer(kUpReq, kUpAck, Json{{"HeroID", 77}, {"SIdx", 1}, {"Lvl", 5}, {"CurCoin", 5}}.dump());
  press(1);
  lift(1);
  runFor(0.2);
  EXPECT_EQ(sent(), 2u);
  EXPECT_EQ(Player->getCoin(), 1000000);
}

TEST_F(SkillTab, EachSelectionAsksForThePointsAndTheAnswerRedraws) {
  openTab(skillHero(40, 30, {1, 1, 1, 1}), 1000000, 3);
  ASSERT_TRUE(until([&] { return sent(kPointsReq) == 1u; }));
  peer.answer(kPointsReq, kPointsAck, Json{{"SkillPIf", {{"CurSkillP", 0}, {"RefrCD", 75}}}}.dump());
  S().onAttrClick();
  S().onSkillClick();
  ASSERT_TRUE(orv::test::pollUntil([&] { return panel->points().curPoint() == 0; }, [&] { frame(); }, 5.0));
  EXPECT_EQ(sent(kPointsReq), 2u);
  EXPECT_EQ(panel->points().pointDesc1().getString(), "Skill Points: 0");
  EXPECT_EQ(panel->points().pointDesc2().getString(), "(01:15)");
  EXPECT_TRUE(panel->buyButton()->isEnabled());
  panel->buyButton()->simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_EQ(onLayer<costSkillDB>(), 1);
  EXPECT_EQ(onLayer<costVipDB>(), 0);
}

TEST_F(SkillTab, TheDaysLastPurchaseMadeOpensTheVipNoticeAndAPurchaseReplyCountsTheDay) {
  openTab(skillHero(40, 30, {1, 1, 1, 1}), 1000000, 0);
  Player->setGold(100000);
  CostM->create();  // the day's counters at the player's VIP level
  ASSERT_TRUE(CostM->getOperaObj(EVF_BuySkillP));
  const std::optional<int64_t> limit = CostM->getOperaObj(EVF_BuySkillP)->maxNum();
  ASSERT_TRUE(limit.has_value());
  // One short of the day's limit: the dialog.
  CostM->setDayTotal(EVF_BuySkillP, *limit - 1, TimeEventM->getTimes());
  panel->buyButton()->simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_EQ(onLayer<costSkillDB>(), 1);
  EXPECT_EQ(onLayer<costVipDB>(), 0);
  // Its OK buys the last one; the reply brings points, diamonds and the day's count.
  costSkillDB* dialog = nullptr;
  for (const auto& c : ui->getLayer()->getChildren())
    if (auto* d = dynamic_cast<costSkillDB*>(c.get())) dialog = d;
  ASSERT_NE(dialog, nullptr);
  peer.answer("msgid_P_BUY_SKILLP_REQ", "msgid_P_BUY_SKILLP_ACK",
              Json{{"ErrCode", 0},
                   {"CurGold", 40},
                   {"SkillPIf", {{"CurSkillP", 30}, {"RefrCD", 0}, {"Num", *limit}, {"Time", TimeEventM->getTimes()}}}}
                  .dump());
  tapNode(*(dialog->sBtn()));
  ASSERT_TRUE(until([&] { return panel->points().curPoint() == 30; }));
  EXPECT_EQ(Player->getGold(), 40);
  EXPECT_EQ(CostM->getNum(EVF_BuySkillP), *limit);
  // At the limit the button opens the VIP notice, and no second dialog.
  const int dialogs = onLayer<costSkillDB>();
  panel->buyButton()->simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_EQ(onLayer<costSkillDB>(), dialogs);
  EXPECT_EQ(onLayer<costVipDB>(), 1);
}

// ---- the counter alone ----

class SkillPointCounter : public HeroScreenFixture {
 protected:
  std::shared_ptr<skillPoint> counter(int64_t points, int64_t cd, int vip = 0, bool readOnly = false) {
    Player->setVipLvl(vip);
    Player->setPointByClient(points, cd);
    buy = engine::ui::Button::create();
    auto c = skillPoint::create(readOnly, buy);
    c->setPointData();
    return c;
  }
  std::shared_ptr<engine::ui::Button> buy;
};

TEST_F(SkillPointCounter, TheMaximumFollowsTheVipLevelAndTheCountdownStandsWhenFull) {
  auto c = counter(20, 120, 4);
  EXPECT_EQ(c->maxPoint(), 20);
  EXPECT_EQ(c->pointDesc2().getString(), "(Full)");
  c->pointEvent();
  EXPECT_EQ(c->curCD(), 120);
  c = counter(20, 120, 5);
  EXPECT_EQ(c->maxPoint(), 60);
  c->pointEvent();
  EXPECT_EQ(c->pointDesc2().getString(), "(01:59)");
  c = counter(70, 0, 5);  // more than the maximum after buying
  EXPECT_EQ(c->pointDesc2().getString(), "(Full)");
}

TEST_F(SkillPointCounter, TheLastSecondAddsAPointAndStoresItInThePlayerRecord) {
  auto c = counter(59, 1, 5);
  c->pointEvent();
  EXPECT_EQ(c->pointDesc1().getString(), "Skill Points: 60");
  EXPECT_EQ(c->pointDesc2().getString(), "(Full)");
  EXPECT_EQ(Player->getData()->skillPoint, 60);
  EXPECT_EQ(Player->getData()->skPRefrCD, 120);
}

TEST_F(SkillPointCounter, ACountdownLongerThanThePeriodIsCutWithAWarning) {
  orv::test::LogCapture logs;
  auto c = counter(3, 130);
  c->pointEvent();
  EXPECT_TRUE(logs.contains(skillPoint::kCutWarning));
  EXPECT_EQ(c->pointDesc2().getString(), "(01:59)");
  // The timer ticks once a second on its own.
  runFor(1.2);
  EXPECT_EQ(c->curCD(), 118);
  ObjNotificationM->postEvent(HERO_ATTR_CLOSE);
  EXPECT_FALSE(c->ticking());
  runFor(2.0);
  EXPECT_EQ(c->curCD(), 118);
}

TEST_F(SkillPointCounter, ZeroPointsEnableTheBuyButtonAndReadOnlyShowsNothing) {
  buy = nullptr;
  auto c = counter(0, 75);
  buy->setEnabled(false);
  c->resetPoint();
  EXPECT_EQ(c->pointDesc1().getString(), "Skill Points: 0");
  EXPECT_EQ(c->pointDesc2().getString(), "(01:15)");
  EXPECT_TRUE(buy->isEnabled());
  auto r = counter(0, 75, 0, true);
  EXPECT_EQ(r->pointDesc1().getString(), "");
  EXPECT_EQ(r->pointDesc2().getString(), "");
  EXPECT_FALSE(buy->isEnabled());
  EXPECT_EQ(skillPoint::_toTime(120), "02:00");
}

TEST_F(SkillPointCounter, ANegativeServerCountdownCountsAsNone) {
  Player->setPointByClient(5, 60);
  Player->setSKillPoint(Json{{"SkillPIf", {{"CurSkillP", 4}, {"RefrCD", -30}}}});
  EXPECT_EQ(Player->getData()->skillPoint, 4);
  EXPECT_EQ(Player->getData()->skPRefrCD, 0);
}

}  // namespace
}  // namespace orv::app::hero_screen_test
