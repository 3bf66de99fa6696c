// The tower's box panels. The reward popup over a screen: the reward block's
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
#include "app/uitab/climbTower/TowerBoxOpenInfo.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/common/touchInfo/itemInfo.h"
#include "app/uitab/heroPanel/summonHero.h"

namespace orv::app::tower_box_test {
namespace {

using Json = nlohmann::json;

// Builds one resource or goods entry; the record sits two GoodsIf levels deep. `total` is the
// amount held after the gain, not the gain itself. A goodsId of 0 leaves Param2 out, as for coins,
// which have no goods id.
Json tbRecord(int kind, int64_t gain, int64_t total, int64_t goodsId = 0) {
  Json rec = {{"ID", kind}, {"Param1", gain}, {"CurValue", total}};
  if (goodsId) rec["Param2"] = goodsId;
  return Json{{"GoodType", kind}, {"GoodsIf", {{"GoodsIf", rec}}}};
}
// The inner GoodType tells a new hero (0) from one already owned (1), while the outer one marks
// the entry as a hero. Stones are added only for a non-zero stoneId, and `num` is the total held
// afterwards.
Json tbHero(int heroId, int owned, int64_t stoneId = 0, int64_t num = 0) {
  Json hero = {{"HeroID", heroId}, {"GoodType", owned}};
  if (stoneId) hero["GoodsIf"] = Json::array({{{"ID", stoneId}, {"Num", num}}});
  return Json{{"GoodType", HERO_INFO_ID}, {"GoodsIf", {{"HeroIf", hero}}}};
}
// The announced count is given separately from the entries, so that a test can make the two
// disagree.
Json tbBlock(int num, Json entries) { return Json{{"ErrCode", 0}, {"EncIf", {{"EncNum", num}, {"EncInfo", entries}}}}; }

class TowerBoxOpenInfoPanel : public models_test::DialogHostFixture {
 protected:
  TowerBoxOpenInfoPanel() : DialogHostFixture("towerBoxHost") {}
  // Opens the popup on the host's layer; `handed` collects each hand-back.
  TowerBoxOpenInfo& open(Json reply) {
    auto popup = TowerBoxOpenInfo::create(std::move(reply), host);
    // Once open() returns, the fixture keeps only a weak pointer, so the popup lives as long as
    // the layer or its own closing keeps it. The returned reference must not be used after the
    // popup has gone, and popup_.expired() tells when that is.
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
  // The record handed back for hero stones has the new total but no Param1, and the same goes for
  // ordinary goods. Coin records keep their Param1.
  const Json stone = {{"ID", ERK_Item}, {"Param2", 30001}, {"CurValue", 35}};
  // The stones' row shows the gain worked out from the bag: 25 held and a reported total of 35
  // give X10, and the bag already reads 35 at opening. A count of 2 over three entries drops the
  // third, and a count of 5 over one entry reads just that one. A string entry or a goods id of -4
  // is skipped without losing the coins after it. An empty or absent block still hands back an
  // empty array.
  const std::vector<Case> cases = {
      {"empty block", tbBlock(0, Json::array()), 0, {}, Json::array(), 0},
      {"no block at all", Json{{"ErrCode", 0}}, 0, {}, Json::array(), 0},
      {"the block alone",
       tbBlock(1, Json::array({tbRecord(ERK_Coin, 5, 1005)}))["EncIf"],
       0,
       {"X5"},
       Json::array({{{"ID", ERK_Coin}, {"Param1", 5}, {"CurValue", 1005}}}),
       0},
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
    // The bag must be set before the popup opens, since the stones' gain is the difference from
    // what is held then. It also undoes the total an earlier case left behind.
    BagM->setGoodsNumByID(30001, c.stonesHeld, false);
    TowerBoxOpenInfo& p = open(c.reply);
    EXPECT_EQ(p.rowTexts(), c.rows);
    EXPECT_EQ(BagM->getNumById(30001), c.stonesAtOpen);
    EXPECT_TRUE(handed.empty());  // nothing before confirm
    p.confirm();
    runFor(0.5);
    // Stops the test here if nothing was handed back, because the next line reads the first
    // element.
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], c.handedBack);
    EXPECT_TRUE(popup_.expired());
  }
}

TEST_F(TowerBoxOpenInfoPanel, ANewHeroJoinsAtOnceWithItsSummonAndIsNotHandedBack) {
  // Hero 9 must be missing beforehand, or finding it after opening would prove nothing.
  ASSERT_EQ(HeroM->getHeroById(9), nullptr);
  TowerBoxOpenInfo& p = open(tbBlock(1, Json::array({tbHero(9, 0)})));
  EXPECT_NE(HeroM->getHeroById(9), nullptr);  // before any confirm
  ASSERT_EQ(p.rowTexts().size(), 1u);
  EXPECT_TRUE(p.rowTexts()[0].ends_with(" X1"));
  EXPECT_EQ(onLayer<summonHero>().size(), 1u);
  p.confirm();
  runFor(0.5);
  // The hand-back still happens, with an empty array: the hero has already joined, so there is no
  // record left for the caller to apply.
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0], Json::array());
}

TEST_F(TowerBoxOpenInfoPanel, HoldingAGoodsIconShowsItsBubbleUntilReleased) {
  TowerBoxOpenInfo& p = open(tbBlock(1, Json::array({tbRecord(ERK_Item, 2, 7, 1)})));
  ASSERT_EQ(p.lvContent()->getItems().size(), 1u);
  uiBaseGoodsIcon* icon = nullptr;
  // The row's children are searched by type, so the test does not depend on where the icon stands
  // among them.
  for (const auto& c : p.lvContent()->getItems()[0]->getChildren())
    if (auto* g = dynamic_cast<uiBaseGoodsIcon*>(c.get())) icon = g;
  ASSERT_NE(icon, nullptr);
  // The bubble exists only while the touch lasts. It hangs on the popup itself rather than on the
  // row and shows goods 1, the id from Param2. A cancelled touch must remove it too, because the
  // finger may leave the icon without an ordinary release.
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
  // A tenth of a second after the first press the popup is still closing, so this press reaches a
  // live object and must not hand the records over again.
  p.confirm();
  runFor(1.0);
  EXPECT_EQ(handed.size(), 1u);

  // The screen closed under the popup.
  handed.clear();
  open(tbBlock(1, Json::array({tbRecord(ERK_Coin, 500, 1500)})));
  // Here confirm is never pressed: the screen is destroyed by name and the fixture then gives up
  // its own hold on the host. The records must still arrive exactly once, or the player's models
  // would miss a reward that the server has already granted. The name has to be read before the
  // host is released.
  ScenesM->destroyCCSUI(host->getRealName());
  host.reset();
  runFor(1.0);
  EXPECT_EQ(handed.size(), 1u);
}

}  // namespace
}  // namespace orv::app::tower_box_test
