/*
 * Builds the description text of an item and names its type from its id. The describer is one
 * shared object that keeps the item of the last setGood, and the block builders read that item, so
 * a text is only right when it is read before another caller sets a different one.
 * getGoodDestByGoodsID picks the builder by id range. getTypeNameByID stands apart from the
 * describer: it needs only an id and the property tables.
 */
#include "app/uitab/bag/goodsInfo/GoodsDesc.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/models/BagM.h"
#include "app/models/goods/Equip.h"
#include "app/models/goods/Goods.h"
#include "app/props/attrkindprop.h"
#include "app/props/equipprop.h"
#include "app/props/goodskindprop.h"
#include "base/Log.h"

namespace orv::app {
namespace {

std::string attrShortName(int attrId) {
  const props::AttrKindRow* row = props::attrkindprop().getProp(attrId);
  return row ? row->Desc.pick() : std::string();
}

// A plain decimal: a whole value without a fraction.
std::string plainNumber(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return res.ec == std::errc() ? std::string(buf, res.ptr) : std::string();
}

std::string repeat(const char* piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

const std::string& desc2Of(const Goods* g) {
  // The function returns a reference, so the empty text for a null item has to be a static that
  // outlives the call.
  static const std::string none;
  return g ? g->getData().desc2 : none;
}

// The id range of goods kinds first..last, from the kind table.
bool inKinds(int64_t id, int first, int last) {
  const auto& kinds = props::goodskindprop();
  const props::GoodsKindRow* a = kinds.getProp(first);
  const props::GoodsKindRow* b = kinds.getProp(last);
  // Only the first kind's MinID and the last kind's MaxID are compared, so ids of the kinds
  // between them count as inside. If either row is missing the answer is false.
  return a && b && id >= a->MinID && id <= b->MaxID;
}

}  // namespace

GoodsDescriber& GoodsDesc() {
  static GoodsDescriber describer;
  return describer;
}

GoodsDescriber* GoodsDescriber::setGood(std::shared_ptr<Goods> item) {
  // The old item is dropped before the check, so a failed call cannot leave the previous item to
  // be described.
  goods_.reset();
  if (!item) {
    logInfo("GoodsDesc:setGood data is nil");
    return nullptr;
  }
  goods_ = std::move(item);
  return this;
}

GoodsDescriber* GoodsDescriber::setGood(int64_t goodsId) {
  std::shared_ptr<Goods> obj = BagM ? BagM->getObjById(goodsId) : nullptr;
  // An item that is not in the bag is built from its id, so it can be described without being
  // owned. If that fails too, the other overload logs it and returns null.
  if (!obj) obj = Bag::newObj(goodsId);
  return setGood(std::move(obj));
}

std::string GoodsDescriber::getGoodDesc() const { return goods_ ? getGoodDestByGoodsID(goods_->getId()) : std::string(); }

std::string GoodsDescriber::getGoodDesc2() const { return goods_ ? goods_->getDesc() : std::string(); }

// The id only chooses the layout; the text comes from goods_. Passing the id of another item gives
// that id's layout filled from the current item.
std::string GoodsDescriber::getGoodDestByGoodsID(int64_t id) const {
  if (idInRange(id, EQUIP_MIN_ID, EQUIP_MAX_ID)) return getDescByEquip();
  if (idInRange(id, GEM_MIN_ID, GEM_MAX_ID)) return getDescByGem();
  if (idInRange(id, COST_MIN_ID, COST_MAX_ID)) return getDestByConsumables();
  // Materials end in three line feeds, and ids from STRAN_MIN_ID to SCROLL_MAX_ID get one more,
  // which makes four.
  if (idInRange(id, MATERIAL_MIN_ID, MATERIAL_MAX_ID))
    return getDestByMater() + (idInRange(id, STRAN_MIN_ID, SCROLL_MAX_ID) ? "\n" : "");
  if (idInRange(id, CHIP_MIN_ID, CHIP_MAX_ID)) return getDestByChip();
  if (idInRange(id, SHENYUAN_MIN_ID, SHENYUAN_MAX_ID)) return getDestByConsumables();
  return {};
}

std::string GoodsDescriber::getDescByEquip() const {
  // The cast gives null for no item as well as for one that is not equipment; the block is then
  // five filler lines.
  const auto* equip = dynamic_cast<const Equip*>(goods_.get());
  const props::EquipRow* row = equip ? equip->getProp() : nullptr;
  std::vector<std::pair<int, double>> kept;
  if (row) {
    const std::pair<int, double> slots[] = {
        {row->AttrID1, row->AttrVal1}, {row->AttrID2, row->AttrVal2}, {row->AttrID3, row->AttrVal3}, {row->AttrID4, row->AttrVal4}};
    for (const auto& s : slots)
      if (s.second != 0) kept.push_back(s);
  }
  // Lines are ordered by attribute id, and the stable sort keeps slot order where two slots share
  // an id.
  std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  for (const auto& [id, v] : kept) out += attrShortName(id) + " +" + plainNumber(v) + "\n";
  // Fillers bring the block to five lines: two attributes are followed by three fillers. With four
  // slots at most, at least one filler follows.
  return out + repeat("  \n", 5 - static_cast<int>(std::min<size_t>(kept.size(), 5)));
}

std::string GoodsDescriber::getDescByGem() const {
  const auto* gem = dynamic_cast<const Gemstone*>(goods_.get());
  if (!gem) return repeat("  \n", 4);
  // No line feed follows the value itself; the first filler ends that line, so the block has four
  // line feeds with or without a gem.
  return attrShortName(gem->getAddAttrID()) + " +" + plainNumber(gem->getAddAttrVal()) + repeat("  \n", 4);
}

std::string GoodsDescriber::getDestByConsumables() const {
  const int64_t id = goods_ ? goods_->getId() : 0;
  const bool box = inKinds(id, BOX_KIND_ID, BOX_KIND_ID);
  return desc2Of(goods_.get()) + repeat("\n", box ? 2 : 4);
}

std::string GoodsDescriber::getDestByMater() const { return desc2Of(goods_.get()) + repeat("\n", 3); }

std::string GoodsDescriber::getDestByChip() const { return desc2Of(goods_.get()); }

std::optional<GoodsTypeName> getTypeNameByID(int64_t id) {
  if (inKinds(id, EQUIP_KIND_ID, EQUIP_KIND_ID)) {
    const props::EquipRow* row = idInRange(id, EQUIP_MIN_ID, EQUIP_MAX_ID) ? props::equipprop().getProp(static_cast<int>(id)) : nullptr;
    static const char* const kSub[] = {"饰品", "武器", "防具"};
    // SubKind 1 to 3 picks entry 0 to 2. With no row or another SubKind the name is empty, but the
    // class is still 1.
    std::string name = row && row->SubKind >= 1 && row->SubKind <= 3 ? getLangTxt(kSub[row->SubKind - 1]) : std::string();
    return GoodsTypeName{name, 1};
  }
  if (inKinds(id, GEMS_KIND_ID, GEMS_KIND_ID)) return GoodsTypeName{getLangTxt("宝石"), 2};
  if (inKinds(id, CONS_MIN_KIND_ID, CONS_MAX_KIND_ID)) return GoodsTypeName{getLangTxt("消耗品"), 3};
  if (inKinds(id, CHIP_HERO_KIND_ID, CHIP_MAX_KIND_ID))
    return GoodsTypeName{getLangTxt(inKinds(id, CHIP_HERO_KIND_ID, CHIP_HERO_KIND_ID) ? "灵魂石" : "碎片"), 4};
  if (inKinds(id, MATE_MIN_KIND_ID, MATE_MAX_KIND_ID)) {
    // The first material kind and the one after it have their own names; the remaining kinds up to
    // MATE_MAX_KIND_ID share the last one.
    const char* name = inKinds(id, MATE_MIN_KIND_ID, MATE_MIN_KIND_ID) ? "徽记"
                       : inKinds(id, MATE_MIN_KIND_ID + 1, MATE_MIN_KIND_ID + 1) ? "强化材料"
                                                                                  : "卷轴";
    return GoodsTypeName{getLangTxt(name), 5};
  }
  if (idInRange(id, SHENYUAN_MIN_ID, SHENYUAN_MAX_ID)) return GoodsTypeName{getLangTxt("消耗品"), std::nullopt};
  return std::nullopt;
}

}  // namespace orv::app
