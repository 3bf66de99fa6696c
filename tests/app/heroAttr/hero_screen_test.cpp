// The hero detail screen: stepping through the list with wrap-around, what
// each tab selection shows and hides, read-only mode, the jump to a hero,
// the skill-point request of each skill-tab selection, the gem tab's
// checks, the bus reactions and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/EquipEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/guide/GuideM.h"
#include "app/uitab/heroAttr/heroSkill/skillPanel.h"
#include "app/uitab/heroAttr/heroSkill/skillView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "app/heroAttr/HeroScreenFixture.h"

namespace orv::app::hero_screen_test {
namespace {

using Strings = std::vector<std::string>;
// Expected both when stepping to another hero and when the gem tab opens.
constexpr const char* kTabSound = "res/common/sounds/effect/button/panel_2_open.mp3";

// Owns three heroes and records two bus events, closing and power updates. The tests read the
// panels' calls with take() and the played effects with sounds(); calling either without using the
// result drops what was gathered so far.
class HeroScreen : public HeroScreenFixture {
 protected:
  HeroScreen() {
    own({heroRecord(1, 21, 3, 30), heroRecord(2, 30, 2, 25), heroRecord(3, 50, 5, 40)});
    record({HERO_ATTR_CLOSE, HERO_UPDATE_POWER});
  }
};

TEST_F(HeroScreen, OpeningMakesStripAttributeTabAndHeaderInThatOrderOnTheAttributeTab) {
  // The second argument is a position in the list counted from 1, not a hero id; here the two
  // happen to agree.
  UIHeroAttrController& c = open(ownList({1, 2, 3}), 2);
  EXPECT_EQ(take(), (Strings{"strip 2", "attr 2", "header 2"}));
  EXPECT_EQ(c.curSelModel(), UIHeroAttrController::kAttrTab);
  EXPECT_EQ(c.heroObj()->getData().id, 2);
  // The globals hold the controller weakly, so this shows that the screen itself keeps it alive.
  EXPECT_FALSE(screenGlobals().HEROATTR_UIC.expired());
  EXPECT_EQ(screenGlobals().UIHeroAttrController_objID, c.objID());
  // rfind with position 0 can match only at the start, so this is a prefix test: the real name may
  // carry a suffix after the screen's name.
  EXPECT_EQ(ui->getRealName().rfind(UIHeroAttrController::kScreenName, 0), 0u);
  // The tab labels: the gem tab's caption is the build's own.
  EXPECT_EQ(c.tabLabel(1)->getString(), "Attributes");
  EXPECT_EQ(c.tabLabel(2)->getString(), "Gems");
  EXPECT_EQ(c.tabLabel(3)->getString(), "Skills");
  EXPECT_EQ(c.tabLabel(4)->getString(), "Artifact");
  EXPECT_TRUE(c.leftArrow()->isVisible());
  EXPECT_EQ(c.leftArrow()->getNumberOfRunningActions(), 1u);  // blinking
}

TEST_F(HeroScreen, ArrowsWrapAtBothEndsAndAOneHeroListStaysOnItsHero) {
  struct Case {
    std::vector<int> ids;
    int key;
    bool next;
    int shownKey;
  };
  // With three heroes, next from 3 gives 1 and previous from 1 gives 3. The one-hero list holds id
  // 2 at position 1, which keeps key and id apart.
  for (const Case& k : {Case{{1, 2, 3}, 3, true, 1}, Case{{1, 2, 3}, 1, false, 3}, Case{{1, 2, 3}, 2, true, 3},
                        Case{{2}, 1, true, 1}, Case{{2}, 1, false, 1}}) {
    SCOPED_TRACE(::testing::Message() << k.ids.size() << " heroes, key " << k.key << (k.next ? " next" : " prev"));
    std::vector<HeroListEntry> list;
    for (int id : k.ids) list.push_back(HeroListEntry::own(id));
    UIHeroAttrController& c = open(std::move(list), k.key);
    // Drops the calls and sounds of the opening, so the checks below see the step alone.
    take();
    sounds();
    if (k.next) {
      c.nextHero();
    } else {
      c.prevHero();
    }
    EXPECT_EQ(c.key(), k.shownKey);
    // Keys count from 1 and the vector from 0. For the list {2}, key 1 reads index 0 and gives id
    // 2.
    const std::string id = std::to_string(k.ids[static_cast<size_t>(k.shownKey - 1)]);
    // Tabs not made yet (skill, artifact) are skipped; the header comes last.
    EXPECT_EQ(take(), (Strings{"attr " + id, "strip " + id, "header " + id}));
    // The sound is played once per step, even when the one-hero list leaves the same hero on
    // screen.
    EXPECT_EQ(sounds(), Strings{kTabSound});
    close();
  }
}

TEST_F(HeroScreen, SteppingLeavesTheEquipmentTabButKeepsTheSkillAndArtifactTabs) {
  UIHeroAttrController& c = open(ownList({1, 2, 3}), 1);
  // A null item with slot 4 stands for a tap on an empty slot, which opens that slot's equipment
  // tab.
  c.onEquipBtnSel({nullptr, 4});
  EXPECT_EQ(c.curSelModel(), UIHeroAttrController::kEquipSlotTab);
  EXPECT_FALSE(c.attrPanel()->isEnabled());
  EXPECT_TRUE(c.equipSelectorPanel()->isEnabled());
  take();
  c.nextHero();
  // A slot's selection belongs to the hero left behind, so stepping falls back to the attribute
  // tab.
  EXPECT_EQ(c.curSelModel(), UIHeroAttrController::kAttrTab);
  EXPECT_TRUE(c.attrPanel()->isEnabled());
  EXPECT_FALSE(c.equipSelectorPanel()->isEnabled());

  c.onSkillClick();
  // The skill tab belongs to no slot and stays selected while the hero changes.
  c.nextHero();
  EXPECT_EQ(c.curSelModel(), UIHeroAttrController::kSkillTab);
  EXPECT_TRUE(c.skillPanel()->isEnabled());
  EXPECT_FALSE(c.attrPanel()->isEnabled());
  c.onAfClick();
  take();
  // Third step from position 1, so the list wraps back to hero 1, as the log below shows.
  c.nextHero();
  EXPECT_EQ(c.curSelModel(), UIHeroAttrController::kArtifactTab);
  // Panels made earlier are refreshed even when another tab covers them: the skill panel gets the
  // new hero while the artifact tab is selected. The equipment panel, though made, is not called.
  EXPECT_EQ(take(), (Strings{"attr 1", "strip 1", "skill 1", "artifact 1", "header 1"}));
}

TEST_F(HeroScreen, TheSelectedTabIsGoldWithItsArrowAndTakesNoTouchTheOthersAreWhite) {
  UIHeroAttrController& c = open(ownList({1}), 1);
  // The screen opens on tab 1, so this order makes each selection a real change. Tab 2 is left out
  // because opening the gem panel leaves the selected tab as it was.
  for (int tab : {3, 4, 1}) {
    SCOPED_TRACE(tab);
    if (tab == 3) c.onSkillClick();
    if (tab == 4) c.onAfClick();
    if (tab == 1) c.onAttrClick();
    for (int t = 1; t <= 4; ++t) {
      const bool on = t == tab;
      const engine::Color4B want = on ? engine::Color4B{255, 215, 0, 255} : engine::Color4B{255, 255, 255, 255};
      EXPECT_EQ(c.tabLabel(t)->getTextColor(), want);
      EXPECT_EQ(c.tabArrow(t)->isVisible(), on);
      // The selected tab refuses touches, so a tap cannot select it a second time.
      EXPECT_EQ(c.tabButton(t)->isTouchEnabled(), !on);
      EXPECT_EQ(c.tabButton(t)->isHighlighted(), on);
    }
  }
  // A slot's equipment tab marks no tab.
  c.onEquipBtnSel({nullptr, 1});
  for (int t = 1; t <= 4; ++t) EXPECT_FALSE(c.tabArrow(t)->isVisible());
}

TEST_F(HeroScreen, EachSkillTabSelectionAsksForThePointsOnce) {
  UIHeroAttrController& c = open(ownList({1, 2}), 1);
  c.onSkillClick();
  c.onAttrClick();
  c.onSkillClick();
  // Stepping with the skill tab open refreshes the panel but must not ask again, so two selections
  // mean two requests.
  c.nextHero();
  ASSERT_TRUE(until([&] { return bodies("msgid_P_GET_SKILLP_REQ").size() >= 2; }));
  // Ten more rounds give a surplus request time to arrive; stopping at the second one would hide a
  // third.
  for (int i = 0; i < 10; ++i) pump();
  EXPECT_EQ(bodies("msgid_P_GET_SKILLP_REQ"), (std::vector<Json>{Json{{"Ext", 0}}, Json{{"Ext", 0}}}));
  EXPECT_EQ(c.curSelModel(), UIHeroAttrController::kSkillTab);
}

TEST_F(HeroScreen, ReadOnlyHidesArrowsGemTabAndMarkerAndAnEmptySlotOnlyToasts) {
  // This hero is made directly and never added to the owned ones, so the list entry has to carry
  // the object instead of an id.
  std::shared_ptr<Hero> stranger = Hero::create(heroRecord(9, 40, 4, 60), HeroOptions{true, false});
  ASSERT_TRUE(stranger);
  // The last two arguments switch read-only on and break-down off.
  UIHeroAttrController& c = open({HeroListEntry::of(stranger)}, 1, true, false);
  EXPECT_TRUE(c.readOnly());
  EXPECT_EQ(c.heroObj(), stranger.get());
  EXPECT_FALSE(c.leftArrow()->isVisible());
  EXPECT_FALSE(c.rightArrow()->isVisible());
  EXPECT_FALSE(c.tabButton(UIHeroAttrController::kInlayTab)->isVisible());
  EXPECT_FALSE(c.resonateMarker()->isVisible());
  // Asking for the arrows does not bring them back: read-only mode outranks the request.
  c.setArrowBtnVis(true);
  EXPECT_FALSE(c.rightArrow()->isVisible());
  take();
  c.onEquipBtnSel({nullptr, 2});
  EXPECT_EQ(toasts(), Strings{"Nothing is worn in this slot"});
  EXPECT_EQ(c.curSelModel(), UIHeroAttrController::kAttrTab);
  // The empty slot is turned away before any equipment panel is made, hence the null pointer.
  EXPECT_EQ(c.equipSelectorPanel(), nullptr);
  c.onAfClick();
  // Break-down is settled when the artifact panel is made, before it receives its hero.
  EXPECT_EQ(take(), (Strings{"artifact made, break-down off", "artifact 9"}));
}

TEST_F(HeroScreen, OpenedWithoutTheLastTwoArgumentsIsNormalAndAllowsBreakDown) {
  UIHeroAttrController& c = open(ownList({1}), 1);
  EXPECT_FALSE(c.readOnly());
  EXPECT_TRUE(c.canUseBreakDown());
  EXPECT_TRUE(c.tabButton(UIHeroAttrController::kInlayTab)->isVisible());
  take();
  c.onEquipBtnSel({nullptr, 2});  // an empty slot opens its tab in normal mode
  // The equipment panel receives the hero first and the slot second.
  EXPECT_EQ(take(), (Strings{"equip 1", "equip slot 2"}));
  c.onAfClick();
  EXPECT_EQ(take().front(), "artifact made, break-down on");
}

TEST_F(HeroScreen, QuickToHeroJumpsToAnOwnIdAndWithAnUnknownOneKeepsTheHeroButRefreshes) {
  UIHeroAttrController& c = open(ownList({1, 2, 3}), 1);
  c.onSkillClick();
  take();
  // The event names a hero id, and the screen looks up its position in the list.
  ObjNotificationM->postEvent(QUICK_TO_HERO, EventData{{"id", 3}});
  EXPECT_EQ(c.key(), 3);
  EXPECT_EQ(c.curSelModel(), UIHeroAttrController::kAttrTab);
  // The skill panel exists by now and is refreshed too, although the jump has just left its tab.
  EXPECT_EQ(take(), (Strings{"attr 3", "strip 3", "skill 3", "header 3"}));
  // An id that is not in the list, an id given as text, and no id at all: each must be handled
  // without an error and leave hero 3 on screen.
  for (const EventData& payload : {EventData{{"id", 77}}, EventData{{"id", "3"}}, EventData::object()}) {
    SCOPED_TRACE(payload.dump());
    // Selected again in each round, otherwise the return to the attribute tab could not be seen.
    c.onSkillClick();
    take();
    ObjNotificationM->postEvent(QUICK_TO_HERO, payload);
    EXPECT_EQ(c.key(), 3);
    EXPECT_EQ(c.curSelModel(), UIHeroAttrController::kAttrTab);
    EXPECT_EQ(take(), (Strings{"attr 3", "strip 3", "skill 3", "header 3"}));
  }
}

TEST_F(HeroScreen, TheGemTabChecksTheTeamLevelThenTheHolesAndOpensOnTheFirstSlotWithHoles) {
  Json worn = heroRecord(4, 30, 2, 30);
  worn["EquipIf"] = {{{"ID", 1}, {"Pos", 1}}, {{"ID", 2}, {"Pos", 4}}};  // item 1 has no holes, item 2 one
  own({worn});
  UIHeroAttrController& c = open(ownList({1, 4}), 1);
  // 31 is one below the limit. Hero 1 wears nothing, so both checks would fail here, and the
  // single toast shows that the team level is asked first.
  Player->setLvl(31);
  c.onInlayClick();
  EXPECT_EQ(toasts(), Strings{"Gem fitting needs team level 32"});
  Player->setLvl(32);
  c.onInlayClick();
  EXPECT_EQ(toasts().back(), "No worn item has gem holes");
  // A refused tap creates no gem panel.
  EXPECT_EQ(c.inlayPanel(), nullptr);

  // Moves to position 2 of the list, which is hero 4 with the two worn items.
  c.nextHero();
  EXPECT_EQ(c.getHeroEquipByIdx(1), 1);
  // An empty slot answers 0, and so does slot 7 below, where nothing is worn either.
  EXPECT_EQ(c.getHeroEquipByIdx(2), 0);
  EXPECT_FALSE(c.getHeroEquipCanInlayByIdx(1));
  EXPECT_TRUE(c.getHeroEquipCanInlayByIdx(4));
  EXPECT_EQ(c.getHeroEquipByIdx(7), 0);
  take();
  sounds();
  c.onInlayClick();
  // Slot 1 is worn but has no holes, so the search goes on to slot 4.
  EXPECT_EQ(take(), (Strings{"inlay 4", "inlay open 4"}));
  EXPECT_EQ(sounds(), Strings{kTabSound});
  EXPECT_TRUE(c.inlayOpen());
  EXPECT_FALSE(c.leftArrow()->isVisible());
  EXPECT_FALSE(c.backButton()->isVisible());
  EXPECT_EQ(c.curSelModel(), UIHeroAttrController::kAttrTab);  // the tab stays
  c.clearInlayPanel();
  EXPECT_FALSE(c.inlayOpen());
  EXPECT_TRUE(c.leftArrow()->isVisible());
  EXPECT_TRUE(c.backButton()->isVisible());
  // Closing only disables the panel; it is kept for the next opening, so the pointer stays valid.
  EXPECT_FALSE(c.inlayPanel()->isEnabled());
  take();
  // A slot passed in is taken as it is: slot 1 opens although its item has no holes.
  c.onInlayClick(1);  // the equipment tab's gem action names its slot
  EXPECT_EQ(take(), (Strings{"inlay 4", "inlay open 1"}));
}

TEST_F(HeroScreen, BusEventsRefreshTheirPanelsAndOnlyForTheOpenScreen) {
  UIHeroAttrController& c = open(ownList({1, 2}), 1);
  // Makes the skill panel, so that the events meant for it have something to refresh.
  c.onSkillClick();
  take();
  struct Case {
    std::string_view event;
    EventData payload;
    Strings log;
  };
  // The expected calls are compared in order. EQUIP_DRESS_SUCCESS appears three times because its
  // payload decides: show 1 also adds item 2 to the strip, show 0 does not, and without a payload
  // only the header is refreshed.
  const Case cases[] = {
      {HERO_UP_STAR_COLOR, nullptr, {"attr 1", "skill 1"}},
      {ARTIFACT_LEVEL_UP, nullptr, {"attr 1"}},
      {INSTANCE_UPDATA, nullptr, {"header 1"}},
      {EQUIP_DRESS_SUCCESS, EventData{{"show", 1}, {"ID", 2}}, {"strip gains 2", "attr 1", "header 1"}},
      {EQUIP_DRESS_SUCCESS, EventData{{"show", 0}, {"ID", 2}}, {"attr 1", "header 1"}},
      {EQUIP_DRESS_SUCCESS, nullptr, {"header 1"}},
      {EQUIP_STREN_SUCCESS, nullptr, {"attr 1"}},
      {EQUIP_INLAY_SUCCESS, nullptr, {"attr 1"}},
      {EQUIP_OFFLOAD_SUCCESS, nullptr, {"attr 1"}},
      {EQUIP_COMP_SUCCESS, nullptr, {"attr 1"}},
      {BAG_ADD_GOODS, nullptr, {"header data"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.event) + " " + k.payload.dump());
    // A null payload means the event is posted without one, which is a different call from posting
    // an empty object.
    if (k.payload.is_null()) {
      ObjNotificationM->postEvent(k.event);
    } else {
      ObjNotificationM->postEvent(k.event, k.payload);
    }
    EXPECT_EQ(take(), k.log);
  }
  posted.clear();
  ObjNotificationM->postEvent(ARTIFACT_LEVEL_UP);
  ObjNotificationM->postEvent(HERO_UP_SKILL, EventData{{"id", 2}, {"heroId", 1}});
  // Both events report a power update, one for each post.
  EXPECT_EQ(postedNames(), (Strings{std::string(HERO_UPDATE_POWER), std::string(HERO_UPDATE_POWER)}));

  sounds();
  ObjNotificationM->postEvent(EQUIP_DRESS_SUCCESS, EventData{{"show", 1}, {"ID", 2}});
  ObjNotificationM->postEvent(EQUIP_DRESS_SUCCESS, EventData{{"show", 0}, {"ID", 2}});
  // Putting an item on and taking it off share one event; the show value picks the sound.
  EXPECT_EQ(sounds(), (Strings{UIHeroAttrController::kEquipUseSound, UIHeroAttrController::kEquipOffloadSound}));

  ObjNotificationM->postEvent(HERO_HIDE_VIEW);
  EXPECT_FALSE(c.leftArrow()->isVisible());
  ObjNotificationM->postEvent(GOODS_SOURCE_CLOSE);
  EXPECT_TRUE(c.leftArrow()->isVisible());
  ObjNotificationM->postEvent(EQUIP_ENTER);
  EXPECT_FALSE(c.rightArrow()->isVisible());

  take();
  // A level-up inside the attribute tab is passed on to the header only.
  c.onAttrUpLvlSus();
  EXPECT_EQ(take(), Strings{"header level-up"});

  // Closed, the screen hears nothing more and says so once.
  posted.clear();
  // Read before closing, because the reference c must not be used once the screen is gone.
  const int64_t id = c.objID();
  close();
  runFor(0.1);
  EXPECT_EQ(postedNames(), Strings{std::string(HERO_ATTR_CLOSE)});
  // The attribute tab leaves first and the strip last; what leaves in between is not fixed here.
  Strings closing = take();
  EXPECT_EQ(closing.front(), "attr exit");
  EXPECT_EQ(closing.back(), "strip exit");
  EXPECT_NE(id, 0);
  // Zero means that no screen is open. The check above makes sure the id was not zero to begin
  // with.
  EXPECT_EQ(screenGlobals().UIHeroAttrController_objID, 0);
  EXPECT_TRUE(screenGlobals().HEROATTR_UIC.expired());
  // Neither event may reach a panel any more: the log has to stay empty after the closing.
  ObjNotificationM->postEvent(HERO_UP_STAR_COLOR);
  ObjNotificationM->postEvent(QUICK_TO_HERO, EventData{{"id", 2}});
  EXPECT_TRUE(take().empty());
}

TEST_F(HeroScreen, EveryOpeningIsANewControllerWithItsOwnId) {
  // Only the id is kept, since the controller itself ends with close().
  const int64_t first = open(ownList({1}), 1).objID();
  close();
  runFor(0.1);
  UIHeroAttrController& again = open(ownList({1, 2}), 5);  // a position outside the list shows the first
  EXPECT_NE(again.objID(), first);
  EXPECT_EQ(again.key(), 1);
  EXPECT_EQ(screenGlobals().UIHeroAttrController_objID, again.objID());
  // An empty list has no hero to show, so no screen is opened.
  EXPECT_FALSE(UIHeroAttrController::open({}, 1));
}

TEST_F(HeroScreen, TutorialNodesDoWhatATapDoesAndLetTheTutorialGoOn) {
  UIHeroAttrController& c = open(ownList({1}), 1);
  EXPECT_EQ(GuideM->forwardGuideTouch(UIHeroAttrController::kGuideSkill, engine::ui::TouchEventType::Ended),
            std::optional<bool>(true));
  EXPECT_EQ(c.curSelModel(), UIHeroAttrController::kSkillTab);
  // A press alone answers false and a release true: the tab changes on release, as with a finger.
  EXPECT_EQ(GuideM->forwardGuideTouch(UIHeroAttrController::kGuideArtifact, engine::ui::TouchEventType::Began),
            std::optional<bool>(false));
  EXPECT_EQ(GuideM->forwardGuideTouch(UIHeroAttrController::kGuideArtifact, engine::ui::TouchEventType::Ended),
            std::optional<bool>(true));
  EXPECT_EQ(c.curSelModel(), UIHeroAttrController::kArtifactTab);
  posted.clear();
  EXPECT_EQ(GuideM->forwardGuideTouch(UIHeroAttrController::kGuideClose, engine::ui::TouchEventType::Ended),
            std::optional<bool>(true));
  runFor(0.1);
  EXPECT_EQ(postedNames(), Strings{std::string(HERO_ATTR_CLOSE)});
  // The guide's touch has already closed the screen, so the fixture's handle to it is dropped
  // here.
  ui.reset();
}

TEST_F(HeroScreen, TheSkillTabListsTheFourSkillsWithLevelsOrTheColourThatOpensThem) {
  // Opened through the controller itself instead of the fixture's open(), because this test needs
  // the real skill panel, which the cast below confirms.
  ui = UIHeroAttrController::open(ownList({1}), 1);
  ASSERT_TRUE(ui);
  runFor(0.1);
  S().onSkillClick();
  auto* list = dynamic_cast<skillPanel*>(S().skillPanel());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->row(1)->levelLabel().getString(), "Lv.1");
  EXPECT_EQ(list->row(2)->levelLabel().getString(), "Lv.1");
  // Hero 1 stands at quality 21, too low for the fourth skill, so its row shows the tier to reach
  // instead of a level.
  EXPECT_FALSE(list->row(4)->isOpen());
  // The comparison is exact, including the two spaces on either side of the tier's name.
  EXPECT_EQ(list->row(4)->lockText(), "Promote the hero to  Purple  to unlock");
  EXPECT_FALSE(list->row(1)->nameLabel().getString().empty());
}

}  // namespace
}  // namespace orv::app::hero_screen_test
