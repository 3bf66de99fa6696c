// A picture of the arena win pop-up after its cards have parted, in each
// language: the player's card above with the new rank, the beaten
// opponent's below.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/arena/ArenaEntries.h"
#include "app/battle/BDefine.h"
#include "app/devworld/ShotFixture.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/cost/CostM.h"
#include "app/uitab/arena/winWithRankUp.h"
#include "support/ChineseText.h"
#include "support/DrawnTexts.h"
#include "support/InEachLanguage.h"

namespace orv::app::arena_win_shot_test {
namespace {

using Json = nlohmann::json;

class ArenaWinShot : public test::ShotFixture {};

TEST_F(ArenaWinShot, TheCardsAfterTheParting) {
  CostM->init(Json::object());
  Json opp = arena_entries::entry(20001, 12, 5400);
  opp["CurWS"] = 4;
  arenaM->init(Json{{"Rank", 40}, {"CurWS", 2}, {"ChlgerLst", Json::array({opp})}});
  arenaM->setArenaPower(7000);
  arenaM->setCurChlg(arenaM->getChlgerLst().front());
  arenaM->setIsWin(Json{{"BTRlt", battle::BWIN}});
  arenaM->setChlgRest(Json{{"Rank", 12}, {"CurWS", 3}});
  ShotKeeper shots{*director, "pvphall-shots"};
  orv::test::inEachLanguage([&](const std::string& language) {
    auto popup = showArenaWinPopup(*scene);
    ASSERT_TRUE(popup);
    for (int i = 0; i < 32 * 10 && popup->stage() != winWithRankUp::Stage::Settled; ++i) frame();
    ASSERT_EQ(popup->stage(), winWithRankUp::Stage::Settled);
    frame();
    const engine::Size s = director->getVisibleSize();
    EXPECT_GT(shots.keep(("arena_win_popup_" + language + ".png").c_str(),
                         engine::Rect(s.width / 2 - 360, s.height / 2 - 240, 720, 480)),
              8u);
    // The English build's cards read English, the streak line included.
    if (language == "en") {
      for (auto* t : orv::test::shownTexts(*popup)) EXPECT_FALSE(orv::test::hasChineseText(t->getString())) << t->getString();
    }
    popup->removeFromParent();
  });
}

}  // namespace
}  // namespace orv::app::arena_win_shot_test
