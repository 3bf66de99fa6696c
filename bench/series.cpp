// The series arenas' model. A battle-over notice applied to the peerless
// model, as the session delivers it (target: at most 100 µs), and the
// opponent list of 30 copied and ordered by rank (target: at most 50 µs).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "ClientModelsRig.h"
#include "app/NetworkM.h"
#include "app/TimeEventM.h"
#include "app/battle/BDefine.h"
#include "app/models/Player.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/network/MsgID.h"

using namespace orv;
using namespace orv::app;

namespace {

// One entry of the opponent list: three line-ups of five heroes with one defence power each. The
// rank stands both on the entry and inside BaseIf, and the two must agree.
nlohmann::json seriesOpponent(int64_t id, int64_t rank) {
  return {{"Rank", rank},
          {"BaseIf",
           {{"PlayerID", id},
            {"MID", 4},
            {"Nickname", "Rival " + std::to_string(id)},
            {"Rank", rank},
            {"SelTltSkls", nlohmann::json::array({1, 2, 3})}}},
          {"HeroFmt", nlohmann::json::array({{{"Fmt", nlohmann::json::array({1, 2, 3, 4, 5})}},
                                             {{"Fmt", nlohmann::json::array({6, 7, 8, 9, 10})}},
                                             {{"Fmt", nlohmann::json::array({11, 12, 13, 14, 15})}}})},
          {"DefPower", nlohmann::json::array({12000, 11000, 10000})},
          {"CurWS", 1}};
}

// The clock and the player are set before the model is filled. The listen() call ties the model to
// NetworkM, which the notice benchmark relies on because it delivers its message through dispatch.
struct SeriesRig : orv::bench::ClientModelsRig {
  SeriesRig() : ClientModelsRig("orvane-bench-series") {
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}});
    nlohmann::json list = nlohmann::json::array();
    // In the server's order, which is not the rank order.
    for (int i = 0; i < 30; ++i) list.push_back(seriesOpponent(20000 + i, 100 - (i * 7) % 30));
    wushuangM->init({{"Rank", 120}, {"HTRank", 90}, {"LeftChlgN", 5}, {"BSID", 0}, {"ChlgerLst", list}});
    wushuangM->network().listen();
  }
};

}  // namespace

static void BM_SeriesBattleOverNoticeApplied(benchmark::State& state) {
  SeriesRig r;
  const nlohmann::json notice = {
      {"BLIdx", 88},
      {"BeCName", "Rival"},
      {"BTRlt", battle::BWIN},
      {"ChlgRlt", "1101"},
      {"FailCD", 0},
      {"Rank", 100},
      {"LeftChlgN", 4},
      {"NxBuyGold", 20},
      {"HTRank", 90},
      {"HTWS", 3},
      {"CurWS", 2},
      {"Enc", {{"EncNum", 1}, {"EncInfo", nlohmann::json::array({{{"ID", 1}, {"Num", 30}}})}}}};
  int64_t bsid = 1;
  for (auto _ : state) {
    // The rig starts with battle id 0, so each pass sets an id of its own, counting up from 1,
    // before the notice arrives.
    wushuangM->setBSID(bsid++);
    MsgData m(notice);
    // The message is passed already decoded and without a text body, so no JSON parsing is timed,
    // though building the MsgData is.
    NetworkM->dispatch(0, 0, MsgID::msgid_P_ARENABTOVER_AL_NTF, &m, nullptr);
    benchmark::DoNotOptimize(wushuangM->getResultData());
  }
  // The rig starts at rank 120 and the notice carries 100, so a rank of 100 shows that the notice
  // reached the model.
  if (!wushuangM->getResultData() || wushuangM->getRank() != 100) state.SkipWithError("the notice was not applied");
}
BENCHMARK(BM_SeriesBattleOverNoticeApplied)->Unit(benchmark::kMicrosecond);

static void BM_SeriesOpponentListCopied(benchmark::State& state) {
  SeriesRig r;
  for (auto _ : state) {
    // Each call returns a fresh list, so the copying, the ordering and the freeing of 30 entries
    // all fall within the timing.
    auto list = wushuangM->getChlgerLst();
    benchmark::DoNotOptimize(list.data());
  }
  const auto list = wushuangM->getChlgerLst();
  // The size is tested first, so front() and back() are never called on an empty list. Ordered by
  // rank, the list starts at 71 and ends at 100; only these two ends are compared.
  if (list.size() != 30 || *list.front().Rank > *list.back().Rank)
    state.SkipWithError("the list was not copied in order");
}
BENCHMARK(BM_SeriesOpponentListCopied)->Unit(benchmark::kMicrosecond);
