// The campaign's result on the headless backend.
// - From the instance answer (msgid_P_INSTBO_ACK) reaching the result
//   routing of a battle screen to the victory screen's first drawn frame,
//   with five heroes in the fight and eight items among the rewards, the
//   rewards applied to the models (target: at most 5 ms).
// - Reading and applying an answer of three fights with 20 rewards each
//   (target: at most 200 us).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "ClientModelsRig.h"
#include "app/NetworkM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/common/ClientConstants.h"
#include "app/common/GameplayConstants.h"
#include "app/models/BagM.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/instance/InsM.h"
#include "app/network/MsgID.h"
#include "app/uitab/battlePrepare/BattleReadyEntry.h"
#include "app/uitab/battleSettlement/BonusVO.h"
#include "app/uitab/battleSettlement/UIBattleSettleController.h"
#include "app/uitab/battleSettlement/UIChapterSettlementController.h"

using namespace orv;
using namespace orv::app;

namespace {

// The battle screen's stand-in: the layer the result screen joins.
class ResultHost : public UIController {
 public:
  const char* className() const override { return "ResultHost"; }
  void onEnter() override {}
  void onExit() override {}
  void onUpdate(double) override {}
};

nlohmann::json resultRec(int kind, int64_t cur, int64_t gain, int64_t p2 = 0, int64_t p3 = 0) {
  return {{"ID", kind}, {"CurValue", cur}, {"Param1", gain}, {"Param2", p2}, {"Param3", p3}};
}

// One fight's block: coins, player experience, five heroes' experience and
// items to make `rewards` records, `items` of them goods.
nlohmann::json resultBlock(int rewards, int items) {
  nlohmann::json recs = nlohmann::json::array();
  recs.push_back(resultRec(ERK_Coin, 5000, 50));
  for (int h = 1; h <= 5 && static_cast<int>(recs.size()) < rewards; ++h)
    recs.push_back(resultRec(ERK_Exp, 10, 1, h, 30));
  static constexpr int kGoods[] = {12001, 10001, 10002, 10003, 10004, 10005, 10006, 10007};
  for (int i = 0; i < items && static_cast<int>(recs.size()) < rewards; ++i)
    recs.push_back(resultRec(ERK_Item, 2, 1, kGoods[i % 8]));
  while (static_cast<int>(recs.size()) < rewards) recs.push_back(resultRec(ERK_Coin, 5000, 1));
  return {{"Score", 3}, {"ExtEnc", {{"ID", 0}}}, {"Enc", {{"EncNum", recs.size()}, {"EncInfo", recs}}}};
}

nlohmann::json resultAnswer(int fights, int rewards, int items) {
  nlohmann::json blocks = nlohmann::json::array();
  for (int f = 0; f < fights; ++f) blocks.push_back(resultBlock(rewards, items));
  return {{"ErrCode", 0}, {"PassFlag", 1}, {"InsType", INS_TYPE_NOR}, {"PassLvlIf", blocks}};
}

struct ResultRig : orv::bench::ClientModelsRig {
  ResultRig() : ClientModelsRig("orvane-bench-battle-result") {
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"Vit", 100}, {"Coin", 1000}});
    nlohmann::json heroes = nlohmann::json::array(), slots = nlohmann::json::array();
    for (int id = 1; id <= 5; ++id) {
      heroes.push_back({{"ID", id}, {"Color", 20}, {"Star", 2}, {"Lvl", 30}, {"Exp", 0}, {"SkillLvl", {1, 0, 0, 0}}});
      slots.push_back({{"HeroID", id}, {"HirePID", 0}});
    }
    while (slots.size() < 9) slots.push_back({{"HeroID", 0}, {"HirePID", 0}});
    HeroM->init(heroes);
    FmtM->init({{"FmtNum", 1}, {"FmtIf", nlohmann::json::array({{{"FmtType", FMT_NORMAL_INS}, {"HeroIf", slots}}})}});
    FmtM->setFight(FmtM->getNormal());
    InsM->setInstp(1, 0);
  }
  ~ResultRig() { ScenesM->destroyAllUI(); }
};

}  // namespace

static void BM_InstanceAnswerToVictoryFirstFrame(benchmark::State& state) {
  ResultRig r;
  const nlohmann::json answer = resultAnswer(1, 14, 8);
  for (auto _ : state) {
    state.PauseTiming();
    auto host = ScenesM->addCCSUI(std::make_shared<ResultHost>(), kBattleReadyLayout, "resultHost");
    auto router = std::make_unique<UIBattleSettleController>(host, EPVP_PVEIns);
    nlohmann::json record = answer;
    state.ResumeTiming();
    NetworkM->dispatch(0, 0, MsgID::msgid_P_INSTBO_ACK, &record, nullptr);
    r.director.stepFrame(1.0 / 60);
    state.PauseTiming();
    if (ScenesM->realNamesOf("uiBattleSettlement").empty()) {
      state.SkipWithError("the answer opened no result screen");
      break;
    }
    router.reset();
    ScenesM->destroyCCSUI(host->getRealName());
    r.director.stepFrame(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstanceAnswerToVictoryFirstFrame)->Unit(benchmark::kMillisecond);

static void BM_ThreeFightsOfTwentyRewardsReadAndApplied(benchmark::State& state) {
  ResultRig r;
  const nlohmann::json answer = resultAnswer(3, 20, 8);
  for (auto _ : state) {
    BattleSettleVO vo;
    vo.init(answer);
    benchmark::DoNotOptimize(vo.getData().size());
    if (vo.getData().size() != 3) {
      state.SkipWithError("the answer's three fights were not read");
      break;
    }
  }
}
BENCHMARK(BM_ThreeFightsOfTwentyRewardsReadAndApplied)->Unit(benchmark::kMicrosecond);
