// The special lines' hubs over a scripted game server: the trial ground's
// and the challenge realm's cards with their plays left, their hero limits
// and their closed levels, the way from a level to its pre-battle screen and
// to the start request (a refusal keeps the player there), and the trial
// ground's way on to the challenge realm behind its own level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/battleReadyNew/ReadyTestSupport.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "support/ScreenFixture.h"
#include "app/models/FmtM.h"
#include "app/models/Player.h"
#include "app/props/buildopenprop.h"
#include "app/props/speinsprop.h"
#include "app/uitab/battleReadyNew/UISpeInsBattleReadyControllerNew.h"
#include "app/uitab/speIns/speInsHubKinds.h"
#include "app/uitab/speIns/uiSpeInsController.h"
#include "support/CampaignProgress.h"
#include "support/InEachLanguage.h"

#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/ImageView.h"
#include "support/WorldBox.h"

namespace orv::app::models_test::speins_hub_test {
namespace {

using Json = nlohmann::json;

class SpeInsHub : public ScreenFixture {
 protected:
  SpeInsHub() {
    ready::readyRoster({1, 2, 3});
    ready::readyLineUp(FMT_NORMAL_INS, {ready::readySlot(1), ready::readySlot(2), ready::readySlot(3)});
    MenuM->hooks().player = []() -> std::optional<PlayerView> {
      return PlayerView{static_cast<int>(Player->getLvl()), "Aster", 0};
    };
    atLevel(openLevel(SPEINS_OPEN));
  }
  static int openLevel(int key) { return props::buildopenprop().getProp(key)->OpenLevel; }
  void atLevel(int level) { Player->setLvl(level); }
  uiSpeInsController* openHub(bool realm) {
    hubUi = realm ? MenuM->clickMidSpeIns() : MenuM->clickLifestream();
    EXPECT_TRUE(hubUi);
    runFor(0.2);
    return hubUi ? dynamic_cast<uiSpeInsController*>(hubUi->getControler()) : nullptr;
  }
  uiSpeInsController& hub() { return *dynamic_cast<uiSpeInsController*>(hubUi->getControler()); }
  void tapNodeAndSettle(engine::ui::Widget& w) {
    tapNode(w);
    runFor(0.3);
  }
  bool readyOpen() const { return !ScenesM->realNamesOf(UISpeInsBattleReadyControllerNew::kName).empty(); }
  std::string hubToast() { return ready::toastTextOn(*hubUi->getLayer()).value_or(""); }
  static std::string tries(int left, int max) {
    return getLangTxt("今日剩余次数: ") + std::to_string(left) + "/" + std::to_string(max);
  }
  static int maxOf(int line) { return props::speinsprop().getProp(line, 1)->MaxCount; }

  UIControlPtr hubUi;
};

TEST_F(SpeInsHub, EachHubShowsItsLinesWithTheirPlaysLeftLimitsAndDrops) {
  atLevel(openLevel(MID_SPEINS_OPEN));
  orv::test::setSpecialStage(TRIAL_START_INS_ID + 1, 1, 1);
  struct Case {
    bool realm;
    const char* screen;
    std::vector<int> lines;
  };
  for (const Case& c : {Case{false, speins_hub::kTrialScreen, {SPEINS_SELT_YPE_TRIAL, SPEINS_SELT_YPE_BONE}},
                        Case{true, speins_hub::kRealmScreen,
                             {SPEINS_SELT_YPE_MAN, SPEINS_SELT_YPE_KNIFE, SPEINS_SELT_YPE_WOMAN, SPEINS_SELT_YPE_MAGIC}}}) {
    SCOPED_TRACE(c.screen);
    auto* h = openHub(c.realm);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(hubUi->getName(), c.screen);
    ASSERT_EQ(h->cards().size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
      const speInsLineCard& card = *h->cards()[i];
      EXPECT_EQ(card.line(), c.lines[i]);
      EXPECT_EQ(card.nameLabel().getString(), speins_hub::lineName(c.lines[i]));
      EXPECT_EQ(card.levelCount(), 2);
      EXPECT_GT(card.dropCount(), 0u);
      EXPECT_EQ(card.limitLabel().getString(), speins_hub::limitText(c.lines[i]));
      // The line's banner stands centred across the card, on its name's line.
      int banners = 0;
      for (const auto& child : card.getChildren()) {
        if (child->getLocalZOrder() != 1 || !dynamic_cast<const engine::ui::ImageView*>(child.get())) continue;
        ++banners;
        const engine::Vec2 at = orv::test::boxCentre(orv::test::worldBox(*child));
        EXPECT_NEAR(at.x, orv::test::boxCentre(orv::test::worldBox(card)).x, 0.5f);
        EXPECT_NEAR(at.y, orv::test::boxCentre(orv::test::worldBox(card.nameLabel())).y, 0.5f);
      }
      EXPECT_EQ(banners, 1);
      // The cards stand side by side inside the screen, none over another.
      const auto box = card.getBoundingBox();
      const auto world = card.getParent()->convertToWorldSpace({box.maxX(), box.maxY()});
      EXPECT_LE(world.x, 1136.5f);
      if (i > 0) {
        EXPECT_GE(box.minX(), h->cards()[i - 1]->getBoundingBox().maxX() - 0.5f);
      }
    }
    EXPECT_EQ(h->realmButton() != nullptr, !c.realm);
    ScenesM->destroyCCSUI(hubUi->getRealName());
    runFor(0.1);
  }
  // One play of the trial line's two, none yet of the bone line's.
  auto* h = openHub(false);
  EXPECT_EQ(h->card(SPEINS_SELT_YPE_TRIAL)->triesLabel().getString(), tries(maxOf(1) - 1, maxOf(1)));
  EXPECT_EQ(h->card(SPEINS_SELT_YPE_BONE)->triesLabel().getString(), tries(maxOf(2), maxOf(2)));
  EXPECT_EQ(speins_hub::limitText(SPEINS_SELT_YPE_MAN), getLangTxt("仅限男性英雄出战"));
  EXPECT_EQ(speins_hub::limitText(SPEINS_SELT_YPE_WOMAN), getLangTxt("仅限女性英雄出战"));
  // A play taken while the hub is open shows at once.
  orv::test::setSpecialStage(TRIAL_START_INS_ID + 1, 1, 2);
  EXPECT_EQ(h->card(SPEINS_SELT_YPE_TRIAL)->triesLabel().getString(), tries(maxOf(1) - 2, maxOf(1)));
}

TEST_F(SpeInsHub, EveryLevelTileStandsInsideItsCardBelowTheBannerInBothLanguages) {
  // The next card is drawn after a card: a tile reaching past its card's
  // edge had its title under the neighbour, one reaching up its top under
  // the line's banner.
  director->setTextService(std::make_unique<engine::TtfTextService>());
  atLevel(openLevel(MID_SPEINS_OPEN));
  orv::test::inEachLanguage([&] {
    for (bool realm : {false, true}) {
      auto* h = openHub(realm);
      ASSERT_NE(h, nullptr);
      for (size_t i = 0; i < h->cards().size(); ++i) {
        const speInsLineCard& card = *h->cards()[i];
        SCOPED_TRACE(card.nameLabel().getString());
        const engine::Rect within = orv::test::worldBox(card);
        const engine::Rect name = orv::test::worldBox(card.nameLabel());
        for (int level = 1; level <= card.levelCount(); ++level) {
          const engine::ui::Button& tile = *card.tile(level);
          const engine::Rect box = orv::test::worldBox(tile);
          EXPECT_TRUE(orv::test::boxWithin(box, within)) << level;
          EXPECT_LE(box.maxY(), name.minY()) << level;
          if (level > 1) {
            EXPECT_FALSE(orv::test::standOnEachOther(box, orv::test::worldBox(*card.tile(level - 1)))) << level;
          }
        }
      }
      ScenesM->destroyCCSUI(hubUi->getRealName());
      runFor(0.1);
    }
  });
}

TEST_F(SpeInsHub, ALaterLevelOpensOnlyOnceTheLevelBeforeHasStarsAndIsGreyedTillThen) {
  struct Case {
    const char* what;
    int stars;  // of the bone line's level 1; -1 for no record (the cases run in this order)
    bool open;
  };
  for (const Case& c : {Case{"never fought", -1, false}, Case{"fought without a star", 0, false},
                        Case{"one star", 1, true}}) {
    SCOPED_TRACE(c.what);
    if (c.stars >= 0) orv::test::setSpecialStage(BONE_START_INS_ID + 1, c.stars, 0);
    auto* h = openHub(false);
    ASSERT_NE(h, nullptr);
    speInsLineCard& bone = *h->card(SPEINS_SELT_YPE_BONE);
    EXPECT_EQ(speInsLineCard::levelOpen(SPEINS_SELT_YPE_BONE, 2), c.open);
    EXPECT_EQ(bone.lockLabel().getString(), c.open ? "" : speInsLineCard::lockText(2));
    // A level still shut is drawn greyed, the first never.
    EXPECT_TRUE(bone.tile(1)->isBright());
    EXPECT_EQ(bone.tile(2)->isBright(), c.open);
    tapNodeAndSettle(*bone.tile(2));
    EXPECT_EQ(readyOpen(), c.open);
    EXPECT_EQ(hubToast(), c.open ? "" : speInsLineCard::lockText(2));
    ScenesM->destroyAllUI();
    runFor(0.1);
  }
}

TEST_F(SpeInsHub, TheWayOnToTheChallengeRealmWaitsForItsOwnLevel) {
  for (int level : {openLevel(MID_SPEINS_OPEN) - 1, openLevel(MID_SPEINS_OPEN)}) {
    SCOPED_TRACE(level);
    atLevel(level);
    auto* h = openHub(false);
    ASSERT_NE(h, nullptr);
    ASSERT_NE(h->realmButton(), nullptr);
    tapNodeAndSettle(*h->realmButton());
    const bool open = level >= openLevel(MID_SPEINS_OPEN);
    EXPECT_EQ(ScenesM->realNamesOf(speins_hub::kRealmScreen).empty(), !open);
    // Below its level the toast stands over the hub the player looks at.
    EXPECT_EQ(hubToast().empty(), open);
    ScenesM->destroyAllUI();
    runFor(0.1);
  }
}

}  // namespace
}  // namespace orv::app::models_test::speins_hub_test
