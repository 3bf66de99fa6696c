// The resonance panel of the artifact tab against a scripted loopback game
// server: the grids' faces and states, counted stars under the ceiling, the
// four ceiling cases and the raise, the unlock with its gains, the partner
// refine by tap and by hold (each next one after the reply), the checks in
// their order, replies that land on the hero that asked, refusals, bad
// replies, read-only, and the panel's life beside the tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/EquipEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/heroAttr/HeroScreenFixture.h"
#include "app/models/Artifact.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/props/artifactupgradeprop.h"
#include "app/props/goodsprop.h"
#include "app/uitab/common/actorIcon/superActorIcon.h"
#include "app/uitab/common/powerUp.h"
#include "app/uitab/costDialongBox/heroAttr/HeroAttrDBs.h"
#include "app/uitab/handbook/heroDetail/HeroDetailController.h"
#include "app/uitab/heroAttr/heroArtifact/artifactAttrIntroduce.h"
#include "app/uitab/heroAttr/heroArtifact/artifactData.h"
#include "app/uitab/heroAttr/heroArtifact/artifactPanel.h"
#include "app/uitab/heroAttr/heroArtifactResonate/ResonateRequests.h"
#include "app/uitab/heroAttr/heroArtifactResonate/ResonateText.h"
#include "app/uitab/heroAttr/heroArtifactResonate/resonateItem.h"
#include "app/uitab/heroAttr/heroArtifactResonate/resonatePanel.h"
#include "app/uitab/heroAttr/heroArtifactResonate/resonateUpPanel.h"
#include "app/uitab/heroAttr/heroArtifactResonate/unlockResonateBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

#include "support/WorldBox.h"
#include "support/ScriptedTcpPeer.h"

namespace orv::app::hero_screen_test::resonance {
namespace {

using engine::ui::TouchEventType;

// The names come in request and reply pairs. The replies carry no hero id, so a test that has
// several requests out depends on the order in which it pushes its answers.
constexpr const char* kUpReq = "msgid_P_ARTIFACT_UPGRADE_REQ";
constexpr const char* kUpAck = "msgid_P_ARTIFACT_UPGRADE_ACK";
constexpr const char* kUnlockReq = "msgid_P_UNLOCK_RESONANCE_GRID_REQ";
constexpr const char* kUnlockAck = "msgid_P_UNLOCK_RESONANCE_GRID_ACK";
constexpr const char* kStarReq = "msgid_P_ARTIFACT_STAR_REQ";
constexpr const char* kStarAck = "msgid_P_ARTIFACT_STAR_ACK";
// The bag item that pays for grid unlocks and ceiling raises. Refining is paid from the player's
// magic stones instead, so the two balances are set separately and a case can starve one of them
// alone.
constexpr int kStone = 38001;
// Hero 1's partners: grid 1 hero 9, grid 2 hero 24.
constexpr int kP1 = 9, kP2 = 24;

// The price of arriving at `lvl`, not of leaving it: a partner at artifact level 5 pays need(6).
// The row is used without a null check, so only levels present in the upgrade table may be asked
// for.
int64_t need(int lvl) { return props::artifactupgradeprop().getProp(lvl)->NeedMagicStone; }

Json grid(int flag, int star = 0, int artLvl = 0) { return Json{{"UnlockFlag", flag}, {"Star", star}, {"ArtLvl", artLvl}}; }

// Builds on the plain hero record. `ceiling` goes into ArtifactStar, while `star` is the hero's
// own star count. A `grids` value that is not an array, like the default null, becomes four locked
// grids; pass an array of four to set them one by one.
Json artifactHero(int id, int lvl, int artLvl, Json grids = Json(), int ceiling = 0, int star = 5) {
  Json h = heroRecord(id, 40, star, lvl);
  h["ArtifactLvl"] = artLvl;
  h["ArtifactStar"] = ceiling;
  h["ResHeroInfo"] = grids.is_array() ? grids : Json::array({grid(0), grid(0), grid(0), grid(0)});
  return h;
}

// Walks the tree depth first, a parent before its children, and appends to `out` without clearing
// it. The last entry is therefore the latest match in child order, which dialog() relies on.
template <class T>
void collect(engine::Node& n, std::vector<T*>& out) {
  if (auto* t = dynamic_cast<T*>(&n)) out.push_back(t);
  for (const auto& c : n.getChildren()) collect(*c, out);
}

class Resonance : public HeroScreenFixture {
 protected:
  // The loopback peer is pumped after each frame, so requests and replies only move while runFor()
  // is running. The three requests are set to drop, which leaves them unanswered until a test
  // pushes the reply itself and so controls its timing and content.
  Resonance() {
    afterEachFrame = [this] { pump(); };
    for (const char* r : {kUpReq, kUnlockReq, kStarReq}) peer.drop(r);
  }

  // The screen on the first hero of `heroes` (all owned unless read-only),
  // its artifact tab, and the panel opened by the tab's button.
  resonatePanel& openPanel(std::vector<Json> heroes, int64_t stones, int64_t unlockStones,
                           std::optional<bool> readOnly = std::nullopt) {
    // Each case its own roster: a partner of an earlier case would count.
    HeroM->clear();
    // The two balances must be in place before the screen opens, because the panel draws its
    // offers, counts and badges from them.
    Player->setMagicStone(stones);
    BagM->setGoodsNumByID(kStone, unlockStones, false);
    std::vector<HeroListEntry> list;
    for (const Json& h : heroes) {
      HeroM->addHero(h);
      list.push_back(HeroListEntry::own(h["ID"].get<int>()));
    }
    ui = UIHeroAttrController::open(std::move(list), 1, readOnly, std::nullopt, defaultHeroAttrPartMakers());
    EXPECT_TRUE(ui);
    runFor(0.1);
    S().onAfClick();
    tab = dynamic_cast<artifactPanel*>(S().artifactPanel());
    EXPECT_NE(tab, nullptr);
    EXPECT_TRUE(tab->resonateButton()->isVisible());
    tab->resonateButton()->simulateTouch(TouchEventType::Ended);
    // Waits out the opening animation: the panel starts at scale 0 and has reached 1 by this time.
    runFor(0.2);
    EXPECT_NE(tab->resonatePanelObj(), nullptr);
    return *tab->resonatePanelObj();
  }
  // Dereferences the tab's current panel, so it may be used only while the panel is open. Tests
  // that close it check resonatePanelObj() for null instead. item() and every reference taken from
  // it share this limit.
  resonatePanel& panel() { return *tab->resonatePanelObj(); }
  resonateItem& item(int g) { return panel().item(g); }
  Artifact& af(int id = 1) { return *HeroM->getHeroById(id)->getArtifactObj(); }
  size_t sent(const char* name) const { return peer.framesNamed(name).size(); }
  // Pushes a refine reply. Both numbers are resulting values, not differences: the new artifact
  // level and the magic stones left. With several refines out, the first reply belongs to the
  // first request.
  void upReply(int lvl, int64_t stones) {
    peer.push(kUpAck, Json{{"ArtifactLvl", lvl}, {"MagicStone", stones}}.dump());
    runFor(0.05);
  }
  // Returns the last dialog of the type found under the screen's layer, or null when there is
  // none, so the same helper serves to show that no dialog was opened.
  template <class T>
  T* dialog() {
    std::vector<T*> found;
    collect(*ui->getLayer(), found);
    return found.empty() ? nullptr : found.back();
  }
  // A failed ASSERT leaves only this helper, not the calling test. Callers therefore still check
  // the number of requests sent after it.
  void confirm() {
    auto* box = dialog<unlockResonateBox>();
    ASSERT_NE(box, nullptr);
    box->sBtn()->simulateTouch(TouchEventType::Ended);
    runFor(0.05);
  }
  // Counts over the whole scene, not just the screen's layer, so pop-ups from earlier actions may
  // be included. Compare it with a count taken beforehand.
  int popUps() {
    std::vector<powerUp*> found;
    collect(*scene, found);
    return static_cast<int>(found.size());
  }
  bool floats(const std::string& text) {
    std::vector<engine::ui::TextBMFont*> found;
    collect(*tab, found);
    for (auto* t : found)
      if (t->getString() == text) return true;
    return false;
  }
  // A press and release with no time between them, so the hold never starts and the release alone
  // asks for the refine. The short run afterwards carries the request to the peer.
  void tapPlus(int g) {
    item(g).plusButton()->simulateTouch(TouchEventType::Began);
    item(g).plusButton()->simulateTouch(TouchEventType::Ended);
    runFor(0.05);
  }

  artifactPanel* tab = nullptr;
};

// Each locked case misses exactly one condition. Grid 2 at artifact level 9 already shows "2 / 2"
// stones and has its partner, so only the level keeps it locked; at level 10 the same setup
// becomes an offer. Grid 1 has no level condition, hence its empty level text.
TEST_F(Resonance, ALockedGridOffersItsUnlockOnlyWhenEverythingIsMet) {
  struct Case {
    const char* name;
    int g, artLvl;
    int64_t stones;
    bool partnerOwned;
    resonateItem::ResGridState state;
    std::string caption, level, count;
  };
  const Case cases[] = {
      {"one stone at level 0 offers grid 1", 1, 0, 1, true, resonateItem::ENABEL_UNLOCK, "可解锁：", "", "1 / 1"},
      {"grid 2 at level 9 waits for level 10", 2, 9, 2, true, resonateItem::LOCKED, "解锁需求：", "Lv.10 Artifact",
       "2 / 2"},
      {"grid 2 at level 10 with two stones", 2, 10, 2, true, resonateItem::ENABEL_UNLOCK, "可解锁：", "Lv.10 Artifact",
       "2 / 2"},
      {"a partner not owned keeps it locked", 1, 0, 1, false, resonateItem::LOCKED, "解锁需求：", "", "1 / 1"},
  };
  // The previous screen is closed before the roster is rebuilt, since openPanel() clears the hero
  // model that the open screen is showing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    close();
    std::vector<Json> heroes{artifactHero(1, 40, c.artLvl)};
    if (c.partnerOwned) heroes.push_back(heroRecord(c.g == 1 ? kP1 : kP2, 40, 3, 40));
    openPanel(heroes, 0, c.stones);
    EXPECT_EQ(item(c.g).state(), c.state);
    EXPECT_TRUE(item(c.g).lockedFace()->isVisible());
    EXPECT_EQ(item(c.g).reqCaption().getString(), getLangTxt(c.caption));
    EXPECT_EQ(item(c.g).levelText().getString(), c.level);
    EXPECT_EQ(item(c.g).countText().getString(), c.count);
    ASSERT_NE(item(c.g).goodsIcon(), nullptr);
    // One condition drives three badges: the plus on the grid, the dot on the tab's button and the
    // marker on the screen. They have to agree, or the player would be led to a grid that offers
    // nothing.
    const bool offer = c.state == resonateItem::ENABEL_UNLOCK;
    EXPECT_EQ(item(c.g).plusBadge()->isVisible(), offer);
    EXPECT_EQ(tab->resonateDot()->isVisible(), offer);
    EXPECT_EQ(S().resonateMarker()->isVisible(), offer);
    // The plus stands on the grid's right end, on its middle line; the rule
    // runs across the grid's foot, centred.
    const engine::Rect grid = orv::test::worldBox(item(c.g));
    const engine::Rect badge = orv::test::worldBox(*item(c.g).plusBadge());
    EXPECT_LE(badge.maxX(), grid.maxX());
    EXPECT_NEAR(orv::test::boxCentre(badge).y, orv::test::boxCentre(grid).y, 0.5f);
    EXPECT_NEAR(orv::test::boxCentre(orv::test::worldBox(item(c.g).bottomLine())).x, orv::test::boxCentre(grid).x, 0.5f);
  }
}

// Shortening cuts off the rest and does not round: 123456 gives 12 units of ten thousand in
// Chinese and 123K in English. The threshold is the same for both languages, so 99999 stays whole
// in Chinese although it exceeds one unit of ten thousand.
TEST_F(Resonance, BigCountsAreShortenedFromAHundredThousand) {
  struct Case {
    int64_t count;
    const char* lang;
    std::string shown;
  };
  for (const Case& c : {Case{123456, "cn", "12万"}, Case{123456, "en", "123K"}, Case{99999, "en", "99999"},
                        Case{99999, "cn", "99999"}, Case{100000, "en", "100K"}}) {
    SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(c.count));
    BuildConfig cfg;
    cfg.ORVANE_LANGUAGE = c.lang;
    // The language override ends with each pass of the loop. The panel opened after the loop is
    // therefore drawn under the fixture's own configuration, which gives the English form.
    ScopedBuildConfig scope(cfg);
    EXPECT_EQ(resonate::shortCount(c.count), c.shown);
  }
  openPanel({artifactHero(1, 40, 0), heroRecord(kP1, 40, 3, 40)}, 0, 123456);
  EXPECT_EQ(item(1).countText().getString(), "123K / 1");
}

TEST_F(Resonance, APartnerNotOwnedSaysSoLockedOrUnlocked) {
  // Neither partner is in the roster. Grid 1 is still locked, while grid 2 is unlocked with 5
  // stars and artifact level 5 recorded, so the two ways of missing a partner can be compared side
  // by side.
  openPanel({artifactHero(1, 40, 12, Json::array({grid(0), grid(1, 5, 5), grid(0), grid(0)}))}, 0, 0);
  EXPECT_EQ(item(1).state(), resonateItem::LOCKED);
  item(1).simulateTouch(TouchEventType::Ended);
  EXPECT_EQ(toasts(), std::vector<std::string>{getLangTxt("该共鸣位置解锁激活条件尚未满足")});

  resonateItem& g2 = item(2);
  EXPECT_EQ(g2.state(), resonateItem::NO_HERO);
  EXPECT_TRUE(g2.lockedFace()->isVisible());
  EXPECT_FALSE(g2.unlockedFace()->isVisible());
  EXPECT_EQ(g2.reqCaption().getString(), getLangTxt("尚未拥有该英雄"));
  // Grids are numbered from 1 but attribute names from 0, so grid 2 reads entry 1. The unknown
  // gain is shown as question marks even though the grid's record holds a star count.
  EXPECT_EQ(g2.levelText().getString(), af().getAttrName()[1] + "+ ???");
  g2.simulateTouch(TouchEventType::Ended);
  EXPECT_EQ(toasts().back(), getLangTxt("尚未拥有英雄，无法激活共鸣属性"));

  // The tab's tooltip of that row says the same and counts nothing.
  tab->rows().touchArea(2)->simulateTouch(TouchEventType::Began);
  const artifactAttrIntroduce& tip = tab->rows().tooltip();
  EXPECT_EQ(tip.section(1).value->getString(), getLangTxt("尚未拥有该英雄"));
  EXPECT_EQ(tip.section(1).detail->getString(), af().getAttrName()[1] + "+0");
  EXPECT_EQ(tip.section(2).value->getString(), "+0%");
  tab->rows().touchArea(2)->simulateTouch(TouchEventType::Ended);

  // Its icon opens the partner's catalogue card; the screen stays on hero 1.
  ASSERT_NE(g2.partnerIcon(), nullptr);
  g2.partnerIcon()->simulateTouch(TouchEventType::Ended);
  runFor(0.1);
  ASSERT_NE(g2.catalogue(), nullptr);
  EXPECT_EQ(S().heroObj()->getData().id, 1);
}

// Ceiling 1 lets 5 + 1 = 6 stars count, so the 8-star partner is shown at the first awakening rank
// with +18000. Ceiling 2 counts 7 stars, the second rank, and gives +21600. The partner's own
// stars never change here; only the limit moves.
TEST_F(Resonance, AnAwakenedPartnerCountsUpToTheCeilingAndARaiseLiftsIt) {
  Json partner = heroRecord(kP1, 40, 8, 40);
  partner["ArtifactLvl"] = 6;
  openPanel({artifactHero(1, 40, 12, Json::array({grid(1, 8, 6), grid(0), grid(0), grid(0)}), 1), partner}, 0, 15);
  resonateItem& g1 = item(1);
  ASSERT_EQ(g1.state(), resonateItem::UNLOCKED);
  EXPECT_EQ(g1.starText().getString(), getLangTxt("觉醒一阶") + ": ");
  EXPECT_EQ(g1.valueText().getString(), af().getAttrName()[0] + "+18000");
  // Compares just the last five characters, so the hero's name does not matter. This fits
  // one-digit levels only.
  EXPECT_EQ(g1.nameText().getString().substr(g1.nameText().getString().size() - 5), " lv.6");
  EXPECT_EQ(g1.costText().getString(), std::to_string(need(7)));

  // The best partner (8 stars) is above 5 + 1: the offer of step 2, 15 stones.
  resonateUpPanel& box = panel().upPanel();
  ASSERT_EQ(box.shownCase(), resonateUpPanel::Case::Offer);
  EXPECT_EQ(box.offerTitle().getString(), getLangTxt("可解锁下一阶星级上限: "));
  EXPECT_EQ(box.offerCount().getString(), "15 / 15");
  EXPECT_TRUE(box.plusBadge()->isVisible());
  box.simulateTouch(TouchEventType::Began);
  EXPECT_FLOAT_EQ(box.getScaleX(), resonateUpPanel::kPressScale);
  box.simulateTouch(TouchEventType::Ended);
  EXPECT_FLOAT_EQ(box.getScaleX(), 1);
  runFor(0.05);
  ASSERT_NE(dialog<unlockResonateBox>(), nullptr);
  EXPECT_EQ(dialog<unlockResonateBox>()->dialogType(), unlockResonateBox::kCeilingRaise);
  confirm();
  ASSERT_EQ(sent(kStarReq), 1u);
  EXPECT_EQ(bodies(kStarReq).back(), (Json{{"HeroID", 1}}));

  // Recording starts after the request has gone out, so the list holds just what the reply causes.
  record({HERO_UP_STAR_COLOR});
  const int64_t powerBefore = HeroM->getHeroById(1)->getPower();
  // CurValue is the number of stones left after the raise, not the amount spent: 0 here empties
  // the bag of the 15 that were there.
  peer.push(kStarAck, Json{{"ArtifactStar", 2}, {"Enc", {{"ID", ERK_Item}, {"Param2", kStone}, {"CurValue", 0}}}}.dump());
  runFor(0.05);
  EXPECT_EQ(af().getArtifactStar(), 2);
  EXPECT_EQ(BagM->getNumById(kStone), 0);
  EXPECT_EQ(postedNames(), std::vector<std::string>{std::string(HERO_UP_STAR_COLOR)});
  EXPECT_GT(HeroM->getHeroById(1)->getPower(), powerBefore);
  EXPECT_EQ(item(1).starText().getString(), getLangTxt("觉醒二阶") + ": ");
  EXPECT_EQ(item(1).valueText().getString(), af().getAttrName()[0] + "+21600");
  // The toast waits half a second and names the new rank.
  runFor(0.3);
  EXPECT_TRUE(toasts().empty());
  // With the 0.05 s run after the reply, the two checks fall at about 0.35 s and 0.65 s, one on
  // each side of the delay.
  runFor(0.3);
  ASSERT_EQ(toasts().size(), 1u);
  EXPECT_NE(toasts()[0].find("reached rank 2 awakening"), std::string::npos) << toasts()[0];
}

// The choice compares the best partner's stars with 5 plus the ceiling. Seven stars under ceiling
// 1 exceed 6, so a raise is offered; under ceiling 2 they only equal 7, so the limit is shown
// along with the rank needed next. Ceiling 5 and a roster with nobody above 5 stars have their own
// cases, whatever the stones.
TEST_F(Resonance, TheCeilingBoxShowsOneOfFourCases) {
  struct Case {
    const char* name;
    int partnerStar, ceiling;
    int64_t stones;
    resonateUpPanel::Case shown;
  };
  const Case cases[] = {
      {"no partner above 5 stars", 5, 0, 30, resonateUpPanel::Case::NoAwakened},
      {"7 stars under ceiling 2: the limit", 7, 2, 30, resonateUpPanel::Case::Limit},
      {"7 stars under ceiling 1: the offer", 7, 1, 14, resonateUpPanel::Case::Offer},
      {"ceiling 5 with a partner above 5", 7, 5, 30, resonateUpPanel::Case::AtTop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    close();
    openPanel({artifactHero(1, 40, 12, Json(), c.ceiling), heroRecord(kP1, 40, c.partnerStar, 40)}, 0, c.stones);
    resonateUpPanel& box = panel().upPanel();
    EXPECT_EQ(box.shownCase(), c.shown);
    // The offer's plus stands inside the box's right end, on its middle line.
    const engine::Rect whole = orv::test::worldBox(box), plus = orv::test::worldBox(*box.plusBadge());
    EXPECT_LE(plus.maxX(), whole.maxX());
    EXPECT_NEAR(orv::test::boxCentre(plus).y, orv::test::boxCentre(whole).y, 0.5f);
    EXPECT_EQ(box.offerLayer()->isVisible(), c.shown == resonateUpPanel::Case::Offer);
    // Touch is enabled by the case, not by the stones. An offer that cannot be paid must still
    // take the press in order to say what is short.
    EXPECT_EQ(box.isTouchEnabled(), c.shown == resonateUpPanel::Case::Offer);
    switch (c.shown) {
      case resonateUpPanel::Case::NoAwakened:
        EXPECT_EQ(box.line1().getString(), getLangTxt("尚未有共鸣英雄达到觉醒一阶"));
        break;
      case resonateUpPanel::Case::Limit:
        EXPECT_EQ(box.line1Rank().getString(), getLangTxt("觉醒二阶"));
        EXPECT_EQ(box.line2().getString(), getLangTxt("上限提升条件: 有共鸣英雄达到") + getLangTxt("觉醒三阶"));
        break;
      case resonateUpPanel::Case::AtTop:
        EXPECT_EQ(box.line1Rank().getString(), getLangTxt("觉醒五阶"));
        break;
      case resonateUpPanel::Case::Offer: {
        // One stone short: grey, no badge, and a press only says so.
        EXPECT_EQ(box.offerTitle().getString(), getLangTxt("解锁下一阶星级上限: "));
        EXPECT_EQ(box.offerCount().getString(), "14 / 15");
        EXPECT_EQ(box.offerRank().getString(), getLangTxt("觉醒一阶"));
        EXPECT_FALSE(box.plusBadge()->isVisible());
        box.simulateTouch(TouchEventType::Ended);
        const std::string name = props::goodsprop().getProp(kStone)->Name.pick();
        EXPECT_EQ(toasts(), std::vector<std::string>{"Not enough " + name});
        EXPECT_EQ(dialog<unlockResonateBox>(), nullptr);
        break;
      }
    }
  }
}

// Two gestures share the button. A release before 1.5 s sends one refine; a longer press sends the
// first at 1.5 s and repeats until released. A repeat needs the previous reply, so a slow server
// never has more than one refine out from a hold.
TEST_F(Resonance, APlusTapRefinesOnReleaseAndAHoldWaitsForEachReply) {
  Json partner = heroRecord(kP1, 40, 5, 40);
  partner["ArtifactLvl"] = 5;
  openPanel({artifactHero(1, 40, 12, Json::array({grid(1, 5, 5), grid(0), grid(0), grid(0)})), partner}, 100000, 0);
  engine::ui::Button* plus = item(1).plusButton();
  ASSERT_TRUE(plus->isVisible());
  plus->simulateTouch(TouchEventType::Began);
  runFor(1.0);
  EXPECT_EQ(sent(kUpReq), 0u);
  plus->simulateTouch(TouchEventType::Ended);
  runFor(0.05);
  ASSERT_EQ(sent(kUpReq), 1u);
  // The refine goes out under the partner's id, not that of the hero on screen: the partner's
  // artifact is the one that gains a level.
  EXPECT_EQ(bodies(kUpReq).back(), (Json{{"HeroID", kP1}}));
  record({ARTIFACT_LEVEL_UP, artifactData::kPulseEvent});
  int64_t left = 100000 - need(6);
  upReply(6, left);
  EXPECT_EQ(af(kP1).getData().lvl, 6);
  EXPECT_EQ(Player->getMagicStone(), left);
  EXPECT_EQ(item(1).costText().getString(), std::to_string(need(7)));
  // The order matters as well as the names: the level event first, then the pulse, whose payload
  // names the grid to animate.
  ASSERT_EQ(postedNames(), (std::vector<std::string>{std::string(ARTIFACT_LEVEL_UP), artifactData::kPulseEvent}));
  EXPECT_EQ(posted[1].payload.value("Grid", 0), 1);
  runFor(0.5);
  EXPECT_EQ(sent(kUpReq), 1u);

  // A hold: the first refine at 1.5 s, the next 0.2 s after its reply.
  plus = item(1).plusButton();
  plus->simulateTouch(TouchEventType::Began);
  runFor(1.4);
  EXPECT_EQ(sent(kUpReq), 1u);
  // Takes the press from 1.4 s to 1.55 s, just past the hold's threshold.
  runFor(0.15);
  EXPECT_EQ(sent(kUpReq), 2u);
  EXPECT_TRUE(item(1).holding());
  runFor(0.4);  // no reply yet: nothing more
  EXPECT_EQ(sent(kUpReq), 2u);
  left -= need(7);
  upReply(7, left);
  // upReply() has already run 0.05 s, so this check stands at 0.15 s after the reply, still inside
  // the 0.2 s pause. The next run takes it to 0.3 s, by when the third refine has gone.
  runFor(0.1);
  EXPECT_EQ(sent(kUpReq), 2u);
  runFor(0.15);
  EXPECT_EQ(sent(kUpReq), 3u);
  // Released while the third refine is still out. The release adds no request of its own, since
  // the hold has already fired, and the late reply still raises the level to 8 without starting
  // another round.
  plus->simulateTouch(TouchEventType::Ended);
  runFor(0.05);
  EXPECT_EQ(sent(kUpReq), 3u);
  upReply(8, left - need(8));
  runFor(0.5);
  EXPECT_EQ(sent(kUpReq), 3u);
  EXPECT_EQ(af(kP1).getData().lvl, 8);
}

// The level cases have plenty of stones, so the toast can only come from a level check. The last
// two cases pass those checks and differ by a single stone: need(6) - 1 opens the dialog and sends
// nothing, need(6) sends.
TEST_F(Resonance, ThePartnerChecksComeInOrder) {
  struct Case {
    const char* name;
    int partnerLvl, partnerArt;
    int64_t stones;
    std::string toast;
    bool sends, dialog;
  };
  const Case cases[] = {
      {"partner below the escort's level", 29, 5, 100000, "共鸣英雄尚未解锁该神器", false, false},
      // Heroes stop at the artifact's top level, so this is what a top-level
      // partner hears: the level test comes first.
      {"at its hero's level, the top one", 90, 90, 100000, "共鸣神器无法超过共鸣英雄的等级", false, false},
      {"at its hero's level below the top", 40, 40, 100000, "共鸣神器无法超过共鸣英雄的等级", false, false},
      {"one stone short", 40, 5, need(6) - 1, "", false, true},
      {"exactly the price", 40, 5, need(6), "", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    close();
    // The peer's frames outlast a screen, so they are cleared for each case; otherwise the exact
    // counts below would include requests of the case before.
    peer.clearFrames();
    Json partner = heroRecord(kP1, c.partnerLvl, 5, c.partnerLvl);
    partner["ArtifactLvl"] = c.partnerArt;
    openPanel({artifactHero(1, 40, 12, Json::array({grid(1, 5, 5), grid(0), grid(0), grid(0)})), partner}, c.stones,
              0);
    tapPlus(1);
    EXPECT_EQ(sent(kUpReq), c.sends ? 1u : 0u);
    EXPECT_EQ(dialog<HeroArtifactNoMagicStoneDB>() != nullptr, c.dialog);
    EXPECT_EQ(toasts(), c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{getLangTxt(c.toast)});
  }
}

TEST_F(Resonance, AnUnlockFloatsItsGainRedrawsTheDotAndPopsThePower) {
  // One stone and one owned partner allow grid 1 and nothing else. Once it is unlocked no grid can
  // be offered, so the dot and the marker have to go out.
  openPanel({artifactHero(1, 40, 12), heroRecord(kP1, 40, 5, 40)}, 0, 1);
  ASSERT_EQ(item(1).state(), resonateItem::ENABEL_UNLOCK);
  ASSERT_TRUE(tab->resonateDot()->isVisible());
  item(1).simulateTouch(TouchEventType::Ended);
  runFor(0.05);
  ASSERT_NE(dialog<unlockResonateBox>(), nullptr);
  EXPECT_EQ(dialog<unlockResonateBox>()->dialogType(), unlockResonateBox::kGridUnlock);
  confirm();
  ASSERT_EQ(sent(kUnlockReq), 1u);
  EXPECT_EQ(bodies(kUnlockReq).back(), (Json{{"HeroID", 1}, {"ResGrid", 1}}));

  record({RESONATE_UPDATE, ARTIFACT_LEVEL_UP});
  const int before = popUps();
  // The reply brings the stones left and the full list of four grids, which replaces the hero's
  // grid state rather than naming the one that was unlocked.
  peer.push(kUnlockAck, Json{{"LeftIf", {{"ID", kStone}, {"Num", 0}}},
                             {"ResHeroInfo", Json::array({grid(1, 5, 0), grid(0), grid(0), grid(0)})}}
                            .dump());
  runFor(0.05);
  EXPECT_EQ(BagM->getNumById(kStone), 0);
  EXPECT_EQ(af().getResGridInfo()[0].UnlockFlag, 1);
  EXPECT_EQ(item(1).state(), resonateItem::UNLOCKED);
  EXPECT_FALSE(tab->resonateDot()->isVisible());
  EXPECT_FALSE(S().resonateMarker()->isVisible());
  ASSERT_FALSE(af().getUpDesc().empty());
  EXPECT_TRUE(floats(af().getUpDesc()[0]));
  EXPECT_EQ(popUps(), before + 1);
  const std::vector<std::string> names = postedNames();
  EXPECT_NE(std::find(names.begin(), names.end(), std::string(RESONATE_UPDATE)), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), std::string(ARTIFACT_LEVEL_UP)), names.end());
}

// Refine replies are matched by the order of asking. The tab's refine of hero 1 (12 to 13) goes
// out first and the partner's (3 to 4) second, so swapped matching would show at once in both
// levels.
TEST_F(Resonance, RepliesLandOnTheHeroThatAskedAndARefusalFreesThePlus) {
  Json partner = heroRecord(kP1, 40, 5, 40);
  partner["ArtifactLvl"] = 3;
  openPanel({artifactHero(1, 40, 12, Json::array({grid(1, 5, 3), grid(0), grid(0), grid(0)})),
             artifactHero(3, 40, 7), partner},
            100000, 1);
  // The tab's refine and a partner's, both out: each reply to its own.
  tab->refineButton()->simulateTouch(TouchEventType::Began);
  tab->refineButton()->simulateTouch(TouchEventType::Ended);
  tapPlus(1);
  ASSERT_EQ(sent(kUpReq), 2u);
  upReply(13, 90000);
  upReply(4, 80000);
  EXPECT_EQ(af(1).getData().lvl, 13);
  EXPECT_EQ(af(kP1).getData().lvl, 4);
  EXPECT_EQ(item(1).nameText().getString().substr(item(1).nameText().getString().size() - 5), " lv.4");

  // A refusal frees the plus button.
  runFor(0.3);
  tapPlus(1);
  ASSERT_EQ(sent(kUpReq), 3u);
  EXPECT_TRUE(item(1).waiting());
  // A refusal must also use up its place among the waiting requests. If it did not, the reply to
  // the next tap would be credited to the wrong one.
  peer.push(kUpAck, Json{{"ErrCode", 7}}.dump());
  runFor(0.05);
  EXPECT_FALSE(item(1).waiting());
  EXPECT_EQ(af(kP1).getData().lvl, 4);
  EXPECT_EQ(prompts.back(), 7);
  tapPlus(1);
  EXPECT_EQ(sent(kUpReq), 4u);
  upReply(5, 70000);

  // An unlock whose hero the player leaves before the reply.
  item(2).simulateTouch(TouchEventType::Ended);  // grid 2 needs level 10 and hero 24: only a toast
  EXPECT_EQ(sent(kUnlockReq), 0u);
  // Asked of the panel directly, because a tap on grid 2 ends in a toast and a request has to be
  // out when the player switches heroes.
  panel().requestUnlock(1);
  runFor(0.05);
  ASSERT_EQ(sent(kUnlockReq), 1u);
  S().nextHero();
  runFor(0.05);
  ASSERT_EQ(S().heroObj()->getData().id, 3);
  // Grid 2 is the one to watch: it is locked for both heroes before the reply, so its flag shows
  // which hero received the list.
  peer.push(kUnlockAck, Json{{"LeftIf", {{"ID", kStone}, {"Num", 0}}},
                             {"ResHeroInfo", Json::array({grid(1, 5, 5), grid(1, 3, 0), grid(0), grid(0)})}}
                            .dump());
  runFor(0.05);
  EXPECT_EQ(af(1).getResGridInfo()[1].UnlockFlag, 1);
  EXPECT_EQ(af(3).getResGridInfo()[1].UnlockFlag, 0);
  EXPECT_EQ(item(2).state(), resonateItem::LOCKED);  // hero 3's grid
}

// Everything else is met: stones of both kinds, owned partners, and a 7-star partner above ceiling
// 1. Without read-only, grid 1 and the raise would both be on offer, so their absence comes from
// that flag alone.
TEST_F(Resonance, ReadOnlyShowsTheGridsAndSendsNothing) {
  openPanel({artifactHero(1, 40, 12, Json::array({grid(0), grid(1, 5, 5), grid(0), grid(0)}), 1),
             heroRecord(kP1, 40, 7, 40), heroRecord(kP2, 40, 5, 40)},
            100000, 100, true);
  EXPECT_EQ(item(1).state(), resonateItem::LOCKED);
  EXPECT_FALSE(item(1).plusBadge()->isVisible());
  ASSERT_EQ(item(2).state(), resonateItem::UNLOCKED);
  EXPECT_FALSE(item(2).plusButton()->isVisible());
  EXPECT_FALSE(panel().upPanel().isTouchEnabled());
  // These calls go round the hidden buttons on purpose. The methods themselves have to refuse, not
  // just the faces that normally lead to them.
  item(2).refinePartner();
  panel().requestUnlock(1);
  panel().requestCeiling();
  panel().upPanel().doArtifactStar();
  runFor(0.1);
  EXPECT_EQ(sent(kUpReq) + sent(kUnlockReq) + sent(kStarReq), 0u);
  // A partner's icon opens its catalogue card instead of switching heroes.
  item(2).partnerIcon()->simulateTouch(TouchEventType::Ended);
  runFor(0.1);
  EXPECT_NE(item(2).catalogue(), nullptr);
  EXPECT_EQ(S().heroObj()->getData().id, 1);
  EXPECT_NE(tab->resonatePanelObj(), nullptr);
}

// The last three values of a case are the state expected afterwards, starting from 30 stones,
// ceiling 1 and grid 1 locked. The parts of a reply are judged separately: ceiling 6 is ignored
// while its count of 5 is taken, and a count of -1 or 1.5 is ignored while its grids are taken.
TEST_F(Resonance, UnsoundRepliesApplyOnlyWhatIsSound) {
  struct Case {
    const char* name;
    const char* ack;
    Json reply;
    int64_t stones;
    int ceiling, grid1;
  };
  const Case cases[] = {
      {"a ceiling above 5", kStarAck,
       Json{{"ArtifactStar", 6}, {"Enc", {{"ID", ERK_Item}, {"Param2", kStone}, {"CurValue", 5}}}}, 5, 1, 0},
      {"a reward of another kind", kStarAck,
       Json{{"ArtifactStar", 2}, {"Enc", {{"ID", ERK_Coin}, {"Param2", kStone}, {"CurValue", 5}}}}, 30, 2, 0},
      {"three grids", kUnlockAck,
       Json{{"LeftIf", {{"ID", kStone}, {"Num", 5}}}, {"ResHeroInfo", Json::array({grid(1), grid(0), grid(0)})}}, 5, 1,
       0},
      {"a negative count", kUnlockAck,
       Json{{"LeftIf", {{"ID", kStone}, {"Num", -1}}},
            {"ResHeroInfo", Json::array({grid(1, 7, 0), grid(0), grid(0), grid(0)})}},
       30, 1, 1},
      {"a fractional count", kUnlockAck,
       Json{{"LeftIf", {{"ID", kStone}, {"Num", 1.5}}},
            {"ResHeroInfo", Json::array({grid(1, 7, 0), grid(0), grid(0), grid(0)})}},
       30, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    close();
    peer.clearFrames();
    openPanel({artifactHero(1, 40, 12, Json(), 1), heroRecord(kP1, 40, 7, 40)}, 0, 30);
    if (std::string(c.ack) == kStarAck) panel().requestCeiling();
    else panel().requestUnlock(1);
    runFor(0.05);
    peer.push(c.ack, c.reply.dump());
    runFor(0.1);
    EXPECT_EQ(BagM->getNumById(kStone), c.stones);
    EXPECT_EQ(af().getArtifactStar(), c.ceiling);
    EXPECT_EQ(af().getResGridInfo()[0].UnlockFlag, c.grid1);
    // Even a reply that is partly ignored closes its request. One left waiting would take the
    // answer meant for a later request.
    EXPECT_EQ(tab->resonateRequests().unlocksOut() + tab->resonateRequests().ceilingsOut(), 0u);
  }
}

// Hiding and removing are different here. Passing a hero of level 29 keeps the panel object and
// only makes it invisible, whereas the button, another tab, the gem panel or a switch through a
// partner's icon destroys it.
TEST_F(Resonance, ThePanelLivesBesideTheTab) {
  openPanel({artifactHero(1, 40, 12), artifactHero(3, 29, 0), heroRecord(kP1, 40, 5, 40)}, 0, 0);
  EXPECT_FLOAT_EQ(panel().getScaleX(), 1);
  EXPECT_EQ(panel().titleLabel().getString(), "Resonance");
  // The button closes it and opens it again.
  tab->resonateButton()->simulateTouch(TouchEventType::Ended);
  EXPECT_EQ(tab->resonatePanelObj(), nullptr);
  EXPECT_EQ(onLayer<resonatePanel>(), 0);
  tab->resonateButton()->simulateTouch(TouchEventType::Ended);
  ASSERT_NE(tab->resonatePanelObj(), nullptr);
  EXPECT_FLOAT_EQ(panel().getScaleX(), 0);
  runFor(0.2);
  EXPECT_FLOAT_EQ(panel().getScaleX(), 1);
  // A hero below the escort's level hides it; the next one shows it again.
  S().nextHero();
  runFor(0.05);
  EXPECT_FALSE(panel().isVisible());
  S().prevHero();
  runFor(0.05);
  EXPECT_TRUE(panel().isVisible());
  // Another tab or the gem panel removes it.
  S().onAttrClick();
  EXPECT_EQ(tab->resonatePanelObj(), nullptr);
  S().onAfClick();
  tab->resonateButton()->simulateTouch(TouchEventType::Ended);
  ASSERT_NE(tab->resonatePanelObj(), nullptr);
  S().onInlayClick();
  EXPECT_EQ(tab->resonatePanelObj(), nullptr);
  // An owned partner's icon switches the screen to that hero.
  S().clearInlayPanel();
  S().onAfClick();
  tab->resonateButton()->simulateTouch(TouchEventType::Ended);
  ASSERT_NE(tab->resonatePanelObj(), nullptr);
  item(1).partnerIcon()->simulateTouch(TouchEventType::Ended);
  runFor(0.05);
  EXPECT_EQ(S().heroObj()->getData().id, kP1);
  EXPECT_EQ(tab->resonatePanelObj(), nullptr);
  EXPECT_EQ(onLayer<resonatePanel>(), 0);
}

TEST_F(Resonance, DeferredWorkStopsWithThePanel) {
  Json partner = heroRecord(kP1, 40, 8, 40);
  partner["ArtifactLvl"] = 5;
  openPanel({artifactHero(1, 40, 12, Json::array({grid(1, 8, 5), grid(0), grid(0), grid(0)}), 1), partner}, 100000,
            30);
  // Holds the grid weakly, so the later expiry check shows that no timer or callback from the
  // interrupted press keeps it alive.
  std::weak_ptr<engine::Node> kept = item(1).shared_from_this();
  item(1).plusButton()->simulateTouch(TouchEventType::Began);
  // The panel closes at 1.0 s, before the hold would fire at 1.5 s, and the next run goes well
  // past that moment. A timer that survived the panel would send a refine.
  runFor(1.0);
  tab->closeResonatePanel();
  runFor(1.0);
  EXPECT_EQ(sent(kUpReq), 0u);
  EXPECT_TRUE(kept.expired());

  // A raise answered, then the panel closed before its toast: no toast, but
  // the ceiling is the server's.
  tab->resonateButton()->simulateTouch(TouchEventType::Ended);
  runFor(0.2);
  panel().requestCeiling();
  runFor(0.05);
  // This reply has no stone count at all, and the new ceiling is still applied. The panel is then
  // closed about 0.1 s later, inside the toast's half-second delay.
  peer.push(kStarAck, Json{{"ArtifactStar", 2}}.dump());
  runFor(0.1);
  tab->closeResonatePanel();
  runFor(1.0);
  EXPECT_TRUE(toasts().empty());
  EXPECT_EQ(af().getArtifactStar(), 2);
}

}  // namespace
}  // namespace orv::app::hero_screen_test::resonance
