#pragma once
// One player's mystery shop as the world keeps it: the enter-game section
// MShopIf in the client's own form {ShopIf, GdPlayerIf}, and in the
// record's notes ("MShop") what the client never sees: the other guards'
// battle sides, the public and personal fight records, the challengers'
// count and the challenge the player was let into.
//
//   notes MShop {Sides {"<guard id>": {TltSklBag, HeroIf}}, PubLogs [...],
//                PerLogs [...], Challengers n, Fight {Guard, Term, BtType},
//                LogNext n}
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "world/PlayerRecord.h"

namespace orv::devserver::world {

class Exchange;

inline constexpr int64_t kShopMystery = 5;   // the merchant's grid shop
inline constexpr int64_t kShopHeroChip = 6;  // the soul branch
inline constexpr int64_t kShopMonsterGuard = 0;
inline constexpr int64_t kShopGuardTerm = 3600;  // the term a won fight gives
inline constexpr std::size_t kShopMaxLogs = 50;  // records kept per list

// The price of a cell: amount and the PlayerIf field it is paid from.
struct ShopPrice {
  int64_t amount = 0;
  const char* currency = "";  // "Coin", "Gold" or "HeroChip"
};

class MysteryShop {
 public:
  explicit MysteryShop(PlayerRecord& p) : p_(p) {}

  // The section is in the client's form (a ShopIf record).
  bool held() const;
  // The merchant stays now: FirstRefrT <= now < FirstRefrT + StayTime.
  bool present(int64_t now) const;

  const nlohmann::json& shopIf() const;  // an empty record when none
  const nlohmann::json& guard() const;   // {PublicIf {GdPID 0}, BaseIf {}} when none
  int64_t guardId() const;               // 0: the merchant's monster team
  int64_t guardTerm() const;             // the guard's PublicIf.MShopIdx
  bool selfGuards() const { return guardId() == p_.id(); }
  // The player is in the guard's union (a player guard with a union).
  bool sameUnion() const;
  // The next challenge costs nothing: the monster guards, or the player has
  // not challenged this guard's term.
  bool freeChallenge() const;

  // The shop's cells (MShopData or HCShopData); null for another type.
  const nlohmann::json* grid(int64_t shopType) const;
  nlohmann::json& editGrid(int64_t shopType);
  // A cell's price, or none when its goods have no row or no price of the
  // shop's currency.
  std::optional<ShopPrice> price(int64_t shopType, const nlohmann::json& cell) const;

  nlohmann::json& editShopIf();
  nlohmann::json& editGuard();
  void setGuard(nlohmann::json guard);
  // The player as a guard of the next term from now, with its guard team.
  nlohmann::json selfAsGuard(int64_t now) const;

  // The notes.
  const nlohmann::json& notes() const;
  nlohmann::json& editNotes();
  // A fight record: ChlgRlt 1 when the challenger won. `other` is the other
  // party's {PlayerID, MID, Lvl, Nickname}.
  void addRecord(bool playerChallenged, const nlohmann::json& other, bool challengerWon, int64_t now);
  // The player's own {PlayerID, MID, Lvl, Nickname}.
  nlohmann::json selfSummary() const;
  nlohmann::json guardSummary() const;

 private:
  PlayerRecord& p_;
};

// The guard team of formation type `fmtType` the player saved, as the
// guard's HeroFmt {HeroLst [{HeroID, FmtIdx, Lvl, Color, Star}], Num};
// none when it saved none with a hero.
std::optional<nlohmann::json> shopSavedTeam(const PlayerRecord& p, int64_t fmtType);
// The same of the heroes placed on the player's own grid (HeroLst FmtIdx 1-9).
std::optional<nlohmann::json> shopPlacedTeam(const PlayerRecord& p);

// The other families' hooks.
// 801 of the shop's kind: both sides of a fight against the player guard
// the player was let into; `ownSide` is the player's placed heroes.
void shopGuardFightStart(Exchange& ex, int64_t enemy, const nlohmann::json& ownSide);
// 807 of the shop's kind: the result of that fight with its evidence, pushed
// as 2624.
void shopGuardFightOver(Exchange& ex, int64_t ret, const std::string& bmData);
// A saved line-up: the guard team while the player guards.
void shopLineUpSaved(PlayerRecord& p, int64_t fmtType);

}  // namespace orv::devserver::world
