// The union warehouse: goods in level order with their applicants, the
// player's own application, the change notices, updates before the set-up
// and the shared applicant list.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/common/events/UnionEvents.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "app/models/union/UnionGoodModel.h"
#include "app/models/union/UnionM.h"

namespace orv::app::models_test {
namespace {

using Json = nlohmann::json;

// Builds one warehouse entry in the shape the updates arrive in, and the tests pass such entries
// to the warehouse model. The model must be set up first, since it drops updates until then. After
// that an update adds or changes a good, replaces its two applicant lists, and works out from them
// whether the player has applied. Each change is also posted as an event, which the fixture
// collects in posted.
Json entry(int64_t id, int64_t num, Json free = Json::array(), Json live = Json::array()) {
  // The keys are case-sensitive and the two list names do not share one spelling, so they must
  // stay exactly as written here.
  return {{"GoodsIf", {{"ID", id}, {"Num", num}}}, {"FreePlst", std::move(free)}, {"LivePLst", std::move(live)}};
}

class UnionWarehouse : public ModelsFixture {
 protected:
  UnionWarehouse() {
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 30}});
    record({UNION_GOOD_CHANGE});
  }
  std::vector<int64_t> ids() const {
    std::vector<int64_t> out;
    for (const auto* g : UnionGoodM->getGoodLst()) out.push_back(g->ID);
    return out;
  }
};

TEST_F(UnionWarehouse, UpdatesBeforeTheSetUpAreDroppedAndGoodsKeepLevelOrder) {
  UnionGoodM->updateGoodLst(Json::array({entry(4, 3)}));
  EXPECT_EQ(UnionGoodM->getGoodByID(4), nullptr);
  // The set-up joins two sources: good 3 from the record, and goods 6 and 2 from the second
  // argument. The result is ordered by the goods' levels and not by arrival.
  UnionGoodM->init(Json{{"GoodsLst", Json::array({entry(3, 1)})}}, {6, 2});
  EXPECT_EQ(UnionGoodM->getGoodByID(4), nullptr);  // still lost
  EXPECT_EQ(ids(), (std::vector<int64_t>{2, 3, 6}));  // levels 8, 20, 35
  // A good no chapter drops joins in its level's place.
  UnionGoodM->updateGoodLst(Json::array({entry(4, 2)}));
  EXPECT_EQ(ids(), (std::vector<int64_t>{2, 3, 4, 6}));
  EXPECT_EQ(UnionGoodM->getGoodByID(4)->num, 2);

  struct Free {
    int64_t id;
    bool can;
  };
  for (const Free& f : {Free{4, true}, Free{9, false}, Free{6, false}}) {
    UnionGoodM->updateGoodLst(Json::array({entry(f.id, 1)}));
    EXPECT_EQ(UnionGoodM->getGoodByID(f.id)->canFreeApply, f.can) << f.id;
  }
}

TEST_F(UnionWarehouse, ChangesPostAndTheOwnApplicationFollowsTheLists) {
  UnionGoodM->init(Json::object(), {});
  UnionGoodM->updateGoodLst(Json::array({entry(3, 5)}));
  posted.clear();
  // The same count posts nothing for it; each new list posts.
  UnionGoodM->updateGoodLst(Json::array({entry(3, 5)}));
  // One notice for each of the two applicant lists, even though both are unchanged and empty, and
  // none for the count.
  EXPECT_EQ(posted.size(), 2u);
  UnionGoodM->updateGoodLst(Json::array({entry(3, 5, Json::array(), Json::array({9001}))}));
  ASSERT_NE(UnionGoodM->applyGood(), nullptr);
  EXPECT_EQ(UnionGoodM->applyGood()->ID, 3);
  EXPECT_TRUE(UnionGoodM->applyGood()->isLiveApply);
  // The lists are replaced and not merged, so leaving out player 9001 withdraws the application.
  UnionGoodM->updateGoodLst(Json::array({entry(3, 5)}));
  EXPECT_EQ(UnionGoodM->applyGood(), nullptr);

  UnionGoodM->updateGoodLst(Json::array({entry(3, 5, Json::array({7, 8}), Json::array({8}))}));
  const UnionGood* g = UnionGoodM->getGoodByID(3);
  EXPECT_EQ(g->getPlayerAppType(8), 1);  // in both lists: free
  EXPECT_EQ(g->getPlayerAppType(7), 1);
  EXPECT_EQ(g->getPlayerAppType(5), 0);
  // g is used again after good 2 joins, so a good must keep its address when others are added.
  UnionGoodM->updateGoodLst(Json::array({entry(2, 1, Json::array(), Json::array({5}))}));
  g->setAppPlayerLst(Json::array({{{"PlayerID", 7}, {"MID", 1}, {"Lvl", 9}, {"Nickname", "Ash"}}}));
  // The applicant list is shared by all goods, so this call replaces the one filled for good 3:
  // only Oak is left. Oak's type is 2 because player 5 is in good 2's live list only.
  UnionGoodM->getGoodByID(2)->setAppPlayerLst(Json::array({{{"PlayerID", 5}, {"Lvl", 3}, {"Nickname", "Oak"}}}));
  ASSERT_EQ(UnionGood::getAppPlayerLst().size(), 1u);
  EXPECT_EQ(UnionGood::getAppPlayerLst()[0].name, "Oak");
  EXPECT_EQ(UnionGood::getAppPlayerLst()[0].applyType, 2);
  EXPECT_EQ(UnionGood::getAppPlayerLst()[0].rank, 1);
}

TEST_F(UnionWarehouse, TheWarehouseGoodsAreTheChaptersDrops) {
  const auto all = UnionM->getAllChapterEncs();
  for (int64_t g : UnionM->getOneInsEncs(40001))
    EXPECT_NE(std::find(all.begin(), all.end(), g), all.end()) << g;
  // The drops come in ascending ID order here; the warehouse does its own ordering by level.
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
}

}  // namespace
}  // namespace orv::app::models_test
