#pragma once
// The records of the two series arenas (peerless and sky) as the screens read
// them. Every number came from the server through the checked readers: an
// absent or unreadable field is nothing, never a made-up 0.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace orv::app {

// Longest list a reply may carry; a longer one is refused whole.
inline constexpr std::size_t kSeriesMaxListed = 10000;

// An opponent's BaseIf.
struct SeriesPlayerBase {
  std::optional<int64_t> PlayerID, MID, Rank;
  std::string Nickname;
  nlohmann::json SelTltSkls = nlohmann::json::array();  // the selected talent skills, passed on
};

// One entry of ChlgerLst.
struct SeriesOpponent {
  std::optional<int64_t> Rank;
  SeriesPlayerBase BaseIf;
  nlohmann::json HeroFmt = nlohmann::json::array();  // the defence line-ups, passed on unchanged
  std::vector<int64_t> DefPower;                     // one power per defence line-up
  std::optional<int64_t> CurWS;
};

// The arena record: the opening reply's fields plus the model's local ones.
// The peerless arena fills AlCoin, AlScore and NxBuyGold; the sky arena
// SkyScore, NxBuyScore and LogLst.
struct SeriesRecord {
  std::optional<int64_t> Rank, HTRank, HTWS, CurWS, LeftChlgN, FailCD, ResetCDNum, LstResetCDT, CanBuyNum;
  std::optional<int64_t> BSID, ChalID;
  std::optional<std::vector<SeriesOpponent>> ChlgerLst;
  // Local fields.
  std::string EnemyName;
  std::optional<int64_t> RefrCD, LastRefrT, preRank;
  bool skipBattle = false;
  // Peerless only.
  std::optional<int64_t> AlCoin, AlScore, NxBuyGold;
  // Sky only: the player's recent fights, each with LogIf.ChlgTime.
  std::optional<int64_t> SkyScore, NxBuyScore;
  nlohmann::json LogLst = nlohmann::json::array();
};

// One side's VS card of a challenge.
struct SeriesVsCard {
  int64_t MID = 0;
  std::string Nickname;
  int64_t Power = 0;
  std::optional<int64_t> Rank, CurWS;
};

// The chosen opponent's defence as the VS screen shows it.
struct SeriesHeroFmt {
  nlohmann::json FmtLst = nlohmann::json::array();
  std::vector<int64_t> DefPower;
  nlohmann::json SelTltSkls = nlohmann::json::array();
  std::optional<int64_t> Rank;  // sky only: the entry's Rank, nothing when he is not listed
};

// The series under way.
struct SeriesBattleData {
  int64_t BSID = 0;
  int64_t ChalID = 0;
  std::string EnemyName;
};

using SeriesDone = std::function<void()>;
using SeriesReply = std::function<void(const nlohmann::json& reply)>;

}  // namespace orv::app
