// The slot ratings over the real models: one table of hero, worn items, bag,
// coin and levels against the rated slot; the lists per sub-kind; a
// read-only view; the slot buttons bound to the ratings.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/equip/EquipTables.h"
#include "app/models/BagM.h"
#include "app/models/EquipSelectorVO.h"
#include "app/models/ModM.h"
#include "app/models/Player.h"
#include "app/models/goods/Equip.h"
#include "app/roster/RosterFixture.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "app/uitab/heroEquip/EquipSelector.h"
#include "engine/ui/Layout.h"
#include "support/LogCapture.h"

namespace orv::app::equip_slot_states_test {
namespace {

using json = nlohmann::json;
using Held = std::vector<std::pair<int, int64_t>>;

// Each test builds its own player, hero and bag through setUp and then rates them with a real
// EquipSelectorVO, so the expected states follow from the models and the item tables together.
class SlotStates : public roster_test::RosterFixture {
 protected:
  // A fresh player at `playerLvl` with `coin`, owning `hero` at `heroLvl`
  // wearing `worn`, with `held` in the bag.
  Hero& setUp(int hero, int heroLvl, json worn, const Held& held, int playerLvl = 30, int64_t coin = 0) {
    // The models outlive a single case, so the old state is cleared and the bag emptied before
    // anything is added. Without this, items held in one row of a table would change the ratings
    // of the next.
    ModM->clear();
    enter(playerLvl);
    BagM->init({{"Num", 0}, {"GoodsLst", json::array()}});
    Player->setCoin(coin);
    json block = roster_test::heroBlock(hero, 10, 1, heroLvl);
    block["EquipIf"] = std::move(worn);
    Hero& h = own(block);
    for (auto [id, n] : held) BagM->setGoodsNumByID(id, n, false);
    return h;
  }
  // The order of the list is kept, so comparing the ids also checks the sorting.
  static std::vector<int64_t> ids(const EquipSelectorVO::ItemList& list) {
    std::vector<int64_t> out;
    for (const auto& e : list) out.push_back(e->getId());
    return out;
  }
};

// Together the rows fix which proposal wins. With item 1 worn, held item 3 beats the composition
// of item 2 and gives state 4. Once the edit lowers item 3 to the same base power, the composition
// wins with state 5.
TEST_F(SlotStates, TheRatingOfOneSlotByWhatIsWornHeldComposableAndPaid) {
  struct Case {
    const char* what;
    int hero, heroLvl;
    json worn;
    Held held;
    int slot, state;
    // The marker is the id of the proposed item: 3 when the held item 3 wins, 2 when the
    // composition does. It is empty when there is nothing to propose, and kUnfitDamageTypeMarker
    // when a held item fails on damage type alone.
    std::optional<int> marker;
    // This is the rating the slot would have without the composition. With item 1 held and item 2
    // composable, the slot is rated 5 for item 2, and this part keeps state 3 with marker 1.
    std::optional<EquipSlotPlain> stateSec = std::nullopt;
    // A worn item can be raised up to this level and no further. At team level 30, an item at 29
    // is rated 6 and one at 30 is rated 7, however much coin there is.
    int playerLvl = 30;
    // The next level of item 1 costs 200, so 199 leaves the slot at 7 and exactly 200 lifts it to
    // 6.
    int64_t coin = 0;
    std::vector<equip_test::EquipRowEdit> edits = {};
  };
  const json item1At3 = {{{"ID", 1}, {"Pos", 3}}};
  const json club49At3 = {{{"ID", 49}, {"Pos", 3}}};
  const std::vector<Case> cases = {
      // Hero 2 (career kind 3) wears the club 49 of use level 1; the sceptre
      // 97 of the same use level is stronger.
      {"a stronger held item of the same use level, no coin", 2, 30, club49At3, {{97, 1}}, 3, 7, std::nullopt},
      {"a stronger held item of the same use level, coin for a level", 2, 30, club49At3, {{97, 1}}, 3, 6, std::nullopt,
       std::nullopt, 30, 1000},
      {"a composition lacking only the worn item", 1, 20, item1At3, {{28001, 1}}, 3, 5, 2},
      {"a held item and a composition of equal base power", 1, 20, item1At3, {{28001, 1}, {3, 1}}, 3, 5, 2,
       std::nullopt, 30, 0,
       {{3, {{"AttrID1", 12}, {"AttrVal1", 15}, {"AttrID2", 11}, {"AttrVal2", 250}, {"AttrID3", 0}, {"AttrVal3", 0}}}}},
      {"a held item above the composition", 1, 20, item1At3, {{28001, 1}, {3, 1}}, 3, 4, 3},
      {"a better held item above the hero's level", 1, 19, item1At3, {{3, 1}}, 3, 6, std::nullopt, std::nullopt, 30,
       1000},
      {"the worn item at the team level", 1, 30, {{{"ID", 1}, {"Pos", 3}, {"Lvl", 30}}}, {{26001, 40}}, 3, 7, std::nullopt,
       std::nullopt, 30, 1000000},
      {"the worn item one below the team level", 1, 30, {{{"ID", 1}, {"Pos", 3}, {"Lvl", 29}}}, {{26001, 1}}, 3, 6,
       std::nullopt, std::nullopt, 30, 1000000},
      {"the next level one coin short", 1, 30, item1At3, {}, 3, 7, std::nullopt, std::nullopt, 30, 199},
      {"the next level paid exactly", 1, 30, item1At3, {}, 3, 6, std::nullopt, std::nullopt, 30, 200},
      {"an empty slot with two copies of a fitting item", 1, 20, json::array(), {{2, 2}}, 4, 3, 2},
      {"an empty slot weaker than a composition", 1, 20, json::array(), {{1, 1}, {28001, 1}}, 3, 5, 2,
       EquipSlotPlain{3, 1}},
      // Item 1 made for career kind 2 only, or for spell heroes only.
      {"an empty slot with nothing usable and a composition", 1, 20, json::array(), {{1, 1}, {28001, 1}}, 3, 5, 2,
       EquipSlotPlain{1, std::nullopt}, 30, 0, {{1, {{"FitHeroCareerKind", "2"}}}}},
      {"an empty slot whose held item fails the damage type only", 2, 30, json::array(), {{9002, 1}}, 3, 1,
       kUnfitDamageTypeMarker},
      {"the same with a composition", 1, 20, json::array(), {{1, 1}, {28001, 1}}, 3, 5, 2,
       EquipSlotPlain{1, kUnfitDamageTypeMarker}, 30, 0, {{1, {{"EpCareerID", 2}}}}},
      {"nothing held", 1, 20, json::array(), {}, 5, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<props::EquipProp> table;
    std::unique_ptr<props::ScopedTableStandIn<props::EquipProp>> standIn;
    if (!c.edits.empty()) {
      table = equip_test::equipTableWith(c.edits);
      ASSERT_TRUE(table);
      standIn = std::make_unique<props::ScopedTableStandIn<props::EquipProp>>(*table);
    }
    Hero& hero = setUp(c.hero, c.heroLvl, c.worn, c.held, c.playerLvl, c.coin);
    EquipSelectorVO vo;
    vo.reset(c.hero);
    ASSERT_EQ(vo.getState().size(), 6u);
    const EquipSlotState& s = *vo.stateOf(c.slot);
    EXPECT_EQ(s.state, c.state);
    EXPECT_EQ(s.marker, c.marker);
    EXPECT_EQ(s.stateSec, c.stateSec);
    // The pointers are compared, so the rating has to refer to the hero's own item and not to a
    // copy. For an empty slot both sides are null.
    EXPECT_EQ(s.equip, hero.getEquipByDressPos(c.slot));
    for (const EquipSlotState& any : vo.getState()) EXPECT_NE(any.state, 2);
    // The real table has to be back before the next row, which may have no edits of its own.
    standIn.reset();
  }
}

TEST_F(SlotStates, TheListsOfASubKindAreOrderedAndHoldEachItemOnce) {
  // Hero 1 (career kind 1, physical) at level 20: 1, 2 and 3 fit; 6 needs
  // level 30; 13 is for career kind 2; the bow 25 is a spell item.
  setUp(1, 20, json::array(), {{1, 2}, {2, 1}, {3, 1}, {6, 1}, {13, 1}, {25, 1}});
  EquipSelectorVO vo;
  EXPECT_TRUE(vo.getAllEquipLstBySubKind(2).empty());  // before the first rating
  vo.reset(1);
  // Item 1 is held twice and still appears once. The order follows neither the ids nor the order
  // in which the items were added.
  EXPECT_EQ(ids(vo.getAllEquipLstBySubKind(2)), (std::vector<int64_t>{3, 2, 13, 1, 6, 25}));
  // With this bag the three narrower lists come out the same: 13, 6 and 25 are missing from each
  // of them.
  EXPECT_EQ(ids(vo.getCanUseLvlEquipLstBySubKind(2)), (std::vector<int64_t>{3, 2, 1}));
  EXPECT_EQ(ids(vo.getAllFitCareerLstBySubKind(2)), (std::vector<int64_t>{3, 2, 1}));
  EXPECT_EQ(ids(vo.getCanUseFitCareerLstBySubKind(2)), (std::vector<int64_t>{3, 2, 1}));
  // Nothing of sub-kind 1 is held, and sub-kind 4 does not exist, as the six slots make three
  // pairs. Both give an empty list.
  EXPECT_TRUE(vo.getAllEquipLstBySubKind(1).empty());
  EXPECT_TRUE(vo.getAllEquipLstBySubKind(4).empty());
  EXPECT_EQ(vo.stateOf(3)->marker, 3);
}

TEST_F(SlotStates, AReadOnlyViewProposesNothing) {
  // The bag and the coin offer a stronger item, a composition, an item for slot 1 and paid levels,
  // so a proposal leaking into the read-only view would show up.
  const Hero& hero = setUp(1, 20, {{{"ID", 1}, {"Pos", 3}}}, {{28001, 1}, {1025, 1}, {3, 1}}, 30, 100000);
  EquipSelectorVO vo;
  vo.reset(1, &hero, true);
  for (int slot = 1; slot <= 6; ++slot) {
    EXPECT_EQ(vo.stateOf(slot)->state, slot == 3 ? 7 : 1) << slot;
    EXPECT_EQ(vo.stateOf(slot)->marker, std::nullopt) << slot;
  }
  // The editable view of the same hero has proposals.
  vo.reset(1);
  EXPECT_EQ(vo.stateOf(3)->state, 4);
  EXPECT_EQ(vo.stateOf(1)->state, 3);
}

TEST_F(SlotStates, TheSelectionSurvivesRatingsAndEveryRatingIsPosted) {
  setUp(1, 20, {{{"ID", 1}, {"Pos", 3}}}, {});
  int posts = 0;
  ObjNotificationM->addEventListener(EQUIP_SELECTOR_UPDATE, [&posts] { ++posts; }, "slot_states_test");
  EquipSelectorVO vo;
  // Before a slot or kind is selected, the getters return an empty optional rather than a default.
  EXPECT_EQ(vo.getSelectedPosState(), std::nullopt);
  EXPECT_EQ(vo.getSelctedKind(), std::nullopt);
  vo.reset(1);
  EXPECT_EQ(posts, 1);
  vo.setSelectedPos(3);
  vo.setSelectedKind(2);
  vo.setSelectedKind(4);  // ignored
  BagM->setGoodsNumByID(3, 1, false);
  vo.refreshData();
  // Only the refresh adds a post. The bag change before it was made silently, or the count would
  // be higher.
  EXPECT_EQ(posts, 2);
  EXPECT_EQ(vo.getSelectedPos(), 3);
  // Kind 2 is still selected because the 4 was ignored, and a rating does not reset the selection.
  EXPECT_EQ(vo.getSelctedKind(), EquipSelectorVO::subKindName(2));
  EXPECT_EQ(vo.getSelectedPosState(), 4);
  ASSERT_NE(vo.getSelectedPosEquip(), nullptr);
  EXPECT_EQ(vo.getSelectedPosEquip()->getId(), 1);
  EXPECT_TRUE(vo.current());
}

// Six slot images on a panel, as a screen's layout holds them.
std::shared_ptr<engine::ui::Layout> slotPanel() {
  auto panel = engine::ui::Layout::create();
  for (int slot = 1; slot <= 6; ++slot) {
    auto image = engine::ui::Layout::create();
    // EquipSelector finds the slot images by these names. A slot whose name is missing gets no
    // button.
    image->setName("Image_equip_btn" + std::to_string(slot));
    image->setContentSize({80, 80});
    panel->addChild(image);
  }
  return panel;
}

TEST_F(SlotStates, TheSlotButtonsShowTheRatingsAndReportTaps) {
  Hero& hero = setUp(1, 20, {{{"ID", 1}, {"Pos", 3}}}, {{3, 1}});
  auto panel = slotPanel();
  auto selector = EquipSelector::create(1, *panel, false);
  std::vector<EquipSlotPick> picks;
  selector->setSelEvent([&picks](const EquipSlotPick& p) { picks.push_back(p); });
  for (int slot = 1; slot <= 6; ++slot) {
    ASSERT_NE(selector->btn(slot), nullptr);
    // The integer division pairs the slots: 1 and 2 give 1, 3 and 4 give 2, 5 and 6 give 3.
    EXPECT_EQ(selector->btn(slot)->getSubkind(), (slot + 1) / 2);
  }
  // Item 3 fits both slots of its pair. Slot 3 wears the weaker item 1 and is rated 4, while slot
  // 4 is empty and is rated 3.
  EXPECT_EQ(selector->btn(3)->getState(), 4);
  EXPECT_EQ(selector->btn(4)->getState(), 3);
  selector->select(*selector->btn(4));
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].state, 3);
  EXPECT_EQ(picks[0].subKind, 2);
  EXPECT_EQ(picks[0].marker, 3);
  EXPECT_EQ(selector->prevSelectBtn(), selector->btn(4));
  EXPECT_EQ(selector->vo()->getSelectedPos(), 4);

  // Another view-model's rating after the hero's items changed: the strip
  // rates its own hero again before it shows anything.
  hero.rmvEquipOperate(3);
  EquipSelectorVO other;
  other.reset(1);
  // Slot 3 is empty now with item 3 still in the bag, so it drops from 4 to 3. The strip was never
  // refreshed directly; the other view-model's post reached it.
  EXPECT_EQ(selector->btn(3)->getState(), 3);

  // A read-only strip reports a tap on an empty slot and highlights nothing.
  auto readOnlyPanel = slotPanel();
  auto viewer = EquipSelector::create(1, *readOnlyPanel, true, &hero);
  std::vector<EquipSlotPick> seen;
  viewer->setSelEvent([&seen](const EquipSlotPick& p) { seen.push_back(p); });
  viewer->select(*viewer->btn(5));
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(viewer->prevSelectBtn(), nullptr);
  EXPECT_EQ(viewer->vo()->getSelectedPos(), std::nullopt);

  // Each strip hears the ratings under its own key: one leaving keeps the other.
  viewer->onExit();
  // Both items are removed from the bag, since either would fit the empty slot 3 and keep it from
  // falling to state 1.
  BagM->setGoodsNumByID(1, 0, false);
  BagM->setGoodsNumByID(3, 0, false);
  selector->vo()->refreshData();
  EXPECT_EQ(selector->btn(3)->getState(), 1);
  selector.reset();
  other.refreshData();  // a dead strip is not reached
}

TEST_F(SlotStates, ALayoutWithoutASlotImageLogsAndLeavesThatSlotOut) {
  setUp(1, 20, json::array(), {});
  auto panel = slotPanel();
  panel->seekByName("Image_equip_btn6")->removeFromParent();
  // The capture has to start before the strip is created, because the missing image is logged
  // during creation.
  test::LogCapture logs;
  auto selector = EquipSelector::create(1, *panel, false);
  EXPECT_EQ(selector->btn(6), nullptr);
  EXPECT_NE(selector->btn(5), nullptr);
  EXPECT_TRUE(logs.contains("Image_equip_btn6"));
}

}  // namespace
}  // namespace orv::app::equip_slot_states_test
