#pragma once
// The free duel's opponent as an invitation names it: the inviter of the
// invitation's ChalIf, with his card and his line-up. The free duel's own
// screens extend it.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/models/SectionModel.h"

namespace orv::app {

struct LadderEnemy {
  struct Data {
    int64_t id = 0;
    int64_t mid = 0;
    int64_t lvl = 0;
    std::string nickname;
  };
  struct Hero {
    int64_t id = 0, lvl = 0, star = 0, color = 0;
  };
  Data data;
  std::vector<Hero> heroes;
  // The opponent's line-up as the loading layer takes it: [{id, lvl, star, color}].
  nlohmann::json getFmtID() const;
};

class LadderModel : public SectionModel {
 public:
  static constexpr std::size_t kMaxHeroes = 9;

  LadderModel() : SectionModel("ladderM") {}
  // The inviter of an invitation body {ChalIf {PlayerIf {BaseIf}, HeroFmt}}
  // becomes the opponent. False (the opponent kept, a log line) when the
  // inviter's BaseIf or a readable PlayerID is missing.
  bool setEnemyObj(const nlohmann::json& body);
  const std::optional<LadderEnemy>& getEnemyObj() const { return enemy_; }

 protected:
  void onClear() override { enemy_.reset(); }

 private:
  std::optional<LadderEnemy> enemy_;
};

}  // namespace orv::app
