// The stand-alone equipment screen against a scripted loopback game server:
// its transitions as one table, the first states the slot ratings give, the
// refund dialog, the recommended dress button, the slide, the router's
// argument, and the faults mended: owner-keyed listeners, a bag change that
// keeps the state, and unlock refusals that leave it alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/EquipEvents.h"
#include "app/equip/EquipTables.h"
#include "app/equip/MaterialSheetView.h"
#include "app/heroEquip/EquipScreenFixture.h"
#include "app/host/CommandLine.h"
#include "app/host/DevEquip.h"
#include "app/models/HeroEquip.h"
#include "app/models/Player.h"
#include "app/models/goods/Equip.h"
#include "app/props/heroprop.h"
#include "app/props/herorecommdequip.h"
#include "app/props/strensubitemprop.h"
#include "app/uitab/common/button/CustomButton.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "app/uitab/common/equip/EquipMaterialMsg.h"
#include "app/uitab/heroAttr/heroEquip/equipPanel.h"
#include "app/uitab/heroEquip/CompEnterPanel.h"
#include "engine/ui/WidgetHelper.h"
#include "support/LogCapture.h"
#include "support/WorldBox.h"

namespace orv::app::equip_screen_test {
namespace {

using Sounds = std::vector<std::string>;

// Hero 1 at level 20 wears the weapon 1 in slot 4; item 3 is better (slot
// rated 4); two copies of item 2 fill an empty weapon slot (rated 3); the
// chip 28001 composes item 2 with the worn item 1 (rated 5).
Json wornAt(int slot, int lvl = 0, Json gems = Json::array({0, 0, 0, 0})) {
  // Gives the one-item list of worn equipment that openScreen() takes, with four empty holes
  // unless told otherwise. Slots 3 and 4 both hold weapons, so the same item serves tests of
  // either slot.
  return Json::array({worn(1, slot, lvl, std::move(gems))});
}

// The tests open the screen with a level, worn items and a bag, which together decide the slot's
// rating and so the first state. They then drive it by real taps or by calling the controller, and
// check the state number, the return button's label, the sounds, the frames sent and the listeners
// left. A test that opens the screen in some other way sets `screen` and `screenName` itself, so
// that C() and closeScreen() work as usual.
class EquipScreen : public EquipScreenFixture {
 protected:
  // The button is looked up by name in the dialog's tree at the moment of the tap, so the dialog
  // must still be open. Once answered, msg() has to be fetched again, because each tap on the card
  // builds a new dialog.
  static void confirm(EquipMaterialMsg& m) { tap(engine::ui::seekWidgetByName(m.root().get(), "Button_pbi_confirm")); }
  static void cancel(EquipMaterialMsg& m) { tap(engine::ui::seekWidgetByName(m.root().get(), "Button_pbi_cancel")); }
  // Asks whether a sound was played at all, whatever its place or number, for tests where other
  // sounds may mix in. The transitions table compares the whole list instead.
  static bool has(const Sounds& played, const std::string& key) {
    return std::find(played.begin(), played.end(), key) != played.end();
  }
};

TEST_F(EquipScreen, TransitionsTable) {
  // No state of the screen is negative, so -1 can stand in the `to` column for a screen that has
  // gone.
  constexpr int kClosed = -1;
  struct Row {
    const char* what;
    std::function<void()> from;  // opens the screen and reaches the first state
    std::function<void()> trigger;
    int to;
    std::string label;
    Sounds sounds;
  };
  // In these names W is a worn slot and E an empty one, and the digit is the rating the slot gets.
  // The rating is not the state: 4, 3 and 1 open on the state of the same number, while 7 and 5 on
  // a worn slot open on state 0.
  auto openW4 = [this] { openScreen(20, wornAt(4), {{3, 1}}, 4); };
  auto openW7 = [this] { openScreen(20, wornAt(4), {{1, 1}}, 4); };
  auto openW5 = [this] { openScreen(20, wornAt(3), {{28001, 1}}, 3); };
  auto openE3 = [this] { openScreen(20, Json::array(), {{2, 2}}, 4); };
  auto openE1 = [this] { openScreen(20, Json::array(), {}, 5); };
  // The armour 504 (three holes) in slot 5: with `gems`, the bag holding `held`, on its holes.
  auto openHoles = [this](Json gems, Held held) {
    openScreen(20, Json::array({worn(504, 5, 0, std::move(gems))}), held, 5);
    C().pressFeature(EquipDressController::kHoles);
  };
  // C() is called when the lambda runs, not when it is made, so the rows can be built before any
  // screen exists and each one acts on the screen opened for it.
  auto hole1 = [this] { C().pickHole(*C().gsp()->hole(1)); };
  auto none = [] {};
  auto back = [this] { tap(C().returnButton()); };
  // The opening rows have nothing in `from` and open the screen in `trigger`, because sounds made
  // during `from` are thrown away and the opening sound is what they check.
  const std::vector<Row> rows = {
      {"opening a worn slot rated 4", none, openW4, 4, "返回当前装备", {"panel_2_open"}},
      {"opening a worn slot rated 7", none, openW7, 0, "退出", {"panel_2_open"}},
      {"opening a worn slot rated 5", none, openW5, 0, "退出", {"panel_2_open"}},
      {"opening an empty slot rated 3", none, openE3, 3, "退出", {"panel_2_open"}},
      {"opening an empty slot rated 1", none, openE1, 1, "退出", {"panel_2_open"}},
      {"0: an item tapped on page 1",
       openW7,
       [this] { tap(C().listPanel()->allLst().front().get()); },
       4,
       "返回当前装备",
       {"bag_sel_item"}},
      {"0: return", openW7, back, kClosed, "退出", {"panel_back"}},
      {"4: return", openW4, back, 0, "退出", {"panel_back"}},
      {"3: return", openE3, back, kClosed, "退出", {"panel_back"}},
      {"0: the compose entry",
       openW5,
       [this] { tap(C().listPanel()->compEnter()->icon()); },
       5,
       "返回当前装备",
       {"panel_2_open"}},
      {"5 with an item worn: return",
       [this, openW5] {
         // With an item worn, return from composing falls back to the worn view, state 0. For an
         // empty slot the same button closes the screen, which a later test covers.
         openW5();
         tap(C().listPanel()->compEnter()->icon());
       },
       back,
       0,
       "退出",
       {"panel_back"}},
      {"0: \"强化\" below its unlock level",
       [openW7] {
         openW7();
         // The level drops only after the screen has opened, so the refusal comes from the press
         // itself. The state must stay 0, with the error sound and no opening sound.
         Player->setLvl(1);
       },
       [this] { tap(cardButton(*C().infoPanel(), 1)); },
       0,
       "退出",
       {"error_code"}},
      {"0: \"镶嵌\" below its unlock level",
       [this] {
         openScreen(20, Json::array({worn(504, 4)}), {}, 4);
         Player->setLvl(1);
       },
       [this] { C().pressFeature(EquipDressController::kHoles); },
       0,
       "退出",
       {"error_code"}},
      {"0: \"强化\" at its unlock level",
       openW7,
       [this] { tap(cardButton(*C().infoPanel(), 1)); },
       8,
       "返回当前装备",
       {"panel_2_open"}},
      {"8: return",
       [this, openW7] {
         openW7();
         C().pressFeature(EquipDressController::kStren);
       },
       back,
       0,
       "退出",
       {"panel_back"}},
      {"8: the card's \"返回\"",
       [this, openW7] {
         openW7();
         C().pressFeature(EquipDressController::kStren);
       },
       [this] { tap(cardButton(*C().strenInfo(), 0)); },
       0,
       "退出",
       {"panel_back"}},
      {"0: \"镶嵌\" at its unlock level",
       [this] {
         openScreen(20, Json::array({worn(504, 5)}), {{10021, 1}}, 5);
       },
       [this] { tap(cardButton(*C().infoPanel(), 2)); },
       9,
       "返回当前装备",
       {"panel_2_open"}},
      {"9: an empty hole, a gem held",
       [openHoles] {
         openHoles(Json::array({0, 0, 0, 0}), {{10021, 1}});
       },
       hole1,
       10,
       "返回镶嵌",
       {"panel_2_open"}},
      {"9: a filled hole, no gem held",
       [openHoles] {
         // The hole's own gem does not count as one held. With nothing in the bag the pick changes
         // neither the state nor the label and makes no sound.
         openHoles(Json::array({10021, 0, 0, 0}), {});
       },
       hole1,
       9,
       "返回当前装备",
       {}},
      {"9: return",
       [openHoles] {
         openHoles(Json::array({0, 0, 0, 0}), {{10021, 1}});
       },
       back,
       0,
       "退出",
       {"panel_back"}},
      {"9: the card's \"返回\"",
       [openHoles] {
         openHoles(Json::array({0, 0, 0, 0}), {{10021, 1}});
       },
       [this] { tap(cardButton(*C().infoPanel(), 0)); },
       0,
       "退出",
       {"panel_back"}},
      {"10: return for an empty hole",
       [openHoles, hole1] {
         // Return plays two sounds here: the way back from the gem list, then the holes' view
         // opening again.
         openHoles(Json::array({0, 0, 0, 0}), {{10021, 1}});
         hole1();
       },
       back,
       9,
       "返回当前装备",
       {"panel_back", "panel_2_open"}},
      {"10: another gem for a filled hole, then return",
       [this, openHoles, hole1] {
         // For a filled hole return has one more step: it first goes from the other gem to the
         // hole's own, so the state stays 10. Since the gem list does not close, panel_2_open is
         // not heard.
         openHoles(Json::array({10021, 0, 0, 0}), {{10022, 1}});
         hole1();
         for (const auto& row : C().gemListPanel()->rows(GemListPanel::kAll))
           if (row->ID() == 10022) row->touch(std::nullopt);
       },
       back,
       10,
       "返回镶嵌",
       {"panel_back"}},
      {"10: a gem on page 3",
       [this, openHoles, hole1] {
         openHoles(Json::array({0, 0, 0, 0}), {{10021, 3}});
         hole1();
         C().gemListPanel()->setState(GemListPanel::kComp);
       },
       [this] { C().gemListPanel()->rows(GemListPanel::kComp).front()->touch(std::nullopt); },
       11,
       "返回镶嵌",
       {}},
      {"11: return for an empty hole",
       [this, openHoles, hole1] {
         // One return from composing passes over the gem list and lands on the holes, 11 to 9. The
         // sounds show both levels being left, panel_back twice, before the holes open with
         // panel_2_open.
         openHoles(Json::array({0, 0, 0, 0}), {{10021, 3}});
         hole1();
         C().gemListPanel()->setState(GemListPanel::kComp);
         C().gemListPanel()->rows(GemListPanel::kComp).front()->touch(std::nullopt);
       },
       back,
       9,
       "返回当前装备",
       {"panel_back", "panel_back", "panel_2_open"}},
      {"any: close", openW4, [this] { tap(C().closeButton()); }, kClosed, "返回当前装备", {"panel_close"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    r.from();
    // Throws away what `from` played, so that the list read below holds the trigger's sounds and
    // nothing else.
    soundKeys();
    r.trigger();
    // Gives taps and closing time to take effect; a screen asked to close is expected gone only
    // after this.
    runFor(0.1);
    const Sounds played = soundKeys();
    if (r.to == kClosed) {
      EXPECT_FALSE(screenOpen());
    } else {
      ASSERT_TRUE(screenOpen());
      EXPECT_EQ(C().getState(), r.to);
      EXPECT_EQ(C().returnLabel(), r.label);
    }
    // Compares order and number as well as names, so an extra or a doubled sound fails the row.
    EXPECT_EQ(played, r.sounds);
    // Each row needs a fresh start: the screen and what lies under it are taken down, and the
    // level goes back to 40 because some rows leave it at 1.
    closeScreen();
    close();
    Player->setLvl(40);
  }
}

TEST_F(EquipScreen, ASlotRatedFourOpensOnTheBetterItemComparedAndGlowing) {
  EquipDressController& c = openScreen(20, wornAt(4), {{3, 1}}, 4);
  // orignState() keeps the rating the slot had on opening, while getState() follows what is shown.
  // They agree here, but a slot rated 7 opens with getState() at 0.
  EXPECT_EQ(c.orignState(), 4);
  EXPECT_EQ(c.getState(), 4);
  EXPECT_EQ(c.listPanel()->getSelectedPageID(), 2);
  EXPECT_EQ(c.selectID(), 3);
  EXPECT_EQ(titles(*c.infoPanel()), std::vector<std::string>{getLangTxt("替换")});
  EXPECT_TRUE(c.infoPanel()->glowOn());
  EXPECT_EQ(c.infoPanel()->warningLab()->getString(), getLangTxt(EquipDressController::kReplaceWarn));
  EXPECT_EQ(c.returnLabel(), "返回当前装备");
  // The screen's button is the strip's of the hero screen underneath.
  EXPECT_EQ(c.selector(), strip().slotButton(4));
}

TEST_F(EquipScreen, WornSlotsRatedSixOrSevenOpenOnTheWornViewWithNothingChosen) {
  struct Case {
    const char* what;
    int64_t coin;
    Held held;
    int rating;
  };
  // Both cases wear the same weapon at level 0. Coin and forty pieces of 26001 make the next level
  // affordable and give 6; with neither, nothing is left to do and the rating is 7.
  for (const Case& k : {Case{"nothing to do", 0, {}, 7}, Case{"a level paid for", 100000, {{26001, 40}}, 6}}) {
    SCOPED_TRACE(k.what);
    // The coin takes part in the rating, so it has to be set before the screen opens.
    Player->setCoin(k.coin);
    EquipDressController& c = openScreen(20, wornAt(4), k.held, 4);
    EXPECT_EQ(c.orignState(), k.rating);
    EXPECT_EQ(c.getState(), 0);
    EXPECT_EQ(c.listPanel()->getSelectedPageID(), 1);
    EXPECT_EQ(c.listPanel()->selectTarget(), nullptr);
    EXPECT_EQ(c.returnLabel(), "退出");
    EXPECT_EQ(titles(*c.infoPanel()),
              (std::vector<std::string>{getLangTxt("卸下"), getLangTxt("强化"), getLangTxt("镶嵌")}));
    EXPECT_FALSE(c.infoPanel()->glowOn());
    tap(c.returnButton());
    runFor(0.1);
    EXPECT_FALSE(screenOpen());
    close();
  }
}

TEST_F(EquipScreen, AnEmptySlotRatedFiveFallingBackToOneOffersTheComposeEntryAndAnEmptyDress) {
  // Item 1 fits no career of hero 1: nothing is usable, the chip composes item 2.
  auto table = equip_test::equipTableWith({{1, {{"FitHeroCareerKind", "2"}}}});
  ASSERT_TRUE(table);
  props::ScopedTableStandIn<props::EquipProp> standIn(*table);
  EquipDressController& c = openScreen(20, Json::array(), {{1, 1}, {28001, 1}}, 3);
  // The rating is still 5 because the chip can compose an item, but with nothing worn there is no
  // worn view to open on, so the screen starts in state 1.
  EXPECT_EQ(c.orignState(), 5);
  EXPECT_EQ(c.getState(), 1);
  ASSERT_NE(c.listPanel()->compEnter(), nullptr);
  EXPECT_EQ(c.listPanel()->compEnter()->textLab()->getString(), getLangTxt("推荐合成穿戴的合适装备"));
  EXPECT_EQ(c.listPanel()->getSelectedPageID(), 2);
  EXPECT_EQ(c.selectID(), 0);
  EXPECT_EQ(titles(*c.infoPanel()), std::vector<std::string>{getLangTxt("穿戴")});
  // Nothing is chosen, selectID() being 0, yet the card shows its dress button. Emptying the
  // frames first makes sure that any request found afterwards came from this tap.
  peer.clearFrames();
  tap(cardButton(*c.infoPanel(), 0));
  runFor(0.1);
  EXPECT_TRUE(bodies(kDressReq).empty());
  EXPECT_TRUE(screenOpen());

  // Composing an empty slot: return closes the screen.
  tap(c.listPanel()->compEnter()->icon());
  EXPECT_EQ(c.getState(), 5);
  EXPECT_EQ(c.returnLabel(), "退出");
  ASSERT_NE(c.compPanel(), nullptr);
  tap(c.returnButton());
  runFor(0.1);
  EXPECT_FALSE(screenOpen());
}

TEST_F(EquipScreen, AnEmptySlotRatedOneShowsTheFirstRecommendedItemOnTheCard) {
  EquipDressController& c = openScreen(20, Json::array(), {}, 5);
  EXPECT_EQ(c.getState(), 1);
  EXPECT_EQ(c.listPanel()->getSelectedPageID(), 3);
  ASSERT_FALSE(c.listPanel()->recommendLst().empty());
  EXPECT_EQ(c.selectID(), c.listPanel()->recommendLst().front().pick.ID);
  EXPECT_EQ(c.infoPanel()->id(), c.selectID());
  EXPECT_EQ(titles(*c.infoPanel()), std::vector<std::string>{getLangTxt("穿戴")});
}

// A hero of each career kind (both kinds of holy hero) with an empty slot
// of each sub-kind: the recommended page lists every item its band names for
// the slot, each one the hero can be dressed in, and skips none.
TEST_F(EquipScreen, EachCareersRecommendedPageListsWhatItsBandNamesAndTheHeroCanWear) {
  // Placed ahead of the loops so that it hears every screen opened in them; the last line searches
  // its errors for a recommended item that was skipped.
  orv::test::LogCapture log;
  for (int heroId : {1, 4, 2, 23, 3, 7, 5, 26, 8, 6, 9}) {
    const int career = props::heroprop().getProp(heroId)->CareerKind;
    // Summed over both levels and all three slots: a single page may be empty, but a hero whose
    // six pages are all empty fails.
    size_t rows = 0;
    for (int lvl : {20, 60}) {
      for (int slot : {1, 3, 5}) {
        SCOPED_TRACE("hero " + std::to_string(heroId) + " level " + std::to_string(lvl) + " slot " +
                     std::to_string(slot));
        EquipDressController& c = openScreen(lvl, Json::array(), {}, slot, false, heroId);
        c.listPanel()->setState(3);
        // An id that is no equipment is named for every slot: no page may skip it.
        std::vector<int64_t> named;
        // Two neighbouring slots share a sub-kind, and the integer division pairs them: slots 1, 3
        // and 5 give 1, 2 and 3, and slot 6 would give 7 / 2 = 3 as well. The level is read from
        // the panel, so both sides look in the same band.
        for (int id : props::herorecommdequip().getRecommendEquipLst(heroId, c.listPanel()->data().Lvl))
          if (const props::EquipRow* row = props::equipprop().getProp(id); !row || row->SubKind == (slot + 1) / 2)
            named.push_back(id);
        std::vector<int64_t> listed;
        for (const EquipRecommendRow& r : c.listPanel()->recommendLst()) {
          listed.push_back(r.pick.ID);
          EXPECT_TRUE(Equip(r.pick.ID).checkFitCareerID(career)) << r.pick.ID;
        }
        // The lists are compared in order, so a page that sorts the items differently fails just
        // as one that drops an item.
        EXPECT_EQ(listed, named);
        rows += listed.size();
        closeScreen();
      }
    }
    EXPECT_GT(rows, 0u) << "hero " << heroId << " is recommended nothing";
  }
  for (const std::string& e : log.errors()) EXPECT_EQ(e.find("recommended item"), std::string::npos) << e;
}

TEST_F(EquipScreen, TakingOffAtLevelFiveListsTheStonesAndGemsAndCancelSendsNothing) {
  peer.answer(kUndressReq, kUndressAck, Json{{"ErrCode", 0}}.dump());
  // Level 5 and two fitted gems are what make taking the item off cost something to give back, and
  // so bring up the dialog instead of a request.
  EquipDressController& c = openScreen(20, Json::array({worn(504, 5, 5, {10013, 10013, 0, 0})}), {}, 5);
  ASSERT_EQ(c.getState(), 0);
  peer.clearFrames();
  soundKeys();
  tap(cardButton(*c.infoPanel(), 0));
  ASSERT_NE(c.msg(), nullptr);
  EXPECT_TRUE(has(soundKeys(), "panel_2_open"));
  ASSERT_NE(c.masker(), nullptr);
  EXPECT_EQ(c.masker()->getBackGroundColorOpacity(), 125);  // the screen's own backdrop
  std::vector<std::pair<int64_t, std::string>> want;
  for (const auto& [id, n] : props::strensubitemprop().getStrenSubItems(504, 5))
    want.emplace_back(id, std::to_string(n));
  want.emplace_back(10013, "2");  // a gem fitted in two holes counts 2
  auto listed = listedGoods(*c.msg());
  // Both lists are sorted because the dialog's order is not what is tested; the ids and their
  // counts are.
  std::sort(listed.begin(), listed.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(listed, want);
  cancel(*c.msg());
  runFor(0.1);
  EXPECT_EQ(c.msg(), nullptr);
  EXPECT_TRUE(has(soundKeys(), "panel_close"));
  EXPECT_TRUE(bodies(kUndressReq).empty());
  EXPECT_EQ(c.getState(), 0);

  std::vector<Json> dressed;
  // Keeps the two fields of each success event. The check below wants exactly one entry, the item
  // taken off with show 0, so an event posted twice fails too.
  ObjNotificationM->addEventListener(
      EQUIP_DRESS_SUCCESS,
      [&](EventData* p) {
        dressed.push_back({{"ID", (*p)["ID"]}, {"show", (*p)["show"]}});
      },
      "test");
  // Cancel left the item worn and the card usable, so the same button opens the dialog again. This
  // time the request goes out, and the screen closes itself once the answer is in.
  tap(cardButton(*c.infoPanel(), 0));
  confirm(*c.msg());
  ASSERT_TRUE(until([&] { return !screenOpen(); }));
  EXPECT_EQ(bodies(kUndressReq).back(), (Json{{"HeroID", 1}, {"DressPos", 5}}));
  EXPECT_EQ(dressed, (std::vector<Json>{{{"ID", 504}, {"show", 0}}}));
  EXPECT_EQ(hero().getEquipByDressPos(5), nullptr);
}

TEST_F(EquipScreen, ARecommendedItemsDressButtonStartsTheReplaceAtOnce) {
  int weapon = 0;
  // The weapon is taken from the recommendation table, not written down as a number, so the test
  // goes on working when the table changes. Sub-kind 2 is the weapon kind that slot 4 takes: (4 +
  // 1) / 2 = 2.
  for (int id : props::herorecommdequip().getRecommendEquipLst(1, 40))
    if (const props::EquipRow* row = props::equipprop().getProp(id); row && row->SubKind == 2) {
      weapon = id;
      break;
    }
  ASSERT_NE(weapon, 0);
  peer.answer(kReplaceReq, kReplaceAck,
              Json{{"ErrCode", 0}, {"CurIf", {{"HEIf", {{"EqpLst", Json::array({worn(weapon, 4, 3)})}}}}}}.dump());
  EquipDressController& c = openScreen(40, wornAt(4, 3), {{weapon, 1}}, 4);
  c.listPanel()->setState(3);
  ASSERT_FALSE(c.listPanel()->recommendLst().empty());
  EXPECT_EQ(c.getState(), 4);  // the first row is on the card at once
  const EquipRecommendRow& row = c.listPanel()->recommendLst().front();
  ASSERT_TRUE(row.pick.canDress);
  peer.clearFrames();
  tap(row.dress->getTarget());
  ASSERT_NE(c.msg(), nullptr);  // level 3: the refund dialog first
  EXPECT_EQ(c.selectID(), row.pick.ID);
  confirm(*c.msg());
  ASSERT_TRUE(until([&] { return !screenOpen(); }));
  EXPECT_EQ(bodies(kReplaceReq).back(), (Json{{"HeroID", 1}, {"DressPos", 4}, {"NewID", row.pick.ID}}));
  EXPECT_EQ(hero().getEquipByDressPos(4)->getId(), weapon);
}

TEST_F(EquipScreen, TheSlideHidesTheCloseButtonUntilAReturnAndStopsWithTheScreen) {
  EquipDressController& c = openScreen(20, wornAt(3), {{28001, 1}}, 3);
  tap(c.listPanel()->compEnter()->icon());
  ASSERT_EQ(c.getState(), 5);
  soundKeys();
  // Called directly with item 2, the one the chip composes, in place of pressing compose and
  // waiting for a reply.
  c.setInfo_comp(2);
  EXPECT_EQ(soundKeys(), Sounds{"bag_push_panel"});
  EXPECT_FALSE(c.closeButton()->isVisible());
  runFor(0.6);
  // With composing gone the left area stands alone in the middle of the 1136 wide stage. After
  // return it moves left again, so that both areas together are centred.
  EXPECT_FLOAT_EQ(c.left()->getPositionX(), (1136 - EquipDressController::kLeftW) / 2);
  EXPECT_EQ(titles(*c.infoPanel()), std::vector<std::string>{getLangTxt("替换")});
  EXPECT_TRUE(c.infoPanel()->glowOn());
  EXPECT_EQ(c.compPanel(), nullptr);
  EXPECT_FALSE(c.closeButton()->isVisible());
  tap(c.returnButton());
  runFor(0.3);  // the button's squeeze, then its action
  EXPECT_EQ(c.getState(), 0);
  EXPECT_TRUE(c.closeButton()->isVisible());
  EXPECT_FLOAT_EQ(c.left()->getPositionX(), (1136 - EquipDressController::kLeftW - EquipDressController::kRightW) / 2);

  // A slide under way ends with the screen: its callback never runs.
  c.setInfo_comp(2);
  // A weak pointer does not keep the controller alive, so its expiry shows that neither the slide
  // nor a listener still holds it. The second of running time is longer than the slide needs.
  std::weak_ptr<EquipDressController> weak = c.weak_from_this();
  closeScreen();
  runFor(1.0);
  EXPECT_TRUE(weak.expired());
}

TEST_F(EquipScreen, ItsListenersAreItsOwnOverTheHeroScreen) {
  openOn(20, wornAt(4), {{1, 1}});
  pick(4);  // the equipment tab listens to the bag
  // The hero screen's tab is already among these listeners. One more while the screen is open and
  // the same number after it closes mean that the screen removed its own listener and left the
  // tab's alone, though both wait for the same event.
  const size_t before = ObjNotificationM->listenerCount(BAG_ADD_GOODS);
  sounds();
  screen = MenuM->heroEquip(Json{{"HeroID", 1}, {"Pos", 4}});
  ASSERT_TRUE(screen);
  screenName = screen->getRealName();
  runFor(0.1);
  EXPECT_EQ(ObjNotificationM->listenerCount(BAG_ADD_GOODS), before + 1);
  closeScreen();
  runFor(0.1);
  EXPECT_EQ(ObjNotificationM->listenerCount(BAG_ADD_GOODS), before);
}

TEST_F(EquipScreen, ABagChangeKeepsTheStateAndTheRecommendedPageReportsOnlyWhenShown) {
  EquipDressController& c = openScreen(20, wornAt(4), {{1, 1}}, 4);
  ASSERT_EQ(c.getState(), 0);
  // The new count refreshes the list panel, recommended page included. State 0 and an empty choice
  // must come through that, or a player would be moved to a comparison he did not ask for.
  BagM->setGoodsNumByID(1, 2, true);  // posts the bag change
  runFor(0.1);
  EXPECT_EQ(c.getState(), 0);
  EXPECT_EQ(c.listPanel()->getSelectedPageID(), 1);
  EXPECT_EQ(c.listPanel()->selectTarget(), nullptr);

  // The recommended page shown in state 0 compares its first row (state 4);
  // a later bag change on page 1 leaves that state alone.
  c.listPanel()->setState(3);
  ASSERT_FALSE(c.listPanel()->recommendLst().empty());
  EXPECT_EQ(c.getState(), 4);
  // Going back to page 1 does not end the comparison, so return is needed to reach state 0. Only
  // then can the next bag change show whether the hidden recommended page still reports its first
  // row.
  c.listPanel()->setState(1);
  tap(c.returnButton());
  runFor(0.3);
  ASSERT_EQ(c.getState(), 0);
  BagM->setGoodsNumByID(1, 3, true);
  runFor(0.1);
  EXPECT_EQ(c.getState(), 0);
}

TEST_F(EquipScreen, AStrengtheningKeepsStateEightAndRefreshesTheCardAndTheSlot) {
  Player->setCoin(100'000);
  EquipDressController& c = openScreen(20, wornAt(4), {{26001, 10}}, 4);
  c.pressFeature(EquipDressController::kStren);
  ASSERT_EQ(c.getState(), 8);
  ASSERT_NE(c.strenPanel(), nullptr);
  ASSERT_NE(c.strenInfo(), nullptr);
  const size_t listeners = ObjNotificationM->listenerCount(EQUIP_STREN_SUCCESS);
  soundKeys();
  // A touch is a press followed by a release, and the button is given both. The single request
  // that follows has IsOneKey 0, one level and not as many as can be paid for.
  c.strenPanel()->onStrenTouch(engine::ui::TouchEventType::Began);
  c.strenPanel()->onStrenTouch(engine::ui::TouchEventType::Ended);
  ASSERT_TRUE(until([&] { return !bodies("msgid_P_STRENGTHEN_REQ").empty(); }));
  EXPECT_EQ(bodies("msgid_P_STRENGTHEN_REQ").back(), (Json{{"HeroID", 1}, {"DressPos", 4}, {"IsOneKey", 0}}));
  // While the answer is awaited one extra listener stands for the success event. It must be gone
  // after the reply, or each further level would be handled once more than the one before.
  EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_STREN_SUCCESS), listeners + 1);
  // The reply changes the bag too: the screen stays on the strengthening.
  peer.sendFrame(orv::test::ScriptedTcpPeer::idOf("msgid_P_STRENGTHEN_ACK"), 1,
                 Json{{"ErrCode", 0},
                      {"CurIf",
                       {{"CurCoin", 90'000},
                        {"GoodsLst", {{{"ID", 26001}, {"Num", 9}}}},
                        {"HEIf", {{"EqpLst", {{{"Pos", 4}, {"Lvl", 1}}}}}}}}}
                     .dump());
  ASSERT_TRUE(until([&] { return hero().getEquipByDressPos(4)->getLvl() == 1; }));
  runFor(1.0);
  EXPECT_EQ(c.getState(), 8);
  EXPECT_NE(c.strenPanel(), nullptr);
  EXPECT_TRUE(has(soundKeys(), "attr_equip_stren"));
  EXPECT_EQ(ObjNotificationM->listenerCount(EQUIP_STREN_SUCCESS), listeners);
  // The number is read from the hero screen's strip underneath, so the level has reached that
  // button as well as this screen's card.
  EXPECT_EQ(strip().slotButton(4)->strenLab().getString(), "1");
  tap(c.returnButton());
  runFor(0.3);
  EXPECT_EQ(c.getState(), 0);
  EXPECT_EQ(c.strenPanel(), nullptr);
}

// The strengthening card covers the worn item's card: a finger where the
// covered card's buttons stand (bare parts of the covering card) reached
// them, taking the item off or starting a second strengthening.
TEST_F(EquipScreen, TheStrengtheningCardLeavesNoButtonOfTheCardItCoversToTouch) {
  EquipDressController& c = openScreen(20, wornAt(4), {{26001, 10}}, 4);
  ASSERT_EQ(c.getState(), 0);
  // The places are noted while the worn card is still shown, since its buttons are hidden once the
  // strengthening opens.
  std::vector<engine::Rect> places;
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_NE(cardButton(*c.infoPanel(), i), nullptr);
    places.push_back(orv::test::seenBox(*cardButton(*c.infoPanel(), i)));
  }
  c.pressFeature(EquipDressController::kStren);
  ASSERT_EQ(c.getState(), 8);
  ASSERT_NE(c.strenInfo(), nullptr);
  EXPECT_FALSE(c.infoPanel()->isVisible());
  const engine::Rect back = orv::test::seenBox(*cardButton(*c.strenInfo(), 0));
  int tried = 0;
  soundKeys();
  for (const engine::Rect& place : places) {
    // Where the covered button sticks out beside the covering card's own.
    const float left = back.minX() - place.minX(), right = place.maxX() - back.maxX();
    // A strip of two units or less is too thin to aim at without touching the covering button, so
    // that place is left out.
    if (left <= 2 && right <= 2) continue;
    const float x = left > right ? place.minX() + left / 2 : back.maxX() + right / 2;
    ++tried;
    // The touch goes to a point on the stage and not to a chosen widget, so the engine decides
    // what lies there, as it would for a player's finger.
    orv::test::EngineFixture::tap(x, orv::test::boxCentre(place).y);
    runFor(0.3);
    EXPECT_EQ(c.getState(), 8);
    EXPECT_NE(c.strenInfo(), nullptr);
    // Both covered buttons open their step with this sound.
    EXPECT_FALSE(has(soundKeys(), "panel_2_open")) << "a finger at " << x << " reached a covered button";
  }
  // If both places had been left out, the loop would have passed without testing anything.
  EXPECT_GT(tried, 0);
  // Back on the worn view the card and its buttons are there again.
  tap(c.returnButton());
  runFor(0.3);
  ASSERT_EQ(c.getState(), 0);
  EXPECT_TRUE(c.infoPanel()->isVisible());
  EXPECT_TRUE(c.infoPanel()->isEnabled());
}

TEST_F(EquipScreen, TheRouterArgumentNamesAnOwnedHeroAndASlotOneToSix) {
  openOn(20, wornAt(4), {});
  struct Case {
    const char* what;
    Json arg;
  };
  // Each case breaks one rule: ownership, the lower and upper end of the slots, the argument's
  // shape, and the type, since the text "1" is not read as the number 1. All of them give no
  // screen and leave a line in the log.
  for (const Case& k : {Case{"a hero not owned", {{"HeroID", 77}, {"Pos", 4}}},
                        Case{"slot 0", {{"HeroID", 1}, {"Pos", 0}}}, Case{"slot 7", {{"HeroID", 1}, {"Pos", 7}}},
                        Case{"no record", Json::array({1, 4})}, Case{"a text hero", {{"HeroID", "1"}, {"Pos", 4}}}}) {
    SCOPED_TRACE(k.what);
    orv::test::LogCapture log;
    EXPECT_EQ(MenuM->heroEquip(k.arg), nullptr);
    EXPECT_FALSE(log.lines().empty());
  }
}

TEST_F(EquipScreen, TheTestersEntryTakesAHeroAndASlotAndOpensOnlyAnOwnedHerosSlotOneToSix) {
#ifdef ORVANE_DEV_TOOLS  // a release client's command line knows no tester entry
  std::string error;
  auto o = parseCommandLine({"--dev-equip", "1", "4"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->devEquip, (std::pair<int, int>{1, 4}));
  // One value missing, a word for a number, a number with a letter after it, and an empty text:
  // each makes the whole command line fail, and none is read as a partial number.
  for (std::vector<std::string> bad : {std::vector<std::string>{"--dev-equip", "1"},
                                       {"--dev-equip", "x", "4"},
                                       {"--dev-equip", "1", "4x"},
                                       {"--dev-equip", "", "4"}})
    EXPECT_FALSE(parseCommandLine(bad, error)) << bad.size();
#endif

  // Opening and closing once leaves a world in which hero 1 exists and wears his weapon, so the
  // refusals below are due to the arguments and the last call can succeed.
  openScreen(20, wornAt(4), {}, 4, true);
  closeScreen();
  for (auto [heroId, slot] : {std::pair{77, 4}, std::pair{1, 0}, std::pair{1, 7}}) {
    SCOPED_TRACE(std::to_string(heroId) + " " + std::to_string(slot));
    orv::test::LogCapture log;
    EXPECT_EQ(runDevEquip(heroId, slot), nullptr);
    EXPECT_TRUE(log.contains("dev equip"));
  }
  screen = runDevEquip(1, 4);
  ASSERT_TRUE(screen);
  screenName = screen->getRealName();
  runFor(0.1);
  EXPECT_EQ(C().posID(), 4);
  EXPECT_EQ(C().getState(), 0);
}

TEST_F(EquipScreen, ARecordRatedAboveSevenLogsOnceAndTheScreenCloses) {
  openScreen(20, wornAt(4), {}, 4, true);
  closeScreen();
  auto record = UIHeroEquipController::recordFor(1, 4);
  ASSERT_TRUE(record);
  // The record is a real one except for its rating, which is put one above the highest the screen
  // accepts. Any failure is then due to the rating alone.
  record->state = 8;
  auto controller = std::make_shared<UIHeroEquipController>(*record);
  orv::test::LogCapture log;
  screen = ScenesM->addCCSUI(controller, UIHeroEquipController::kLayout, UIHeroEquipController::kName);
  ASSERT_TRUE(screen);
  screenName = screen->getRealName();
  // The screen is still added and returned, but no inner controller is made for it. The closing
  // comes later, once the client has run on, so the caller first gets a valid screen.
  EXPECT_EQ(controller->controller(), nullptr);
  EXPECT_EQ(log.errors().size(), 1u);
  runFor(0.1);
  EXPECT_FALSE(screenOpen());
}

TEST_F(EquipScreen, AloneTheScreenKeepsASlotButtonOfItsOwn) {
  EquipDressController& c = openScreen(20, wornAt(4), {}, 4, true);
  // No hero screen lies underneath here, so there is no strip to borrow a slot button from. The
  // selector must exist all the same and carry the slot's number.
  ASSERT_NE(c.selector(), nullptr);
  EXPECT_EQ(c.selector()->getID(), 4);
  EXPECT_EQ(c.getState(), 0);
}

}  // namespace
}  // namespace orv::app::equip_screen_test
