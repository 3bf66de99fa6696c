// The online-time gift: the gift's data request and its lottery draw. Draws
// are earned by the day's online time on the steps of the client's own
// onlinebagdrawprop; a draw spins the world's seeded random source over the
// day's rewards.
//
// Online time today is the record's OnLineT (seconds online before
// LstLoginT) plus the time since LstLoginT. A new session counts on from
// its entry with what OnLineT holds (the world does not see when a session
// went quiet, so the time of an earlier session of the day after the record
// was seeded is not added); a new server day counts from its first second
// and gives the used draws back. A used count whose last draw was on an
// earlier day counts as none, as the client reads it.
#include <algorithm>

#include "app/props/onlinebagdrawprop.h"
#include "platform/JsonFields.h"
#include "world/Say.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"
#include "world/handlers/ZoneDate.h"
#include "world/handlers/SignFixture.h"

namespace orv::devserver::world {
namespace {

using nlohmann::json;
namespace props = orv::app::props;

constexpr int kErrNoDrawLeft = 49;
constexpr int64_t kDaySeconds = 86400;
// A client counts the online time on its own clock between the world's
// replies; it may run a few seconds ahead of the world's. A draw asked for
// that close to its step is the client's honest count, not a cheat.
constexpr int64_t kClockGrace = 10;

int64_t bagAt(const json* rec, const char* key) {
  if (!rec || !rec->is_object()) return 0;
  auto it = rec->find(key);
  return it == rec->end() ? 0 : platform::intValue(*it).value_or(0);
}

int64_t onlineToday(const json& bag, int64_t now) {
  return bagAt(&bag, "OnLineT") + std::max<int64_t>(0, now - bagAt(&bag, "LstLoginT"));
}

int earnedDraws(int64_t online) {
  int earned = 0;
  for (const auto& row : props::onlinebagdrawprop().rows())
    if (online >= row.OnlineT) earned = std::max(earned, row.DrawNum);
  return earned;
}

void bagData(Exchange& ex) {
  ex.optionalWhole("Ext", 0, 0);
  const json* bag = ex.player().section("OLBagIf");
  ex.reply({{"OLBagIf", bag ? *bag : json::object()}});
}

// The draws used today: none when the last draw was on another day.
int64_t usedToday(const json& bag, int64_t now, int zoneHours) {
  const int64_t used = bagAt(&bag, "DrawNum");
  if (used <= 0 || !bag.contains("LstDrawT")) return std::max<int64_t>(used, 0);
  return zoneDate(bagAt(&bag, "LstDrawT"), zoneHours) == zoneDate(now, zoneHours) ? used : 0;
}

void draw(Exchange& ex) {
  ex.optionalWhole("Ext", 0, 0);
  PlayerRecord& p = ex.player();
  const json* held = p.section("OLBagIf");
  if (!held || !held->is_object()) {
    ex.refuse(kErrNoDrawLeft);
    return;
  }
  const int64_t now = ex.clock().nowSecs();
  const int64_t used = usedToday(*held, now, ex.world().config().zoneHours);
  const json* enc = held->contains("EncLst") ? &(*held)["EncLst"] : nullptr;
  const json* list = enc && enc->is_object() && enc->contains("EncInfo") ? &(*enc)["EncInfo"] : nullptr;
  if (!list || !list->is_array() || list->empty() || used >= earnedDraws(onlineToday(*held, now) + kClockGrace)) {
    ex.refuse(kErrNoDrawLeft);
    return;
  }
  const size_t won = static_cast<size_t>(ex.random()() % list->size());
  const json reward = (*list)[won];
  auto record = payReward(p, static_cast<int>(bagAt(&reward, "ID")), bagAt(&reward, "Param1"), bagAt(&reward, "Param2"));
  json& bag = p.edit("OLBagIf");
  bag["DrawNum"] = used + 1;
  bag["LstDrawT"] = now;
  ex.reply({{"DrawIdx", won + 1}, {"DrawNum", used + 1}, {"EncIf", record ? *record : json::object()}});
}

}  // namespace

void addOnlineBagHandlers(World& world) {
  world.on("msgid_P_GET_OLBAG_DATA_REQ", bagData);
  world.on("msgid_P_DRAW_OLBAG_REQ", draw);
  world.onSeed([&world](PlayerRecord& p) {
    if (const json* b = p.section("OLBagIf"); b && b->is_object())
      seedOLBagIf(p.edit("OLBagIf"), world.clock().nowSecs(), world.config().zoneHours);
  });
  // A session counts on from its entry. The entry record the client reads
  // carries the start the world counts from, so that both count the same
  // draws. A reconnection of the same client run goes on counting: the
  // client's count never stopped.
  world.onEntering([&world](PlayerRecord& p, bool continuing) {
    const json* b = p.section("OLBagIf");
    if (!b || !b->is_object() || continuing) return;
    p.edit("OLBagIf")["LstLoginT"] = world.clock().nowSecs();
  });
  // The time of a session that ended stays in the day's online time.
  world.onLeave([&world](int64_t playerId) {
    std::string why;
    const bool ok = world.changePlayer(
        playerId,
        [&world](PlayerRecord& p) {
          const json* b = p.section("OLBagIf");
          if (!b || !b->is_object()) return;
          const int64_t now = world.clock().nowSecs();
          json& bag = p.edit("OLBagIf");
          bag["OnLineT"] = std::min<int64_t>(onlineToday(bag, now), kDaySeconds);
          bag["LstLoginT"] = now;
        },
        why);
    if (!ok) say("player " + std::to_string(playerId) + ": the online time was not kept: " + why);
  });
  // A new day counts from its first second.
  world.onDayChange([&world](PlayerRecord& p, int64_t) {
    const json* b = p.section("OLBagIf");
    if (!b || !b->is_object()) return;
    json& bag = p.edit("OLBagIf");
    bag["OnLineT"] = 0;
    bag["DrawNum"] = 0;
    bag["LstLoginT"] = dayStart(world.clock().nowSecs(), world.config().zoneHours);
  });
}

}  // namespace orv::devserver::world
