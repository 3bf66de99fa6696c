// The header's name line, star row with shard bar, and quality board, on the
// detail screen's own panel: tier colours and steps, the bar and the
// button's caption by star, the awakened marks, the emblem tiles' counts and
// level tags, when the glows show, and the quality-up request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/guide/GuideM.h"
#include "app/heroAttr/HeroScreenFixture.h"
#include "app/models/BagM.h"
#include "app/props/herocolorprop.h"
#include "app/props/herostarprop.h"
#include "app/uitab/goodsSource/UIGoodsSource.h"
#include "app/uitab/heroAttr/UIHeroDetail/heroBadge.h"
#include "app/uitab/heroAttr/UIHeroDetail/heroChip.h"
#include "app/uitab/heroAttr/UIHeroDetail/heroName.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::hero_screen_test {
namespace {

// Text colours of an emblem tile's held count and level tag: red while short, green once the need
// is met. The tests compare all four channels, so alpha counts too.
constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kGreen{0, 255, 0, 255};

// Opens the detail screen on hero 1 at quality 21, star 3, level 30. Each test then builds its own
// name, board or chip on that screen's base panel and feeds it with the hero, so nothing here
// waits for the screen to refresh a widget.
class HeaderWidgets : public HeroScreenFixture {
 protected:
  HeaderWidgets() {
    own({heroRecord(1, 21, 3, 30)});
    open(ownList({1}), 1);
  }
  engine::ui::Widget& base() { return *S().basePanel(); }
  // Looked up anew at each call, because setHero() empties the manager and adds the record again.
  // Don't keep the returned reference across a setHero() call.
  Hero& hero() { return *HeroM->getHeroById(1); }
  // Replaces hero 1 under the same id. Widgets already filled keep their old content until the
  // test passes them hero() again.
  void setHero(int colour, int star, int lvl) {
    HeroM->clear();
    own({heroRecord(1, colour, star, lvl)});
  }
  // The row of a star holds the shards needed to reach it, so a hero at star 3 is measured against
  // shardsFor(4). The row is dereferenced unchecked: pass only stars the table has.
  static int shardsFor(int star) { return props::herostarprop().getProp(1, star)->ClipNum; }
};

TEST_F(HeaderWidgets, TheNameTakesItsTierColourAndStepAndTheBoardNamesTheNextQuality) {
  struct Case {
    int colour;
    std::string step;
    engine::Color4B tierColour;
  };
  // One widget serves all four cases, so each case also proves that the last one is overwritten:
  // the "+1" of 21 must be gone at 30.
  auto name = heroName::create(base());
  // The units digit gives the step and the tens digit the tier colour: 44 shows "+4", while 30 and
  // 50 end in 0 and show no suffix.
  for (const Case& k : {Case{21, "+1", {99, 239, 61, 255}}, Case{30, "", {0, 255, 255, 255}},
                        Case{44, "+4", {233, 80, 227, 255}}, Case{50, "", {244, 161, 71, 255}}}) {
    SCOPED_TRACE(k.colour);
    setHero(k.colour, 3, 30);
    name->setNameData(hero());
    EXPECT_EQ(name->name().getString(), hero().getProp().Name.pick());
    EXPECT_EQ(name->colorNum().getString(), k.step);
    EXPECT_EQ(name->name().getTextColor(), k.tierColour);
    EXPECT_EQ(name->colorNum().getTextColor(), k.tierColour);
    // The step label's x equals the width of the name's text, so the suffix moves along with
    // longer or shorter names.
    EXPECT_FLOAT_EQ(name->colorNum().getPositionX(), name->name().getContentSize().width);
  }
  EXPECT_FLOAT_EQ(name->getPositionX(), heroName::kX);
  EXPECT_FLOAT_EQ(name->getPositionY(), heroName::kY);

  heroBadge board(base());
  setHero(21, 3, 30);
  board.setBadgeData(hero());
  // For this hero 21 is followed by 30. The caption and colour expected below rest on that, so the
  // test stops here if the table says otherwise.
  ASSERT_EQ(props::herocolorprop().getNextHeroColorVal(1, 21), std::optional<int>(30));
  EXPECT_EQ(board.desc2().getString(), getLangTxt("蓝色"));  // no step suffix for 30
  EXPECT_EQ(board.desc2().getTextColor(), (engine::Color4B{0, 255, 255, 255}));
  EXPECT_EQ(board.desc1().getString(), "");
  EXPECT_TRUE(board.colorUpBtn()->isEnabled());

  // Quality 50 leaves nothing to name or request. The board was filled for 21 just before, so
  // button, tiles, caption and glows must all be taken back.
  setHero(50, 3, 30);
  board.setBadgeData(hero());
  EXPECT_FALSE(board.colorUpBtn()->isEnabled());
  EXPECT_FALSE(board.colorUpBtn()->isVisible());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(board.badge(i).isVisible());
  EXPECT_EQ(board.desc2().getString(), "");
  EXPECT_FALSE(board.glowsShown());
}

TEST_F(HeaderWidgets, TheNameStandsOnItsPlateAndEachTilesPictureAndTagsOnTheTile) {
  auto name = heroName::create(base());
  // Quality 44 is used because it has a step: the suffix takes up room at the right end of the
  // line.
  setHero(44, 3, 30);
  name->setNameData(hero());
  auto* plate = base().seekByName("Image_hero_name_bg");
  ASSERT_NE(plate, nullptr);
  // World boxes put nodes with different parents into one coordinate system; their local positions
  // could not be compared.
  const engine::Rect face = orv::test::worldBox(*plate), line = orv::test::worldBox(name->name());
  EXPECT_GE(line.minX(), face.minX());
  EXPECT_LE(orv::test::worldBox(name->colorNum()).maxX(), face.maxX());
  // Compares the vertical centres and leaves two units of play.
  EXPECT_NEAR(line.minY() + line.size.height / 2, face.minY() + face.size.height / 2, 2.0f);

  heroBadge board(base());
  board.setBadgeData(hero());
  for (int i = 0; i < 4; ++i) {
    const badgeImg& tile = board.badge(i);
    // Hidden tiles are passed over, so this loop does not prove how many are shown; the quality-up
    // button test counts them.
    if (!tile.isVisible()) continue;
    SCOPED_TRACE(i);
    const engine::Rect box = orv::test::worldBox(tile);
    const engine::Rect picture = orv::test::worldBox(tile.img());
    EXPECT_NEAR(picture.minX() + picture.size.width / 2, box.minX() + box.size.width / 2, 0.5f);
    EXPECT_NEAR(picture.minY() + picture.size.height / 2, box.minY() + box.size.height / 2, 0.5f);
    // The four pointers have different types, and the casts give the braced list a single element
    // type. The level tag's parent is listed as well, so what carries the label has to fit the
    // tile too.
    for (const engine::Node* tag : {static_cast<const engine::Node*>(&tile.goodsNeedLvl()),
                                    static_cast<const engine::Node*>(tile.goodsNeedLvl().getParent()),
                                    static_cast<const engine::Node*>(&tile.goodsNum()),
                                    static_cast<const engine::Node*>(&tile.needsNum())}) {
      const engine::Rect r = orv::test::worldBox(*tag);
      // Two opposite corners are enough, since the boxes are upright rectangles.
      EXPECT_TRUE(box.contains({r.minX(), r.minY()}) && box.contains({r.maxX(), r.maxY()})) << tag->getName();
    }
  }
}

// The last emblem tile's frame ran under the quality-up button's left edge.
TEST_F(HeaderWidgets, EveryTileStandsClearOfTheQualityUpButtonInBothLanguages) {
  // Set once before the loop: reopening the screen for each language leaves the owned hero as it
  // is.
  setHero(21, 3, 30);
  orv::test::inEachLanguage([&] {
    // The screen again in this language: the board reads the button once.
    close();
    open(ownList({1}), 1);
    // Built after the reopening, so that base() yields the new screen's panel.
    heroBadge board(base());
    board.setBadgeData(hero());
    ASSERT_NE(board.colorUpBtn(), nullptr);
    ASSERT_TRUE(board.colorUpBtn()->isVisible());
    const engine::Rect button = orv::test::worldBox(*board.colorUpBtn());
    // Counted because the loop skips hidden tiles: with none visible, the overlap checks would
    // pass without testing anything.
    int shown = 0;
    for (int i = 0; i < 4; ++i) {
      const badgeImg& tile = board.badge(i);
      if (!tile.isVisible()) continue;
      ++shown;
      // Picture and frame are tested one by one, as either may reach further than the other.
      for (const engine::Node* part : {static_cast<const engine::Node*>(&tile.img()),
                                       static_cast<const engine::Node*>(&tile.goodsColor())})
        EXPECT_FALSE(orv::test::boxesOverlap(orv::test::worldBox(*part), button)) << "tile " << i;
    }
    EXPECT_EQ(shown, 4);
  });
}

TEST_F(HeaderWidgets, TilesShowHeldAgainstNeededAndTheLevelTagsAndGlowOnlyWhenBothSuffice) {
  heroBadge board(base());
  // The costs stand in the row of the quality to be reached: a hero at 21 is measured against row
  // 30.
  const props::HeroColorRow* row = props::herocolorprop().getProp(1, 30);
  ASSERT_NE(row, nullptr);
  // Ids and needs are paired by index. An id of 0 marks an unused place, which the loops below
  // skip.
  const int ids[4] = {row->Item1ID, row->Item2ID, row->Item3ID, row->Item4ID};
  const int needs[4] = {row->Item1Num, row->Item2Num, row->Item3Num, row->Item4Num};
  struct Case {
    int lvl;
    int shortBy;  // the first emblem held this many below its need
    bool glow;
  };
  // Everything met, then one emblem short, then one level short. Each failing case breaks a single
  // condition, so a glow that ignored either one would be caught.
  for (const Case& k : {Case{row->NeedLvl, 0, true}, Case{row->NeedLvl, 1, false}, Case{row->NeedLvl - 1, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << "level " << k.lvl << ", short by " << k.shortBy);
    setHero(21, 3, k.lvl);
    // Fills the bag before the board reads it. Each count is exactly the need, except that the
    // first is lowered by shortBy: for a need of 5 and shortBy 1 it would be 4.
    for (int i = 0; i < 4; ++i)
      if (ids[i]) BagM->setGoodsNumByID(ids[i], needs[i] - (i == 0 ? k.shortBy : 0), false);
    board.setBadgeData(hero());
    EXPECT_EQ(board.nextColorUseCoin(), row->CostCoin);
    EXPECT_EQ(board.nextNeedHeroLvl(), row->NeedLvl);
    // The glow needs both conditions, while the two queries below report material and level
    // separately.
    EXPECT_EQ(board.glowsShown(), k.glow);
    EXPECT_EQ(board.canUpColorForMaterial(), k.shortBy == 0);
    EXPECT_EQ(board.canUpColorForHeroLvl(), k.lvl >= row->NeedLvl);
    for (int i = 0; i < 4; ++i) {
      if (!ids[i]) continue;
      const badgeImg& tile = board.badge(i);
      EXPECT_TRUE(tile.isVisible());
      EXPECT_EQ(tile.id(), ids[i]);
      EXPECT_FLOAT_EQ(tile.getPositionX(), heroBadge::kTileX[static_cast<size_t>(i)]);
      // Reads as (i == 0 && shortBy) ? red : green, so only the first tile turns red, and only in
      // the short case.
      EXPECT_EQ(tile.goodsNum().getTextColor(), i == 0 && k.shortBy ? kRed : kGreen);
      EXPECT_EQ(tile.needsNum().getString(), "/" + std::to_string(needs[i]));
      // The level tag follows the hero's level alone; a missing emblem does not redden it.
      EXPECT_EQ(tile.goodsNeedLvl().getTextColor(), k.lvl >= row->NeedLvl ? kGreen : kRed);
    }
  }
  // The tile's own case: 3 held of 5.
  auto tile = badgeImg::create();
  tile->setGoodsNum(3, 5);
  EXPECT_EQ(tile->goodsNum().getString(), "3");
  EXPECT_EQ(tile->goodsNum().getTextColor(), kRed);
  EXPECT_EQ(tile->needsNum().getString(), "/5");
  // A level equal to the one needed is enough.
  tile->setNeedHeroLvl(30, 30);
  EXPECT_EQ(tile->goodsNeedLvl().getTextColor(), kGreen);
}

TEST_F(HeaderWidgets, TheQualityButtonSendsTheRequestForTheShownHero) {
  heroBadge board(base());
  setHero(21, 3, 30);
  board.setBadgeData(hero());
  int taps = 0;
  // The action both counts the tap and sends the request, so a tap that ran it twice would show in
  // the count. It captures by reference, which holds because board and taps outlive the tap.
  board.setColorUpAction([&] {
    ++taps;
    board.sendColorUpReq();
  });
  EXPECT_EQ(GuideM->forwardGuideTouch(heroBadge::kGuideName, engine::ui::TouchEventType::Ended),
            std::optional<bool>(true));
  EXPECT_EQ(taps, 1);
  // The request arrives only after some pumping. The assertion also protects front() below from an
  // empty list.
  ASSERT_TRUE(until([&] { return !bodies("msgid_P_HERO_COLOR_REQ").empty(); }));
  // The body carries the hero's id and nothing else.
  EXPECT_EQ(bodies("msgid_P_HERO_COLOR_REQ").front(), (Json{{"ID", 1}}));
}

TEST_F(HeaderWidgets, TheShardBarAndCaptionFollowTheStar) {
  heroChip chip(base());
  struct Case {
    int star;
    int shortBy;
    std::string caption;
    bool full;
    bool glow;
  };
  const std::string up = "Star Up";
  for (const Case& k : {Case{3, 0, up, true, true}, Case{3, 1, up, false, false}, Case{1, 0, up, true, true}}) {
    SCOPED_TRACE(::testing::Message() << "star " << k.star << ", short by " << k.shortBy);
    setHero(21, k.star, 30);
    // Star 3 is measured against the row of star 4, star 1 against that of star 2.
    const int need = shardsFor(k.star + 1);
    BagM->setGoodsNumByID(hero().getStarID(), need - k.shortBy, false);
    chip.setChipData(hero());
    EXPECT_EQ(chip.btnLab().getString(), k.caption);
    EXPECT_EQ(chip.chipNumLab().getString(), std::to_string(need - k.shortBy) + "/" + std::to_string(need));
    // One shard short must stay below a full bar. With a need of 50, holding 49 reads "49/50" and
    // gives 98 percent.
    EXPECT_EQ(chip.pgsImg().getPercent() >= 100.0f, k.full);
    EXPECT_EQ(chip.percent() >= 100.0, k.full);
    EXPECT_EQ(chip.glowsShown(), k.glow);
    // The button stays enabled even when shards are missing; only the glow tells the two states
    // apart.
    EXPECT_TRUE(chip.starUpBtn()->isEnabled());
  }
  // The bar fills its track, not beside it.
  ASSERT_NE(chip.pgsImg().getParent(), nullptr);
  const engine::Rect track = orv::test::worldBox(*chip.pgsImg().getParent());
  const engine::Rect bar = orv::test::worldBox(chip.pgsImg());
  EXPECT_NEAR(bar.minX() + bar.size.width / 2, track.minX() + track.size.width / 2, 2.0f);
  EXPECT_NEAR(bar.minY() + bar.size.height / 2, track.minY() + track.size.height / 2, 2.0f);
  // Each star's awakened mark stands centred on its star.
  int marks = 0;
  for (int i = 1; i <= 5; ++i) {
    ASSERT_NE(chip.starImage(i), nullptr);
    const engine::Vec2 star = orv::test::boxCentre(orv::test::worldBox(*chip.starImage(i)));
    // Marks are recognised by their texture among the star's children. Their visibility is not
    // asked, so the positions can be checked although the hero now has star 1.
    for (const auto& child : chip.starImage(i)->getChildren()) {
      auto* pic = dynamic_cast<const engine::ui::ImageView*>(child.get());
      if (!pic || pic->getTexture().name != heroChip::kAwakenedMark) continue;
      ++marks;
      const engine::Vec2 mark = orv::test::boxCentre(orv::test::worldBox(*pic));
      EXPECT_NEAR(mark.x, star.x, 0.5f) << i;
      EXPECT_NEAR(mark.y, star.y, 0.5f) << i;
    }
  }
  // Without this count the loop would pass even if no mark had been found.
  EXPECT_EQ(marks, 5);
  // Twice the need still shows a full bar, never more.
  BagM->setGoodsNumByID(hero().getStarID(), 4 * shardsFor(2), false);
  // Star 1 is still set from the last case, so the need is that of star 2, and the surplus has to
  // be capped at 100.
  chip.setChipData(hero());
  EXPECT_DOUBLE_EQ(chip.percent(), 100.0);

  setHero(21, 5, 30);
  chip.setChipData(hero());
  EXPECT_EQ(chip.btnLab().getString(), "Awaken");
  // No material was arranged for awakening, so the glow is compared with the hero's own answer
  // instead of a fixed value.
  EXPECT_EQ(chip.glowsShown(), hero().getNextAwakenEnable());
  // At star 10 there is no next star to count towards, and "Max" takes the place of held and
  // needed.
  setHero(21, 10, 30);
  chip.setChipData(hero());
  EXPECT_EQ(chip.btnLab().getString(), "Refine");
  EXPECT_EQ(chip.chipNumLab().getString(), "Max");
}

TEST_F(HeaderWidgets, StarsAboveFiveMarkTheFirstOnesAwakened) {
  heroChip chip(base());
  struct Case {
    int star;
    int shown;
    int awakened;
  };
  // Shown stars stop at five and each star beyond that awakens one from the left: 7 gives five
  // shown and the first two awakened.
  for (const Case& k : {Case{3, 3, 0}, Case{5, 5, 0}, Case{7, 5, 2}, Case{10, 5, 5}}) {
    SCOPED_TRACE(k.star);
    chip.setStarNum(k.star);
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(chip.starImage(i)->isVisible(), i <= k.shown);
      EXPECT_EQ(chip.awakenedShown(i), i <= k.awakened);
    }
  }
}

TEST_F(HeaderWidgets, AReleaseOnTheShardBarsPlusOpensItsWaysToObtainAndHidesTheArrows) {
  heroChip chip(base());
  setHero(21, 3, 30);
  chip.setChipData(hero());
  runFor(0.2);
  auto* plus = base().seekByNameAs<engine::ui::Widget>("add_btn");
  ASSERT_NE(plus, nullptr);
  // A finger on the plus, the bar's own sign: the bar takes it and lights the plus.
  const engine::Rect box = orv::test::worldBox(*plus);
  // Sent by position on the screen, not to the widget itself, so whatever lies at the plus's
  // centre gets the touch.
  touch(engine::TouchPhase::Began, box.minX() + box.size.width / 2, box.minY() + box.size.height / 2);
  EXPECT_TRUE(plus->isHighlighted());
  touch(engine::TouchPhase::Ended, box.minX() + box.size.width / 2, box.minY() + box.size.height / 2);
  EXPECT_FALSE(plus->isHighlighted());
  EXPECT_FALSE(S().leftArrow()->isVisible());
  UIGoodsSource* popup = nullptr;
  // Searches the screen's own layer, where the popup must have been added as a direct child.
  for (const auto& c : ui->getLayer()->getChildren())
    if (auto* p = dynamic_cast<UIGoodsSource*>(c.get())) popup = p;
  ASSERT_NE(popup, nullptr);
  // The popup is about the hero's shard item, not the hero's id.
  EXPECT_EQ(popup->propId(), hero().getStarID());
}

}  // namespace
}  // namespace orv::app::hero_screen_test
