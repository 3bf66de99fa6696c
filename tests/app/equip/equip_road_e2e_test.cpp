// The equipment tab end to end: the client plays against the built server on
// the equipment player's record. From the main menu's hero list the player
// opens hero 1, dresses the empty accessory slot from its lists (holding an
// icon for the comparison first), strengthens the worn weapon by holding the
// button and then on the quick sheet, composes the better weapon out of it
// (its take-off first), and takes the armour off with its refund. After each
// step the client's bag, coins, worn items and hero power show what the
// server's state holds, and a second login shows the same. The lists, the
// panel of the armour with its gems, the strengthening page and the compose
// tree one level down are kept as pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/devworld/ShotKeeper.h"
#include "app/equip/MaterialSheetView.h"
#include "app/devworld/HeroScreenRoad.h"
#include "app/login/DevServerClient.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/props/strensubitemprop.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/equip/EquipLinkButton.h"
#include "app/uitab/common/goodsIcon/uiBagGoodsIcon.h"
#include "app/uitab/common/equip/EquipMaterialMsg.h"
#include "app/uitab/common/powerUp.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/heroEquip/equipPanel.h"
#include "app/uitab/heroAttr/heroEquipSelector/compare/EquipCompare.h"
#include "app/uitab/heroAttr/heroEquipSelector/cultivate/EquipComMain.h"
#include "app/uitab/heroAttr/heroEquipSelector/cultivate/EquipStrenMain.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroCurEquip.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLst.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstAll.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstAllSelItem.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipSelector.h"
#include "app/uitab/heroEquip/EquipCompChart.h"
#include "app/uitab/heroEquip/EquipCompIndicator.h"
#include "app/uitab/heroEquip/EquipCompPanel.h"
#include "app/uitab/heroEquip/EquipStrenPanel.h"
#include "app/uitab/heroPanel/UIHeroPanelController.h"
#include "app/uitab/heroPanel/heroLayoutView/OwnedRosterGrid.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/WidgetHelper.h"
#include "platform/FileSystem.h"
#include "support/CheckoutPaths.h"

namespace orv::app {
namespace {

using nlohmann::json;

constexpr const char* kAccount = "40404";
constexpr int kHero = 1;
constexpr int kAccessory = 1025, kWeapon = 1, kBetterWeapon = 2, kArmour = 503, kScroll = 28001;
constexpr int kStone = 26001, kOneHoleArmour = 502;

class EquipRoad : public HeroScreenRoad {
 protected:
  Hero& hero() { return *HeroM->getHeroById(kHero); }
  equipPanel& strip(UIHeroAttrController& d) { return *dynamic_cast<equipPanel*>(d.equipPanel()); }
  heroEquipSelector* tab(UIHeroAttrController& d) { return dynamic_cast<heroEquipSelector*>(d.equipSelectorPanel()); }

  // A finger on the middle of a widget, held until `letGo`.
  engine::Vec2 middleOf(const engine::Node& n) {
    const engine::Size s = n.getContentSize();
    return n.convertToWorldSpace({s.width / 2, s.height / 2});
  }
  void press(const engine::Node& n) {
    held_ = middleOf(n);
    touch(engine::TouchPhase::Began, held_.x, held_.y);
  }
  void letGo() { touch(engine::TouchPhase::Ended, held_.x, held_.y); }

  // The goods an open refund dialog lists, id -> count shown, in its order.
  void confirm(EquipMaterialMsg& m) {
    auto* ok = engine::ui::seekWidgetByName(m.root().get(), "Button_pbi_confirm");
    ASSERT_NE(ok, nullptr);
    tapNode(*ok);
  }
  int gainTexts(UIHeroAttrController& d) {
    int n = 0;
    for (const auto& c : d.basePanel()->getChildren()) n += dynamic_cast<engine::ui::TextBMFont*>(c.get()) ? 1 : 0;
    return n;
  }

  // The client's bag, coins, worn items and hero power agree with the
  // server's state: every goods id either side knows of, each of the six
  // slots, and the power of a hero built from the server's own record.
  void expectMirrored() {
    const json rec = serverPlayer(kAccount);
    ASSERT_TRUE(rec.is_object());
    std::vector<int> ids = {kAccessory, kWeapon, kBetterWeapon, kArmour, kOneHoleArmour, kScroll, kStone, 26101, 10021, 10031};
    for (const json& e : rec["BagIf"]["GoodsLst"]) ids.push_back(e.value("ID", 0));
    for (int id : ids) EXPECT_EQ(BagM->getNumById(id), heldIn(rec, id)) << "goods " << id;
    EXPECT_EQ(Player->getCoin(), rec["PlayerIf"]["Coin"].get<int64_t>());
    const json* h = heroIn(rec, kHero);
    ASSERT_NE(h, nullptr);
    for (int pos = 1; pos <= 6; ++pos) {
      SCOPED_TRACE("slot " + std::to_string(pos));
      const json* theirs = nullptr;
      for (const json& e : (*h)["EquipIf"])
        if (e.value("Pos", 0) == pos) theirs = &e;
      const HeroEquip* mine = hero().getEquipByDressPos(pos);
      ASSERT_EQ(mine != nullptr, theirs != nullptr);
      if (!mine) continue;
      EXPECT_EQ(mine->getId(), (*theirs)["ID"].get<int>());
      EXPECT_EQ(mine->getLvl(), (*theirs)["Lvl"].get<int>());
      std::vector<int> gems((*theirs)["InlayGem"].begin(), (*theirs)["InlayGem"].end());
      EXPECT_EQ(std::vector<int>(mine->getInlayGemLst().begin(), mine->getInlayGemLst().end()), gems);
    }
    auto copy = Hero::create(*h, HeroOptions{false, false});
    ASSERT_TRUE(copy);
    EXPECT_EQ(hero().getPower(), copy->getPower());
  }

  engine::Vec2 held_{};
  ShotKeeper shots{*director, "equip-road-shots"};
};

// The shared player's and the full team's rosters open on a hero who wears
// something, so that the equipment tab has a worn item to open the
// equipment screen from.
TEST_F(EquipRoad, TheSharedAndTheFullAccountsLeadTheirRosterWithADressedHero) {
  server = std::make_unique<DevServerProcess>(serverDir);
  bool first = true;
  for (const char* account : {"12345", "77777"}) {
    SCOPED_TRACE(account);
    if (first) ASSERT_NO_FATAL_FAILURE(enterMainCity(account));
    else ASSERT_NO_FATAL_FAILURE(logInAgain(account));
    first = false;
    ObjNotificationM->postEvent(Menu::kMenuEvent, json{{"name", "Fendohero"}});
    runFor(0.3);
    UIControlPtr list = screen(UIHeroPanelController::kScreenName);
    auto* roster = list ? dynamic_cast<UIHeroPanelController*>(list->getControler()) : nullptr;
    ASSERT_NE(roster, nullptr);
    auto* grid = dynamic_cast<OwnedRosterGrid*>(roster->ownedGrid(1));
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->entries().size(), grid->canNum());
    const int lead = grid->entries()[grid->canNum()].heroId;
    const Hero* h = HeroM->getHeroById(lead);
    ASSERT_NE(h, nullptr);
    EXPECT_GT(h->getEquipNum(), 0) << "hero " << lead << " wears nothing";
    // Its screen's equipment tab shows the worn weapon, whose icon opens the
    // equipment screen of that slot.
    UIHeroAttrController* detail = openHero(lead);
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->heroObj()->getData().id, lead);
    ASSERT_NE(strip(*detail).slotButton(3), nullptr);
    tapNode(strip(*detail).slotButton(3)->uiBtn());
    runFor(0.5);
    heroEquipSelector* t = tab(*detail);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->curEquip()->getIsVisible());
    ASSERT_NE(t->curEquip()->icon(), nullptr);
    tapNode(*t->curEquip()->icon());
    runFor(1.0);
    EXPECT_NE(screen("uiHeroEquip"), nullptr);
  }
}

TEST_F(EquipRoad, DressStrengthenComposeAndTakeOffAreWrittenAndKeptAcrossALogin) {
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity(kAccount));
  ASSERT_NO_FATAL_FAILURE(expectMirrored());
  const auto& table = props::strensubitemprop();

  UIHeroAttrController* detail = openHero(kHero);
  ASSERT_NE(detail, nullptr);
  ASSERT_EQ(detail->heroObj()->getData().id, kHero);
  equipPanel& bar = strip(*detail);
  // The strip shows the ratings: the accessory to put on (either accessory
  // slot), the weapon that makes a better one, the strengthened armour with
  // nothing to do for want of stones; the rest empty.
  const std::vector<std::optional<int>> states = {3, 3, 5, 1, 7, 1};
  for (int pos = 1; pos <= 6; ++pos) {
    ASSERT_NE(bar.slotButton(pos), nullptr);
    EXPECT_EQ(bar.slotButton(pos)->getState(), states[static_cast<size_t>(pos - 1)]) << pos;
  }

  // ---- slot 1: the lists, a held icon's comparison, the marked row's dress ----
  tapNode(bar.slotButton(1)->uiBtn());
  runFor(0.5);
  heroEquipSelector* t = tab(*detail);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->getPosID(), 1);
  ASSERT_TRUE(t->lists()->isVisible());
  heroEquipLstAll* all = t->lists()->getLstAllPanel();
  ASSERT_NE(all, nullptr);
  ASSERT_TRUE(all->selRowShown());
  ASSERT_EQ(all->selRow()->getID(), kAccessory);
  EXPECT_TRUE(all->selRow()->marked());
  EXPECT_GT(shots.keep("empty_slot_lists.png", engine::Rect(420, 60, 660, 520)), 20u);

  ASSERT_FALSE(all->icons().empty());
  press(*all->icons()[0]);
  runFor(0.2);
  ASSERT_NE(t->compare(), nullptr);
  EXPECT_TRUE(t->compare()->isVisible());
  EXPECT_FALSE(detail->backButton()->isVisible());
  letGo();
  runFor(0.2);
  EXPECT_FALSE(t->compare()->isVisible());
  EXPECT_TRUE(detail->backButton()->isVisible());

  const int64_t power0 = hero().getPower();
  tapNode(*all->selRow()->button());
  ASSERT_TRUE(until([&] { return hero().getEquipByDressPos(1) != nullptr; }));
  runFor(0.5);
  EXPECT_EQ(hero().getEquipByDressPos(1)->getId(), kAccessory);
  EXPECT_GT(hero().getPower(), power0);
  EXPECT_GT(gainTexts(*detail), 0);  // the item's gains fly over the screen
  EXPECT_NE(firstOn<powerUp>(*director->getRunningScene()), nullptr);
  EXPECT_EQ(bar.slotButton(1)->getState(), 6);  // coin pays its first levels
  EXPECT_EQ(bar.slotButton(2)->getState(), 1);  // the bag holds no other accessory
  EXPECT_TRUE(t->curEquip()->getIsVisible());
  ASSERT_NO_FATAL_FAILURE(expectMirrored());
  runFor(3.0);

  // ---- slot 3: the strengthening page, held, then the quick sheet ----
  tapNode(bar.slotButton(3)->uiBtn());
  runFor(0.5);
  ASSERT_EQ(t->getPosID(), 3);
  ASSERT_TRUE(t->curEquip()->getIsVisible());
  ASSERT_NE(t->curEquip()->strenButton(), nullptr);
  tapNode(*t->curEquip()->strenButton());
  runFor(0.5);
  ASSERT_NE(t->strenPage(), nullptr);
  EquipStrenPanel* sp = t->strenPage()->strenPanel();
  ASSERT_NE(sp, nullptr);
  EXPECT_EQ(sp->levelMark()->getString(), "+18");
  EXPECT_GT(shots.keep("strengthening_page.png", engine::Rect(150, 60, 836, 520)), 20u);

  // Held: one level a finished effect, never a second request out.
  const HeroEquip* weapon = hero().getEquipByDressPos(3);
  ASSERT_NE(weapon, nullptr);
  int64_t coin = Player->getCoin();
  press(*sp->strenButton());
  int most = 0;
  ASSERT_TRUE(until(
      [&] {
        most = std::max(most, sp->requestsSent() - (hero().getEquipByDressPos(3)->getLvl() - 18));
        return hero().getEquipByDressPos(3)->getLvl() >= 21;
      },
      30.0, 1.0 / 32));
  letGo();
  ASSERT_TRUE(until([&] { return !sp->strening(); }, 30.0, 1.0 / 32));
  runFor(1.0);
  const int held = hero().getEquipByDressPos(3)->getLvl();
  EXPECT_GE(held, 21);
  EXPECT_EQ(sp->requestsSent(), held - 18);
  EXPECT_LE(most, 1);
  for (int l = 18; l < held; ++l) coin -= *table.getEquipToNextLvlNeedCoin(kWeapon, l);
  EXPECT_EQ(Player->getCoin(), coin);
  EXPECT_EQ(sp->levelMark()->getString(), "+" + std::to_string(held));
  ASSERT_NO_FATAL_FAILURE(expectMirrored());

  // The quick sheet: one request up to the team level.
  tapNode(*sp->quickButton());
  runFor(0.3);
  ASSERT_NE(sp->sheet(), nullptr);
  const int sentBefore = sp->requestsSent();
  confirm(*sp->sheet());
  ASSERT_TRUE(until([&] { return hero().getEquipByDressPos(3)->getLvl() == Player->getLvl(); }, 30.0, 1.0 / 32));
  runFor(2.0);
  EXPECT_EQ(sp->requestsSent(), sentBefore + 1);
  EXPECT_EQ(bar.slotButton(3)->strenLab().getString(), std::to_string(Player->getLvl()));
  ASSERT_NO_FATAL_FAILURE(expectMirrored());
  tapNode(*t->strenPage()->closeButton());
  runFor(0.5);
  EXPECT_EQ(t->strenPage(), nullptr);

  // ---- slot 3's compose: the tree, one level down and back, the take-off first ----
  ASSERT_TRUE(t->curEquip()->getIsVisible());
  ASSERT_EQ(bar.slotButton(3)->getState(), 5);
  ASSERT_NE(t->curEquip()->thirdButton(), nullptr);
  ASSERT_TRUE(t->curEquip()->thirdButton()->isVisible());
  tapNode(*t->curEquip()->thirdButton());
  runFor(0.5);
  ASSERT_NE(t->comPage(), nullptr);
  EquipCompPanel* tree = t->comPage()->compPanel();
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->targetId(), kBetterWeapon);
  EXPECT_EQ(tree->level().isStuff, 1u);  // the worn weapon stands in
  size_t scrollAt = tree->materials().size();
  for (size_t i = 0; i < tree->materials().size(); ++i)
    if (tree->materials()[i].ID == kScroll) scrollAt = i;
  ASSERT_LT(scrollAt, tree->materials().size());
  tapNode(*tree->chart()->childs()[scrollAt].ui);
  runFor(0.5);
  ASSERT_EQ(tree->depth(), 2);
  EXPECT_EQ(tree->targetId(), kScroll);
  EXPECT_GT(shots.keep("compose_tree_depth_2.png", engine::Rect(150, 60, 836, 520)), 20u);
  tapNode(*tree->indicator()->crumb(1));
  runFor(0.5);
  ASSERT_EQ(tree->depth(), 1);
  ASSERT_EQ(tree->targetId(), kBetterWeapon);

  tapNode(*tree->confirmButton());
  runFor(0.3);
  ASSERT_NE(t->msg(), nullptr);  // the weapon was strengthened: its refund first
  const int level = hero().getEquipByDressPos(3)->getLvl();
  EXPECT_EQ(t->msg()->getCostValue(), table.getBackToPlayerCoin(kWeapon, level));
  confirm(*t->msg());
  ASSERT_TRUE(until([&] { return BagM->getNumById(kBetterWeapon) == 1; }, 30.0, 1.0 / 32));
  ASSERT_TRUE(until([&] { return t->comPage() == nullptr; }, 30.0, 1.0 / 32));
  runFor(0.5);
  EXPECT_EQ(hero().getEquipByDressPos(3), nullptr);
  EXPECT_EQ(BagM->getNumById(kWeapon), 0);
  EXPECT_EQ(BagM->getNumById(kScroll), 0);
  EXPECT_TRUE(t->lists()->isVisible());
  EXPECT_FALSE(t->curEquip()->getIsVisible());
  ASSERT_NO_FATAL_FAILURE(expectMirrored());

  // ---- slot 5: the panel of the armour with two gems, its take-off ----
  tapNode(bar.slotButton(5)->uiBtn());
  runFor(0.5);
  ASSERT_EQ(t->getPosID(), 5);
  ASSERT_TRUE(t->curEquip()->getIsVisible());
  EXPECT_GT(shots.keep("armour_with_two_gems.png", engine::Rect(420, 60, 660, 520)), 20u);
  const HeroEquip* armour = hero().getEquipByDressPos(5);
  ASSERT_NE(armour, nullptr);
  const int armourLvl = armour->getLvl();
  std::vector<std::pair<int64_t, std::string>> refund;
  for (const auto& [id, n] : table.getStrenSubItems(kArmour, armourLvl)) refund.emplace_back(id, EncImg::countText(n));
  refund.emplace_back(10021, EncImg::countText(1));
  refund.emplace_back(10031, EncImg::countText(1));
  tapNode(*t->curEquip()->undressButton());
  runFor(0.3);
  ASSERT_NE(t->msg(), nullptr);
  EXPECT_EQ(listedGoods(*t->msg()), refund);
  EXPECT_EQ(t->msg()->getCostValue(), table.getBackToPlayerCoin(kArmour, armourLvl));
  const int64_t before = Player->getCoin();
  confirm(*t->msg());
  ASSERT_TRUE(until([&] { return hero().getEquipByDressPos(5) == nullptr; }, 30.0, 1.0 / 32));
  runFor(0.5);
  EXPECT_EQ(Player->getCoin(), before + table.getBackToPlayerCoin(kArmour, armourLvl));
  EXPECT_EQ(BagM->getNumById(kArmour), 1);
  EXPECT_TRUE(t->lists()->isVisible());
  ASSERT_NO_FATAL_FAILURE(expectMirrored());
  const int64_t power = hero().getPower();
  runFor(3.0);

  // ---- a second login reads the same from the server ----
  ASSERT_NO_FATAL_FAILURE(logInAgain(kAccount));
  EXPECT_EQ(hero().getEquipByDressPos(1)->getId(), kAccessory);
  EXPECT_EQ(hero().getEquipByDressPos(3), nullptr);
  EXPECT_EQ(hero().getEquipByDressPos(5), nullptr);
  EXPECT_EQ(BagM->getNumById(kBetterWeapon), 1);
  EXPECT_EQ(hero().getPower(), power);
  ASSERT_NO_FATAL_FAILURE(expectMirrored());
}

// The equipment player holding a one-hole armour as well: replacing the armour
// with its two gems keeps its level, carries the first gem over and returns
// the other with the old armour.
TEST_F(EquipRoad, AReplacementCarriesTheLevelAndTheFirstGemAndReturnsTheRest) {
  auto text = fs::readFile(std::string(orv::test::devserverFixturesDir()) + "/entergame.40404.json");
  ASSERT_TRUE(text);
  json rec = json::parse(*text);
  rec["BagIf"]["GoodsLst"].push_back({{"ID", kOneHoleArmour}, {"Num", 1}});
  rec["BagIf"]["Num"] = rec["BagIf"]["GoodsLst"].size();
  serverDir.write("fixtures/entergame.40404.json", rec.dump(1));
  server = std::make_unique<DevServerProcess>(serverDir);
  ASSERT_NO_FATAL_FAILURE(enterMainCity(kAccount));
  ASSERT_EQ(BagM->getNumById(kOneHoleArmour), 1);

  UIHeroAttrController* detail = openHero(kHero);
  ASSERT_NE(detail, nullptr);
  equipPanel& bar = strip(*detail);
  tapNode(bar.slotButton(5)->uiBtn());
  runFor(0.5);
  heroEquipSelector* t = tab(*detail);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->curEquip()->getIsVisible());
  const int lvl = hero().getEquipByDressPos(5)->getLvl();
  tapNode(*t->curEquip()->replaceButton());
  runFor(0.5);
  ASSERT_TRUE(t->lists()->isVisible());
  heroEquipLstAll* all = t->lists()->getLstAllPanel();
  ASSERT_NE(all, nullptr);
  uiBagGoodsIcon* icon = nullptr;
  for (const auto& i : all->icons())
    if (i->getId() == kOneHoleArmour) icon = i.get();
  ASSERT_NE(icon, nullptr);
  tapNode(*icon);
  runFor(0.3);
  ASSERT_TRUE(all->selRowShown());
  ASSERT_EQ(all->selRow()->getID(), kOneHoleArmour);
  tapNode(*all->selRow()->button());
  runFor(0.3);
  ASSERT_NE(t->msg(), nullptr);  // one hole for two gems: the second comes back
  EXPECT_EQ(listedGoods(*t->msg()), (std::vector<std::pair<int64_t, std::string>>{{10031, EncImg::countText(1)}}));
  EXPECT_EQ(t->msg()->getCostValue(), 0);
  confirm(*t->msg());
  ASSERT_TRUE(until([&] {
    const HeroEquip* e = hero().getEquipByDressPos(5);
    return e && e->getId() == kOneHoleArmour;
  }));
  runFor(0.5);
  const HeroEquip* now = hero().getEquipByDressPos(5);
  EXPECT_EQ(now->getLvl(), lvl);
  EXPECT_EQ(now->getInlayGemLst(), (std::array<int, 4>{10021, 0, 0, 0}));
  EXPECT_EQ(BagM->getNumById(kArmour), 1);
  EXPECT_EQ(BagM->getNumById(kOneHoleArmour), 0);
  EXPECT_EQ(BagM->getNumById(10031), 1);
  EXPECT_TRUE(t->curEquip()->getIsVisible());
  ASSERT_NO_FATAL_FAILURE(expectMirrored());
  runFor(3.0);

  ASSERT_NO_FATAL_FAILURE(logInAgain(kAccount));
  ASSERT_NE(hero().getEquipByDressPos(5), nullptr);
  EXPECT_EQ(hero().getEquipByDressPos(5)->getId(), kOneHoleArmour);
  ASSERT_NO_FATAL_FAILURE(expectMirrored());
}

}  // namespace
}  // namespace orv::app
