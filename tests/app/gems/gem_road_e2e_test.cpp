// The gem tab end to end: the client plays against the built server on the
// shipped player's record, at the team level that opens gem fitting. Hero 1's detail screen, its gem tab opens slot 4
// (slot 3's white weapon has no hole); the hole's gem is upgraded with the
// two held (out, composed, back in the same hole) and then replaced by the
// level-4 gem of its attribute, an empty hole refuses a second gem of that
// attribute, and one-key fitting and one-key taking out follow. After each
// step the client's bag, coin and the worn item's gems are the server's.
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/devworld/HeroScreenRoad.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/common/equip/EquipUI.h"
#include "app/uitab/common/equip/GemLinkButton.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/heroInlay/HeroInlayPanel.h"
#include "app/uitab/heroEquip/CompEnterPanel.h"
#include "app/uitab/heroEquip/EquipInfoPanel.h"
#include "app/uitab/heroEquip/EquipInlayMain.h"
#include "app/uitab/heroEquip/GemCompPanel.h"
#include "app/uitab/heroEquip/GemInlaySelectPanel.h"
#include "app/uitab/heroEquip/GemListPanel.h"

namespace orv::app {
namespace {

using nlohmann::json;

constexpr int kGemHero = 1, kGemSlot = 4, kHoleGem = 10002, kUpgraded = 10003, kTopGem = 10004;

class GemRoad : public HeroScreenRoad {
 protected:
  Hero& hero() { return *HeroM->getHeroById(kGemHero); }
  const HeroEquip& item() { return *hero().getEquipByDressPos(kGemSlot); }

  // The client's bag, coin and the worn item's gems agree with the server's.
  void expectMirrored() {
    const json rec = serverPlayer();
    ASSERT_TRUE(rec.is_object());
    std::vector<int> ids;
    for (int line = 1000; line <= 1007; ++line)
      for (int lvl = 1; lvl <= 9; ++lvl) ids.push_back(line * 10 + lvl);
    for (int id : ids) EXPECT_EQ(BagM->getNumById(id), heldIn(rec, id)) << "gem " << id;
    EXPECT_EQ(Player->getCoin(), rec["PlayerIf"]["Coin"].get<int64_t>());
    const json* h = heroIn(rec, kGemHero);
    ASSERT_NE(h, nullptr);
    const json* theirs = nullptr;
    for (const json& e : (*h)["EquipIf"])
      if (e.value("Pos", 0) == kGemSlot) theirs = &e;
    ASSERT_NE(theirs, nullptr);
    std::vector<int> gems((*theirs)["InlayGem"].begin(), (*theirs)["InlayGem"].end());
    EXPECT_EQ(std::vector<int>(item().getInlayGemLst().begin(), item().getInlayGemLst().end()), gems);
  }
  EquipInlayMain* page(UIHeroAttrController& d) {
    auto* tab = dynamic_cast<HeroInlayPanel*>(d.inlayPanel());
    return tab ? tab->page() : nullptr;
  }
  // Back in the hole view with the item as `holds` says.
  bool holeViewWith(UIHeroAttrController& d, const std::array<int, 4>& holds) {
    EquipInlayMain* p = page(d);
    return p && !p->gemList() && item().getInlayGemLst() == holds;
  }
};

TEST_F(GemRoad, UpgradeFitAndOneKeysAreWrittenOnTheServer) {
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  // The shipped player opens the gem tab by hand, at the level the gems button asks.
  ASSERT_GE(Player->getLvl(), props::buildopenprop().openLevel(INLAY_OPEN).value_or(1));
  ASSERT_NO_FATAL_FAILURE(expectMirrored());
  UIHeroAttrController* detail = openHero(kGemHero);
  ASSERT_NE(detail, nullptr);
  ASSERT_NE(detail->tabButton(UIHeroAttrController::kInlayTab), nullptr);
  tapNode(*detail->tabButton(UIHeroAttrController::kInlayTab));
  runFor(0.5);
  auto* tab = dynamic_cast<HeroInlayPanel*>(detail->inlayPanel());
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->getPosID(), kGemSlot);
  ASSERT_NE(page(*detail), nullptr);
  ASSERT_EQ(item().getInlayGemLst()[0], kHoleGem);
  ASSERT_EQ(BagM->getNumById(kHoleGem), 2);

  // ---- the upgrade of hole 1's gem, the fitted one the third ----
  EquipInlayMain* p = page(*detail);
  p->holePanel()->select(*p->holePanel()->hole(1));
  runFor(0.3);
  ASSERT_NE(p->gemList(), nullptr);
  ASSERT_NE(p->gemList()->compEnter(), nullptr);
  p->gemList()->compEnter()->icon()->touch(true);
  ASSERT_NE(p->compPanel1(), nullptr);
  ASSERT_TRUE(p->compPanel1()->useInlayGem());
  ASSERT_TRUE(p->compPanel1()->press(false));
  ASSERT_TRUE(until([&] { return holeViewWith(*detail, {kUpgraded, 0, 0, 0}); }));
  runFor(1.0);
  EXPECT_EQ(BagM->getNumById(kHoleGem), 0);
  ASSERT_NO_FATAL_FAILURE(expectMirrored());

  // ---- hole 1's gem replaced by the level-4 one of its own attribute ----
  p = page(*detail);
  p->holePanel()->select(*p->holePanel()->hole(1));
  runFor(0.3);
  ASSERT_NE(p->gemList(), nullptr);
  p->gemList()->setState(GemListPanel::kAll);
  runFor(0.5);
  bool tapped = false;
  for (const auto& r : p->gemList()->allLst())
    if (!tapped && r->ID() == kTopGem) {
      r->touch(true);
      tapped = true;
    }
  ASSERT_TRUE(tapped);
  ASSERT_EQ(p->gemState(), EquipInlayMain::kReplace);
  ASSERT_TRUE(p->gemCard()->buttonBright());
  tapNode(*p->gemCard()->button());
  ASSERT_TRUE(until([&] { return holeViewWith(*detail, {kTopGem, 0, 0, 0}); }));
  runFor(1.0);
  ASSERT_NO_FATAL_FAILURE(expectMirrored());

  // ---- an empty hole: every fitting gem carries hole 1's attribute ----
  p = page(*detail);
  p->holePanel()->select(*p->holePanel()->hole(2));
  runFor(0.3);
  ASSERT_NE(p->gemList(), nullptr);
  ASSERT_EQ(p->gemList()->getSelectedPageID(), GemListPanel::kCanUse);
  ASSERT_EQ(p->gemState(), EquipInlayMain::kFit);
  EXPECT_FALSE(p->gemCard()->buttonBright());
  EXPECT_EQ(p->gemCard()->warningLab()->getString(), getLangTxt("你已经镶嵌了同类宝石"));
  p->doAction();
  runFor(0.5);
  EXPECT_EQ(item().getInlayGemLst()[1], 0);
  p->runGoBackEvent();  // the gem card's back: a fresh page for the slot
  runFor(0.5);

  // ---- one-key fitting, then one-key taking out ----
  p = page(*detail);
  ASSERT_NE(p, nullptr);
  const size_t planned = p->gemVO()->getCanUpGemLst().size();
  if (planned > 0) {
    const std::array<int, 4> before = item().getInlayGemLst();
    p->holePanel()->oneKeyInlay();
    ASSERT_TRUE(until([&] { return item().getInlayGemLst() != before; }));
    runFor(0.5 * static_cast<double>(planned) + 0.5);
    ASSERT_NO_FATAL_FAILURE(expectMirrored());
  }
  p = page(*detail);
  p->holePanel()->onekeyOffload();
  ASSERT_TRUE(until([&] { return item().getInlayGemNum() == 0; }));
  runFor(0.5);
  ASSERT_NO_FATAL_FAILURE(expectMirrored());
}

}  // namespace
}  // namespace orv::app
