// The strengthening page and its panel against a loopback game server: the
// redraw at its edges (no stones, stones, the common top, the end of a row),
// the refusals (team level, stones, coin, both), a held button that goes on
// once per finished effect and never has two requests out, a bag change
// while a request is out, the quick sheet's plan and its single request,
// the page's own listeners, and a reply that refuses the request.
#include "EquipPageFixture.h"

#include "app/ObjNotificationM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/EquipEvents.h"
#include "app/models/HeroM.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/common/equip/EquipMaterialMsg.h"
#include "app/uitab/heroAttr/heroEquipSelector/cultivate/EquipStrenMain.h"
#include "app/uitab/heroEquip/EquipStrenPanel.h"
#include "engine/ui/TextBMFont.h"

#include "engine/ui/ImageView.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::equip_page_test {
namespace {

using engine::ui::TouchEventType;

class StrenPage : public EquipPageFixture {
 protected:
  EquipStrenPanel& open(HeroEquip& item) {
    page = EquipStrenMain::create(root.get(), host);
    page->setData(item);
    page->setBackEvent([this] { page->removeFromParent(); });
    layer->addChild(page, 10);
    return *page->strenPanel();
  }
  static json ack(int lvl, int64_t coin, int64_t stones) {
    return {{"ErrCode", 0},
            {"CurIf",
             {{"CurCoin", coin},
              {"GoodsLst", {{{"ID", 26001}, {"Num", stones}}}},
              {"HEIf", {{"EqpLst", {{{"Pos", 3}, {"Lvl", lvl}}}}}}}}};
  }
  size_t requests() { return sent("msgid_P_STRENGTHEN_REQ").size(); }
  // The reply plays the strengthening effect; the panel redraws (and a held
  // button goes on) once the effect has ended.
  void answer(size_t n, int lvl, int64_t coin, int64_t stones, HeroEquip& item) {
    replyAfter("msgid_P_STRENGTHEN_REQ", n, "msgid_P_STRENGTHEN_ACK", ack(lvl, coin, stones));
    ASSERT_TRUE(until([&] { return item.getLvl() == lvl; }));
    runFor(kEffectEnds);
  }
  static constexpr double kEffectEnds = 1.0;
  int gainTexts(const EquipStrenPanel& panel) const {
    int n = 0;
    for (const auto& c : panel.getChildren())
      if (dynamic_cast<engine::ui::TextBMFont*>(c.get())) ++n;
    return n;
  }

  std::shared_ptr<EquipStrenMain> page;
};

TEST_F(StrenPage, TheRedrawAtEachEdgeOfTheTable) {
  struct Case {
    const char* what;
    int item, lvl;
    std::string mark, next, cost;
    size_t stones;
    bool blockShown, topPrompt;
  };
  const std::string max = getLangTxt("max");
  for (const Case& c : std::vector<Case>{
           {"a level that needs no stones", 1, 18, "+18", "19", "1600", 0, true, false},
           {"a level with one stone", 1, 25, "+25", "26", "3000", 1, true, false},
           {"the common top level", 1, 90, "+90", max, "0", 0, false, true},
           // An item the table never strengthens says so, not "max" on level 0.
           {"an item the table gives no strengthening", 9001, 0, "+0", getLangTxt("无法强化"), "0", 0, true, false},
       }) {
    SCOPED_TRACE(c.what);
    HeroM->clear();
    HeroEquip& item = wear(c.item, c.lvl);
    EquipStrenPanel& p = open(item);
    EXPECT_EQ(p.levelMark()->getString(), c.mark);
    EXPECT_EQ(p.nextLvlValue()->getString(), c.next);
    EXPECT_EQ(p.curLvlValue()->getString(), std::to_string(c.lvl));
    EXPECT_EQ(p.curPowerValue()->getString(), std::to_string(item.getPower()));
    EXPECT_EQ(p.costValue()->getString(), c.cost);
    // The coin picture stands between the caption (ending at the line's
    // origin) and the amount, centred on the line, clear of the hint above.
    ASSERT_NE(p.costCoin(), nullptr);
    const engine::Rect coin = p.costCoin()->getBoundingBox(), amount = p.costValue()->getBoundingBox();
    EXPECT_GE(coin.minX(), 0);
    EXPECT_LE(coin.maxX(), amount.minX());
    EXPECT_NEAR(coin.minY() + coin.size.height / 2, amount.minY() + amount.size.height / 2, 0.5);
    EXPECT_LT(p.costCoin()->getParent()->convertToWorldSpace({0, coin.maxY()}).y,
              p.hintLab()->convertToWorldSpace({0, 0}).y);
    EXPECT_EQ(p.chart()->childs().size(), c.stones);
    // The divider runs across the panel's middle, not from it.
    int dividers = 0;
    for (const auto& child : p.getChildren()) {
      auto* pic = dynamic_cast<const engine::ui::ImageView*>(child.get());
      if (!pic || pic->getTexture().name.find("division.png") == std::string::npos) continue;
      ++dividers;
      EXPECT_NEAR(orv::test::boxCentre(orv::test::worldBox(*pic)).x, orv::test::boxCentre(orv::test::worldBox(p)).x, 0.5f);
    }
    EXPECT_EQ(dividers, 1);
    EXPECT_EQ(p.infoBlock()->isVisible(), c.blockShown);
    EXPECT_EQ(p.prompt() && p.prompt()->isVisible(), c.topPrompt);
    if (c.next == max) {
      EXPECT_EQ(p.nextPowerValue()->getString(), std::to_string(item.getPower()));
    }
    // Either button at the end of the row only tells so again.
    if (p.strenGetMax()) {
      p.onStrenTouch(TouchEventType::Began);
      p.onStrenTouch(TouchEventType::Ended);
      p.strenAllControl();
      ASSERT_TRUE(p.prompt());
      EXPECT_TRUE(p.prompt()->isVisible());
      EXPECT_EQ(p.prompt()->label().getString(),
                getLangTxt(c.topPrompt ? "该装备已经强化到顶级"
                                       : c.lvl == 0 ? EquipStrenPanel::kNoStrenText : "已达强化上限"));
    }
    page->removeFromParent();
  }
  EXPECT_EQ(requests(), 0u);
}

// The quick and the plain strengthening buttons stand side by side on the
// panel, apart from each other, in either language's titles.
TEST_F(StrenPage, TheTwoButtonsStandApartInsideThePanel) {
  HeroEquip& item = wear(1, 25);
  orv::test::inEachLanguage([&] {
    EquipStrenPanel& p = open(item);
    ASSERT_TRUE(p.quickButton() && p.strenButton());
    const engine::Rect quick = orv::test::worldBox(*p.quickButton()), stren = orv::test::worldBox(*p.strenButton());
    EXPECT_FALSE(orv::test::boxesOverlap(quick, stren));
    EXPECT_LE(quick.maxX(), stren.minX());
    const engine::Rect panel = orv::test::worldBox(p);
    EXPECT_TRUE(orv::test::boxWithin(quick, panel));
    EXPECT_TRUE(orv::test::boxWithin(stren, panel));
    for (auto* b : {p.quickButton(), p.strenButton()})
      EXPECT_TRUE(orv::test::boxWithin(orv::test::worldBox(b->getOutlineTitle()), orv::test::worldBox(*b)))
          << b->getOutlineTitle().getString();
    page->removeFromParent();
  });
}

TEST_F(StrenPage, RefusalsSendNothingAndTellTheirReason) {
  struct Case {
    const char* what;
    int lvl;
    int64_t coin, stones;
    bool teamLevel, bubble, coinDialog;
  };
  for (const Case& c : std::vector<Case>{
           {"the item at the team level", 30, 1'000'000, 50, true, false, false},
           {"stones short", 25, 1'000'000, 0, false, true, false},
           {"coin short", 25, 10, 50, false, false, true},
           {"both short: the coin alone is told", 25, 10, 0, false, false, true},
       }) {
    SCOPED_TRACE(c.what);
    HeroM->clear();
    bag({{26001, c.stones}, {26002, c.stones}});
    Player->setCoin(c.coin);
    HeroEquip& item = wear(1, c.lvl);
    EquipStrenPanel& p = open(item);
    host->sounds.clear();
    host->lackCoin.clear();
    for (bool quick : {false, true}) {
      if (quick) p.strenAllControl();
      else p.onStrenTouch(TouchEventType::Began);
      EXPECT_FALSE(p.strening());
      EXPECT_EQ(p.sheet(), nullptr);
      EXPECT_EQ(p.prompt() && p.prompt()->isVisible(), c.teamLevel);
      if (c.teamLevel) {
        EXPECT_EQ(p.prompt()->label().getString(),
                  getLangTxt("无法强化") + "\n" + getLangTxt("强化等级不能超过战队等级"));
      }
      EXPECT_EQ(p.bubble() && p.bubble()->isVisible(), c.bubble);
      p.onStrenTouch(TouchEventType::Ended);
    }
    const std::vector<std::string> warned = c.coinDialog ? std::vector<std::string>{}
                                                         : std::vector<std::string>{"error_warning", "error_warning"};
    EXPECT_EQ(host->sounds, warned);
    EXPECT_EQ(host->lackCoin.size(), c.coinDialog ? 2u : 0u);
    if (c.coinDialog) {
      EXPECT_EQ(host->lackCoin[0], getLangTxt("金币不足以完成这次强化，是否使用点金之手") + "?");
    }
    // A touch anywhere takes the bubble and the prompt away.
    if (c.bubble || c.teamLevel) {
      tap(5, 5);
      EXPECT_FALSE(p.bubble() && p.bubble()->isVisible());
      EXPECT_FALSE(p.prompt() && p.prompt()->isVisible());
    }
    page->removeFromParent();
  }
  EXPECT_EQ(requests(), 0u);
}

TEST_F(StrenPage, AHeldButtonGoesOnOncePerEffectWithOneRequestOut) {
  bag({{26001, 10}});
  Player->setCoin(100'000);
  HeroEquip& item = wear(1, 20);
  EquipStrenPanel& p = open(item);
  host->sounds.clear();
  const size_t listeners = ObjNotificationM->listenerCount(EQUIP_STREN_SUCCESS);
  p.onStrenTouch(TouchEventType::Began);
  EXPECT_TRUE(p.strening());
  EXPECT_EQ(sent("msgid_P_STRENGTHEN_REQ").back(), (json{{"HeroID", 1}, {"DressPos", 3}, {"IsOneKey", 0}}));
  EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_STREN_SUCCESS), listeners + 1);

  answer(1, 21, 98'200, 9, item);
  // The effect ended, the panel redrew and the held button sent the next one.
  EXPECT_EQ(p.levelMark()->getString(), "+21");
  EXPECT_EQ(requests(), 2u);
  EXPECT_EQ(host->strengthened, 1);
  EXPECT_EQ(host->sounds, std::vector<std::string>{"attr_equip_stren"});
  EXPECT_GT(gainTexts(p), 0);
  // The release the redraw scheduled passes while that request is out: a
  // fresh press still sends nothing.
  runFor(0.3);
  EXPECT_TRUE(p.strening());
  p.onStrenTouch(TouchEventType::Ended);
  p.onStrenTouch(TouchEventType::Began);
  EXPECT_EQ(requests(), 2u);

  answer(2, 22, 96'200, 8, item);
  EXPECT_EQ(requests(), 3u);
  p.onStrenTouch(TouchEventType::Ended);  // let go during the third
  answer(3, 23, 94'000, 7, item);
  EXPECT_EQ(p.levelMark()->getString(), "+23");
  EXPECT_EQ(host->strengthened, 3);
  runFor(0.3);
  EXPECT_FALSE(p.strening());
  EXPECT_EQ(requests(), 3u);
  EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_STREN_SUCCESS), listeners);
}

TEST_F(StrenPage, ABagChangeWhileARequestIsOutRecountsAndStaysBusy) {
  bag({{26001, 5}});
  Player->setCoin(100'000);
  HeroEquip& item = wear(1, 25);
  EquipStrenPanel& p = open(item);
  EXPECT_EQ(p.chart()->childs()[0].held->getString(), "5");
  p.onStrenTouch(TouchEventType::Began);
  p.onStrenTouch(TouchEventType::Ended);
  ASSERT_EQ(requests(), 1u);
  BagM->setGoodsNumByID(26001, 2);
  page->bagChange();
  EXPECT_EQ(p.chart()->childs()[0].held->getString(), "2");
  runFor(0.5);
  EXPECT_TRUE(p.strening());
  p.onStrenTouch(TouchEventType::Began);
  p.onStrenTouch(TouchEventType::Ended);
  p.strenAllControl();
  EXPECT_EQ(requests(), 1u);
  EXPECT_EQ(p.sheet(), nullptr);
}

TEST_F(StrenPage, TheQuickSheetPlansWhatCoinAndStonesPayAndSendsOneRequest) {
  bag({{26001, 3}});
  Player->setCoin(2000 + 2200);  // stones for three levels, coin for two
  HeroEquip& item = wear(1, 20);
  EquipStrenPanel& p = open(item);
  // The strengthen button was held while a request was out.
  p.setStrening(true);
  p.onStrenTouch(TouchEventType::Began);
  p.setStrening(false);
  ASSERT_TRUE(p.strenOn());
  host->sounds.clear();
  p.strenAllControl();
  ASSERT_NE(p.sheet(), nullptr);
  EXPECT_EQ(host->sounds, std::vector<std::string>{"panel_2_open"});
  EXPECT_EQ(p.sheet()->getCostValue(), 4200);
  EXPECT_EQ(p.sheet()->grid().order, std::vector<int64_t>{26001});
  EXPECT_EQ(p.sheet()->title()->getString(), getLangTxt("强化成功花费"));
  EXPECT_NE(p.sheet()->root()->getParent(), nullptr);
  EXPECT_EQ(requests(), 0u);

  p.confirmSheet();
  EXPECT_EQ(p.sheet(), nullptr);
  EXPECT_FALSE(p.strenOn());
  EXPECT_EQ(sent("msgid_P_STRENGTHEN_REQ"), (std::vector<json>{{{"HeroID", 1}, {"DressPos", 3}, {"IsOneKey", 1}}}));
  answer(1, 22, 0, 1, item);
  EXPECT_EQ(p.levelMark()->getString(), "+22");
  runFor(0.5);
  EXPECT_EQ(requests(), 1u);  // no hold series follows
  EXPECT_FALSE(p.strening());
}

TEST_F(StrenPage, APageKeepsAndDropsOnlyItsOwnListeners) {
  bag({{26001, 5}});
  Player->setCoin(100'000);
  HeroEquip& item = wear(1, 25);
  EquipStrenPanel& p = open(item);
  const size_t before = ObjNotificationM->listenerCount(EQUIP_STREN_SUCCESS);
  const size_t failBefore = ObjNotificationM->listenerCount(EQUIP_STREN_FAIL);
  p.onStrenTouch(TouchEventType::Began);
  p.onStrenTouch(TouchEventType::Ended);
  ASSERT_EQ(ObjNotificationM->listenerCount(EQUIP_STREN_SUCCESS), before + 1);
  ASSERT_EQ(ObjNotificationM->listenerCount(EQUIP_STREN_FAIL), failBefore + 1);
  // A second page over the same item comes and goes: the first keeps its own.
  auto other = EquipStrenMain::create(root.get(), host);
  other->setData(item);
  layer->addChild(other, 11);
  other->removeFromParent();
  EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_STREN_SUCCESS), before + 1);
  answer(1, 26, 97'000, 4, item);
  EXPECT_EQ(p.levelMark()->getString(), "+26");
  EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_STREN_SUCCESS), before);
  EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_STREN_FAIL), failBefore);

  // Closed while a request is out: nothing of the page stays on the bus.
  runFor(0.3);
  p.onStrenTouch(TouchEventType::Began);
  p.onStrenTouch(TouchEventType::Ended);
  host->sounds.clear();
  page->goBack();
  EXPECT_EQ(host->sounds, std::vector<std::string>{"panel_2_close"});
  EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_STREN_SUCCESS), before);
  EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_STREN_FAIL), failBefore);
  std::weak_ptr<EquipStrenMain> gone = page;
  page.reset();
  answer(2, 27, 95'000, 3, item);
  EXPECT_TRUE(gone.expired());
}

TEST_F(StrenPage, ARefusedReplyShowsItsPromptAndGivesThePanelBack) {
  bag({{26001, 5}});
  Player->setCoin(100'000);
  HeroEquip& item = wear(1, 25);
  EquipStrenPanel& p = open(item);
  const size_t before = ObjNotificationM->listenerCount(EQUIP_STREN_SUCCESS);
  p.onStrenTouch(TouchEventType::Began);
  p.onStrenTouch(TouchEventType::Ended);
  replyAfter("msgid_P_STRENGTHEN_REQ", 1, "msgid_P_STRENGTHEN_ACK", {{"ErrCode", 40}});
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  EXPECT_EQ(prompts, std::vector<int>{40});
  EXPECT_FALSE(p.strening());
  EXPECT_EQ(item.getLvl(), 25);
  EXPECT_EQ(p.levelMark()->getString(), "+25");
  EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_STREN_SUCCESS), before);
  p.onStrenTouch(TouchEventType::Began);
  EXPECT_EQ(requests(), 2u);
}

TEST_F(StrenPage, ThePageStaysShutBelowTheOpeningLevel) {
  const int open = *props::buildopenprop().openLevel(STREN_OPEN);
  for (auto [lvl, locked] : std::vector<std::pair<int, bool>>{{open - 1, true}, {open, false}}) {
    SCOPED_TRACE(lvl);
    enter(lvl);
    const auto text = EquipStrenMain::lockedText();
    EXPECT_EQ(text.has_value(), locked);
    if (text) {
      EXPECT_EQ(*text, getLangTxt("开放装备强化的战队等级为") + std::to_string(open));
    }
  }
}

}  // namespace
}  // namespace orv::app::equip_page_test
