// The item information popup: its sections by item kind and the fallbacks,
// pairs of slots in rows, the source kinds it keeps, the emblem's heroes,
// the tooltip's band, drop rows that toast or jump, and a close that takes
// its listeners and tooltip with it; and the catalogue's hero detail popup:
// the list's open heroes and arrows, owned and not-owned looks, soul stones,
// the skills' unlock lines and the back button.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/goodsSource/GoodsPopupFixture.h"
#include "app/props/herocolorprop.h"
#include "app/props/skillprop.h"
#include "app/uitab/goodsInformation/UIGoodsInfo.h"
#include "app/uitab/goodsSource/UIGoodsSource.h"
#include "app/uitab/handbook/heroDetail/HeroDetailController.h"
#include "app/props/instanceprop.h"
#include "app/models/Player.h"
#include "app/props/GoodsProvenanceProp.h"
#include "app/props/heroprop.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::goods_popup_test {
namespace {

using InfoSection = goodsInformation::LstViewItem;

// The constructor names the events that the tests later read back through posted and postsOf.
// Every popup is built for the fixture's owner screen with the sound name "bag", the name the
// router test also passes.
class GoodsInfo : public GoodsPopupFixture {
 protected:
  GoodsInfo() { record({BAG_GOODS_INFO_CLOSE, INSTANCE_SHOW_INFO, SOUND_EFF}); }
  std::shared_ptr<UIGoodsInfo> open(int64_t id) { return show(UIGoodsInfo::create(id, owner.get(), "bag")); }
  // Each section's title and row count.
  static std::vector<std::pair<std::string, int>> layoutOf(UIGoodsInfo& p) {
    // Sections go out in the popup's own order, so comparing whole vectors checks titles, row
    // counts and order at once.
    std::vector<std::pair<std::string, int>> out;
    for (InfoSection* s : p.sections()) out.push_back({s->titleText(), s->cNum});
    return out;
  }
  // Reads only the first section. No section, no background, no child named "more" and an empty
  // label all give "", so a comparison with "" says that no fallback text shows, not why.
  static std::string moreText(UIGoodsInfo& p) {
    auto secs = p.sections();
    if (secs.empty() || !secs[0]->bg()) return "";
    auto* t = dynamic_cast<engine::ui::Text*>(secs[0]->bg()->getChildByName("more"));
    return t ? t->getString() : "";
  }
};

TEST_F(GoodsInfo, SectionsByKindWithTheirFallbacks) {
  // The sweep card names every stage, whatever the drop data says.
  drops[SWEEP_CARD_ID] = {3};
  // The drop table must be filled before the popup opens, since the sections are built from it.
  // Stage 3 would give a drop row here, yet one section with one row and the general text is
  // expected.
  auto card = open(SWEEP_CARD_ID);
  EXPECT_EQ(layoutOf(*card), (std::vector<std::pair<std::string, int>>{{getLangTxt("获得途径"), 1}}));
  EXPECT_EQ(moreText(*card), getLangTxt("各类关卡都可能掉落"));
  // A coin bag that drops somewhere shows its drops, not its fallback.
  drops[14001] = {3, 4};
  campaign({{3, 1}});
  auto coins = open(14001);
  // Two drops, 3 and 4, give two rows although the campaign has only reached stage 3: a closed
  // stage still takes a row.
  EXPECT_EQ(layoutOf(*coins), (std::vector<std::pair<std::string, int>>{{getLangTxt("获得途径"), 2}}));
  EXPECT_EQ(moreText(*coins), "");
  // Without drops the same item falls back to its text. This needs a newly opened popup; the one
  // held in coins was built with its two rows.
  drops.erase(14001);
  EXPECT_EQ(moreText(*open(14001)), getLangTxt("贵重的东西,不轻易掉落"));
  EXPECT_EQ(moreText(*open(20001)), getLangTxt("活动副本掉落"));
  // Nothing known of a miscellaneous item beyond its source kind 20.
  EXPECT_EQ(layoutOf(*open(65001)), (std::vector<std::pair<std::string, int>>{{getLangTxt("其他出处"), 1}}));
  // Experience books list only kind 1: one blank row.
  auto book = open(12001);
  // The title and the count of 1 are those the sweep card had, so only the empty text tells this
  // blank row from a fallback row.
  EXPECT_EQ(layoutOf(*book), (std::vector<std::pair<std::string, int>>{{getLangTxt("获得途径"), 1}}));
  EXPECT_EQ(moreText(*book), "");
}

TEST_F(GoodsInfo, EquipmentListsItsTargetsInPairsItsRecipeAndItsShard) {
  auto p = open(23);
  const auto l = layoutOf(*p);
  // Stops the test before l[0] and l[1] are read from a list that is too short.
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[0], (std::pair<std::string, int>{getLangTxt("可合成装备"), 2}));  // three targets: (1, 2), (3)
  EXPECT_EQ(l[1].first, getLangTxt("合成材料"));
  auto* second = p->sections()[0]->bg();
  ASSERT_NE(second, nullptr);
  // Each comparison adds 1 for a target icon and 0 for other children of the plate. With three
  // targets in rows of two, a count of 1 means bg() is the second row's plate; the first row's
  // would hold two.
  size_t icons = 0;
  for (const auto& c : second->getChildren()) icons += dynamic_cast<goodsInformation::item*>(c.get()) != nullptr;
  EXPECT_EQ(icons, 1u);  // the odd target stands alone on the left
  // Kind 5 of its list is left out; kinds 2, 3, 7, 9 stay in order.
  std::vector<int> kinds;
  // Walks sections and then children, so the kinds come out in display order. The cast passes over
  // section children that are not source rows.
  for (InfoSection* s : p->sections())
    for (const auto& c : s->getChildren())
      if (auto* r = dynamic_cast<goodsInformation::LstViewOtherItem*>(c.get())) kinds.push_back(r->provenanceType);
  EXPECT_EQ(kinds, (std::vector<int>{2, 3, 7, 9}));
  // A scroll: its shard section only.
  auto scroll = open(28001);
  const auto ls = layoutOf(*scroll);
  ASSERT_FALSE(ls.empty());
  EXPECT_EQ(ls[0], (std::pair<std::string, int>{getLangTxt("碎片合成"), 1}));
}

TEST_F(GoodsInfo, EverySourcesTextStaysOnItsPlateOpenOrClosedInBothLanguages) {
  // The boxes compared below depend on measured text, so the font-backed service has to be in
  // place before the first row is created.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  orv::test::inEachLanguage([&](const std::string& language) {
    for (int level : {1, 99}) {
      // The level is set before the row is created, and each pass makes a new row, so no open or
      // closed look carries over from the other level.
      Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", level}, {"VipLvl", 12}});
      for (const auto& kind : props::goodsprovenanceprop().rows()) {
        // In this popup kind 1 gives a blank row and kind 5 is left out, so neither has a source
        // text to measure.
        if (kind.Code == 1 || kind.Code == 5) continue;
        SCOPED_TRACE(language + " level " + std::to_string(level) + " kind " + std::to_string(kind.Code));
        auto row = goodsInformation::LstViewOtherItem::create(kind.Code, owner);
        scene->addChild(row);
        ASSERT_NE(row->textLab(), nullptr);
        const engine::Rect plate = orv::test::worldBox(*row), text = orv::test::worldBox(*row->textLab());
        EXPECT_LE(text.maxX(), plate.maxX());
        expectKindIconLeftOfText(*row, plate, text);
        // Rows are taken off the scene one by one, otherwise those of earlier kinds and levels
        // would pile up at the same place.
        row->removeFromParent();
      }
    }
  });
}

TEST_F(GoodsInfo, AnEmblemListsTheHeroesItPromotesOwnedBelowTheCodeAndNotOwned) {
  const auto& heroes = props::herocolorprop().getEmblemID2HeroIDLst(24002);
  // The iterator below is read at two positions, so the emblem needs at least two heroes.
  ASSERT_GE(heroes.size(), 2u);
  auto it = heroes.begin();
  // Each entry pairs a hero's ID with the color code at which this emblem serves that hero. The
  // first hero is added exactly at the code, the second below it.
  const auto [atCode, code] = *it++;
  const auto [below, code2] = *it;
  HeroM->addHero(Json{{"ID", atCode}, {"Color", code}, {"Star", 1}, {"Lvl", 5}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
  // Color 10 lies below the code, so this hero still needs the emblem and fills the single owned
  // row. The hero already at its code appears in neither count.
  HeroM->addHero(Json{{"ID", below}, {"Color", 10}, {"Star", 1}, {"Lvl", 5}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
  (void)code2;
  auto p = open(24002);
  const auto l = layoutOf(*p);
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[0], (std::pair<std::string, int>{getLangTxt("可进阶英雄") + " (" + getLangTxt("已获得") + ")", 1}));
  EXPECT_EQ(l[1].first, getLangTxt("可进阶英雄") + " (" + getLangTxt("未获得") + ")");
  // Both added heroes leave the not-owned list, and the rest go two to a row, rounded up. With
  // five heroes, three remain and (3 + 1) / 2 gives two rows.
  EXPECT_EQ(l[1].second, static_cast<int>((heroes.size() - 2 + 1) / 2));
  // Emblems list no shard section.
  for (const auto& s : l) EXPECT_NE(s.first, getLangTxt("碎片合成"));
}

TEST_F(GoodsInfo, TheTooltipShowsOnlyInsideTheListsBand) {
  auto p = open(23);
  struct Case {
    float y;
    bool shown;
  };
  // Both edges of the band belong to it: 90 and 367 show the tooltip, while 89 and 368, one unit
  // outside, do not.
  for (const Case c : {Case{89, false}, Case{90, true}, Case{367, true}, Case{368, false}}) {
    SCOPED_TRACE(c.y);
    auto icon = goodsInformation::item::create(23, 1);
    // With the anchor at the lower left corner, the y given to setPosition is the icon's bottom
    // edge and not its middle, which the edge values rely on.
    icon->setAnchorPoint({0, 0});
    icon->setPosition(200, c.y);
    scene->addChild(icon);
    icon->onFinger(engine::ui::TouchEventType::Began);
    EXPECT_EQ(p->tooltip()->isVisible(), c.shown);
    ASSERT_FALSE(posted.empty());
    // The posted event already carries the result of the band check: outside the band it is still
    // posted, but with isShow false.
    EXPECT_EQ(posted.back().payload["isShow"], c.shown);
    // Lifting the finger leaves the tooltip hidden in each case, so the next one starts from a
    // hidden tooltip.
    icon->onFinger(engine::ui::TouchEventType::Ended);
    EXPECT_FALSE(p->tooltip()->isVisible());
    icon->removeFromParent();
  }
}

TEST_F(GoodsInfo, AClosedDropRowToastsAndAnOpenOneJumpsAndCloses) {
  drops[24001] = {3, 8};
  // Stage 3 is held with two stars and stage 8 is not reached, which gives one open and one closed
  // row in the same popup.
  campaign({{3, 2}});
  auto p = open(24001);
  std::vector<goodsInformation::LstViewInsItem*> rows;
  for (InfoSection* s : p->sections())
    for (const auto& c : s->getChildren())
      if (auto* r = dynamic_cast<goodsInformation::LstViewInsItem*>(c.get())) rows.push_back(r);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0]->isOpen);
  EXPECT_FALSE(rows[1]->isOpen);
  ASSERT_NE(rows[1]->closedLab(), nullptr);
  EXPECT_EQ(rows[0]->chapterLab()->getString(), config().isEnglish() ? "First chapter" : "第一章");
  EXPECT_EQ(rows[1]->nameLab()->getString(), props::instanceprop().getProp(8, 0)->Name.pick());
  rows[1]->_initGotoIns();
  EXPECT_TRUE(toasted(" " + getLangTxt("关卡未开放")));
  // Checked before the open row is used, so the single close event counted further down can only
  // come from that row.
  EXPECT_EQ(postsOf(BAG_GOODS_INFO_CLOSE), 0u);
  rows[0]->_initGotoIns();
  ASSERT_TRUE(lastBattleReadyRequest());
  EXPECT_EQ(lastBattleReadyRequest()->insId, 3);
  EXPECT_EQ(lastBattleReadyRequest()->needGoodsID, 24001);
  EXPECT_EQ(postsOf(BAG_GOODS_INFO_CLOSE), 1u);
  // Once the test gives up its own pointer, the weak one expires only if nothing else still holds
  // the popup. Frames have to run first, because the close finishes over time.
  std::weak_ptr<UIGoodsInfo> weak = p;
  p.reset();
  runFor(0.3, 0.01);
  EXPECT_TRUE(weak.expired());
}

TEST_F(GoodsInfo, TheCloseButtonPostsItsEventAndTakesListenersAndTooltipAlong) {
  // The count is taken relative to what was registered before, so listeners of the fixture or of
  // other objects do not disturb it.
  const size_t before = ObjNotificationM->listenerCount(INSTANCE_SHOW_INFO);
  auto p = open(23);
  EXPECT_EQ(ObjNotificationM->listenerCount(INSTANCE_SHOW_INFO), before + 1);
  // The tooltip hangs on the owner's layer and not under the popup. Removing the popup would
  // therefore leave it on screen unless the close takes it away too.
  EXPECT_EQ(p->tooltip()->getParent(), owner->getLayer().get());
  ASSERT_NE(p->closeBtn(), nullptr);
  p->closeBtn()->simulateTouch(engine::ui::TouchEventType::Began);
  p->closeBtn()->simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_EQ(postsOf(BAG_GOODS_INFO_CLOSE), 1u);
  // The listener is gone as soon as the button is released, before any further frame runs; a popup
  // on its way out no longer answers icons.
  EXPECT_EQ(ObjNotificationM->listenerCount(INSTANCE_SHOW_INFO), before);
  std::vector<int> sounds;
  for (const auto& e : posted)
    if (e.name == SOUND_EFF) sounds.push_back(e.payload["eff"].get<int>());
  EXPECT_EQ(sounds, (std::vector<int>{201, 202}));
  // Holds the tooltip past the popup's end so that its parent can still be read. A null parent
  // then shows that it was detached, which a plain pointer could not tell once the node was
  // destroyed.
  auto tip = p->tooltip()->shared_from_this();
  p.reset();
  runFor(0.3, 0.01);
  EXPECT_EQ(tip->getParent(), nullptr);
}

TEST_F(GoodsInfo, TheRouterMakesBothPopups) {
  // The arguments are positional: the item's ID, then the sound name. A text where the ID belongs
  // gives no popup at all, as the last check shows.
  auto info = MenuM->makePopup(menu_entry::GoodsInfo, owner.get(), Menu::ScreenArgs::array({23, "bag"}));
  ASSERT_NE(dynamic_cast<UIGoodsInfo*>(info.get()), nullptr);
  EXPECT_EQ(static_cast<UIGoodsInfo&>(*info).soundName(), "bag");
  auto source = MenuM->makePopup(menu_entry::GoodsSource, owner.get(), Menu::ScreenArgs::array({30001, 1}));
  EXPECT_NE(source, nullptr);
  EXPECT_EQ(MenuM->makePopup(menu_entry::GoodsInfo, owner.get(), Menu::ScreenArgs::array({"x"})), nullptr);
  // A source popup puts its owner on the shared sweep stake, and this one is never closed through
  // its back button. Clearing the stake keeps that entry out of later tests.
  SWEEP_UIC_STAKE().clear();
}


// Builds a model whose shard item follows from the ID: hero 3 has item 30003. Ownership also picks
// the color, 32 or 10. An unset active counts as open; only an explicit false marks a hero as not
// open.
HeroModel heroModel(int id, bool have, bool canCall = false, std::optional<bool> active = std::nullopt) {
  HeroModel m;
  m.id = id;
  m.name = "hero" + std::to_string(id);
  m.star = 2;
  m.color = have ? 32 : 10;
  m.have = have;
  m.clipItemID = 30000 + id;
  m.needChipNum = 30;
  m.canCall = canCall;
  m.active = active;
  return m;
}

class HeroDetail : public GoodsPopupFixture {};

TEST_F(HeroDetail, AHeroNotOpenYetToastsAndBuildsNothing) {
  int exits = 0;
  HeroDetailController popup(owner.get(), [&] { ++exits; });
  // setLst has three outcomes: no value for an empty list, false when the chosen hero is not open,
  // and true when the popup is shown. Testing the optional itself tells the first from the second.
  EXPECT_FALSE(popup.setLst({}, 1));
  const auto refused = popup.setLst({heroModel(1, true), heroModel(2, false, false, false)}, 2);
  ASSERT_TRUE(refused);
  EXPECT_FALSE(*refused);
  EXPECT_TRUE(toasted(getLangTxt("该英雄尚未开放")));
  EXPECT_FALSE(popup.isOpen());
  EXPECT_EQ(exits, 0);
}

TEST_F(HeroDetail, PagingSkipsHeroesNotOpenAndShowsTheArrowsThatLeadSomewhere) {
  HeroDetailController popup(owner.get());
  const std::vector<HeroModel> list{heroModel(1, true), heroModel(2, false, false, false), heroModel(3, false),
                                    heroModel(4, true)};
  // The second argument is a position counted from 1 in the list as passed. Position 3 is hero 3,
  // who becomes number 2 once hero 2 is dropped and the list is 1, 3, 4.
  ASSERT_EQ(popup.setLst(list, 3), true);
  ASSERT_TRUE(popup.isOpen());
  ASSERT_NE(popup.nextBtn(), nullptr);
  ASSERT_NE(popup.uponBtn(), nullptr);
  EXPECT_EQ(popup.herolst().size(), 3u);
  EXPECT_EQ(popup.startId(), 2);
  EXPECT_TRUE(popup.nextBtn()->isVisible());
  EXPECT_TRUE(popup.uponBtn()->isVisible());
  popup.page(1);
  EXPECT_EQ(popup.startId(), 3);
  EXPECT_FALSE(popup.nextBtn()->isVisible());
  EXPECT_TRUE(popup.uponBtn()->isVisible());
  // Paging past the last hero stays there instead of wrapping round to the first.
  popup.page(1);
  EXPECT_EQ(popup.startId(), 3);
  popup.page(-1);
  popup.page(-1);
  EXPECT_EQ(popup.startId(), 1);
  EXPECT_FALSE(popup.uponBtn()->isVisible());
  HeroDetailController single(owner.get());
  ASSERT_EQ(single.setLst({heroModel(5, true)}, 1), true);
  EXPECT_FALSE(single.nextBtn()->isVisible());
  EXPECT_FALSE(single.uponBtn()->isVisible());
}

TEST_F(HeroDetail, EveryHerosDescriptionEndsClearOfTheOwnedStampInBothLanguages) {
  // The stamp is drawn after the description: a long one (English runs
  // longer) reaching down beside it has its last words under the stamp.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  std::vector<HeroModel> heroes;
  // The size before each insertion decides ownership, so owned and not-owned heroes alternate and
  // both stamps meet short and long descriptions.
  for (const props::HeroRow& r : props::heroprop().rows())
    if (r.ID >= 1 && r.ID <= 999) heroes.push_back(heroModel(r.ID, heroes.size() % 2 == 0));
  ASSERT_GT(heroes.size(), 10u);
  orv::test::inEachLanguage([&] {
    HeroDetailController popup(owner.get());
    ASSERT_EQ(popup.setLst(heroes, 1), true);
    ASSERT_TRUE(popup.introText() && popup.haveImg());
    for (size_t i = 0; i < heroes.size(); ++i) {
      // setLst already shows the first hero, so paging starts with the second; no model is marked
      // as not open, which keeps i in step with the page.
      if (i > 0) popup.page(1);
      const std::string words = popup.introText()->getString();
      if (words.empty()) continue;
      SCOPED_TRACE(words);
      const engine::Rect text = orv::test::worldBox(*popup.introText());
      const engine::Rect stamp = orv::test::worldBox(*popup.haveImg());
      EXPECT_FALSE(orv::test::standOnEachOther(text, stamp))
          << "the text ends at " << text.minY() << ", the stamp's top is " << stamp.maxY();
    }
  });
}

TEST_F(HeroDetail, OwnedAndNotOwnedHeroesTheirSoulStonesAndTheSourceButton) {
  // 30003 is the shard of hero 3, who stands first in the list although the hero's ID is 3;
  // position 1 therefore shows the not-owned look.
  BagM->setGoodsNumByID(30003, 7, false);
  HeroDetailController popup(owner.get());
  ASSERT_EQ(popup.setLst({heroModel(3, false), heroModel(1, true, true)}, 1), true);
  EXPECT_TRUE(popup.heroIcon()->grey());
  EXPECT_EQ(popup.haveImg()->getTexture().name, HeroDetailController::kNoHave);
  EXPECT_EQ(popup.heroChipPanel()->chipNumLab().getString(), "7");
  EXPECT_TRUE(popup.heroChipPanel()->totalNumLab().isVisible());
  EXPECT_EQ(popup.heroChipPanel()->totalNumLab().getString(), "/30");
  EXPECT_FALSE(popup.heroChipPanel()->heroID());
  // Only the count follows the bag.
  BagM->setGoodsNumByID(30003, 9, false);
  popup.bagChange();
  EXPECT_EQ(popup.heroChipPanel()->chipNumLab().getString(), "9");
  EXPECT_EQ(popup.heroChipPanel()->totalNumLab().getString(), "/30");
  popup.page(1);
  EXPECT_FALSE(popup.heroIcon()->grey());
  EXPECT_EQ(popup.haveImg()->getTexture().name, HeroDetailController::kHave);
  EXPECT_EQ(popup.heroIcon()->nameLab().getString(), "hero1+2");
  EXPECT_FALSE(popup.heroChipPanel()->totalNumLab().isVisible());
  // For an owned hero the panel hides the total and carries the hero's ID. For the other hero it
  // was the reverse: "/30" shown and no ID.
  EXPECT_EQ(popup.heroChipPanel()->heroID(), 1);
  // The source button opens the ways to obtain of the shard, for the owned hero.
  popup.heroChipPanel()->onButton();
  // onButton returns nothing to check, so the new popup is looked up by type among the children of
  // the owner's layer.
  UIGoodsSource* source = nullptr;
  for (const auto& c : owner->getLayer()->getChildren())
    if (auto* s = dynamic_cast<UIGoodsSource*>(c.get())) source = s;
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->propId(), 30001);
}

TEST_F(HeroDetail, TheSkillsShowTheirUnlockLinesAndTheBackButtonCloses) {
  int exits = 0;
  auto popup = std::make_unique<HeroDetailController>(owner.get(), [&] { ++exits; });
  ASSERT_EQ(popup->setLst({heroModel(1, true)}, 1), true);
  ASSERT_NE(popup->heroSkillList()->item(1), nullptr);
  EXPECT_EQ(popup->heroSkillList()->item(1)->infoTexts(), (std::vector<std::string>{getLangTxt("招募自带手动大招")}));
  EXPECT_EQ(popup->heroSkillList()->item(3)->infoTexts(),
            (std::vector<std::string>{getLangTxt("英雄晋阶"), getLangTxt("蓝色"), getLangTxt("解锁")}));
  // Skills are counted from 1. The second one's item goes along with its number, and the text must
  // be that of hero 1's skill 2.
  popup->heroSkillList()->showIntroduce(2, *popup->heroSkillList()->item(2));
  ASSERT_NE(popup->heroSkillList()->introduce(), nullptr);
  EXPECT_TRUE(popup->heroSkillList()->introduce()->isVisible());
  EXPECT_EQ(popup->heroSkillList()->introduce()->imgText(), props::skillprop().getProp(1, 2)->Dsc.pick());
  popup->heroSkillList()->hideIntroduce();
  EXPECT_FALSE(popup->heroSkillList()->introduce()->isVisible());
  engine::Node* layout = popup->uiWidget();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->getParent(), owner->getLayer().get());
  // Leaving runs the callback once and closes the popup while the controller object still exists.
  // The layout pointer is not read after this point.
  popup->doExit();
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(popup->isOpen());
  popup.reset();
}

}  // namespace
}  // namespace orv::app::goods_popup_test
