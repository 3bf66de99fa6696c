#pragma once
// Item texts for the goods screens: the description block of an item (the
// attribute lines of equipment and gems, or the second description of any
// other item, filled with line feeds to a fixed height for most kinds), and
// the name of an item's type with its broad class.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace orv::app {

class Goods;

// One shared describer: a caller sets the item and reads at once.
class GoodsDescriber {
 public:
  // The item, or an id (the bag's record, else a new one of its kind). Null
  // (logged) without an item; then nothing is to be read.
  GoodsDescriber* setGood(std::shared_ptr<Goods> item);
  GoodsDescriber* setGood(int64_t goodsId);
  // The description block of the current item.
  std::string getGoodDesc() const;
  // The current item's own description.
  std::string getGoodDesc2() const;
  // The block the id's range selects, built from the current item.
  std::string getGoodDestByGoodsID(int64_t goodsId) const;

  std::string getDescByEquip() const;
  std::string getDescByGem() const;
  std::string getDestByConsumables() const;
  std::string getDestByMater() const;
  std::string getDestByChip() const;

 private:
  std::shared_ptr<Goods> goods_;
};

GoodsDescriber& GoodsDesc();

// The type name of an item and its class (1 equipment, 2 gems, 3
// consumables, 4 shards, 5 materials); artifact unlock stones are named
// without a class; nothing for an id of no class.
struct GoodsTypeName {
  std::string name;
  std::optional<int> typeClass;
};
std::optional<GoodsTypeName> getTypeNameByID(int64_t goodsId);

}  // namespace orv::app
