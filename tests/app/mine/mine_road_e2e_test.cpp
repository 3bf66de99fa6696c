// The mines end to end: the built client against the built server as the
// side-mode account, its heroes raised for the robberies and a rob line-up
// saved. The ended mine's output is collected; a new gold mine opens with
// its defence; the union's invitation brings the fixture's helper; the
// other mine, ended meanwhile, is collected and a free slot of an
// invitation joined (a taken one refused). A search finds the pool's mine
// of two defenders; the first falls through the rob line-up, its loading
// and the battle, both sides' hit points kept; a start the server refuses
// gives the rob back; the second defender falls and the rob's reward is
// collected.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BattleM.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/battle/BDefine.h"
#include "app/battlem/ShownScreens.h"
#include "app/common/GameplayConstants.h"
#include "app/common/events/MineEvents.h"
#include "app/login/DevServerClient.h"
#include "app/models/Player.h"
#include "app/models/mine/MineM.h"
#include "app/models/mine/MineRequests.h"
#include "app/props/minebaseprop.h"
#include "app/uitab/battleSettlement/UIClimbTowerSettlementController.h"
#include "app/uitab/lineup/ui/lineupController.h"
#include "app/uitab/mine/UIMineController.h"
#include "app/uitab/mine/mineAwardBox.h"
#include "app/uitab/mine/mineInfo/mineAward.h"
#include "app/uitab/mine/mineInfo/mineInfoBase.h"
#include "app/uitab/mine/minePage.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "engine/backend/sdl/TtfTextService.h"
#include "platform/FileSystem.h"

namespace orv::app::mine_road {
namespace {

using Json = nlohmann::json;

constexpr const char* kMineRoadAccount = "50505";
constexpr int64_t kMineRoadOwner = 4301, kMineRoadHelper = 20301, kMineRoadJoiner = 20401, kMineRoadInviter = 20601;

class MineScreenRoad : public SharedServerRoad<MineScreenRoad> {
 public:
  // The side-mode record with its heroes strong enough to rob the pool's
  // mine, the shop's attack five saved as the rob line-up, and the helper
  // joining a second after an invitation.
  static void writeFixtures(orv::test::TempDir& dir) {
    auto strong = strongSideModeRecord();
    if (!strong) return;
    Json& rec = *strong;
    copyLineUp(rec, FMT_MSHOP_INS, FMT_ROB_MINE_INS);
    rec["MineIf"]["Server"]["Helper"]["JoinSecs"] = 1;
    rec["MineIf"]["Server"]["NewLog"]["Secs"] = 3600;
    dir.write("fixtures/entergame.50505.json", rec.dump(1));
  }

 protected:
  MineScreenRoad() : SharedServerRoad(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(takeServer());
    ASSERT_NO_FATAL_FAILURE(enterMainCity(kMineRoadAccount));
    confirmPrompts();
    for (auto e : {MINE_ENC_ACK, MINE_INFO, MINE_ASSIST_NTF, MINE_ASSIST_COLD, MINE_PLUNDER_PLAYER, MINE_OPEN_REWARD})
      ObjNotificationM->addEventListener(
          e, [this, e](EventData* d) { heard[std::string(e)].push_back(d ? *d : Json()); }, "mine_road");
  }
  void ctl(std::vector<std::string> args) {
    std::string out;
    ASSERT_EQ(server->ctl(args, &out), 0) << out;
  }
  // Waits for the n-th post of the event; its payload.
  Json nth(std::string_view name, size_t n) {
    const std::string event(name);
    EXPECT_TRUE(until([&] { return heard[event].size() >= n; }, 30.0, 1.0 / 24)) << event << " " << n;
    return heard[event].size() >= n ? heard[event][n - 1] : Json();
  }
  static LineUp ownTeam(std::vector<int> heroes) {
    LineUp l;
    for (size_t k = 0; k < heroes.size(); ++k) l.set(static_cast<int>(k) + 1, SlotRecord{Player->getID(), heroes[k]});
    return l;
  }
  // The collected mine's reward applied as the reward box applies it.
  void collect(int64_t ownIdx, size_t nthReward) {
    mineReq::sendRcvMineEnc(ownIdx);
    const Json ack = nth(MINE_ENC_ACK, nthReward);
    ASSERT_EQ(ack.value("Idx", int64_t{-1}), ownIdx);
    mineM->clearMine(ownIdx);
  }
  static std::shared_ptr<lineupController> lineup() {
    for (const auto& real : ScenesM->realNamesOf(lineupController::kScreenName))
      if (auto ui = ScenesM->screenOf(real))
        if (auto c = std::dynamic_pointer_cast<lineupController>(ui->controllerPtr())) return c;
    return nullptr;
  }
  // The rob line-up's fight against the defender at `pos`: true when it ran
  // to a result screen (false when its start was refused).
  bool robAt(int pos, int64_t defender, bool& won) {
    won = false;
    mineM->setRobIndex(pos);
    mineM->setPlunderPlayerPos(pos);
    mineM->setPlunderPlayerID(defender);
    auto ui = MenuM->lineup(FMT_ROB_MINE_INS);
    EXPECT_TRUE(ui);
    if (ui) lineupName = ui->getRealName();
    EXPECT_TRUE(until([] { return lineup() && lineup()->built(); }, 30.0, 1.0 / 24)) << "no rob line-up";
    runFor(1.0, 1.0 / 24);
    if (!lineup() || !lineup()->okButton()) return false;
    tapNode(*lineup()->okButton());
    const bool started = until([] { return shownBattleScreen() && BattleM->session().running(); }, 30.0, 1.0 / 24);
    if (!started) return false;
    shownBattleScreen()->sendSpeedUp(3);
    EXPECT_TRUE(
        until([] { return shownBattleScreen() && shownBattleScreen()->result().has_value(); }, 240.0, 1.0 / 12));
    won = shownBattleScreen()->result() && shownBattleScreen()->result()->first == battle::BWIN;
    std::shared_ptr<UIClimbMineSettlementController> result;
    EXPECT_TRUE(until(
        [&] {
          result = shownSettlement<UIClimbMineSettlementController>();
          return result && result->nextButton() && result->nextButton()->isVisible();
        },
        60.0, 1.0 / 24))
        << "no rob result screen";
    if (!result) return false;
    runFor(0.5);
    tapNode(*result->nextButton());
    frame();
    EXPECT_TRUE(until([] { return !shownBattleScreen(); }, 30.0, 1.0 / 24));
    return true;
  }
  static int64_t carriedHp(const Json* units) {
    int64_t sum = 0;
    if (units && units->is_array())
      for (const Json& u : *units) sum += u.value("CurHP", int64_t{0});
    return sum;
  }
  static int64_t carriedHp(const std::optional<Json>& units) { return carriedHp(units ? &*units : nullptr); }

  std::map<std::string, std::vector<Json>> heard;
  std::string lineupName;
};

TEST_F(MineScreenRoad, CollectOpenInviteJoinAndRobTwoDefendersWithARefusedStart) {
  ASSERT_TRUE(until([] { return mineM && mineM->filled(); }, 30.0, 1.0 / 24));
  ASSERT_EQ(mineM->getMnum(), 2);
  const int64_t decPerRob = props::minebaseprop().getProp().DecEnergyPerRob;

  // The city's mine entry: a page per mine, the main page (shown first)
  // and the rob page while a rob runs, one dot each.
  const size_t robPages = mineM->getHasPlunderMine() || mineM->getPlunderAwardFlag() ? 1 : 0;
  auto ui = MenuM->clickMine();
  ASSERT_TRUE(ui);
  auto screen = mineUi::mineScreenOf(ui.get());
  ASSERT_TRUE(screen);
  ASSERT_TRUE(until([&] { return screen->pageCount() == 3 + robPages; }, 30.0, 1.0 / 24));
  EXPECT_EQ(screen->currentIndex(), 2u);
  EXPECT_EQ(screen->statusItems().size(), screen->pageCount());

  // The ended mine (an hour of CoinEarn at no power): its chest asks for
  // the reward, the box's confirm applies the totals and takes the page off.
  std::optional<size_t> endedAt;
  // Own pages come first (the rob page may carry the same index).
  for (size_t i = 0; i < static_cast<size_t>(mineM->getMnum()) && !endedAt; ++i)
    if (screen->pageAt(i)->getOwnIdx() == 1) endedAt = i;
  ASSERT_TRUE(endedAt);
  screen->gotoPage(*endedAt);
  runFor(1.0, 1.0 / 24);
  auto* ended = dynamic_cast<mineUi::mineInfoBase*>(screen->pageAt(*endedAt));
  ASSERT_TRUE(ended);
  EXPECT_TRUE(ended->getIsFinish());
  ASSERT_TRUE(ended->award());
  ASSERT_TRUE(ended->award()->box());
  tapNode(*ended->award()->box());
  const Json ack = nth(MINE_ENC_ACK, 1);
  EXPECT_EQ(ack.value("Idx", int64_t{-1}), 1);
  EXPECT_EQ(ack["data"]["EncInfo"][0]["CurValue"], 503000);
  mineUi::mineAwardBox* box = nullptr;
  ASSERT_TRUE(until(
      [&] {
        for (const auto& ch : screen->layer()->getChildren())
          if (auto* b = dynamic_cast<mineUi::mineAwardBox*>(ch.get()); b && b->confirmButton()) box = b;
        return box != nullptr;
      },
      30.0, 1.0 / 24));
  runFor(0.5);
  tapNode(*box->confirmButton());
  EXPECT_TRUE(until([&] { return screen->pageCount() == 2 + robPages; }, 30.0, 1.0 / 24));
  EXPECT_EQ(Player->getCoin(), 503000);
  EXPECT_EQ(mineM->getMnum(), 1);
  ScenesM->destroyCCSUI(ui->getRealName());
  runFor(0.5);

  // A new gold mine of six hours with heroes 3 and 4.
  mineM->setIsMineAssist(false);
  mineM->setMineType(1);
  mineM->setMineTimeType(2);
  mineM->setFmt(ownTeam({3, 4}));
  // The screen's own details requests came before.
  const size_t infoBefore = heard[std::string(MINE_INFO)].size();
  mineM->sendReqMine();
  const Json opened = nth(MINE_INFO, infoBefore + 1);
  ASSERT_EQ(opened.value("type", 0), 1);
  const int64_t newIdx = opened["data"]["PerMineIf"]["OwnIdx"].get<int64_t>();
  EXPECT_EQ(mineM->getMnum(), 2);
  EXPECT_EQ(mineM->getMineHeroLstByIdx(newIdx).size(), 2u);

  // The union invited: its cooldown, then the helper in the first free slot.
  mineReq::sendInvite(1, newIdx);
  EXPECT_EQ(nth(MINE_ASSIST_COLD, 1).value("OwnIdx", int64_t{0}), newIdx);
  const Json joined = nth(MINE_ASSIST_NTF, 1);
  EXPECT_EQ(joined["MineInfo"]["MinePLst"][1]["PlayerIf"]["PlayerID"], kMineRoadJoiner);

  // The other mine ends; collected, an invitation's free slot is joined.
  ASSERT_NO_FATAL_FAILURE(ctl({"clock", "+2m"}));
  ASSERT_NO_FATAL_FAILURE(collect(2, 2));
  mineM->setIsMineAssist(true);
  mineM->setAssistInfo(MineModel::AssistInfo{kMineRoadInviter, 1, 1});
  mineM->setFmt(ownTeam({7}));
  mineReq::sendHelpMine();
  EXPECT_TRUE(until([&] { return confirmPrompts() > 0; }, 30.0, 1.0 / 24)) << "the taken slot is refused";
  EXPECT_EQ(heard[std::string(MINE_INFO)].size(), infoBefore + 1);
  mineM->setAssistInfo(MineModel::AssistInfo{kMineRoadInviter, 1, 2});
  mineM->setFmt(ownTeam({7}));
  mineReq::sendHelpMine();
  EXPECT_EQ(nth(MINE_INFO, infoBefore + 2).value("type", 0), 3);
  EXPECT_EQ(mineM->getMnum(), 2);

  // The search: the pool's mine of a computer-run owner and a player.
  mineReq::sendSearchRobPlayer();
  ASSERT_EQ(nth(MINE_PLUNDER_PLAYER, 1).value("ExtType", -1), 0);
  ASSERT_TRUE(mineM->getHasPlunderMine());
  const int64_t energy = mineM->getEnergy();
  ASSERT_GE(energy, 3 * decPerRob);

  // The owner falls; both sides' hit points are kept.
  bool won = false;
  ASSERT_TRUE(robAt(0, kMineRoadOwner, won));
  EXPECT_TRUE(won);
  EXPECT_EQ(mineM->getEnergy(), energy - decPerRob);
  ASSERT_TRUE(mineM->getMyHPMP());
  EXPECT_GT(carriedHp(mineM->getMyHPMP()), 0);
  ASSERT_TRUE(mineM->getEnergyHeroHm(kMineRoadOwner));
  EXPECT_EQ(carriedHp(mineM->getEnergyHeroHm(kMineRoadOwner)), 0);
  mineM->addPlunderMineKill(kMineRoadOwner);

  // A refused start gives the rob back.
  ASSERT_NO_FATAL_FAILURE(ctl({"mine", kMineRoadAccount, "rob-start-fails", "on"}));
  EXPECT_FALSE(robAt(1, kMineRoadHelper, won));
  confirmPrompts();
  EXPECT_TRUE(until([] { return !mineM->getIsPlundering(); }, 30.0, 1.0 / 24));
  EXPECT_EQ(mineM->getEnergy(), energy - decPerRob);
  if (lineup()) ScenesM->destroyCCSUI(lineupName);
  runFor(0.5);

  // The helper falls too; the rob's reward is paid.
  ASSERT_NO_FATAL_FAILURE(ctl({"mine", kMineRoadAccount, "rob-start-fails", "off"}));
  ASSERT_TRUE(robAt(1, kMineRoadHelper, won));
  EXPECT_TRUE(won);
  EXPECT_EQ(mineM->getEnergy(), energy - 2 * decPerRob);
  EXPECT_EQ(carriedHp(mineM->getEnergyHeroHm(kMineRoadHelper)), 0);
  mineReq::sendRcvMineRobEnc();
  const Json reward = nth(MINE_ENC_ACK, 3);
  EXPECT_FALSE(reward.contains("Idx"));
  EXPECT_GE(reward["data"]["EncNum"].get<int64_t>(), 1);
}

}  // namespace
}  // namespace orv::app::mine_road
