/*
 * Holds one entry per leaderboard and completes it on reading when the player is not listed.
 * Setters overwrite an entry as a board reports it, and getters then return a reference to that
 * same entry after filling gaps from the hero, line-up, union, vip and evil models. The power
 * getters fill in once and keep the result, while the rank-tested ones look again on each call.
 * The hero figures for the top ten and the strongest hero share one sorted id list, which is built
 * on demand and lasts until init.
 */
#include "app/models/rank/RankM.h"

#include <algorithm>
#include <array>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/common/HeroTierTints.h"
#include "app/models/FmtM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/evil/EvilM.h"
#include "app/models/union/UnionM.h"
#include "app/models/vip/VipM.h"
#include "app/props/heroprop.h"
#include "platform/JsonFields.h"

namespace orv::app {

namespace {

constexpr int64_t kMaxFigure = std::numeric_limits<int64_t>::max();
constexpr int kTopHeroes = 10;

// A rank of 0 and an absent rank both mean not on the board.
bool unlisted(const std::optional<int64_t>& rank) { return !rank || *rank == 0; }

// The room left is tested before adding, because signed overflow is undefined. With sum 5 below
// the maximum and add 10, the result is the maximum. The add > 0 test comes first since
// subtracting a negative add would itself overflow.
int64_t addCapped(int64_t sum, int64_t add) { return add > 0 && sum > kMaxFigure - add ? kMaxFigure : sum + add; }

// The own union's record, when the player is in a union and it is known.
const nlohmann::json* ownUnionRecord() {
  // A union id of 0 means the player is in none, so any record UnionM might hold is not consulted.
  if (!UnionM || UnionM->getPerUnionID() == 0) return nullptr;
  const nlohmann::json* rec = UnionM->getUnionIf();
  return rec && rec->is_object() ? rec : nullptr;
}

// A figure the server wrote into a record: absent when missing or not a
// whole number of at least 0 (logged by the reader).
std::optional<int64_t> recordFigure(const nlohmann::json& rec, std::string_view key, std::string_view where) {
  return platform::readInt(rec, key, 0, kMaxFigure, where).value;
}

// Serves both personal recharge boards, so an unlisted player sees the same figure on each.
std::optional<int64_t> ownRecharge() {
  if (!vipM) return std::nullopt;
  return recordFigure(vipM->getData(), "RcGoldSum", "RankM vip record");
}

}  // namespace

RankModel& RankModel::init() {
  allHpInfo_ = {};
  hpTop10Info_ = {};
  bestHpInfo_ = {};
  unionInfo_ = {};
  unionLJRecGoldInfo_ = {};
  playerLJRecGoldInfo_ = {};
  unionPlayerLJRecGoldInfo_ = {};
  evilInfo_ = {};
  dmgInfo_ = {};
  shopWeekRankInfo_ = {};
  worldbossInfo_ = {};
  wushuangRankInfo_ = {};
  wushuangIntegralRankInfo_ = {};
  skyRankInfo_ = {};
  // The list is dropped nowhere else: heroes gained or strengthened later find their place in the
  // order only after the next init.
  sortHeroLst_.reset();
  return *this;
}

void RankModel::onClear() {
  // init spares the arena entry, so it has to be emptied separately here.
  init();
  arenaInfo_ = {};
}

// ---- setters -----------------------------------------------------------------

void RankModel::setArenaInfo(std::optional<int64_t> rank, std::optional<int64_t> power) { arenaInfo_ = {rank, power}; }
// An absent power makes getAllHpInfo compute the sum again. A given power, even 0, is shown as it
// is.
void RankModel::setAllHpInfo(std::optional<int64_t> rank, std::optional<int64_t> power) { allHpInfo_ = {rank, power}; }
void RankModel::setHpTopInfo(std::optional<int64_t> rank, std::optional<int64_t> power) {
  hpTop10Info_ = {rank, power};
}
void RankModel::setBestHeroInfo(std::optional<int64_t> rank, std::optional<int64_t> power, std::optional<int> id) {
  // heroInfo is left empty here because getBestHeroInfo rebuilds it on every call.
  bestHpInfo_ = {rank, power, id, std::nullopt};
}
void RankModel::setUnionInfo(std::optional<int64_t> rank, std::optional<int64_t> weLiveness) {
  // The rank decides whether weLiveness lasts: with rank absent or 0, getUnionInfo replaces it as
  // soon as a union record is at hand.
  unionInfo_ = {rank, weLiveness};
}
void RankModel::setUnionLJRecGoldInfo(std::optional<int64_t> rank, std::optional<int64_t> lJRecGold) {
  unionLJRecGoldInfo_ = {rank, lJRecGold};
}
void RankModel::setPlayerLJRecGoldInfo(std::optional<int64_t> rank, std::optional<int64_t> lJRecGold) {
  playerLJRecGoldInfo_ = {rank, lJRecGold};
}
void RankModel::setUnionPlayerLJRecGoldInfo(std::optional<int64_t> rank, std::optional<int64_t> lJRecGold) {
  unionPlayerLJRecGoldInfo_ = {rank, lJRecGold};
}
void RankModel::setEvilInfo(std::optional<int64_t> rank, std::optional<int64_t> killNum) {
  evilInfo_ = {rank, killNum};
}
void RankModel::setDmgInfo(std::optional<int64_t> rank, std::optional<int64_t> dmg) { dmgInfo_ = {rank, dmg}; }
void RankModel::setShopWeekRankInfo(std::optional<int64_t> LJCoin, std::optional<int64_t> LJGold,
                                    std::optional<int64_t> rank) {
  // The rank comes last in this entry, unlike in the others; the order of the initialisers must
  // follow the struct.
  shopWeekRankInfo_ = {LJCoin, LJGold, rank};
}
void RankModel::setWorldboss(std::optional<int64_t> rank, std::optional<int64_t> LJDmg) {
  worldbossInfo_ = {rank, LJDmg};
}
void RankModel::setWushuangRank(std::optional<int64_t> rank, std::optional<std::string> wushuangRankEnc) {
  wushuangRankInfo_ = {rank, std::move(wushuangRankEnc)};
}
void RankModel::setWushuangIntegralRank(std::optional<int64_t> rank, std::optional<int64_t> power) {
  wushuangIntegralRankInfo_ = {rank, power};
}
void RankModel::setSkyRank(std::optional<int64_t> rank, std::optional<std::string> contribution) {
  skyRankInfo_ = {rank, std::move(contribution)};
}

// ---- the sorted heroes ---------------------------------------------------------

const std::vector<int>& RankModel::sortHeroLst() {
  if (sortHeroLst_) return *sortHeroLst_;
  // Powers are copied next to the ids, so the sort compares fixed values. Heroes 7, 3 and 2 with
  // powers 500, 900 and 500 come out as 3, 2, 7.
  std::vector<std::pair<int64_t, int>> byPower;  // (power, id)
  if (HeroM)
    for (const auto& [id, hero] : HeroM->getHeroLst())
      if (hero) byPower.emplace_back(hero->getPower(), id);
  // Highest power first; equal powers by id, so the order does not change
  // from one build of the list to the next.
  std::sort(byPower.begin(), byPower.end(),
            [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  // Filled even when no hero was found: an empty list counts as built and is not tried again
  // before the next init.
  std::vector<int>& ids = sortHeroLst_.emplace();
  ids.reserve(byPower.size());
  for (const auto& entry : byPower) ids.push_back(entry.second);
  return ids;
}

// ---- getters with fallbacks ------------------------------------------------------

const RankArenaInfo& RankModel::getArenaInfo() {
  // Only the power is tested; the rank stays as the board wrote it. If FmtM is not there yet, the
  // 0 stored below counts as a power and stays until the next setArenaInfo or onClear.
  if (arenaInfo_.power) return arenaInfo_;
  // The arena's own figure of the defence, so that the board and the arena agree.
  arenaInfo_.power = FmtM ? FmtM->getFmtPower(FmtM->getArenaDes()) : 0;
  return arenaInfo_;
}

const RankPowerInfo& RankModel::getAllHpInfo() {
  if (allHpInfo_.power) return allHpInfo_;
  // Walks the hero list itself, not the kept order, so heroes gained since the sort are counted
  // too.
  int64_t sum = 0;
  if (HeroM)
    for (const auto& [id, hero] : HeroM->getHeroLst())
      if (hero) sum = addCapped(sum, hero->getPower());
  allHpInfo_.power = sum;
  return allHpInfo_;
}

const RankPowerInfo& RankModel::getHpTopInfo() {
  if (hpTop10Info_.power) return hpTop10Info_;
  int64_t sum = 0;
  int taken = 0;
  for (int id : sortHeroLst()) {
    // Only heroes still found are counted, so with 12 ids of which two are gone, the other ten all
    // enter the sum. Their powers are current, though their order dates from when the list was
    // built.
    if (taken == kTopHeroes) break;
    // The list is kept across frames; a hero gone since is passed over.
    const Hero* hero = HeroM ? HeroM->getHeroById(id) : nullptr;
    if (!hero) continue;
    sum = addCapped(sum, hero->getPower());
    ++taken;
  }
  hpTop10Info_.power = sum;
  return hpTop10Info_;
}

const RankBestHeroInfo& RankModel::getBestHeroInfo() {
  const Hero* best = nullptr;
  // Stops at the first id that still leads to a hero; best ends as null when none does.
  for (int id : sortHeroLst())
    if ((best = HeroM ? HeroM->getHeroById(id) : nullptr)) break;
  // A power from the board keeps its own id, so id and heroInfo may then speak of two different
  // heroes.
  if (!bestHpInfo_.power) {
    // Without any hero the figure is 0 and there is no hero to name.
    bestHpInfo_.power = best ? best->getPower() : 0;
    if (best) bestHpInfo_.id = best->getId();
  }
  // Rebuilt on each call, listed or not, so a change of the hero's colour shows at once.
  bestHpInfo_.heroInfo = best ? std::optional(getHeroInfo(best->getId(), best->getData().color)) : std::nullopt;
  return bestHpInfo_;
}

const RankUnionInfo& RankModel::getUnionInfo() {
  // Without a union record the stored value is kept. With one, its figure replaces the value, even
  // by nothing when the field is missing or invalid.
  if (unlisted(unionInfo_.rank))
    if (const nlohmann::json* rec = ownUnionRecord())
      unionInfo_.weLiveness = recordFigure(*rec, "WeLiveness", "RankM union record");
  return unionInfo_;
}

const RankRecGoldInfo& RankModel::getUnionLJRecGoldInfo() {
  if (unlisted(unionLJRecGoldInfo_.rank))
    if (const nlohmann::json* rec = ownUnionRecord())
      unionLJRecGoldInfo_.lJRecGold = recordFigure(*rec, "LJRecGold", "RankM union record");
  return unionLJRecGoldInfo_;
}

const RankRecGoldInfo& RankModel::getPlayerLJRecGoldInfo() {
  // Assigned without a further check, so the figure becomes absent when vipM is missing, where the
  // union getters would keep the old one.
  if (unlisted(playerLJRecGoldInfo_.rank)) playerLJRecGoldInfo_.lJRecGold = ownRecharge();
  return playerLJRecGoldInfo_;
}

const RankRecGoldInfo& RankModel::getUnionPlayerLJRecGoldInfo() {
  if (unlisted(unionPlayerLJRecGoldInfo_.rank)) unionPlayerLJRecGoldInfo_.lJRecGold = ownRecharge();
  return unionPlayerLJRecGoldInfo_;
}

const RankEvilInfo& RankModel::getEvilInfo() {
  // While EvilM is missing, the kill count of the last setter stays.
  if (unlisted(evilInfo_.rank) && EvilM) evilInfo_.killNum = EvilM->getKillNum();
  return evilInfo_;
}

const RankDmgInfo& RankModel::getDmgInfo() {
  // Also replaces a damage figure that came with a rank of 0.
  if (unlisted(dmgInfo_.rank)) dmgInfo_.dmg = 0;
  return dmgInfo_;
}

// ---- hero names and tints ---------------------------------------------------------

RankHeroInfo RankModel::getHeroInfo(int heroId, int colour) {
  RankHeroInfo info;
  if (const props::HeroRow* row = props::heroprop().getProp(heroId)) info.name = row->Name.pick();
  // The last digit is the plus-level: 23 adds "+3", 20 adds nothing.
  if (colour % 10 > 0) info.name += "+" + std::to_string(colour % 10);
  // Colour 23 gives tier 2. Colour 7 is raised to 10 and gives tier 1, and 75 would give 7 but is
  // held to the size of the tint table, so the index below stays in range.
  const int tier = std::clamp(std::max(colour, 10) / 10, 1, static_cast<int>(kHeroTierTints.size()));
  const HeroTierRgb& tint = kHeroTierTints[static_cast<size_t>(tier - 1)];
  info.rgb = RankRgb{tint.r, tint.g, tint.b};
  return info;
}

}  // namespace orv::app
