// The equipment tab of the hero detail screen against a scripted loopback
// game server: the panel it shows for a slot, dressing, replacing with
// carried and returned gems, taking off with its refund dialog, replies of
// other requests, bag changes and the comparison popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/EquipEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/equip/EquipTabFixture.h"
#include "app/equip/MaterialSheetView.h"
#include "app/MenuM.h"
#include "app/models/EquipSelectorVO.h"
#include "app/models/HeroEquip.h"
#include "app/props/attrkindprop.h"
#include "app/props/strensubitemprop.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/equip/EquipMaterialMsg.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/heroEquip/UIHeroEquipController.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/WidgetHelper.h"

namespace orv::app::equip_tab_test {
namespace {

// The ids pair a request with its acknowledgement, since peer.answer takes both. Replacing has a
// request id alone, because its test stops once the request has gone out.
constexpr const char* kDressReq = "msgid_P_HERO_DRESS_REQ";
constexpr const char* kDressAck = "msgid_P_HERO_DRESS_ACK";
constexpr const char* kUndressReq = "msgid_P_HERO_UNDRESS_REQ";
constexpr const char* kUndressAck = "msgid_P_HERO_UNDRESS_ACK";
constexpr const char* kReplaceReq = "msgid_P_REPLACE_EQP_REQ";
constexpr const char* kSoundUse = "res/common/sounds/effect/button/attr_equip_use.mp3";
constexpr const char* kSoundOff = "res/common/sounds/effect/button/attr_equip_offload.mp3";

class EquipTab : public EquipTabFixture {
 protected:
  // The goods the open dialog lists, id -> the count shown, in its order.
  static void confirm(EquipMaterialMsg& m) { tap(engine::ui::seekWidgetByName(m.root().get(), "Button_pbi_confirm")); }
  // Each helper checks both views, so a screen showing the two at once, or neither, fails
  // listsShown and panelShown alike. Testing just the wanted view would let an overlap through.
  bool listsShown() { return tab()->lists()->isVisible() && !tab()->curEquip()->getIsVisible(); }
  bool panelShown() { return tab()->curEquip()->getIsVisible() && !tab()->lists()->isVisible(); }
};

// Each row opens slot 5, triggers the action, and checks either that the dialog holds the request
// back until it is confirmed or that the request goes out with no dialog.
TEST_F(EquipTab, ReplacingOrTakingOffListsWhatComesBackOrGoesAtOnce) {
  struct Case {
    const char* what;
    int heroLvl;
    Json wornItem;
    // This value also decides the rest of the row: 0 presses the take-off button and expects a
    // refund in coin, while an item id calls doReplaceEquip, expects a cost of 0 and must come
    // back as NewID.
    int replaceBy;  // 0: take off
    bool dialog;
    std::vector<std::pair<int64_t, std::string>> goods;  // the dialog's list
    std::vector<int> carried;                            // replace: the gems that move over
    std::string request;
  };
  // The expected stones are read from the same table the refund is based on, so a change of table
  // data does not break the row. The item and level here must stay equal to those of the level 12
  // row below.
  const auto stones = props::strensubitemprop().getStrenSubItems(504, 12);
  std::vector<std::pair<int64_t, std::string>> stonesThenGem;
  for (const auto& [id, n] : stones) stonesThenGem.emplace_back(id, EncImg::countText(n));
  // Item 504 wears gem 10021 in two holes, and the dialog merges them into one entry with the
  // count 2. It is appended last because the comparison of the lists is sensitive to order.
  stonesThenGem.emplace_back(10021, EncImg::countText(2));
  // In the first row the new item 502 takes over 10021, the first gem, so 10031 and 10041 come
  // back with a count of one each. In the second row both gems fit into 504, nothing is left over,
  // and no dialog opens.
  const std::vector<Case> cases = {
      {"three gems into one hole",
       30,
       worn(504, 5, 0, {10021, 10031, 10041, 0}),
       502,
       true,
       {{10031, EncImg::countText(1)}, {10041, EncImg::countText(1)}},
       {10021},
       kReplaceReq},
      {"two gems into three holes", 30, worn(503, 5, 0, {10021, 10031, 0, 0}), 504, false, {}, {}, kReplaceReq},
      {"level 12 with one gem in two holes",
       30,
       worn(504, 5, 12, {10021, 10021, 0, 0}),
       0,
       true,
       stonesThenGem,
       {},
       kUndressReq},
      {"level 0 without gems", 30, worn(504, 5), 0, false, {}, {}, kUndressReq},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows share request ids, so the frames of the row before must be cleared. Otherwise the check
    // that nothing goes before the confirmation would fail on an old request, and the wait further
    // down would end at once on it.
    close();
    HeroM->clear();
    peer.clearFrames();
    // A replacement has to be in the bag to be put on. Take-off rows have no such item, so item 1
    // stands in for the id 0.
    openOn(c.heroLvl, Json::array({c.wornItem}), {{c.replaceBy ? c.replaceBy : 1, 1}});
    heroEquipSelector& t = pick(5);
    ASSERT_TRUE(panelShown());
    if (c.replaceBy) t.doReplaceEquip(c.replaceBy);
    else tap(t.curEquip()->undressButton());
    runFor(0.1);
    // This has to be an ASSERT, as the block below dereferences the dialog.
    ASSERT_EQ(t.msg() != nullptr, c.dialog);
    if (c.dialog) {
      EXPECT_EQ(listedGoods(*t.msg()), c.goods);
      // Replacing costs nothing here. The literal 504 and 12 are enough because the one take-off
      // row with a dialog wears that item at that level.
      const int64_t coin = c.replaceBy ? 0 : props::strensubitemprop().getBackToPlayerCoin(504, 12);
      EXPECT_EQ(t.msg()->getCostValue(), coin);
      EXPECT_TRUE(t.masker() && t.masker()->isVisible());
      EXPECT_TRUE(bodies(c.request).empty());  // nothing goes before the confirmation
      if (c.replaceBy) {
        ASSERT_TRUE(t.replacePlan().newPosEqData);
        EXPECT_EQ(t.replacePlan().newPosEqData->InlayGem, c.carried);
        EXPECT_EQ(t.replacePlan().newPosEqData->Lvl, 0);
        EXPECT_EQ(t.replacePlan().state, ",replace,");
      }
      confirm(*t.msg());
      EXPECT_EQ(t.msg(), nullptr);
      // Confirming drops the dialog object, whereas the masker stays in existence and is just
      // hidden, so it can still be dereferenced here.
      EXPECT_FALSE(t.masker()->isVisible());
    }
    ASSERT_TRUE(until([&] { return !bodies(c.request).empty(); }));
    const Json body = bodies(c.request).back();
    EXPECT_EQ(body["HeroID"], 1);
    EXPECT_EQ(body["DressPos"], 5);
    if (c.replaceBy) {
      EXPECT_EQ(body["NewID"], c.replaceBy);
    }
  }
}

// The tap sends the request, the scripted reply puts the item on the hero, and only then do the
// event, the sound and the new rating follow. The wait is therefore on the hero's model, with a
// few frames run after it.
TEST_F(EquipTab, DressingAnEmptySlotPlaysTheSoundReratesAndShowsTheWornItem) {
  peer.answer(kDressReq, kDressAck, Json{{"ErrCode", 0}}.dump());
  openOn(30, Json::array(), {{1025, 1}});
  heroEquipSelector& t = pick(1);
  ASSERT_TRUE(listsShown());
  EXPECT_EQ(t.getCurEquipState(), 3);
  std::vector<Json> dressed;
  // The fields are copied into a vector rather than counted, so the comparison below proves both
  // the payload and that the event came exactly once.
  ObjNotificationM->addEventListener(
      EQUIP_DRESS_SUCCESS,
      [&](EventData* p) {
        dressed.push_back({{"show", (*p)["show"]}, {"ID", (*p)["ID"]}});
      },
      "test");
  // sounds() returns what was played since the last call and empties the record. This call throws
  // away whatever opening and picking the slot played, so the later check sees the dressing alone.
  sounds();
  // The marked item's row under the grid dresses it.
  heroEquipLstAll* all = t.lists()->getLstAllPanel();
  ASSERT_NE(all, nullptr);
  ASSERT_TRUE(all->selRowShown());
  EXPECT_EQ(all->selRow()->getID(), 1025);
  EXPECT_TRUE(all->selRow()->marked());
  tap(all->selRow()->button());
  ASSERT_TRUE(until([&] { return hero().getEquipByDressPos(1) != nullptr; }));
  runFor(0.1);
  EXPECT_EQ(bodies(kDressReq).back(), (Json{{"HeroID", 1}, {"EqpID", 1025}, {"DressPos", 1}}));
  EXPECT_EQ(dressed, (std::vector<Json>{{{"show", 1}, {"ID", 1025}}}));
  const auto played = sounds();
  EXPECT_NE(std::find(played.begin(), played.end(), kSoundUse), played.end());
  // The slot was rated 3 while empty with a fitting item in the bag. With that item worn and
  // nothing better to propose, it is rated 7.
  EXPECT_EQ(t.getCurEquipState(), 7);
  EXPECT_TRUE(panelShown());
  EXPECT_FALSE(t.awaited());
}

TEST_F(EquipTab, ATakeOffForACompositionNamesTheItemTakenOff) {
  peer.answer(kUndressReq, kUndressAck, Json{{"ErrCode", 0}}.dump());
  openOn(30, Json::array({worn(504, 5)}));
  heroEquipSelector& t = pick(5);
  std::vector<Json> undressed;
  ObjNotificationM->addEventListener(
      EQUIP_DRESS_SUCCESS, [&](EventData* p) { undressed.push_back({{"show", (*p)["show"]}, {"ID", (*p)["ID"]}}); },
      "test");
  // The compose page asks for the refund step, then the take-off.
  bool next = false;
  // The callback has to run inside this call when there is nothing to give back, as the next line
  // checks it without running a frame.
  t.rmvRuturnGoods([&] { next = true; });
  ASSERT_TRUE(next);  // level 0 without gems: no dialog
  t.do_rmv();
  ASSERT_TRUE(until([&] { return hero().getEquipByDressPos(5) == nullptr; }));
  runFor(0.1);
  // A show of 0 marks a take-off, where dressing posts 1. The ID has to be 504 even though the
  // slot is empty by the time the wait ends.
  EXPECT_EQ(undressed, (std::vector<Json>{{{"show", 0}, {"ID", 504}}}));
}

// The request is left unanswered so that returns can be posted by hand, and the tab must pass over
// each one that does not match the pair it awaits.
TEST_F(EquipTab, AReturnIsTakenOnlyForTheHeroAndSlotOfItsRequest) {
  peer.drop(kDressReq);
  openOn(30, Json::array(), {{1025, 1}, {1026, 1}});
  heroEquipSelector& t = pick(1);
  // Another screen listening to the same event under the old shared key is not pushed out.
  int other = 0;
  ObjNotificationM->addEventListener(
      EQUIP_NETWORK_RETURN, [&](EventData*) { ++other; }, "dress");
  t.doDressEquip(1025);
  ASSERT_TRUE(until([&] { return bodies(kDressReq).size() == 1; }));
  // The awaited pair is hero id and slot, not the item. It therefore reads (1, 1) for both
  // dresses, and selectID is what tells the second from the first.
  EXPECT_EQ(t.awaited(), (std::pair<int, int>{1, 1}));
  // An unanswered dress is superseded by the next one.
  t.doDressEquip(1026);
  ASSERT_TRUE(until([&] { return bodies(kDressReq).size() == 2; }));
  EXPECT_EQ(t.selectID(), 1026);
  sounds();
  // The four returns carry another hero, another slot, a hero id given as text, and no hero id.
  // The last two must be ignored without an error, and the pair must still be awaited after each.
  for (const Json& wrong : {Json{{"heroID", 2}, {"dressPos", 1}}, Json{{"heroID", 1}, {"dressPos", 3}},
                            Json{{"heroID", "1"}, {"dressPos", 1}}, Json{{"dressPos", 1}}}) {
    ObjNotificationM->postEvent(EQUIP_NETWORK_RETURN, wrong);
    EXPECT_EQ(t.awaited(), (std::pair<int, int>{1, 1})) << wrong.dump();
  }
  EXPECT_TRUE(sounds().empty());
  // The other listener hears all four wrong returns, which shows they really were posted and that
  // the tab's own registration did not replace this one.
  EXPECT_EQ(other, 4);
  ObjNotificationM->postEvent(EQUIP_NETWORK_RETURN, Json{{"heroID", 1}, {"dressPos", 1}});
  EXPECT_FALSE(t.awaited());
  EXPECT_EQ(other, 5);
  const auto played = sounds();
  EXPECT_NE(std::find(played.begin(), played.end(), kSoundUse), played.end());
  // The tab's listener went with its reply; a later return plays nothing.
  ObjNotificationM->postEvent(EQUIP_NETWORK_RETURN, Json{{"heroID", 1}, {"dressPos", 1}});
  EXPECT_TRUE(sounds().empty());
}

TEST_F(EquipTab, TakingOffPlaysItsSoundAndShowsTheListsOfTheNowEmptySlot) {
  // The reply carries the player's coin besides the error code, in contrast to the bare replies of
  // the other tests.
  peer.answer(kUndressReq, kUndressAck, Json{{"ErrCode", 0}, {"CurIf", {{"CurCoin", 1000}}}}.dump());
  openOn(30, Json::array({worn(1025, 1)}));
  heroEquipSelector& t = pick(1);
  ASSERT_TRUE(panelShown());
  sounds();
  tap(t.curEquip()->undressButton());  // level 0, no gems: no dialog
  ASSERT_TRUE(until([&] { return hero().getEquipByDressPos(1) == nullptr; }));
  runFor(0.1);
  const auto played = sounds();
  EXPECT_NE(std::find(played.begin(), played.end(), kSoundOff), played.end());
  // The id of the item taken off is kept after the slot has become empty, when the hero's model
  // can no longer supply it.
  EXPECT_EQ(t.undressEquipID(), 1025);
  EXPECT_EQ(t.getCurEquipState(), 3);  // the item is back in the bag and can be dressed again
  EXPECT_TRUE(listsShown());
}

TEST_F(EquipTab, ABagChangeReratesAndRebuildsTheListsAndClosesAPressedComparison) {
  openOn(30, Json::array());
  heroEquipSelector& t = pick(1);
  ASSERT_TRUE(listsShown());
  EXPECT_EQ(t.getCurEquipState(), 1);
  // Mode 2 is the recommended page and mode 1 the page of held items. The tab switches to 1 below
  // as soon as the bag holds something for this slot.
  EXPECT_EQ(t.lists()->mode(), 2);  // nothing held: the recommended page
  BagM->setGoodsNumByID(1025, 1);
  ObjNotificationM->postEvent(BAG_ADD_GOODS);
  runFor(0.1);
  EXPECT_EQ(t.getCurEquipState(), 3);
  EXPECT_EQ(t.lists()->mode(), 1);
  heroEquipLstAll* all = t.lists()->getLstAllPanel();
  ASSERT_NE(all, nullptr);
  ASSERT_EQ(all->icons().size(), 1u);

  // Holding the icon shows the comparison and hides the screen's buttons;
  // a bag change rebuilds the grid under the finger: the popup goes and the
  // buttons come back.
  auto icon = all->icons()[0];
  // Only the start of the touch is sent, with no end, so the press is still going on when the bag
  // changes.
  all->onItemTouch(*icon, engine::ui::TouchEventType::Began);
  ASSERT_NE(t.compare(), nullptr);
  EXPECT_TRUE(t.compare()->isVisible());
  EXPECT_FALSE(S().backButton()->isVisible());
  BagM->setGoodsNumByID(1026, 1);
  ObjNotificationM->postEvent(BAG_ADD_GOODS);
  runFor(0.1);
  EXPECT_FALSE(t.compare()->isVisible());
  EXPECT_TRUE(S().backButton()->isVisible());
}

TEST_F(EquipTab, AfterComposingTheListsOpenOnTheRecommendedPageKeepingItsScroll) {
  // From the current-equipment panel: the lists show on the recommended page.
  openOn(30, Json::array({worn(1, 3)}));
  heroEquipSelector& t = pick(3);
  ASSERT_TRUE(panelShown());
  // The same call is made from two starting points: here the lists have to replace the panel, and
  // further down they are already on show.
  t.onEquipComSus();
  EXPECT_TRUE(listsShown());
  EXPECT_EQ(t.lists()->mode(), 2);

  // With the lists shown, both pages are refreshed in place.
  heroEquipLstRecomm* rec = t.lists()->getLstRecommPanel();
  ASSERT_NE(rec, nullptr);
  auto* view = dynamic_cast<engine::ui::ScrollView*>(t.lists()->getLstRecomm());
  ASSERT_NE(view, nullptr);
  view->jumpToPercentVertical(40);
  const float before = rec->scrollPercent();
  // The position must first be above 0. If the list could not scroll, it would stay at the top and
  // the comparison after the refresh would pass without proving anything.
  EXPECT_GT(before, 0);
  t.onEquipComSus();
  EXPECT_TRUE(listsShown());
  EXPECT_NEAR(rec->scrollPercent(), before, 0.5);
}

TEST_F(EquipTab, TheStrengtheningButtonIsRefusedBelowItsUnlockLevel) {
  // Level 10 is below the 15 named in the message, so the player gets the toast and no
  // strengthening page is created.
  Player->setLvl(10);
  openOn(30, Json::array({worn(1, 3)}));
  heroEquipSelector& t = pick(3);
  t.doStren();
  EXPECT_EQ(toasts(), std::vector<std::string>{"Gear strengthening opens at team level 15"});
  EXPECT_EQ(t.strenPage(), nullptr);
}

TEST_F(EquipTab, ATapOnTheWornItemOpensTheEquipmentScreenOfItsSlotThroughTheRouterUnlessTheHeroIsAnotherPlayers) {
  struct Case {
    const char* label;
    bool readOnly;
    bool opens;
  };
  for (const Case& k : {Case{"own hero", false, true}, Case{"another player's hero", true, false}}) {
    SCOPED_TRACE(k.label);
    openOn(30, Json::array({worn(1, 3)}), {}, k.readOnly);
    heroEquipSelector& t = pick(3);
    ASSERT_TRUE(panelShown());
    std::vector<std::string> asked;
    MenuM->hooks().entryAsked = [&](const std::string& entry, bool) { asked.push_back(entry); };
    uiBaseGoodsIcon* icon = t.curEquip()->icon();
    ASSERT_NE(icon, nullptr);
    const engine::Size s = icon->getContentSize();
    // The tap is sent as a real touch at the middle of the icon in world coordinates, so it also
    // fails if something lies over the icon and takes the touch.
    const engine::Vec2 at = icon->convertToWorldSpace({s.width / 2, s.height / 2});
    touch(engine::TouchPhase::Began, at.x, at.y);
    touch(engine::TouchPhase::Ended, at.x, at.y);
    runFor(0.2);
    const auto names = ScenesM->realNamesOf(UIHeroEquipController::kName);
    if (k.opens) {
      // The tap asks for the equipment screen (whose bars the router opens after it).
      ASSERT_FALSE(asked.empty());
      EXPECT_EQ(asked.front(), menu_entry::HeroEquip);
      ASSERT_EQ(names.size(), 1u);
      auto* screen = dynamic_cast<UIHeroEquipController*>(ScenesM->screenOf(names[0])->getControler());
      ASSERT_NE(screen, nullptr);
      EXPECT_EQ(screen->data().vo->getHeroID(), 1);
      EXPECT_EQ(screen->data().vo->getSelectedPos(), 3);
      // The hero screen's own strip button of the slot stands behind it.
      EXPECT_EQ(screen->data().selector.lock().get(), strip().slotButton(3));
      // The next pass expects no screen of this name to be open, so the one opened here has to go
      // first.
      ScenesM->destroyCCSUI(names[0]);
    } else {
      EXPECT_TRUE(asked.empty());
      EXPECT_TRUE(names.empty());
    }
    // The hook holds a reference to asked, which dies at the end of this pass, so it must be
    // removed before that.
    MenuM->hooks().entryAsked = nullptr;
    close();
    runFor(0.1);
  }
}

TEST_F(EquipTab, ADressedItemFliesOneTextPerAttributeThenTheWinMotion) {
  openOn(30, Json::array());
  int wins = 0;
  ObjNotificationM->addEventListener(
      HERO_ANI_PLAYWIN, [&](EventData*) { ++wins; }, "test");
  // The texts are collected afresh on each call, in the order of the panel's children, so index 0
  // is the first attribute's text.
  auto gains = [&] {
    std::vector<engine::ui::TextBMFont*> out;
    for (const auto& c : S().basePanel()->getChildren())
      if (auto* t = dynamic_cast<engine::ui::TextBMFont*>(c.get())) out.push_back(t);
    return out;
  };
  strip().changeAttr(999999);  // no such item: nothing
  EXPECT_TRUE(gains().empty());
  EXPECT_EQ(wins, 0);
  // Item 7 has four attributes.
  strip().changeAttr(7);
  // The win motion is requested within the call itself: no frame has run yet, and the texts have
  // still to appear.
  EXPECT_EQ(wins, 1);
  auto desc = [](int id) { return props::attrkindprop().getProp(id)->Desc.pick("en"); };
  std::vector<std::string> texts;
  for (auto* t : gains()) texts.push_back(t->getString());
  EXPECT_EQ(texts,
            (std::vector<std::string>{desc(12) + "+54", desc(11) + "+810", desc(14) + "+16.2", desc(61) + "+27"}));
  // Text i shows after i x 0.4 s and rises 110.
  const float y0 = gains()[0]->getPositionY();
  std::vector<int> shown;
  // The checks fall at 0.3, 0.5, 0.9, 1.3 and 1.7 s. Counting the texts from 1, they appear at
  // 0.4, 0.8, 1.2 and 1.6 s, so each check after the first finds one more.
  for (double step : {0.3, 0.2, 0.4, 0.4, 0.4}) {
    runFor(step, 0.01);
    int n = 0;
    for (auto* t : gains()) n += t->isVisible() ? 1 : 0;
    shown.push_back(n);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4}));
  runFor(0.1, 0.01);
  EXPECT_NEAR(gains()[0]->getPositionY(), y0 + equipPanel::kGainRise, 0.5);
}

}  // namespace
}  // namespace orv::app::equip_tab_test
