/*
 * Carries an arena challenge from the chosen card to the loading layer and reads the saved defence
 * line-up. A card's challengerPayload comes back to offeredChallenger, which looks it up in the
 * model's current list, and the entry found there goes to startArenaChallenge.
 */
#include "app/uitab/arena/ArenaChallengeSteps.h"

#include "app/models/Decimal.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/arena/ArenaM.h"
#include "app/uitab/arena/lineup/arenaLoadingLayout.h"
#include "app/uitab/arena/lineup/warPvpData.h"
#include "base/Log.h"

namespace orv::app {

namespace {

std::optional<int64_t> arenaStepsInt(const nlohmann::json* p, const char* key) {
  if (!p || !p->is_object()) return std::nullopt;
  auto it = p->find(key);
  if (it == p->end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int64_t>();
}

}  // namespace

ArenaDefence arenaDefence() {
  ArenaDefence out;
  if (!FmtM) return out;
  const int64_t me = Player ? Player->getID() : 0;
  const LineUp l = FmtM->getArenaDes();
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& s = l.slot(k);
    SlotRecord r;
    // A slot may hold a full record or just a hero id. A bare id is taken as the player's own
    // hero, so it is given the player's id.
    if (const auto* rec = s.record()) r = *rec;
    else if (auto bare = s.bareId()) r = SlotRecord{me, *bare};
    else continue;
    out.slots.push_back(r);
  }
  // The figure the line-up screen reports with the defence and the server's
  // boards show: one source for the defence power.
  out.power = FmtM->getFmtPower(l);
  return out;
}

std::optional<challenger> offeredChallenger(const nlohmann::json* payload, const char* who) {
  const auto id = arenaStepsInt(payload, "id");
  const auto rank = arenaStepsInt(payload, "rank");
  if (!id || !arenaM) {
    logError("%s: a chosen opponent without an id is ignored", who);
    return std::nullopt;
  }
  // A rank in the payload must match too: {id 7, rank 12} finds nothing once opponent 7 stands at
  // rank 11. Without a readable rank the id alone decides.
  for (const challenger& c : arenaM->getChlgerLst())
    if (c.data.id == *id && (!rank || c.data.rank == *rank)) return c;
  logError("%s: the chosen opponent %lld is no longer offered", who, static_cast<long long>(*id));
  return std::nullopt;
}

nlohmann::json challengerPayload(const challenger& c) { return {{"id", c.data.id}, {"rank", c.data.rank}}; }

void startArenaChallenge(const challenger& c, const std::shared_ptr<UIControl>& screen) {
  // Both stores come before the loading layer opens, so the opponent is already in place for it.
  if (arenaM) arenaM->setCurChlg(c);
  warPvpData::saveTagerData(c);
  arenaLineup::myLoadingLayout::open(screen);
}

}  // namespace orv::app
