/*
 * Turns a duel invitation into the stored opponent and gives his line-up back as JSON. setEnemyObj
 * walks down the nested records, gives up without a readable inviter id, and fills the rest with
 * defaults where it can.
 */
#include "app/models/arena/LadderM.h"

#include "app/models/ServerFields.h"
#include "base/Log.h"

namespace orv::app {
namespace {
constexpr int64_t kMaxId = int64_t{1} << 53;
}  // namespace

nlohmann::json LadderEnemy::getFmtID() const {
  nlohmann::json list = nlohmann::json::array();
  // Each inner list holds pairs that begin with a string, which the JSON library turns into an
  // object. Without heroes the result is an empty array, not null.
  for (const Hero& h : heroes) list.push_back({{"id", h.id}, {"lvl", h.lvl}, {"star", h.star}, {"color", h.color}});
  return list;
}

bool LadderModel::setEnemyObj(const nlohmann::json& body) {
  ServerFieldReader r("duel invitation");
  const nlohmann::json* chal = body.is_object() ? r.object(body, "ChalIf") : nullptr;
  const nlohmann::json* player = chal ? r.object(*chal, "PlayerIf") : nullptr;
  const nlohmann::json* base = player ? r.object(*player, "BaseIf") : nullptr;
  if (!base) {
    r.fault("BaseIf", "missing; the invitation names no inviter");
    r.logFaults();
    return false;
  }
  auto id = r.whole(*base, "PlayerID", 1, kMaxId);
  if (!id.present()) {
    r.logFaults();
    logError("duel invitation: no readable inviter id; ignored");
    return false;
  }
  LadderEnemy e;
  e.data.id = *id.value;
  e.data.mid = r.whole(*base, "MID", 0, INT32_MAX).valueOr(0);
  e.data.lvl = r.whole(*base, "Lvl", 0, INT32_MAX).valueOr(0);
  if (auto n = base->find("Nickname"); n != base->end() && n->is_string()) e.data.nickname = n->get<std::string>();
  // The line-up is optional: without a readable one the invitation still counts, with no heroes. A
  // hero without a usable id is skipped alone.
  if (const nlohmann::json* fmt = r.object(*chal, "HeroFmt"))
    if (const nlohmann::json* lst = r.list(*fmt, "HeroLst", kMaxHeroes))
      for (const auto& h : *lst) {
        if (!h.is_object()) continue;
        LadderEnemy::Hero hero;
        auto hid = r.whole(h, "HeroID", 1, INT32_MAX);
        if (!hid.present()) continue;
        hero.id = *hid.value;
        hero.lvl = r.whole(h, "Lvl", 0, INT32_MAX).valueOr(0);
        hero.star = r.whole(h, "Star", 0, INT32_MAX).valueOr(0);
        hero.color = r.whole(h, "Color", 0, INT32_MAX).valueOr(0);
        e.heroes.push_back(hero);
      }
  r.logFaults();
  // The old opponent is replaced only here, after the last possible refusal.
  enemy_ = std::move(e);
  return true;
}

}  // namespace orv::app
