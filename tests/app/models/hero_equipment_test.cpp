// Putting items on, taking them off and replacing them against a real
// loopback game server, and the equipment events of the worn items.
#include "HeroTestSupport.h"
#include "LoopbackGameSession.h"
#include "app/NetworkM.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/EquipEvents.h"
#include "app/network/MsgID.h"
#include "native/QzNetModule.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::test {
namespace {

struct ScreenOwner : MsgOwner {
  void registerMsg(int id) override { ids.push_back(id); }
  std::vector<int> ids;
};

class HeroEquipment : public HeroFixture, protected LoopbackGameSession {
 protected:
  HeroEquipment() {
    bus.addEventListener(EQUIP_NETWORK_RETURN, [this](EventData* p) { returns.push_back(*p); }, "test");
  }
  ~HeroEquipment() override { roster.clear(); }
  Hero& heroOne(json extra = json::object()) {
    json b = heroBlock(1, 10, 1, 20);
    b.update(extra);
    return own(b);
  }
  void payload(std::string_view event, const json& attr) {
    EventData p = {{"attr", attr}};
    bus.postEvent(event, &p, ListenerKey(1));
  }

  ScreenOwner screen;
  std::vector<EventData> returns;
};

TEST_F(HeroEquipment, DressUndressAndReplaceFollowEachReply) {
  Hero& h = heroOne();
  bag.setGoodsNumByID(1, 2);
  bag.setGoodsNumByID(2, 1);

  // Put on.
  const int64_t p0 = h.getPower();
  h.addEquipByDressPos(1, 3, &screen);
  EXPECT_EQ(request(MsgID::msgid_P_HERO_DRESS_REQ), (json{{"HeroID", 1}, {"EqpID", 1}, {"DressPos", 3}}));
  EXPECT_EQ(h.getEquipNum(), 0);  // nothing before the reply
  reply(MsgID::msgid_P_HERO_DRESS_ACK, {{"ErrCode", 0}});
  ASSERT_NE(h.getEquipByDressPos(3), nullptr);
  EXPECT_EQ(h.getEquipByDressPos(3)->getId(), 1);
  EXPECT_EQ(h.getEquipByDressPos(3)->getLvl(), 0);
  EXPECT_EQ(h.getEquipByDressPos(3)->getInlayGemNum(), 0);
  EXPECT_EQ(h.getEquipNum(), 1);
  EXPECT_EQ(bag.getNumById(1), 1);
  EXPECT_EQ(rela.equipCount(1, 1, 3), 1);
  ASSERT_EQ(returns.size(), 1u);
  EXPECT_EQ(returns[0]["heroID"], 1);
  EXPECT_EQ(returns[0]["dressPos"], 3);
  const int64_t p1 = h.getPower();
  EXPECT_GT(p1, p0);
  EXPECT_EQ(popups(), (std::vector<int64_t>{p1 - p0}));
  EXPECT_EQ(screen.ids, (std::vector<int>{MsgID::msgid_P_HERO_DRESS_ACK}));

  // Replace: the server moves the strengthening and gems onto the new item;
  // the old item comes back to the bag, the new counts come with the reply.
  h.replaseEquip(2, 3, &screen);
  EXPECT_EQ(request(MsgID::msgid_P_REPLACE_EQP_REQ), (json{{"HeroID", 1}, {"DressPos", 3}, {"NewID", 2}}));
  reply(MsgID::msgid_P_REPLACE_EQP_ACK,
        {{"ErrCode", 0},
         {"CurIf",
          {{"CurCoin", 4000},
           {"HEIf", {{"EqpLst", {{{"ID", 6}, {"Pos", 1}}, {{"ID", 2}, {"Pos", 3}, {"Lvl", 5}, {"InlayGem", {10002, 0, 0, 0}}}}}}},
           {"GoodsLst", {{{"ID", 2}, {"Num", 0}}}}}}});
  ASSERT_NE(h.getEquipByDressPos(3), nullptr);
  EXPECT_EQ(h.getEquipByDressPos(3)->getId(), 2);
  EXPECT_EQ(h.getEquipByDressPos(3)->getLvl(), 5);
  EXPECT_EQ(h.getEquipByDressPos(3)->getInlayGemLst(), (std::array<int, 4>{10002, 0, 0, 0}));
  EXPECT_EQ(h.getEquipByDressPos(1), nullptr);  // only the requested position's entry applies
  EXPECT_EQ(h.getEquipNum(), 1);
  EXPECT_EQ(bag.getNumById(1), 2);
  EXPECT_EQ(bag.getNumById(2), 0);
  EXPECT_EQ(bag.getNumById(26001), 0);  // a replaced item gives no stones back
  EXPECT_EQ(rela.equipCount(1, 1, 3), 0);
  EXPECT_EQ(rela.equipCount(1, 2, 3), 1);
  EXPECT_EQ(rela.gemCount(10002, 1, 3), 1);
  EXPECT_EQ(coins, (std::vector<std::pair<int64_t, bool>>{{4000, true}}));
  ASSERT_EQ(returns.size(), 2u);
  EXPECT_EQ(returns[1]["dressPos"], 3);
  const int64_t p2 = h.getPower();
  EXPECT_EQ(popups(), (std::vector<int64_t>{p1 - p0, p2 - p1}));

  // Take off: the coin total, the item, its stones and its gem go back.
  h.rmvEquipByDressPos(3, &screen);
  EXPECT_EQ(request(MsgID::msgid_P_HERO_UNDRESS_REQ), (json{{"HeroID", 1}, {"DressPos", 3}}));
  reply(MsgID::msgid_P_HERO_UNDRESS_ACK, {{"ErrCode", 0}, {"CurIf", {{"CurCoin", 5200}}}});
  EXPECT_EQ(h.getEquipByDressPos(3), nullptr);
  EXPECT_EQ(h.getEquipNum(), 0);
  EXPECT_EQ(bag.getNumById(2), 1);
  EXPECT_EQ(bag.getNumById(26001), 10);  // 2 a level for 5 levels
  EXPECT_EQ(bag.getNumById(10002), 1);
  EXPECT_EQ(coins.back(), (std::pair<int64_t, bool>{5200, false}));
  EXPECT_EQ(returns.size(), 3u);
  EXPECT_EQ(rela.size(), 0u);
  EXPECT_EQ(h.getPower(), p0);
  EXPECT_EQ(popups().size(), 2u);  // taking off shows no gain
  h.getAttr().equip.forEach([&](int id, Decimal v) { EXPECT_TRUE(v.isZero()) << id; });
}

TEST_F(HeroEquipment, RefusedRepliesAndRepliesForOtherPositionsChangeNothing) {
  Hero& h = heroOne({{"EquipIf", {{{"ID", 1}, {"Pos", 3}}}}});
  bag.setGoodsNumByID(2, 1);
  const HeroAttr attr = h.getAttr();

  h.replaseEquip(2, 3, &screen);
  request(MsgID::msgid_P_REPLACE_EQP_REQ);
  reply(MsgID::msgid_P_REPLACE_EQP_ACK, {{"ErrCode", 7}, {"CurIf", {{"CurCoin", 1}}}});
  h.rmvEquipByDressPos(3, &screen);
  request(MsgID::msgid_P_HERO_UNDRESS_REQ);
  reply(MsgID::msgid_P_HERO_UNDRESS_ACK, {{"ErrCode", 3}});
  EXPECT_EQ(h.getAttr(), attr);
  EXPECT_EQ(h.getEquipByDressPos(3)->getId(), 1);
  EXPECT_EQ(bag.getNumById(2), 1);
  EXPECT_TRUE(coins.empty());
  EXPECT_TRUE(returns.empty());

  // A granted replace without the position's entry: the coin and the counts
  // still apply, the worn item stays.
  orv::test::LogCapture logs;
  h.replaseEquip(2, 3, &screen);
  request(MsgID::msgid_P_REPLACE_EQP_REQ);
  reply(MsgID::msgid_P_REPLACE_EQP_ACK,
        {{"ErrCode", 0},
         {"CurIf", {{"CurCoin", 900}, {"HEIf", {{"EqpLst", {{{"ID", 2}, {"Pos", 4}}, "junk"}}}}, {"GoodsLst", {{{"ID", 7}, {"Num", 2}}}}}}});
  EXPECT_EQ(h.getEquipByDressPos(3)->getId(), 1);
  EXPECT_EQ(h.getAttr(), attr);
  EXPECT_EQ(bag.getNumById(7), 2);
  EXPECT_EQ(coins, (std::vector<std::pair<int64_t, bool>>{{900, true}}));
  EXPECT_TRUE(returns.empty());

  // The position's entry is unreadable, or names an item without a row.
  for (const json& entry : {json{{"Pos", 3}}, json{{"ID", 9999}, {"Pos", 3}}, json{{"ID", 2}, {"Pos", 3}, {"Lvl", "x"}}}) {
    h.replaseEquip(2, 3, &screen);
    request(MsgID::msgid_P_REPLACE_EQP_REQ);
    reply(MsgID::msgid_P_REPLACE_EQP_ACK, {{"ErrCode", 0}, {"CurIf", {{"HEIf", {{"EqpLst", {entry}}}}}}});
    if (entry.contains("Lvl")) {
      EXPECT_EQ(h.getEquipByDressPos(3)->getId(), 2);  // an unreadable level counts as 0
      EXPECT_EQ(h.getEquipByDressPos(3)->getLvl(), 0);
    } else {
      EXPECT_EQ(h.getEquipByDressPos(3)->getId(), 1) << entry.dump();
    }
  }
  EXPECT_TRUE(logs.contains("replace reply: EqpLst item without an equipment row"));
  EXPECT_TRUE(logs.contains("replace reply: ID absent") || logs.contains("entry without item or position"));

  // Nothing is asked for an item not in the bag or an empty position.
  peer.clearFrames();
  h.addEquipByDressPos(8, 2, &screen);
  h.replaseEquip(8, 3, &screen);
  h.rmvEquipByDressPos(6, &screen);
  for (int i = 0; i < 20; ++i) pump();
  EXPECT_TRUE(peer.frames().empty());

  // A dress reply for a position that is worn meanwhile.
  bag.setGoodsNumByID(2, 1);
  h.addEquipByDressPos(2, 3, &screen);
  request(MsgID::msgid_P_HERO_DRESS_REQ);
  reply(MsgID::msgid_P_HERO_DRESS_ACK, {{"ErrCode", 0}});
  EXPECT_EQ(h.getEquipByDressPos(3)->getId(), 2);
  EXPECT_EQ(bag.getNumById(2), 1);
  EXPECT_TRUE(logs.contains("dress reply for position 3, which is not free"));

  // An undress reply for a position emptied in the meantime.
  h.rmvEquipByDressPos(3, &screen);
  request(MsgID::msgid_P_HERO_UNDRESS_REQ);
  h.rmvEquipOperate(3, true);
  const int64_t held = bag.getNumById(2);
  reply(MsgID::msgid_P_HERO_UNDRESS_ACK, {{"ErrCode", 0}, {"CurIf", {{"CurCoin", 10}}}});
  EXPECT_EQ(bag.getNumById(2), held);
  EXPECT_TRUE(logs.contains("undress reply for position 3, where nothing is worn"));
}

TEST_F(HeroEquipment, AReplyForAHeroThatIsGoneReachesNothing) {
  Hero& h = heroOne();
  bag.setGoodsNumByID(1, 1);
  h.addEquipByDressPos(1, 2, &screen);
  request(MsgID::msgid_P_HERO_DRESS_REQ);
  roster.clear();
  reply(MsgID::msgid_P_HERO_DRESS_ACK, {{"ErrCode", 0}});
  EXPECT_EQ(bag.getNumById(1), 1);
  EXPECT_TRUE(returns.empty());
}

TEST_F(HeroEquipment, StrengtheningShowsThePopUpOnlyWhenTheRoundedPowerRises) {
  Hero& h = heroOne({{"EquipIf", {{{"ID", 1}, {"Pos", 3}}}}});
  int successes = 0;
  bus.addEventListener(EQUIP_STREN_SUCCESS, [&] { ++successes; }, "test");
  // Room left below the next whole power; physical attack is worth 5 a point.
  Decimal room = h.getExactPower().ceil() - h.getExactPower();
  if (room.isZero()) {
    payload(EQUIP_STREN, {{"12", 0.1}});
    room = h.getExactPower().ceil() - h.getExactPower();
  }
  scene->removeAllChildren();
  successes = 0;
  const int64_t before = h.getPower();
  payload(EQUIP_STREN, {{"12", (room * Decimal::fromDouble(0.1)).toDouble()}});
  EXPECT_EQ(h.getPower(), before);
  EXPECT_TRUE(popups().empty());
  payload(EQUIP_STREN, {{"12", 4}, {"11", 40}, {"16", 3}});
  EXPECT_EQ(h.getPower(), before + 30);
  EXPECT_EQ(popups(), (std::vector<int64_t>{30}));
  EXPECT_EQ(successes, 2);
  EXPECT_NEAR(num(h.getAttr().value, Attr_MvSpeed), 158, 1e-9);
  runFor(powerUp::kLifetime + 0.1);
  EXPECT_TRUE(popups().empty());  // the pop-up removes itself
}

TEST_F(HeroEquipment, AGemFittedThenRemovedLeavesEverythingAsItWas) {
  Hero& h = heroOne({{"EquipIf", {{{"ID", 1}, {"Pos", 3}}}}});
  std::vector<std::string> posted;
  for (auto ev : {EQUIP_INLAY_SUCCESS, EQUIP_OFFLOAD_SUCCESS})
    bus.addEventListener(ev, [&posted, ev] { posted.emplace_back(ev); }, "test");
  const HeroAttr attr = h.getAttr();
  const Decimal power = h.getExactPower();
  payload(EQUIP_INLAY, {{"id", Attr_PAttack}, {"val", 60}});
  EXPECT_NEAR(num(h.getAttr().value, Attr_PAttack), num(attr.value, Attr_PAttack) + 60, 1e-9);
  payload(EQUIP_OFFLOAD, {{"id", Attr_PAttack}, {"val", 60}});
  EXPECT_EQ(h.getAttr(), attr);
  EXPECT_EQ(h.getExactPower(), power);
  EXPECT_EQ(posted, (std::vector<std::string>{std::string(EQUIP_INLAY_SUCCESS), std::string(EQUIP_OFFLOAD_SUCCESS)}));

  // Events that cannot be read change nothing and say so.
  orv::test::LogCapture logs;
  payload(EQUIP_INLAY, {{"id", "twelve"}, {"val", 60}});
  payload(EQUIP_STREN, {{"x", 5}, {"12", "lots"}});
  bus.postEvent(EQUIP_OFFLOAD, nullptr, ListenerKey(1));
  payload(EQUIP_INLAY, {{"id", 12}, {"val", 1e300}});
  EXPECT_EQ(h.getAttr(), attr);
  EXPECT_EQ(logs.errors().size(), 4u);
  // Another hero's events do not reach this one.
  EventData other = {{"attr", {{"id", Attr_PAttack}, {"val", 60}}}};
  bus.postEvent(EQUIP_INLAY, &other, ListenerKey(2));
  EXPECT_EQ(h.getAttr(), attr);
}

}  // namespace
}  // namespace orv::app::test
