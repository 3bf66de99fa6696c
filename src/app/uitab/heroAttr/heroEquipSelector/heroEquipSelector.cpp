#include "app/uitab/heroAttr/heroEquipSelector/heroEquipSelector.h"

#include "app/common/LangM.h"
#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"
#include "app/uitab/common/goodsIcon/uiBagGoodsIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

std::shared_ptr<heroEquipSelector> heroEquipSelector::create(UIHeroAttrController& controller) {
  auto p = make<heroEquipSelector>();
  p->build(controller);
  return p;
}

void heroEquipSelector::build(UIHeroAttrController& controller) {
  controller_ = std::static_pointer_cast<UIHeroAttrController>(controller.shared_from_this());
  const Size area = controller.contentPanel() ? controller.contentPanel()->getContentSize() : Size{510, 450};
  setContentSize(area);
  LabelParams np;
  np.size = 24;
  name_ = MyLabel::newOutline(np);
  name_->setAnchorPoint({0, 1});
  name_->setPosition(140, area.height - 40);
  addChild(name_, 1);
  LabelParams dp;
  dp.size = 20;
  detail_ = MyLabel::create(dp);
  detail_->setAnchorPoint({0, 1});
  detail_->setPosition(140, area.height - 80);
  addChild(detail_, 1);
}

void heroEquipSelector::setHero(Hero& hero) {
  heroId_ = hero.getData().id;
  redraw();
}

void heroEquipSelector::resetData(const EquipSlotSelection& selection) {
  slot_ = selection.slot;
  redraw();
}

void heroEquipSelector::redraw() {
  auto c = controller_.lock();
  Hero* hero = c ? c->heroObj() : nullptr;
  const HeroEquip* item = hero && slot_ >= 1 && slot_ <= 6 ? hero->getEquipByDressPos(slot_) : nullptr;
  if (icon_) icon_->removeFromParent();
  icon_.reset();
  if (!item) {
    name_->setString(getLangTxt("此位置暂无装备"));
    detail_->setString("");
    return;
  }
  auto icon = uiBagGoodsIcon::create(item->getId());
  icon->setNum(0);
  icon->setAnchorPoint({0, 1});
  icon->setPosition(30, getContentSize().height - 30);
  addChild(icon, 1);
  icon_ = icon;
  name_->setString(item->getName());
  detail_->setString("+" + std::to_string(item->getLvl()) + "  " + getLangTxt("战力") + ": " +
                     std::to_string(item->getPower()));
}

std::string heroEquipSelector::cardText() const { return name_->getString() + "\n" + detail_->getString(); }

}  // namespace orv::app
