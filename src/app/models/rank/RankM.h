#pragma once
// The player's own standing on the leaderboards. Only the arena entry is
// kept so far: the arena ranking writes the rank and defence power it found
// for the player (both absent when he is not listed). The record is not
// emptied on logout: the next ranking reply overwrites it.
#include <cstdint>
#include <optional>

#include "app/models/SectionModel.h"
#include "base/ServiceRef.h"

namespace orv::app {

struct RankArenaInfo {
  std::optional<int64_t> rank;
  std::optional<int64_t> power;
  bool operator==(const RankArenaInfo&) const = default;
};

class RankModel : public SectionModel {
 public:
  RankModel() : SectionModel("RankM", RawSection::NotKept) {}

  // Overwrites both fields, absent ones included.
  void setArenaInfo(std::optional<int64_t> rank, std::optional<int64_t> power);
  const RankArenaInfo& getArenaInfo() const { return arenaInfo_; }

 private:
  RankArenaInfo arenaInfo_;
};

inline ServiceRef<RankModel> RankM{"RankM"};  // 27

}  // namespace orv::app
