#pragma once
// Which heroes a line-up may take and in which order they are offered: the
// player's own heroes (all of them, or under a special trial's limit only
// those of one sex), split into tabs by damage type, and the union's hired
// heroes (mercenaries) that may be hired now.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orv::app {

class Hero;
class UIControl;

// Another player fought from a line-up (the escort robbery's target): who
// is shown, and the heroes shown against the player's.
struct LineupTarget {
  struct Hero {
    int id = 0, lvl = 0, color = 0, star = 0;
    bool operator==(const Hero&) const = default;
  };
  int64_t id = 0;
  int64_t mid = 0;
  std::string nickname;
  std::string guildName;
  std::vector<Hero> heroLst;
  bool operator==(const LineupTarget&) const = default;
};

// A mode's limits on the heroes offered, and what a caller hands on for the
// fight (reopening the line-up screen keeps them).
struct LineupLimit {
  LineupLimit() = default;
  explicit LineupLimit(std::optional<int> sexLimit) : sex(sexLimit) {}

  // 1 (or absent) any hero; any other value v only heroes of sex v - 1.
  std::optional<int> sex;
  // The escort robbery: the screen that opened the line-up (its loading
  // layer goes there), its mode and kind, and the target.
  std::weak_ptr<UIControl> uiC;
  std::optional<int> fmtTyp;
  std::optional<int> escortTyp;
  std::optional<LineupTarget> enemyData;
};

// A hired hero as the line-up offers it: the union's posted record, or the
// tower run's fixed mercenary.
struct HiredHero {
  int64_t PlayerID = 0;  // the owner
  std::string Nickname;
  int HeroID = 0;
  int Lvl = 0;
  std::optional<int> Color;
  std::optional<int> Star;
  std::optional<double> Power;
  bool operator==(const HiredHero&) const = default;
};

namespace sortHeroLst {

// The selection list's tabs: all own heroes, one per damage type, hired.
inline constexpr int kTabAll = 1;
inline constexpr int kTabHired = 5;
// A hired hero at most this many levels above the player is offered.
inline constexpr int kHiredLevelsAbove = 10;

// A tab's heroes: own heroes on tabs 1 to 4, hired heroes on tab 5.
struct Offer {
  std::vector<Hero*> heroes;
  std::vector<HiredHero> hired;
};

// The player's heroes that `limit` admits, in line-up order (level, colour,
// star and power descending, smaller career first; heroes 1 and 6 leading
// while the player is below level 10).
std::vector<Hero*> getAllCanLineupHeroLst(const LineupLimit& limit = {});
// How many heroes that list holds, without putting them in order.
int countAllCanLineupHeroes(const LineupLimit& limit = {});
// The hired heroes `mode` may hire now, highest level first: in the climb
// tower with the run's mercenary fixed only that one; otherwise the union's
// posted heroes but the player's own, those more than kHiredLevelsAbove
// levels above the player and those of owners hired from today.
std::vector<HiredHero> getCanLineupMercenaryLst(int mode);
// The heroes of a tab of the line-up screen for `mode` under `limit`.
Offer getLineupHeroByFmt(int tab, int mode, const LineupLimit& limit);
// The coins hiring a hero of that power costs (the union's price, rounded
// up; the list, the hire dialogs and the coin tests all use it); 0 without
// a power or for one below 0.
int64_t hirePrice(std::optional<double> power);
// A hired-hero record of the union's form; nothing (with a log line) for
// one that is no hero record.
std::optional<HiredHero> hiredHeroOf(const nlohmann::json& record);

}  // namespace sortHeroLst

}  // namespace orv::app
