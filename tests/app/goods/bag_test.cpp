// The bag's lists, counts and events, its compose plan, and the two
// composition requests against a loopback game server.
#include <random>

#include "app/NetworkM.h"
#include "app/models/Player.h"
#include "app/models/goods/BagEquipCompose.h"
#include "app/models/goods/Equip.h"
#include "app/models/HeroTestSupport.h"
#include "app/models/LoopbackGameSession.h"
#include "app/network/MsgID.h"
#include "native/QzNetModule.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/EquipEvents.h"

namespace orv::app::test {
namespace {

class BagModel : public ::testing::Test {
 protected:
  BagModel() {
    ObjNotificationM.install(&bus);
    for (std::string_view ev : {SHOW_ADD_GOODS, GOODS_ADD_HERO_CHIP, NOTICE_VISIBLE, BOX_MARKER_SHOW})
      bus.addEventListener(ev, [this, ev](EventData* p) {
        std::string s(ev);
        if (ev == SHOW_ADD_GOODS && p) s += ":" + std::to_string((*p)["addedNum"].get<int64_t>());
        seen.push_back(s);
      }, "t");
  }
  ~BagModel() override { ObjNotificationM.uninstall(&bus); }
  static json bagIf(std::vector<std::pair<int, int64_t>> items) {
    json l = json::array();
    for (auto [id, n] : items) l.push_back({{"ID", id}, {"Num", n}});
    return {{"Num", l.size()}, {"GoodsLst", l}};
  }
  std::vector<std::string> take() { return std::exchange(seen, {}); }

  ObjNotification bus;
  Bag bag;
  std::vector<std::string> seen;
};

const std::string kShow = std::string(SHOW_ADD_GOODS), kChip = std::string(GOODS_ADD_HERO_CHIP),
                  kNotice = std::string(NOTICE_VISIBLE), kBox = std::string(BOX_MARKER_SHOW);

TEST_F(BagModel, WritesPostTheEventsOfTheItemsKind) {
  struct Case {
    const char* what;
    int id;
    int64_t count;
    bool show;
    std::vector<std::string> events;
  };
  for (const Case& c : std::vector<Case>{
           {"a new item shows its gain", 24002, 3, true, {kShow + ":3", kBox}},
           {"a rise of 2", 24002, 5, true, {kShow + ":2", kBox}},
           {"a rise not shown", 24002, 7, false, {kBox}},
           {"a fall", 24002, 2, true, {kBox}},
           {"a hero shard", 30001, 2, false, {kChip, kNotice, kBox}},
           {"equipment", 7, 1, false, {kNotice, kBox}},
           {"an equipment shard is no equipment kind", 32001, 4, false, {kBox}},
           {"0 for an item not held", 12001, 0, true, {kBox}},
       }) {
    bag.setGoodsNumByID(c.id, c.count, c.show);
    EXPECT_EQ(bag.getNumById(c.id), c.count) << c.what;
    EXPECT_EQ(take(), c.events) << c.what;
  }
  EXPECT_EQ(bag.getConsLst().kindNum, 0);  // the write of 0 left no entry
  EXPECT_EQ(bag.getConsLst().entries.count(12001), 0u);
}

TEST_F(BagModel, ListsByKindAndRemoving) {
  bag.init(bagIf({{1, 1}, {10001, 2}, {12001, 3}, {38001, 1}, {24002, 1}, {28001, 1}, {30001, 5}, {36001, 1}, {65001, 2}}));
  EXPECT_EQ(bag.getEquipLst().kindNum, 1);
  EXPECT_EQ(bag.getGemsLst().kindNum, 1);
  EXPECT_EQ(bag.getConsLst().kindNum, 2);  // kind 16 among the consumables
  EXPECT_EQ(bag.getMateLst().kindNum, 2);
  EXPECT_EQ(bag.getChipLst().kindNum, 2);
  EXPECT_EQ(bag.getOtherLst().kindNum, 1);  // kind 99
  EXPECT_NE(dynamic_cast<const ScroallMaterial*>(bag.getObjById(28001).get()), nullptr);
  EXPECT_NE(dynamic_cast<const Equip*>(bag.getObjById(1).get()), nullptr);
  const auto obj = bag.getObjById(12001);
  bag.setGoodsNumByID(12001, 4);
  EXPECT_EQ(bag.getObjById(12001), obj);  // one object while held

  take();
  bag.removeGoods(12001, 5);  // more than held
  EXPECT_EQ(bag.getNumById(12001), 4);
  EXPECT_TRUE(take().empty());
  bag.removeGoods(99, 1);  // not held
  EXPECT_TRUE(take().empty());
  bag.removeGoods(12001, 4);  // exactly: the entry goes, no gain shown
  EXPECT_EQ(bag.getObjById(12001), nullptr);
  EXPECT_EQ(bag.getConsLst().kindNum, 1);
  EXPECT_EQ(take(), (std::vector<std::string>{kBox}));

  // A negative amount leaves an entry at 0 with its object.
  bag.addGoods(10001, -2);
  EXPECT_EQ(bag.getNumById(10001), 0);
  EXPECT_NE(bag.getObjById(10001), nullptr);
  EXPECT_EQ(bag.getGemsLst().kindNum, 1);

  bag.clear();
  EXPECT_EQ(bag.composePlan(), nullptr);
  EXPECT_TRUE(bag.getComLstByHeroEquip(1, 3).empty());
  bag.init(bagIf({{65001, 1}, {2, 1}}));
  EXPECT_EQ(bag.counts(), (std::map<int, int64_t>{{2, 1}, {65001, 1}}));
  EXPECT_EQ(bag.getOtherLst().kindNum, 1);
  EXPECT_EQ(bag.getMateLst().kindNum, 0);
}

TEST_F(BagModel, EnterGameSkipsWhatCannotBeStored) {
  orv::test::LogCapture log;
  json section = bagIf({{0, 4}, {12001, 0}, {99999, 2}, {99999, 3}, {24002, 2}});
  section["GoodsLst"].push_back("not a record");
  section["GoodsLst"].push_back({{"ID", 1.5}, {"Num", 1}});
  section["GoodsLst"].push_back({{"ID", 1}, {"Num", "3"}});
  section["Num"] = section["GoodsLst"].size();
  bag.init(section);
  EXPECT_EQ(bag.counts(), (std::map<int, int64_t>{{24002, 2}}));
  int unknownLines = 0;
  for (const auto& l : log.lines()) unknownLines += l.find("goods 99999 has no catalogue row") != std::string::npos;
  EXPECT_EQ(unknownLines, 1);  // one line per id
  EXPECT_TRUE(log.contains("entry not a record"));
  bag.setGoodsNumByID(99999, 5);
  EXPECT_EQ(bag.getNumById(99999), 0);
  EXPECT_EQ(bag.getObjById(99999), nullptr);
}

TEST_F(BagModel, OnlyEquipmentScrollsAndTheirShardsRebuildThePlan) {
  bag.init(bagIf({{28001, 1}}));
  const BagEquipCompose* plan = bag.composePlan();
  ASSERT_NE(plan, nullptr);
  EXPECT_TRUE(plan->ok().empty());
  EXPECT_EQ(plan->subOne(), (std::vector<BagEquipCompose::SubOne>{{2, 1}}));
  // A gem write leaves the plan as it was even where the bag changed under it.
  bag.setGoodsNumByID(10001, 3);
  EXPECT_EQ(bag.composePlan()->subOne().size(), 1u);
  bag.setGoodsNumByID(1, 1);  // equipment: rebuilt
  EXPECT_EQ(bag.composePlan()->ok(), (std::vector<int>{2}));
  bag.setGoodsNumByID(34001, 0);  // a scroll shard, even at 0: rebuilt
  bag.setGoodsNumByID(1, 0);
  EXPECT_TRUE(bag.composePlan()->ok().empty());
}

// ---- the planner -------------------------------------------------------------

class ComposePlan : public HeroFixture {
 protected:
  void hold(std::vector<std::pair<int, int64_t>> items) {
    bag.clear();
    json l = json::array();
    for (auto [id, n] : items) l.push_back({{"ID", id}, {"Num", n}});
    bag.init({{"Num", l.size()}, {"GoodsLst", l}});
  }
  const BagEquipCompose& plan() { return *bag.composePlan(); }
};

TEST_F(ComposePlan, ShardsCountTheirProductsAndScrollsChain) {
  hold({{32001, 10}});
  EXPECT_EQ(plan().getTmpAfterComCountEquipNum(1037), 1);
  hold({{32001, 9}});
  EXPECT_EQ(plan().getTmpAfterComCountEquipNum(1037), 0);
  EXPECT_TRUE(plan().ok().empty());

  hold({{1, 1}, {28001, 1}});
  EXPECT_EQ(plan().ok(), (std::vector<int>{2}));
  EXPECT_EQ(plan().getTmpAfterComCountEquipNum(2), 1);
  // 28002 (colour 2) is evaluated after 28001 (colour 4)? No: by colour, so
  // 28002 first; product 3 still sees no made 2 then.
  // 28002 (colour 2) is evaluated before 28001 (colour 4): product 3 sees
  // no made item 2 yet and lacks it.
  hold({{1, 1}, {28001, 1}, {28002, 1}});
  EXPECT_EQ(plan().ok(), (std::vector<int>{2}));
  EXPECT_EQ(plan().subOne(), (std::vector<BagEquipCompose::SubOne>{{3, 2}}));
  // A scroll made by its shards is a candidate that sees its made count.
  hold({{1, 1}, {34001, 3}});
  EXPECT_EQ(plan().getTmpAfterComCountEquipNum(28001), 1);
  EXPECT_EQ(plan().ok(), (std::vector<int>{2}));
}

TEST_F(ComposePlan, TheCandidateOrderDecidesBetweenOkAndSubOne) {
  // Item 2 once: its scroll 28002 comes before 28001, so product 3 finds item
  // 2 unmarked and enters ok; product 2 then lacks item 1.
  hold({{2, 1}, {28001, 1}, {28002, 1}});
  EXPECT_EQ(plan().ok(), (std::vector<int>{3}));
  EXPECT_EQ(plan().subOne(), (std::vector<BagEquipCompose::SubOne>{{2, 1}}));
  // Item 3 once: 28002 (colour 2) comes before 28003 (colour 3), so product 3
  // enters subOne first and product 4, whose input 3 is then marked at rest
  // 0, follows it there with need 3.
  hold({{3, 1}, {28002, 1}, {28003, 1}});
  EXPECT_TRUE(plan().ok().empty());
  EXPECT_EQ(plan().subOne(), (std::vector<BagEquipCompose::SubOne>{{3, 2}, {4, 3}}));
}

TEST_F(ComposePlan, AProductShortOfTwoPiecesGoesNowhere) {
  hold({{28004, 1}});  // 5 needs 4, 16 and 28: three pieces short
  for (int id : plan().ok()) EXPECT_NE(id, 5);
  for (const auto& s : plan().subOne()) EXPECT_NE(s.com, 5);
  hold({{4, 1}, {16, 1}, {28004, 1}});  // only 28 short: subOne
  EXPECT_EQ(plan().subOne(), (std::vector<BagEquipCompose::SubOne>{{5, 28}}));
}

TEST_F(ComposePlan, TheHerosPositionAndLineChooseTheProducts) {
  ScopedHeroLinks links(makeLinks());
  json block = heroBlock(1, 10, 1, 20);
  block["EquipIf"] = {{{"ID", 1}, {"Pos", 3}}};
  own(block);
  hold({{28001, 1}});
  EXPECT_EQ(bag.getComLstByHeroEquip(1, 3), (std::vector<int>{2}));
  EXPECT_TRUE(bag.getComLstByHeroEquip(1, 1).empty());  // a weapon is no accessory
  EXPECT_TRUE(bag.getComLstByHeroEquip(1, 4).empty());  // nothing worn there
  EXPECT_TRUE(bag.getComLstByHeroEquip(2, 3).empty());  // not owned
  hold({{1, 1}, {28001, 1}});
  EXPECT_EQ(bag.getComLstByHeroEquip(1, 4), (std::vector<int>{2}));  // ok products need nothing worn
  const Hero& hero = *roster.at(1);
  EXPECT_TRUE(BagEquipCompose::isFitHero_(9005, hero));  // line 7 counts as every line
  EXPECT_FALSE(BagEquipCompose::isFitHero_(10001, hero));
  EXPECT_FALSE(BagEquipCompose::isFitDressPos_(9999, 1));
}

// Reads after each write equal a plan rebuilt from scratch after that write.
TEST_F(ComposePlan, AStalePlanReadsAsARebuildPerWrite) {
  std::mt19937 rng(7);
  const int ids[] = {1, 2, 3, 4, 16, 28, 1037, 28001, 28002, 28003, 28004, 28005, 32001, 34001, 34002, 10001};
  hold({});
  for (int step = 0; step < 300; ++step) {
    const int id = ids[rng() % std::size(ids)];
    bag.setGoodsNumByID(id, rng() % 12);
    if (rng() % 3) continue;  // several writes between reads
    BagEquipCompose fresh(bag);
    fresh.init();
    EXPECT_EQ(plan().ok(), fresh.ok()) << step;
    EXPECT_EQ(plan().subOne(), fresh.subOne()) << step;
  }
}

// ---- composition against the server ------------------------------------------

struct ScreenOwner : MsgOwner {
  void registerMsg(int) override {}
};

class Composition : public HeroFixture, protected ::orv::test::LoopbackGameSession {
 protected:
  Composition() {
    player.init(json{{"ID", 1}, {"Nickname", "p"}, {"Lvl", 30}, {"Coin", 9000}});
    Player.install(&player);
    bus.addEventListener(EQUIP_COMP_SUCCESS, [this] { ++success; }, "any");
    bus.addEventListener(EQUIP_COMP_SUCCESS, [this] { ++chipSuccess; }, "chip");
  }
  ~Composition() override { Player.uninstall(&player); }

  PlayerRecord player;
  ScreenOwner owner;
  int success = 0, chipSuccess = 0;
};

TEST_F(Composition, ItemTwoFromItemOneAndItsScroll) {
  bag.init({{"Num", 2}, {"GoodsLst", {{{"ID", 1}, {"Num", 1}}, {{"ID", 28001}, {"Num", 1}}}}});
  ASSERT_EQ(bag.composePlan()->ok(), (std::vector<int>{2}));
  bag.comp(0, 0, 2, &owner);
  EXPECT_EQ(request(MsgID::msgid_P_COMPITEM_REQ), (json{{"DestID", 2}, {"DressPos", 0}, {"HeroID", 0}}));
  reply(MsgID::msgid_P_COMPITEM_ACK, {{"ErrCode", 0},
                                      {"DestIf", {{"ID", 2}, {"Num", 1}}},
                                      {"LeftLst", {{{"ID", 1}, {"Num", 0}}, {{"ID", 28001}, {"Num", 0}}, {{"ID", 0}, {"Num", 9}}}},
                                      {"CurCoin", 4000}});
  EXPECT_EQ(bag.counts(), (std::map<int, int64_t>{{2, 1}}));
  EXPECT_EQ(player.getCoin(), 4000);
  EXPECT_TRUE(bag.composePlan()->ok().empty());
  EXPECT_EQ(success, 1);
  EXPECT_EQ(chipSuccess, 1);  // to every listener
}

TEST_F(Composition, AnErrorChangesNothingAndBadCountsAreRefused) {
  bag.init({{"Num", 1}, {"GoodsLst", {{{"ID", 28001}, {"Num", 2}}}}});
  player.setCoin(500, false);
  bag.comp(0, 0, 2, &owner);
  request(MsgID::msgid_P_COMPITEM_REQ);
  reply(MsgID::msgid_P_COMPITEM_ACK, {{"ErrCode", 3}});
  EXPECT_EQ(bag.getNumById(28001), 2);
  EXPECT_EQ(success, 0);

  orv::test::LogCapture log;
  bag.comp(0, 0, 2, &owner);
  request(MsgID::msgid_P_COMPITEM_REQ);
  // No DestIf: what is there applies; counts that are no counts are refused.
  reply(MsgID::msgid_P_COMPITEM_ACK,
        {{"ErrCode", 0}, {"LeftLst", {{{"ID", 28001}, {"Num", -1}}, {{"ID", 28001}, {"Num", 2147483648LL}},
                                      {{"ID", 28001}, {"Num", 1.5}}}}});
  EXPECT_EQ(bag.getNumById(28001), 2);
  EXPECT_EQ(player.getCoin(), 500);
  EXPECT_EQ(success, 1);
  EXPECT_TRUE(log.contains("compose reply"));
}

TEST_F(Composition, ScrollFromItsShardsTellsOnlyTheShardListener) {
  bag.init({{"Num", 1}, {"GoodsLst", {{{"ID", 34001}, {"Num", 3}}}}});
  bag.compChip(34001, &owner);
  EXPECT_EQ(request(MsgID::msgid_P_COMPCHIP_REQ), (json{{"ChipID", 34001}}));
  reply(MsgID::msgid_P_COMPCHIP_ACK,
        {{"ErrCode", 0}, {"DestIf", {{"ID", 28001}, {"Num", 1}}}, {"LeftIf", {{"ID", 34001}, {"Num", 0}}}, {"CurCoin", 10}});
  EXPECT_EQ(bag.counts(), (std::map<int, int64_t>{{28001, 1}}));
  EXPECT_EQ(player.getCoin(), 10);
  EXPECT_EQ(success, 0);
  EXPECT_EQ(chipSuccess, 1);
  EXPECT_EQ(bag.composePlan()->subOne(), (std::vector<BagEquipCompose::SubOne>{{2, 1}}));
}

}  // namespace
}  // namespace orv::app::test
