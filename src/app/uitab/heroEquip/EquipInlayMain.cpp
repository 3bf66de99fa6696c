#include "app/uitab/heroEquip/EquipInlayMain.h"

#include <algorithm>

#include "app/models/HeroEquip.h"
#include "app/uitab/common/button/ButtonStyles.h"
#include "app/uitab/common/goodsIcon/uiBagGoodsIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroEquip/EquipInfoPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

std::shared_ptr<EquipInlayMain> EquipInlayMain::create(std::weak_ptr<EquipInlayOwner> owner, Size area,
                                                       std::function<void()> onBack,
                                                       std::function<void()> onGoBack) {
  auto p = make<EquipInlayMain>();
  p->owner_ = std::move(owner);
  p->onBack_ = std::move(onBack);
  p->onGoBack_ = std::move(onGoBack);
  p->build(area);
  return p;
}

void EquipInlayMain::build(Size area) {
  setContentSize(area);
  setTouchEnabled(true);
  LabelParams tp;
  tp.size = 24;
  type_ = MyLabel::newOutline(tp);
  type_->setPosition(area.width * 0.7f, area.height - 50);
  addChild(type_, 1);
  card_ = EquipInfoPanel::create();
  card_->setPosition(20, (area.height - EquipInfoPanel::kHeight) / 2);
  addChild(card_, 1);
  back_ = makeButton(kit::kCloseButton);
  back_->setPosition(area.width - 30, area.height - 30);
  std::weak_ptr<EquipInlayMain> self = std::static_pointer_cast<EquipInlayMain>(shared_from_this());
  back_->addTouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    auto me = self.lock();
    if (!me) return;
    // The callback may drop this page: keep it alive through the call.
    if (auto back = me->onBack_) back();
  });
  addChild(back_, 2);
}

const std::string& EquipInlayMain::typeCaption() const { return type_->getString(); }

void EquipInlayMain::setData(const HeroEquip& item) {
  auto owner = owner_.lock();
  type_->setString(owner ? owner->getEquipSubKindName() : std::string());
  card_->strenAttrInfo(item, "inlay");
  for (auto& n : holeNodes_) n->removeFromParent();
  holeNodes_.clear();
  holes_.clear();
  const int holes = std::clamp(item.getInlayHole(), 0, 4);
  const Size area = getContentSize();
  const float centreX = area.width * 0.7f;
  for (int i = 0; i < holes; ++i) {
    const int gem = item.getInlayGemLst()[static_cast<size_t>(i)];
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
    node->setPosition(centreX + (static_cast<float>(i) - static_cast<float>(holes - 1) / 2) * kHoleStep,
                      area.height / 2);
    addChild(node, 1);
    holeNodes_.push_back(node);
  }
}

void EquipInlayMain::goBack() {
  if (auto again = onGoBack_) again();
}

}  // namespace orv::app
