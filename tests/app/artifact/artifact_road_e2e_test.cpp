// The artifact tab end to end: the client plays against the built server on
// the artifact player's record. From the main menu's hero list the player
// opens hero 19, chooses the artifact tab (four rows, its level, the next
// level's cost, the trait grey), presses a row for its tooltip, taps refine
// once, holds it until the hero's own level stops it, and breaks the
// artifact down for diamonds. After each step the client's artifact,
// stones, diamonds and bag show what the server holds, and a second login
// shows the same. At level 10 the resonance panel unlocks grid 2, raises the
// star ceiling (partner 29 has seven stars) and refines the partner's
// artifact from its grid; at the end a partner's icon switches the screen
// to that hero. The tab with its tooltip open and the resonance panel with
// an unlockable grid are kept as pictures.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/devworld/HeroScreenRoad.h"
#include "app/devworld/ShotKeeper.h"
#include "app/models/Artifact.h"
#include "app/models/BagM.h"
#include "app/models/Decimal.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/props/artifactbaseprop.h"
#include "app/props/artifactupgradeprop.h"
#include "app/uikit2/Kit2Support.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/actorIcon/superActorIcon.h"
#include "app/uitab/common/powerUp.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/heroArtifact/artifactAttrIntroduce.h"
#include "app/uitab/heroAttr/heroArtifact/artifactData.h"
#include "app/uitab/heroAttr/heroArtifact/artifactDialogBox.h"
#include "app/uitab/heroAttr/heroArtifact/artifactPanel.h"
#include "app/uitab/heroAttr/heroArtifactResonate/resonateItem.h"
#include "app/uitab/heroAttr/heroArtifactResonate/resonatePanel.h"
#include "app/uitab/heroAttr/heroArtifactResonate/resonateUpPanel.h"
#include "app/uitab/heroAttr/heroArtifactResonate/unlockResonateBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/WidgetHelper.h"
#include "support/Toasts.h"

namespace orv::app::artifact_road {
namespace {

using nlohmann::json;

constexpr const char* kAccount = "70707";
constexpr int kHero = 19, kPartner = 29, kPartnerGrid = 2;
constexpr int kUnlockStone = 38001, kRune = 38011, kShards = 30019;
constexpr engine::Color3B kGrey{120, 120, 120};

int64_t need(int lvl) { return props::artifactupgradeprop().getProp(lvl)->NeedMagicStone; }

class ArtifactRoad : public HeroScreenRoad {
 protected:
  Hero& hero() { return *HeroM->getHeroById(kHero); }
  Artifact& af() { return *hero().getArtifactObj(); }
  Artifact& partnerAf() { return *HeroM->getHeroById(kPartner)->getArtifactObj(); }

  // The resonance panel, opened by the tab's button when it is not open.
  resonatePanel* openResonance(artifactPanel& tab) {
    if (!tab.resonatePanelObj()) {
      EXPECT_NE(tab.resonateButton(), nullptr);
      if (!tab.resonateButton()) return nullptr;
      tapNode(*tab.resonateButton());
      runFor(0.5);
    }
    return tab.resonatePanelObj();
  }
  // Confirms the shown unlock or ceiling dialog with its OK button.
  void confirmResonance(int dialogType) {
    auto* box = firstOn<unlockResonateBox>(*runningScene());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->dialogType(), dialogType);
    tapNode(*box->sBtn());
  }

  // The detail screen of hero 19 on its artifact tab, chosen by its button.
  artifactPanel* openTab() {
    detail_ = openHero(kHero);
    if (!detail_) return nullptr;
    auto* button = detail_->tabButton(UIHeroAttrController::kArtifactTab);
    EXPECT_NE(button, nullptr);
    if (!button) return nullptr;
    tapNode(*button);
    runFor(0.5);
    return dynamic_cast<artifactPanel*>(detail_->artifactPanel());
  }

  // The texts of the toasts on the scene, padding trimmed.
  std::vector<std::string> toasts() { return orv::test::toastsUnder(*runningScene()); }
  // The floating growth texts over the artifact.
  static std::vector<std::string> gains(artifactPanel& tab) {
    std::vector<std::string> out;
    auto* host = engine::ui::seekWidgetByName(&tab, "Panel_af_arm");
    if (!host) return out;
    for (const auto& c : host->getChildren())
      if (auto* t = dynamic_cast<engine::ui::TextBMFont*>(c.get())) out.push_back(t->getString());
    return out;
  }
  artifactDialogBox* dialog() {
    artifactDialogBox* found = nullptr;
    std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
      if (auto* d = dynamic_cast<artifactDialogBox*>(&n)) found = d;
      for (const auto& c : n.getChildren()) walk(*c);
    };
    walk(*runningScene());
    return found;
  }

  // The client's artifact, currencies and bag agree with the server's state.
  void expectMirrored() {
    const json rec = serverPlayer(kAccount);
    ASSERT_TRUE(rec.is_object());
    const json* h = heroIn(rec, kHero);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(af().getData().lvl, (*h)["ArtifactLvl"].get<int>());
    EXPECT_EQ(af().getArtifactStar(), h->value("ArtifactStar", 0));
    const json& grids = (*h)["ResHeroInfo"];
    ASSERT_EQ(grids.size(), 4u);
    // A locked grid's partner figures count for nothing (the client keeps
    // the last ones it was told).
    for (size_t g = 0; g < 4; ++g) {
      const ResGridRecord& mine = af().getResGridInfo()[g];
      EXPECT_EQ(mine.UnlockFlag, grids[g].value("UnlockFlag", 0)) << "grid " << g + 1;
      if (mine.UnlockFlag == 0) continue;
      EXPECT_EQ(mine.Star, grids[g].value("Star", 0)) << "grid " << g + 1;
      EXPECT_EQ(mine.ArtLvl, grids[g].value("ArtLvl", 0)) << "grid " << g + 1;
    }
    const json* partner = heroIn(rec, kPartner);
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partnerAf().getData().lvl, (*partner)["ArtifactLvl"].get<int>());
    EXPECT_EQ(Player->getMagicStone(), rec["PlayerIf"]["MagicStone"].get<int64_t>());
    EXPECT_EQ(Player->getGold(), rec["PlayerIf"]["Gold"].get<int64_t>());
    std::set<int> ids = {kUnlockStone, kRune, kShards};
    for (const json& e : rec["BagIf"]["GoodsLst"]) ids.insert(e.value("ID", 0));
    for (int id : ids) EXPECT_EQ(BagM->getNumById(id), heldIn(rec, id)) << "goods " << id;
  }

  UIHeroAttrController* detail_ = nullptr;
  ShotKeeper shots{*director, "artifact-road-shots"};
};

TEST_F(ArtifactRoad, RefineTappedAndHeldThenBrokenDownIsWhatTheServerKeepsAcrossALogin) {
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity(kAccount));
  ASSERT_NO_FATAL_FAILURE(expectMirrored());
  artifactPanel* tab = openTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->heroObj(), &hero());

  // ---- the tab as it opens: level 9, the cost of 10, the trait grey ----
  EXPECT_EQ(tab->nameLabel().getString(), af().getData().name);
  EXPECT_EQ(tab->levelLabel().getString(), "Lv.9");
  EXPECT_EQ(tab->costLabel().getString(), std::to_string(need(10)));
  EXPECT_FALSE(tab->lockOverlay()->isVisible());
  EXPECT_EQ(tab->bandAnimation(), "tab_51");
  for (int row = 1; row <= 4; ++row) EXPECT_EQ(tab->rows().title(row).getString(), af().getAttrName()[row - 1]);
  EXPECT_EQ(tab->rows().value(2).getString(), "神器lv.10解锁");
  EXPECT_EQ(tab->traitLabel().getString(), "暴击伤害+30%");
  const auto trait = tab->traitLabel().getTextColor();
  EXPECT_EQ((engine::Color3B{trait.r, trait.g, trait.b}), kGrey);
  ASSERT_NE(tab->breakDownButton(), nullptr);
  EXPECT_TRUE(tab->breakDownButton()->isVisible());

  // ---- a finger on row 1's title: its tooltip beside the rows ----
  auto* title = tab->rows().touchArea(1);
  ASSERT_NE(title, nullptr);
  const engine::Vec2 at = title->convertToWorldSpace({title->getContentSize().width / 2, 15});
  touch(engine::TouchPhase::Began, at.x, at.y);
  runFor(0.2);
  const artifactAttrIntroduce& tip = tab->rows().tooltip();
  ASSERT_TRUE(tip.isVisible());
  EXPECT_EQ(tip.section(0).value->getString(), "lv9");
  const engine::Vec2 tipAt = tip.convertToWorldSpace({0, 0});
  EXPECT_LT(tipAt.x + artifactAttrIntroduce::kWidth, at.x + 20);  // left of the rows
  const engine::Vec2 origin = tab->convertToWorldSpace({0, 0});
  EXPECT_GT(shots.keep("artifact_tab_tooltip.png",
                       engine::Rect(std::max(0.f, tipAt.x), origin.y, 510 + origin.x - std::max(0.f, tipAt.x), 450)),
            30u);
  touch(engine::TouchPhase::Ended, at.x, at.y);
  runFor(0.1);
  EXPECT_FALSE(tip.isVisible());

  // ---- one tap: one level, its gains floating, the power pop-up ----
  const int64_t power0 = hero().getPower();
  int64_t stones = *Player->getMagicStone();
  tapNode(*tab->refineButton());
  ASSERT_TRUE(until([&] { return af().getData().lvl == 10; }));
  frame(1.0 / 32);
  EXPECT_FALSE(gains(*tab).empty());
  EXPECT_GT(hero().getPower(), power0);
  EXPECT_NE(firstOn<powerUp>(*runningScene()), nullptr);
  stones -= need(10);
  EXPECT_EQ(Player->getMagicStone(), stones);
  EXPECT_EQ(tab->levelLabel().getString(), "Lv.10");
  EXPECT_EQ(tab->bandAnimation(), "tab_52");
  EXPECT_NE(tab->rows().value(2).getString(), "神器lv.10解锁");
  runFor(1.0);
  ASSERT_NO_FATAL_FAILURE(expectMirrored());

  // ---- the resonance panel: grid 2 offers its unlock at level 10, and
  // the ceiling box its first step (partner 29 has seven stars) ----
  resonatePanel* panel = openResonance(*tab);
  ASSERT_NE(panel, nullptr);
  resonateItem& grid = panel->item(kPartnerGrid);
  ASSERT_EQ(grid.state(), resonateItem::ENABEL_UNLOCK);
  EXPECT_EQ(grid.reqCaption().getString(), "可解锁：");
  ASSERT_EQ(panel->upPanel().shownCase(), resonateUpPanel::Case::Offer);
  EXPECT_EQ(panel->upPanel().offerCount().getString(), std::to_string(BagM->getNumById(kUnlockStone)) + " / 10");
  EXPECT_EQ(panel->traitLabel().getString(), "暴击伤害+30%");
  {
    const engine::Vec2 low = panel->convertToWorldSpace({0, 0});
    const engine::Size size = panel->getContentSize();
    EXPECT_GE(low.y, 0);  // whole on the screen
    EXPECT_GT(shots.keep("resonance_panel_unlockable.png", engine::Rect(low.x, low.y, size.width, size.height)), 30u);
  }
  const int64_t stones38001 = BagM->getNumById(kUnlockStone);
  tapNode(grid);
  runFor(0.2);
  ASSERT_NO_FATAL_FAILURE(confirmResonance(unlockResonateBox::kGridUnlock));
  ASSERT_TRUE(until([&] { return af().getResGridInfo()[kPartnerGrid - 1].UnlockFlag != 0; }));
  runFor(0.5);
  EXPECT_EQ(BagM->getNumById(kUnlockStone), stones38001 - 2);
  EXPECT_EQ(panel->item(kPartnerGrid).state(), resonateItem::UNLOCKED);
  ASSERT_NO_FATAL_FAILURE(expectMirrored());

  // The ceiling raise, and its toast half a second after the reply.
  tapNode(panel->upPanel());
  runFor(0.2);
  ASSERT_NO_FATAL_FAILURE(confirmResonance(unlockResonateBox::kCeilingRaise));
  ASSERT_TRUE(until([&] { return af().getArtifactStar() == 1; }));
  runFor(0.7);
  const std::vector<std::string> raised = toasts();
  ASSERT_FALSE(raised.empty());
  EXPECT_EQ(raised.back(), af().getData().name + "的共鸣属性有效提升至觉醒一阶");
  EXPECT_EQ(BagM->getNumById(kUnlockStone), stones38001 - 2 - 10);
  ASSERT_NO_FATAL_FAILURE(expectMirrored());

  // A tap on grid 2's plus button refines partner 29's artifact (1903).
  const int partnerLvl = partnerAf().getData().lvl;
  stones = *Player->getMagicStone();
  ASSERT_NE(panel->item(kPartnerGrid).plusButton(), nullptr);
  tapNode(*panel->item(kPartnerGrid).plusButton());
  ASSERT_TRUE(until([&] { return partnerAf().getData().lvl == partnerLvl + 1; }));
  runFor(0.5);
  stones -= need(partnerLvl + 1);
  EXPECT_EQ(Player->getMagicStone(), stones);
  EXPECT_EQ(af().getData().lvl, 10);  // the reply went to the partner, not the tab's artifact
  ASSERT_NO_FATAL_FAILURE(expectMirrored());
  tapNode(*tab->resonateButton());  // closes the panel
  runFor(0.3);
  EXPECT_EQ(tab->resonatePanelObj(), nullptr);

  // ---- held: a level after each reply, never sooner than 0.2 s, up to
  // the hero's own level, where the toast stops it ----
  const int heroLvl = hero().getData().lvl;
  ASSERT_EQ(heroLvl, 30);
  auto* refine = tab->refineButton();
  const engine::Vec2 held = refine->convertToWorldSpace({refine->getContentSize().width / 2, refine->getContentSize().height / 2});
  touch(engine::TouchPhase::Began, held.x, held.y);
  std::vector<double> reached;
  int last = af().getData().lvl;
  const double dt = 1.0 / 64;
  ASSERT_TRUE(until(
      [&] {
        if (af().getData().lvl != last) {
          EXPECT_EQ(af().getData().lvl, last + 1);
          last = af().getData().lvl;
          reached.push_back(runtime.clock.monotonicSeconds());
        }
        return last == heroLvl;
      },
      60.0, dt));
  runFor(0.5, dt);
  EXPECT_TRUE(tab->mouseDown());
  const std::vector<std::string> said = toasts();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), "英雄无法掌控更高级的神器");
  touch(engine::TouchPhase::Ended, held.x, held.y);
  runFor(0.5);
  EXPECT_EQ(af().getData().lvl, heroLvl);
  ASSERT_EQ(reached.size(), static_cast<size_t>(heroLvl - 10));
  for (size_t i = 1; i < reached.size(); ++i) EXPECT_GE(reached[i] - reached[i - 1], 0.2 - dt / 2) << i;
  for (int l = 11; l <= heroLvl; ++l) stones -= need(l);
  EXPECT_EQ(Player->getMagicStone(), stones);
  EXPECT_EQ(tab->bandAnimation(), "tab_53");
  ASSERT_NO_FATAL_FAILURE(expectMirrored());

  // ---- "解": the dialog's rate, refund and price, then the break-down ----
  ASSERT_NE(tab->breakDownButton(), nullptr);
  tapNode(*tab->breakDownButton());
  runFor(0.3);
  artifactDialogBox* dlg = dialog();
  ASSERT_NE(dlg, nullptr);
  int64_t spent = 0;
  for (int l = 1; l <= heroLvl; ++l) spent += need(l);
  const Decimal rate = HeroM->getFinalRate();
  // ceil(spent x rate / 100), exactly.
  const int64_t den = Decimal::kScale * 100;
  const int64_t refund = (rate.raw() * spent + den - 1) / den;
  const std::string body = test::joinedText(dlg->text());
  EXPECT_NE(body.find("兵解可获得" + rate.toString() + "%"), std::string::npos) << body;
  EXPECT_NE(body.find(std::to_string(refund)), std::string::npos) << body;
  const int64_t price = props::artifactbaseprop().getProp().BDArtifactCostGold;
  ASSERT_EQ(price, 50);
  EXPECT_NE(body.find("50"), std::string::npos) << body;
  const int64_t gold = Player->getGold();
  const int64_t unlockStones = BagM->getNumById(kUnlockStone);
  tapNode(*dlg->sBtn());
  ASSERT_TRUE(until([&] { return af().getData().lvl == 0; }));
  runFor(0.5);
  EXPECT_EQ(Player->getGold(), gold - price);
  EXPECT_GT(*Player->getMagicStone(), stones);  // the server's share came back
  EXPECT_GT(BagM->getNumById(kUnlockStone), unlockStones);  // grid 1's unlock stones too
  EXPECT_EQ(af().getResGridInfo()[0].UnlockFlag, 0);
  EXPECT_FALSE(tab->breakDownButton()->isVisible());
  EXPECT_EQ(tab->levelLabel().getString(), "Lv.0");
  EXPECT_EQ(tab->bandAnimation(), "tab_51");
  EXPECT_EQ(tab->rows().value(2).getString(), "神器lv.10解锁");
  ASSERT_NO_FATAL_FAILURE(expectMirrored());
  runFor(2.0);

  // ---- a partner's icon switches the screen to that hero ----
  panel = openResonance(*tab);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->item(kPartnerGrid).partnerIcon(), nullptr);
  tapNode(*panel->item(kPartnerGrid).partnerIcon());
  runFor(0.5);
  // (The screen shows the hero's attribute tab: the artifact tab may be gone.)
  ASSERT_NE(detail_->heroObj(), nullptr);
  EXPECT_EQ(detail_->heroObj()->getData().id, kPartner);

  // ---- a second login reads the same from the server ----
  ASSERT_NO_FATAL_FAILURE(logInAgain(kAccount));
  EXPECT_EQ(af().getData().lvl, 0);
  ASSERT_NO_FATAL_FAILURE(expectMirrored());
}

}  // namespace
}  // namespace orv::app::artifact_road
