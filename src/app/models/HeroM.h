#pragma once
// The player's hero roster: every owned hero record under its hero id. It is
// filled once from the enter-game record, grows by one record when a hero is
// recruited from shards or arrives whole as a reward, has one record
// replaced when a hero is reborn, and is emptied at logout. The screens ask
// it whether a hero is owned and for its record; it counts heroes by colour
// and star, sums their power, decides the hero menu's red dot, and works out
// what a rebirth gives back and at which rate.
//
// The roster keeps no order beyond the ids in the order they first came;
// screens sort what they show. Records are handed out as pointers that are
// used at once and never kept: a record may be replaced by the next reply.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/models/Decimal.h"
#include "app/models/Hero.h"
#include "base/ServiceRef.h"

namespace orv::app {

// One entry of a rebirth return list: goods, or a resource kind, which then
// stands in ItemID as well as in ERK_ID (resource kinds and equipment ids
// share small numbers, so a reader tells them apart by ERK_ID).
struct RebornReturn {
  int ItemID = 0;
  int64_t ItemNum = 0;
  std::optional<int> ERK_ID;
  bool operator==(const RebornReturn&) const = default;
};

// The hero menu's two marker flags: 1, a new hero can be recruited from
// shards; 2, some owned hero can be improved. Both false at start, written
// by useNewGoods only, and kept across logouts.
class MarkerMenuHeroIcon {
 public:
  static constexpr int kRecruit = 1;
  static constexpr int kImprove = 2;
  // Indexes other than 1 and 2 are ignored (and read as false).
  void setByIdx(int idx, bool flag);
  bool getByIdx(int idx) const;

 private:
  std::array<bool, 2> flags_{};
};

// The career icon and its background, file names under "res/common/texture/".
struct CareerIcons {
  std::string icon;
  std::string background;
  bool operator==(const CareerIcons&) const = default;
};

class HeroRoster {
 public:
  using HeroMap = std::map<int, std::unique_ptr<Hero>>;

  // The experience books a rebirth gives back, largest first.
  static constexpr std::array<int, 5> kExpBooks = {12005, 12004, 12003, 12002, 12001};
  // The colour ladder, lowest first.
  static constexpr std::array<int, 12> kColourLadder = {10, 20, 21, 30, 31, 32, 40, 41, 42, 43, 44, 50};
  static constexpr int kHeroShardBase = 30000;  // a hero's shards are this + hero id
  // Purple heroes from this colour when the settings give none.
  static constexpr int kDefaultMidOpenColour = 30;

  HeroRoster() = default;
  ~HeroRoster();
  HeroRoster(const HeroRoster&) = delete;
  HeroRoster& operator=(const HeroRoster&) = delete;

  // ---- the roster ----------------------------------------------------------
  // The HeroIf list of the enter-game section HeroLst: each block through addHero.
  void init(const nlohmann::json& heroIf);
  // Builds an own record from a server hero block and stores it. A block that
  // is no record or names no known hero is skipped with a log line. A block of
  // an id already held replaces that record: the old one is cleared first, so
  // its listeners and relations go, and the count and the id list stay.
  void addHero(const nlohmann::json& block);
  // A recruited hero (or a whole-hero reward): a fresh record at `star`, the
  // resonance of the heroes whose artifacts name it refreshed, then
  // HERO_GET_NEWHERO {ID}. An owned hero is left as it is (one log line).
  void _addHeroFromChipById(int heroId, int star);
  // Replaces a reborn hero's record with the block the server sent; the
  // artifacts that resonate with it follow (an awakening they lose is taken
  // back exactly). A hero not in the roster changes nothing.
  void rebornHero(const nlohmann::json& block);
  // Clears every record (their listeners go), then empties the roster.
  void clear();

  // ---- lookups and counts ----------------------------------------------------
  Hero* getHeroById(int heroId) const;
  bool isOwnHeroByID(int heroId) const { return heroLst_.count(heroId) > 0; }
  const HeroMap& getHeroLst() const { return heroLst_; }
  int getHeroNum() const { return heroNum_; }
  const std::vector<int>& getIDs() const { return IDs_; }
  // Rebuilt on each call: the heroes whose isAwaken holds, and the others.
  const std::map<int, Hero*>& getAwakenHeroLst();
  const std::map<int, Hero*>& getUnawakenedHeroLst();
  // Ids (ascending) of heroes at the settings' middle colour or above.
  std::vector<int> getPurpleHeroId() const;
  int getOwnerHeroGetColor(int colour) const;
  int getOwnerHeroGetStar(int star) const;
  // The sum of every hero's power, each rounded up.
  int64_t getOwnerHeroAllPower() const;
  // Nothing for a hero whose damage type or career is not 1 to 3.
  std::optional<CareerIcons> getHeroTypeIconAndBgID(int heroId) const;
  // 1 physical, 2 spell, 3 holy; nothing for an unknown hero.
  std::optional<int> getHeroPMTypeByHeroID(int heroId) const;

  // ---- the hero menu's marker ------------------------------------------------
  // Works both flags out, stores them and returns flag 1 or flag 2.
  bool useNewGoods();
  bool checkCanCallNewHero() const;
  MarkerMenuHeroIcon& markerMenuHeroIcon() { return marker_; }
  const MarkerMenuHeroIcon& markerMenuHeroIcon() const { return marker_; }

  // ---- rebirth (HeroRebirth.cpp) -----------------------------------------------
  // The premium-currency price of one rebirth.
  int getReBornCost() const;
  // Rates in percent; they may have a fraction.
  Decimal getBaseReturnRate() const;
  Decimal getExtraRate() const;
  Decimal getFinalRate() const;
  // What taking everything off the hero gives back (nothing scaled).
  std::vector<RebornReturn> getReturnEquipList(int heroId) const;
  // The share of the hero's growth a rebirth gives back, at the final rate.
  std::vector<RebornReturn> getReturnSourceList(int heroId) const;
  bool getHeroReBornFlag(int heroId) const;

 private:
  // The hero id of a block, or nothing (logged) when it is no record or names
  // no hero of the hero table.
  static std::optional<int> knownHeroId(const nlohmann::json& block, const char* who);
  // Builds the record and puts it in place of `slot` (empty or an old record
  // of that id); false when no record could be built, and the old one stays.
  static bool replaceRecord(std::unique_ptr<Hero>& slot, const nlohmann::json& block);
  Decimal vipBonus() const;
  Decimal reputationBonus() const;

  HeroMap heroLst_;
  int heroNum_ = 0;
  std::vector<int> IDs_;
  std::map<int, Hero*> awakenHeroLst_;
  std::map<int, Hero*> unawakenedHeroLst_;
  MarkerMenuHeroIcon marker_;
};

inline ServiceRef<HeroRoster> HeroM{"HeroM"};

}  // namespace orv::app
