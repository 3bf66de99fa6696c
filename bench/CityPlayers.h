#pragma once
// The city wall's answer with other players enough to fill a busy city.
#include <string>

#include <nlohmann/json.hpp>

namespace orv::bench {

// `count` players of eight hero figures and stars, as the server sends them.
inline nlohmann::json cityPlayersReply(int count) {
  nlohmann::json list = nlohmann::json::array();
  const int mids[] = {12, 5, 21, 8, 30, 1, 2, 3};
  for (int i = 0; i < count; ++i)
    list.push_back({{"PlayerID", 1000 + i},
                    {"Nickname", "P" + std::to_string(i)},
                    {"MID", mids[i % 8]},
                    {"Lvl", 20},
                    {"MStar", i % 8}});
  return {{"ErrCode", 0}, {"PlayerIf", list}};
}

}  // namespace orv::bench
