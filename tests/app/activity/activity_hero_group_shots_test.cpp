// Pictures of the specific-hero and group-buy panels as the activity screen
// shows them: owned, claimed and unowned heroes, and the union strip over
// its rows.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "app/activity/HeroGroupPanelFixture.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/HeroM.h"
#include "app/models/activity/ActivityFundKinds.h"
#include "app/models/activity/ActivityThresholdKinds.h"
#include "app/models/union/UnionM.h"
#include "app/props/heroprop.h"
#include "app/uitab/activity/content/groupBuy/ContentGroupBuyUnion.h"
#include "app/uitab/activity/content/wantedHero/WantedHeroGo.h"
#include "app/uitab/activity/content/wantedHero/WantedHeroPanel.h"
#include "engine/backend/sdl/TtfTextService.h"

namespace orv::app::activity_test {
namespace {

using Json = nlohmann::json;
namespace go = activityUi::wantedHero;

// Each test fills the shared models first, then builds the activity object, runs its check and
// only then makes the panel, because the picture shows the state found at that point. shoot()
// places the panel and keeps the picture.
class HeroGroupShots : public HeroGroupPanelFixture {
 protected:
  HeroGroupShots() : HeroGroupPanelFixture(engine::HeadlessOptions{true, 1136, 640}) {
    // Set before any panel exists, so that the texts are laid out and drawn with real TrueType
    // glyphs.
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  // Shows the panel where the activity screen puts it, draws and keeps it.
  void shoot(const std::shared_ptr<activityUi::ActivityContentBase>& panel, const char* name) {
    panel->setPosition({400, 60});
    frame();
    frame();
    // The measured area starts at y 130, which is 70 above the panel's origin at y 60, and spans
    // 700 by 400.
    ShotKeeper shots{*director, "activity-hero-group-shots"};
    // The panel's body holds more than one colour: it was drawn.
    EXPECT_GT(shots.keep(name, engine::Rect(400, 130, 700, 400)), 4u);
  }
};

TEST_F(HeroGroupShots, WantedHeroRows) {
  const auto heroes = props::heroprop().rows();
  ASSERT_GE(heroes.size(), 3u);
  // Only the first two heroes are owned, so with the reply below the three rows show three states:
  // owned and unclaimed, owned and claimed, and not owned.
  HeroM->_addHeroFromChipById(heroes[0].ID, 1);
  HeroM->_addHeroFromChipById(heroes[1].ID, 1);
  ActivityObjGetSpecificHero obj(
      dataRows({tableRow(6, 3, heroes[0].ID, go::kArenaShop), tableRow(6, 4, heroes[1].ID, go::kAltar),
                tableRow(6, 5, heroes[2].ID, go::kUnionShop)}));
  // Index 4 is the second row, the one of heroes[1]; rows 3 and 5 stay out of the list and so
  // unclaimed.
  obj.setReceivedData({{"ActType", 6}, {"IdxLst", Json::array({{{"Idx", 4}, {"Num", 1}}})}});
  obj.checkCanReceived();
  shoot(panelOn<activityUi::ContentGetSpecificHero>(&obj), "wanted_hero_panel.png");
}

TEST_F(HeroGroupShots, WantedHeroRowsInEnglish) {
  // The language is chosen before the panel is built, so its texts are made in English from the
  // start. No reply is set here, so neither row is claimed.
  useLanguage("en");
  const auto heroes = props::heroprop().rows();
  ASSERT_GE(heroes.size(), 2u);
  HeroM->_addHeroFromChipById(heroes[0].ID, 1);
  ActivityObjGetSpecificHero obj(
      dataRows({tableRow(6, 3, heroes[0].ID, go::kSoulShop), tableRow(6, 4, heroes[1].ID, go::kHeroCampaign)}));
  obj.checkCanReceived();
  shoot(panelOn<activityUi::ContentGetSpecificHero>(&obj), "wanted_hero_panel_en.png");
}

TEST_F(HeroGroupShots, UnionGroupBuyStrip) {
  UnionM->setPerIf({{"UnionID", 12}});
  // 600 lies above the row values 100 and 500 and below 1000, which puts the union's total between
  // two rows of the strip.
  UnionM->setUnionIf({{"UnionName", "Dawn"}, {"LJRecGold", 600}});
  ActivityObjGroupBuyUnion obj(dataRows({tableRow(48, 3, 100), tableRow(48, 4, 500), tableRow(48, 5, 1000)}));
  obj.checkCanReceived();
  shoot(panelOn<activityUi::ContentGroupBuyUnion>(&obj), "union_group_buy_panel.png");
}

}  // namespace
}  // namespace orv::app::activity_test
