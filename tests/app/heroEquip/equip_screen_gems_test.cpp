// The equipment screen's gem states against a scripted loopback game server:
// fitting a gem into an empty hole, the coin checked before anything is
// armed, the one-key compose request, a compose reply that reaches the
// screen that asked, the current gem upgraded into its own hole, and the
// one-keys that wait for their events.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/EquipEvents.h"
#include "app/heroEquip/EquipScreenFixture.h"
#include "app/models/GemSelectorVO.h"
#include "app/models/HeroEquip.h"
#include "app/models/Player.h"
#include "app/network/MsgID.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableSet.h"
#include "app/props/gemprop.h"
#include "app/uitab/common/equip/GemLinkButton.h"
#include "app/uitab/heroEquip/CompEnterPanel.h"
#include "app/uitab/heroEquip/GemCompPanel.h"
#include "app/uitab/vip/costNotEnough.h"
#include "platform/FileSystem.h"

namespace orv::app::equip_screen_test {
namespace {

// Each test opens the screen on worn armour and a given bag, then touches a row or presses a
// button, and the scripted peer answers the request with a body registered before the press. The
// client applies that answer to the hero, the bag and the coin. The tests then compare these
// models, the frames the peer received and the screen's state number: 9 for the holes, 10 for a
// hole's gem list, 11 for gem composing. Since replies arrive over a connection, until() runs the
// client until the model shows the change.
constexpr const char* kInlayReq = "msgid_P_INLAY_REQ";
constexpr const char* kInlayAck = "msgid_P_INLAY_ACK";
constexpr const char* kOffloadReq = "msgid_P_OFFLOAD_REQ";
constexpr const char* kOffloadAck = "msgid_P_OFFLOAD_ACK";
constexpr const char* kCompReq = "msgid_P_COMPITEM_REQ";
constexpr const char* kCompAck = "msgid_P_COMPITEM_ACK";

// 10021 to 10029 are one armour line; 10001 goes into weapons.
class EquipScreenGems : public EquipScreenFixture {
 protected:
  // The armour 504 (three holes) worn in slot 5 with `gems`; the screen on hole `hole`'s gem list.
  EquipDressController& onHole(Json gems, const Held& held, int hole = 1) {
    // The held gems matter for where this ends: with a suitable gem in the bag the pick leads to
    // state 10, but a filled hole with no gem held leaves the screen in state 9.
    EquipDressController& c = openScreen(20, Json::array({worn(504, 5, 0, std::move(gems))}), held, 5);
    c.pressFeature(EquipDressController::kHoles);
    // Holes are numbered from 1 here and in the request's HoleIdx, while getInlayGemLst() counts
    // from 0, so hole 1 is index 0. The holes feature must be pressed first, because gsp() is
    // dereferenced to reach the hole's button.
    c.pickHole(*c.gsp()->hole(hole));
    return c;
  }
  // Looks slot 5 up again at each call, so a check made after a reply reads the hero's present
  // item. It dereferences the result, so the armour has to be worn already.
  HeroEquip& armour() { return *hero().getEquipObjAt(5); }
  static Json compReply(int64_t dest, int64_t num, int64_t material, int64_t left) {
    // LeftLst carries the amount of material that remains, not the amount spent: with nine 10021
    // held, a Num of 0 empties the bag of them. CurCoin is likewise the new balance, not the
    // price.
    return Json{{"ErrCode", 0},
                {"DestIf", {{"ID", dest}, {"Num", num}}},
                {"LeftLst", {{{"ID", material}, {"Num", left}}}},
                {"CurCoin", 990'000}};
  }
  template <class T>
  int onScreen() {
    // Counts the direct children of the node that holds the left area, so something nested deeper
    // is not found. A cast that succeeds adds 1 and a failed one adds 0.
    int n = 0;
    for (const auto& ch : C().left()->getParent()->getChildren()) n += dynamic_cast<T*>(ch.get()) != nullptr;
    return n;
  }
};

TEST_F(EquipScreenGems, AGemFitsIntoAnEmptyHoleAndTheHolesShowAgain) {
  peer.answer(kInlayReq, kInlayAck, Json{{"ErrCode", 0}}.dump());
  // The bag holds an armour gem and a weapon gem, and the list must have chosen the armour gem by
  // itself, before any row is touched.
  EquipDressController& c = onHole(Json::array({0, 0, 0, 0}), {{10021, 1}, {10001, 1}});
  ASSERT_EQ(c.getState(), 10);
  EXPECT_EQ(c.gemListPanel()->getSelectedPageID(), GemListPanel::kCanUse);
  ASSERT_TRUE(c.selectGem());
  EXPECT_EQ(c.selectGem()->getId(), 10021);
  EXPECT_EQ(titles(*c.gemInfoPanel()), std::vector<std::string>{getLangTxt("镶嵌")});
  EXPECT_TRUE(c.gemInfoPanel()->buttonBright());

  // A weapon gem: the red kind warning and a dimmed button.
  c.gemListPanel()->setState(GemListPanel::kAll);
  runFor(0.2);
  // Without this flag a missing row would go unnoticed, and the warning below would be checked
  // against the gem chosen before.
  bool found = false;
  for (const auto& row : c.gemListPanel()->rows(GemListPanel::kAll))
    if (row->ID() == 10001) {
      found = true;
      row->touch(std::nullopt);
    }
  ASSERT_TRUE(found);
  EXPECT_EQ(
      c.gemInfoPanel()->warningLab()->getString(),
      getLangTxt("该装备只能镶嵌") + getLangTxt("防具") + getLangTxt("类型") + getLangTxt("的") + getLangTxt("宝石"));
  EXPECT_FALSE(c.gemInfoPanel()->buttonBright());
  c.gemListPanel()->setState(GemListPanel::kCanUse);
  c.gemListPanel()->rows(GemListPanel::kCanUse).front()->touch(std::nullopt);
  ASSERT_EQ(c.selectGem()->getId(), 10021);

  // Reading the sounds also empties the record, so the list read after the reply starts at the tap
  // and holds nothing from choosing the gems.
  soundKeys();
  tap(cardButton(*c.gemInfoPanel(), 0));
  // The scripted answer says no more than ErrCode 0, so the 10021 that appears in the hole comes
  // from what the client itself asked for.
  ASSERT_TRUE(until([&] { return armour().getInlayGemLst()[0] == 10021; }));
  runFor(0.1);
  EXPECT_EQ(bodies(kInlayReq).back(), (Json{{"HeroID", 1}, {"DressPos", 5}, {"GemID", 10021}, {"HoleIdx", 1}}));
  EXPECT_EQ(c.getState(), 9);
  EXPECT_EQ(c.gemListPanel(), nullptr);
  EXPECT_EQ(c.gemInfoPanel(), nullptr);
  const auto played = soundKeys();
  EXPECT_NE(std::find(played.begin(), played.end(), "attr_gem_inlay"), played.end());
  EXPECT_EQ(c.gemVO().getStateLst().front().ID, 10021);
}

TEST_F(EquipScreenGems, ACoinShortFitOpensTheCoinDialogAndArmsNothing) {
  nlohmann::json doc = nlohmann::json::parse(*orv::fs::readResource(props::tableFileName("gemprop")));
  std::vector<std::string> names;
  for (const auto& col : doc["columns"]) names.push_back(col["name"].get<std::string>());
  // Rows are plain arrays without keys, so the price's position is looked up by column name and
  // still fits if the columns are reordered. Gem 10021 then costs 500, one more than the 499 coins
  // set below.
  const size_t coinCol = static_cast<size_t>(std::find(names.begin(), names.end(), "InlayCoin") - names.begin());
  for (auto& r : doc["rows"])
    if (r[0] == 10021) r[coinCol] = 500;
  auto loaded = props::GemProp::load(doc.dump(), "test gemprop");
  ASSERT_TRUE(loaded.table);
  props::ScopedTableStandIn<props::GemProp> standIn(*loaded.table);
  Player->setCoin(499);
  EquipDressController& c = onHole(Json::array({0, 0, 0, 0}), {{10021, 1}});
  ASSERT_EQ(c.selectGem()->getId(), 10021);
  // Counted before the tap: an equal count afterwards shows that the refused press left no
  // listener waiting for a reply that will not come.
  const size_t armed = ObjNotificationM->listenerCount(EQUIP_INLAY_SUCCESS);
  peer.clearFrames();
  tap(cardButton(*c.gemInfoPanel(), 0));
  runFor(0.1);
  EXPECT_EQ(onScreen<costNotEnough>(), 1);
  EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_INLAY_SUCCESS), armed);
  EXPECT_TRUE(bodies(kInlayReq).empty());
  EXPECT_EQ(c.getState(), 10);
}

TEST_F(EquipScreenGems, OneKeyComposeSendsIsOneKeyAndTheReplyReachesTheScreenThatAsked) {
  EquipDressController& c = onHole(Json::array({0, 0, 0, 0}), {{10021, 9}});
  Player->setCoin(1'000'000);
  c.gemListPanel()->setState(GemListPanel::kComp);
  ASSERT_FALSE(c.gemListPanel()->rows(GemListPanel::kComp).empty());
  c.gemListPanel()->rows(GemListPanel::kComp).front()->touch(std::nullopt);
  ASSERT_EQ(c.getState(), 11);
  ASSERT_NE(c.gemCompPanel(), nullptr);
  // Another asker of the same reply registered earlier on this screen.
  bool stolen = false;
  // This handler shares the message and the owner with the screen's own wait for the reply. It
  // must stay uncalled, which shows that the answer goes to the asker of that request and not to
  // whoever registered first.
  NetworkM->registerMsg(
      MsgID::msgid_P_COMPITEM_ACK, [&](int32_t, uint32_t, int32_t, MsgData&) { stolen = true; }, screen.get());
  peer.answer(kCompReq, kCompAck, compReply(10022, 3, 10021, 0).dump());
  // The argument selects the one-key form, which adds IsOneKey 1 to the request. With false, as in
  // the upgrade test, the field is left out altogether.
  ASSERT_TRUE(c.gemCompPanel()->press(true));
  ASSERT_TRUE(until([&] { return BagM->getNumById(10022) == 3; }));
  EXPECT_EQ(bodies(kCompReq).back(), (Json{{"DestID", 10022}, {"IsOneKey", 1}}));
  EXPECT_FALSE(stolen);
  EXPECT_EQ(BagM->getNumById(10021), 0);
  EXPECT_EQ(Player->getCoin(), 990'000);  // the server's balance after the price
  EXPECT_EQ(c.getState(), 11);
  EXPECT_TRUE(armour().getInlayGemLst() == (std::array<int, 4>{0, 0, 0, 0}));  // nothing fitted
}

TEST_F(EquipScreenGems, TheCurrentGemIsUpgradedIntoItsOwnHole) {
  // One press on the compose panel sets off all three requests, so the answers for taking the gem
  // out and for fitting the new one are registered before the screen is even open.
  peer.answer(kOffloadReq, kOffloadAck, Json{{"ErrCode", 0}}.dump());
  peer.answer(kInlayReq, kInlayAck, Json{{"ErrCode", 0}}.dump());
  Player->setCoin(1'000'000);
  // One 10021 in the hole and two in the bag make the three that become one 10022. The bag alone
  // would be one short, which is why the fitted gem has to come out.
  EquipDressController& c = onHole(Json::array({10021, 0, 0, 0}), {{10021, 2}});
  ASSERT_EQ(c.getState(), 10);
  EXPECT_EQ(titles(*c.gemInfoPanel()), std::vector<std::string>{getLangTxt("卸下")});
  ASSERT_NE(c.gemListPanel()->compEnter(), nullptr);
  EXPECT_EQ(c.gemListPanel()->compEnter()->textLab()->getString(), getLangTxt("可以直接升级当前宝石"));
  tap(c.gemListPanel()->compEnter()->icon());
  ASSERT_EQ(c.getState(), 11);
  EXPECT_TRUE(c.replacing());
  peer.answer(kCompReq, kCompAck, compReply(10022, 1, 10021, 0).dump());
  ASSERT_TRUE(c.gemCompPanel()->press(false));
  // The new gem in the hole is the last step of the chain, so once it is seen the take-out and the
  // compose have been answered too and their requests can be checked.
  ASSERT_TRUE(until([&] { return armour().getInlayGemLst()[0] == 10022; }));
  EXPECT_EQ(bodies(kOffloadReq).size(), 1u);
  EXPECT_EQ(bodies(kCompReq).back(), (Json{{"DestID", 10022}}));
  EXPECT_EQ(bodies(kInlayReq).back(), (Json{{"HeroID", 1}, {"DressPos", 5}, {"GemID", 10022}, {"HoleIdx", 1}}));
  EXPECT_FALSE(c.usingInlayGem());
  // After the panel's effect the screen is back on the gem list.
  runFor(3.0);
  EXPECT_EQ(c.getState(), 10);
  EXPECT_EQ(c.gemCompPanel(), nullptr);
}

TEST_F(EquipScreenGems, OneKeysWaitForTheirEventsThenRefreshTheHoles) {
  EquipDressController& c = openScreen(20, Json::array({worn(504, 5)}), {{10021, 1}}, 5);
  c.pressFeature(EquipDressController::kHoles);
  ASSERT_EQ(c.getState(), 9);
  const size_t before = ObjNotificationM->listenerCount(EQUIP_ONE_KEY_INLAY);
  c.doOneKeyInlay();
  // The call only adds a listener that waits; the test posts the event itself below. The count is
  // back at `before` straight after the post, with no frame run between, so the event is delivered
  // at once and the listener is removed after one use.
  EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_ONE_KEY_INLAY), before + 1);
  soundKeys();
  ObjNotificationM->postEvent(EQUIP_ONE_KEY_INLAY, EventData{{"gemLst", {{{"HoleIdx", 1}, {"GemID", 10021}}}}});
  EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_ONE_KEY_INLAY), before);
  const auto played = soundKeys();
  EXPECT_NE(std::find(played.begin(), played.end(), "attr_gem_inlay"), played.end());
  EXPECT_EQ(c.getState(), 9);
  c.doOneKeyOffload();
  ObjNotificationM->postEvent(EQUIP_ONE_KEY_LOAD);
  EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_ONE_KEY_LOAD), 0u);
  // A screen gone hears nothing more.
  c.doOneKeyInlay();
  closeScreen();
  runFor(0.1);
  EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_ONE_KEY_INLAY), before);
}

}  // namespace
}  // namespace orv::app::equip_screen_test
