/*
 * Keeps both sides of one arena challenge in a single process-wide record. The two save functions
 * each rewrite their own half from the models, and the getters hand out references into the
 * record, so a later save or clear changes what a holder of such a reference sees.
 */
#include "app/uitab/arena/lineup/warPvpData.h"

#include <algorithm>

#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/arena/challenger.h"
#include "base/Log.h"

namespace orv::app::warPvpData {

namespace {

struct ChallengeSides {
  PvpLoadingPlayer myData, tagerData;
  std::vector<PvpLoadingHero> myFmt, tagerFmt;
};

ChallengeSides& sides() {
  static ChallengeSides s;
  return s;
}

// Clamps before narrowing, as a plain cast could wrap: -5 becomes 0 and 3000000000 becomes
// 2147483647.
int heroField(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, INT32_MAX)); }

}  // namespace

void saveMyData() {
  ChallengeSides& s = sides();
  // Emptied before the checks, so a missing Player or FmtM leaves blanks and not the last
  // challenge's values.
  s.myData = {};
  s.myFmt.clear();
  if (Player) {
    s.myData.nickname = Player->getNickname();
    s.myData.id = Player->getID();
  }
  if (!FmtM) return;
  s.myFmt = lineUpLoadingHeroes(FmtM->getArenaAttack(), "warPvpData");
}

void saveTagerData(const challenger& c) {
  ChallengeSides& s = sides();
  s.tagerData = {};
  s.tagerData.nickname = c.data.nickName;
  s.tagerData.id = c.data.id;
  s.tagerFmt.clear();
  const ChallengerFmt& fmt = c.getFmt();
  // Clamped while still signed, since a negative count cast to size_t would be huge. With three
  // heroes listed, a count of 5 gives 3 and -1 gives 0.
  const size_t num = static_cast<size_t>(std::clamp<int64_t>(fmt.num, 0, static_cast<int64_t>(fmt.herolst.size())));
  if (fmt.num > static_cast<int64_t>(fmt.herolst.size()))
    logInfo("warPvpData: opponent %lld counts %lld defence heroes and lists %zu; the list is shown",
            static_cast<long long>(c.data.id), static_cast<long long>(fmt.num), fmt.herolst.size());
  for (size_t i = 0; i < num; ++i) {
    const ChallengerHero& h = fmt.herolst[i];
    // Filled by position, colour before star, so this order has to match the fields of
    // PvpLoadingHero.
    s.tagerFmt.push_back({heroField(h.HeroID), heroField(h.Lvl), heroField(h.Color), heroField(h.Star)});
  }
}

const PvpLoadingPlayer& getMyData() { return sides().myData; }
const std::vector<PvpLoadingHero>& getMyFmt() { return sides().myFmt; }
const PvpLoadingPlayer& getTagerData() { return sides().tagerData; }
const std::vector<PvpLoadingHero>& getTagerFmt() { return sides().tagerFmt; }

void clear() { sides() = ChallengeSides{}; }

}  // namespace orv::app::warPvpData
