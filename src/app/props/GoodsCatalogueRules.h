#pragma once
// What the goods tables promise about one another: every item lies in the id
// range of its kind, equipment and gem rows belong to catalogue items of their
// kind, every recipe names items of the catalogue, a scroll's shard is the
// scroll's id plus 6000, each gem level is made of three of the level below,
// the strengthenable equipment has the sub-kind of its id range, and every
// equipment row's career text is "0" or distinct career kinds joined by
// commas (the catalogue matches it as exact text).
#include <vector>

#include "app/props/core/LoadError.h"

namespace orv::app::props {

class ChipCompProp;
class CompSubItemProp;
class EquipProp;
class GemProp;
class GoodsKindProp;
class GoodsProp;
class TableSet;
struct TableSource;

struct GoodsTables {
  const GoodsProp& goods;
  const GoodsKindProp& kinds;
  const ChipCompProp& chips;
  const CompSubItemProp& recipes;
  const EquipProp& equips;
  const GemProp& gems;
};

// The sub-kind that the strengthenable equipment of an id range has: weapons
// 1 to 108, armour 501 to 536, accessories 1001 to 1038; 0 for any other id.
int strengthenableSubKind(int equipId);

std::vector<LoadError> checkGoodsCatalogue(const GoodsTables& tables, const TableSource& source);
std::vector<LoadError> checkGoodsCatalogue(TableSet& set);

}  // namespace orv::app::props
