#include "app/uitab/heroAttr/heroInlay/HeroInlayPanel.h"

#include "app/common/LangM.h"
#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"
#include "app/uitab/common/button/ButtonStyles.h"
#include "app/uitab/common/goodsIcon/uiBagGoodsIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

std::shared_ptr<HeroInlayPanel> HeroInlayPanel::create(UIHeroAttrController& controller) {
  auto p = make<HeroInlayPanel>();
  p->build(controller);
  return p;
}

void HeroInlayPanel::build(UIHeroAttrController& controller) {
  controller_ = std::static_pointer_cast<UIHeroAttrController>(controller.shared_from_this());
  const Size area = controller.Panel_inlay() ? controller.Panel_inlay()->getContentSize() : Size{1000, 560};
  setContentSize(area);
  setBackGroundColorType(BackGroundColorType::Solid);
  setBackGroundColor(Color3B{20, 18, 34});
  setBackGroundColorOpacity(235);
  setTouchEnabled(true);
  LabelParams np;
  np.size = 26;
  name_ = MyLabel::newOutline(np);
  name_->setPosition(area.width / 2, area.height - 60);
  addChild(name_, 1);
  back_ = makeButton(kit::kCloseButton);
  back_->setPosition(area.width - 30, area.height - 30);
  std::weak_ptr<UIHeroAttrController> weakController = controller_;
  back_->addTouchEventListener([weakController](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    if (auto c = weakController.lock()) c->clearInlayPanel();
  });
  addChild(back_, 2);
}

void HeroInlayPanel::setHero(Hero&) { redraw(); }

void HeroInlayPanel::resetData(std::optional<int> slot) {
  slot_ = slot.value_or(0);
  redraw();
}

void HeroInlayPanel::redraw() {
  for (auto& n : holeNodes_) n->removeFromParent();
  holeNodes_.clear();
  holes_.clear();
  auto c = controller_.lock();
  Hero* hero = c ? c->heroObj() : nullptr;
  const HeroEquip* item = hero && slot_ >= 1 && slot_ <= 6 ? hero->getEquipByDressPos(slot_) : nullptr;
  if (!item) {
    name_->setString(getLangTxt("此位置暂无装备"));
    return;
  }
  name_->setString(item->getName());
  const int holes = std::min(item->getInlayHole(), 4);
  const Size area = getContentSize();
  for (int i = 0; i < holes; ++i) {
    const int gem = item->getInlayGemLst()[static_cast<size_t>(i)];
    holes_.push_back(gem);
    std::shared_ptr<ui::Widget> node;
    if (gem != 0) {
      auto icon = uiBagGoodsIcon::create(gem);
      icon->setNum(0);
      node = icon;
    } else {
      node = ui::ImageView::create(kEmptyHole);
    }
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(area.width / 2 + (static_cast<float>(i) - (holes - 1) / 2.0f) * 110, area.height / 2);
    addChild(node, 1);
    holeNodes_.push_back(node);
  }
}

}  // namespace orv::app
