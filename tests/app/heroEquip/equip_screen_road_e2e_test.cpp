// The equipment screen end to end: the built client against the built
// server on the shipped player (hero 1's three-hole weapon in slot 4 holds a
// gem of which the bag has two more). The developer entry opens the screen;
// the hole's gem goes out, up a level and back into its hole through the
// screen's own compose request, and the worn item, the bag and the coin are
// the server's after each step; the way back leads to the holes.
#include <gtest/gtest.h>

#include <string>

#include "app/ScenesM.h"
#include "app/common/ClientConstants.h"
#include "app/host/DevEquip.h"
#include "app/login/DevServerClient.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/common/equip/GemLinkButton.h"
#include "app/uitab/heroEquip/CompEnterPanel.h"
#include "app/uitab/heroEquip/EquipDressController.h"
#include "app/uitab/heroEquip/GemCompPanel.h"
#include "app/uitab/heroEquip/UIHeroEquipController.h"

namespace orv::app {
namespace {

constexpr int kGemSlot = 4;

class EquipScreenRoad : public DevServerClient {
 protected:
  ~EquipScreenRoad() override {
    if (ScenesM)
      for (const std::string& name : ScenesM->realNamesOf(UIHeroEquipController::kName)) ScenesM->destroyCCSUI(name);
  }
  const HeroEquip* weapon() const {
    const Hero* h = HeroM ? HeroM->getHeroById(1) : nullptr;
    return h ? h->getEquipByDressPos(kGemSlot) : nullptr;
  }
  // The worn weapon's holes, the bag's gems of its line and the coin against the server's record.
  void expectRecordsAgree(int line) {
    const nlohmann::json rec = serverPlayer();
    ASSERT_TRUE(rec.is_object());
    EXPECT_EQ(Player->getCoin(), rec["PlayerIf"].value("Coin", int64_t(-1)));
    for (int lvl = 1; lvl <= 9; ++lvl) EXPECT_EQ(BagM->getNumById(line * 10 + lvl), heldIn(rec, line * 10 + lvl));
    const nlohmann::json* hero = heroIn(rec, 1);
    ASSERT_NE(hero, nullptr);
    for (const nlohmann::json& e : (*hero)["EquipIf"])
      if (e.value("Pos", 0) == kGemSlot) {
        ASSERT_TRUE(e["InlayGem"].is_array());
        for (size_t i = 0; i < 4 && i < e["InlayGem"].size(); ++i)
          EXPECT_EQ(weapon()->getInlayGemLst()[i], e["InlayGem"][i].get<int>()) << "hole " << i + 1;
      }
  }
};

TEST_F(EquipScreenRoad, TheHolesGemIsUpgradedIntoItsHoleAsTheServerRecords) {
  server = std::make_unique<DevServerProcess>(serverDir);
  server->waitReady();
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(until([&] { return weapon() != nullptr; }, 30.0, 1.0 / 32));
  int hole = 0;
  for (int h = 1; h <= 4; ++h)
    if (weapon()->getInlayGemLst()[static_cast<size_t>(h - 1)] != 0) hole = h;
  ASSERT_NE(hole, 0);
  const int gem = weapon()->getInlayGemLst()[static_cast<size_t>(hole - 1)];
  ASSERT_NO_FATAL_FAILURE(expectRecordsAgree(gem / 10));

  UIControlPtr ui = runDevEquip(1, kGemSlot);
  ASSERT_TRUE(ui);
  runFor(0.3);
  auto* screen = dynamic_cast<UIHeroEquipController*>(ui->getControler());
  ASSERT_TRUE(screen && screen->controller());
  EquipDressController& c = *screen->controller();
  if (c.getState() == EquipDressController::kReplace) c.pressReturn();  // a better weapon is held: back to the worn one
  ASSERT_EQ(c.getState(), 0);
  // The shipped player stands at the gem fitting's unlock level.
  const auto open = props::buildopenprop().openLevel(INLAY_OPEN);
  ASSERT_TRUE(open && Player->getLvl() >= *open) << "the shipped player's team level opens gem fitting";
  c.pressFeature(EquipDressController::kHoles);
  ASSERT_EQ(c.getState(), 9);
  c.pickHole(*c.gsp()->hole(hole));
  ASSERT_EQ(c.getState(), 10);
  ASSERT_NE(c.gemListPanel()->compEnter(), nullptr) << "the hole's gem with two more held";
  c.gemListPanel()->compEnter()->icon()->touch(std::nullopt);
  ASSERT_EQ(c.getState(), 11);
  ASSERT_TRUE(c.gemCompPanel()->press(false));
  ASSERT_TRUE(
      until([&] { return weapon()->getInlayGemLst()[static_cast<size_t>(hole - 1)] == gem + 1; }, 30.0, 1.0 / 32));
  runFor(3.0);
  EXPECT_EQ(c.getState(), 10);
  ASSERT_NO_FATAL_FAILURE(expectRecordsAgree(gem / 10));

  // Back: the hole's own gem, then the holes.
  c.pressReturn();
  runFor(0.2);
  EXPECT_EQ(c.getState(), 9);
}

}  // namespace
}  // namespace orv::app
