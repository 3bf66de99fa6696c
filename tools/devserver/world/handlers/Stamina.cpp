/*
 * Works out stamina on demand from three stored values: the count, the countdown and the moment
 * the countdown was taken. counted derives the present state without touching the record, and
 * write stores all three together. Storing a new countdown without its moment would count the same
 * seconds twice, so changes to stamina time should go through write.
 */
#include "world/handlers/Stamina.h"

#include <algorithm>

#include "app/props/commonprop.h"
#include "app/props/heroupgradeprop.h"
#include "world/World.h"
#include "world/handlers/Handlers.h"
#include "world/handlers/Reward.h"

namespace orv::devserver::world {
namespace stamina {
namespace {

using nlohmann::json;

constexpr const char* kAtNote = "VitAt";
constexpr int64_t kFallbackInterval = 360;
constexpr int64_t kMaxVitHeld = 1'000'000'000;

int64_t interval() {
  const int64_t cd = app::props::commonprop().getProp().VitRefreshCD;
  return cd > 0 ? cd : kFallbackInterval;
}

// A level that is missing counts as 1, and levels are held to 1 to 1000 before the table is asked.
int64_t capOf(const PlayerRecord& p) {
  const int64_t lvl = std::clamp<int64_t>(wholeAt(p.section("PlayerIf"), "Lvl", 1), 1, 1000);
  return app::props::heroupgradeprop().getPlayerMaxVit(static_cast<int>(lvl));
}

const json* vitOf(const PlayerRecord& p) {
  const json* pi = p.section("PlayerIf");
  if (!pi || !pi->is_object()) return nullptr;
  auto it = pi->find("VitIf");
  return it != pi->end() && it->is_object() ? &*it : nullptr;
}

struct Count {
  int64_t vit = 0;
  int64_t refrCD = 0;
  bool point = false;  // a point fell due
};

// The client's count (its stamina counter): the countdown runs on whether
// or not the stamina is full; a point due raises stamina below the cap, at
// most to the cap.
Count counted(const PlayerRecord& p, int64_t now) {
  const json* vit = vitOf(p);
  const int64_t cd = interval();
  Count c;
  c.vit = std::clamp<int64_t>(wholeAt(vit, "CurVit"), 0, kMaxVitHeld);
  c.refrCD = std::clamp<int64_t>(wholeAt(vit, "RefrCD", cd), 0, cd);
  const auto at = p.meta().find(kAtNote);
  // Without a note no time has passed, so the stored values stand until the first write sets the
  // note.
  const int64_t since = at != p.meta().end() && at->is_number_integer() ? at->get<int64_t>() : now;
  const int64_t elapsed = now - since;
  if (elapsed <= 0) return c;
  // The comparison is strict: a countdown of 100 reaches 0 after 100 seconds, and the point falls
  // due at 101. With an interval of 360 and 500 seconds passed, rest is 400, which gives 2 points
  // and a countdown of 320.
  if (c.refrCD < elapsed) {
    const int64_t rest = elapsed - c.refrCD;
    const int64_t points = 1 + rest / cd;
    c.refrCD = cd - rest % cd;
    c.point = true;
    const int64_t cap = capOf(p);
    // Stamina at or above the cap is left alone, though its countdown has already restarted.
    if (c.vit < cap) c.vit = std::min(c.vit + points, cap);
  } else {
    c.refrCD -= elapsed;
  }
  return c;
}

void write(PlayerRecord& p, const Count& c, int64_t now) {
  json& vit = p.edit("PlayerIf")["VitIf"];
  if (!vit.is_object()) vit = json::object();
  vit["CurVit"] = c.vit;
  vit["RefrCD"] = c.refrCD;
  p.editMeta()[kAtNote] = now;
}

}  // namespace

void catchUp(PlayerRecord& p, int64_t now, bool always) {
  // A record that keeps no stamina (a test's own) is left as it is.
  if (!vitOf(p)) return;
  const Count c = counted(p, now);
  // A countdown that merely moved need not be stored, since the old countdown and its note still
  // give the same result later.
  const bool changed = c.vit != wholeAt(vitOf(p), "CurVit");
  const bool noted = p.meta().contains(kAtNote);
  if (always || changed || !noted) write(p, c, now);
}

std::optional<int64_t> nextChangeAt(const PlayerRecord& p, int64_t now) {
  if (!vitOf(p)) return std::nullopt;
  // Due at once, because catchUp has yet to write the first note.
  if (!p.meta().contains(kAtNote)) return now;
  const Count c = counted(p, now);
  if (c.vit != wholeAt(vitOf(p), "CurVit")) return now;
  if (c.vit >= capOf(p)) return std::nullopt;
  // A countdown at 0 needs one more second before its point falls due, hence at least 1.
  return now + std::max<int64_t>(c.refrCD, 1);
}

int64_t current(const PlayerRecord& p) { return std::max<int64_t>(wholeAt(vitOf(p), "CurVit"), 0); }

// A refusal writes nothing, not even the points counted here; the next count finds them again from
// the old note.
bool spend(PlayerRecord& p, int64_t cost, int64_t now) {
  Count c = counted(p, now);
  if (cost < 0 || c.vit < cost) return false;
  c.vit -= cost;
  write(p, c, now);
  return true;
}

json vitIf(PlayerRecord& p, int64_t now) {
  const Count c = counted(p, now);
  // Written even when no point fell due, so that the record holds exactly the countdown the answer
  // carries.
  write(p, c, now);
  return {{"CurVit", c.vit}, {"RefrCD", c.refrCD}};
}

}  // namespace stamina

void addStaminaHandlers(World& world) {
  // An entry passes true for always, so its record is stored with a countdown counted to that
  // moment.
  world.onCatchUp([&world](PlayerRecord& p, bool entering) { stamina::catchUp(p, world.clock().nowSecs(), entering); },
                  stamina::nextChangeAt);
}

}  // namespace orv::devserver::world
