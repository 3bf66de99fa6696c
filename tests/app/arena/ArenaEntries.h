#pragma once
// An opponent entry as the arena's answers carry it (a real player's id is
// above 10000), shared by the arena's tests and benchmarks.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace orv::app::arena_entries {

inline nlohmann::json entry(int64_t id, int64_t rank, int64_t power) {
  return {{"PlayerIf",
           {{"BaseIf",
             {{"PlayerID", id},
              {"Nickname", "P" + std::to_string(id)},
              {"Lvl", 30},
              {"Rank", rank},
              {"Score", 0},
              {"MStar", 3},
              {"MID", 2},
              {"VipLvl", 0}}},
            {"DefPower", power},
            {"HeroFmt",
             {{"Num", 1},
              {"HeroLst", nlohmann::json::array({{{"HeroID", 2}, {"Lvl", 30}, {"Color", 20}, {"Star", 3}}})}}}}},
          {"HTRank", rank},
          {"HTWS", 0},
          {"CurWS", 2}};
}

}  // namespace orv::app::arena_entries
