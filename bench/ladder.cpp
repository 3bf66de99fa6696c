// The free duels, headless:
// - a sync reply with a new set of six opponents applied and the six cards
//   redrawn (target: at most 1 ms);
// - the ranking's first page, ten rows with their tier emblems built, filled
//   and drawn (target: at most 8 ms), and a later page of ten more below
//   them (target: at most 4 ms);
// - a duel of 2 x 5 units played on the battle screen from the duel
//   server's relay envelopes at 48 frames a second in the software renderer
//   (target: each frame at most 16 ms, reported as `p99_ms`);
// - one second of the invitation dialog's countdown (target: at most 50 us).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ClientBenchRig.h"
#include "ClientModelsRig.h"
#include "SampleSeries.h"
#include "app/BattleM.h"
#include "app/ClientApp.h"
#include "app/NetworkM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/battle/BattleFiles.h"
#include "app/battle/log/BLogReader.h"
#include "app/common/ClientConstants.h"
#include "app/models/Player.h"
#include "app/network/MsgID.h"
#include "app/uitab/freePK/freePKPlayer.h"
#include "app/uitab/freePK/uiFreePK.h"
#include "app/uitab/ladder/UIImageMsg.h"
#include "app/uitab/ladder/playerRank.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "base/Log.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/ListView.h"
#include "native/QzNetModule.h"
#include "platform/FileSystem.h"
#include "world/BattleStream.h"
#include "support/CheckoutPaths.h"

using namespace orv;
using namespace orv::app;

namespace {

using Json = nlohmann::json;
using WallClock = std::chrono::steady_clock;

// A duel record as the server lists it; scores spread over the five tiers.
Json duelRecord(int64_t id, int64_t score, int64_t place, int state) {
  Json heroes = Json::array();
  for (int h = 1; h <= 5; ++h) heroes.push_back({{"HeroID", h}, {"Lvl", 40}, {"Star", 3}, {"Color", 30}});
  return {{"PlayerIf",
           {{"BaseIf",
             {{"PlayerID", id},
              {"MID", 1 + id % 6},
              {"Nickname", "Rival" + std::to_string(id)},
              {"Lvl", 40},
              {"Score", score},
              {"Rank", place}}},
            {"DefPower", 20000 + id % 977},
            {"HeroFmt", {{"Num", 5}, {"HeroLst", heroes}}}}},
          {"LadRank", place},
          {"State", state}};
}

Json opponents(int64_t firstId) {
  Json list = Json::array();
  for (int i = 0; i < 6; ++i) list.push_back(duelRecord(firstId + i, 900 + 260 * i, 3 + i, 1 + i % 3));
  return list;
}

void deliver(int msgID, const Json& body) {
  MsgData m(body);
  NetworkM->dispatch(0, 0, msgID, &m, nullptr);
}

struct FreeDuelRig : orv::bench::ClientModelsRig {
  FreeDuelRig() : ClientModelsRig("orvane-bench-free-duel", engine::HeadlessOptions{true}) {
    TimeEventM->syncSevTime(1767225600);
    Player->init({{"ID", 9001}, {"Nickname", "Aster"}, {"Lvl", 40}, {"MID", 5}});
  }
  std::shared_ptr<uiFreePK> open() {
    auto screen = std::make_shared<uiFreePK>();
    ui = ScenesM->addCCSUI(screen, uiFreePK::kLayout, uiFreePK::kName);
    director.stepFrame(1.0 / 60);
    deliver(MsgID::msgid_P_OPENLADDER_ACK, {{"ErrCode", 0},
                                            {"ShowNum", 6},
                                            {"OLNum", 37},
                                            {"MyIf", duelRecord(9001, 1230, 40, 1)},
                                            {"EnemyIf", opponents(30001)}});
    director.stepFrame(1.0 / 60);
    return screen;
  }
  UIControlPtr ui;
};

bool sixCardsShow(const uiFreePK& s, int64_t firstId);

}  // namespace

// A sync reply that brings a whole new set of six opponents.
static void BM_FreeDuelSyncOfSixOpponents(benchmark::State& state) {
  FreeDuelRig r;
  auto screen = r.open();
  const Json sets[2] = {
      {{"ErrCode", 0}, {"OLNum", 41}, {"ShowNum", 6}, {"EnemyIf", opponents(31001)}, {"NewNum", 0}},
      {{"ErrCode", 0}, {"OLNum", 42}, {"ShowNum", 6}, {"EnemyIf", opponents(32001)}, {"NewNum", 0}},
  };
  int i = 0;
  for (auto _ : state) deliver(MsgID::msgid_P_SYNC_PLAYER_ACK, sets[i++ % 2]);
  if (!sixCardsShow(*screen, i % 2 == 1 ? 31001 : 32001))
    state.SkipWithError("the sync reply did not put its six opponents on the cards");
}
BENCHMARK(BM_FreeDuelSyncOfSixOpponents)->Unit(benchmark::kMicrosecond);

namespace {

bool sixCardsShow(const uiFreePK& s, int64_t firstId) {
  for (int tag = 1; tag <= uiFreePK::kCards; ++tag) {
    freePKPlayer* card = s.card(tag);
    if (!card || !card->isVisible() || !card->enemyIfLst() || card->enemyIfLst()->id != firstId + tag - 1) return false;
  }
  return true;
}

// Ten ranked entries from place `first`, best first.
std::vector<Json> boardPage(int64_t first) {
  std::vector<Json> page;
  for (int64_t p = first; p < first + 10; ++p) page.push_back(duelRecord(40000 + p, 2600 - 45 * p, p, 1));
  return page;
}

// The ranking's list as its panel holds it: rank rows in their ladder look,
// ten to a page.
struct RankingRig : orv::bench::ClientModelsRig {
  RankingRig() : ClientModelsRig("orvane-bench-free-duel-rank", engine::HeadlessOptions{true}) {}
  void freshList() {
    if (list) list->removeFromParent();
    list = engine::ui::ListView::create();
    list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    list->setContentSize({720, 530});
    director.getRunningScene()->addChild(list);
  }
  void addPage(int64_t first) {
    for (const Json& e : boardPage(first)) {
      auto row = playerRank::create();
      row->init();
      row->setData(e);
      list->pushBackCustomItem(row);
    }
    director.stepFrame(1.0 / 60);
  }
  bool tiersShown() const {
    for (const auto& item : list->getItems()) {
      auto* row = dynamic_cast<playerRank*>(item.get());
      if (!row || !row->gradeName()) return false;
    }
    return true;
  }
  std::shared_ptr<engine::ui::ListView> list;
};

}  // namespace

// The first page: ten rows with their tier emblems built, filled and drawn.
static void BM_FreeDuelRankingFirstPage(benchmark::State& state) {
  RankingRig r;
  for (auto _ : state) {
    state.PauseTiming();
    r.freshList();
    state.ResumeTiming();
    r.addPage(1);
  }
  if (!r.list || r.list->getItems().size() != 10 || !r.tiersShown())
    state.SkipWithError("the first page does not show ten rows with their tiers");
}
BENCHMARK(BM_FreeDuelRankingFirstPage)->Unit(benchmark::kMillisecond);

// A later page of ten rows below the first.
static void BM_FreeDuelRankingLaterPage(benchmark::State& state) {
  RankingRig r;
  for (auto _ : state) {
    state.PauseTiming();
    r.freshList();
    r.addPage(1);
    state.ResumeTiming();
    r.addPage(11);
  }
  if (!r.list || r.list->getItems().size() != 20 || !r.tiersShown())
    state.SkipWithError("the second page did not come below the first");
}
BENCHMARK(BM_FreeDuelRankingLaterPage)->Unit(benchmark::kMillisecond);

namespace {

// The skirmish's first five units a side, fought as a free duel.
std::optional<battle::BattleFixture> duelOfFive(std::string& fault) {
  auto text = fs::readFile(orv::test::battleSkirmishFixture());
  if (!text) {
    fault = std::string(orv::test::battleSkirmishFixture()) + ": cannot be read";
    return std::nullopt;
  }
  auto fixture = battle::readBattleFixture(*text, "skirmish_2x10.json", fault);
  if (!fixture) return std::nullopt;
  for (battle::SideBattleData* side : {&fixture->setup.side1, &fixture->setup.side2})
    if (side->HeroIf.size() > 5) side->HeroIf.resize(5);
  fixture->setup.params.PvpType = EPVP_Ladder;
  return fixture;
}

// The relay envelopes of a server battle, each with its battle time.
std::vector<std::pair<double, Json>> timedEnvelopes(const devserver::world::ServerBattle& b) {
  std::vector<std::pair<double, Json>> out;
  for (const auto& e : b.entries) {
    if (!battle::isBattleNotificationId(e.msgId)) continue;
    Json msg = Json::parse(e.msg, nullptr, false);
    if (msg.is_discarded()) continue;
    out.emplace_back(static_cast<double>(e.ticks) / 10000.0,
                     Json{{"ErrCode", 0}, {"MsgID", e.msgId}, {"Msg", std::move(msg)}});
  }
  return out;
}

}  // namespace

static void BM_FreeDuelPlaybackFromEnvelopes(benchmark::State& state) {
  orv::bench::ClientBenchRig rig("orvane-bench-free-duel-playback");
  LogSink previous = setLogSink([](LogLevel, std::string_view) {});
  std::string fault;
  auto fixture = duelOfFive(fault);
  std::vector<std::pair<double, Json>> envelopes;
  if (fixture) {
    const auto fought = devserver::world::runServerBattle(fixture->setup);
    if (fought.entered) envelopes = timedEnvelopes(fought);
    if (envelopes.empty()) fault = "the server's battle said nothing";
  }
  CQzNetModule module;
  engine::Director director(std::make_unique<engine::HeadlessBackend>(engine::HeadlessOptions{true}));
  std::vector<std::string> faults;
  auto client = fault.empty() ? ClientApp::start(director, module, faults) : nullptr;
  if (fault.empty() && !client) fault = "the client did not start";
  auto screen = [] { return BattleM ? std::dynamic_pointer_cast<UIBattleController>(BattleM->screen()) : nullptr; };
  std::vector<double> samples;
  std::size_t fed = 0;
  for (auto _ : state) {
    if (!fault.empty()) break;
    for (int i = 0; i < 40; ++i) director.stepFrame(1.0 / 32);
    client->ensureGameModels();
    BattleM->setSkillTables(fixture->setup.skills);
    BattleM->battle(fixture->setup.side1, fixture->setup.side2, fixture->setup.params);
    for (int i = 0; i < 400 && !(screen() && screen()->uiC()); ++i) director.stepFrame(1.0 / 32);
    auto& sink = UIBattleController::ladderEnvelopeSink();
    if (!screen() || !sink) {
      fault = "the duel's battle screen did not open";
      break;
    }
    double clock = 0;
    const std::size_t limit = orv::bench::sampleSeries(48 * 300, 96);
    for (std::size_t i = 0; i < limit && screen() && !screen()->result(); ++i) {
      auto t0 = WallClock::now();
      clock += 1.0 / 48;
      for (; fed < envelopes.size() && envelopes[fed].first <= clock; ++fed) sink(envelopes[fed].second);
      director.stepFrame(1.0 / 48);
      samples.push_back(std::chrono::duration<double>(WallClock::now() - t0).count());
    }
  }
  client.reset();
  setLogSink(std::move(previous));
  if (!fault.empty() || samples.empty()) {
    state.SkipWithError(fault.empty() ? "the duel did not play" : fault.c_str());
    return;
  }
  std::sort(samples.begin(), samples.end());
  state.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)] * 1e3;
  state.counters["frames"] = static_cast<double>(samples.size());
  state.counters["envelopes"] = static_cast<double>(fed);
}
BENCHMARK(BM_FreeDuelPlaybackFromEnvelopes)->Iterations(1)->Unit(benchmark::kMillisecond);

// One second of the waiting dialog's count on the global scheduler.
static void BM_InvitationDialogTick(benchmark::State& state) {
  orv::bench::QuietLog quiet;
  orv::bench::ClientBenchRig rig("orvane-bench-invitation-tick");
  engine::Director director(std::make_unique<engine::HeadlessBackend>(engine::HeadlessOptions{}));
  director.runWithScene(engine::Scene::create());
  auto dialog = UIImageMsg::create();
  director.getRunningScene()->addChild(dialog);
  director.stepFrame(1.0 / 60);
  dialog->initFightTo();
  dialog->setToPlayer({30001, 3, 40, "Morrow", std::nullopt});
  int ticks = 0;
  for (auto _ : state) {
    if (dialog->secondsLeft() <= 1) {
      state.PauseTiming();
      dialog->initFightTo();
      state.ResumeTiming();
    }
    director.scheduler().update(1.0);
    ++ticks;
  }
  if (ticks > 0 && dialog->state() != UIImageMsg::State::Waiting)
    state.SkipWithError("the dialog left its waiting state");
}
BENCHMARK(BM_InvitationDialogTick)->Unit(benchmark::kMicrosecond);
