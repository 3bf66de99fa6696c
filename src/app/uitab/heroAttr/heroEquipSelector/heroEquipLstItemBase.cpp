#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstItemBase.h"

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/common/LayoutParts.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

heroEquipLstItemBase::heroEquipLstItemBase(std::shared_ptr<ui::Widget> row) : row_(std::move(row)) {
  if (!row_) return;
  LayoutParts parts(*row_);
  item_ = parts.find("Panel_item_item");
  btn_ = parts.find("Button_item_btn");
  bg_[0] = parts.find("item_bg_1");
  bg_[1] = parts.find("item_bg_2");
  bg_[2] = parts.find("item_bg_3");
  info_ = parts.find("Panel_item_info_bg");
  infoBg1_ = parts.find("Image_item_info_bg1");
  infoBg2_ = parts.find("Image_item_info_bg2");
  touch_ = parts.find("Panel_goods_recomm_touch");
  parts.report("equipment list row: the row template");

  if (item_) item_->setTouchEnabled(false);
  if (btn_ && config().ORVANE_LANGUAGE == "en") {
    const Size s = btn_->getContentSize();
    btn_->setContentSize({s.width + kEnglishButtonWiden, s.height});
  }
  setUsableLook(true);
  if (bg_[2]) bg_[2]->setVisible(false);
  if (touch_) {
    touch_->setTouchEnabled(true);
    touch_->setSwallowTouches(false);
    std::weak_ptr<BgTouch> cb = bgTouch_;
    std::weak_ptr<ui::Widget> target = row_;
    touch_->addTouchEventListener(
        ui::Widget::TouchEventListener([cb, target](ui::Widget& sender, ui::TouchEventType t) {
          auto fn = cb.lock();
          auto row = target.lock();
          if (!fn || !*fn || !row) return;
          (*fn)(EquipListTouch{t, row, sender.ptr()});
        }));
  }
}

void heroEquipLstItemBase::setUsableLook(bool usable) {
  if (bg_[0]) bg_[0]->setVisible(!usable);
  if (bg_[1]) bg_[1]->setVisible(usable);
  if (infoBg1_) infoBg1_->setVisible(usable);
  if (infoBg2_) infoBg2_->setVisible(!usable);
}

void heroEquipLstItemBase::report(const EquipListClick& click) const {
  if (click_) click_(click);
}

namespace equipListText {

std::string countText(int64_t n) {
  if (n >= 10000) return std::to_string(n / 10000) + "万";
  return std::to_string(n);
}

std::string goodsName(int id) {
  Goods g(id);
  return g.getName();
}

std::shared_ptr<engine::ui::Text> rowLabel(engine::Node* parent, float size, engine::Color3B colour, bool outline) {
  LabelParams p;
  p.size = size;
  p.color = colour;
  auto t = outline ? MyLabel::newOutline(p) : MyLabel::create(p);
  t->setAnchorPoint({0, 0.5f});
  if (parent) parent->addChild(t, 3);
  return t;
}

}  // namespace equipListText

}  // namespace orv::app
