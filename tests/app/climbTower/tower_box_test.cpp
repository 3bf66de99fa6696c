// The tower's box panels. The preview: its lines by floor and level (coins
// rounded), a floor without a row, closing by itself or on a tap, once. The
// reward popup over a screen: the reward block's
// rows (resources, goods, new and owned heroes), what it hands back and
// when, entries beyond the announced count, a reply without a block, and
// the hand-back happening once however the popup goes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/cost/DialogHostFixture.h"
#include "app/models/BagM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/uitab/climbTower/TowerBoxNoOpenInfo.h"
#include "app/uitab/climbTower/TowerBoxOpenInfo.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/common/touchInfo/itemInfo.h"
#include "app/uitab/heroPanel/summonHero.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::tower_box_test {
namespace {

using Json = nlohmann::json;

Json tbRecord(int kind, int64_t gain, int64_t total, int64_t goodsId = 0) {
  Json rec = {{"ID", kind}, {"Param1", gain}, {"CurValue", total}};
  if (goodsId) rec["Param2"] = goodsId;
  return Json{{"GoodType", kind}, {"GoodsIf", {{"GoodsIf", rec}}}};
}
Json tbHero(int heroId, int owned, int64_t stoneId = 0, int64_t num = 0) {
  Json hero = {{"HeroID", heroId}, {"GoodType", owned}};
  if (stoneId) hero["GoodsIf"] = Json::array({{{"ID", stoneId}, {"Num", num}}});
  return Json{{"GoodType", HERO_INFO_ID}, {"GoodsIf", {{"HeroIf", hero}}}};
}
Json tbBlock(int num, Json entries) { return Json{{"ErrCode", 0}, {"EncIf", {{"EncNum", num}, {"EncInfo", entries}}}}; }

class TowerBoxOpenInfoPanel : public models_test::DialogHostFixture {
 protected:
  TowerBoxOpenInfoPanel() : DialogHostFixture("towerBoxHost") {}
  // A popup still open hands its records back when the host goes: that
  // happens here, while `handed` still exists.
  ~TowerBoxOpenInfoPanel() override {
    if (host) ScenesM->destroyCCSUI(host->getRealName());
    host.reset();
  }
  // Opens the popup on the host's layer; `handed` collects each hand-back.
  TowerBoxOpenInfo& open(Json reply) {
    auto popup = TowerBoxOpenInfo::create(std::move(reply), host);
    layer()->addChild(popup, 10);
    popup->doInit([this](const Json& records) { handed.push_back(records); });
    popup_ = popup;
    return *popup;
  }
  std::vector<Json> handed;
  std::weak_ptr<TowerBoxOpenInfo> popup_;
};

TEST_F(TowerBoxOpenInfoPanel, RowsAndHandBackFollowTheRewardBlock) {
  struct Case {
    const char* name;
    Json reply;
    int64_t stonesHeld;  // of goods 30001 before the popup
    std::vector<std::string> rows;
    Json handedBack;
    int64_t stonesAtOpen;  // in the bag before confirm
  };
  const Json stone = {{"ID", ERK_Item}, {"Param2", 30001}, {"CurValue", 35}};
  const std::vector<Case> cases = {
      {"empty block", tbBlock(0, Json::array()), 0, {}, Json::array(), 0},
      {"no block at all", Json{{"ErrCode", 0}}, 0, {}, Json::array(), 0},
      {"the block alone", tbBlock(1, Json::array({tbRecord(ERK_Coin, 5, 1005)}))["EncIf"], 0, {"X5"},
       Json::array({{{"ID", ERK_Coin}, {"Param1", 5}, {"CurValue", 1005}}}), 0},
      {"owned hero as ten stones",
       tbBlock(1, Json::array({tbHero(1, 1, 30001, 35)})),
       25,
       {"Ironguard Shard X10"},
       Json::array({stone}),
       35},
      {"coins and an item; the third entry is beyond the count",
       tbBlock(
           2, Json::array({tbRecord(ERK_Coin, 500, 1500), tbRecord(ERK_Item, 2, 7, 1), tbRecord(ERK_Coin, 900, 2400)})),
       0,
       {"X500", "Sword X2"},
       Json::array({{{"ID", ERK_Coin}, {"Param1", 500}, {"CurValue", 1500}},
                    {{"ID", ERK_Item}, {"Param2", 1}, {"CurValue", 7}}}),
       0},
      {"a count above the list reads the list",
       tbBlock(5, Json::array({tbRecord(ERK_Coin, 5, 1005)})),
       0,
       {"X5"},
       Json::array({{{"ID", ERK_Coin}, {"Param1", 5}, {"CurValue", 1005}}}),
       0},
      {"unreadable entries are skipped",
       tbBlock(3, Json::array({"junk", tbRecord(ERK_Item, 1, 1, -4), tbRecord(ERK_Coin, 5, 1005)})),
       0,
       {"X5"},
       Json::array({{{"ID", ERK_Coin}, {"Param1", 5}, {"CurValue", 1005}}}),
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    handed.clear();
    BagM->setGoodsNumByID(30001, c.stonesHeld, false);
    TowerBoxOpenInfo& p = open(c.reply);
    EXPECT_EQ(p.rowTexts(), c.rows);
    EXPECT_EQ(BagM->getNumById(30001), c.stonesAtOpen);
    EXPECT_TRUE(handed.empty());  // nothing before confirm
    p.confirm();
    runFor(0.5);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], c.handedBack);
    EXPECT_TRUE(popup_.expired());
  }
}

TEST_F(TowerBoxOpenInfoPanel, TheTitleStaysOnItsPlateInBothLanguages) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&] {
    TowerBoxOpenInfo& popup = open(tbBlock(0, Json::array()));
    engine::ui::ImageView* plate = popup.titleImg();
    ASSERT_NE(plate, nullptr);
    auto* title = plate->getChildByName("title");
    ASSERT_NE(title, nullptr);
    const engine::Rect box = orv::test::worldBox(*plate), line = orv::test::worldBox(*title);
    EXPECT_GE(line.minX(), box.minX());
    EXPECT_LE(line.maxX(), box.maxX());
    popup.removeFromParent();
  });
}

TEST_F(TowerBoxOpenInfoPanel, ANewHeroJoinsAtOnceWithItsSummonAndIsNotHandedBack) {
  ASSERT_EQ(HeroM->getHeroById(9), nullptr);
  TowerBoxOpenInfo& p = open(tbBlock(1, Json::array({tbHero(9, 0)})));
  EXPECT_NE(HeroM->getHeroById(9), nullptr);  // before any confirm
  ASSERT_EQ(p.rowTexts().size(), 1u);
  EXPECT_TRUE(p.rowTexts()[0].ends_with(" X1"));
  EXPECT_EQ(onLayer<summonHero>().size(), 1u);
  p.confirm();
  runFor(0.5);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0], Json::array());
}

TEST_F(TowerBoxOpenInfoPanel, HoldingAGoodsIconShowsItsBubbleUntilReleased) {
  TowerBoxOpenInfo& p = open(tbBlock(1, Json::array({tbRecord(ERK_Item, 2, 7, 1)})));
  ASSERT_EQ(p.lvContent()->getItems().size(), 1u);
  uiBaseGoodsIcon* icon = nullptr;
  for (const auto& c : p.lvContent()->getItems()[0]->getChildren())
    if (auto* g = dynamic_cast<uiBaseGoodsIcon*>(c.get())) icon = g;
  ASSERT_NE(icon, nullptr);
  icon->simulateTouch(engine::ui::TouchEventType::Began);
  ASSERT_NE(p.itemBubble(), nullptr);
  EXPECT_EQ(p.itemBubble()->getParent(), &p);
  EXPECT_EQ(p.itemBubble()->shownId(), 1);
  icon->simulateTouch(engine::ui::TouchEventType::Canceled);
  EXPECT_EQ(p.itemBubble(), nullptr);
}

TEST_F(TowerBoxOpenInfoPanel, TheRecordsGoBackOnceHoweverThePopupGoes) {
  // Confirm pressed twice while closing.
  TowerBoxOpenInfo& p = open(tbBlock(1, Json::array({tbRecord(ERK_Coin, 500, 1500)})));
  p.confirm();
  runFor(0.1);
  p.confirm();
  runFor(1.0);
  EXPECT_EQ(handed.size(), 1u);

  // The screen closed under the popup.
  handed.clear();
  open(tbBlock(1, Json::array({tbRecord(ERK_Coin, 500, 1500)})));
  ScenesM->destroyCCSUI(host->getRealName());
  host.reset();
  runFor(1.0);
  EXPECT_EQ(handed.size(), 1u);
}

class TowerBoxNoOpenInfoPreview : public models_test::ModelsFixture {
 protected:
  TowerBoxNoOpenInfoPreview() { Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}}); }
  std::shared_ptr<TowerBoxNoOpenInfo> show(int floor, int level) {
    Player->getData()->lvl = level;
    auto p = TowerBoxNoOpenInfo::create(floor);
    if (!p) return p;
    scene->addChild(p);
    p->doInit([this] { ++closed; });
    return p;
  }
  int closed = 0;
};

TEST_F(TowerBoxNoOpenInfoPreview, LinesOfAFloorAtThePlayersLevel) {
  struct Case {
    int floor, level;
    const char* coins;  // rounded, never cut
    const char* sun;  // empty: no sun-money line
  };
  for (const Case c : {Case{1, 40, "X 20000", ""}, Case{3, 40, "X 26000", "X 50"}, Case{5, 11, "X 7700", ""},
                       Case{6, 40, "X 32000", "X 100"}, Case{9, 40, "X 38000", "X 150"}, Case{12, 40, "X 50000", "X 200"},
                       Case{15, 40, "X 160000", "X 500"}}) {
    SCOPED_TRACE(c.floor);
    auto p = show(c.floor, c.level);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->coinLabel(), nullptr);
    EXPECT_EQ(p->coinLabel()->getString(), c.coins);
    if (*c.sun) {
      ASSERT_NE(p->sunLabel(), nullptr);
      EXPECT_EQ(p->sunLabel()->getString(), c.sun);
    } else {
      EXPECT_EQ(p->sunLabel(), nullptr);
    }
    EXPECT_TRUE(p->mysteryLabel()->getString().starts_with("?"));
    // The plate's picture covers the plate, not its upper right (measured on
    // the plate, which pops in from nothing).
    ASSERT_FALSE(p->plate()->getChildren().empty());
    const engine::Rect bg = p->plate()->getChildren().front()->getBoundingBox();
    EXPECT_NEAR(bg.minX(), 0, 0.5f);
    EXPECT_NEAR(bg.minY(), 0, 0.5f);
    EXPECT_NEAR(bg.size.width, p->plate()->getContentSize().width, 0.5f);
    p->removeFromParent();
  }
  // A floor without a row opens nothing.
  EXPECT_EQ(TowerBoxNoOpenInfo::create(0), nullptr);
  EXPECT_EQ(TowerBoxNoOpenInfo::create(16), nullptr);
}

TEST_F(TowerBoxNoOpenInfoPreview, ClosesByItselfOrOnATapAndCallsBackOnce) {
  std::weak_ptr<TowerBoxNoOpenInfo> alone = show(2, 40);
  runFor(1.25);  // pop-in 0.3 s, then most of the wait
  EXPECT_FALSE(alone.expired());
  EXPECT_EQ(closed, 0);
  runFor(0.15);
  EXPECT_EQ(closed, 0);  // fading since 1.3 s
  EXPECT_FALSE(alone.expired());
  runFor(0.15);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(alone.expired());

  closed = 0;
  std::weak_ptr<TowerBoxNoOpenInfo> tapped = show(2, 40);
  runFor(0.02);  // still popping in
  const engine::Vec2 mid = tapped.lock()->plate()->convertToWorldSpace({150, 100});
  tap(mid.x, mid.y);  // the plate keeps its taps
  runFor(0.25);
  EXPECT_EQ(closed, 0);
  tap(5, 5);  // on the layer, off the plate
  tap(5, 5);
  runFor(0.25);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(tapped.expired());
  runFor(2.0);  // the one-second wait never fires afterwards
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace orv::app::tower_box_test
