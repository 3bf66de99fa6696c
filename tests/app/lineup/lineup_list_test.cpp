// The line-up screen's hero list: the tabs over their check boxes, the
// lists made row by row as they come into view, the icons' taps and
// refusals, the marks of the mine defence and the hired heroes' price.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ObjNotificationM.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/ClientConstants.h"
#include "app/common/events/LineUpEvents.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/guide/GuideM.h"
#include "support/ScreenFixture.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/mine/MineM.h"
#include "app/models/union/UnionM.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/lineup/LineupDef.h"
#include "app/uitab/lineup/fmt/inSideLineup.h"
#include "app/uitab/lineup/selectHero/heroIcon.h"
#include "app/uitab/lineup/selectHero/lineUpSingleChex.h"
#include "app/uitab/lineup/selectHero/listViewCtrl.h"
#include "app/uitab/lineup/selectHero/selectHeroView.h"
#include "app/uitab/lineup/selectHero/sortHeroLst.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "support/Toasts.h"

namespace orv::app::lineup_list_test {
namespace {

using engine::Color3B;
using selectHero::heroIcon;
using Json = nlohmann::json;
using Keys = std::vector<std::string>;

constexpr int64_t kMe = 9001;  // the mail fixture's player
// Two owners, so that one hired tab can hold heroes of different lenders, and so that one lender's
// hero can stand on the grid while the other's is refused.
constexpr int64_t kLender = 7001, kLender2 = 7002;

// Bare check boxes are tied together here by a singleChexDelegate, with no list or screen behind
// them. Every tab's callback appends its key to `events`, so a test compares the whole sequence of
// switches and notices a callback that ran twice or not at all.
class LineupTabs : public models_test::ScreenFixture {
 protected:
  struct Tab {
    std::shared_ptr<engine::ui::CheckBox> box;
    std::shared_ptr<engine::ui::Text> title;
    std::shared_ptr<lineUpSingleChex> chex;
  };
  // Fills in the box and title of the given Params, which is why callers may leave both null.
  // Content adaptation is switched off before the size is set, so that the box keeps the 100 by 60
  // it is given. The tests place tabs 200 apart, so boxes 100 wide can't overlap and a tap reaches
  // one of them.
  Tab tab(const std::string& key, float x, lineUpSingleChex::Params p = {}) {
    Tab t;
    t.box = engine::ui::CheckBox::create();
    t.box->ignoreContentAdaptWithSize(false);
    t.box->setContentSize({100, 60});
    t.box->setPosition(x, 100);
    scene->addChild(t.box);
    t.title = engine::ui::Text::create();
    t.box->addChild(t.title);
    p.ui = t.box;
    p.title = t.title;
    t.chex = lineUpSingleChex::create(p);
    t.chex->setDelegate(group, key);
    t.chex->setEvent([this, key] { events.push_back(key); });
    return t;
  }
  // (50, 30) is the middle of a 100 by 60 box in its own coordinates. It has to change along with
  // the size set in tab().
  void tapOn(const Tab& t) {
    const engine::Vec2 c = t.box->convertToWorldSpace({50, 30});
    tap(c.x, c.y);
  }
  // Drops the alpha of the text colour, since the title constants it is compared with are plain
  // Color3B values.
  static Color3B colourOf(const Tab& t) {
    const auto c = t.title->getTextColor();
    return {c.r, c.g, c.b};
  }

  // Shared by the tabs of a test: selecting one key through it is what deselects the previous tab.
  std::shared_ptr<singleChexDelegate> group = singleChexDelegate::create();
  std::vector<std::string> events;
};

TEST_F(LineupTabs, ALineupTabWaitsForItsOwnerThenSwitchesTheGroupAndFollowsItsState) {
  const lineUpSingleChex::Params lineup{nullptr, nullptr, "lineup", true};
  Tab all = tab("all", 0, lineup), first = tab("first", 200, lineup), hired = tab("mercenary", 400, lineup);
  // Selects the first tab without a tap, which works before the boxes are wired. The callback runs
  // for this too, so the counts below start from one event and not from zero.
  group->postEvent("all");
  EXPECT_EQ(events, (std::vector<std::string>{"all"}));
  // Not wired yet: a tap on an unselected box does nothing to the group.
  tapOn(first);
  EXPECT_EQ(events.size(), 1u);
  // Line-up tabs need two steps in this order: initTouchEvnet() wires the box, and
  // setCanTouchByInitCom() then lets taps through. After the first step alone a tap still changes
  // nothing.
  for (Tab* t : {&all, &first, &hired}) t->chex->initTouchEvnet();
  tapOn(first);
  EXPECT_EQ(events.size(), 1u) << "wired line-up tabs take no taps until allowed";
  for (Tab* t : {&all, &first, &hired}) t->chex->setCanTouchByInitCom();
  EXPECT_FALSE(all.box->isTouchEnabled()) << "the selected tab stays closed to taps";
  tapOn(first);
  EXPECT_EQ(events, (std::vector<std::string>{"all", "first"}));
  EXPECT_TRUE(first.chex->getSelected());
  EXPECT_TRUE(first.box->isSelected());
  EXPECT_FALSE(first.box->isTouchEnabled());
  EXPECT_FALSE(all.chex->getSelected());
  EXPECT_FALSE(all.box->isSelected());
  EXPECT_TRUE(all.box->isTouchEnabled());
  tapOn(first);  // the selected tab: nothing
  EXPECT_EQ(events.size(), 2u);
  EXPECT_TRUE(first.box->isSelected());

  EXPECT_EQ(colourOf(first), lineUpSingleChex::kSelectedTitle);
  EXPECT_EQ(colourOf(all), lineUpSingleChex::kUnselectedTitle);
  EXPECT_EQ(colourOf(hired), lineUpSingleChex::kSelectedTitle) << "the hired tab's title is always yellow";
  // Selects the hired tab and leaves it again, so its title is checked in both states. The four
  // keys expected next also show that the earlier tap on the already selected tab left no entry.
  tapOn(hired);
  tapOn(all);
  EXPECT_EQ(events, (std::vector<std::string>{"all", "first", "mercenary", "all"}));
  EXPECT_EQ(colourOf(hired), lineUpSingleChex::kSelectedTitle);
  EXPECT_EQ(colourOf(first), lineUpSingleChex::kUnselectedTitle);
}

TEST_F(LineupTabs, ATabWithoutTheLineupTypeIsWiredAtOnceAndOutlivesItsWidgets) {
  // Default Params carry no line-up type, so neither of the two wiring calls is needed before the
  // tap on b works.
  Tab a = tab("rig1", 0), b = tab("rig2", 200);
  group->postEvent("rig1");
  tapOn(b);
  EXPECT_EQ(events, (std::vector<std::string>{"rig1", "rig2"}));
  // b is already selected by the tap. Setting the state it already has must leave it selected.
  b.chex->setFilpped(true);
  EXPECT_TRUE(b.chex->getSelected());
  // The layout drops its widgets first: the tab keeps working without them.
  scene->removeAllChildren();
  // The Tab struct owns the widgets as well as the scene does. Both references must go before
  // box() can return null; with only the scene emptied, a.box would still keep the check box
  // alive. The delegate then switches from b to a with no widget left on a's side.
  a.box.reset();
  a.title.reset();
  group->postEvent("rig1");
  EXPECT_EQ(a.chex->box(), nullptr);
  EXPECT_TRUE(a.chex->getSelected());
  EXPECT_FALSE(b.chex->getSelected());
}


// ---- the list ----

FmtSlot own(int hero) { return SlotRecord{kMe, hero}; }
// Differs from own() in the owner's id alone: a slot counts as hired when its PlayerID is not the
// player's. The same hero id can therefore appear both as an own and as a hired hero.
FmtSlot hired(int hero, int64_t owner = kLender) { return SlotRecord{owner, hero}; }
std::string key(int64_t owner, int hero) { return heroIcon::keyOf(owner, hero); }

// One entry of the union's list of heroes for hire. With std::nullopt the "Power" key is left out
// altogether, which is a different input from a power of 0 and is what the price test needs.
Json mercenary(int64_t owner, int hero, std::optional<double> power = 1234.5) {
  Json m{{"PlayerID", owner}, {"Nickname", "Merc" + std::to_string(owner)}, {"HeroID", hero}, {"Lvl", 1},
         {"Color", 20},       {"Star", 3}};
  if (power) m["Power"] = *power;
  return m;
}

// Opens the real list view and its control over a line-up model, but without the screen that
// normally answers their events. The events land in `posted`, and land() plays the screen's part
// when a test needs the model to follow.
class LineupList : public models_test::ScreenFixture {
 protected:
  // The list finds its mode, model and control through LINEUP_DEF, so the fixture's own record is
  // installed before anything is opened. The level is the one that opens the fifth place; tests
  // that need another level set it before open().
  LineupList() {
    LINEUP_DEF.install(&def);
    record({LINEUP_SELECT_HERO, LINEUP_SELECT_HERO_RMV, LINEUP_SHOW_MES});
    Player->setLvl(levelOf(FMT5_OPEN));
  }
  // The view and the control are torn down while the record is still installed, and only then is
  // the record taken out.
  ~LineupList() override {
    close();
    LINEUP_DEF.uninstall(&def);
  }
  // The result of openLevel() is dereferenced unchecked, so the key must have an entry in the
  // building-open table.
  static int levelOf(int key) { return *props::buildopenprop().openLevel(key); }
  void roster(std::initializer_list<int> ids) {
    // Clearing first lets one test call roster() several times, each call replacing the heroes of
    // the one before.
    HeroM->clear();
    models_test::ready::readyRoster(ids);
  }
  // Opens the list over a model of `mode` holding `placed`; unless told
  // otherwise, the grid's saved figures stand at once.
  selectHeroView& open(int mode, std::initializer_list<std::pair<int, FmtSlot>> placed = {}, bool figuresStand = true) {
    def.TYPE = mode;
    OutSideLineupParams p;
    p.fmtTyp = mode;
    def.FMT = inSideLineup::create(std::move(p));
    // Empties the nine-slot grid after the model was created, so that whatever the model loaded
    // for this mode is gone and the line-up is exactly `placed`. These writes go straight into the
    // slots and post no events.
    for (int k = 1; k <= kLineUpSlots; ++k) def.FMT->getFmt().set(k, FmtSlot{});
    for (const auto& [k, s] : placed) def.FMT->getFmt().set(k, s);
    def.SELHEROLSTCTRL = ctrl;
    ctrl->init();
    view = selectHeroView::create();
    EXPECT_NE(view, nullptr);
    if (view) scene->addChild(view);
    // This event is what lifts the layer that swallows touches over the list. A test that passes
    // false sees the list still locked and posts the event by itself.
    if (figuresStand) ObjNotificationM->postEvent(LINEUP_LOADCOMPLETEEVENT);
    return *view;
  }
  // May be called more than once: a test closes by itself to open again, and the destructor closes
  // once more. The view pointer is checked for that reason.
  void close() {
    if (view) view->removeFromParent();
    view.reset();
    ctrl->clear();
  }
  listViewCtrl& C() { return *ctrl; }
  inSideLineup& model() { return *def.FMT; }
  void chooseTab(int tab) {
    // The ASSERT leaves only this helper when the tab is missing; it keeps the null pointer from
    // being used on the next line, but the calling test goes on.
    ASSERT_NE(view->tab(tab), nullptr) << tab;
    tapNode(*view->tab(tab)->box());
  }
  heroIcon& icon(int tab, const FmtSlot& value) {
    // The slot must hold a hero: record() is dereferenced without a check, so an empty FmtSlot
    // can't be passed here.
    const SlotRecord* r = value.record();
    heroIcon* i = ctrl->icon(tab, r->PlayerID, r->HeroID);
    EXPECT_NE(i, nullptr) << key(r->PlayerID, r->HeroID);
    return *i;
  }
  // A tap on the icon as the player makes it.
  void tapIcon(int tab, const FmtSlot& value) { tapNode(icon(tab, value)); }
  // The screen's part of a placement or a removal: the model follows and
  // the flight lands.
  void land() {
    // Entries are remembered by their index in `posted`, so a later call applies only what came
    // since. If the first call handled index 0, the second skips it and starts its work at index
    // 1. Without this an old placement would be added to the model again.
    for (const auto& e : posted) {
      if (handled_.count(&e - posted.data())) continue;
      handled_.insert(&e - posted.data());
      if (e.name != LINEUP_SELECT_HERO && e.name != LINEUP_SELECT_HERO_RMV) continue;
      const SlotRecord r{e.payload["fmtValue"]["PlayerID"].get<int64_t>(), e.payload["fmtValue"]["HeroID"].get<int>()};
      if (e.name == LINEUP_SELECT_HERO) model().addHero(r);
      else model().rmvHero(r);
    }
    // An accepted tap sets this lock until the figure's flight ends. No flight is played here, so
    // it is released by hand; otherwise the next taps on the icons would be ignored.
    setLineupIconMoving(false);
  }
  // Reads the rows' children from first row to last, which gives the order the player sees.
  // icons(tab) is looked up by key and says nothing about that order. Children that are not icons
  // fail the cast and are skipped.
  Keys iconKeys(int tab) const {
    Keys out;
    for (const auto& row : ctrl->rows(tab))
      for (const auto& c : row->getChildren())
        if (auto* i = dynamic_cast<heroIcon*>(c.get())) out.push_back(i->key());
    return out;
  }
  std::vector<Json> messages() const {
    std::vector<Json> out;
    for (const auto& e : posted)
      if (e.name == LINEUP_SHOW_MES) {
        Json m = e.payload;
        m.erase("name");  // the bus's own
        out.push_back(m);
      }
    return out;
  }
  // Turns the hero carried by each matching event into an icon key, in posting order, so that own
  // and hired heroes with the same id stay apart.
  std::vector<std::string> namesOf(std::string_view event) const {
    Keys out;
    for (const auto& e : posted)
      if (e.name == event) out.push_back(key(e.payload["fmtValue"]["PlayerID"], e.payload["fmtValue"]["HeroID"]));
    return out;
  }
  std::vector<std::string> toasts() const { return orv::test::toastsUnder(*scene); }

  LineupDefRecord def;
  std::shared_ptr<listViewCtrl> ctrl = listViewCtrl::create();
  selectHeroViewPtr view;

 private:
  // Indexes into `posted` that land() has already gone through, including those of events it does
  // not act on.
  std::set<std::ptrdiff_t> handled_;
};

TEST_F(LineupList, AModeWithoutHiredHeroesShowsFourTabsAndTheCampaignFiveAtTheUnionLevel) {
  roster({1, 2, 4, 5});
  // The fifth tab needs both a mode that takes hired heroes and the union's level. Three openings
  // cover this: right mode one level too low gives 4 tabs, right mode at the level gives 5, and
  // the arena defence at the same level gives 4 again.
  Player->setLvl(levelOf(SHOP_UNION_OPEN) - 1);
  open(LINEUP_TYPE_INS);
  EXPECT_EQ(view->tabCount(), 4);
  EXPECT_EQ(view->tab(5), nullptr);
  // The layout brings the fifth check box in any case. When hired heroes are not on offer no tab
  // object is made for it and the box is hidden, not removed.
  auto* fifth = view->root()->seekByName("CheckBox_5");
  ASSERT_NE(fifth, nullptr);
  EXPECT_FALSE(fifth->isVisible());
  close();

  Player->setLvl(levelOf(SHOP_UNION_OPEN));
  open(LINEUP_TYPE_INS);
  EXPECT_EQ(view->tabCount(), 5);
  ASSERT_NE(view->tab(5), nullptr);
  EXPECT_TRUE(view->root()->seekByName("CheckBox_5")->isVisible());
  close();
  open(LINEUP_TYPE_WAR);
  EXPECT_EQ(view->tabCount(), 4) << "the arena defence takes no hired hero";
  // The all tab is chosen, its title yellow, its box closed to taps.
  EXPECT_TRUE(view->tab(1)->getSelected());
  EXPECT_FALSE(view->tab(1)->box()->isTouchEnabled());
  EXPECT_TRUE(view->tab(2)->box()->isTouchEnabled());
  EXPECT_EQ(view->tab(2)->title()->getString(), getLangTxt("物 理"));
}

TEST_F(LineupList, TabsChosenInAnyOrderKeepTheirOwnIconsAndMarks) {
  roster({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  Player->setLvl(levelOf(SHOP_UNION_OPEN));
  // Both lenders' heroes are on offer but only hero 11 is placed, so the hired tab must show one
  // marked and one unmarked icon.
  UnionM->setAllMcryIf(Json::array({mercenary(kLender, 11), mercenary(kLender2, 12)}));
  open(LINEUP_TYPE_INS, {{1, own(1)}, {7, hired(11)}});
  runFor(1.0);
  // The order is mixed on purpose, so that icons ending up in the wrong tab's list would show. Tab
  // 1 comes last because the tap after the loop needs the all tab in front.
  for (int tab : {3, 2, 5, 4, 1}) {
    chooseTab(tab);
    runFor(1.0);
    SCOPED_TRACE(tab);
    EXPECT_EQ(C().lasShowType(), tab);
    EXPECT_TRUE(C().list(tab)->isEnabled());
    for (int other = 1; other <= 5; ++other) EXPECT_EQ(C().list(other)->isEnabled(), other == tab) << other;
    // The expected order comes from the same offer the list is built from: own heroes first, then
    // the hired ones. What is tested is that the rows keep that order, not the sorting itself.
    const sortHeroLst::Offer offer = sortHeroLst::getLineupHeroByFmt(tab, LINEUP_TYPE_INS, {});
    Keys expected;
    for (const Hero* h : offer.heroes) expected.push_back(key(kMe, h->getId()));
    for (const HiredHero& h : offer.hired) expected.push_back(key(h.PlayerID, h.HeroID));
    EXPECT_EQ(iconKeys(tab), expected);
    EXPECT_EQ(C().icons(tab).size(), expected.size());
    // A tab may lack hero 1 or hero 11, so the check runs over the icons that are there: marked
    // exactly when the key is one of the two placed heroes.
    for (const auto& [k, i] : C().icons(tab))
      EXPECT_EQ(i->isSelect(), k == key(kMe, 1) || k == key(kLender, 11)) << k;
  }
  EXPECT_EQ(C().icons(1).size(), 10u);
  EXPECT_EQ(C().icons(5).size(), 2u);
  // A tap on the marked hero of the all tab takes it off.
  tapIcon(1, own(1));
  EXPECT_EQ(namesOf(LINEUP_SELECT_HERO_RMV), (Keys{key(kMe, 1)}));
  // The grid hands a figure back: its icon in the shown tab is unmarked.
  land();
  chooseTab(5);
  EXPECT_TRUE(icon(5, hired(11)).isSelect());
  // Called on the control directly, with no tap and no removal event, as happens when a figure
  // leaves from the grid's side.
  C().rmvHero(11, hired(11));
  EXPECT_FALSE(icon(5, hired(11)).isSelect());
}

TEST_F(LineupList, AnAcceptedTapLocksTheListAndTheIconRestsAQuarterSecond) {
  roster({1, 2, 4, 5});
  open(LINEUP_TYPE_INS);
  runFor(0.5);
  tapIcon(1, own(2));
  EXPECT_EQ(namesOf(LINEUP_SELECT_HERO), (Keys{key(kMe, 2)}));
  EXPECT_TRUE(lineupIconMoving());
  EXPECT_TRUE(icon(1, own(2)).isSelect());
  // A reference into `posted`. It is read before the next tap, because another event could move
  // the stored entries and leave it dangling.
  const Json& sent = posted.back().payload;
  const engine::Vec2 origin = icon(1, own(2)).convertToWorldSpace({0, 0});
  EXPECT_EQ(sent["startPos"], (Json{{"x", origin.x}, {"y", origin.y}}));
  EXPECT_EQ(sent["id"], 2);
  // In flight: every icon waits.
  tapIcon(1, own(4));
  EXPECT_EQ(namesOf(LINEUP_SELECT_HERO).size(), 1u);
  land();
  // The rest belongs to a single icon and lasts 0.25 s. After 0.2 s hero 2 still refuses while
  // hero 4 accepts; with 0.1 s more, 0.3 s have passed and hero 2 can be taken off.
  runFor(0.2);
  tapIcon(1, own(2));
  EXPECT_TRUE(namesOf(LINEUP_SELECT_HERO_RMV).empty()) << "0.2 s after its tap the icon still rests";
  tapIcon(1, own(4));
  EXPECT_EQ(namesOf(LINEUP_SELECT_HERO), (Keys{key(kMe, 2), key(kMe, 4)})) << "another icon does not rest";
  land();
  runFor(0.1);
  tapIcon(1, own(2));
  EXPECT_EQ(namesOf(LINEUP_SELECT_HERO_RMV), (Keys{key(kMe, 2)}));
  EXPECT_FALSE(icon(1, own(2)).isSelect());
  // A removal names the icon as the end of the flight, where the placement named the same point as
  // its start.
  EXPECT_EQ(posted.back().payload["endPos"], (Json{{"x", origin.x}, {"y", origin.y}}));
  land();
  // A refresh clears the lock and follows the model.
  setLineupIconMoving(true);
  C().refresh();
  EXPECT_FALSE(lineupIconMoving());
  EXPECT_TRUE(icon(1, own(4)).isSelect());
  EXPECT_FALSE(icon(1, own(2)).isSelect());
  C().clearSelectState();
  EXPECT_FALSE(icon(1, own(4)).isSelect());
}

TEST_F(LineupList, ASecondHiredHeroAndARepeatedHeroAreRefusedWithTheirTexts) {
  roster({1, 2, 4, 5});
  Player->setLvl(levelOf(SHOP_UNION_OPEN));
  // The second lender offers hero 5, which the player has placed as an own hero. While hired hero
  // 11 stands on the grid, that icon breaks both rules, and the text about a second hired hero
  // wins. Once 11 is off, the same tap meets only the rule against the same hero twice.
  UnionM->setAllMcryIf(Json::array({mercenary(kLender, 11), mercenary(kLender2, 5)}));
  open(LINEUP_TYPE_INS, {{1, own(5)}, {7, hired(11)}});
  chooseTab(5);
  runFor(1.0);
  tapIcon(5, hired(5, kLender2));
  EXPECT_EQ(messages(), (std::vector<Json>{{{"str", getLangTxt("每场战斗只能雇佣上阵一个佣兵")}}}));
  // The placed hired hero's own icon takes it off.
  tapIcon(5, hired(11));
  EXPECT_EQ(namesOf(LINEUP_SELECT_HERO_RMV), (Keys{key(kLender, 11)}));
  land();
  runFor(0.3);
  tapIcon(5, hired(5, kLender2));
  ASSERT_FALSE(messages().empty());
  EXPECT_EQ(messages().back(), (Json{{"str", getLangTxt("您只能上阵一个相同的英雄")}}));
  EXPECT_TRUE(namesOf(LINEUP_SELECT_HERO).empty());
  EXPECT_FALSE(lineupIconMoving()) << "a refusal starts no flight";
}

TEST_F(LineupList, AFullLineUpSaysWhetherItIsAtFiveOrAtTheLevelsMaximum) {
  // A full line-up is refused in two ways: at five heroes with kShowFull, and at a lower maximum
  // set by the level with kShowNextStep. The third case has four heroes where five fit, so the tap
  // goes through and no message type is expected.
  struct Case {
    const char* label;
    int mode;
    int level;
    int max;
    std::vector<int> placed;
    std::optional<int> type;  // nothing: the hero is placed
  };
  const Case cases[] = {
      {"five of five", LINEUP_TYPE_WAR, levelOf(FMT5_OPEN), 5, {1, 2, 3, 4, 5}, heroIcon::kShowFull},
      {"four of four", LINEUP_TYPE_INS, levelOf(FMT4_OPEN), 4, {1, 2, 3, 4}, heroIcon::kShowNextStep},
      {"four of five", LINEUP_TYPE_WAR, levelOf(FMT5_OPEN), 5, {1, 2, 3, 4}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    roster({1, 2, 3, 4, 5, 6});
    Player->setLvl(c.level);
    open(c.mode);
    // Fills the slots after opening and past the model's own methods. That is why isFull() is
    // called further down before the counts are read; its result is not used there.
    for (size_t i = 0; i < c.placed.size(); ++i) model().getFmt().set(static_cast<int>(i) + 1, own(c.placed[i]));
    runFor(1.0);
    posted.clear();
    model().isFull();
    ASSERT_EQ(model().getHeroNum(), std::make_pair(static_cast<int>(c.placed.size()), c.max));
    tapIcon(1, own(6));
    if (c.type) {
      EXPECT_EQ(messages(), (std::vector<Json>{{{"type", *c.type}}}));
      EXPECT_FALSE(icon(1, own(6)).isSelect());
    } else {
      EXPECT_EQ(namesOf(LINEUP_SELECT_HERO), (Keys{key(kMe, 6)}));
    }
    close();
    // The accepted tap of the last case starts a flight that never lands in this test, so the lock
    // is released before the list is opened again.
    setLineupIconMoving(false);
  }
  // Full because every hero on offer stands on it, below the maximum: the
  // hired hero counts, and the last own hero may still come.
  roster({1, 2});
  Player->setLvl(levelOf(FMT5_OPEN));
  open(LINEUP_TYPE_WAR, {{1, own(1)}, {7, hired(11)}});
  runFor(1.0);
  posted.clear();
  // Two heroes stand on the grid and two own heroes are eligible, so isFull() says yes although
  // five would fit. The tap must go by the maximum instead: 2 is below 5, and hero 2 is placed.
  ASSERT_TRUE(model().isFull());
  tapIcon(1, own(2));
  EXPECT_EQ(namesOf(LINEUP_SELECT_HERO), (Keys{key(kMe, 2)}));
}

TEST_F(LineupList, TheMineDefenceLeadsWithItsRecommendedHeroAndKeepsBusyHeroesOff) {
  roster({1, 2, 4, 5, 6, 7});
  // One own mine, started now, defended by hero 4.
  const Json mine{{"OwnIdx", 31},        {"MineType", 1}, {"TimeType", 1},
                  {"MStartMT", 1767225600}, {"LstSH4UT", 0},  {"LstSH4FT", 0},
                  {"HeroFmt", {{"Num", 1}, {"HeroLst", Json::array({{{"HeroID", 4}, {"FmtIdx", 0}}})}}}};
  mineM->init({{"PlayerID", kMe}, {"MNum", 1}, {"MLst", Json::array({mine})}, {"Energy", 10}, {"StartBtT", 0},
               {"EndRobTime", 0}, {"MineInfo", {{"MinePNum", 0}, {"MinePLst", Json::array()}}}});
  // Checks the test's own set-up first. If the mine did not count as running, hero 4 would not be
  // busy and the marks below would fail for a reason hard to see.
  ASSERT_EQ(mineM->getMineHeroLst().size(), 1u);
  ASSERT_EQ(mineM->getMineHeroLst().front().HeroLst.size(), 1u) << "the mine still runs";
  mineM->setReHero(6);
  UnionM->setSelfMcryIf(Json::array({{{"Idx", 1}, {"HeroID", 7}}}));
  // Two busy heroes and one free one are placed, so the test shows that heroes 4 and 7 leave while
  // hero 1 keeps its place and its mark.
  open(LINEUP_TYPE_MINE, {{1, own(4)}, {2, own(7)}, {3, own(1)}});
  runFor(1.0);
  const Keys all = iconKeys(1);
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.front(), key(kMe, 6));
  EXPECT_NE(icon(1, own(6)).uiMap().commended, nullptr) << "the recommended badge";
  EXPECT_EQ(icon(1, own(6)).mineType(), heroIcon::kMarkRecommended);
  EXPECT_EQ(icon(1, own(4)).mineType(), heroIcon::kMarkMine);
  ASSERT_NE(icon(1, own(4)).uiMap().keep, nullptr);
  EXPECT_EQ(icon(1, own(4)).uiMap().keep->kind(), heroIcon::kMarkMine);
  EXPECT_EQ(icon(1, own(7)).mineType(), heroIcon::kMarkBarracks);
  // The busy heroes left the line-up through the screen's removal.
  Keys left = namesOf(LINEUP_SELECT_HERO_RMV);
  // Sorted because the test does not fix the order in which the busy heroes are taken off. The
  // model is checked without land(), so opening the list must itself have removed them.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (Keys{key(kMe, 4), key(kMe, 7)}));
  EXPECT_EQ(model().getIdx(own(4)), std::nullopt);
  EXPECT_EQ(model().getIdx(own(7)), std::nullopt);
  EXPECT_TRUE(icon(1, own(1)).isSelect());
  for (int tab = 2; tab <= 4; ++tab) {
    const Keys keys = iconKeys(tab);
    // Which of these tabs hold hero 6 depends on its type, so the place at the front is asked for
    // only where it appears. The find also guards front() against an empty tab.
    if (std::find(keys.begin(), keys.end(), key(kMe, 6)) != keys.end()) {
      EXPECT_EQ(keys.front(), key(kMe, 6)) << tab;
    }
  }
  posted.clear();
  tapIcon(1, own(4));
  EXPECT_TRUE(namesOf(LINEUP_SELECT_HERO).empty());
  EXPECT_EQ(toasts(), (std::vector<std::string>{getLangTxt("该英雄已在开采其它宝藏中,无法再上阵")}));
  // A mark stays for the icon's life: a second refresh changes nothing.
  C().refresh();
  EXPECT_EQ(icon(1, own(4)).mineType(), heroIcon::kMarkMine);
}

TEST_F(LineupList, TheMineRobberyDropsHeroesWithoutHpAndStoresTheRobbingLineUp) {
  roster({1, 2, 4});
  // Three states of health: hero 2 has a record with no HP, hero 4 has 30 of 100 left, and hero 1
  // has no record at all. Only the first counts as dead; a hero without a record stays in the
  // line-up.
  mineM->setHeroIfByID(2, {{"Idx", 2}, {"CurHP", 0}, {"MaxHP", 100}, {"MP", 0}});
  mineM->setHeroIfByID(4, {{"Idx", 4}, {"CurHP", 30}, {"MaxHP", 100}, {"MP", 10}});
  open(FMT_ROB_MINE_INS, {{1, own(1)}, {2, own(2)}, {7, own(4)}});
  runFor(1.0);
  EXPECT_EQ(namesOf(LINEUP_SELECT_HERO_RMV), (Keys{key(kMe, 2)}));
  EXPECT_EQ(model().getIdx(own(2)), std::nullopt);
  EXPECT_TRUE(icon(1, own(2)).isDead());
  EXPECT_FALSE(icon(1, own(4)).isDead());
  // The stored robbing line-up equals the model after the removal, so it must be written once the
  // dead hero is out, not before.
  EXPECT_EQ(FmtM->getRobMine(), model().getFmt());
  posted.clear();
  tapIcon(1, own(2));
  EXPECT_EQ(messages(), (std::vector<Json>{{{"type", heroIcon::kShowDead}}}));
}

TEST_F(LineupList, TheHiredPriceIsHalfThePowerRoundedUpAndZeroWithoutAPower) {
  EXPECT_EQ(sortHeroLst::hirePrice(std::nullopt), 0);
  EXPECT_EQ(sortHeroLst::hirePrice(0.0), 0);
  EXPECT_EQ(sortHeroLst::hirePrice(300.0), 150);
  // 301 / 2 is 150.5 and becomes 151; 1234.5 / 2 is 617.25 and becomes 618. An ordinary rounding
  // would give 617 for the second, so that value tells rounding up from rounding to the nearest.
  EXPECT_EQ(sortHeroLst::hirePrice(301.0), 151);
  EXPECT_EQ(sortHeroLst::hirePrice(1234.5), 618);
  roster({1});
  Player->setLvl(levelOf(SHOP_UNION_OPEN));
  UnionM->setAllMcryIf(Json::array({mercenary(kLender, 11, 301.0), mercenary(kLender2, 12, std::nullopt)}));
  open(LINEUP_TYPE_INS);
  chooseTab(5);
  runFor(1.0);
  ASSERT_NE(icon(5, hired(11)).priceLabel(), nullptr);
  EXPECT_EQ(icon(5, hired(11)).priceLabel()->getString(), "151");
  EXPECT_EQ(icon(5, hired(12, kLender2)).priceLabel()->getString(), "0");
  EXPECT_EQ(icon(5, hired(11)).getPositionY(), listViewCtrl::kHiredIconY);
  EXPECT_EQ(C().rows(5).front()->getContentSize().height, listViewCtrl::kHiredRowHeight);
  // The all tab's icons are still there after the switch to the hired tab, so one of them can show
  // that an own hero carries no price label.
  EXPECT_EQ(icon(1, own(1)).priceLabel(), nullptr);
}

TEST_F(LineupList, RowsMakeTheirIconsOnlyOnceSeenOneEveryTenthOfASecond) {
  roster({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30});
  open(LINEUP_TYPE_INS);
  auto rows = C().rows(1);
  // Thirty heroes at three to a row make ten rows. The rows exist from the start; their icons are
  // made later.
  ASSERT_EQ(rows.size(), 10u);
  auto started = [&] {
    std::vector<bool> out;
    for (const auto& r : rows) out.push_back(r->started);
    return out;
  };
  // The list is 480 high: the rows of 115 that reach it start, the others wait.
  EXPECT_EQ(started(), (std::vector<bool>{true, true, true, true, true, false, false, false, false, false}));
  EXPECT_EQ(C().icons(1).size(), 5u) << "each started row makes its first icon at once";
  frame(0.05);
  EXPECT_EQ(C().icons(1).size(), 5u);
  // The first icons came at once, and the 0.05 s before brought none. With 0.15 s passed each of
  // the five rows has its second icon, 10 in all; with 0.35 s passed each has its third, 15 in
  // all, and the rows are full.
  runFor(0.1);
  EXPECT_EQ(C().icons(1).size(), 10u);
  runFor(0.2);
  EXPECT_EQ(C().icons(1).size(), 15u);
  // The first two icons of the all tab are the tutorial's.
  EXPECT_EQ(rows[0]->params.size(), 3u);
  auto* first = dynamic_cast<heroIcon*>(rows[0]->getChildren().front().get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->guideNodeName(), std::optional<std::string>("lineupSelHeroPos_1"));
  ASSERT_TRUE(GuideM->getGuideTarget("lineupSelHeroPos_2"));
  EXPECT_FALSE(GuideM->getGuideTarget("lineupSelHeroPos_3"));

  // Two rows up: the row whose lower edge enters the band and the one
  // reaching across its lower end start.
  auto* list = C().list(1);
  // The inner container's y is the view's height minus its own height when the top is shown, and
  // rises to 0 at the end. Adding two row heights shows 230 to 710 from the top; row 7 covers 690
  // to 805, so rows 6 and 7 are the new ones.
  const float top = list->getContentSize().height - list->getInnerContainerSize().height;
  list->setInnerContainerPosition({0, top + 2 * listViewCtrl::kRowHeight});
  EXPECT_EQ(started(), (std::vector<bool>{true, true, true, true, true, true, true, false, false, false}));
  // Scrolled to the very end: nothing in that event.
  list->setInnerContainerPosition({0, 0});
  EXPECT_EQ(started(), (std::vector<bool>{true, true, true, true, true, true, true, false, false, false}));
  // One unit short of the end the event counts again, and the three rows still waiting start
  // together.
  list->setInnerContainerPosition({0, -1});
  EXPECT_EQ(started(), (std::vector<bool>(10, true)));
  runFor(0.5);
  EXPECT_EQ(C().icons(1).size(), 30u);
  // An unseen tab has no rows at all.
  EXPECT_FALSE(C().pushed(2));
  EXPECT_TRUE(C().rows(2).empty());
}

TEST_F(LineupList, TwoOpeningsLeaveOneTabListener) {
  roster({1, 2});
  open(LINEUP_TYPE_INS);
  EXPECT_EQ(ObjNotificationM->listenerCount(LINEUP_CHECKBOX_HERO_SELECT), 1u);
  close();
  EXPECT_EQ(ObjNotificationM->listenerCount(LINEUP_CHECKBOX_HERO_SELECT), 0u);
  open(LINEUP_TYPE_INS);
  EXPECT_EQ(ObjNotificationM->listenerCount(LINEUP_CHECKBOX_HERO_SELECT), 1u);
  // An opening whose control was never cleared, under a new control.
  view->removeFromParent();
  view.reset();
  // Keeps the old control alive after `ctrl` is replaced, so that it can be cleared late. The new
  // opening must already have taken over the listener by then, and the old control's clear() must
  // not remove it.
  auto stale = ctrl;
  ctrl = listViewCtrl::create();
  open(LINEUP_TYPE_INS);
  EXPECT_EQ(ObjNotificationM->listenerCount(LINEUP_CHECKBOX_HERO_SELECT), 1u);
  EXPECT_TRUE(ctrl->listening());
  stale->clear();
  EXPECT_TRUE(ctrl->listening()) << "a late clear of the old control leaves the new one listening";
  chooseTab(2);
  EXPECT_EQ(C().lasShowType(), 2);
}

TEST_F(LineupList, TheListTakesNoTouchUntilTheSavedFiguresStand) {
  roster({1, 2, 4});
  // One hero is placed and the load event is held back, so the layer over the list takes touches
  // and the tap on hero 2 goes nowhere. After the event the layer is gone and the same tap is
  // accepted.
  open(LINEUP_TYPE_INS, {{2, own(1)}}, false);
  ASSERT_NE(view->swallowLayer(), nullptr);
  EXPECT_TRUE(view->swallowLayer()->isTouchEnabled());
  runFor(0.5);
  tapIcon(1, own(2));
  EXPECT_TRUE(namesOf(LINEUP_SELECT_HERO).empty());
  ObjNotificationM->postEvent(LINEUP_LOADCOMPLETEEVENT);
  EXPECT_EQ(view->swallowLayer(), nullptr);
  tapIcon(1, own(2));
  EXPECT_EQ(namesOf(LINEUP_SELECT_HERO), (Keys{key(kMe, 2)}));
  close();
  open(LINEUP_TYPE_INS, {}, false);
  ASSERT_NE(view->swallowLayer(), nullptr);
  // With nothing placed there is no figure to wait for: the layer is still made, but it lets
  // touches through before the event has come.
  EXPECT_FALSE(view->swallowLayer()->isTouchEnabled()) << "an empty line-up locks nothing";
}

}  // namespace
}  // namespace orv::app::lineup_list_test
