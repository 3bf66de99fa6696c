#pragma once
// What the line-ups read of the climb tower's current run, from the tower
// stand-in's kept record (TowerIf) and its last fight: the heroes' health,
// the run's hired-hero list and the mercenary's last health. The tower
// model takes these over when it lands.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace orv::app::towerRun {

// A mercenary not fought yet carries this MP in its last record.
inline constexpr double kNotFoughtMp = 65535;

// A hero's health in the run; Idx is the hero id.
struct TowerHealth {
  int64_t Idx = 0;
  double CurHP = 0;
  double MaxHP = 0;
  std::optional<double> MP;
  int64_t HirePID = 0;
};

// An own hero's health (the last fight's records, else the tower record's
// HeroIf); nothing without a readable record.
std::optional<TowerHealth> getHeroIfByID(int heroId);
// The player's heroes that can still fight in the tower: no record, or
// health left.
int getLiveHeroNum();
// The run's hired-hero list [{PlayerIf {PlayerID, Nickname}, HeroIf, HeroHM}]
// (the tower record's McryIf), or nothing.
const nlohmann::json* getMcryIf();
// The mercenary's health after its last tower fight; nothing when there is
// none or it has not fought yet. A MaxHP of 0 reads as 1.
std::optional<TowerHealth> getMcryLastHM();

// The run's current floor (the record's CurLayer): 1 when unset or 0.
int getLstChlgLyr();

}  // namespace orv::app::towerRun
