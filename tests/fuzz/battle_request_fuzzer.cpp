// Battle-band requests from any text: the first byte picks the id, the rest
// is the body's JSON. A body is read into its typed request or refused with
// one bounded line; a request that reads gives the same request back from
// its own body, and dealing it to a running battle never faults it.
#include <string>

#include "FuzzSupport.h"
#include "app/battle/BSBattle.h"
#include "battle/BattleTestSetup.h"
#include "platform/CJson.h"

namespace {
constexpr size_t kMaxInput = 1 << 16;

// The thirteen requests, and ids beside them that are none.
constexpr int kIds[] = {501, 503, 505, 507, 509, 511, 513, 515, 517, 519, 521, 523, 599, 502, 600, 0};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orv::app::battle;
  if (size < 1 || size > kMaxInput) return 0;
  orv::fuzz::beginInput(size);
  const int msgId = kIds[data[0] % (sizeof(kIds) / sizeof(kIds[0]))];
  const auto body = orv::CJson::decode(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  if (!body) return 0;
  std::string fault;
  const auto req = readBRequest(msgId, *body, fault);
  if (!req) {
    FUZZ_CHECK(fault.size() <= orv::fuzz::maxLogLine());
    return 0;
  }
  FUZZ_CHECK(fault.empty());
  const MsgData again = toMsgData(*req);
  const auto back = readBRequest(msgId, again, fault);
  FUZZ_CHECK(back && toMsgData(*back) == again);

  BSBattle battle;
  FixedStepSource steps(BattleLogicFrameInteval);
  if (!battle.enterBattle(test::walkerSetup({1, 2}, {1, 2}), steps)) return 0;
  for (int i = 0; i < 30 && battle.running(); ++i) battle.logicRunByCli();
  battle.dealReq(*req);
  for (int i = 0; i < 12 && battle.running(); ++i) battle.logicRunByCli();
  return 0;
}
