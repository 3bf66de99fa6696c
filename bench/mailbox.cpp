// The mailbox: loading 200 envelopes with attachments into an empty mailbox
// (target: at most 2 ms), one tab's list of 200 mails, newest first (target:
// at most 100 us), and the mailbox screen's first frame over 100 mails on the
// headless backend (target: at most 20 ms).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "BenchServices.h"
#include "ClientBenchRig.h"
#include "ScreenFirstFrame.h"
#include "app/CoreServices.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/ScreenModels.h"
#include "app/TimeEventM.h"
#include "app/UIControl.h"
#include "app/models/GameModels.h"
#include "app/models/mail/MailM.h"
#include "app/uitab/mail/UIMailController.h"
#include "base/Log.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "native/QzNetModule.h"

using namespace orv;
using namespace orv::app;

namespace {

using Quiet = orv::bench::QuietLog;

// Envelopes of the reward and notice types, each with three attachments.
nlohmann::json envelopes(int count) {
  // The result depends on the index alone, so each run gets the same mails: i = 9 takes type 1 (9
  // % 8 = 1), has ReadState 1 and carries 12005 in its third attachment.
  nlohmann::json list = nlohmann::json::array();
  const int types[] = {5, 6, 8, 13, 22, 1, 3, 17};
  for (int i = 0; i < count; ++i) {
    nlohmann::json enc = nlohmann::json::array(
        {{{"ID", 1}, {"Param1", 1000 + i}, {"Param2", 0}}, {{"ID", 2}, {"Param1", 10}, {"Param2", 0}},
         {{"ID", 4}, {"Param1", 2}, {"Param2", 12001 + i % 5}}});
    // Send times are scattered over the day before the base time rather than falling with the
    // index: mail 10 lies 79190 s back, mail 11 only 709 s (87109 % 86400). A newest-first list
    // therefore has to reorder them. End times are all seven days after the base.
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
  // The bus is a local, so it is installed before the mailbox is filled and uninstalled again
  // below, before it goes out of scope.
  ObjNotificationM.install(&bus);
  const nlohmann::json list = envelopes(200);
  Mailbox box;
  for (auto _ : state) {
    // Clearing is inside the timed loop, so its cost is part of the figure; without it, later
    // passes would load into a mailbox that already holds these MailIDs.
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
  nlohmann::json list = envelopes(200);
  for (auto& env : list) env["MailIf"]["BaseIf"]["TypeID"] = 5;  // every mail in the rewards tab
  box.init(list);
  for (auto _ : state) {
    auto group = box.getSortLstByGroupID(Mailbox::kRewardGroup);
    benchmark::DoNotOptimize(group.data());
  }
}
BENCHMARK(BM_MailboxGroupListOf200)->Unit(benchmark::kMicrosecond);

static void BM_MailboxFirstFrameOf100Mails(benchmark::State& state) {
  Quiet quiet;
  orv::bench::ClientBenchRig rig("orvane-bench-mailbox-screen");
  engine::Director director(std::make_unique<engine::HeadlessBackend>());
  director.runWithScene(engine::Scene::create());
  CQzNetModule module;
  {
    // This inner scope destroys the models first and the services next, while the module and the
    // director still exist.
    CoreServices services(module);
    GameModels models(addScreenModels);
    // Same instant as the base time in envelopes(), so no mail is sent in the future and none is
    // past its end time.
    TimeEventM->syncSevTime(1767225600);
    nlohmann::json list = envelopes(100);
    for (auto& env : list) env["MailIf"]["BaseIf"]["TypeID"] = 5;  // all 100 on the opening tab
    MailM->init(list);
    // The check asks for both the first and the hundredth row of tab 1, so a list filled only
    // partway does not pass.
    orv::bench::timeScreenFirstFrame<UIMailController>(
        state, director, "res/uitab/uiMail/uiMail.json", "uiMail",
        [](UIMailController& screen) { return screen.row(1, 1) && screen.row(1, 100); },
        "the mailbox did not list its 100 mails in the first frame");
  }
}
BENCHMARK(BM_MailboxFirstFrameOf100Mails)->Unit(benchmark::kMillisecond);
