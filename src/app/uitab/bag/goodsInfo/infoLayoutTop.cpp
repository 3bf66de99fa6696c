#include "app/uitab/bag/goodsInfo/infoLayoutTop.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/config/BuildConfig.h"
#include "app/models/BagM.h"
#include "app/models/goods/Goods.h"
#include "app/models/goods/ResInfo.h"
#include "app/uitab/bag/goodsInfo/GoodsDesc.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"
#include "app/uitab/heroEquip/heroEquipProp.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"

namespace orv::app {

using namespace engine;

std::string captionOf(const char* text) { return withColon(getLangTxt(text)); }

namespace {

// The three lines under the name, 20 apart, stand on the block's foot: the
// career line's letters and its shadow (a "y" or a "p" hanging lowest) end
// at the block's lower edge, and the kind line's capitals still end under
// the name's letters.
constexpr float kTypeY = 54, kLevelY = 34, kCareerY = 14;

std::shared_ptr<ui::Text> captionLabel(const std::string& text, float size = 20) {
  LabelParams p;
  p.text = text;
  p.size = size;
  p.color = infoLayoutTop::kCaption;
  auto l = MyLabel::create(p);
  l->setAnchorPoint({0, 0.5f});
  return l;
}

std::shared_ptr<ui::Text> valueLabel(const std::string& text, float size = 20) {
  LabelParams p;
  p.text = text;
  p.size = size;
  p.color = infoLayoutTop::kValue;
  auto l = MyLabel::newShadow(p);
  l->setAnchorPoint({0, 0.5f});
  return l;
}

std::shared_ptr<Goods> recordOf(int64_t id) {
  if (BagM)
    if (auto g = BagM->getObjById(id)) return g;
  return Bag::newObj(id);
}

}  // namespace

infoLayoutTop::infoLayoutTop(int64_t goodsId) : id_(goodsId) {
  setName(kNodeName);
  setContentSize({kWidth, kHeight});
}

std::shared_ptr<infoLayoutTop> infoLayoutTop::create(int64_t goodsId) {
  auto top = make<infoLayoutTop>(goodsId);
  top->build();
  return top;
}

int64_t infoLayoutTop::ownedCount(int64_t goodsId) {
  if (auto kind = resKindOfGoods(goodsId))
    if (auto res = resInfoOfKind(*kind)) return res->hasNum;
  return BagM ? BagM->getNumById(static_cast<int>(goodsId)) : 0;
}

std::string infoLayoutTop::countText(int64_t count) {
  if (config().ORVANE_LANGUAGE == "cn") {
    if (count >= 10000) return std::to_string(count / 10000) + "万";
  } else if (count >= 1000000) {
    return std::to_string(count / 1000) + "K";
  }
  return std::to_string(count);
}

void infoLayoutTop::build() {
  goods_ = recordOf(id_);
  const auto type = getTypeNameByID(id_);
  const bool isEquip = type && type->typeClass == 1;

  icon_ = uiBaseGoodsIcon::create(id_);
  icon_->setPosition(10, 10);
  addChild(icon_);

  // The name in a strip that drags sideways, so a long name can be read.
  auto strip = ui::ScrollView::create();
  strip->setDirection(ui::ScrollView::Direction::Horizontal);
  strip->setBounceEnabled(true);
  strip->setContentSize({kWidth - 105, 36});
  strip->setPosition(100, 62);
  LabelParams np;
  np.text = goods_ ? goods_->getName() : std::string();
  np.size = 22;
  np.color = Color3B::white();
  name_ = specialLabel::create(np);
  // Placed by its lower left corner, so that the whole name lies in the strip
  // (a centred name lost its left and lower halves to the strip's clipping).
  name_->setAnchorPoint({0, 0});
  name_->enableShadow({30, 30, 30, 255}, {2, -2});
  name_->setIcon(id_);
  float x = 0;
  if (name_->icon()) x = name_->icon()->getContentSize().width * 0.6f;  // the mark's spacer
  name_->setPosition(x, 3);
  strip->addChild(name_);
  strip->setInnerContainerSize({std::max(kWidth - 105, x + name_->getWidth()), 36});
  addChild(strip);

  // The kind stands on a line of its own, with the whole width after the
  // icon: an English kind ("Accessory") does not fit beside the use level.
  auto typeCap = captionLabel(captionOf("类型"));
  typeCap->setPosition(100, kTypeY);
  addChild(typeCap);
  labType_ = valueLabel(type ? type->name : std::string());
  labType_->setPosition(100 + typeCap->getContentSize().width, kTypeY);
  labType_->setFitWidth(kWidth - labType_->getPositionX());
  addChild(labType_);

  // The use level of equipment leads the owned count's line; the count
  // follows it and is drawn smaller rather than leave the block.
  float haveX = 100;
  if (isEquip && goods_) {
    level_ = goods_->getUseLvl();
    auto cap = captionLabel(getLangTxt("等级："));
    cap->setPosition(100, kLevelY);
    addChild(cap);
    labLvl_ = valueLabel(std::to_string(*level_));
    labLvl_->setPosition(100 + cap->getContentSize().width, kLevelY);
    addChild(labLvl_);
    haveX = labLvl_->getPositionX() + labLvl_->getContentSize().width + kPairGap;
  }
  auto haveCap = captionLabel(captionOf("拥有"));
  haveCap->setPosition(haveX, kLevelY);
  addChild(haveCap);
  labNum_ = valueLabel(countText(ownedCount(id_)));
  labNum_->setPosition(haveX + haveCap->getContentSize().width, kLevelY);
  labNum_->setFitWidth(kWidth - labNum_->getPositionX());
  addChild(labNum_);

  if (isEquip) {
    const int career = heroEquipProp::getEquipEpCareerID(id_);
    if (auto cfg = heroEquipProp::equipCareerConfig(career)) {
      auto cap = captionLabel(captionOf("专属"));
      cap->setPosition(100, kCareerY);
      addChild(cap);
      LabelParams cp;
      cp.text = cfg->name_cn + getLangTxt("型");
      cp.size = 20;
      cp.color = cfg->txt_color;
      labCareer_ = MyLabel::newShadow(cp);
      labCareer_->setAnchorPoint({0, 0.5f});
      labCareer_->setPosition(100 + cap->getContentSize().width, kCareerY);
      addChild(labCareer_);
    }
  }
}

void infoLayoutTop::setHaveNum() {
  if (labNum_) labNum_->setString(countText(ownedCount(id_)));
}

infoDesc::infoDesc(int64_t, float extraWidth) : wrap_(kWrap + extraWidth) {}

std::shared_ptr<infoDesc> infoDesc::create(int64_t goodsId, float extraWidth) {
  auto d = make<infoDesc>(goodsId, extraWidth);
  d->build(goodsId);
  return d;
}

void infoDesc::build(int64_t goodsId) {
  GoodsDesc().setGood(goodsId);
  const std::string first = GoodsDesc().getGoodDesc();
  const std::string second = GoodsDesc().getGoodDesc2();
  const float listW = kListW + (wrap_ - kWrap);

  LabelParams p1;
  p1.text = first;
  p1.size = 20;
  p1.color = Color3B{60, 50, 40};
  labDesc_ = MyLabel::create(p1);
  labDesc_->setMaxLineWidth(wrap_);
  labDesc_->setAnchorPoint({0, 0});
  textH_ = labDesc_->getContentSize().height;

  LabelParams p2;
  p2.text = second;
  p2.size = 18;
  p2.color = Color3B{140, 140, 160};
  labDesc2_ = MyLabel::create(p2);
  labDesc2_->setMaxLineWidth(wrap_);
  labDesc2_->setAnchorPoint({0, 0});
  labDesc2_->setPosition(5, 0);
  addChild(labDesc2_);

  NineSliceParams plate;
  plate.path = kPlate;
  plate.x = 10;
  plate.y = 10;
  plate.width = listW;
  plate.height = textH_ + 10;
  plate_ = NineEnabledImageView::create(plate);
  addChild(plate_);

  list_ = ui::ListView::create();
  list_->setDirection(ui::ScrollView::Direction::Vertical);
  list_->setBounceEnabled(true);
  auto holder = ui::Layout::create();
  holder->setContentSize({wrap_, textH_});
  holder->addChild(labDesc_);
  list_->setContentSize({listW, textH_});
  list_->pushBackCustomItem(holder);
  addChild(list_, 1);
  // Kinds without a description of their own (many fragments) would show an
  // empty plate: the block is then only its second text.
  blank_ = first.find_first_not_of(" \n") == std::string::npos;
  plate_->setVisible(!blank_);
  list_->setVisible(!blank_);
  arrange(textH_);
}

void infoDesc::arrange(float listH) {
  const float listW = kListW + (wrap_ - kWrap);
  const float text2H = labDesc2_->getContentSize().height;
  if (blank_) {
    setContentSize({listW, text2H});
    return;
  }
  const float plateH = listH + 10;
  setContentSize({listW, plateH + text2H + 6});
  plate_->setContentSize({listW, plateH});
  plate_->setPosition(listW / 2, text2H + 6 + plateH / 2);
  list_->setContentSize({listW, listH});
  list_->setPosition(5, text2H + 6 + 5);
  list_->jumpToTop();
}

void infoDesc::fitHeight(float height) {
  if (blank_) return;
  const float text2H = labDesc2_->getContentSize().height;
  const float line = labDesc_->getLineHeight();
  const float room = height - (text2H + 6 + 10);
  arrange(std::clamp(room, std::min(line, textH_), textH_));
}

}  // namespace orv::app
