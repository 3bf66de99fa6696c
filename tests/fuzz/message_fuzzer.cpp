// Server message bodies through the session's delivery path: the packet
// processor calls NetworkM's dispatcher for the id, which decodes the body,
// applies the error gate, diverts the battle band and runs the registered
// handler. The registry holds the server clock's heartbeat handler, plain
// handlers with and without "takes errors", battle-band handlers and a
// one-shot extra callback; the clock is read after every message.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "app/NetworkM.h"
#include "app/TimeEventM.h"
#include "app/common/GlobalDefine.h"
#include "app/network/MsgID.h"
#include "native/QzNetModule.h"
#include "native/QzNetSession.h"
#include "native/QzPacketProcessor.h"
#include "platform/CJson.h"

namespace {

using orv::app::MsgData;
using orv::app::MsgHandler;
using orv::app::MsgID;

constexpr size_t kMaxInput = 1 << 20;

struct Owner : orv::app::MsgOwner {
  void registerMsg(int) override {}
};

// Reads a body the way features do: known fields by kind, lists walked.
void readBody(MsgData& data) {
  if (!data.is_object()) return;
  for (auto& [key, value] : data.items()) {
    if (value.is_string()) (void)value.get_ref<const std::string&>().size();
    if (value.is_array())
      for (auto& item : value)
        if (item.is_object()) (void)item.contains("ID");
  }
  // Whatever was decoded can be written again (features echo records back).
  FUZZ_CHECK(orv::CJson::encode(data).has_value());
}

struct World {
  World() {
    net.init();
    orv::app::NetworkM.install(&net);
    auto& h = net.hooks();
    h.showSpinner = [](int) {};
    h.hideSpinner = [](std::optional<int>) {};
    h.openErrorPrompt = [](std::optional<int>, std::function<void()> confirm) {
      if (confirm) confirm();
    };
    h.playSound = [](const std::string&, const orv::app::MsgOwner*) {};
    h.battleExists = [this] { return battleExists; };
    h.battleIsRealTimeDuel = [this] { return realTimeDuel; };
    h.battleDealReq = [](int, MsgData& record) { readBody(record); };
    h.battleRegisterCommand = [this](int id, MsgHandler dispatcher) { battleCommands[id] = std::move(dispatcher); };
    h.exitBattleReqId = 599;
    h.playerInBattle = [this] { return inBattle; };
    h.playerId = [] { return int64_t{10234}; };
    h.reEnterGS = [] {};
    h.onConnectionEvent = [](const orv::app::Network::ConnectionEvent&) {};
    clock.init();
    const MsgHandler read = [](int32_t, uint32_t, int32_t, MsgData& d) { readBody(d); };
    net.registerMsg(1016, read, &owner);
    net.registerMsg(1018, read, &owner, true, [] {});
    net.registerMsg(600, read, &owner);
    net.registerMsg(602, read, &owner, true);
    registerSelfRemoving();
  }
  // A handler that replaces and then removes its own registration while it runs.
  void registerSelfRemoving() {
    net.registerMsg(
        1020,
        [this](int32_t, uint32_t, int32_t id, MsgData& d) {
          readBody(d);
          net.registerMsg(id, [](int32_t, uint32_t, int32_t, MsgData&) {}, &owner);
          net.unregisterMsg(id, &owner);
        },
        &owner);
  }
  ~World() { orv::app::NetworkM.uninstall(&net); }

  orv::CQzNetModule module;
  orv::app::Network net{module};
  orv::app::TimeEvent clock{-4, orv::DeviceZone{8 * 3600, false}};
  Owner owner;
  std::map<int, MsgHandler> battleCommands;
  bool battleExists = false, realTimeDuel = false, inBattle = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  orv::fuzz::beginInput(size);
  static World w;
  orv::fuzz::ByteReader in(data, size);
  const uint8_t flags = in.u8();
  w.battleExists = flags & 1;
  w.realTimeDuel = flags & 2;
  w.inBattle = flags & 4;
  static const int kIds[] = {MsgID::msgid_P_HEARTBEAT_ACK, 1016, 1018, 1020, 600, 602, 1234, 799, 800, 0, -1};
  const uint8_t pick = in.u8();
  const int32_t id = pick < 0xf0 ? kIds[pick % std::size(kIds)] : in.i32();
  const uint32_t serial = in.u32();
  const std::string body(in.rest());

  if (id == 1016) w.net.regExtCB(1016, [](MsgData& d) { readBody(d); });
  w.module.GetNetSession()->GetQzPacketProcessor()->Dispatch(1, serial, id, body);
  // The local battle engine hands its notifications over as records.
  if (auto it = w.battleCommands.find(id); it != w.battleCommands.end()) {
    if (auto record = orv::CJson::decode(body)) it->second(1, serial, id, *record);
  }
  if (!w.net.hasHandler(1020)) w.registerSelfRemoving();

  // The heartbeat moved the clock: everything read from it stays sound.
  const auto& c = w.clock;
  (void)c.getTimes();
  (void)c.getYearTime();
  (void)c.getSecTimeStr();
  (void)c.getTodayPassSecs();
  (void)c.isToday(c.difTime());
  (void)c.getSecTimeByHMS(23, 59, 59);
  w.clock.delAllEvent();
  return 0;
}
