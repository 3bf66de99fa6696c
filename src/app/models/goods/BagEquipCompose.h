#pragma once
// The bag's compose planner: from the shards, scrolls and equipment in the
// bag, which equipment could be composed now ("ok"), and which lacks exactly
// one piece of equipment (typically the one a hero wears: "subOne"). The
// plan is advisory; the server decides each composition. Inputs are never
// reserved: products that share an input are each judged on all of it.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace orv::app {

class Bag;
class Hero;

class BagEquipCompose {
 public:
  struct SubOne {
    int com = 0;   // the product
    int need = 0;  // the one piece of equipment it lacks
    bool operator==(const SubOne&) const = default;
  };

  explicit BagEquipCompose(const Bag& bag) : bag_(bag) {}

  // Rebuilds the whole plan from the bag.
  void init();
  // The products the hero could compose for that dress position: the fitting
  // "ok" products, then, when it wears something there, the fitting products
  // that lack exactly the worn item. Duplicates stay.
  std::vector<int> getComLstByHeroEquip(int heroId, int dressPos) const;
  // The same for a hero record in hand.
  std::vector<int> comLstFor(const Hero& hero, int dressPos) const;

  const std::vector<int>& ok() const { return ok_; }
  const std::vector<SubOne>& subOne() const { return subOne_; }
  int64_t getTmpAfterComCountEquipNum(int id) const;
  bool checkIsDressedEquip(int id) const { return tmpHasDressEquipArr_.count(id) != 0; }
  static bool isFitHero_(int id, const Hero& hero);
  static bool isFitDressPos_(int id, int dressPos);

 private:
  void countCanComByChip();
  void countHerosDressEquip() { tmpHasDressEquipArr_.clear(); }
  void countCanComByScorll(const std::vector<int>& candidates);
  void evaluate(int product);

  const Bag& bag_;
  std::vector<int> ok_;
  std::vector<SubOne> subOne_;
  std::map<int, int64_t> tmpAfterComCountEquipTab_;
  std::set<int> tmpHasDressEquipArr_;
};

}  // namespace orv::app
