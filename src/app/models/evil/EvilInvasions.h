#pragma once
// The demon invasions the player can see: per invasion its discoverer
// (TriPID), its end on the server clock and its stages, each with the player
// who began to seal it and whether it is sealed. The invasion screens feed it
// from the server's invasion records; the pre-battle screen of a stage reads
// it. countLastStayTimes() brings the time left up to the server clock and
// posts EVIL_TIME_OUT {TriPID} once when an invasion runs out; removing an
// invasion posts EVIL_REMOVE {TriPID}, a changed one EVIL_INSTANCE_UPDATA
// {TriPID}.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orv::app {

// The player who took a stage, as the invasion record names them.
struct EvilStagePlayer {
  int64_t PlayerID = 0;
  std::string Nickname;
  int64_t MID = 0;  // the portrait's hero model
  int64_t Lvl = 0;
};

struct EvilStage {
  int ID = 0;
  int SID = 0;
  std::optional<EvilStagePlayer> PlayerIf;
  int64_t SealF = 0;  // 1: sealed
};

struct EvilInvasion {
  int64_t TriPID = 0;       // the discoverer
  int64_t EndT = 0;         // server seconds at which it leaves
  std::vector<EvilStage> InsLst;
  std::optional<int64_t> lastTimes;  // seconds left at the last count; none before it
  bool timedOut = false;
};

// What getSelInsFightPlayInfo answers: the stage's taker and seal.
struct EvilStageFight {
  std::optional<EvilStagePlayer> PlayerIf;
  int64_t SealF = 0;
};

class EvilInvasions {
 public:
  static constexpr size_t kMaxInvasions = 64;
  static constexpr size_t kMaxStages = 16;

  // Reads one invasion record {TriPID, EndT, InsLst [{ID, SID, SealF,
  // PlayerIf {PlayerID, Nickname, MID, Lvl}}]} and keeps it under its
  // discoverer (replacing an earlier one); posts EVIL_INSTANCE_UPDATA. A
  // record without a usable TriPID is logged and changes nothing; stages
  // that cannot be read are skipped.
  bool setInvasion(const nlohmann::json& record);
  // Forgets an invasion; posts EVIL_REMOVE {TriPID} when there was one.
  void removeInvasion(int64_t triPID);
  void clear() { invasions_.clear(); }

  const EvilInvasion* getInvasion(int64_t triPID) const;
  // Counts every invasion's time left on the server clock; an invasion that
  // reaches 0 posts EVIL_TIME_OUT {TriPID} once.
  void countLastStayTimes();
  // The seconds left at the last count, none before one or for an unknown invasion.
  std::optional<int64_t> getLastTimes(int64_t triPID) const;
  // The stage's taker and seal; none when nobody took the stage.
  std::optional<EvilStageFight> getSelInsFightPlayInfo(int64_t triPID, int id, int sid) const;

 private:
  std::map<int64_t, EvilInvasion> invasions_;
};

}  // namespace orv::app
