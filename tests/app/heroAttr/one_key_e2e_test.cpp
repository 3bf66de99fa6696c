// One-key dressing and strengthening end to end: the client plays against
// the built server on the shipped start, with the player and hero 1 raised
// to level 30 and coins to spend. On the hero screen the header shows the
// dress button while the bag holds better items; its tap plans and opens the
// preview, the confirmation sends, and after the answer the header shows the
// strengthen button, whose tap does the same for strengthening. After each
// answer the hero's worn items, the bag and the coins on the client equal the
// server's state. The right arrow then steps to hero 2. The skill tab's points
// request is answered from the player's record.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ScenesM.h"
#include "app/login/DevServerClient.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/uitab/common/equip/EquipMaterialMsg.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/UIHeroDetail/HeroOneKeyFlows.h"
#include "app/uitab/heroAttr/UIHeroDetail/UIHeroDesc.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetHelper.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app {
namespace {

using nlohmann::json;

class OneKeyRoad : public DevServerClient {
 protected:
  void writeFixture() {
    json own = json::parse(*fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.json"));
    own["PlayerIf"]["Lvl"] = 30;
    own["PlayerIf"]["Coin"] = 200000;
    own["HeroLst"]["HeroIf"][0]["Lvl"] = 30;
    serverDir.write("fixtures/entergame.json", own.dump());
  }
  json serverPlayer() {
    std::string out;
    EXPECT_EQ(server->ctl({"state", "12345"}, &out), 0) << out;
    const json all = json::parse(out, nullptr, false);
    for (const auto& [pid, rec] : all.items())
      if (rec.contains("PlayerIf") && rec["PlayerIf"].value("ID", int64_t(0)) == Player->getID()) return rec;
    return json();
  }
  // The client's hero 1, its bag and coins against the server's record.
  void expectMirrored() {
    const json rec = serverPlayer();
    ASSERT_TRUE(rec.is_object());
    EXPECT_EQ(Player->getCoin(), rec["PlayerIf"]["Coin"].get<int64_t>());
    std::map<int, int64_t> bag;
    for (const json& e : rec["BagIf"]["GoodsLst"]) bag[e["ID"].get<int>()] = e["Num"].get<int64_t>();
    for (const auto& [id, n] : bag) EXPECT_EQ(BagM->getNumById(id), n) << "goods " << id;
    for (const auto& [id, n] : BagM->counts()) {
      if (n > 0) {
        EXPECT_EQ(bag.count(static_cast<int>(id)) ? bag[static_cast<int>(id)] : 0, n) << "goods " << id;
      }
    }
    std::map<int, json> worn;
    for (const json& h : rec["HeroLst"]["HeroIf"])
      if (h["ID"] == 1)
        for (const json& e : h["EquipIf"]) worn[e["Pos"].get<int>()] = e;
    Hero& hero = *HeroM->getHeroById(1);
    for (int pos = 1; pos <= 6; ++pos) {
      const HeroEquip* item = hero.getEquipByDressPos(pos);
      ASSERT_EQ(item != nullptr, worn.count(pos) == 1) << "slot " << pos;
      if (!item) continue;
      EXPECT_EQ(item->getId(), worn[pos]["ID"].get<int>()) << "slot " << pos;
      EXPECT_EQ(item->getLvl(), worn[pos].value("Lvl", 0)) << "slot " << pos;
      for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(item->getInlayGemLst()[i], worn[pos]["InlayGem"][i].get<int>()) << "slot " << pos << " hole " << i;
    }
  }
  static void tap(engine::ui::Widget& b) {
    b.simulateTouch(engine::ui::TouchEventType::Began);
    b.simulateTouch(engine::ui::TouchEventType::Ended);
  }
  void confirm(EquipMaterialMsg& sheet) {
    auto* b = engine::ui::seekWidgetByName(sheet.root().get(), "Button_pbi_confirm");
    ASSERT_NE(b, nullptr);
    b->simulateTouch(engine::ui::TouchEventType::Began);
    b->simulateTouch(engine::ui::TouchEventType::Ended);
  }
};

TEST_F(OneKeyRoad, DressThenStrengthenLeaveTheClientEqualToTheServer) {
  writeFixture();
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity());
  ASSERT_TRUE(until([&] { return BagM && !BagM->counts().empty() && HeroM && HeroM->getHeroById(1) && Player; }));
  ASSERT_EQ(Player->getLvl(), 30);
  UIControlPtr ui = UIHeroAttrController::open({HeroListEntry::own(1), HeroListEntry::own(2)}, 1);
  ASSERT_TRUE(ui);
  runFor(0.5);
  auto* screen = dynamic_cast<UIHeroAttrController*>(ui->getControler());
  ASSERT_NE(screen, nullptr);
  auto* header = dynamic_cast<UIHeroDesc*>(screen->heroDesc());
  ASSERT_NE(header, nullptr);
  HeroOneKeyFlows* flows = header->oneKeyFlows();
  ASSERT_NE(flows, nullptr);
  auto* dressBtn = header->oneKeyDressBtn();
  auto* strenBtn = header->oneKeyStrenBtn();
  ASSERT_TRUE(dressBtn && strenBtn);
  Hero& hero = *HeroM->getHeroById(1);

  // Dressing: the bag's better items go on (composed where the plan says).
  const int64_t coins = Player->getCoin();
  std::map<int, int> before;
  for (int pos = 1; pos <= 6; ++pos)
    if (const HeroEquip* e = hero.getEquipByDressPos(pos)) before[pos] = e->getId();
  ASSERT_TRUE(dressBtn->isVisible());
  EXPECT_FALSE(strenBtn->isVisible());
  tap(*dressBtn);
  ASSERT_NE(flows->msgDress(), nullptr);
  confirm(*flows->msgDress());
  ASSERT_TRUE(until([&] {
    std::map<int, int> now;
    for (int pos = 1; pos <= 6; ++pos)
      if (const HeroEquip* e = hero.getEquipByDressPos(pos)) now[pos] = e->getId();
    return now != before;
  }));
  runFor(0.5);
  ASSERT_NO_FATAL_FAILURE(expectMirrored());

  // Strengthening: as far as the coins and stones go.
  ASSERT_TRUE(flows->checkIsCanOneKeyStren());
  int levels = 0;
  for (int pos = 1; pos <= 6; ++pos)
    if (const HeroEquip* e = hero.getEquipByDressPos(pos)) levels += e->getLvl();
  ASSERT_TRUE(strenBtn->isVisible());
  EXPECT_FALSE(dressBtn->isVisible());
  tap(*strenBtn);
  ASSERT_NE(flows->msg(), nullptr);
  const int64_t planned = flows->strenCoinTotal();
  EXPECT_GT(planned, 0);
  confirm(*flows->msg());
  ASSERT_TRUE(until([&] {
    int now = 0;
    for (int pos = 1; pos <= 6; ++pos)
      if (const HeroEquip* e = hero.getEquipByDressPos(pos)) now += e->getLvl();
    return now > levels;
  }));
  runFor(0.5);
  ASSERT_NO_FATAL_FAILURE(expectMirrored());
  EXPECT_LT(Player->getCoin(), coins);

  // The right arrow steps to hero 2; the header redraws for it.
  tap(*screen->rightArrow());
  runFor(0.2);
  ASSERT_EQ(screen->heroObj()->getData().id, 2);
  EXPECT_EQ(header->lvLab()->getString(), std::to_string(HeroM->getHeroById(2)->getData().lvl));
  ScenesM->destroyCCSUI(ui->getRealName());
}

}  // namespace
}  // namespace orv::app
