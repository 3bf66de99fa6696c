#pragma once
// The item header blocks shown wherever an item is presented at length.
// `infoLayoutTop`: the icon, the name (in a strip that drags sideways), the
// type on a line of its own, the use level of equipment beside the owned
// count, and the career line of equipment. `infoDesc`: the item's description block on a light plate and
// its own description below it (`labDesc2`), wrapped at 270 + extra width.
//
// The top block and its icon are named "fadeChilds" so that the item
// panel's fade reaches their parts.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class Goods;
class uiBaseGoodsIcon;
class specialLabel;

class infoLayoutTop : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 323, kHeight = 100;
  // Between the use level and the owned count on their shared line.
  static constexpr float kPairGap = 20;
  static constexpr const char* kNodeName = "fadeChilds";
  static constexpr engine::Color3B kCaption{150, 160, 190}, kValue{255, 222, 0};

  explicit infoLayoutTop(int64_t goodsId);
  static std::shared_ptr<infoLayoutTop> create(int64_t goodsId);
  const char* typeName() const override { return "infoLayoutTop"; }

  // Reads the owned count again and rewrites labNum.
  void setHaveNum();
  engine::ui::Text* labNum() const { return labNum_.get(); }
  engine::ui::Text* labLvl() const { return labLvl_.get(); }
  engine::ui::Text* labType() const { return labType_.get(); }
  engine::ui::Text* labCareer() const { return labCareer_.get(); }
  specialLabel* name() const { return name_.get(); }
  uiBaseGoodsIcon* icon() const { return icon_.get(); }
  const std::shared_ptr<Goods>& goods() const { return goods_; }
  std::optional<int> shownLevel() const { return level_; }

  // The owned count of an id: a resource's display id gives the player's
  // amount now, any other id the bag count.
  static int64_t ownedCount(int64_t goodsId);
  // The count as shown: "cn" 10000 and more as N万, other languages
  // 1000000 and more as NK.
  static std::string countText(int64_t count);

 private:
  void build();
  int64_t id_;
  std::shared_ptr<Goods> goods_;
  std::optional<int> level_;
  std::shared_ptr<uiBaseGoodsIcon> icon_;
  std::shared_ptr<specialLabel> name_;
  std::shared_ptr<engine::ui::Text> labNum_, labLvl_, labType_, labCareer_;
};

class infoDesc : public engine::ui::Layout {
 public:
  static constexpr float kWrap = 270, kListW = 280;
  static constexpr const char* kPlate = "res/common/texture/background/bg_30.png";
  infoDesc(int64_t goodsId, float extraWidth);
  static std::shared_ptr<infoDesc> create(int64_t goodsId, float extraWidth);
  const char* typeName() const override { return "infoDesc"; }

  engine::ui::Text* labDesc() const { return labDesc_.get(); }
  engine::ui::Text* labDesc2() const { return labDesc2_.get(); }
  engine::ui::ListView* list() const { return list_.get(); }
  float wrapWidth() const { return wrap_; }
  // Keeps the block within `height` where its place is short: the first
  // text's plate gets what the second text leaves (a line at least) and its
  // list scrolls the rest. The block never grows past its texts' height.
  void fitHeight(float height);

 private:
  void build(int64_t goodsId);
  // Places the plate, the list `listH` high and the second text under them.
  void arrange(float listH);
  float wrap_;
  float textH_ = 0;
  bool blank_ = false;  // the item has no first description: no plate, no list
  std::shared_ptr<engine::ui::Text> labDesc_, labDesc2_;
  std::shared_ptr<engine::ui::ImageView> plate_;
  std::shared_ptr<engine::ui::ListView> list_;
};

// The colon-ended caption: the looked-up text followed by the colon of the
// player's language.
std::string captionOf(const char* text);

}  // namespace orv::app
