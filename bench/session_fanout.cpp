// Decoding and dispatching a 1 KB game-server reply (target: at most 10 us),
// and fanning the full enter-game fixture out into the game models, the
// real roster, line-ups and talents included (target: at most 5 ms).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "BenchServices.h"
#include "app/CoreServices.h"
#include "app/NetworkM.h"
#include "app/TimeEventM.h"
#include "app/models/GameModels.h"
#include "app/models/ModM.h"
#include "base/Log.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "native/QzNetModule.h"
#include "platform/CJson.h"
#include "platform/FileSystem.h"

using namespace orv;
using namespace orv::app;

namespace {

using Quiet = orv::bench::QuietLog;

// Registering a handler takes an owner; this one keeps no record of the message ids it is told
// about.
struct Owner : MsgOwner {
  void registerMsg(int) override {}
};

// A reply of about 1 KB: a reward list, as replies that carry totals look.
std::string replyOf1KB() {
  nlohmann::json lst = nlohmann::json::array();
  // Every number keeps its digit count through the loop (1000 to 1023, 12001 to 12024), so each
  // entry takes 39 bytes. With commas and the outer fields the text comes to 1008 bytes; changing
  // the count of 24 moves it away from the 1 KB that the target names.
  for (int i = 0; i < 24; ++i) lst.push_back({{"ID", 4}, {"CurValue", 1000 + i}, {"Param2", 12001 + i}});
  nlohmann::json body = {{"ErrCode", 0}, {"CurGold", 4500}, {"Num", 24}, {"EncLst", lst}};
  return body.dump();
}

}  // namespace

// This runs on a Network of its own with a single handler. The handler reads one field and adds it
// up, so the decoded reply is really used.
static void BM_DecodeAndDispatchA1KBReply(benchmark::State& state) {
  Quiet quiet;
  CQzNetModule module;
  Network net(module);
  net.init();
  Owner owner;
  int64_t seen = 0;
  net.registerMsg(1016, [&seen](int32_t, uint32_t, int32_t, MsgData& d) { seen += d["CurGold"].get<int64_t>(); },
                  &owner);
  const std::string body = replyOf1KB();
  // Only the text is passed and the message is null, so the reply is decoded again on every pass
  // and the decoding is part of the time.
  for (auto _ : state) net.dispatch(1, 1, 1016, nullptr, &body);
  benchmark::DoNotOptimize(seen);
  state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_DecodeAndDispatchA1KBReply)->Unit(benchmark::kMicrosecond);

static void BM_FanOutTheFullEnterGameRecord(benchmark::State& state) {
  Quiet quiet;
  auto folder = std::filesystem::temp_directory_path() / ("orvane-bench-fanout-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // Saved so that later benchmarks in the same process get their writable folder back.
  const std::string previousWritable = fs::writableDir();
  fs::setWritableDir(folder.string());
  {
    // The inner block destroys the models, the services and the director before the writable
    // folder is restored and deleted. Within it, the network module comes before the services that
    // are built on it, so it outlives them.
    engine::Director director(std::make_unique<engine::HeadlessBackend>());
    director.runWithScene(engine::Scene::create());
    CQzNetModule module;
    CoreServices services(module);
    GameModels models;
    auto text = fs::readResource("tests/data/entergame_full.json");
    auto record = text ? CJson::decode(*text) : std::nullopt;
    // A file that is absent and one that does not decode both end here. The else branch is used
    // instead of a return so that the cleanup after the block still runs.
    if (!record) {
      state.SkipWithError("tests/data/entergame_full.json cannot be read");
    } else {
      // The clock is set to the record's own server time, so the result does not depend on the day
      // the benchmark is run.
      TimeEventM->syncSevTime((*record)["SvrTime"].get<int64_t>());
      for (auto _ : state) {
        ModM->init(*record);
        state.PauseTiming();
        // Clearing is untimed, and it makes every pass fill empty models instead of overwriting
        // those of the pass before.
        ModM->clear();
        state.ResumeTiming();
      }
    }
  }
  fs::setWritableDir(previousWritable);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FanOutTheFullEnterGameRecord)->Unit(benchmark::kMillisecond);
