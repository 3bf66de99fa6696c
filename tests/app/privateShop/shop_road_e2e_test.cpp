// The merchant's screen end to end: the built client against the built
// server as the side-mode account (its heroes raised for the merchant's
// escort). The router opens the shop on the grid shop, guarded
// by another player; the front goods are bought through the buy box, the
// grid refreshed for gold through its box, the carousel turned by a drag.
// On the soul branch three kinds of soul stones are broken down into hero
// chips and a soul stone bought with them. The other player's bar's
// challenge opens the guard panel, and the attack line-up fights his team
// through the guard-fight loading; a win makes the player the guard. Then
// the merchant's own team takes the post and the same way leads to the
// fight against the escort, whose win makes the player the guard of the
// next term with its own bar. A beaten challenger lights the record marker, which the
// records panel's own tab puts out. Pictures: the carousel after the drag, the
// break-down with three kinds chosen, the own-guard bar, the records panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/battle/BDefine.h"
#include "app/battlem/ShownScreens.h"
#include "app/devworld/ShotKeeper.h"
#include "app/login/DevServerClient.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/privateShop/priShopM.h"
#include "app/uitab/battleSettlement/UIPrivateShopSettlementController.h"
#include "app/uitab/lineup/ui/lineupController.h"
#include "app/uitab/privateShop/bottom/mySelfBottom.h"
#include "app/uitab/privateShop/bottom/otherBottom.h"
#include "app/uitab/privateShop/breakDown/BreakDialog.h"
#include "app/uitab/privateShop/breakDown/breakVal.h"
#include "app/uitab/privateShop/breakDown/goodsIcon.h"
#include "app/uitab/privateShop/breakDown/uiBreak.h"
#include "app/uitab/privateShop/ellipse/privateShopEllipse.h"
#include "app/uitab/privateShop/goodsItem/goodsItem.h"
#include "app/uitab/privateShop/playerInfo/priShopPlayerInfo.h"
#include "app/uitab/privateShop/priShopDialongBox.h"
#include "app/uitab/privateShop/record/privateShopRecord.h"
#include "app/uitab/privateShop/uiPrivateShopController.h"
#include "app/uitab/shop/base/baseBuy.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "engine/ui/WidgetHelper.h"
#include "platform/FileSystem.h"

namespace orv::app::shop_road {
namespace {

constexpr const char* kShopAccount = "50505";

class ShopScreenRoad : public SharedServerRoad<ShopScreenRoad> {
 public:
  // The side-mode record with its heroes strong enough for the merchant's
  // escort (level 30): all at the team level, five stars (five of them
  // stand on the record's shop attack line-up).
  static void writeFixtures(orv::test::TempDir& dir) {
    auto rec = strongSideModeRecord();
    if (!rec) return;
    dir.write("fixtures/entergame.50505.json", rec->dump(1));
    DevServerProcess::copyShipped(dir, "battleend.json");
  }

 protected:
  ShopScreenRoad() : SharedServerRoad(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(takeServer());
    ASSERT_NO_FATAL_FAILURE(enterMainCity(kShopAccount));
    confirmPrompts();
  }

  static std::shared_ptr<priShop::uiPrivateShopController> shop() {
    auto ui = screen(priShop::uiPrivateShopController::kName);
    return ui ? std::dynamic_pointer_cast<priShop::uiPrivateShopController>(ui->controllerPtr()) : nullptr;
  }
  static std::shared_ptr<lineupController> lineup() {
    for (const auto& real : ScenesM->realNamesOf(lineupController::kScreenName))
      if (auto ui = ScenesM->screenOf(real))
        if (auto c = std::dynamic_pointer_cast<lineupController>(ui->controllerPtr())) return c;
    return nullptr;
  }
  template <class T>
  T* shownAnywhere() const {
    return director->getRunningScene() ? firstOn<T>(*director->getRunningScene()) : nullptr;
  }
  template <class T>
  T* bar() const {
    auto s = shop();
    auto b = s ? s->guardBar() : nullptr;
    return b ? dynamic_cast<T*>(b.get()) : nullptr;
  }
  // The goods item standing in front of the carousel.
  priShop::goodsItem* front() const {
    auto s = shop();
    if (!s || s->goodsItems().empty()) return nullptr;
    return dynamic_cast<priShop::goodsItem*>(s->goodsItems().back().get());
  }
  engine::ui::Widget* titleButton(const char* name) const {
    auto s = shop();
    return s && s->uiWidget() ? s->uiWidget()->seekByNameAs<engine::ui::Widget>(name) : nullptr;
  }
  // Buys the front goods through its buy box; waits for the sold-out mark.
  void buyFront() {
    priShop::goodsItem* item = front();
    ASSERT_TRUE(item);
    ASSERT_FALSE(item->sellState());
    tapNode(*item);
    ASSERT_TRUE(until([&] { return shop()->buyBox() != nullptr; }, 10.0, 1.0 / 24)) << "no buy box";
    runFor(0.4);
    auto* box = dynamic_cast<baseBuy*>(shop()->buyBox().get());
    ASSERT_TRUE(box && box->sBtn());
    tapNode(*box->sBtn());
    ASSERT_TRUE(until([&] { return front() && front()->sellState(); }, 10.0, 1.0 / 24)) << "no purchase";
  }

  // A challenge from the other-guard bar to the shop screen again: the guard
  // panel, the attack line-up's fight, the battle at triple speed and the
  // result screen's "Next"; `won` tells the battle's end.
  void fightFromBar(bool& won) {
    won = false;
    runFor(1.5);
    auto* other = bar<priShop::otherBottom>();
    ASSERT_TRUE(other && other->challengeButton());
    tapNode(*other->challengeButton());
    ASSERT_TRUE(until([&] { return shownAnywhere<priShop::priShopPlayerInfo>() != nullptr; }, 10.0, 1.0 / 24))
        << "no guard panel";
    runFor(0.6);
    auto* panel = shownAnywhere<priShop::priShopPlayerInfo>();
    auto* next = panel ? engine::ui::seekWidgetByName(panel, "Button_next") : nullptr;
    ASSERT_TRUE(next);
    tapNode(*next);
    ASSERT_TRUE(until([] { return lineup() && lineup()->built(); }, 30.0, 1.0 / 24)) << "no attack line-up";
    runFor(1.0, 1.0 / 24);
    ASSERT_TRUE(lineup()->okButton());
    tapNode(*lineup()->okButton());
    ASSERT_TRUE(until([] { return shownBattleScreen() && BattleM->session().running(); }, 60.0, 1.0 / 24))
        << "no guard fight";
    shownBattleScreen()->sendSpeedUp(3);
    ASSERT_TRUE(
        until([] { return shownBattleScreen() && shownBattleScreen()->result().has_value(); }, 240.0, 1.0 / 12));
    won = shownBattleScreen()->result()->first == battle::BWIN;
    std::shared_ptr<UIPrivateShopSettlementController> result;
    ASSERT_TRUE(until(
        [&] {
          result = shownSettlement<UIPrivateShopSettlementController>();
          return result && result->nextButton() && result->nextButton()->isVisible();
        },
        60.0, 1.0 / 24))
        << "no shop result screen";
    // The result's record has come (the player guards after a win).
    if (won) {
      EXPECT_TRUE(until([&] { return priShopM->isSelf() == true; }, 30.0, 1.0 / 24));
    }
    runFor(0.5);
    tapNode(*result->nextButton());
    frame();
    ASSERT_TRUE(until([] { return !shownBattleScreen(); }, 30.0, 1.0 / 24));
    ASSERT_TRUE(until([&] { return shop() != nullptr && shop()->guardBar() != nullptr; }, 30.0, 1.0 / 24));
  }

  ShotKeeper shots{*director, "shop-road-shots"};
};

TEST_F(ShopScreenRoad, BuyRefreshBreakDownASoulBuyTheGuardFightsAndTheRecordMarker) {
  ASSERT_TRUE(priShopM->isOpen());
  ASSERT_TRUE(MenuM->clickPrivateShop(nullptr));
  ASSERT_TRUE(until([&] { return shop() && shop()->carousel() && !shop()->goodsItems().empty(); }, 30.0, 1.0 / 24))
      << "no shop screen";
  runFor(1.5);
  EXPECT_EQ(shop()->sType(), priShop::SHOP_MYSTERY);
  EXPECT_EQ(shop()->goodsItems().size(), 12u);
  ASSERT_TRUE(bar<priShop::otherBottom>()) << "another player guards";

  // The front goods: cell 12 (goods 50, 2400 coin).
  ASSERT_TRUE(front());
  EXPECT_EQ(front()->index(), 12);
  const int64_t coin = Player->getCoin();
  ASSERT_NO_FATAL_FAILURE(buyFront());
  EXPECT_EQ(Player->getCoin(), coin - 2400);
  EXPECT_EQ(serverPlayer(kShopAccount)["PlayerIf"]["Coin"], coin - 2400);

  // A drag turns the carousel to the next goods.
  {
    priShop::goodsItem* item = front();
    ASSERT_TRUE(item);
    const engine::Size s = item->getContentSize();
    const engine::Vec2 at = item->convertToWorldSpace({s.width / 2, s.height / 2});
    touch(engine::TouchPhase::Began, at.x, at.y);
    for (int i = 1; i <= 6; ++i) {
      touch(engine::TouchPhase::Moved, at.x - 20.0f * i, at.y);
      frame();
    }
    touch(engine::TouchPhase::Ended, at.x - 120, at.y);
    ASSERT_TRUE(until([&] { return !shop()->carousel()->snapping(); }, 10.0, 1.0 / 24));
    runFor(0.5);
    EXPECT_GT(shots.keep("shop_carousel_drag.png", engine::Rect(0, 0, 1136, 640)), 16u);
  }

  // The paid refresh through its box: 50 gold.
  const int64_t gold = Player->getGold();
  auto* refresh = titleButton(priShop::uiPrivateShopController::kRefreshButton);
  ASSERT_TRUE(refresh);
  tapNode(*refresh);
  ASSERT_TRUE(until([&] { return shownAnywhere<priShop::priShopDialongBox>() != nullptr; }, 10.0, 1.0 / 24));
  runFor(0.4);
  auto* box = shownAnywhere<priShop::priShopDialongBox>();
  ASSERT_TRUE(box && box->sBtn());
  tapNode(*box->sBtn());
  ASSERT_TRUE(until([&] { return priShopM->getRefreshCount() == 1; }, 10.0, 1.0 / 24)) << "no refresh";
  EXPECT_EQ(Player->getGold(), gold - 50);
  runFor(0.5);

  // The soul branch: three kinds broken down into hero chips.
  shop()->selectShop(priShop::SHOP_HEROCHIP);
  runFor(0.5);
  ASSERT_EQ(shop()->sType(), priShop::SHOP_HEROCHIP);
  auto* breakButton = titleButton(priShop::uiPrivateShopController::kBreakButton);
  ASSERT_TRUE(breakButton);
  tapNode(*breakButton);
  ASSERT_TRUE(until([&] { return shop()->breakdown() != nullptr; }, 10.0, 1.0 / 24)) << "no break-down";
  runFor(0.6);
  auto* view = dynamic_cast<priShop::uiBreak*>(shop()->breakdown().get());
  ASSERT_TRUE(view);
  for (int64_t id : {30001, 30002, 30003}) {
    auto* icon = view->iconOf(id);
    ASSERT_TRUE(icon) << id;
    tapNode(*icon);
    frame();
    frame();
  }
  runFor(0.8);
  EXPECT_EQ(view->valuePanel()->getDonateVal(), 90);
  EXPECT_GT(shots.keep("shop_break_three.png", engine::Rect(0, 0, 1136, 640)), 16u);
  const int64_t chips = Player->getHeroChip().value_or(0);
  tapNode(*view->valuePanel()->button());
  frame();
  runFor(0.3);
  ASSERT_TRUE(view->valuePanel()->dialog() && view->valuePanel()->dialog()->sBtn());
  tapNode(*view->valuePanel()->dialog()->sBtn());
  ASSERT_TRUE(until([&] { return Player->getHeroChip() == chips + 90; }, 10.0, 1.0 / 24)) << "no break-down reply";
  EXPECT_EQ(BagM->getNumById(30003), 2);
  runFor(1.0);
  view->close();
  runFor(0.6);

  // A soul stone for hero chips: the front cell (goods 30020, 90 chips).
  ASSERT_TRUE(front());
  const int64_t chipsBefore = Player->getHeroChip().value_or(0);
  ASSERT_NO_FATAL_FAILURE(buyFront());
  EXPECT_EQ(Player->getHeroChip(), chipsBefore - 90);

  // The challenge of the other player's guard: its bar, the guard panel, the
  // attack line-up, the guard-fight loading and the fight the server starts.
  std::string out;
  ASSERT_EQ(server->ctl({"shop", kShopAccount, "challengers", "0"}, &out), 0) << out;
  bool won = false;
  ASSERT_NO_FATAL_FAILURE(fightFromBar(won));
  EXPECT_TRUE(won) << "Thornwick's team was not beaten";
  EXPECT_EQ(priShopM->isSelf(), won);

  // The merchant's own team takes the post; nobody else fights it.
  ASSERT_EQ(server->ctl({"shop", kShopAccount, "monster"}, &out), 0) << out;
  ASSERT_TRUE(until([&] { return priShopM->isPlayer() == false && bar<priShop::otherBottom>(); }, 10.0, 1.0 / 24));
  ASSERT_NO_FATAL_FAILURE(fightFromBar(won));
  ASSERT_TRUE(won) << "the merchant's escort was not beaten";
  ASSERT_TRUE(priShopM->isSelf() == true) << "the player is no guard";
  EXPECT_EQ(serverPlayer(kShopAccount)["MShopIf"]["GdPlayerIf"]["PublicIf"]["GdPID"], Player->getID());

  // The own-guard bar on the shop screen.
  ASSERT_TRUE(until([&] { return shop() && bar<priShop::mySelfBottom>(); }, 30.0, 1.0 / 24)) << "no own-guard bar";
  runFor(1.5);
  EXPECT_GT(shots.keep("shop_own_guard_bar.png", engine::Rect(0, 440, 1136, 200)), 8u);

  // A challenger beaten by the guard lights the marker; the records panel puts it out.
  ASSERT_EQ(server->ctl({"shop", kShopAccount, "defend"}, &out), 0) << out;
  ASSERT_TRUE(until([&] { return shop()->recordMarkerShown(); }, 10.0, 1.0 / 24)) << "no record marker";
  auto* records = titleButton(priShop::uiPrivateShopController::kRecordButton);
  ASSERT_TRUE(records);
  tapNode(*records);
  ASSERT_TRUE(until(
      [&] {
        auto* p = shownAnywhere<priShop::privateShopRecord>();
        return p && !p->rows().empty();
      },
      10.0, 1.0 / 24))
      << "no records";
  runFor(0.8);
  EXPECT_TRUE(shop()->recordMarkerShown()) << "the public records leave the marker";
  // The player's own records: the defence is seen and the marker goes out.
  auto* panel2 = shownAnywhere<priShop::privateShopRecord>();
  auto* own = panel2 ? panel2->tab(priShop::privateShopRecord::kOneselfTab) : nullptr;
  ASSERT_TRUE(own);
  tapNode(*own);
  ASSERT_TRUE(until([&] { return !shop()->recordMarkerShown(); }, 10.0, 1.0 / 24)) << "the marker stays";
  runFor(0.8);
  EXPECT_FALSE(shownAnywhere<priShop::privateShopRecord>()->rows().empty());
  EXPECT_GT(shots.keep("shop_records.png", engine::Rect(0, 0, 1136, 640)), 16u);
}

}  // namespace
}  // namespace orv::app::shop_road
