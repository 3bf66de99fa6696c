#pragma once
// Campaign progress for tests, in the server's enter-game form: main stages
// 1 to n cleared (3 stars unless given), the last sub-stage reached after
// stage n, elite stages 10001 to 10000 + e; and single results as the
// server sends them after a fight.
#include <map>
#include <nlohmann/json.hpp>

#include "app/TimeEventM.h"
#include "app/common/GameplayConstants.h"
#include "app/models/instance/InsM.h"

namespace orv::test {

inline int64_t campaignNow() { return app::TimeEventM ? app::TimeEventM->getTimes() : 0; }

inline nlohmann::json campaignInstIf(int normal, int nsid = 0, int elite = 0, const std::map<int, int>& stars = {}) {
  auto family = [&](int count, int base) {
    nlohmann::json list = nlohmann::json::array();
    for (int k = 1; k <= count; ++k) {
      auto it = stars.find(base + k);
      list.push_back({{"ID", base + k}, {"Score", it == stars.end() ? 3 : it->second}});
    }
    return nlohmann::json{{"InstNum", count}, {"InstIf", list}};
  };
  return {{"Normal", family(normal, 0)}, {"NSID", nsid}, {"Elite", family(elite, app::ELITE_BASE_ID)}};
}

// Loads that progress into InsM.
inline void setCampaign(int normal, int nsid = 0, int elite = 0, const std::map<int, int>& stars = {}) {
  app::InsM->init(campaignInstIf(normal, nsid, elite, stars));
}

// A won campaign fight of (id, sid) with its stars and today's plays.
inline void winStage(int id, int sid, int score, int plays = 1) {
  app::InsM->setDataByBattle(
      {{"ID", id}, {"SID", sid}, {"Score", score}, {"LPNum", plays}, {"LPTime", campaignNow()}}, app::INS_TYPE_NOR);
}

// A special stage's record and its line's plays today.
inline void setSpecialStage(int id, int score, int plays) {
  app::InsM->setSpeInsData(id, {{"InsIf", nlohmann::json::array({{{"InsID", id}, {"Score", score}, {"LPNum", plays},
                                                                   {"LPTime", campaignNow()}}})},
                                {"Num", plays},
                                {"LstChlgT", campaignNow()}});
}

}  // namespace orv::test
