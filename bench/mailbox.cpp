// The mailbox: loading 200 envelopes with attachments into an empty mailbox
// (target: at most 2 ms), and one tab's list of 200 mails, newest first
// (target: at most 100 us).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "BenchServices.h"
#include "app/ObjNotificationM.h"
#include "app/models/mail/MailM.h"
#include "base/Log.h"

using namespace orv;
using namespace orv::app;

namespace {

using Quiet = orv::bench::QuietLog;

// 200 envelopes of the reward and notice types, each with three attachments.
nlohmann::json envelopes200() {
  nlohmann::json list = nlohmann::json::array();
  const int types[] = {5, 6, 8, 13, 22, 1, 3, 17};
  for (int i = 0; i < 200; ++i) {
    nlohmann::json enc = nlohmann::json::array(
        {{{"ID", 1}, {"Param1", 1000 + i}, {"Param2", 0}}, {{"ID", 2}, {"Param1", 10}, {"Param2", 0}},
         {{"ID", 4}, {"Param1", 2}, {"Param2", 12001 + i % 5}}});
    list.push_back({{"MailType", 2},
                    {"MailIf",
                     {{"BaseIf",
                       {{"MailID", i + 1},
                        {"TypeID", types[i % 8]},
                        {"ReadState", i % 3 == 0 ? 1 : 0},
                        {"SendTime", 1767225600 - (i * 7919) % 86400},
                        {"EndTime", 1767225600 + 604800}}},
                      {"EncIf", {{"EncNum", 3}, {"EncInfo", enc}}}}}});
  }
  return list;
}

}  // namespace

static void BM_MailboxInit200Envelopes(benchmark::State& state) {
  Quiet quiet;
  ObjNotification bus;
  ObjNotificationM.install(&bus);
  const nlohmann::json list = envelopes200();
  Mailbox box;
  for (auto _ : state) {
    box.clear();
    box.init(list);
    benchmark::DoNotOptimize(box.getUnreadNum());
  }
  ObjNotificationM.uninstall(&bus);
}
BENCHMARK(BM_MailboxInit200Envelopes)->Unit(benchmark::kMicrosecond);

static void BM_MailboxGroupListOf200(benchmark::State& state) {
  Quiet quiet;
  Mailbox box;
  nlohmann::json list = envelopes200();
  for (auto& env : list) env["MailIf"]["BaseIf"]["TypeID"] = 5;  // every mail in the rewards tab
  box.init(list);
  for (auto _ : state) {
    auto group = box.getSortLstByGroupID(Mailbox::kRewardGroup);
    benchmark::DoNotOptimize(group.data());
  }
}
BENCHMARK(BM_MailboxGroupListOf200)->Unit(benchmark::kMicrosecond);
