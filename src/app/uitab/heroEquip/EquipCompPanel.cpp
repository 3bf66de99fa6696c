#include "app/uitab/heroEquip/EquipCompPanel.h"

#include "app/common/LangM.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/props/chipcompprop.h"
#include "app/props/compsubitemprop.h"
#include "app/uitab/bag/goodsInfo/infoLayoutTop.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/heroEquip/PanelFrame.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kTreeTargetY = 400, kTreeMaterialY = 250;

int64_t compPanelHeld(int64_t id) { return BagM ? BagM->getNumById(static_cast<int>(id)) : 0; }

}  // namespace

EquipCompPanel::EquipCompPanel(std::optional<int> heroId, int64_t targetId, int position,
                               std::weak_ptr<EquipCultivateOwner> host)
    : heroId_(heroId), targetId_(targetId), position_(position), host_(std::move(host)) {
  setContentSize({kWidth, kHeight});
}

std::shared_ptr<EquipCompPanel> EquipCompPanel::create(std::optional<int> heroId, int64_t targetId, int position,
                                                       std::weak_ptr<EquipCultivateOwner> host) {
  auto p = make<EquipCompPanel>(heroId, targetId, position, std::move(host));
  p->build();
  p->rebuildTree();
  return p;
}

void EquipCompPanel::build() {
  addPanelFrame(*this, kBackground, kWidth, kHeight);
  tree_ = ui::Layout::create();
  tree_->setContentSize({kWidth, kHeight});
  addChild(tree_, 1);
  LabelParams cp;
  cp.size = 20;
  costLab_ = MyLabel::create(cp);
  costLab_->setPosition(kWidth / 2, 150);
  addChild(costLab_, 2);
  LabelParams hp;
  hp.size = 18;
  hp.color = kShort;
  hint_ = MyLabel::create(hp);
  hint_->setPosition(kWidth / 2, 115);
  hint_->setVisible(false);
  addChild(hint_, 2);
  std::weak_ptr<EquipCompPanel> self = std::static_pointer_cast<EquipCompPanel>(ptr());
  NineEnabledButton::Events ev;
  ev.ended = [self](ui::Widget&, ui::TouchEventType) {
    if (auto me = self.lock()) me->confirm();
  };
  confirm_ = NineEnabledButton::create(plainButtonSkin(160, 50), ev);
  confirm_->setOutlineTitle({getLangTxt("确定合成"), 22, std::nullopt, std::nullopt});
  confirm_->setPosition(kWidth / 2, 60);
  addChild(confirm_, 2);
}

void EquipCompPanel::reset(int64_t targetId) {
  targetId_ = targetId;
  rebuildTree();
}

void EquipCompPanel::rebuildTree() {
  materials_.clear();
  chipId_.reset();
  cost_ = 0;
  busy_ = false;
  hint_->setVisible(false);
  const auto& inputs = props::compsubitemprop().getCompNeedSubItems(targetId_);
  if (!inputs.empty()) {
    for (auto [id, n] : inputs) materials_.push_back({id, n});
    cost_ = props::compsubitemprop().getCompNeedCoin(targetId_);
  } else if (const int chip = props::chipcompprop().getChipIDByDestID(targetId_)) {
    const props::ChipCompRow* row = props::chipcompprop().rowOf(chip);
    chipId_ = chip;
    materials_.push_back({chip, row ? row->NeedChipNum : 0});
    cost_ = row ? row->CostCoin : 0;
  } else {
    logInfo("EquipCompPanel: goods %lld has no recipe and no shard; the tree shows the target alone",
            static_cast<long long>(targetId_));
  }
  tree_->removeAllChildren();
  counts_.clear();
  auto target = uiBaseGoodsIcon::create(targetId_);
  target->setPosition(kWidth / 2 - uiBaseGoodsIcon::kSide / 2, kTreeTargetY);
  tree_->addChild(target);
  const float span = kMaterialGap * static_cast<float>(materials_.empty() ? 0 : materials_.size() - 1);
  std::weak_ptr<EquipCompPanel> self = std::static_pointer_cast<EquipCompPanel>(ptr());
  for (size_t i = 0; i < materials_.size(); ++i) {
    auto icon = uiBaseGoodsIcon::create(materials_[i].id);
    icon->setLen(60);
    const float cx = kWidth / 2 - span / 2 + kMaterialGap * static_cast<float>(i);
    icon->setPosition(cx - 30, kTreeMaterialY);
    icon->setTouchEnabled(true);
    icon->addTouchEventListener([self, i](ui::Widget&, ui::TouchEventType phase) {
      if (phase != ui::TouchEventType::Ended) return;
      if (auto me = self.lock()) me->tapMaterial(i);
    });
    tree_->addChild(icon);
    LabelParams np;
    np.size = 18;
    auto count = MyLabel::newOutline(np);
    count->setPosition(cx, kTreeMaterialY - 15);
    tree_->addChild(count, 1);
    counts_.push_back(count);
  }
  costLab_->setString(captionOf("合成花费") + std::to_string(cost_));
  refresh();
}

void EquipCompPanel::refresh() {
  for (size_t i = 0; i < materials_.size() && i < counts_.size(); ++i) {
    const int64_t held = compPanelHeld(materials_[i].id);
    counts_[i]->setString(std::to_string(held) + "/" + std::to_string(materials_[i].need));
    const Color3B c = held >= materials_[i].need ? kEnough : kShort;
    counts_[i]->setTextColor(Color4B{c.r, c.g, c.b, 255});
  }
}

ui::Text* EquipCompPanel::countLabel(size_t index) const {
  return index < counts_.size() ? counts_[index].get() : nullptr;
}

void EquipCompPanel::tapMaterial(size_t index) {
  if (index >= materials_.size()) return;
  if (auto host = host_.lock()) host->showGoodSource(materials_[index].id);
}

bool EquipCompPanel::confirm() {
  if (busy_ || materials_.empty()) return false;
  for (const auto& m : materials_)
    if (compPanelHeld(m.id) < m.need) {
      hint_->setString(getLangTxt("需要先收集这件材料"));
      hint_->setVisible(true);
      if (onWarn_) onWarn_();
      return false;
    }
  auto host = host_.lock();
  const int64_t coin = Player ? Player->getCoin() : 0;
  if (coin < cost_) {
    if (host) host->showLackCoin(getLangTxt("金币不足以完成这次合成，是否使用点金之手") + "？");
    return false;
  }
  auto uiC = host ? host->ownerUiC().lock() : nullptr;
  if (!BagM || !uiC) return false;
  hint_->setVisible(false);
  busy_ = true;
  std::weak_ptr<EquipCompPanel> self = std::static_pointer_cast<EquipCompPanel>(ptr());
  CompRequest req;
  req.oneKey = false;
  req.done = [self](bool ok) {
    auto me = self.lock();
    if (!me) return;
    me->busy_ = false;
    if (ok) me->composed();
  };
  if (chipId_) BagM->compChip(*chipId_, uiC.get(), std::move(req));
  else BagM->comp(heroId_.value_or(0), position_, static_cast<int>(targetId_), uiC.get(), std::move(req));
  return true;
}

void EquipCompPanel::composed() {
  refresh();
  if (auto host = host_.lock()) {
    host->reloadFromBag();
    host->refreshState();
  }
  if (onFinish_) onFinish_();
}

}  // namespace orv::app
