#include "app/models/goods/Goods.h"

#include "app/common/IdRanges.h"
#include "app/data/GetNormalGoodsShowID.h"
#include "app/props/chipcompprop.h"
#include "app/props/goodsprop.h"
#include "app/props/heroprop.h"
#include "base/Log.h"

namespace orv::app {

Goods::Goods(int64_t goodsId) : id_(goodsId) {
  const auto& table = props::goodsprop();
  color_ = table.colorOf(goodsId);
  useLvl_ = table.useLvlOf(goodsId).value_or(0);
  if (!color_) logInfo("goods %lld has no catalogue row; drawn without colour", static_cast<long long>(goodsId));
}

Goods::~Goods() = default;

const std::string& Goods::getIconPath() const {
  if (iconPath_) return *iconPath_;
  if (idInRange(id_, HERO_CHIP_MIN_ID, HERO_CHIP_MAX_ID)) {
    int hero = props::heroprop().getHeroIDByHChipID(static_cast<int>(id_));
    iconPath_ = "res/common/texture/head/actor/" + std::to_string(hero) + ".png";
  } else if (idInRange(id_, CHIP_MIN_ID, CHIP_MAX_ID)) {
    const auto* row = props::chipcompprop().rowOf(id_);
    iconPath_ = "res/common/texture/head/goods/" + std::to_string(row ? row->DestID : 0) + ".jpg";
  } else {
    iconPath_ = "res/common/texture/head/goods/" + std::to_string(getNorGoodsSID(id_)) + ".jpg";
  }
  return *iconPath_;
}

std::string Goods::getFrameIconPath() const {
  return "res/common/texture/color/goods/" + std::to_string(color_.value_or(0)) + ".png";
}

Chip::Chip(int64_t shardId) : Goods(shardId) {}

std::optional<int> Chip::getNeedNum() const {
  const auto* row = props::chipcompprop().rowOf(getId());
  return row ? std::optional<int>(row->NeedChipNum) : std::nullopt;
}

}  // namespace orv::app
