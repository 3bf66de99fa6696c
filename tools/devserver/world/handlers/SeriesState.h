#pragma once
// The peerless and sky arenas as one player of the world sees them. The
// fixture's players hold their places until this player's series move them:
// a won series against a better place swaps the two, and the beaten
// player's win streak ends. Each player keeps his own ladder.
//
// Kept in the server's notes "Peerless" / "Sky" (made from the fixture's
// record at first use): {Rank, HTRank, HTWS, CurWS, Coin, Score, LeftChlgN,
// FailUntil (end of the cool-down, server time), BuyNum/LstBuyT,
// ResetCDNum/LstResetCDT (the day's purchases and clears with their times),
// Turn (the refreshes of the offered list), Moved {id: {Rank, CurWS}},
// Log (the newest series first), BSID/ChalID (the series under way)}.
#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "world/PlayerRecord.h"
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
  const SeriesPlayer* who = nullptr;
  int64_t rank = 0;
  int64_t curWS = 0;
};

class SeriesView {
 public:
  SeriesView(const SeriesArenaFixture& fixture, SeriesKind kind, PlayerRecord& player);

  SeriesKind kind() const { return kind_; }
  const SeriesArenaFixture& fixture() const { return fixture_; }
  int64_t value(const char* key) const;  // a whole number of the notes (0 when absent)
  void set(const char* key, int64_t v);
  int64_t coolDown(int64_t now) const { return std::max<int64_t>(value("FailUntil") - now, 0); }

  // Every fixture player where he stands now, best first.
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

  const SeriesArenaFixture& fixture_;
  SeriesKind kind_;
  PlayerRecord& p_;
};

// The player's nickname, avatar and level from the record.
std::string seriesNickname(const PlayerRecord& p);

}  // namespace orv::devserver::world
