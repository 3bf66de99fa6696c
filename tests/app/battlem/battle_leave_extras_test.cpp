// Two ways a battle's end goes beyond its result screen: a tutorial battle
// whose step asks for it returns from the victory's "Next" straight to the
// main city, and a world-boss fight ended from outside leaves the notice
// dialog on the battle screen's layer, whose button updates the world boss
// and closes the battle.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/events/WorldBossEvents.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/guide/GuideM.h"
#include "app/BattleM.h"
#include "app/uitab/battleSettlement/UIBattleSettleController.h"
#include "app/uitab/battleSettlement/UIChapterSettlementController.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "app/uitab/worldBoss/worldBossDialog.h"
#include "app/battlem/ShownScreens.h"

namespace orv::app::battlem_test::leave_extras {
namespace {

// A screen controller whose hooks do nothing, so a test can put a screen into ScenesM or return
// one from a result screen factory without side effects.
class LeaveHost : public UIController {
 public:
  const char* className() const override { return "LeaveHost"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

class BattleLeave : public BattleFixture {
 protected:
  BattleLeave() {
    // host() loads this layout by its path, so it is written before any test body can ask for a
    // screen.
    files.write("res/uitab/test/host.json", R"({"version": 1, "root": {"type": "Layout", "name": "root",
        "anchor": [0, 0], "size": [1136, 640], "children": []}})");
    // The callback captures this fixture, so the destructor has to remove it under the same key
    // before the fixture is gone.
    ObjNotificationM->addEventListener(WORLD_BOSS_UPDATE, [this] { ++bossUpdates; }, ListenerKey::object(this));
  }
  ~BattleLeave() override {
    ObjNotificationM->removeEventListener(WORLD_BOSS_UPDATE, ListenerKey::object(this));
    // Result screen factories outlive a single test. Clearing them in the destructor also covers a
    // test that stops early on a failed ASSERT.
    UIBattleSettleController::clearResultScreens();
  }
  UIControlPtr host(const char* name) {
    return ScenesM->addCCSUI(std::make_shared<LeaveHost>(), "res/uitab/test/host.json", name);
  }
  void open(InsKey ins) {
    ASSERT_NO_FATAL_FAILURE(connect());
    BattleM->battle(mySide({1, 2}), enemySide({1, 2}), paramsOf(EPVP_PVEIns, ins));
    load();
    ASSERT_TRUE(screen());
  }
  std::shared_ptr<UIChapterSettlementController> result() const { return shownSettlement<UIChapterSettlementController>(); }
  // A won fight whose answer opens the victory screen.
  void win() {
    // The reply is prepared before the battle's end is reported below, so that it is there when
    // the request goes out.
    peer.answer("msgid_P_INSTBO_REQ", "msgid_P_INSTBO_ACK",
                R"({"ErrCode":0,"PassFlag":1,"InsType":1,"PassLvlIf":[{"Score":3,"ExtEnc":{"ID":0},
                    "Enc":{"EncNum":0,"EncInfo":[]}}]})");
    HpMpInfo h;
    h.BtTime = 20;
    h.HeroIf = {{1, 500, 320, 40}, {2, 600, 0, 0}};
    h.MonsterIf = {{1, 800, 0, 0}};
    screen()->net()->router()->onPveBattleOver({1, 1}, BWIN, 3, h, 0, 0);
    // The pumps carry the request and its answer. The extra 0.1 s then takes the victory screen
    // past its reveal, before a caller presses anything on it.
    for (int i = 0; i < 8; ++i) pump();
    runFor(UIChapterSettlementController::kRevealSeconds + 0.1);
  }
  // Looks only at the direct children of the battle screen's layer. The result is null without a
  // screen, a layer or a dialog, and the pointer is borrowed from the layer.
  worldBossDialog* dialogOnBattleLayer() const {
    auto uiC = screen() ? screen()->uiCPtr() : nullptr;
    if (!uiC || !uiC->getLayer()) return nullptr;
    for (const auto& c : uiC->getLayer()->getChildren())
      if (auto* d = dynamic_cast<worldBossDialog*>(c.get())) return d;
    return nullptr;
  }

  int bossUpdates = 0;
};

TEST_F(BattleLeave, ATutorialBattleThatAsksForItReturnsToTheMainCityFromNext) {
  for (int toCity : {0, 1}) {
    auto city = host("leaveCity");
    ScenesM->setMainCityLayer(city->getLayer());
    auto other = host("leaveOther");
    // Starting from 1 makes the check after open() meaningful: a 0 there can only come from the
    // battle's start. For the same reason the wanted value is set after open(), as an earlier one
    // would be lost.
    GuideM->BattleGuide_ToCity = 1;  // left from an earlier battle
    ASSERT_NO_FATAL_FAILURE(open({1, 1}));
    EXPECT_EQ(GuideM->BattleGuide_ToCity, 0);  // every battle starts without it
    GuideM->BattleGuide_ToCity = toCity;
    win();
    ASSERT_TRUE(result());
    result()->onNext();
    for (int i = 0; i < 4; ++i) pump();
    EXPECT_FALSE(result());
    EXPECT_TRUE(city->getParent()) << toCity;
    // With 0 the other screen must still be attached, with 1 it must be gone, while the city stays
    // in both cases. The local pointers keep both controllers alive for these checks.
    EXPECT_EQ(other->getParent() != nullptr, toCity == 0) << toCity;
    // The second pass adds screens under the same names, so the first pass's are removed here.
    ScenesM->destroyAllUI();
    runFor(0.1);
  }
}

TEST_F(BattleLeave, AWorldBossEndedFromOutsideLeavesItsNoticeWhoseButtonClosesTheBattle) {
  UIBattleSettleController::registerResultScreen(
      "UIWBSettlementController", [](const SettleScreenRequest&) { return std::make_shared<LeaveHost>(); });
  ASSERT_NO_FATAL_FAILURE(open({luaDefine::WORLDBOSS_INS_ID, 0}));
  screen()->net()->router()->onBattleTerminalExtern({luaDefine::WORLDBOSS_INS_ID, 0}, EPVP_PVEIns);
  // The first update comes from the ending itself, before the button is pressed; confirm() below
  // brings the count to 2.
  EXPECT_EQ(bossUpdates, 1);
  auto* d = dialogOnBattleLayer();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->kind(), worldBossDialog::kEnded);
  EXPECT_EQ(d->getLocalZOrder(), worldBossDialog::kZ);
  EXPECT_EQ(d->box()->label().getText(), getLangTxt("世界BOSS活动已结束"));
  // The battle screen closes after this, so d is not used again.
  d->confirm();
  for (int i = 0; i < 4; ++i) pump();
  EXPECT_EQ(bossUpdates, 2);
  EXPECT_FALSE(screen());
}

TEST_F(BattleLeave, TheNoticeNamesTheKillerWhileTheEventIsOpenAndCallsNothingForAGoneScreen) {
  EXPECT_EQ(worldBossDialog::linesOf(worldBossDialog::kKilled, "Rook"),
            (std::vector<std::string>{getLangTxt("世界BOSS已被击杀"), getLangTxt("击杀者") + ": Rook"}));
  // An empty killer name leaves out the second line altogether.
  EXPECT_EQ(worldBossDialog::linesOf(worldBossDialog::kKilled, ""),
            std::vector<std::string>{getLangTxt("世界BOSS已被击杀")});
  int opened = 0, oks = 0, closes = 0;
  auto owner = host("leaveOwner");
  auto d = worldBossDialog::create([&] { ++opened; }, [&] { ++oks; }, owner, worldBossDialog::kKilled,
                                   [&] { ++closes; });
  owner->getLayer()->addChild(d);
  EXPECT_EQ(opened, 1);
  d->confirm();
  // A second press must change nothing: both counters stay at 1.
  d->confirm();
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(d->getParent());

  auto late = worldBossDialog::create(nullptr, [&] { ++oks; }, owner, worldBossDialog::kEnded, [&] { ++closes; });
  // This dialog hangs on the scene and not on the owner's layer, so it outlasts the owner's
  // removal.
  scene->addChild(late);
  ScenesM->destroyCCSUI(owner->getRealName());
  // ScenesM has let go of the owner above; dropping this last local reference too lets the dialog
  // find its owner gone. It then skips both callbacks but still removes itself.
  owner.reset();
  late->confirm();
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(late->getParent());
}

}  // namespace
}  // namespace orv::app::battlem_test::leave_extras
