// The mercenary side of the union model: the union's posted heroes, the
// player's own posts by site, the hires of the day, the cache of hired
// heroes' full records, the site rule and the two price formulas.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/TimeEventM.h"
#include "app/models/Player.h"
#include "app/models/union/UnionM.h"
#include "app/props/unionbaseprop.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {
namespace {

using nlohmann::json;

// Up to 2^53 - 1 every whole number has an exact double, so an id in this range keeps its value
// even where JSON carried it as a floating-point number.
constexpr int64_t kMaxWholeId = (int64_t{1} << 53) - 1;

// Gives an empty result for a non-object, a missing key or a refused value, so callers can hand in
// raw list elements unchecked.
std::optional<int64_t> idAt(const json& record, std::string_view key) {
  if (!record.is_object()) return std::nullopt;
  const auto it = record.find(key);
  if (it == record.end()) return std::nullopt;
  return platform::intValue(*it, 0, kMaxWholeId);
}

// A number, or a text of decimal digits (posted entries carry hero ids either way).
std::optional<int64_t> numberOrDigits(const json& record, std::string_view key) {
  if (auto v = idAt(record, key)) return v;
  if (!record.is_object() || !record.contains(key) || !record[std::string(key)].is_string()) return std::nullopt;
  const std::string& s = record[std::string(key)].get_ref<const std::string&>();
  int64_t v = 0;
  // from_chars stops at the first character that is no digit, so the end must be checked too: "12"
  // gives 12, while "12a" parses 12 but stops early and is refused. A leading minus does parse,
  // hence the test for v < 0.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < 0 || v > kMaxWholeId) return std::nullopt;
  return v;
}

// An empty optional never equals a number, so an entry with an unreadable id matches no owner or
// hero.
bool isMercenary(const json& e, int64_t ownerId, int heroId) {
  return idAt(e, "PlayerID") == ownerId && idAt(e, "HeroID") == heroId;
}

}  // namespace

void UnionModel::setPerHierPlst(const json& list) {
  hires_.clear();
  if (!list.is_array()) {
    if (!list.is_null()) logError("UnionM: a hire list that is not a list empties the hires");
    return;
  }
  size_t skipped = 0;
  for (const auto& e : list) {
    const auto owner = idAt(e, "HirePID");
    if (!owner) {
      ++skipped;
      continue;
    }
    // Hires are keyed by owner, so a later entry for the same owner replaces the earlier one. An
    // unreadable HireTime does not drop the hire.
    hires_[*owner] = Hire{*owner, idAt(e, "HireTime")};
  }
  if (skipped) logError("UnionM: %zu hire entries without a readable HirePID left out", skipped);
}

bool UnionModel::getCurMcryHasHireToday(int64_t ownerId) const {
  const auto it = hires_.find(ownerId);
  return it != hires_.end() && TimeEventM && TimeEventM->isToday(it->second.HireTime);
}

bool UnionModel::getMcrySiteIsUnlock(int site) const {
  // Sites 1 and 2 open by the union's level, site 3 by the player's own VIP level. Without a
  // player, site 3 stays locked.
  switch (site) {
    case 1: return getUnionLvl() >= 1;
    case 2: return getUnionLvl() >= 10;
    case 3: return Player && Player->getVipLvl() >= 6;
    default: return false;
  }
}

double UnionModel::getMcryPlaceGetGold(double a, double b) const {
  return props::unionbaseprop().mcryEarn(a, b).value_or(0);
}

double UnionModel::getMcryBtEarn(double power) const { return props::unionbaseprop().mcryBtEarn(power).value_or(0); }

int64_t UnionModel::getMcryHirePrice(double power) const {
  const double price = getMcryBtEarn(power);
  // NaN and infinity must be turned away here, because casting them to an integer is undefined.
  if (!std::isfinite(price) || price <= 0) return 0;
  // A price a formula computed a hair above a whole number is that number.
  constexpr double kMax = 9.0e15;
  // Taking off 1e-9 before rounding up turns 120.0000000001 into 120, while 120.4 still becomes
  // 121. The cap keeps the cast within int64_t.
  return static_cast<int64_t>(std::ceil(std::min(price, kMax) - 1e-9));
}

void UnionModel::setAllMcryIf(const json& list) {
  allMcryIf_.clear();
  if (!list.is_array()) {
    if (!list.is_null()) logError("UnionM: a mercenary list that is not a list empties it");
    return;
  }
  for (const auto& e : list) addAllMcryIf(e);
}

// Both ids must be readable because removal and lookup find entries by that pair alone. The pair
// is not checked for duplicates; both of those methods act on the first match.
void UnionModel::addAllMcryIf(const json& entry) {
  if (!idAt(entry, "PlayerID") || !idAt(entry, "HeroID")) {
    logError("UnionM: a mercenary without a readable PlayerID and HeroID is left out");
    return;
  }
  if (allMcryIf_.size() >= kMaxMercenaries) {
    logError("UnionM: the mercenary list holds %zu already; a further one is left out", kMaxMercenaries);
    return;
  }
  allMcryIf_.push_back(entry);
}

void UnionModel::removeAllMcryIf(int64_t ownerId, int heroId) {
  auto it = std::find_if(allMcryIf_.begin(), allMcryIf_.end(),
                         [&](const json& e) { return isMercenary(e, ownerId, heroId); });
  if (it != allMcryIf_.end()) allMcryIf_.erase(it);
}

// The pointer leads into the stored list, so don't keep it across a call that adds, removes or
// replaces entries.
const json* UnionModel::getAllMcryIfByPHID(int64_t ownerId, int heroId) const {
  auto it = std::find_if(allMcryIf_.begin(), allMcryIf_.end(),
                         [&](const json& e) { return isMercenary(e, ownerId, heroId); });
  return it == allMcryIf_.end() ? nullptr : &*it;
}

// A second record for the same pair overwrites the first. Removing a mercenary from the posted
// list leaves its record here.
void UnionModel::setOneMcryMoreInfo(int64_t ownerId, int heroId, json heroRecord) {
  oneMcryMoreInfoLst_[{ownerId, heroId}] = std::move(heroRecord);
}

const json* UnionModel::getOneMcryMoreInfo(int64_t ownerId, int heroId) const {
  const auto it = oneMcryMoreInfoLst_.find({ownerId, heroId});
  return it == oneMcryMoreInfoLst_.end() ? nullptr : &it->second;
}

void UnionModel::setSelfMcryIf(const json& list) {
  selfMcryIf_.clear();
  if (!list.is_array()) return;
  for (const auto& e : list) {
    const auto site = idAt(e, "Idx");
    if (site && *site >= 1 && *site <= kMercenarySites) selfMcryIf_[static_cast<int>(*site)] = e;
    else logError("UnionM: a posted hero without a site 1 to %d is left out", kMercenarySites);
  }
}

// Null clears the site. Any other value that is not an object, or a site out of range, leaves the
// posts as they were, without a log line.
void UnionModel::setSelfMcryIfBySite(int site, const json& entry) {
  if (entry.is_null()) selfMcryIf_.erase(site);
  else if (site >= 1 && site <= kMercenarySites && entry.is_object()) selfMcryIf_[site] = entry;
}

const json* UnionModel::getSelfMcryIfBySite(int site) const {
  const auto it = selfMcryIf_.find(site);
  return it == selfMcryIf_.end() ? nullptr : &it->second;
}

bool UnionModel::getHeroHasPutted(int heroId) const {
  return std::any_of(selfMcryIf_.begin(), selfMcryIf_.end(),
                     [&](const auto& kv) { return numberOrDigits(kv.second, "HeroID") == heroId; });
}

}  // namespace orv::app
