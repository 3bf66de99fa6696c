#pragma once
// Which of the player's own heroes a line-up may take: every hero, or under
// a mode's limit only those of the required sex (the special trials).
#include <optional>
#include <vector>

#include "app/models/Hero.h"

namespace orv::app {

struct LineupLimit {
  std::optional<int> sex;  // a hero of this sex only
};

namespace sortHeroLst {
// The heroes that may be lined up under `limit`, by ascending id.
std::vector<const Hero*> getAllCanLineupHeroLst(const LineupLimit& limit = {});
}  // namespace sortHeroLst

}  // namespace orv::app
