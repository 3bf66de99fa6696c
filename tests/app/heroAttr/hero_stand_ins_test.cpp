// The hero detail screen with the panels it makes by default: the six-slot
// equipment strip, the slot's equipment tab, the gem tab and
// the artifact tab, and the events their full forms post (here posted by
// the tests): a jump to a resonance hero, an awakening, an artifact level
// and a resonance change.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ObjNotificationM.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/EquipEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/heroAttr/HeroScreenFixture.h"
#include "app/models/Artifact.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "app/uitab/heroAttr/heroArtifact/artifactData.h"
#include "app/uitab/heroAttr/heroArtifact/artifactPanel.h"
#include "app/uitab/heroAttr/heroEquip/equipPanel.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroCurEquip.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLst.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipSelector.h"
#include "app/uitab/heroAttr/heroInlay/HeroInlayPanel.h"
#include "app/uitab/heroEquip/heroEquipProp.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "support/InEachLanguage.h"
#include "support/WorldBox.h"

namespace orv::app::hero_screen_test {
namespace {

class HeroStandIns : public HeroScreenFixture {
 protected:
  UIHeroAttrController& openDefault(std::vector<HeroListEntry> list, int key, std::optional<bool> readOnly = std::nullopt) {
    ui = UIHeroAttrController::open(std::move(list), key, readOnly, std::nullopt, defaultHeroAttrPartMakers());
    EXPECT_TRUE(ui);
    runFor(0.1);
    return S();
  }
  static Json wearing(int id, Json worn) {
    Json h = heroRecord(id, 21, 3, 30);
    h["EquipIf"] = std::move(worn);
    return h;
  }
};

TEST_F(HeroStandIns, TheStripShowsTheWornItemsAndATapOpensTheSlotsCard) {
  own({wearing(1, {{{"ID", 3}, {"Pos", 3}, {"Lvl", 4}, {"InlayGem", {10001, 0, 0, 0}}}}), heroRecord(2, 21, 3, 30)});
  UIHeroAttrController& c = openDefault(ownList({1, 2}), 1);
  auto* strip = dynamic_cast<equipPanel*>(c.equipPanel());
  ASSERT_NE(strip, nullptr);
  for (int slot = 1; slot <= 6; ++slot) {
    ASSERT_NE(strip->slotButton(slot), nullptr);
    EXPECT_EQ(strip->slotButton(slot)->getID(), slot);
  }
  EXPECT_EQ(strip->slotButton(0), nullptr);
  EXPECT_EQ(strip->slotButton(3)->getState(), 6);  // worn, nothing better held, a level paid for
  EXPECT_EQ(strip->slotButton(4)->getState(), 1);

  strip->onSlot(3);
  EXPECT_EQ(c.curSelModel(), UIHeroAttrController::kEquipSlotTab);
  auto* tab = dynamic_cast<heroEquipSelector*>(c.equipSelectorPanel());
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->getPosID(), 3);
  ASSERT_TRUE(tab->curEquip()->getIsVisible());
  EXPECT_NE(tab->curEquip()->icon(), nullptr);
  EXPECT_EQ(tab->curEquip()->lvlLab()->getString(), " +4");
  EXPECT_EQ(strip->selected(), 3);
  // An empty slot of the own hero opens the equipment lists.
  strip->onSlot(5);
  EXPECT_EQ(tab->getPosID(), 5);
  EXPECT_FALSE(tab->curEquip()->getIsVisible());
  EXPECT_TRUE(tab->lists()->isVisible());
  // Leaving for a tab clears the highlight.
  c.onAttrClick();
  EXPECT_EQ(strip->selected(), 0);
  // The next hero wears nothing.
  c.nextHero();
  EXPECT_EQ(strip->slotButton(3)->getState(), 1);
}

// The gem tab opens the slot it is given, else the first with holes in the
// order 3, 4, 5, 6, 1, 2; its page names the item's own sub-kind.
TEST_F(HeroStandIns, TheGemTabOpensItsSlotAndThePageNamesTheItemsSubKind) {
  // 3 and 1003 are coloured (holes), 1 is white; 1003 is an accessory.
  struct Case {
    const char* what;
    Json worn;
    std::optional<int> asked;
    int opened;
    int subKind;  // of the item in the opened slot
  };
  const Case cases[] = {
      {"holes in 1 and 6 only",
       {{{"ID", 1003}, {"Pos", 1}}, {{"ID", 1}, {"Pos", 3}}, {{"ID", 3}, {"Pos", 6}}},
       std::nullopt,
       6,
       2},
      {"the weapon in 3 first",
       {{{"ID", 1003}, {"Pos", 1}}, {{"ID", 3}, {"Pos", 3}}, {{"ID", 3}, {"Pos", 5}}},
       std::nullopt,
       3,
       2},
      {"a slot given", {{{"ID", 1003}, {"Pos", 1}}, {{"ID", 3}, {"Pos", 3}}}, 1, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    HeroM->clear();
    own({wearing(1, k.worn)});
    UIHeroAttrController& c = openDefault(ownList({1}), 1);
    c.onInlayClick(k.asked);
    ASSERT_TRUE(c.inlayOpen());
    auto* tab = dynamic_cast<HeroInlayPanel*>(c.inlayPanel());
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->getPosID(), k.opened);
    ASSERT_NE(tab->page(), nullptr);
    // The sub-kind names keep the language of their first load in the
    // process, which an earlier test may have made in Chinese.
    const std::string caption = *heroEquipProp::equipType(k.subKind);
    EXPECT_TRUE(caption == (k.subKind == 2 ? "Weapon" : "Accessory") || caption == (k.subKind == 2 ? "武器" : "饰品"))
        << caption;
    EXPECT_EQ(tab->page()->typeCaption(), caption);
    EXPECT_EQ(tab->getEquipSubKindName(), caption);
    for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(tab->arrowShown(slot), slot == k.opened) << slot;
    EXPECT_TRUE(c.Panel_inlay()->isVisible());
    close();
  }
}

TEST_F(HeroStandIns, TheGemTabKeepsItsPageOnAToastAndItsBackButtonClosesTheTab) {
  own({wearing(1, {{{"ID", 3}, {"Pos", 3}, {"InlayGem", {10001, 0, 0, 0}}}, {{"ID", 1}, {"Pos", 4}}})});
  UIHeroAttrController& c = openDefault(ownList({1}), 1);
  c.onInlayClick();
  auto* tab = dynamic_cast<HeroInlayPanel*>(c.inlayPanel());
  ASSERT_NE(tab, nullptr);
  ASSERT_NE(tab->page(), nullptr);
  EXPECT_EQ(tab->page()->holes(), (std::vector<int>{10001, 0}));
  // A white item and an empty slot each toast; slot 3's page stays.
  EquipInlayMain* page = tab->page();
  tab->onEquipClick(4);
  tab->onEquipClick(5);
  EXPECT_EQ(toasts(), (std::vector<std::string>{"White items have no gem holes", "Nothing is worn in this slot yet"}));
  EXPECT_EQ(tab->page(), page);
  EXPECT_EQ(tab->getPosID(), 3);
  // Its go-back still rebuilds slot 3's page.
  std::shared_ptr<EquipInlayMain> held = std::static_pointer_cast<EquipInlayMain>(page->shared_from_this());
  held->runGoBackEvent();
  ASSERT_NE(tab->page(), nullptr);
  EXPECT_NE(tab->page(), page);
  EXPECT_EQ(tab->getPosID(), 3);
  EXPECT_EQ(held->getParent(), nullptr);

  ASSERT_NE(tab->page()->backButton(), nullptr);
  tab->page()->backButton()->simulateTouch(engine::ui::TouchEventType::Began);
  tab->page()->backButton()->simulateTouch(engine::ui::TouchEventType::Ended);
  EXPECT_FALSE(c.inlayOpen());
  EXPECT_EQ(tab->page(), nullptr);
  EXPECT_FALSE(c.Panel_inlay()->isVisible());
  EXPECT_FALSE(tab->isEnabled());
}

// The gem overlay spans the whole window on no ground of its own: what the
// other pages show must leave while it is open and come back when it closes.
TEST_F(HeroStandIns, TheGemOverlayShowsNoWordOrButtonOfThePagesUnderIt) {
  director->setTextService(std::make_unique<engine::TtfTextService>());
  own({wearing(1, {{{"ID", 3}, {"Pos", 3}, {"Lvl", 4}, {"InlayGem", {10001, 0, 0, 0}}}})});
  orv::test::inEachLanguage([&] {
    UIHeroAttrController& c = openDefault(ownList({1}), 1);
    engine::Node* window = c.uiWidget()->seekByName("Panel_cen");
    ASSERT_NE(window, nullptr);
    // The seen words and buttons of the window outside the overlay, over
    // the overlay's seen words and buttons.
    auto under = [&] {
      std::vector<engine::Rect> over;
      std::vector<std::pair<std::string, engine::Rect>> rest;
      std::function<void(const engine::Node&, bool)> walk = [&](const engine::Node& n, bool inOverlay) {
        if (!n.isVisible()) return;
        inOverlay = inOverlay || &n == c.Panel_inlay();
        std::string what;
        if (auto* t = dynamic_cast<const engine::ui::Text*>(&n)) what = t->getString();
        if (auto* b = dynamic_cast<const engine::ui::Button*>(&n)) what = "button " + b->getName();
        if (!what.empty()) {
          const engine::Rect box = orv::test::worldBox(n);
          if (inOverlay)
            over.push_back(box);
          else
            rest.emplace_back(what, box);
        }
        for (const auto& k : n.getChildren()) walk(*k, inOverlay);
      };
      walk(*window, false);
      EXPECT_FALSE(over.empty()) << "the overlay shows nothing";
      std::vector<std::string> out;
      for (const auto& [what, box] : rest)
        if (std::any_of(over.begin(), over.end(), [&](const engine::Rect& o) { return orv::test::boxesOverlap(box, o); }))
          out.push_back(what);
      return out;
    };
    c.onInlayClick();
    runFor(0.1);
    ASSERT_TRUE(c.inlayOpen());
    EXPECT_EQ(under(), std::vector<std::string>{});
    // Its back button brings the header, the open tab and the tab row back.
    auto* tab = dynamic_cast<HeroInlayPanel*>(c.inlayPanel());
    ASSERT_TRUE(tab && tab->page() && tab->page()->backButton());
    tab->page()->backButton()->simulateTouch(engine::ui::TouchEventType::Began);
    tab->page()->backButton()->simulateTouch(engine::ui::TouchEventType::Ended);
    EXPECT_FALSE(c.Panel_inlay()->isVisible());
    for (auto* page : {c.basePanel(), c.contentPanel()}) EXPECT_TRUE(page->isVisible()) << page->getName();
    for (int t = UIHeroAttrController::kAttrTab; t <= UIHeroAttrController::kArtifactTab; ++t)
      EXPECT_TRUE(c.tabButton(t)->isVisible()) << t;
    close();
  });
}

TEST_F(HeroStandIns, ABagChangeReRatesTheStripsHero) {
  own({heroRecord(1, 21, 3, 30)});
  UIHeroAttrController& c = openDefault(ownList({1}), 1);
  auto* strip = dynamic_cast<equipPanel*>(c.equipPanel());
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->slotButton(3)->getState(), 1);
  // A weapon the hero can wear reaches the bag: the empty weapon slot can dress it.
  BagM->addGoods(1, 1);
  ObjNotificationM->postEvent(BAG_ADD_GOODS);
  EXPECT_EQ(strip->slotButton(3)->getState(), 3);
}

TEST_F(HeroStandIns, AnotherPlayersEmptySlotOnlyToasts) {
  std::shared_ptr<Hero> stranger = Hero::create(heroRecord(9, 40, 4, 60), HeroOptions{true, false});
  ASSERT_TRUE(stranger);
  UIHeroAttrController& c = openDefault({HeroListEntry::of(stranger)}, 1, true);
  auto* strip = dynamic_cast<equipPanel*>(c.equipPanel());
  ASSERT_NE(strip, nullptr);
  strip->onSlot(2);
  EXPECT_EQ(c.equipSelectorPanel(), nullptr);
  EXPECT_EQ(toasts(), std::vector<std::string>{"Nothing is worn in this slot"});
}

TEST_F(HeroStandIns, TheArtifactTabShowsTheShownHeroAndTheScreenFollowsItsEvents) {
  auto armed = [](int id) {
    Json h = heroRecord(id, 21, 3, 40);
    h["ArtifactLvl"] = 3;
    h["ArtifactStar"] = 1;
    return h;
  };
  own({armed(1), armed(2), armed(3)});
  UIHeroAttrController& c = openDefault(ownList({1, 2, 3}), 1, std::nullopt);
  c.onAfClick();
  auto* af = dynamic_cast<artifactPanel*>(c.artifactPanel());
  ASSERT_NE(af, nullptr);
  EXPECT_TRUE(af->canUseBreakDown());
  const Artifact* artifact = HeroM->getHeroById(1)->getArtifactObj();
  ASSERT_NE(artifact, nullptr);
  EXPECT_EQ(af->levelLabel().getString(), "Lv.3");
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(af->rows().title(i).getString(), artifact->getAttrName()[static_cast<size_t>(i - 1)]);

  // A resonance item jumps to hero 3: the attribute tab and hero 3 show.
  ObjNotificationM->postEvent(QUICK_TO_HERO, EventData{{"id", 3}});
  EXPECT_EQ(c.key(), 3);
  EXPECT_EQ(c.curSelModel(), UIHeroAttrController::kAttrTab);
  // An awakening of another hero leaves the shown one alone.
  ObjNotificationM->postEvent(HERO_AWKEN, EventData{{"heroObj", 1}});
  EXPECT_EQ(c.key(), 3);
  EXPECT_EQ(c.heroObj()->getData().id, 3);
  // Back on the tab, it shows hero 3; a resonance change redraws the marker.
  c.onAfClick();
  EXPECT_EQ(af->heroObj(), c.heroObj());
  ObjNotificationM->postEvent(RESONATE_UPDATE);
  ASSERT_NE(c.resonateMarker(), nullptr);
  EXPECT_EQ(c.resonateMarker()->isVisible(), c.heroObj()->getArtifactObj()->getResonateFlag());
}

}  // namespace
}  // namespace orv::app::hero_screen_test
