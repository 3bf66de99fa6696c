#include "app/uitab/heroEquip/GemCompPanel.h"

#include <cmath>

#include "app/ObjNotificationM.h"
#include "app/common/EventNames.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/models/BagM.h"
#include "app/models/Player.h"
#include "app/models/goods/Goods.h"
#include "app/uitab/bag/goodsInfo/infoLayoutTop.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledButton.h"
#include "app/uitab/heroEquip/PanelFrame.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr int kGemLineLength = 9;
constexpr Color3B kGemEnough{255, 255, 255}, kGemShort{255, 60, 60};

int64_t gemHeld(int64_t id) { return BagM ? BagM->getNumById(static_cast<int>(id)) : 0; }

void gemCountColour(ui::Text& t, bool enough) {
  const Color3B c = enough ? kGemEnough : kGemShort;
  t.setTextColor(Color4B{c.r, c.g, c.b, 255});
}

std::shared_ptr<uiBaseGoodsIcon> gemIcon(int64_t id, float side) {
  auto icon = uiBaseGoodsIcon::create(id);
  icon->setLen(side);
  return icon;
}

std::shared_ptr<NineEnabledButton> gemButton(const std::string& title, float w, std::function<void()> fn) {
  NineEnabledButton::Events ev;
  ev.ended = [fn = std::move(fn)](ui::Widget&, ui::TouchEventType) { fn(); };
  auto b = NineEnabledButton::create(plainButtonSkin(w, 46), ev);
  b->setOutlineTitle({title, 20, std::nullopt, std::nullopt});
  return b;
}

// The coin check of a gem step: the coin-lack dialog on the wrapper's layer.
bool gemCoinsCover(int cost, const std::weak_ptr<UIControl>& uiC) {
  const int64_t coin = Player ? Player->getCoin() : 0;
  if (coin >= cost) return true;
  auto ui = uiC.lock();
  if (auto layer = ui ? ui->getLayer() : nullptr)
    if (auto dlg = costNotEnough::create(costNotEnough::kCoins, uiC)) layer->addChild(dlg, costNotEnough::kZ);
  return false;
}

}  // namespace

std::optional<GemStep> gemStepTo(int64_t productId) {
  if (!idInRange(productId, GEM_MIN_ID, GEM_MAX_ID) || productId % 10 <= 1) return std::nullopt;
  const int64_t lower = productId - 1;
  Gemstone gem(lower);
  const GemComposition& c = gem.getComLst();
  if (c.DestID != productId) return std::nullopt;
  return GemStep{lower, productId, c.Item1Num > 0 ? c.Item1Num : 3, c.CostCoin};
}

// ---- one step ----

GemCompPanel::GemCompPanel(std::weak_ptr<EquipCultivateOwner> host, Compose callback, bool showAttrRise)
    : host_(std::move(host)), callback_(std::move(callback)), showAttrRise_(showAttrRise) {
  setContentSize({kWidth, kHeight});
}

std::shared_ptr<GemCompPanel> GemCompPanel::create(std::weak_ptr<EquipCultivateOwner> host, Compose callback,
                                                   bool showAttrRise) {
  auto p = make<GemCompPanel>(std::move(host), std::move(callback), showAttrRise);
  p->build();
  return p;
}

void GemCompPanel::build() {
  addPanelFrame(*this, GemCompPanelNew::kFrame, kWidth, kHeight);
  chart_ = ui::Layout::create();
  chart_->setContentSize({kWidth, kHeight});
  addChild(chart_, 1);
  LabelParams p;
  p.size = 20;
  cost_ = MyLabel::create(p);
  cost_->setPosition(kWidth / 2, 170);
  addChild(cost_, 2);
  rise_ = MyLabel::create(p);
  rise_->setPosition(kWidth / 2, 210);
  rise_->setVisible(showAttrRise_);
  addChild(rise_, 2);
  LabelParams hp;
  hp.size = 18;
  hp.color = kGemShort;
  hint_ = MyLabel::create(hp);
  hint_->setPosition(kWidth / 2, 130);
  hint_->setVisible(false);
  addChild(hint_, 2);
  std::weak_ptr<GemCompPanel> self = std::static_pointer_cast<GemCompPanel>(ptr());
  oneKey_ = gemButton(getLangTxt("一键合成"), 140, [self] {
    if (auto me = self.lock()) me->press(true);
  });
  oneKey_->setPosition(kWidth / 4 + 10, 60);
  addChild(oneKey_, 2);
  comp_ = gemButton(getLangTxt("合   成"), 140, [self] {
    if (auto me = self.lock()) me->press(false);
  });
  comp_->setPosition(kWidth * 3 / 4 - 10, 60);
  addChild(comp_, 2);
}

void GemCompPanel::reset(int64_t gemId) {
  step_ = gemStepTo(gemId);
  hint_->setVisible(false);
  chart_->removeAllChildren();
  count_.reset();
  auto product = gemIcon(gemId, 80);
  product->setPosition(kWidth / 2 - 40, 400);
  chart_->addChild(product);
  const bool can = step_.has_value();
  comp_->setVisible(can);
  oneKey_->setVisible(can);
  if (!can) {
    logInfo("GemCompPanel: no gem composes into %lld; the panel shows it alone", static_cast<long long>(gemId));
    cost_->setString("");
    rise_->setString("");
    return;
  }
  auto material = gemIcon(step_->materialId, 60);
  material->setPosition(kWidth / 2 - 30, 280);
  material->setTouchEnabled(true);
  std::weak_ptr<EquipCultivateOwner> host = host_;
  const int64_t mid = step_->materialId;
  material->addTouchEventListener([host, mid](ui::Widget&, ui::TouchEventType phase) {
    if (phase != ui::TouchEventType::Ended) return;
    if (auto h = host.lock()) h->showGoodSource(mid);
  });
  chart_->addChild(material);
  LabelParams np;
  np.size = 18;
  count_ = MyLabel::newOutline(np);
  count_->setPosition(kWidth / 2, 265);
  chart_->addChild(count_, 1);
  cost_->setString(captionOf("合成花费") + std::to_string(step_->cost));
  Gemstone made(gemId);
  rise_->setString(captionOf("属性") + "+" + std::to_string(static_cast<int64_t>(std::ceil(made.getAddAttrVal()))));
  refresh();
}

int64_t GemCompPanel::usable() const {
  if (!step_) return 0;
  int64_t n = gemHeld(step_->materialId);
  if (auto h = host_.lock())
    if (h->gemPosID() == step_->materialId) ++n;
  return n;
}

void GemCompPanel::refresh() {
  if (!step_ || !count_) return;
  const int64_t n = usable();
  count_->setString(std::to_string(n) + "/" + std::to_string(step_->need));
  gemCountColour(*count_, n >= step_->need);
}

void GemCompPanel::success(std::function<void()> fn) {
  refresh();
  if (fn) fn();
}

bool GemCompPanel::press(bool oneKey) {
  if (!step_) return false;
  auto host = host_.lock();
  if (!gemCoinsCover(step_->cost, host ? host->ownerUiC() : std::weak_ptr<UIControl>())) return false;
  if (usable() < step_->need) {
    hint_->setString(getLangTxt("需要先收集这件材料"));
    hint_->setVisible(true);
    if (onWarn_) onWarn_();
    return false;
  }
  hint_->setVisible(false);
  const bool useInlay = host && host->gemPosID() == step_->materialId;
  if (callback_) callback_(useInlay, step_->productId, step_->materialId, oneKey);
  return true;
}

// ---- the line ----

GemCompPanelNew::GemCompPanelNew(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {
  setContentSize({kWidth, kHeight});
}

std::shared_ptr<GemCompPanelNew> GemCompPanelNew::create(std::weak_ptr<UIControl> uiC) {
  auto p = make<GemCompPanelNew>(std::move(uiC));
  p->build();
  return p;
}

void GemCompPanelNew::build() {
  frameBg_ = addPanelFrame(*this, kFrame, kWidth, kHeight);
  list_ = ui::ListView::create();
  list_->setContentSize({kWidth - 20, kHeight - 20});
  list_->setPosition(10, 10);
  list_->setItemsMargin(4);
  addChild(list_, 1);
}

void GemCompPanelNew::setData(int64_t gemId) {
  list_->removeAllItems();
  steps_.clear();
  counts_.clear();
  focus_.reset();
  if (!idInRange(gemId, GEM_MIN_ID, GEM_MAX_ID)) {
    logError("GemCompPanelNew: %lld is no gem; the list stays empty", static_cast<long long>(gemId));
    return;
  }
  const int64_t line = gemId / 10;
  std::weak_ptr<GemCompPanelNew> self = std::static_pointer_cast<GemCompPanelNew>(ptr());
  for (int level = 2; level <= kGemLineLength; ++level) {
    const int64_t product = line * 10 + level;
    std::optional<GemStep> step = gemStepTo(product);
    if (!step) continue;
    const size_t index = steps_.size();
    steps_.push_back(*step);
    if (step->materialId == gemId) focus_ = index;
    auto row = ui::Layout::create();
    row->setContentSize({kWidth - 20, kRowH});
    auto mat = gemIcon(step->materialId, 60);
    mat->setPosition(15, 35);
    row->addChild(mat);
    LabelParams np;
    np.size = 18;
    auto count = MyLabel::newOutline(np);
    count->setPosition(45, 20);
    row->addChild(count, 1);
    counts_.push_back(count);
    auto made = gemIcon(product, 60);
    made->setPosition(110, 35);
    row->addChild(made);
    LabelParams cp;
    cp.size = 16;
    cp.text = std::to_string(step->cost);
    auto cost = MyLabel::create(cp);
    cost->setPosition(140, 20);
    row->addChild(cost, 1);
    auto one = gemButton(getLangTxt("合成"), 100, [self, index] {
      if (auto me = self.lock()) me->composeRow(index, false);
    });
    one->setPosition(270, 80);
    row->addChild(one, 1);
    auto all = gemButton(getLangTxt("一键合成"), 100, [self, index] {
      if (auto me = self.lock()) me->composeRow(index, true);
    });
    all->setPosition(270, 30);
    row->addChild(all, 1);
    list_->pushBackCustomItem(row);
  }
  refreshRows();
  list_->refreshView();
  if (focus_ && steps_.size() > 1)
    list_->jumpToPercentVertical(100.0f * static_cast<float>(*focus_) / static_cast<float>(steps_.size() - 1));
}

ui::Text* GemCompPanelNew::rowCount(size_t index) const {
  return index < counts_.size() ? counts_[index].get() : nullptr;
}

void GemCompPanelNew::refreshRows() {
  for (size_t i = 0; i < steps_.size() && i < counts_.size(); ++i) {
    const int64_t held = gemHeld(steps_[i].materialId);
    counts_[i]->setString(std::to_string(held) + "/" + std::to_string(steps_[i].need));
    gemCountColour(*counts_[i], held >= steps_[i].need);
  }
}

bool GemCompPanelNew::composeRow(size_t index, bool oneKey) {
  if (index >= steps_.size()) return false;
  const GemStep step = steps_[index];
  if (gemHeld(step.materialId) < step.need) {
    auto t = InfoPanel::create();
    t->setText(" " + getLangTxt("材料不足") + " ");
    t->fadeInOut(screenRefOf(uiC_.lock().get()));
    return false;
  }
  if (!gemCoinsCover(step.cost, uiC_)) return false;
  auto owner = uiC_.lock();
  if (!BagM || !owner) return false;
  std::weak_ptr<GemCompPanelNew> self = std::static_pointer_cast<GemCompPanelNew>(ptr());
  CompRequest req;
  req.oneKey = oneKey;
  // A reply after the list went still writes the counts (the bag model does)
  // and touches no widget.
  req.done = [self, product = step.productId](bool ok) {
    if (!ok) return;
    if (auto me = self.lock()) me->refreshRows();
    if (ObjNotificationM) {
      ObjNotificationM->postEvent(BAG_COM_GOODS, EventData{{"obj", product}});
      ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", 2}, {"name", "bag"}});
    }
  };
  BagM->comp(0, 0, static_cast<int>(step.productId), owner.get(), std::move(req));
  return true;
}

}  // namespace orv::app
