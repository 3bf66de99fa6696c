#pragma once
// A free-duel player as every free-duel view shows him: the server's duel
// record {PlayerIf {BaseIf, DefPower, HeroFmt}, LadRank, State} read with
// checked readers. Records are shared (std::shared_ptr): the model's list
// holds the very objects the screen's cards show, so re-initialising one
// from a newer record changes it for every holder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orv::app {

// Availability of a duel player. Only an available player can be invited.
enum class LadderState : int { Truce = 0, Available = 1, Fighting = 2, Ready = 3 };

// One hero of a player's free-duel line-up, in line-up order.
struct LadderHero {
  int64_t id = 0, lvl = 0, star = 0, color = 0;
  bool operator==(const LadderHero&) const = default;
};

struct LadderPlayerData {
  nlohmann::json playerIf;  // PlayerIf as received
  int64_t ladRank = 0;      // board place; 0 = not ranked
  // The state when it is one of the four; empty for a missing or unknown
  // value, so that a view keeps the look it had.
  std::optional<LadderState> state;
  std::optional<int64_t> rawState;  // State as read (any whole number)
  int64_t id = 0, mid = 0, lvl = 0;
  std::string nickname;             // empty when missing or too long
  std::optional<int64_t> ladScore;  // empty when missing; a negative one finds no tier
  int64_t pkRank = 0;
  int64_t power = 0;            // DefPower
  nlohmann::json heroFmt;       // HeroFmt as received
  std::vector<LadderHero> fmt;  // built from HeroLst in its order
};

class ladderPlayer {
 public:
  // Most heroes one line-up may list; a longer HeroLst is cut there.
  static constexpr std::size_t kMaxHeroes = 9;
  // A longer nickname is not shown (views then show the id).
  static constexpr std::size_t kMaxNicknameBytes = 256;

  // An object with no data (callers never show one).
  ladderPlayer() = default;
  // The record's player, or null (with a log line) for a record without
  // PlayerIf, BaseIf, HeroFmt or a readable PlayerID.
  static std::shared_ptr<ladderPlayer> create(const nlohmann::json& record);
  // Whether the duel record can make a player (the checks of create).
  static bool readable(const nlohmann::json& record);

  // Refreshes the object from a newer record; false (and nothing changed,
  // a log line) when the record is not readable.
  bool init(const nlohmann::json& record);
  // The PlayerIf part of init: base fields, DefPower, HeroFmt, then initFmt.
  bool initPlayerIf(const nlohmann::json& playerIf);
  // Rebuilds fmt from the HeroLst of heroFmt.
  void initFmt();

  bool hasData() const { return hasData_; }
  const LadderPlayerData& getData() const { return data_; }
  int64_t getID() const { return data_.id; }
  // Only an available player can be invited.
  bool canInvite() const { return data_.state == LadderState::Available; }

  // The line-up the loading shows: [{id, lvl, star, color}] in line-up order.
  nlohmann::json getFmtID() const;
  const std::vector<LadderHero>& fmt() const { return data_.fmt; }
  // The opponent as the duel's loading takes him: {guildName, id, mid, nickname}.
  nlohmann::json loadingTagerData() const;

 private:
  LadderPlayerData data_;
  bool hasData_ = false;
};

using LadderPlayerPtr = std::shared_ptr<ladderPlayer>;

}  // namespace orv::app
