#pragma once
// The one-key dress planner: for one hero and each dress position in turn,
// the best item the player can put on now, from the bag or composed from
// the bag's equipment, scrolls and shards with the coin at hand. Positions
// are planned against one working copy of the bag and the coin, so that what
// one takes is gone for the next. It only plans: nothing is sent and no
// model changes.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orv::app {

class Bag;
class Hero;

class HeroOneKeyDress {
 public:
  using Counts = std::map<int, int64_t>;

  struct Holdings {
    Counts orignEquip, orignScroll, orignChip;
    int64_t orignCoin = 0;
  };
  struct ComposeStep {
    int CompFlag = 0;  // 2 from a recipe, 1 from shards
    int EqpID = 0;     // the product (2) or the shard (1)
    int HeroID = 0;    // the hero when the step uses the item worn at the position
    bool operator==(const ComposeStep&) const = default;
  };
  struct ComposeChain {
    int64_t coin = 0;
    Counts useGoodsLst;
    std::vector<ComposeStep> comOrderLst;  // deepest materials first
  };
  struct NewPosEq {
    int EqpID = 0, DressPos = 0, Lvl = 0;
    std::vector<int> InlayGem;  // one per hole of the new item
  };
  struct PositionPlan {
    int pos = 0;
    std::string state = ",";  // ",com," when composed, then "new," or "replace,"
    std::optional<ComposeChain> comData;
    std::optional<Counts> undressGoodsLst;  // gems that do not fit the new item
    std::optional<NewPosEq> newPosEqData;
    int orignEquipId = 0;  // the item worn before; 0 for none
  };

  // The six position plans of a hero the player owns; empty for any other.
  std::vector<PositionPlan> doCount(int heroId);
  // The same for a hero in hand, against that bag and coin.
  std::vector<PositionPlan> doCount(const Hero& hero, const Bag& bag, int64_t coin);

 private:
  struct Worn {
    int id = 0;
    int64_t basePower = 0;
    int useLvl = 0;
    int lvl = 0;
    std::vector<int> gems;
  };
  PositionPlan planPosition(int pos, const Worn* w);
  std::optional<ComposeChain> chainOf(int dest, int wornId) const;

  struct EquipInfo {
    int64_t power = 0;
    int subKind = 0;
    bool fits = false;
    int useLvl = 0;
    int holes = 0;
  };

  int heroID_ = 0;
  int heroLvl_ = 0;
  int heroCareerID_ = 0;
  Holdings orignGoods_, countGoods_;
  std::map<int, EquipInfo> equipInfo_;
};

}  // namespace orv::app
