#pragma once
// Watches the power of the player's arena defence line-up for the main city:
// each check (on the city's entry and every resume) notes whether the power
// changed since the last check, and when it rises above the highest seen
// since the tracker was made, whether a power achievement may be won, so
// that the chat service's next poll reports both to the server.
#include <cstdint>
#include <optional>
#include <vector>

#include "app/models/FmtM.h"

namespace orv::app {

class AchievementForPower {
 public:
  struct PowerAchievement {
    int AchieveMentID = 0;
    int Type = 0;
    int AchieveKind = 0;
  };

  AchievementForPower() = default;

  // One check of the arena defence line-up.
  void doCheckPowers();
  // The sum of the power of the player's hero in each occupied slot; a slot
  // whose hero the player does not own adds 0.
  static int64_t getPower(const LineUp& slots);
  // The power achievements (category 1, kind 2), collected once.
  const std::vector<PowerAchievement>& getAchievementPropByPower();
  // The achievement flag: 1 while a power achievement is free (or the
  // holders are not loaded yet), else 0.
  void doCheckAchievementByPower();

  int64_t getArenaPower() const { return ArenaPower.value_or(0); }
  bool getArenaPowerChange() const { return ArenaPowerChange.value_or(false); }
  int getArenaAchiFlay() const { return ArenaAchiFlay.value_or(0); }
  std::optional<int64_t> getMaxArenaPower() const { return MaxArenaPower; }
  void afterSendPowerChange() { ArenaPowerChange = false; }
  void afterSendAchi() { ArenaAchiFlay = 0; }

 private:
  std::optional<int64_t> ArenaPower;
  std::optional<int64_t> MaxArenaPower;
  std::optional<bool> ArenaPowerChange;
  std::optional<int> ArenaAchiFlay;
  std::optional<std::vector<PowerAchievement>> powerAchievements_;
};

}  // namespace orv::app
