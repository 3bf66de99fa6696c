// Worn items: strengthening checks, plans and replies, fitting and removing
// gems against a loopback game server, the relations they keep, and replies
// that come back after the item is gone.
#include "app/NetworkM.h"
#include "app/common/LangM.h"
#include "app/common/events/EquipEvents.h"
#include "app/models/HeroTestSupport.h"
#include "app/models/LoopbackGameSession.h"
#include "app/models/Player.h"
#include "app/network/MsgID.h"
#include "app/props/strensubitemprop.h"
#include "native/QzNetModule.h"
#include "support/LogCapture.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::test {
namespace {

// Requests need an owner to be sent for; this one ignores the registration call, since the tests
// look at the models and not at a screen.
struct WornOwner : MsgOwner {
  void registerMsg(int) override {}
};

class WornItem : public HeroFixture, protected ::orv::test::LoopbackGameSession {
 protected:
  WornItem() {
    // Level 90 and a million coins keep shortages out of the way until a test lowers the coin
    // itself.
    player.init(json{{"ID", 1}, {"Nickname", "p"}, {"Lvl", 90}, {"Coin", 1000000}});
    Player.install(&player);
    // The keyed events reach the hero alone; its success events show them.
    for (std::string_view ev : {EQUIP_STREN_SUCCESS, EQUIP_INLAY_SUCCESS, EQUIP_OFFLOAD_SUCCESS, EQUIP_ONE_KEY_INLAY,
                                EQUIP_ONE_KEY_LOAD, EQUIP_STREN_FAIL})
      bus.addEventListener(ev, [this, ev](EventData*) { events.emplace_back(ev); }, "watch");
  }
  ~WornItem() override {
    // The heroes and their worn items go first, while the player they were used with is still
    // installed.
    roster.clear();
    Player.uninstall(&player);
  }
  bool nothingSent() {
    // Twenty pumps give a stray request time to reach the peer. Frames already taken by request()
    // no longer count, so this can be asked in the middle of a test.
    for (int i = 0; i < 20; ++i) pump();
    return peer.frames().empty();
  }
  // Hero 1 wearing `item` at position 3.
  HeroEquip& wear(int item, int lvl, std::array<int, 4> gems = {}) {
    json b = heroBlock(1, 10, 1, 20);
    b["EquipIf"] = {{{"ID", item}, {"Pos", 3}, {"Lvl", lvl}, {"InlayGem", gems}}};
    own(b);
    // The item belongs to the hero in the roster, so the reference must not be used once the
    // roster is cleared or the position is rebuilt. Tests that clear the roster call wear() again
    // for a new one.
    return *roster.at(1)->getEquipObjAt(3);
  }
  // Handing the list over also empties it, so each check covers just the events since the previous
  // take().
  std::vector<std::string> take() { return std::exchange(events, {}); }

  PlayerRecord player;
  WornOwner owner;
  std::vector<std::string> events;
};

TEST_F(WornItem, ConstructionClampsTheLevelAndFillsTheStrengtheningMaps) {
  HeroEquip& high = wear(1, 95);
  EXPECT_EQ(high.getLvl(), 90);
  EXPECT_EQ(high.getAllStrenAttrVal().at(12).val, 36);
  roster.clear();
  HeroEquip& fresh = wear(2, 0, {10001, 0, 0, 0});
  // Level 0 has no strengthening values of its own, and its next values are those of level 1. The
  // combined map still lists the attributes, with val at 0 and the base amount in orinValue.
  EXPECT_TRUE(fresh.getStrenAttrVal().empty());
  EXPECT_EQ(fresh.getNextStrenAttrVal(), fresh._getStrenAttr(1));
  for (const auto& [id, e] : fresh.getAllStrenAttrVal()) EXPECT_EQ(e.val, 0) << id;
  EXPECT_EQ(fresh.getAllStrenAttrVal().at(11).orinValue, 250);
  // The sum is 237.5 and the base 137.5; the half is cut off, not rounded up.
  EXPECT_EQ(fresh.getPower(), 237);  // 137.5 base + 100 of the gem
  EXPECT_EQ(fresh.getBasePower(), 137);
  EXPECT_EQ(fresh.getInlayGemSkinLst(), (std::vector<int>{1}));
  EXPECT_EQ(fresh.getColorCN(), getLangTxt("绿色"));
  EXPECT_FALSE(fresh.checkStrenIsGetMax(89));
  EXPECT_TRUE(fresh.checkStrenIsGetMax(90));
}

TEST_F(WornItem, StrengtheningChecksComeInTheirOrder) {
  HeroEquip& item = wear(1, 20);
  bag.setGoodsNumByID(26001, 5);
  playerLevel = 20;  // the level check comes first, even with coin and stones
  // The player record still says level 90, so the refusal shows that the check reads playerLevel.
  // With true as the second argument stren() gives its verdict as text and sends nothing; with
  // false it sends the request and returns an empty string.
  EXPECT_EQ(item.stren(0, true, &owner), "lvl_over_error");
  EXPECT_EQ(item.getStrenNumCost().num, 0);
  playerLevel = 90;
  EXPECT_EQ(item.stren(0, true, &owner), "canStren");
  // The plan is the highest number of levels that both coin and stones can pay for. From level 20
  // three levels cost 6600 and one stone each, so the coin ends this plan with two stones left
  // over.
  player.setCoin(6600, false);  // exactly three levels; stones for five
  const StrenCost plan = item.getStrenNumCost();
  EXPECT_EQ(plan.num, 3);
  EXPECT_EQ(plan.coin, 6600);
  EXPECT_EQ(plan.items, (props::MaterialMap{{26001, 3}}));
  player.setCoin(6600 + 2600 + 2800, false);  // five levels, stones for five
  EXPECT_EQ(item.getStrenNumCost().num, 5);
  player.setCoin(10'000'000, false);
  EXPECT_EQ(item.getStrenNumCost().num, 5);  // the stones stop it
  bag.setGoodsNumByID(26001, 0);
  EXPECT_EQ(item.stren(0, true, &owner), "lack_items_error");
  player.setCoin(10, false);  // coin and stones short: the coin is told
  EXPECT_EQ(item.stren(0, true, &owner), "lack_coin_error");
  EXPECT_EQ(item.getStrenNumCost().lackCoin, 1);
  roster.clear();
  // An item without a strengthening band counts as finished at level 0, and its dry run answers
  // with the coin text even though ten million coins are held.
  HeroEquip& plain = wear(9001, 0);  // no band holds level 1
  player.setCoin(10'000'000, false);
  EXPECT_TRUE(plain.checkStrenIsGetMax(0));
  EXPECT_EQ(plain.stren(0, true, &owner), "lack_coin_error");
  // One look at the end covers each dry run and each plan above.
  EXPECT_TRUE(nothingSent());
}

TEST_F(WornItem, AStrengtheningReplyRaisesTheLevelAndTheHero) {
  HeroEquip& item = wear(1, 0);
  const int64_t p0 = roster.at(1)->getPower();
  EXPECT_EQ(item.stren(1, false, &owner), "");
  EXPECT_EQ(request(MsgID::msgid_P_STRENGTHEN_REQ), (json{{"HeroID", 1}, {"DressPos", 3}, {"IsOneKey", 1}}));
  // The entry for position 1 comes first and has no level, so the item must find its own entry by
  // Pos and not take the first one.
  reply(MsgID::msgid_P_STRENGTHEN_ACK,
        {{"ErrCode", 0},
         {"CurIf", {{"CurCoin", 999'000}, {"GoodsLst", {{{"ID", 26001}, {"Num", 4}}}}, {"HEIf", {{"EqpLst", {{{"Pos", 1}}, {{"Pos", 3}, {"Lvl", 5}}}}}}}}});
  EXPECT_EQ(item.getLvl(), 5);
  EXPECT_EQ(item.getStrenAttrVal(), item._getStrenAttr(5));
  EXPECT_EQ(item.getAllStrenAttrVal().at(11).val, 20);
  EXPECT_EQ(player.getCoin(), 999'000);
  // The bag held no stones before, so the 4 is the server's total written as it stands, not a
  // difference added or subtracted.
  EXPECT_EQ(bag.getNumById(26001), 4);
  EXPECT_EQ(take(), (std::vector<std::string>{std::string(EQUIP_STREN_SUCCESS)}));
  EXPECT_GT(roster.at(1)->getPower(), p0);

  // No entry for the position: coin and bag apply, the level stays.
  orv::test::LogCapture log;
  item.stren(0, false, &owner);
  request(MsgID::msgid_P_STRENGTHEN_REQ);
  // The lone entry offers level 9 but names no position, so it cannot be matched: the level stays
  // 5 and no success event is raised.
  reply(MsgID::msgid_P_STRENGTHEN_ACK, {{"ErrCode", 0}, {"CurIf", {{"CurCoin", 998'000}, {"HEIf", {{"EqpLst", {{{"Lvl", 9}}}}}}}}});
  EXPECT_EQ(item.getLvl(), 5);
  EXPECT_EQ(player.getCoin(), 998'000);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(log.contains("without an entry for position 3"));
  EXPECT_TRUE(log.contains("entry without Pos"));
}

TEST_F(WornItem, AReplyAfterThePositionWasRebuiltKeepsOnlyTheTotals) {
  HeroEquip& item = wear(1, 0);
  item.stren(0, false, &owner);
  request(MsgID::msgid_P_STRENGTHEN_REQ);
  Hero& hero = *roster.at(1);
  // The order matters here: the request leaves for item 1, then item 2 takes the position, and the
  // reply comes last.
  hero.replaceEquipOperate(2, 3, 0, {}, UndressMode::ByReplace);  // a one-key dress rebuilt position 3
  orv::test::LogCapture log;
  reply(MsgID::msgid_P_STRENGTHEN_ACK,
        {{"ErrCode", 0},
         {"CurIf", {{"CurCoin", 700}, {"GoodsLst", {{{"ID", 26001}, {"Num", 2}}}}, {"HEIf", {{"EqpLst", {{{"Pos", 3}, {"Lvl", 1}}}}}}}}});
  EXPECT_EQ(player.getCoin(), 700);
  EXPECT_EQ(bag.getNumById(26001), 2);
  // The reply names position 3 with level 1, and the new item is still at level 0. A matching
  // position is not enough; the reply has to meet the item that asked.
  EXPECT_EQ(hero.getEquipByDressPos(3)->getLvl(), 0);
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(log.contains("the item's part is dropped"));

  hero.getEquipObjAt(3)->offload(1, &owner);  // no gem: refused locally
  EXPECT_TRUE(nothingSent());

  // The hero gone altogether: the gem's new count still applies.
  roster.clear();
  wear(7, 0, {10001, 0, 0, 0}).offload(1, &owner);
  request(MsgID::msgid_P_OFFLOAD_REQ);
  roster.clear();
  // A single removal is answered with one record in LeftIf, whereas the one-key replies carry a
  // list there.
  reply(MsgID::msgid_P_OFFLOAD_ACK, {{"ErrCode", 0}, {"LeftIf", {{"ID", 10001}, {"Num", 5}}}});
  EXPECT_EQ(bag.getNumById(10001), 5);
  EXPECT_TRUE(log.contains("finds no such hero"));
}

TEST_F(WornItem, ACompositionFromTheWornItemTakesItOffUnlessThePositionChangedMeanwhile) {
  wear(1, 0);
  // Item 2 is item 1 and scroll 28001: the worn copy serves while the bag has none.
  EXPECT_EQ(bag.wornInputOf(1, 3, 2), 1);
  EXPECT_EQ(bag.wornInputOf(1, 3, 3), std::nullopt);  // item 3 needs item 2
  // Zero for the position or for the hero means that no worn item is offered as material.
  EXPECT_EQ(bag.wornInputOf(1, 0, 2), std::nullopt);
  EXPECT_EQ(bag.wornInputOf(0, 3, 2), std::nullopt);
  EXPECT_EQ(bag.wornInputOf(9, 3, 2), std::nullopt);  // no such hero
  bag.setGoodsNumByID(1, 1, false);
  EXPECT_EQ(bag.wornInputOf(1, 3, 2), std::nullopt);  // the bag's copy serves
  bag.setGoodsNumByID(1, 0, false);

  // Both compositions below get this same reply, so the different outcomes come from what is worn
  // when it arrives.
  const json compReply = {{"ErrCode", 0},
                          {"DestIf", {{"ID", 2}, {"Num", 1}}},
                          {"LeftLst", {{{"ID", 1}, {"Num", 0}}, {{"ID", 28001}, {"Num", 5}}}},
                          {"CurCoin", 900}};
  bag.comp(1, 3, 2, &owner);
  EXPECT_EQ(request(MsgID::msgid_P_COMPITEM_REQ), (json{{"DestID", 2}, {"DressPos", 3}, {"HeroID", 1}}));
  reply(MsgID::msgid_P_COMPITEM_ACK, compReply);
  Hero& hero = *roster.at(1);
  // The worn copy is used up: the position is empty, its relation is gone, and the bag's count of
  // item 1 stays 0 instead of gaining the item taken off.
  EXPECT_EQ(hero.getEquipByDressPos(3), nullptr);
  EXPECT_EQ(rela.equipCount(1, 1, 3), 0);
  EXPECT_EQ(bag.getNumById(1), 0);
  EXPECT_EQ(bag.getNumById(2), 1);
  EXPECT_EQ(player.getCoin(), 900);

  // A one-key dress put another item there before the reply: it stays worn.
  hero.replaceEquipOperate(1, 3, 0, {}, UndressMode::ByReplace);
  bag.comp(1, 3, 2, &owner);
  request(MsgID::msgid_P_COMPITEM_REQ);
  // The swap must fall between request and reply. Item 1 was the worn material when the request
  // left, so without the check on arrival item 5 would be removed in its place.
  hero.replaceEquipOperate(5, 3, 0, {}, UndressMode::ByReplace);
  orv::test::LogCapture log;
  reply(MsgID::msgid_P_COMPITEM_ACK, compReply);
  ASSERT_NE(hero.getEquipByDressPos(3), nullptr);
  EXPECT_EQ(hero.getEquipByDressPos(3)->getId(), 5);
  // The totals of the reply still apply although the item's part is dropped.
  EXPECT_EQ(bag.getNumById(28001), 5);
  EXPECT_TRUE(log.contains("no longer wears item 1"));
}

TEST_F(WornItem, GemsGoInAndOutWithTheirEventsAndRelations) {
  // Holes are counted from 1 in calls and messages but from 0 in this array, so the gem shown
  // second sits in hole 2.
  HeroEquip& item = wear(7, 0, {0, 10001, 0, 0});  // colour 4: four holes
  bag.setGoodsNumByID(10001, 3);
  bag.setGoodsNumByID(10002, 1);
  EXPECT_EQ(rela.getGemsLstByGemsID(10001)->heroes.at(1).at.at(3).num, 1);

  item.Inlay(Gemstone(10001), 3, 4, &owner);
  EXPECT_EQ(request(MsgID::msgid_P_INLAY_REQ), (json{{"HeroID", 1}, {"DressPos", 3}, {"GemID", 10001}, {"HoleIdx", 4}}));
  // This reply carries no counts, so the bag's fall from 3 to 2 is worked out on the client.
  reply(MsgID::msgid_P_INLAY_ACK, {{"ErrCode", 0}});
  EXPECT_EQ(item.getInlayGemLst(), (std::array<int, 4>{0, 10001, 0, 10001}));
  EXPECT_EQ(item.getGemNumByGemId(10001), 2);
  // Gem objects are kept one for each gem id, not one for each hole, so two copies of 10001 give
  // one object. It has to survive until the last copy is taken out.
  EXPECT_EQ(item.getInlayGemObj().size(), 1u);
  EXPECT_EQ(item.getGemAttrVal().at(12), 40);
  EXPECT_EQ(bag.getNumById(10001), 2);
  EXPECT_EQ(rela.getGemsLstByGemsID(10001)->heroes.at(1).at.at(3).num, 2);
  EXPECT_EQ(take(), (std::vector<std::string>{std::string(EQUIP_INLAY_SUCCESS)}));

  item.offload(4, &owner);
  EXPECT_EQ(request(MsgID::msgid_P_OFFLOAD_REQ), (json{{"HeroID", 1}, {"DressPos", 3}, {"HoleIdx", 4}}));
  reply(MsgID::msgid_P_OFFLOAD_ACK, {{"ErrCode", 0}, {"LeftIf", {{"ID", 10001}, {"Num", 3}}}});
  EXPECT_EQ(item.getInlayGemObj().size(), 1u);  // hole 2 still holds one
  EXPECT_EQ(item.getGemAttrVal().at(12), 20);
  EXPECT_EQ(bag.getNumById(10001), 3);
  EXPECT_EQ(take(), (std::vector<std::string>{std::string(EQUIP_OFFLOAD_SUCCESS)}));

  // One key: a new gem into hole 1, 10002 replacing the gem of hole 2.
  item.oneKeyInlay(3, {{1, 10001}, {2, 10002}, {9, 10001}, {3, 12001}}, {10001}, &owner);
  // Two of the four wishes are dropped before sending: hole 9 does not exist and 12001 is not a
  // gem. Num counts what is left.
  EXPECT_EQ(request(MsgID::msgid_P_ONEKEY_INLAY_REQ),
            (json{{"HeroID", 1}, {"DressPos", 3}, {"Num", 2},
                  {"InLayLst", {{{"HoleIdx", 1}, {"GemID", 10001}}, {{"HoleIdx", 2}, {"GemID", 10002}}}}}));
  // One 10001 goes into hole 1 and another comes back from hole 2, so its count stays at 3; the
  // single 10002 is used up.
  reply(MsgID::msgid_P_ONEKEY_INLAY_ACK, {{"ErrCode", 0}, {"LeftIf", {{{"ID", 10001}, {"Num", 3}}, {{"ID", 10002}, {"Num", 0}}}}});
  EXPECT_EQ(item.getInlayGemLst(), (std::array<int, 4>{10001, 10002, 0, 0}));
  EXPECT_EQ(item.getInlayGemNum(), 2);
  // 10001 gives 20, as the check after the single removal showed, so 10002 accounts for the other
  // 40.
  EXPECT_EQ(item.getGemAttrVal().at(12), 60);
  // Each hole filled and each gem displaced has its own event, and the one-key event closes the
  // series.
  EXPECT_EQ(take(), (std::vector<std::string>{std::string(EQUIP_INLAY_SUCCESS), std::string(EQUIP_INLAY_SUCCESS), std::string(EQUIP_OFFLOAD_SUCCESS),
                                              std::string(EQUIP_ONE_KEY_INLAY)}));
  EXPECT_EQ(rela.getGemsLstByGemsID(10002)->heroes.at(1).pos, (std::vector<int>{3}));
  EXPECT_EQ(rela.getGemsLstByGemsID(10001)->heroes.at(1).at.at(3).num, 1);

  // An error reply changes nothing.
  item.oneKeyOffload(3, &owner);
  request(MsgID::msgid_P_ONEKEY_OFFLOAD_REQ);
  reply(MsgID::msgid_P_ONEKEY_OFFLOAD_ACK, {{"ErrCode", 7}});
  // The gems stay until a reply without an error arrives, so a refused request needs no undoing.
  EXPECT_EQ(item.getInlayGemNum(), 2);

  item.oneKeyOffload(3, &owner);
  EXPECT_EQ(request(MsgID::msgid_P_ONEKEY_OFFLOAD_REQ), (json{{"HeroID", 1}, {"DressPos", 3}}));
  reply(MsgID::msgid_P_ONEKEY_OFFLOAD_ACK, {{"ErrCode", 0}, {"LeftIf", {{{"ID", 10001}, {"Num", 4}}, {{"ID", 10002}, {"Num", 1}}}}});
  EXPECT_EQ(take(), (std::vector<std::string>{std::string(EQUIP_OFFLOAD_SUCCESS), std::string(EQUIP_OFFLOAD_SUCCESS),
                                              std::string(EQUIP_ONE_KEY_LOAD)}));
  EXPECT_EQ(item.getInlayGemNum(), 0);
  EXPECT_TRUE(item.getGemAttrVal().empty());
  EXPECT_TRUE(item.getInlayGemObj().empty());
  EXPECT_EQ(item.getPower(), item.getBasePower());
  EXPECT_EQ(rela.getGemsLstByGemsID(10001)->num, 0);  // the record stays, empty
  // The item is at level 0 and holds no gems now, so the hero's equipment part must equal the
  // item's base attributes. An id absent from the base map is expected to be 0, which would expose
  // a gem bonus left behind.
  roster.at(1)->getAttr().equip.forEach([&](int id, Decimal v) {
    const double base = item.getBaseAttr().count(id) ? item.getBaseAttr().at(id) : 0;
    EXPECT_EQ(v.toDouble(), base) << id;
  });
}

TEST_F(WornItem, InlayRefusalsSendNothing) {
  HeroEquip& plain = wear(1, 0);  // colour 0: no holes
  // The bag does hold gem 10001, so a lack of gems cannot be the cause of its refusals below.
  bag.setGoodsNumByID(10001, 1);
  orv::test::LogCapture log;
  plain.Inlay(Gemstone(10001), 3, 1, &owner);
  EXPECT_TRUE(log.contains("every hole of item 1 is full"));
  roster.clear();
  HeroEquip& full = wear(2, 0, {10001, 0, 0, 0});  // one hole, filled
  full.Inlay(Gemstone(10001), 3, 1, &owner);
  roster.clear();
  HeroEquip& open = wear(3, 0);  // two holes
  open.Inlay(Gemstone(10001), 3, 3, &owner);  // out of range
  open.Inlay(Gemstone(12001), 3, 1, &owner);  // no gem
  player.setCoin(0, false);
  // Nothing may have left for any of the items above, whichever rule refused the gem.
  EXPECT_TRUE(nothingSent());
}

TEST_F(WornItem, TakingOffReturnsStonesAndGemsUnlessReplaced) {
  HeroLinks l = makeLinks();
  // The stones given back for a level are read from the property table here, so the count checked
  // at the end follows from real rows.
  l.strenSubItems = [](int item, int level) { return props::strensubitemprop().getStrenSubItems(item, level); };
  ScopedHeroLinks tableLinks(l);
  wear(7, 25, {0, 10001, 0, 10002});
  EXPECT_EQ(rela.getGemsLstByGemsID(10002)->num, 1);
  Hero& hero = *roster.at(1);
  // The new item takes over level and gems, so giving them back to the bag as well would double
  // them; both counts must stay 0.
  hero.replaceEquipOperate(6, 3, 25, {0, 10001, 0, 10002}, UndressMode::ByReplace);
  EXPECT_EQ(bag.getNumById(10001), 0);
  EXPECT_EQ(bag.getNumById(26001), 0);
  hero.rmvEquipOperate(3);
  EXPECT_EQ(bag.getNumById(10001), 1);
  EXPECT_EQ(bag.getNumById(10002), 1);
  EXPECT_EQ(bag.getNumById(26001), 5);  // one a level for levels 21 to 25
  EXPECT_EQ(rela.getGemsLstByGemsID(10002)->num, 0);
  // No relation is live any more, although the gem's record can still be looked up with a count of
  // 0.
  EXPECT_EQ(rela.size(), 0u);
}

// ---- relations ------------------------------------------------------------------

TEST(Relations, RecordsCountHeroesPositionsAndHoles) {
  Rela rela;
  rela.init();
  EXPECT_FALSE(rela.getEquipLstByEquipID(1).has_value());
  // A hero without the item gives -1, not 0, so callers must not treat the result as a plain
  // count.
  EXPECT_EQ(rela.getEquipNumById(1, 1), -1);
  // The arguments are hero, item and position. The record's num counts heroes: heroes 1 and 2 wear
  // item 1, which gives 2. getEquipNumById counts the copies on one hero, here also 2, at
  // positions 3 and 4.
  RelationId a = rela.addEquip(1, 1, 3), b = rela.addEquip(1, 1, 4);
  rela.addEquip(2, 1, 3);
  EXPECT_EQ(rela.getEquipLstByEquipID(1)->num, 2);
  EXPECT_EQ(rela.getEquipNumById(1, 1), 2);
  rela.remove(a);
  EXPECT_EQ(rela.getEquipNumById(1, 1), 1);
  rela.remove(b);
  EXPECT_EQ(rela.getEquipNumById(1, 1), -1);
  rela.remove(b);  // never there any more: nothing
  // Removing b twice must not take hero 2's entry along; that hero still wears the item.
  EXPECT_EQ(rela.getEquipLstByEquipID(1)->num, 1);

  // Here the order is gem, hero, position and the item that holds the gem. The two equal calls
  // below stand for two holes of one item, so they raise the count at position 3 to 2 without
  // listing the position twice.
  RelationId g1 = rela.addGems(10001, 1, 5, 7);
  rela.addGems(10001, 1, 3, 2);
  rela.addGems(10001, 1, 3, 2);
  RelaGemRecord rec = *rela.getGemsLstByGemsID(10001);
  EXPECT_EQ(rec.num, 1);
  EXPECT_EQ(rec.heroes.at(1).pos, (std::vector<int>{5, 3}));  // order of adding
  EXPECT_EQ(rec.heroes.at(1).at.at(3).num, 2);
  EXPECT_EQ(rec.heroes.at(1).at.at(5).itemId, 7);
  rela.remove(g1);
  EXPECT_EQ(rela.getGemsLstByGemsID(10001)->heroes.at(1).pos, (std::vector<int>{3}));
  rela.init();  // a second enter-game empties both
  EXPECT_FALSE(rela.getGemsLstByGemsID(10001).has_value());
  EXPECT_FALSE(rela.getEquipLstByEquipID(1).has_value());
}

}  // namespace
}  // namespace orv::app::test
