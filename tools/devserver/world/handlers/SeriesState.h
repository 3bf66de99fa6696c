#pragma once
// The peerless and sky arenas: one ladder of each for the whole world,
// holding the world's players who came to it and the fixture's players
// (series.json) around them. A won series against a better place swaps the
// two (the ladder and both players' records in one transaction), and the
// beaten one's win streak ends. Another player's teams are his saved
// defence line-ups.
//
// The ladders are the world's shared records "peerless" and "sky":
// {Places {"<id>": {Rank, CurWS}}}, the fixture's players seeded at first
// use; a player joins at his first request at the fixture's starting place
// when it is free, else at the first place below everyone.
//
// Kept in each player's notes "Peerless" / "Sky" (made from the fixture's
// record at first use): {HTRank, HTWS, CurWS, Coin, Score, LeftChlgN,
// FailUntil (end of the cool-down, server time), BuyNum/LstBuyT,
// ResetCDNum/LstResetCDT (the day's purchases and clears with their times),
// Turn (the refreshes of the offered list), Log (the newest series first,
// those against him too), BSID/ChalID (the series under way)}.
#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "world/PlayerRecord.h"
#include "world/SharedRecord.h"
#include "world/handlers/SeriesFixture.h"

namespace orv::devserver::world {

inline constexpr int64_t kPeerlessPvpType = 10;
inline constexpr int64_t kSkyPvpType = 11;
inline constexpr int64_t kSeriesFailCD = 600;
inline constexpr int64_t kSeriesDayChallenges = 5;
inline constexpr int64_t kSeriesDayPurchases = 5;
inline constexpr int64_t kSeriesClearPrice = 50;
inline constexpr int64_t kSeriesRefreshCD = 1;
inline constexpr std::size_t kSeriesOffered = 5;
inline constexpr std::size_t kSeriesLogKept = 20;

const char* seriesKindName(SeriesKind kind);
int64_t seriesPvpType(SeriesKind kind);
// The n-th purchase of a day: diamonds (peerless) or sky points (sky).
int64_t seriesBuyPrice(SeriesKind kind, int64_t n);

struct SeriesPlace {
  const SeriesPlayer* who = nullptr;  // a fixture player; null: a player of the world
  int64_t id = 0;
  int64_t rank = 0;
  int64_t curWS = 0;
};

class World;

class SeriesView {
 public:
  // The player on the world's ladder of that arena (he joins it here).
  SeriesView(const SeriesArenaFixture& fixture, SeriesKind kind, PlayerRecord& player, World& world);

  SeriesKind kind() const { return kind_; }
  const SeriesArenaFixture& fixture() const { return fixture_; }
  int64_t value(const char* key) const;  // a whole number of the notes (0 when absent)
  void set(const char* key, int64_t v);
  int64_t coolDown(int64_t now) const { return std::max<int64_t>(value("FailUntil") - now, 0); }

  // Every place of the world's ladder (the player's own among them), best first.
  std::vector<SeriesPlace> ladder() const;
  // Five places above the player (the nearest first, the next five at each
  // refresh), best first; at the top the five below.
  std::vector<SeriesPlace> offer() const;
  std::optional<SeriesPlace> place(int64_t playerId) const;
  void movePlayer(int64_t playerId, int64_t rank, int64_t curWS);

  // The client's forms.
  nlohmann::json entryOf(const SeriesPlace& p) const;
  nlohmann::json offeredList() const;
  // The player's own summary {PlayerID, MID, Lvl, Nickname, ZoneID}.
  nlohmann::json ownSummary() const;
  static nlohmann::json summaryOf(const SeriesPlayer& p);
  // The summary of any place's holder.
  nlohmann::json summaryOf(const SeriesPlace& p) const;
  // The three battle sides of a place's holder (a player's saved defence).
  std::vector<nlohmann::json> defenceSidesOf(const SeriesPlace& p) const;
  std::string nicknameOf(const SeriesPlace& p) const;
  // Board rows of everyone (the player among them), by place or by score.
  nlohmann::json boardRows(bool byScore) const;
  // The record fields both open answers share.
  nlohmann::json standing(int64_t now, int zoneHours) const;
  void addLog(nlohmann::json entry);
  const nlohmann::json& log() const;
  // The notes as kept (empty before the first change).
  const nlohmann::json& standingNotes() const { return kept(); }

 private:
  nlohmann::json& notes();
  const nlohmann::json& kept() const;
  nlohmann::json rowOf(int64_t id, const nlohmann::json& playerIf, int64_t rank, int64_t power, int64_t score) const;
  SharedRecord& record() const;
  nlohmann::json& places();  // the ladder's places to change
  const nlohmann::json& storedPlaces() const;

  const SeriesArenaFixture& fixture_;
  SeriesKind kind_;
  PlayerRecord& p_;
  World& world_;
};

// The defence line-up types of the arenas' three teams (30-32, 36-38).
int seriesDefenceType(SeriesKind kind);

// The player's nickname, avatar and level from the record.
std::string seriesNickname(const PlayerRecord& p);

}  // namespace orv::devserver::world
