// The money tree end to end: the built client against the built server on
// the shipped activity table and the altar account "45678" (VIP 9, the
// tree's run at 48 shakes, none today). The developer entry opens the tree;
// five free shakes and a sixth for 30 diamonds each leave the client's
// counts, totals and newest notice line equal to the server's; box 1 opens
// at 50 and its confirm leaves the client's totals equal to the server's;
// another player's shake arrives once the server's clock has moved on. The
// city's own cell opens the tree too.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/ScenesM.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/host/DevOpen.h"
#include "app/login/DevServerClient.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityMoneyTree.h"
#include "app/uitab/altar/moneytree/UIMoneyTreeController.h"
#include "app/uitab/altar/moneytree/moneyBox.h"
#include "app/uitab/altar/moneytree/moneytreeNoticeLab.h"
#include "app/uitab/altar/moneytree/moneytreeRewardLst.h"
#include "app/uitab/onLineGift/OnLineEnterUI.h"
#include "engine/ui/Widget.h"

namespace orv::app {
namespace {

using moneytree::UIMoneyTreeController;

constexpr const char* kAccount = "45678";

class MoneyTreeRoad : public DevServerClient {
 protected:
  ~MoneyTreeRoad() override {
    if (ScenesM)
      for (const std::string& name : ScenesM->realNamesOf(UIMoneyTreeController::kName)) ScenesM->destroyCCSUI(name);
  }

  void enter() { ASSERT_NO_FATAL_FAILURE(enterWithShippedActivities(kAccount)); }
  // The developer entry, as "--dev-open moneyTree" opens it.
  void open() {
    std::string error;
    const auto request = parseDevOpen("moneyTree", error);
    ASSERT_TRUE(request) << error;
    ASSERT_TRUE(runDevOpen(*request));
    ASSERT_TRUE(until([] { return !ScenesM->realNamesOf(UIMoneyTreeController::kName).empty(); }, 10.0, 1.0 / 32));
    ui = screen(UIMoneyTreeController::kName);
    tree = moneytree::moneyTreeScreenOf(ui.get()).get();
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->sharkButton(), nullptr);
    ASSERT_EQ(tree->boxes().size(), 4u);
    runFor(0.5);
  }
  ActivityObjMoneytree* data() const { return tree->tree(); }
  const moneytree::moneytreeNoticeLab* newestLine() const {
    return tree->noticeLines().empty() ? nullptr : tree->noticeLines().front().get();
  }

  // Taps "摇一摇" and waits for the reply and the player's own broadcast line.
  void shake() {
    const int64_t today = data()->getCurOpenNum();
    const moneytree::moneytreeNoticeLab* newest = newestLine();
    tapNode(*tree->sharkButton());
    ASSERT_TRUE(until(
        [&] {
          const moneytree::moneytreeNoticeLab* line = newestLine();
          return data()->getCurOpenNum() == today + 1 && line && line != newest &&
                 line->record().playerId == Player->getID();
        },
        10.0, 1.0 / 32));
    runFor(0.3);
  }
  // The newest line is the player's own shake, as the server recorded it.
  void expectNewestLineIsTheServers(const nlohmann::json& rec) {
    const nlohmann::json& kept = rec["ActIf"]["MTreeLst"];
    ASSERT_TRUE(kept.is_array() && !kept.empty());
    const nlohmann::json& last = kept.back();
    const moneytree::ShakeRecord& line = tree->noticeLines().front()->record();
    EXPECT_EQ(line.playerId, Player->getID());
    EXPECT_EQ(line.kind, last["EncIf"].value("ID", -1));
    EXPECT_EQ(line.amount, last["EncIf"].value("Param1", int64_t(-1)));
    EXPECT_EQ(line.goodsId, last["EncIf"].value("Param2", int64_t(-1)));
    EXPECT_EQ(line.xNum, last.value("XNum", int64_t(-1)));
  }
  // The client's totals and tree counts against the server's record.
  void expectRecordsAgree(const std::set<int>& goods) {
    const nlohmann::json rec = serverPlayer(kAccount);
    ASSERT_TRUE(rec.is_object());
    const nlohmann::json& p = rec["PlayerIf"];
    EXPECT_EQ(Player->getGold(), p.value("Gold", int64_t(-1)));
    EXPECT_EQ(Player->getCoin(), p.value("Coin", int64_t(-1)));
    EXPECT_EQ(Player->getVitM()->getVit(), p["VitIf"].value("CurVit", int64_t(-1)));
    for (int id : goods) EXPECT_EQ(BagM->getNumById(id), heldIn(rec, id)) << "goods " << id;
    int rows = 0;
    for (const nlohmann::json& prog : rec["ActIf"]["ActInfo"]["ActLst"])
      if (prog.is_object() && prog.value("ActType", 0) == 61) {
        ++rows;
        EXPECT_EQ(data()->getCurOpenNum(), prog["ActCond"].value("CurOpenNum", int64_t(-1)));
        EXPECT_EQ(data()->getAllOpenNum(), prog["ActCond"].value("AllOpenNum", int64_t(-1)));
      }
    EXPECT_EQ(rows, 1) << "the tree's progress row";
    ASSERT_NO_FATAL_FAILURE(expectNewestLineIsTheServers(rec));
  }
  // The goods a shake line names, with the box's and the shakes' goods.
  std::set<int> goods() const {
    std::set<int> ids{12001, 12003, 16001, 22001};
    for (const auto& line : tree->noticeLines())
      if (line->record().kind == ERK_Item) ids.insert(static_cast<int>(line->record().goodsId));
    return ids;
  }

  UIControlPtr ui;
  UIMoneyTreeController* tree = nullptr;
};

// Five free shakes, the sixth for 30 diamonds; box 1 opens at 50 shakes and
// its confirm pays what the server paid; another player's line arrives 20 s
// of the server's clock after the entry.
TEST_F(MoneyTreeRoad, ShakesAndTheFirstBoxLeaveTheRecordsEqualToTheServers) {
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_GE(Player->getVipLvl(), 9);
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_EQ(tree->costText(), getLangTxt("本次免费"));
  EXPECT_FALSE(tree->diamondShown());
  EXPECT_EQ(tree->totalText(), "48");
  EXPECT_EQ(tree->boxes()[0]->state(), 1);
  // The entry's shake records each name what fell.
  ASSERT_EQ(tree->noticeLines().size(), 2u);
  for (const auto& line : tree->noticeLines()) EXPECT_NE(line->record().kind, 0) << line->record().nickname;
  EXPECT_EQ(tree->noticeLines().front()->record().nickname, "黄昏") << "newest first";

  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("shake " + std::to_string(n));
    const int64_t before = Player->getGold();
    ASSERT_NO_FATAL_FAILURE(shake());
    const moneytree::ShakeRecord& won = tree->noticeLines().front()->record();
    EXPECT_EQ(Player->getGold(), before + (won.kind == ERK_Gold ? won.amount : 0)) << "a free shake costs nothing";
    EXPECT_EQ(tree->totalText(), std::to_string(48 + n));
    if (n < 5) {
      EXPECT_EQ(tree->costText(), getLangTxt("本次免费"));
    }
    ASSERT_NO_FATAL_FAILURE(expectRecordsAgree(goods()));
  }
  EXPECT_FALSE(data()->getIsFree());
  EXPECT_TRUE(tree->diamondShown());
  EXPECT_EQ(tree->costText(), "30 (5/" + std::to_string(data()->getMaxOpenNum()) + ")");
  EXPECT_EQ(tree->boxes()[0]->state(), 2) << "50 shakes: box 1 is openable";
  EXPECT_EQ(tree->boxes()[1]->state(), 1);

  const int64_t before = Player->getGold();
  ASSERT_NO_FATAL_FAILURE(shake());
  const moneytree::ShakeRecord& won = tree->noticeLines().front()->record();
  EXPECT_EQ(Player->getGold(), before - 30 + (won.kind == ERK_Gold ? won.amount : 0));
  EXPECT_EQ(tree->costText(), "30 (6/" + std::to_string(data()->getMaxOpenNum()) + ")");
  ASSERT_NO_FATAL_FAILURE(expectRecordsAgree(goods()));

  // Box 1: the server opens it, the popup lists what it paid, the confirm
  // brings the totals.
  tapNode(*tree->boxes()[0]);
  ASSERT_TRUE(until([&] { return tree->boxes()[0]->state() == 3 && tree->lastPopup(); }, 10.0, 1.0 / 32));
  auto popup = tree->lastPopup();
  EXPECT_EQ(popup->title(), getLangTxt("获得统计"));
  EXPECT_EQ(popup->cellCount(), 3u);
  EXPECT_EQ(data()->getBoxState(1), 3);
  runFor(0.5);  // the popup's scale-in
  auto* sure = dynamic_cast<engine::ui::Widget*>(popup->seekByName("Button_sure"));
  ASSERT_NE(sure, nullptr);
  tapNode(*sure);
  ASSERT_TRUE(until([&] { return popup->getParent() == nullptr; }, 10.0, 1.0 / 32));
  ASSERT_NO_FATAL_FAILURE(expectRecordsAgree(goods()));

  // Another player's shake, pushed on the server's clock.
  const moneytree::moneytreeNoticeLab* newest = newestLine();
  std::string out;
  ASSERT_EQ(server->ctl({"clock", "+20s"}, &out), 0) << out;
  ASSERT_TRUE(until([&] { return newestLine() != newest && newestLine()->record().playerId != Player->getID(); }, 10.0,
                    1.0 / 32));
  const moneytree::ShakeRecord& pushed = newestLine()->record();
  EXPECT_FALSE(pushed.nickname.empty());
  EXPECT_EQ(data()->getCurOpenNum(), 6) << "another player's shake counts nothing of the player's";
}

// The city's strip opens the tree: none of its cells lies under the main
// menu's vertical bar, which takes every touch on it.
TEST_F(MoneyTreeRoad, TheCitysCellOpensTheTree) {
  ASSERT_NO_FATAL_FAILURE(enter());
  runFor(1.0);
  auto* strip = firstOn<OnLineEnterUI>(*director->getRunningScene());
  ASSERT_NE(strip, nullptr);
  auto* cell = strip->cell(OnLineEnterUI::Tree);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->isVisible());
  tapNode(*cell);
  EXPECT_TRUE(until([] { return !ScenesM->realNamesOf(UIMoneyTreeController::kName).empty(); }, 10.0, 1.0 / 32));
}

}  // namespace
}  // namespace orv::app
