// The header of the hero detail screen over a scripted game server: the
// star-up from the tap through its confirmation to the reply (hero, bag and
// coins written, the eight floating lines, the result panel, the power
// pop-up), the quality-up and the skills its codes open, the failure toasts,
// replies that follow their request or name a hero the player lacks, the
// touch blocker's end, HERO_AWKEN, read-only mode and the one-key button rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/common/events/EquipEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/common/LangM.h"
#include "app/guide/GuideM.h"
#include "app/heroAttr/HeroScreenFixture.h"
#include "app/equip/EquipTables.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/Skill.h"
#include "app/props/herocolorprop.h"
#include "app/props/herostarprop.h"
#include "app/uitab/common/EvolveUpgradePanel.h"
#include "app/uitab/common/UpgradePanel.h"
#include "app/uitab/common/powerUp.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "app/uitab/costDialongBox/heroAttr/HeroAttrDBs.h"
#include "app/uitab/handbook/heroDetail/HeroNameM.h"
#include "app/uitab/heroAttr/UIHeroDetail/HeroDescGains.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "app/uitab/heroAttr/heroEquip/equipPanel.h"
#include "app/uitab/heroAttr/UIHeroDetail/HeroOneKeyFlows.h"
#include "app/uitab/heroAttr/UIHeroDetail/UIHeroDesc.h"
#include "app/uitab/heroAttr/UIHeroDetail/heroAni.h"
#include "app/uitab/heroAttr/UIHeroDetail/heroBadge.h"
#include "app/uitab/heroAttr/UIHeroDetail/heroChip.h"
#include "app/uitab/heroAttr/UIHeroDetail/starUpDB.h"
#include "app/uitab/vip/costNotEnough.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/ImageView.h"
#include "support/WorldBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextBMFont.h"
#include "platform/FileSystem.h"
#include "app/props/core/ShippedTable.h"
#include "app/props/core/TableSet.h"
#include "support/InEachLanguage.h"
#include "support/LogCapture.h"

namespace orv::app::hero_screen_test {
namespace {

using Json = nlohmann::json;

// The skill list gives the level of each slot in order, where 0 is a slot not opened yet. The
// quality-up test passes its own list so that slots 2 to 4 start closed.
Json heroDescRecord(int id, int colour, int star, int lvl, Json skills = {1, 1, 0, 0}) {
  Json h = heroRecord(id, colour, star, lvl);
  h["SkillLvl"] = std::move(skills);
  return h;
}

// A dialog body's text, its pieces joined.
std::string heroDescBodyText(const CustomListLabel& text) {
  std::string s;
  // A body may also hold pictures; the cast passes over whatever is not a label.
  for (const auto& placed : text.childs())
    if (auto* piece = dynamic_cast<const BaseLabel*>(placed.node.get())) s += piece->getString();
  return s;
}

class HeroDesc : public HeroScreenFixture {
 protected:
  // Only these three events are recorded, so the exact lists compared later are not disturbed by
  // others posted along the way.
  HeroDesc() { record({HERO_UP_STAR_COLOR, CHECK_AWAKEN_ENABLED, RESONATE_UPDATE}); }

  // Opens the screen with the real header over the other logged panels.
  void openReal(std::vector<HeroListEntry> list, int key = 1, std::optional<bool> readOnly = std::nullopt) {
    HeroAttrPartMakers m = loggedMakers();
    m.header = [](UIHeroAttrController& c) -> std::shared_ptr<HeroHeaderPart> { return UIHeroDesc::create(c); };
    ui = UIHeroAttrController::open(std::move(list), key, readOnly, std::nullopt, m);
    // A failed ASSERT in a helper returns from the helper only. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE so that they do not go on with a null screen.
    ASSERT_TRUE(ui);
    runFor(0.2);
    // Forgets the events of the opening itself, so that a test sees only what its own steps post.
    posted.clear();
  }
  // Opens the screen with the real header and the real equipment strip,
  // for what stands beside the slots; the strip, or null when it did not open.
  equipPanel* openWithSlots(std::vector<HeroListEntry> list) {
    HeroAttrPartMakers m = loggedMakers();
    m.header = [](UIHeroAttrController& c) -> std::shared_ptr<HeroHeaderPart> { return UIHeroDesc::create(c); };
    m.equipStrip = defaultHeroAttrPartMakers().equipStrip;
    ui = UIHeroAttrController::open(std::move(list), 1, std::nullopt, std::nullopt, m);
    // ASSERT cannot be used in a function that returns a value, so failure is told by null and the
    // caller asserts on it.
    if (!ui) return nullptr;
    runFor(0.2);
    return dynamic_cast<equipPanel*>(S().equipPanel());
  }
  // Valid only after one of the open helpers has put the real header in; with another part in its
  // place the cast gives null.
  UIHeroDesc& desc() { return *dynamic_cast<UIHeroDesc*>(S().heroDesc()); }
  Hero& hero(int id = 1) { return *HeroM->getHeroById(id); }
  // The row is keyed by the star to be reached, not the one held: the step from 3 to 4 reads row
  // 4. starPrice follows the same rule.
  int starNeed(int id, int star) { return props::herostarprop().getProp(id, star)->ClipNum; }
  int starPrice(int id, int star) { return props::herostarprop().getProp(id, star)->CostCoin; }

  template <class T>
  std::vector<T*> onScene() {
    std::vector<T*> out;
    collectOf(*director->getRunningScene(), out);
    return out;
  }
  template <class T>
  static void collectOf(engine::Node& n, std::vector<T*>& out) {
    // The node itself is tested before its children, so the root is included and the results come
    // in depth-first order. They are plain pointers, good only while the nodes stay in the tree.
    if (auto* t = dynamic_cast<T*>(&n)) out.push_back(t);
    for (const auto& c : n.getChildren()) collectOf(*c, out);
  }
  // The floating gain lines on the header's panel.
  std::vector<std::string> gainLines() {
    std::vector<std::string> out;
    // Looks at direct children only; bitmap-font labels deeper in the panel are not taken for gain
    // lines.
    for (const auto& c : S().basePanel()->getChildren())
      if (auto* t = dynamic_cast<engine::ui::TextBMFont*>(c.get())) out.push_back(t->getString());
    return out;
  }
  void pressOk(baseDB& d) {
    ASSERT_NE(d.sBtn(), nullptr);
    d.sBtn()->simulateTouch(engine::ui::TouchEventType::Began);
    d.sBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
    // Long enough for the dialog to finish closing, so that a later search of the scene no longer
    // finds it.
    runFor(0.4);
  }
};

TEST_F(HeroDesc, AConfirmedStarUpWritesHeroBagAndCoinsAndPresentsItsGains) {
  own({heroDescRecord(1, 21, 3, 30)});
  const int need = starNeed(1, 4), price = starPrice(1, 4);
  // Exactly the shards the step needs, which must be enough.
  BagM->setGoodsNumByID(hero().getStarID(), need, false);
  // The 7 left over is what a server would report after taking the price, and it matches CurCoin
  // in the reply below.
  Player->setCoin(price + 7);
  ASSERT_NO_FATAL_FAILURE(openReal(ownList({1})));
  // Kept from before the reply: the pop-up must show the difference from this number, not the new
  // power.
  const int64_t powerBefore = hero().getPower();
  EXPECT_EQ(desc().powerValue(), powerBefore);
  EXPECT_EQ(desc().lvLab()->getString(), "30");

  desc().starUpTap();
  runFor(0.4);
  auto dialogs = onScene<starUpDB>();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0]->price(), price);
  EXPECT_NE(heroDescBodyText(dialogs[0]->text()).find(getLangTxt("英雄升星需要花费")), std::string::npos);
  EXPECT_NE(heroDescBodyText(dialogs[0]->text()).find(std::to_string(price)), std::string::npos);
  ASSERT_NO_FATAL_FAILURE(pressOk(*dialogs[0]));
  ASSERT_TRUE(until([&] { return !bodies("msgid_P_HERO_STAR_REQ").empty(); }));
  // The request names the hero alone; shards, star and coins are settled by the reply.
  EXPECT_EQ(bodies("msgid_P_HERO_STAR_REQ")[0], (Json{{"ID", 1}}));

  sounds();
  // ClipNum and CurCoin are the amounts left, not the amounts spent. The bag and the player take
  // them over as they are.
  peer.push("msgid_P_HERO_STAR_ACK", Json{{"ID", 1}, {"Star", 4}, {"ClipNum", 0}, {"CurCoin", 7}}.dump());
  ASSERT_TRUE(until([&] { return hero().getData().star == 4; }));
  EXPECT_EQ(BagM->getNumById(hero().getStarID()), 0);
  EXPECT_EQ(Player->getCoin(), 7);
  // The order is part of the check: the resonance update comes first, then the star-up itself,
  // then the awakening check.
  EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(RESONATE_UPDATE), std::string(HERO_UP_STAR_COLOR),
                                                     std::string(CHECK_AWAKEN_ENABLED)}));
  const std::vector<std::string> lines = gainLines();
  ASSERT_EQ(lines.size(), 8u);
  // rfind with position 0 asks whether the line begins with the text; only the label and the plus
  // are fixed here, not the number.
  EXPECT_EQ(lines[0].rfind(getLangTxt("力量") + "+", 0), 0u);
  EXPECT_EQ(lines[7].rfind(getLangTxt("法术抗性") + "+", 0), 0u);
  const std::vector<std::string> played = sounds();
  EXPECT_NE(std::find(played.begin(), played.end(), UIHeroDesc::kGainSound), played.end());
  EXPECT_TRUE(desc().blocking());
  EXPECT_EQ(desc().chipWidget()->star(), 4);
  // The higher star has to show in the hero's computed power too, not just in the stored number.
  EXPECT_GT(hero().getPower(), powerBefore);
  ASSERT_EQ(onScene<powerUp>().size(), 1u);
  EXPECT_EQ(onScene<powerUp>()[0]->getPowerValue(), hero().getPower() - powerBefore);
  EXPECT_EQ(desc().powerValue(), hero().getPower());

  // Eight lines: the panel 0.8 s later, the blocker's end 1 s after that.
  runFor(0.75);
  // 0.75 s after the reply is still short of the 0.8 s; the next step brings the clock to 0.85 s,
  // just past it.
  EXPECT_TRUE(onScene<StarUpgradePanel>().empty());
  runFor(0.1);
  ASSERT_EQ(onScene<StarUpgradePanel>().size(), 1u);
  const std::vector<std::string> later = sounds();
  EXPECT_NE(std::find(later.begin(), later.end(), UIHeroDesc::kPanelSound), later.end());
  ASSERT_NE(desc().resultLayer(), nullptr);
  EXPECT_NE(desc().resultLayer()->keyed(UIHeroDesc::kPanelKey), nullptr);
  runFor(0.9);
  // 0.85 + 0.9 makes 1.75 s, before the end at 1.8 s. The 0.2 s that follow lead past it.
  EXPECT_TRUE(desc().blocking());
  runFor(0.2);
  EXPECT_FALSE(desc().blocking());
  // Confirming closes the panel, which needs a little time before it is gone from the scene.
  onScene<StarUpgradePanel>()[0]->runConfirm();
  runFor(0.5);
  EXPECT_TRUE(onScene<StarUpgradePanel>().empty());
}

TEST_F(HeroDesc, AStarUpTapChecksShardsCoinsAndTheQualityToAwaken) {
  // The quality that awakening hero 3 asks for is read from the table, so that hero 3 meets it
  // exactly while hero 2, at 21, falls short.
  const int awakenColour = props::herostarprop().getProp(3, 6)->AwakenNeedColor;
  own({heroDescRecord(1, 21, 3, 30), heroDescRecord(2, 21, 5, 30), heroDescRecord(3, awakenColour, 5, 30)});
  // One shard short and no coins at all: the toast below speaks of shards, so they are checked
  // before the price.
  BagM->setGoodsNumByID(hero().getStarID(), starNeed(1, 4) - 1, false);
  Player->setCoin(0);
  ASSERT_NO_FATAL_FAILURE(openReal(ownList({1, 2, 3})));
  sounds();
  desc().starUpTap();  // one shard short
  EXPECT_EQ(toasts(), (std::vector<std::string>{getLangTxt("英雄碎片不足，无法升星")}));
  EXPECT_EQ(sounds(), (std::vector<std::string>{UIHeroDesc::kErrorSound}));
  EXPECT_TRUE(onScene<starUpDB>().empty());

  // Enough shards, too few coins: the coins not-enough dialog, no request.
  BagM->setGoodsNumByID(hero().getStarID(), starNeed(1, 4), false);
  // The bag was changed from outside, so the header is told to read its hero again before the next
  // tap.
  desc().setHeroData();
  desc().starUpTap();
  runFor(0.4);
  ASSERT_EQ(onScene<starUpDB>().size(), 1u);
  ASSERT_NO_FATAL_FAILURE(pressOk(*onScene<starUpDB>()[0]));
  // The confirmation opens even though the player cannot pay; the coins are checked only when OK
  // is pressed.
  EXPECT_EQ(onScene<costNotEnough>().size(), 1u);
  // Gives a request time to reach the peer, otherwise finding none would prove nothing.
  pump();
  EXPECT_TRUE(bodies("msgid_P_HERO_STAR_REQ").empty());

  // Five stars below the quality the awakening needs: the toast names it.
  S().nextHero();
  const int needColour = props::herostarprop().getProp(2, 6)->AwakenNeedColor;
  const std::string quality = HeroNameM::getHeroFullName(getLangTxt("紫色"), needColour).fullName;
  // The expected name is built with the word for purple, which is right only while the needed
  // quality lies in the forties. This stops the test if the table moves.
  ASSERT_EQ(needColour / 10, 4);
  desc().starUpTap();
  EXPECT_EQ(toasts().back(), "Please reach quality of " + quality + " to awaken");

  // Quality reached: the awakening screen is asked for (the router answers
  // for itself), no quality toast.
  S().nextHero();
  // Unlike sounds(), toasts() keeps its earlier entries, so only those added after this point are
  // looked at.
  const size_t before = toasts().size();
  desc().starUpTap();
  const std::vector<std::string> after = toasts();
  for (size_t i = before; i < after.size(); ++i) EXPECT_EQ(after[i].find("Please reach quality"), std::string::npos);
}

TEST_F(HeroDesc, RepliesFollowTheirRequestAndIgnoreHeroesNotOwned) {
  own({heroDescRecord(1, 21, 3, 30), heroDescRecord(2, 21, 2, 30)});
  Player->setCoin(10'000'000);
  // Shards are given for hero 1 alone; hero 2 starts at star 2 so that a reply written to the
  // wrong hero would show.
  BagM->setGoodsNumByID(hero().getStarID(), starNeed(1, 4), false);
  ASSERT_NO_FATAL_FAILURE(openReal(ownList({1, 2})));
  desc().starUpTap();
  runFor(0.4);
  ASSERT_NO_FATAL_FAILURE(pressOk(*onScene<starUpDB>()[0]));
  ASSERT_TRUE(until([&] { return !bodies("msgid_P_HERO_STAR_REQ").empty(); }));
  S().nextHero();  // the header shows hero 2 when the reply comes
  peer.push("msgid_P_HERO_STAR_ACK", Json{{"ID", 1}, {"Star", 4}, {"ClipNum", 3}, {"CurCoin", 5}}.dump());
  ASSERT_TRUE(until([&] { return hero(1).getData().star == 4; }));
  EXPECT_EQ(hero(2).getData().star, 2);
  // The header keeps showing hero 2's two stars: the reply is written to the hero it names, not to
  // the one on screen.
  EXPECT_EQ(desc().chipWidget()->star(), 2);
  // The shard count goes to hero 1's own item as well, with the 3 that the reply carried.
  EXPECT_EQ(BagM->getNumById(hero(1).getStarID()), 3);

  // A hero the player lacks: nothing changes.
  orv::test::LogCapture logs;
  peer.push("msgid_P_HERO_STAR_ACK", Json{{"ID", 99}, {"Star", 5}, {"ClipNum", 0}, {"CurCoin", 0}}.dump());
  peer.push("msgid_P_HERO_COLOR_ACK", Json{{"ErrCode", 0}, {"HeroID", 99}, {"Color", 30}, {"CurCoin", 0}}.dump());
  // Waiting for the second reply's log line is enough, as the first was sent before it; its line
  // is checked next.
  ASSERT_TRUE(until([&] { return logs.contains("quality-up reply names hero 99"); }));
  EXPECT_TRUE(logs.contains("star-up reply names hero 99"));
  // The coins of a refused reply are not taken either: both carried 0, and the 5 of the last good
  // reply stands.
  EXPECT_EQ(Player->getCoin(), 5);
  EXPECT_EQ(hero(1).getData().star, 4);

  // Missing fields change nothing of theirs; the coins that came are taken.
  // No power rose: no pop-up.
  runFor(2.0);
  // The power pop-up of the first star-up must be gone by now, or the check at the end of this
  // block could not tell an old one from a new one.
  ASSERT_TRUE(onScene<powerUp>().empty());
  peer.push("msgid_P_HERO_STAR_ACK", Json{{"ID", 1}, {"CurCoin", 4}}.dump());
  peer.push("msgid_P_HERO_COLOR_ACK", Json{{"ErrCode", 0}, {"HeroID", 1}, {"CurCoin", 2}}.dump());
  // The two replies carry 4 and then 2, so seeing 2 means that both have been handled.
  ASSERT_TRUE(until([&] { return Player->getCoin() == 2; }));
  EXPECT_EQ(hero(1).getData().star, 4);
  EXPECT_EQ(hero(1).getData().color, 21);
  // A reply without ClipNum leaves the shards at 3; a missing field is not read as 0.
  EXPECT_EQ(BagM->getNumById(hero(1).getStarID()), 3);
  EXPECT_TRUE(logs.contains("Star"));
  EXPECT_TRUE(logs.contains("Color"));
  EXPECT_TRUE(onScene<powerUp>().empty());

  // A star or quality that is not the next step changes neither, nor any attribute.
  const HeroAttr attrs = hero(1).getAttr();
  // Star 4 is the star already held, so applying it would count the same step twice. Quality 40
  // skips steps, as the one after 21 is 30. Both are refused, yet their coins are still taken.
  peer.push("msgid_P_HERO_STAR_ACK", Json{{"ID", 1}, {"Star", 4}, {"ClipNum", 3}, {"CurCoin", 2}}.dump());
  peer.push("msgid_P_HERO_COLOR_ACK", Json{{"ErrCode", 0}, {"HeroID", 1}, {"Color", 40}, {"CurCoin", 1}}.dump());
  ASSERT_TRUE(until([&] { return Player->getCoin() == 1; }));
  EXPECT_EQ(hero(1).getData().star, 4);
  EXPECT_EQ(hero(1).getData().color, 21);
  EXPECT_EQ(hero(1).getAttr(), attrs);
  EXPECT_TRUE(logs.contains("not the star after 4"));
  EXPECT_TRUE(logs.contains("not the step after 21"));

  // An error reply goes to the message layer's prompt and changes nothing.
  peer.push("msgid_P_HERO_STAR_ACK", Json{{"ErrCode", 65}, {"ID", 1}, {"Star", 5}, {"ClipNum", 0}, {"CurCoin", 0}}.dump());
  ASSERT_TRUE(until([&] { return !prompts.empty(); }));
  EXPECT_EQ(prompts.back(), 65);
  EXPECT_EQ(hero(1).getData().star, 4);
  // The error reply carried CurCoin 0; the coins stay at 1, so none of its fields is used.
  EXPECT_EQ(Player->getCoin(), 1);
}

TEST_F(HeroDesc, QualityCodesOpenTheirSkillAndTheReplyWritesBagAndCoins) {
  struct Case {
    int from, to;
    std::optional<int> opens;
  };
  // Entering a new tens group opens a slot: 20 the second, 30 the third, 40 the fourth. Steps
  // inside a group, such as 20 to 21, open none.
  for (const Case& k : {Case{10, 20, 2}, Case{20, 21, std::nullopt}, Case{21, 30, 3}, Case{30, 31, std::nullopt},
                        Case{32, 40, 4}}) {
    SCOPED_TRACE(k.to);
    // Each pass starts from an empty screen and hero model, so that a skill opened in one pass is
    // not found open in the next.
    close();
    HeroM->clear();
    own({heroDescRecord(1, k.from, 3, 90, {1, 0, 0, 0})});
    ASSERT_NO_FATAL_FAILURE(openReal(ownList({1})));
    const int64_t powerBefore = hero().getPower();
    std::vector<int> levels;
    // The levels before the reply, kept at index slot - 1, are what the slots that stay closed are
    // compared with.
    for (int slot = 1; slot <= 4; ++slot) levels.push_back(hero().getSkillObjByIdx(slot)->getData().lvl);
    // The reply lists the emblems left with their new counts, which replace the number in the bag.
    const Json goods = Json::array({{{"ID", 24003}, {"Num", 2}}});
    peer.push("msgid_P_HERO_COLOR_ACK",
              Json{{"ErrCode", 0}, {"HeroID", 1}, {"Color", k.to}, {"GoodsIf", goods}, {"CurCoin", 11}}.dump());
    ASSERT_TRUE(until([&] { return hero().getData().color == k.to; }));
    EXPECT_EQ(BagM->getNumById(24003), 2);
    EXPECT_EQ(Player->getCoin(), 11);
    // Comparing an optional with a slot number is false when it is empty, so a step that opens
    // nothing expects all four levels unchanged.
    for (int slot = 1; slot <= 4; ++slot)
      EXPECT_EQ(hero().getSkillObjByIdx(slot)->getData().lvl,
                k.opens == slot ? 1 : levels[static_cast<size_t>(slot - 1)])
          << slot;
    if (k.opens) {
      // Shows that the slot really was closed before, so the level 1 found above came from this
      // reply.
      EXPECT_EQ(levels[static_cast<size_t>(*k.opens - 1)], 0);
    }
    EXPECT_EQ(hero().getColorProp().Color, k.to);
    EXPECT_GE(hero().getPower(), powerBefore);
    EXPECT_EQ(desc().powerValue(), hero().getPower());
    // A quality-up posts no resonance update, which the star-up does before its other two events.
    EXPECT_EQ(postedNames(), (std::vector<std::string>{std::string(HERO_UP_STAR_COLOR), std::string(CHECK_AWAKEN_ENABLED)}));
    // Covers the floating lines, the panel that follows them and the end of the touch blocker.
    runFor(2.5);
    auto panels = onScene<EvolveUpgradePanel>();
    ASSERT_EQ(panels.size(), 1u);
    // The panel has a skill heading exactly when the step opened a skill.
    EXPECT_EQ(panels[0]->skillHeading() != nullptr, k.opens.has_value());
    EXPECT_FALSE(desc().blocking());
    posted.clear();
  }
}

TEST_F(HeroDesc, AQualityUpTapToastsWhatIsShortOrOpensItsConfirmation) {
  // Hero 2 differs from hero 1 only in its level, 10 instead of 30, so that the level is what
  // stops it once the emblems are there.
  own({heroDescRecord(1, 21, 3, 30), heroDescRecord(2, 21, 3, 10)});
  const props::HeroColorRow* row = props::herocolorprop().getProp(1, 30);
  // The test rests on the table: the needed level must lie above 10 and at most 30, and the step
  // must cost coins. If that changes, it stops here instead of failing in an odd place later.
  ASSERT_TRUE(row && row->NeedLvl > 10 && row->NeedLvl <= 30 && row->CostCoin > 0);
  ASSERT_NO_FATAL_FAILURE(openReal(ownList({1, 2})));
  sounds();
  // Neither hero has emblems yet, and the emblems are what the toast names.
  EXPECT_FALSE(desc().colorUpTap());
  EXPECT_EQ(toasts(), (std::vector<std::string>{getLangTxt("徽记不足，无法晋阶")}));
  EXPECT_EQ(sounds(), (std::vector<std::string>{UIHeroDesc::kErrorSound}));

  ASSERT_GT(props::herocolorprop().getProp(2, 30)->NeedLvl, 10);
  for (int id : {1, 2})
    for (const ColourNeed& n : hero(id).getNextColorNeedItem())
      BagM->setGoodsNumByID(n.id, std::max<int64_t>(BagM->getNumById(n.id), n.num), false);
  S().nextHero();  // hero 2: the emblems, not the level
  EXPECT_FALSE(desc().colorUpTap());
  EXPECT_EQ(toasts().back(), getLangTxt("英雄等级不足，无法晋阶"));

  S().prevHero();
  // True means that the tap led on to the confirmation, not that the quality has been raised;
  // nothing has been sent yet.
  EXPECT_TRUE(desc().colorUpTap());
  runFor(0.4);
  auto dialogs = onScene<HeroColorUpDB>();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0]->coinNum(), row->CostCoin);
  // The coins are set after the dialog has opened, and OK still goes through, so it reads the
  // player's coins at the press.
  Player->setCoin(row->CostCoin);  // exactly the coins
  ASSERT_NO_FATAL_FAILURE(pressOk(*dialogs[0]));
  ASSERT_TRUE(until([&] { return !bodies("msgid_P_HERO_COLOR_REQ").empty(); }));
  EXPECT_EQ(bodies("msgid_P_HERO_COLOR_REQ")[0], (Json{{"ID", 1}}));
}

TEST_F(HeroDesc, AQualityStepForNoCoinsSendsWithoutADialog) {
  // Hero 1's step to 30, free in this copy of the table.
  Json doc = Json::parse(*orv::fs::readResource(props::tableFileName("herocolorprop")));
  size_t cost = 0;
  // The column is found by its name, so the test does not depend on where it stands in the table.
  for (size_t i = 0; i < doc["columns"].size(); ++i)
    if (doc["columns"][i]["name"] == "CostCoin") cost = i;
  // The first two columns are the hero and the quality to be reached, so this picks the single row
  // for hero 1 and 30.
  for (auto& row : doc["rows"])
    if (row[0] == 1 && row[1] == 30) row[cost] = 0;
  auto loaded = props::HeroColorProp::load(doc.dump(), "test herocolorprop");
  ASSERT_TRUE(loaded.ok());
  // Stands in for the shipped table until the test ends. It is set up before the hero and the
  // screen, so that both read the free step.
  props::ScopedTableStandIn<props::HeroColorProp> use(*loaded.table);
  own({heroDescRecord(1, 21, 3, 30)});
  for (const ColourNeed& n : hero().getNextColorNeedItem()) BagM->setGoodsNumByID(n.id, n.num, false);
  // With no coins at all, a step costing 0 must still pass.
  Player->setCoin(0);
  ASSERT_NO_FATAL_FAILURE(openReal(ownList({1})));
  EXPECT_EQ(desc().badgeWidget()->nextColorUseCoin(), 0);
  EXPECT_TRUE(desc().colorUpTap());
  runFor(0.4);
  // There is nothing to confirm when nothing is spent, so the request goes out on the tap itself.
  EXPECT_TRUE(onScene<HeroColorUpDB>().empty());
  ASSERT_TRUE(until([&] { return !bodies("msgid_P_HERO_COLOR_REQ").empty(); }));
  EXPECT_EQ(bodies("msgid_P_HERO_COLOR_REQ")[0], (Json{{"ID", 1}}));
}

TEST_F(HeroDesc, TheTutorialStepsGoOnOnlyWhenTheQualityUpAndThePanelDid) {
  own({heroDescRecord(1, 21, 3, 30)});
  ASSERT_NO_FATAL_FAILURE(openReal(ownList({1})));
  std::optional<GuideTarget> button = GuideM->getGuideTarget(heroBadge::kGuideName);
  ASSERT_TRUE(button);
  // False keeps the tutorial on its step, as the tap only brought up a toast.
  EXPECT_FALSE(button->clickCB(*button->node, engine::ui::TouchEventType::Ended, 0));  // no emblems
  for (const ColourNeed& n : hero().getNextColorNeedItem()) BagM->setGoodsNumByID(n.id, n.num, false);
  // The header has to see the emblems just put in the bag before the same button can succeed.
  desc().setHeroData();
  EXPECT_TRUE(button->clickCB(*button->node, engine::ui::TouchEventType::Ended, 0));
  runFor(0.4);
  EXPECT_EQ(onScene<HeroColorUpDB>().size(), 1u);

  // The gains are taken between the hero and its own present attributes, and no lines are passed,
  // so the panel comes at once and no server reply is needed.
  desc().textFly({}, colorUpGains(hero(), hero().getAttr()).rows, UIHeroDesc::kColorUp);
  runFor(0.1);
  std::optional<GuideTarget> confirm = GuideM->getGuideTarget(UIHeroDesc::kPanelGuide);
  ASSERT_TRUE(confirm);
  // The panel names its own guide target, and a tap there confirms it and lets the tutorial go on.
  EXPECT_TRUE(confirm->clickCB(*confirm->node, engine::ui::TouchEventType::Ended, 0));
  runFor(0.5);
  EXPECT_TRUE(onScene<EvolveUpgradePanel>().empty());
}

TEST_F(HeroDesc, TheBlockerEndsThreeSecondsOnWhenNoPanelShows) {
  own({heroDescRecord(1, 21, 3, 30)});
  ASSERT_NO_FATAL_FAILURE(openReal(ownList({1})));
  // No line and no hero row: nothing to hang the panel on.
  desc().textFly({}, {}, UIHeroDesc::kColorUp);
  // The blocker goes up even when there is nothing to show, so the path without a panel needs an
  // end of its own, or touches would stay blocked.
  EXPECT_TRUE(desc().blocking());
  runFor(2.9);
  // 2.9 s is just before the end and 3.1 s, after the next step, just behind it.
  EXPECT_TRUE(desc().blocking());
  EXPECT_TRUE(onScene<EvolveUpgradePanel>().empty());
  runFor(0.2);
  EXPECT_FALSE(desc().blocking());

  // A step without lines but with its hero shows its panel at once.
  HeroDescGains g = colorUpGains(hero(), hero().getAttr());
  desc().textFly({}, g.rows, UIHeroDesc::kColorUp);
  runFor(0.05);
  EXPECT_EQ(onScene<EvolveUpgradePanel>().size(), 1u);
  // The panel came at once, so the blocker ends 1 s later and not after the 3 s of the case
  // without one.
  runFor(1.0);
  EXPECT_FALSE(desc().blocking());
}

TEST_F(HeroDesc, AStarUpChangingNothingStillShowsEightZeroLines) {
  own({heroDescRecord(1, 21, 3, 30)});
  // The present attributes are passed as the old ones too, so every difference is 0.
  const HeroDescGains g = starUpGains(hero(), hero().getAttr());
  ASSERT_EQ(g.lines.size(), 8u);
  // Lines with no gain are still made; leaving them out would change the count of eight that the
  // panel's delay is timed for.
  for (const std::string& line : g.lines) EXPECT_EQ(line.substr(line.size() - 2), "+0") << line;
  ASSERT_EQ(g.rows.size(), 4u);
  EXPECT_EQ(g.rows[1].label, getLangTxt("力量成长"));
  EXPECT_EQ(g.rows[1].info, "(" + getLangTxt("力量") + "+0)");
  // Old and new value are equal in a step without change, though the row is still listed.
  EXPECT_EQ(g.rows[1].orign, g.rows[1].curr);
  EXPECT_EQ(skillSlotOpenedBy(21), std::nullopt);
  // 100 opens slot 5, one more than the four slots gone through in the quality-up test.
  EXPECT_EQ(skillSlotOpenedBy(100), std::optional<int>(5));
}

TEST_F(HeroDesc, AnAwakeningEventShowsItsHeroAndAnUnknownOneNothing) {
  own({heroDescRecord(1, 21, 3, 30), heroDescRecord(2, 40, 6, 30)});
  ASSERT_NO_FATAL_FAILURE(openReal(ownList({1, 2})));
  // The header shows hero 1 at this point. The event moves it to hero 2, whose six stars and
  // figure then stand there.
  ObjNotificationM->postEvent(HERO_AWKEN, Json{{"id", 2}});
  EXPECT_EQ(desc().chipWidget()->star(), 6);
  EXPECT_EQ(desc().aniWidget()->thisHeroID(), 2);
  orv::test::LogCapture logs;
  ObjNotificationM->postEvent(HERO_AWKEN, Json{{"id", 77}});
  // An id that is not on the list leaves hero 2 on show and only writes a log line.
  EXPECT_EQ(desc().chipWidget()->star(), 6);
  EXPECT_TRUE(logs.contains("hero 77"));
}

TEST_F(HeroDesc, ReadOnlyShowsAwakenedStarsAndNoGrowth) {
  // This hero is made straight from a record and is not in the player's hero model; the list entry
  // carries the object itself.
  std::shared_ptr<Hero> other = Hero::create(heroDescRecord(5, 30, 7, 40), HeroOptions{true, false});
  ASSERT_NO_FATAL_FAILURE(openReal({HeroListEntry::of(other)}, 1, true));
  // The widgets for stars and quality are not made at all in read-only mode, so code that uses
  // them must expect null. The stars are asked for through readOnlyStar instead.
  EXPECT_EQ(desc().chipWidget(), nullptr);
  EXPECT_EQ(desc().badgeWidget(), nullptr);
  for (const char* node : {"starup_btn", "colorup_btn", "pgsbg_img", "add_btn"})
    EXPECT_FALSE(S().basePanel()->seekByName(node)->isVisible()) << node;
  int marks = 0;
  for (int i = 1; i <= 5; ++i) {
    EXPECT_TRUE(desc().readOnlyStar(i)->isVisible()) << i;
    // Stars above five show as awakened ones from the left: 7 - 5 = 2, so the first two.
    EXPECT_EQ(desc().readOnlyAwakened(i), i <= 2) << i;
    // An awakened star's mark stands centred on its star.
    const engine::Vec2 star = orv::test::boxCentre(orv::test::worldBox(*desc().readOnlyStar(i)));
    for (const auto& child : desc().readOnlyStar(i)->getChildren()) {
      auto* pic = dynamic_cast<const engine::ui::ImageView*>(child.get());
      // The mark is recognised by its picture's name, since a star may have other children.
      if (!pic || pic->getTexture().name.find("star_ins_1.png") == std::string::npos) continue;
      ++marks;
      const engine::Vec2 mark = orv::test::boxCentre(orv::test::worldBox(*pic));
      EXPECT_NEAR(mark.x, star.x, 0.5f) << i;
      EXPECT_NEAR(mark.y, star.y, 0.5f) << i;
    }
  }
  // Each of the five stars carries a mark picture, also those that are not awakened, so the
  // centring above was checked for all of them. Without this count the loop could pass by finding
  // none.
  EXPECT_EQ(marks, 5);
  EXPECT_FALSE(desc().oneKeyDressBtn()->isVisible());
  EXPECT_FALSE(desc().oneKeyStrenBtn()->isVisible());
  EXPECT_EQ(desc().lvLab()->getString(), "40");
}

TEST_F(HeroDesc, TheOneKeyButtonFollowsTheFirstImprovableSlot) {
  own({heroDescRecord(1, 21, 3, 30)});
  ASSERT_NO_FATAL_FAILURE(openReal(ownList({1})));
  // Hero 1 (career kind 1) at level 30, nothing worn; the bag (with the
  // compose plan of an entered player) decides. Item 1 is made for career
  // kind 2 here: the hero cannot wear it, yet it composes item 2 for him.
  const auto table = equip_test::equipTableWith({{1, {{"FitHeroCareerKind", "2"}}}});
  ASSERT_TRUE(table);
  // Must be in force before the slots are rated, and it ends with the test.
  props::ScopedTableStandIn<props::EquipProp> standIn(*table);
  // An initialised bag, though an empty one, is what gives the composing plan here; the next test
  // leaves this out and gets its states another way.
  BagM->init({{"Num", 0}, {"GoodsLst", Json::array()}});
  // No coins, so that the composition found below can be offered but not paid.
  Player->setCoin(0);
  struct Case {
    const char* what;
    std::vector<std::pair<int, int64_t>> held;
    bool dress, canCom;
  };
  auto setBag = [](const std::vector<std::pair<int, int64_t>>& held) {
    // All three items are set to 0 first, so that no case inherits what the one before put in the
    // bag.
    for (int id : {1, 1025, 28001}) BagM->setGoodsNumByID(id, 0, false);
    for (auto [id, n] : held) BagM->setGoodsNumByID(id, n, false);
  };
  // The numbers in brackets are slot states. The first slot with a state to act on decides: with
  // the accessory, slot 1 wins and canCom is false; without it, slot 3 comes first with its
  // composition and canCom is true.
  for (const Case& k : {Case{"an empty bag", {}, false, false},
                        Case{"an accessory for slot 1 (3)", {{1025, 1}}, true, false},
                        Case{"slot 1 (3) comes before slot 3's composition (5)", {{1025, 1}, {1, 1}, {28001, 1}}, true,
                             false},
                        Case{"a composition first (5)", {{1, 1}, {28001, 1}}, true, true}}) {
    SCOPED_TRACE(k.what);
    setBag(k.held);
    desc().checkCanDressPosAndEquip();
    EXPECT_EQ(desc().oneKeyDressBtn()->isVisible(), k.dress);
    // The two buttons share one place, so exactly one of them may be visible.
    EXPECT_EQ(desc().oneKeyStrenBtn()->isVisible(), !k.dress);
    EXPECT_EQ(desc().canCom(), k.canCom);
  }

  // The shown button runs its flow: with a composable slot and nothing the
  // coins can pay, dressing opens the coin dialog; with nothing worn,
  // strengthening only toasts.
  ASSERT_NE(desc().oneKeyFlows(), nullptr);
  auto tap = [](engine::ui::Widget& b) {
    b.simulateTouch(engine::ui::TouchEventType::Began);
    b.simulateTouch(engine::ui::TouchEventType::Ended);
  };
  tap(*desc().oneKeyDressBtn());
  runFor(0.2);
  EXPECT_EQ(onScene<costNotEnough>().size(), 1u);
  // The flow stopped at the coin dialog, so no dressing sheet was left behind.
  EXPECT_EQ(desc().oneKeyFlows()->msgDress(), nullptr);
  // With the bag empty no slot can be improved, which brings back the strengthening button for the
  // second half.
  setBag({});
  desc().checkCanDressPosAndEquip();
  ASSERT_TRUE(desc().oneKeyStrenBtn()->isVisible());
  tap(*desc().oneKeyStrenBtn());
  runFor(0.2);
  EXPECT_EQ(toasts().back(), getLangTxt("暂时没有可以强化的装备"));
  // Nothing is worn, so the flow ends with the toast and opens no sheet.
  EXPECT_EQ(desc().oneKeyFlows()->msg(), nullptr);
}

TEST_F(HeroDesc, WithoutRatedStatesAnItemTheBagOffersShowsTheDressButton) {
  Player->setCoin(100000);
  own({heroDescRecord(1, 21, 3, 30)});
  ASSERT_NO_FATAL_FAILURE(openReal(ownList({1})));
  EXPECT_TRUE(desc().oneKeyStrenBtn()->isVisible());  // an empty bag offers nothing
  // A fitting weapon in the bag: the empty slot it goes to rates 3, so the
  // dress button shows; a tap opens the sheet over its dimming layer, and
  // closing the screen takes both away.
  BagM->setGoodsNumByID(1, 1, false);
  desc().checkCanDressPosAndEquip();
  ASSERT_TRUE(desc().oneKeyDressBtn()->isVisible());
  EXPECT_FALSE(desc().oneKeyStrenBtn()->isVisible());
  // An item ready to be worn is not a composition, so the button shows without the composing flag.
  EXPECT_FALSE(desc().canCom());
  desc().oneKeyDressBtn()->simulateTouch(engine::ui::TouchEventType::Began);
  desc().oneKeyDressBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
  ASSERT_NE(desc().oneKeyFlows()->msgDress(), nullptr);
  // A weak pointer, so that the test does not itself keep the layer alive after the screen has
  // closed.
  std::weak_ptr<engine::Node> masker = desc().oneKeyFlows()->masker()->shared_from_this();
  ASSERT_NE(masker.lock()->getParent(), nullptr);
  close();
  runFor(0.1);
  // The layer may be freed already or merely taken off its parent; either way it no longer dims
  // the scene.
  EXPECT_TRUE(masker.expired() || masker.lock()->getParent() == nullptr);
}

// The one-key buttons share a place above the star-up button: each of them
// stands clear of every equipment slot and of the buttons beside it.
TEST_F(HeroDesc, TheOneKeyButtonsStandClearOfTheSlotsAndTheGrowthButtonsInBothLanguages) {
  own({heroDescRecord(1, 21, 3, 30)});
  orv::test::inEachLanguage([&] {
    auto* strip = openWithSlots(ownList({1}));
    ASSERT_NE(strip, nullptr);
    std::vector<std::pair<std::string, engine::Rect>> others;
    for (int slot = 1; slot <= 6; ++slot) {
      ASSERT_NE(strip->slotButton(slot), nullptr);
      others.emplace_back("slot " + std::to_string(slot), orv::test::worldBox(strip->slotButton(slot)->uiBtn()));
    }
    ASSERT_TRUE(desc().chipWidget() && desc().chipWidget()->starUpBtn());
    ASSERT_TRUE(desc().badgeWidget() && desc().badgeWidget()->colorUpBtn());
    others.emplace_back("star-up", orv::test::worldBox(*desc().chipWidget()->starUpBtn()));
    others.emplace_back("quality-up", orv::test::worldBox(*desc().badgeWidget()->colorUpBtn()));
    // Only one of the two is visible at a time, but both are measured, as either may be shown.
    for (auto* oneKey : {desc().oneKeyDressBtn(), desc().oneKeyStrenBtn()}) {
      // World boxes are compared because the buttons and the slots hang under different parents.
      const engine::Rect box = orv::test::worldBox(*oneKey);
      for (const auto& [name, other] : others) {
        EXPECT_FALSE(orv::test::standOnEachOther(box, other)) << oneKey->getName() << " and " << name;
      }
    }
    // The screen is closed before the language changes, so each pass lays it out anew.
    close();
    runFor(0.1);
  });
}

// The level stood inside the first equipment slot, half under its picture.
TEST_F(HeroDesc, TheLevelStandsClearOfEveryEquipmentSlotInBothLanguages) {
  // Swaps in real font measuring, so that the label's box has the width of its actual text. It is
  // set before the screen opens, as the labels are measured with it.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  own({heroDescRecord(1, 21, 3, 60)});
  orv::test::inEachLanguage([&] {
    auto* strip = openWithSlots(ownList({1}));
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(desc().lvLab(), nullptr);
    EXPECT_FALSE(desc().lvLab()->getString().empty());
    const engine::Rect level = orv::test::worldBox(*desc().lvLab());
    // The plate is a sibling of the label, found by name, and it has to keep clear of the slots
    // just as the number does.
    const engine::Node* plate = desc().lvLab()->getParent()->getChildByName("Image_hero_lvl");
    ASSERT_NE(plate, nullptr);
    for (int slot = 1; slot <= 6; ++slot) {
      // Measures the slot's picture on the strip, not the button inside it as the test above does.
      const engine::Node* host = strip->getChildByName("Image_equip_btn" + std::to_string(slot));
      ASSERT_NE(host, nullptr);
      const engine::Rect box = orv::test::worldBox(*host);
      EXPECT_FALSE(orv::test::boxesOverlap(level, box)) << "the level and slot " << slot;
      EXPECT_FALSE(orv::test::boxesOverlap(orv::test::worldBox(*plate), box)) << "the level's plate and slot " << slot;
    }
    // Inside the header's own side, clear of the name's plate.
    const engine::Rect side = orv::test::worldBox(*S().basePanel()->getChildByName("allBgPanel"));
    // Staying clear of the slots is not enough: a level pushed off the header's own side would
    // pass the checks above.
    EXPECT_TRUE(orv::test::boxWithin(level, side));
    EXPECT_FALSE(orv::test::boxesOverlap(level, orv::test::worldBox(*S().basePanel()->getChildByName("Image_hero_name_bg"))));
    close();
    runFor(0.1);
  });
}

}  // namespace
}  // namespace orv::app::hero_screen_test
