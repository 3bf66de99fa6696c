#pragma once
// The mystery shop's constants as the bag's break-down dialog reads them:
// the hero-spirit shards one soul stone gives when broken down.
namespace orv::app::mysteryshopbaseprop {

struct Row {
  int GetHeroChipPerHC = 30;
};

inline const Row& getProp() {
  static const Row row;
  return row;
}

}  // namespace orv::app::mysteryshopbaseprop
