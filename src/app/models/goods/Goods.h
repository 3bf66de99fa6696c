#pragma once
// One goods item, built from its goods id and read from the catalogue once:
// its record (texts in the build language, prices, colour, kind), the
// campaign instances that drop it and, worked out on first use, its icon.
// The kinds add what their tables know: a gem its attribute and power, a
// shard its compose row, a hero shard its hero and summon cost, an item that
// shards or a recipe make (equipment, compose scrolls) its shard and recipe.
// An id the catalogue lacks is still an item (no colour, use level 0, kind
// 0), so icons of unknown goods draw our own frame instead of failing; the
// bag never keeps one.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/props/gemprop.h"
#include "app/props/goodsprop.h"
#include "app/props/herostarprop.h"

namespace orv::app {

namespace props {
struct HeroRow;
}  // namespace props

// The item record, filled from the item's catalogue row.
struct GoodsData {
  int64_t id = 0;
  std::string name, desc, desc2;
  int useLvl = 0;
  int buyCoin = 0, buyGold = 0;
  int sellCoin = 0, sellGold = 0;
  double param1Val = 0;
  std::string parma1Desc;
  double param2Val = 0;
  std::string param2Desc;
  std::optional<int> color;  // nothing without a catalogue row
  std::string provenance;
  int donateRept = 0;
  int goodsKind = 0;  // 0 without a catalogue row
  int BuyFWMedal = 0, BuySunMoney = 0, BuyTqMedal = 0, BuyHeroChip = 0, BuyAlCoin = 0, BuySkyCoin = 0;
};

// Where the drop instances of an item come from (the campaign's drop table);
// none until the campaign installs its own.
using DropInstancesSource = std::function<std::vector<int>(int64_t goodsId)>;
void setDropInstancesSource(DropInstancesSource source);

class Goods {
 public:
  explicit Goods(int64_t goodsId);
  virtual ~Goods();
  Goods(const Goods&) = delete;
  Goods& operator=(const Goods&) = delete;

  // The catalogue row in the tables in force (null without one); kinds with
  // a table of their own answer with that row through their own getProp.
  const props::GoodsRow* getGoodsProp() const;
  const GoodsData& getData() const { return data_; }
  int64_t getId() const { return data_.id; }
  // The quality colour; nothing for an id the catalogue lacks. A compose
  // scroll answers with the colour of the equipment it makes.
  virtual std::optional<int> getColor() const { return data_.color; }
  int getUseLvl() const { return data_.useLvl; }
  int getKindID() const { return data_.goodsKind; }
  const std::string& getName() const { return data_.name; }
  const std::string& getDesc() const { return data_.desc; }
  int getBuyCoin() const { return data_.buyCoin; }
  int getShellCoin() const { return data_.sellCoin; }
  const std::string& getProvenance() const { return data_.provenance; }
  int getDonateRept() const { return data_.donateRept; }
  // The drop instances below the elite end, those the player may fight first,
  // each part ascending.
  std::vector<int> getScore() const;
  // Hero shards: the hero's portrait; other shards: the picture of the item
  // they compose into; anything else: the picture of its show id. Worked out
  // on first use and kept.
  const std::string& getIconPath() const;
  // The picture number behind the icon (0 when there is none).
  int64_t getIconDestID() const;
  // The colour frame ("0.png" without a colour): always the item's own colour.
  std::string getFrameIconPath() const;

 private:
  GoodsData data_;
  std::vector<int> score_;
  mutable std::optional<std::string> iconPath_;
  mutable int64_t iconDestID_ = 0;
};

// Experience books, money bags, stamina packs, reputation items, boxes,
// sweep cards, artifact unlock stones.
class Consumables : public Goods {
 public:
  using Goods::Goods;
};

// Emblems and strengthening materials.
class Material : public Goods {
 public:
  using Goods::Goods;
};

// Every kind without a class of its own (miscellaneous items, unknown kinds).
class OtherGoods : public Goods {
 public:
  using Goods::Goods;
};

// The composition of a gem into the next gem of its line: three of it.
struct GemComposition {
  int DestID = 0;  // 0 when the gem makes nothing
  int CostCoin = 0;
  int64_t Item1ID = 0;
  int Item1Num = 3;
};

class Gemstone : public Goods {
 public:
  explicit Gemstone(int64_t gemId);
  // The gem row as it was read; null without one.
  const props::GemRow* getProp() const { return gemRow_ ? &*gemRow_ : nullptr; }
  int getInlayCion() const { return gemRow_ ? gemRow_->InlayCoin : 0; }
  int getFitInlayEquipKind() const { return gemRow_ ? gemRow_->FitInlayEquipKind : 0; }
  int getEpCareerID() const { return gemRow_ ? gemRow_->EpCareerID : 0; }
  int getAddAttrID() const { return gemRow_ ? gemRow_->AddAttrID : 0; }
  double getAddAttrVal() const { return gemRow_ ? gemRow_->AddAttrVal : 0; }
  int getOffloadRetCoin() const { return gemRow_ ? gemRow_->OffloadRetCoin : 0; }
  const GemComposition& getComLst() const { return comProp_; }
  // The battle power of its attribute, raised to the next whole number.
  int64_t getPower() const;

 private:
  std::optional<props::GemRow> gemRow_;
  GemComposition comProp_;
  double power_ = 0;
};

// Equipment, scroll and gem shards.
class Chip : public Goods {
 public:
  explicit Chip(int64_t shardId);
  // Shards needed to compose the item; nothing without a compose row.
  std::optional<int> getNeedNum() const;
  int getCostCoin() const { return costCoin_; }
  // The item the shards make; 0 without a compose row.
  int getDestID() const { return destId_; }

 private:
  bool hasRow_ = false;
  int destId_ = 0, needNum_ = 0, costCoin_ = 0;
};

// Hero shards: the hero they summon and the shards that takes.
class HeroChip : public Goods {
 public:
  explicit HeroChip(int64_t shardId);
  int getHeroId() const { return heroId_; }
  // The hero's row in the tables in force; null when the hero has none.
  const props::HeroRow* getHeroProp() const;
  // The hero's row at its first star; all zeros when there is none.
  const props::HeroStarRow& getStarProp() const { return starProp_; }

 private:
  int heroId_ = 0;
  props::HeroStarRow starProp_;
};

// An item that shards or a recipe make: its shard and its recipe.
class ownChipGoods : public Goods {
 public:
  explicit ownChipGoods(int64_t goodsId);
  // The shard that makes it, 0 when none; the shards one item takes, 0 when none.
  int getChips() const { return chipID_; }
  int getChipNeedNum() const { return chipNeedNum_; }
  // The recipe's inputs (empty without a recipe); the products that use it.
  const std::map<int, int>& getComChildLst() const { return comChildLst_; }
  const std::vector<int>& getComTagerLst() const { return comTagerLst_; }

 private:
  int chipID_ = 0, chipNeedNum_ = 0;
  std::map<int, int> comChildLst_;
  std::vector<int> comTagerLst_;
};

// What a compose scroll makes: the first product of its recipes.
struct ComposeTarget {
  int id = 0;
  int color = 0;
  int64_t power = 0;
};

// An equipment compose scroll, described through the equipment it makes.
class ScroallMaterial : public ownChipGoods {
 public:
  explicit ScroallMaterial(int64_t scrollId);
  int getTargetID() const { return target_.id; }
  int64_t getPower() const { return target_.power; }
  // The colour of the equipment it makes (the frame keeps the scroll's own).
  std::optional<int> getColor() const override { return target_.color; }

 private:
  ComposeTarget target_;
};

}  // namespace orv::app
