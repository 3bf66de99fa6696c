#include "app/uitab/heroEquip/EquipInfoPanel.h"

#include "app/common/LangM.h"
#include "app/models/BagM.h"
#include "app/models/goods/Equip.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/bag/goodsInfo/infoLayoutTop.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/heroEquip/PanelFrame.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kCardValue{255, 222, 0}, kCardWarning{255, 120, 80};

std::shared_ptr<ui::Text> cardLabel(const std::string& text, Color3B color, float size = 20) {
  LabelParams p;
  p.text = text;
  p.size = size;
  p.color = color;
  auto l = MyLabel::create(p);
  l->setAnchorPoint({0, 0.5f});
  return l;
}

}  // namespace

EquipInfoPanel::EquipInfoPanel(std::optional<int> gemKind, std::string ownedLine)
    : gemKind_(gemKind), ownedLine_(std::move(ownedLine)) {
  setContentSize({kWidth, kHeight});
}

std::shared_ptr<EquipInfoPanel> EquipInfoPanel::create(std::optional<int> gemKind, std::string ownedLine) {
  auto p = make<EquipInfoPanel>(gemKind, std::move(ownedLine));
  p->build();
  return p;
}

void EquipInfoPanel::build() {
  addPanelFrame(*this, kBackground, kWidth, kHeight);
  body_ = ui::Layout::create();
  body_->setContentSize({kWidth, kHeight});
  addChild(body_, 1);
  subKind_ = cardLabel("", kCardValue);
  subKind_->setPosition(20, 380);
  addChild(subKind_, 2);
  inlay_ = cardLabel("", kCardValue);
  inlay_->setPosition(20, 350);
  inlay_->setVisible(false);
  addChild(inlay_, 2);
  power_ = cardLabel("", kCardValue);
  power_->setPosition(20, 320);
  addChild(power_, 2);
  warning_ = cardLabel("", kCardWarning, 18);
  warning_->setAnchorPoint({0.5f, 0.5f});
  warning_->setPosition(kWidth / 2, 85);
  addChild(warning_, 2);
  std::weak_ptr<EquipInfoPanel> self = std::static_pointer_cast<EquipInfoPanel>(ptr());
  NineEnabledButton::Events ev;
  ev.ended = [self](ui::Widget&, ui::TouchEventType) {
    auto me = self.lock();
    if (me && me->bright_ && me->action_) me->action_();
  };
  button_ = NineEnabledButton::create(plainButtonSkin(kButtonW, kButtonH), ev);
  button_->setPosition(kWidth / 2, 40);
  button_->setVisible(false);
  addChild(button_, 2);
}

void EquipInfoPanel::setSubKindType(const std::string& text) {
  subKind_->setString(captionOf("类型") + text);
}

void EquipInfoPanel::setInlayType(const std::string& text) {
  inlay_->setString(captionOf("镶嵌类型") + text);
  inlay_->setVisible(true);
}

void EquipInfoPanel::setHaveNum(int64_t count) {
  haveNum_ = count;
  if (top_ && top_->labNum()) top_->labNum()->setString(infoLayoutTop::countText(count));
}

void EquipInfoPanel::setData(int64_t id) {
  id_ = id;
  body_->removeAllChildren();
  top_ = infoLayoutTop::create(id);
  top_->setPosition((kWidth - infoLayoutTop::kWidth) / 2, kHeight - infoLayoutTop::kHeight - 15);
  body_->addChild(top_);
  if (auto* num = top_->labNum()) {
    if (haveNum_) num->setString(infoLayoutTop::countText(*haveNum_));
    // Without an owned line the header shows no count.
    if (ownedLine_.empty() && num->getParent()) num->setVisible(false);
  }
  int64_t power = 0;
  auto goods = Bag::newObj(id);
  if (const auto* e = dynamic_cast<const Equip*>(goods.get())) power = e->getPower();
  else if (const auto* g = dynamic_cast<const Gemstone*>(goods.get())) power = g->getPower();
  else logInfo("EquipInfoPanel: goods %lld is neither equipment nor a gem; the card shows no power",
               static_cast<long long>(id));
  power_->setString(captionOf("基础战力") + std::to_string(power));
  desc_ = infoDesc::create(id, 23);
  desc_->setPosition(10, 120);
  body_->addChild(desc_);
}

void EquipInfoPanel::setButtonInfo(const std::vector<EquipCardButton>& buttons, const std::string& warning) {
  warning_->setString(warning);
  if (buttons.empty()) {
    button_->setVisible(false);
    action_ = nullptr;
    return;
  }
  if (buttons.size() > 1)
    logInfo("EquipInfoPanel: the card offers one button; %zu were given, the first is shown", buttons.size());
  button_->setOutlineTitle({buttons.front().title, 22, std::nullopt, std::nullopt});
  action_ = buttons.front().callBack;
  button_->setVisible(true);
}

void EquipInfoPanel::setButtonBright(bool bright) {
  bright_ = bright;
  button_->setBright(bright);
  button_->setTouchEnabled(bright);
}

}  // namespace orv::app
