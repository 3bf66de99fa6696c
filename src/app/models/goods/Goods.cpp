/*
 * Builds goods items and their kinds from the property tables, mostly by copying what they need at
 * construction. The Goods constructor runs first for every kind and fills the record and drop
 * list; the derived constructors then add gem, shard or recipe data. Copied fields stay as they
 * were read, while getGoodsProp() and getHeroProp() look their row up again on each call. Icons
 * are worked out on first request and cached.
 */
#include "app/models/goods/Goods.h"

#include <algorithm>
#include <cmath>

#include "app/common/GameplayConstants.h"
#include "app/common/IdRanges.h"
#include "app/data/GetNormalGoodsShowID.h"
#include "app/models/goods/Equip.h"
#include "app/models/instance/InsM.h"
#include "app/props/attrOneToAttrTwo.h"
#include "app/props/chipcompprop.h"
#include "app/props/compsubitemprop.h"
#include "app/props/heroprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

// A function-local static is built on first use, so a source can be installed at any point of
// start-up.
DropInstancesSource& dropSource() {
  static DropInstancesSource source;
  return source;
}

// Until the campaign model exists, every instance counts as closed.
bool instanceOpen(int instanceId) {
  const CampaignModel* ins = InsM.tryGet();
  return ins && ins->isOpen(instanceId, 0);
}

}  // namespace

// Only items built afterwards see the new source; existing ones keep the drop list they were built
// with.
void setDropInstancesSource(DropInstancesSource source) { dropSource() = std::move(source); }

Goods::Goods(int64_t goodsId) {
  data_.id = goodsId;
  const props::GoodsRow* row = props::goodsprop().rowOf(goodsId);
  if (!row) {
    logInfo("goods %lld has no catalogue row; drawn without colour", static_cast<long long>(goodsId));
  } else {
    data_.name = row->Name.pick();
    data_.desc = row->Desc.pick();
    data_.desc2 = row->Desc2.pick();
    data_.useLvl = row->UseLvl;
    data_.buyCoin = row->BuyCoin;
    data_.buyGold = row->BuyGold;
    data_.sellCoin = row->SellCoin;
    data_.sellGold = row->SellGold;
    data_.param1Val = row->Param1Val;
    data_.parma1Desc = row->Param1Desc;
    data_.param2Val = row->Param2Val;
    data_.param2Desc = row->Param2Desc;
    data_.color = row->Color;
    data_.provenance = row->Provenance;
    data_.donateRept = row->DonateRept;
    data_.goodsKind = row->GoodsKind;
    data_.BuyFWMedal = row->BuyFWMedal;
    data_.BuySunMoney = row->BuySunMoney;
    data_.BuyTqMedal = row->BuyTqMedal;
    data_.BuyHeroChip = row->BuyHeroChip;
    data_.BuyAlCoin = row->BuyAlCoin;
    data_.BuySkyCoin = row->BuySkyCoin;
  }
  // Asked even for an id without a catalogue row. The test is needed because calling an empty
  // std::function throws.
  if (dropSource()) score_ = dropSource()(goodsId);
}

Goods::~Goods() = default;

const props::GoodsRow* Goods::getGoodsProp() const { return props::goodsprop().rowOf(data_.id); }

// Openness is checked on each call, so the order follows the player's progress. With drops 30, 10
// and 20, all below ELITE_END_ID, and only 20 open, the result is 20, 10, 30.
std::vector<int> Goods::getScore() const {
  std::vector<int> sorted = score_;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> open, closed;
  for (int id : sorted) {
    if (id >= ELITE_END_ID) continue;
    (instanceOpen(id) ? open : closed).push_back(id);
  }
  open.insert(open.end(), closed.begin(), closed.end());
  return open;
}

const std::string& Goods::getIconPath() const {
  // The path is set once and never reassigned, so the returned reference stays valid as long as
  // the item.
  if (iconPath_) return *iconPath_;
  const int64_t id = data_.id;
  if (idInRange(id, HERO_CHIP_MIN_ID, HERO_CHIP_MAX_ID)) {
    iconDestID_ = props::heroprop().getHeroIDByHChipID(static_cast<int>(id));
    iconPath_ = "res/common/texture/head/actor/" + std::to_string(iconDestID_) + ".png";
  } else if (idInRange(id, EQUIP_CHIP_MIN_ID, CHIP_MAX_ID)) {
    const auto* row = props::chipcompprop().rowOf(id);
    // A shard without a compose row gets picture number 0.
    iconDestID_ = row ? row->DestID : 0;
    iconPath_ = "res/common/texture/head/goods/" + std::to_string(iconDestID_) + ".jpg";
  } else {
    iconDestID_ = getNorGoodsSID(id);
    iconPath_ = "res/common/texture/head/goods/" + std::to_string(iconDestID_) + ".jpg";
  }
  return *iconPath_;
}

int64_t Goods::getIconDestID() const {
  // Called for its side effect: it fills iconDestID_, which is 0 before the first icon request.
  getIconPath();
  return iconDestID_;
}

std::string Goods::getFrameIconPath() const {
  // Reads data_.color rather than the virtual getColor(), so a scroll's frame does not take its
  // product's colour.
  return "res/common/texture/color/goods/" + std::to_string(data_.color.value_or(0)) + ".png";
}

// ---- gems ----------------------------------------------------------------------

Gemstone::Gemstone(int64_t gemId) : Goods(gemId) {
  if (idInRange(gemId, GEM_MIN_ID, GEM_MAX_ID))
    if (const props::GemRow* row = props::gemprop().getProp(static_cast<int>(gemId))) gemRow_ = *row;
  const auto& comp = props::compsubitemprop();
  const auto& products = comp.getCanCompDestIDLst(gemId);
  // Only the first product counts; with none, DestID and CostCoin both stay 0.
  comProp_.DestID = products.empty() ? 0 : products.front();
  comProp_.CostCoin = comProp_.DestID ? comp.getCompNeedCoin(comProp_.DestID) : 0;
  comProp_.Item1ID = gemId;
  comProp_.Item1Num = 3;
  if (gemRow_ && gemRow_->AddAttrID != 0)
    power_ = props::attrOneToAttrTwo::getPowerByAttrs({{gemRow_->AddAttrID, gemRow_->AddAttrVal}});
}

// Rounds up, where Equip rounds down: 12.3 gives 13. The small subtraction keeps a sum a hair
// above 12 from becoming 13.
int64_t Gemstone::getPower() const { return static_cast<int64_t>(std::ceil(power_ - 1e-9)); }

// ---- shards --------------------------------------------------------------------

Chip::Chip(int64_t shardId) : Goods(shardId) {
  if (const auto* row = props::chipcompprop().rowOf(shardId)) {
    hasRow_ = true;
    destId_ = row->DestID;
    needNum_ = row->NeedChipNum;
    costCoin_ = row->CostCoin;
  }
}

// hasRow_ tells a missing row apart from a row whose need is 0.
std::optional<int> Chip::getNeedNum() const { return hasRow_ ? std::optional<int>(needNum_) : std::nullopt; }

HeroChip::HeroChip(int64_t shardId) : Goods(shardId) {
  if (!idInRange(shardId, HERO_CHIP_MIN_ID, HERO_CHIP_MAX_ID)) return;
  heroId_ = props::heroprop().getHeroIDByHChipID(static_cast<int>(shardId));
  const props::HeroRow* hero = getHeroProp();
  // A hero without a row, or with a star of 0 or less, is read at star 1.
  const int star = hero && hero->Star > 0 ? hero->Star : 1;
  if (heroId_ != 0) {
    if (const props::HeroStarRow* row = props::herostarprop().getProp(heroId_, star)) starProp_ = *row;
  }
}

const props::HeroRow* HeroChip::getHeroProp() const {
  return heroId_ ? props::heroprop().getProp(heroId_) : nullptr;
}

// ---- made by shards or recipes -----------------------------------------------

ownChipGoods::ownChipGoods(int64_t goodsId) : Goods(goodsId) {
  // A chipID_ of 0 means no shard makes this item, and chipNeedNum_ then stays 0.
  chipID_ = props::chipcompprop().getChipIDByDestID(goodsId);
  if (chipID_ != 0)
    if (const auto* row = props::chipcompprop().rowOf(chipID_)) chipNeedNum_ = row->NeedChipNum;
  comChildLst_ = props::compsubitemprop().getCompNeedSubItems(goodsId);
  comTagerLst_ = props::compsubitemprop().getCanCompDestIDLst(goodsId);
}

ScroallMaterial::ScroallMaterial(int64_t scrollId) : ownChipGoods(scrollId) {
  // The base constructor has already filled this list from the recipes.
  const auto& products = getComTagerLst();
  if (products.empty()) return;
  // A temporary Equip works out colour and power, so the scroll shows the same figures as the
  // finished item. Without a product, target_ stays at zeros and getColor() answers 0 rather than
  // nothing.
  Equip target(products.front());
  target_.id = products.front();
  target_.color = target.getColor().value_or(0);
  target_.power = target.getPower();
}

}  // namespace orv::app
