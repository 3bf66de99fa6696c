// A caravan's arrival: the player's own escort, once on the road for its
// travel time, pays its magic stones (the grade's reward at the owner's
// level and VIP, escortkindprop and vipnumprop function 18) by mail, the
// escort reward mail (type 13, with the grade and the arrival time), once.
// The mail joins the mailbox in the change that ends the caravan, made
// before the first request or entry after the arrival (World::onCatchUp),
// or by a timer set at the start (again at an entry while a caravan runs)
// at the moment of arrival; the player in the game gets its push once that
// change is written (an entering client reads its mailbox anyway). The
// caravan's note ("escortCaravan") goes with the arrival; "escortArrived"
// keeps the mail's id until its push went out.
#include <algorithm>
#include <chrono>
#include <memory>

#include "world/Say.h"
#include "world/ServerClock.h"
#include "world/World.h"
#include "world/handlers/EscortParts.h"
#include "world/handlers/MailBox.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world::escort {
namespace {

constexpr int kMailKindWithCdt = 4;   // an envelope with attachments and its values
constexpr const char* kCaravanNote = "escortCaravan";
constexpr const char* kArrivedNote = "escortArrived";

int64_t arrivalOf(const json& caravan) { return wholeAt(&caravan, "StartEsctT") + wholeAt(&caravan, "EscortT"); }

}  // namespace

json arriveCaravan(World& world, PlayerRecord& p, int64_t now) {
  const json caravan = escortNote(p, kCaravanNote);
  if (!caravan.is_object() || arrivalOf(caravan) > now) return nullptr;
  const int grade = static_cast<int>(std::clamp<int64_t>(wholeAt(&caravan, "EscortKind", 1), 1, 5));
  const int64_t stones = escortReward(grade, escortLvl(p), escortVip(p));
  json attachments = json::array();
  if (stones > 0)
    attachments.push_back({{"ID", app::ERK_MagicStone}, {"Param1", stones}, {"Param2", 0}, {"Param3", 0}});
  json mail = deliverMail(world, p,
                          rewardMail(kMailKindWithCdt, app::MAIL_ESCORT_ENC_TYPE, now, attachments,
                                     json{{"EscortKind", grade}, {"EscortTime", arrivalOf(caravan)}}));
  json& meta = p.editMeta();
  meta.erase(kCaravanNote);
  meta[kArrivedNote] = {{"Mail", mail}};
  say("player " + std::to_string(p.id()) + ": the caravan of grade " + std::to_string(grade) + " arrived; " +
      std::to_string(stones) + " magic stones go by mail");
  return mail;
}

void pushArrivalAt(World& world, int64_t playerId, int64_t arrival) {
  const int64_t wait = std::max<int64_t>(0, arrival - world.clock().nowSecs());
  world.after(static_cast<double>(wait) + 0.05, [&world, playerId] {
    if (!world.inGame(playerId)) return;
    json push;
    std::string why;
    const bool written = world.changePlayer(
        playerId,
        [&](PlayerRecord& p) {
          arriveCaravan(world, p, world.clock().nowSecs());
          const json& arrived = escortNote(p, kArrivedNote);
          if (!arrived.is_object()) return;
          push = arrived["Mail"];
          p.editMeta().erase(kArrivedNote);
        },
        why);
    if (!written) {
      say("player " + std::to_string(playerId) + ": the caravan's arrival was not written: " + why);
      return;
    }
    if (push.is_object())
      world.sendToPlayer(playerId, world.messages().idOf("msgid_P_MAIL_NOTIFY").value_or(0),
                         dumpBody({{"MailIf", push}}));
  });
}

void addEscortArrivalHandlers(World& world) {
  // Before every request and entry: an arrived caravan pays. An entering
  // client reads its mailbox, so its mail needs no push.
  world.onCatchUp([&world](PlayerRecord& p, bool entering) {
    const int64_t now = world.clock().nowSecs();
    const bool arrived = arriveCaravan(world, p, now).is_object();
    if (entering) {
      if (p.meta().contains(kArrivedNote)) p.editMeta().erase(kArrivedNote);
    } else if (arrived) {
      // Pushed once the request that found it is written.
      pushArrivalAt(world, p.id(), now);
    }
  },
                  [](const PlayerRecord& p, int64_t) -> std::optional<int64_t> {
                    const json caravan = escortNote(p, kCaravanNote);
                    if (!caravan.is_object()) return std::nullopt;
                    return arrivalOf(caravan);
                  });
  // A caravan still on the road at an entry is waited for.
  world.onEnter([&world](int64_t playerId, bool) {
    std::string why;
    int64_t arrival = 0;
    world.changePlayer(
        playerId, [&](PlayerRecord& p) { arrival = arrivalOf(escortNote(p, kCaravanNote)); }, why);
    if (arrival > 0) pushArrivalAt(world, playerId, arrival);
  });
}

}  // namespace orv::devserver::world::escort
